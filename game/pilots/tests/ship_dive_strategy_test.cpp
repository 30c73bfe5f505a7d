// The group's dive-bombing attack on a ship: the factory's refusals, the
// approach only from afar, the attack at once within 7 km, and the end
// once the leader's bombs are gone.

#include <gtest/gtest.h>

#include <cmath>

#include "ai/framework/hostility.h"
#include "ai/framework/ship_finder.h"
#include "base/testing/scoped_interface.h"
#include "pilots/tasks/ship_dive.h"
#include "pilots/tasks/ship_dive_strategy.h"
#include "pilots/tasks/ship_run_attack.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/testing/fake_ship.h"
#include "pilots/testing/fake_task_units.h"

namespace {

using PILOTS_TESTING::FAKE_TASK_GROUP;
using PILOTS_TESTING::FAKE_TASK_PLANE;
using PILOTS_TESTING::ONE_SHIP_FINDER;
using PILOTS_TESTING::SHIP_UNIT;
using PILOTS_TESTING::StepTopTask;

// Two planes and one ship serve each test. a_ is added first and so leads the group, and the order
// of Add must stay, since several checks change a_ alone. Nothing moves by itself: the strategy
// advances only when a test calls StepTopTask, so the tests count steps.
class ShipDiveStrategy : public ::testing::Test {
protected:
    void SetUp() override {
        PILOTS::StartPlaneTasks();
        AI::InitHostility(2, [](int a, int b) { return a != b; });
        for (FAKE_TASK_PLANE* p : {&a_, &b_}) {
            p->facts.planeClass = 2;
            p->facts.bombs = 2;
            p->pilot.state.referenceSpeed = 100.0f;
            group_.Add(*p);
        }
        ship_.target.position = VECTOR3{0.0f, 0.0f, 0.0f};
        ship_.target.velocity = VECTOR3{0.0f, 10.0f, 0.0f};
        finder_.ship = &ship_;
    }
    void TearDown() override {
        // The planes carry tasks of their own beside the group's strategy, so clearing the group
        // alone would not do. All three go idle before StopPlaneTasks, which leaves no task behind
        // when the factories stop.
        for (AI::UNITI* u : std::initializer_list<AI::UNITI*>{&group_, &a_, &b_})
            u->PushTaskOfKind(AI::kTaskKindNone, nullptr);
        // The hostility rule is global. It is replaced by one under which nobody is an enemy, so
        // that the next test does not inherit this one.
        AI::InitHostility(2, [](int, int) { return false; });
        PILOTS::StopPlaneTasks();
    }
    AI::TASKFACTORYI& Factory() { return *PILOTS::FindPlaneTaskFactory("PLN_DIVEBOMB_SHIP_FACTORY"); }
    // Null whenever something else lies on top, such as the group's fly-to. Tests that look at a
    // covered strategy keep the pointer Push returned.
    PILOTS::PS_DIVEBOMB_SHIP* Strategy() { return dynamic_cast<PILOTS::PS_DIVEBOMB_SHIP*>(group_.TopTask()); }
    // The group in the air that far south of the ship, heading north.
    PILOTS::PS_DIVEBOMB_SHIP* Push(float south) {
        // In the units' frame y is north and z is up, so Push(5000) puts the leader at (0, -5000,
        // 3000) with the ship at the origin.
        a_.Place(VECTOR3{0.0f, -south, 3000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
        b_.Place(VECTOR3{-30.0f, -south - 30.0f, 3000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
        return Factory().PushTask(&group_, &ship_) == 0 ? Strategy() : nullptr;
    }
    FAKE_TASK_PLANE a_, b_;
    FAKE_TASK_GROUP group_;
    SHIP_UNIT ship_;
    ONE_SHIP_FINDER finder_;
    // Must stay below finder_: members are built in this order and destroyed in reverse, so the
    // finder exists before it is installed and outlives the installation.
    GAME_TESTING::SCOPED_INTERFACE<AI::SHIP_FINDER> installed_{finder_};
};

TEST_F(ShipDiveStrategy, TheFactoryTakesABomberGroupAgainstAnEnemyShip) {
    SHIP_UNIT friendly;
    friendly.side = 0;
    FAKE_TASK_PLANE plane;
    plane.side = 1;  // an enemy, but no ship
    const struct {
        const char* what;
        AI::UNITI* unit;
        AI::UNITI* param;
        int planeClass, bombs;
        bool onGround;
        int refused;
    } cases[] = {
        {"an enemy ship", &group_, &ship_, 3, 1, false, 0},
        {"a friendly ship", &group_, &friendly, 3, 1, false, 2},
        {"not a ship", &group_, &plane, 3, 1, false, 2},
        {"a heavy bomber", &group_, &ship_, 4, 1, false, 2},
        {"no bomb in the air", &group_, &ship_, 2, 0, false, 2},
        {"no bomb on the ground: armed at creation", &group_, &ship_, 2, 0, true, 0},
        {"a single plane", &plane, &ship_, 2, 1, false, 2},
    };
    for (const auto& c : cases) {
        // Only the leader is changed; b_ keeps class 2 and its two bombs. The refusal for no bomb
        // in the air therefore shows that the leader's load decides, not the group's total.
        a_.facts.planeClass = c.planeClass;
        a_.facts.bombs = c.bombs;
        group_.onGround = c.onGround;
        EXPECT_EQ(Factory().Refuse(c.unit, c.param), c.refused) << c.what;
    }
}

TEST_F(ShipDiveStrategy, AShipWithin20KmGetsNoApproachAndWithin7KmIsAttackedAtOnce) {
    PILOTS::PS_DIVEBOMB_SHIP* strategy = Push(5000.0f);
    ASSERT_NE(strategy, nullptr);
    StepTopTask(group_);
    EXPECT_EQ(strategy->state, 1);
    EXPECT_EQ(group_.TopTask(), strategy) << "no approach flight";
    StepTopTask(group_);
    EXPECT_EQ(strategy->state, 3);
    for (FAKE_TASK_PLANE* p : {&a_, &b_})
        EXPECT_NE(dynamic_cast<PILOTS::PT_DIVEBOMB_SHIP*>(p->TopTask()), nullptr) << "every plane dives";
    StepTopTask(group_);
    EXPECT_EQ(group_.TopTask(), strategy) << "while its planes attack";
}

TEST_F(ShipDiveStrategy, FromAfarTheGroupFliesAheadOfTheShipFirst) {
    PILOTS::PS_DIVEBOMB_SHIP* strategy = Push(40000.0f);
    ASSERT_NE(strategy, nullptr);
    StepTopTask(group_);
    EXPECT_EQ(strategy->state, 1);
    EXPECT_NE(group_.TopTask(), strategy) << "the group's fly-to on top";
    // The ship sails north at 10 from y = 0, so after 120 seconds it is at 0 + 10 * 120 = 1200.
    // The strategy lies under the fly-to and can still be read.
    EXPECT_NEAR(strategy->aim.y, 1200.0f, 1e-3f) << "the ship's place two minutes on";
}

TEST_F(ShipDiveStrategy, TheLeadersLastBombEndsItEvenWhileItsPlanesDive) {
    PILOTS::PS_DIVEBOMB_SHIP* strategy = Push(5000.0f);
    ASSERT_NE(strategy, nullptr);
    StepTopTask(group_);
    StepTopTask(group_);
    ASSERT_EQ(strategy->state, 3);
    // b_ still has its bombs and both dives are under way, so the leader's count is what ends the
    // strategy.
    a_.facts.bombs = 0;
    StepTopTask(group_);
    EXPECT_NE(group_.TopTask(), strategy);
}

TEST_F(ShipDiveStrategy, AFarGroupLeftWithoutBombsRetriesTheShipBombLoadoutWithoutFullTanks) {
    group_.onGround = true;
    group_.loadoutBombs = 0;
    EXPECT_EQ(Push(200000.0f), nullptr) << "no bomb after both loadouts";
    // The loop below indexes two entries, so a wrong count has to stop the test here. The order
    // matters too: the dive-bomb loadout is asked for first.
    ASSERT_EQ(group_.loadouts.size(), 2u);
    const struct {
        int kind;
        bool fullFuel;
    } asked[] = {{PILOTS::kDiveBombLoadout, true}, {PILOTS::kBombLoadout, false}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(group_.loadouts[i].kind, asked[i].kind) << i;
        EXPECT_EQ(group_.loadouts[i].fullFuel, asked[i].fullFuel) << i;
        EXPECT_TRUE(group_.loadouts[i].forShip) << i;
    }
}

}  // namespace
