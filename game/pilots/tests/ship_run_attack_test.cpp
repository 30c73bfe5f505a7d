// The group's skip-bombing and torpedo attacks on a ship: the factories'
// refusals and arming, the approach point moved aside over land, the
// run-in 5 km short of the ship or the attack at once within 7 km, the end
// once the leader's weapon is gone, and the single plane's run.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ai/framework/hostility.h"
#include "ai/framework/ship_finder.h"
#include "base/testing/scoped_interface.h"
#include "pilots/tasks/fly_to_strategy.h"
#include "pilots/tasks/ship_run_attack.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/testing/fake_ship.h"
#include "pilots/testing/fake_task_units.h"

namespace {

using PILOTS::SHIP_WEAPON;
using PILOTS_TESTING::FAKE_TASK_GROUP;
using PILOTS_TESTING::FAKE_TASK_PLANE;
using PILOTS_TESTING::ONE_SHIP_FINDER;
using PILOTS_TESTING::SHIP_UNIT;
using PILOTS_TESTING::StepTopTask;

// The test's sea: water wherever the function says.
std::function<bool(const VECTOR3&)>& Water() {
    // One function object for the whole program, made at the first call. It is returned by
    // reference so that a test can assign to it and TestSurface sees the change.
    static std::function<bool(const VECTOR3&)> water;
    return water;
}

// A plain function, because the surface hook is set with a function's address; whatever a test
// wants to vary goes through Water(). An empty Water() counts as land, and it is checked first
// because calling an empty std::function throws.
int TestSurface(const VECTOR3& p) {
    return Water() && Water()(p) ? 1 : 3;
}

// Each test runs once for bombs and once for torpedoes. Bombs() picks the factory, the counters
// and the expected names, so a check in a test body has to hold for both weapons unless it asks
// Bombs() itself.
class ShipRunAttack : public ::testing::TestWithParam<SHIP_WEAPON> {
protected:
    void SetUp() override {
        PILOTS::StartPlaneTasks();
        PILOTS::SetShipAttackSurface(&TestSurface);
        // Water everywhere by default, so a route bends aside only in the test that puts land in
        // the way.
        Water() = [](const VECTOR3&) { return true; };
        AI::InitHostility(2, [](int a, int b) { return a != b; });
        for (FAKE_TASK_PLANE* p : {&a_, &b_}) {
            p->facts.planeClass = 2;
            Arm(*p, 2);
            p->pilot.state.referenceSpeed = 100.0f;
            group_.Add(*p);
        }
        ship_.target.position = VECTOR3{0.0f, 0.0f, 0.0f};
        finder_.ship = &ship_;
    }
    void TearDown() override {
        for (AI::UNITI* u : std::initializer_list<AI::UNITI*>{&group_, &a_, &b_})
            u->PushTaskOfKind(AI::kTaskKindNone, nullptr);
        AI::InitHostility(2, [](int, int) { return false; });
        // The surface hook and Water() outlive the fixture. Both are cleared after the tasks are
        // gone, so no task steps without them and no later test sees this one's sea.
        PILOTS::SetShipAttackSurface(nullptr);
        Water() = nullptr;
        PILOTS::StopPlaneTasks();
    }
    bool Bombs() const { return GetParam() == SHIP_WEAPON::kBomb; }
    // The count is kept twice, in the unit's facts and in the pilot's state, and both have to
    // agree. The conditional picks the counter itself, not its value, so the assignment goes to
    // bombs or to torpedoes.
    void Arm(FAKE_TASK_PLANE& p, int count) {
        (Bombs() ? p.facts.bombs : p.facts.torpedoes) = count;
        (Bombs() ? p.pilot.state.bombs : p.pilot.state.torpedoes) = count;
        p.pilot.state.torpedoKind = Bombs() ? 0 : 1;
    }
    AI::TASKFACTORYI& Factory() {
        return *PILOTS::FindPlaneTaskFactory(Bombs() ? "PLN_SKIPBOMB_SHIP_FACTORY" : "PLN_TORP_SHIP_FACTORY");
    }
    PILOTS::PS_SHIP_RUN* Strategy() { return dynamic_cast<PILOTS::PS_SHIP_RUN*>(group_.TopTask()); }
    // The group in the air that far south of the ship, heading north.
    PILOTS::PS_SHIP_RUN* Push(float south) {
        a_.Place(VECTOR3{0.0f, -south, 1000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
        b_.Place(VECTOR3{-30.0f, -south - 30.0f, 1000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
        return Factory().PushTask(&group_, &ship_) == 0 ? Strategy() : nullptr;
    }
    // Where the group's fly-to on top leads (none: NaN).
    VECTOR3 FlyToPoint() {
        // NaN compares false with everything, so EXPECT_NEAR fails when there is no fly-to; a zero
        // point could pass by accident for x = 0.
        const auto* flyTo = dynamic_cast<PILOTS::PLNSTRATEGYFLYTOORG3*>(group_.TopTask());
        return flyTo != nullptr ? flyTo->waypoints[0] : VECTOR3{NAN, NAN, NAN};
    }
    FAKE_TASK_PLANE a_, b_;
    FAKE_TASK_GROUP group_;
    SHIP_UNIT ship_;
    ONE_SHIP_FINDER finder_;
    // Declared after finder_, which it refers to, so that it is built later and destroyed earlier.
    GAME_TESTING::SCOPED_INTERFACE<AI::SHIP_FINDER> installed_{finder_};
};

TEST_P(ShipRunAttack, TheFactoryTakesAnArmedGroupAgainstAnEnemyShip) {
    SHIP_UNIT friendly;
    friendly.side = 0;
    FAKE_TASK_PLANE plane;
    plane.side = 1;  // an enemy, but no ship
    const struct {
        const char* what;
        AI::UNITI* unit;
        AI::UNITI* param;
        int carried;
        bool onGround;
        int refused;
    } cases[] = {
        {"an enemy ship", &group_, &ship_, 1, false, 0},
        {"a heavy bomber too", &group_, &ship_, 1, false, 0},
        {"a friendly ship", &group_, &friendly, 1, false, 2},
        {"not a ship", &group_, &plane, 1, false, 2},
        {"no ship given", &group_, nullptr, 1, false, 2},
        {"unarmed in the air", &group_, &ship_, 0, false, 2},
        {"unarmed on the ground: armed at creation", &group_, &ship_, 0, true, 0},
        {"a single plane", &plane, &ship_, 1, false, 2},
    };
    for (const auto& c : cases) {
        // Class 5 passes here, while the dive-bombing strategy refuses a group led by class 4. The
        // row is picked by its text, so renaming it in the table without this line would turn it
        // into a plain class 2 case.
        a_.facts.planeClass = std::string(c.what) == "a heavy bomber too" ? 5 : 2;
        // Only the leader's weapons change and b_ stays armed, so the refusal in the air follows
        // the leader's load.
        Arm(a_, c.carried);
        group_.onGround = c.onGround;
        EXPECT_EQ(Factory().Refuse(c.unit, c.param), c.refused) << c.what;
    }
}

TEST_P(ShipRunAttack, CreationArmsTheGroupWithItsWeaponsLoadout) {
    group_.loadoutBombs = 3;
    group_.loadoutTorpedoes = 1;
    ASSERT_NE(Push(5000.0f), nullptr);
    ASSERT_FALSE(group_.loadouts.empty());
    EXPECT_EQ(group_.loadouts.front().kind, Bombs() ? PILOTS::kBombLoadout : PILOTS::kTorpedoLoadout);
    EXPECT_FALSE(group_.loadouts.front().fullFuel) << "near: no full tanks";
    EXPECT_TRUE(group_.loadouts.front().forShip) << "the delay fuse that lets a bomb skip";
    group_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    // The leader is still armed when this second push begins. The null shows that what counts is
    // the load after the loadout, not the one before it.
    group_.loadoutBombs = group_.loadoutTorpedoes = 0;
    EXPECT_EQ(Push(5000.0f), nullptr) << "a loadout leaving the leader unarmed";
}

TEST_P(ShipRunAttack, TheApproachPointLiesOverWaterBesideALandlockedStraightPoint) {
    // From 40 km south, heading north: left is west.
    const struct {
        const char* what;
        std::function<bool(const VECTOR3&)> water;
        float x, y;
    } cases[] = {
        {"straight over water", [](const VECTOR3&) { return true; }, 0.0f, -11000.0f},
        {"land ahead: to the left", [](const VECTOR3& p) { return p.x < -1.0f; }, -5500.0f, -8250.0f},
        {"land ahead and left: to the right", [](const VECTOR3& p) { return p.x > 1.0f; }, 5500.0f, -8250.0f},
        {"all land: straight", [](const VECTOR3&) { return false; }, 0.0f, -11000.0f},
    };
    for (const auto& c : cases) {
        // Set before the push, so the sea is in place whether the point is looked for at creation
        // or at the first step.
        Water() = c.water;
        PILOTS::PS_SHIP_RUN* strategy = Push(40000.0f);
        ASSERT_NE(strategy, nullptr) << c.what;
        StepTopTask(group_);
        EXPECT_EQ(strategy->state, 1) << c.what;
        const VECTOR3 w = FlyToPoint();
        EXPECT_NEAR(w.x, c.x, 1.0f) << c.what;
        EXPECT_NEAR(w.y, c.y, 1.0f) << c.what;
        group_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    }
}

TEST_P(ShipRunAttack, TheRunInLies5KmShortOfTheShipAndWithin7KmTheAttackComesAtOnce) {
    PILOTS::PS_SHIP_RUN* strategy = Push(15000.0f);
    ASSERT_NE(strategy, nullptr);
    StepTopTask(group_);
    EXPECT_EQ(strategy->state, 2) << "within 20 km: straight on to the run-in";
    const VECTOR3 w = FlyToPoint();
    // From 15000 out the approach point is left out, and one step already leads to the run-in at 0
    // - 5000.
    EXPECT_NEAR(w.y, -5000.0f, 1.0f);
    group_.PushTaskOfKind(AI::kTaskKindNone, nullptr);

    strategy = Push(6000.0f);
    ASSERT_NE(strategy, nullptr);
    StepTopTask(group_);
    EXPECT_EQ(strategy->state, 3);
    for (FAKE_TASK_PLANE* p : {&a_, &b_})
        EXPECT_NE(dynamic_cast<PILOTS::PT_SHIP_RUN*>(p->TopTask()), nullptr) << "every plane attacks";
    StepTopTask(group_);
    EXPECT_EQ(group_.TopTask(), strategy) << "while its planes attack";
    // The leader keeps its weapons, so the strategy's end after this comes from no plane having
    // the attack task any more. The next test covers the other way to end.
    for (FAKE_TASK_PLANE* p : {&a_, &b_}) p->PushTaskOfKind(AI::kTaskKindNone, nullptr);
    StepTopTask(group_);
    EXPECT_NE(group_.TopTask(), strategy) << "nobody attacks any more";
}

TEST_P(ShipRunAttack, TheLeadersLastWeaponEndsIt) {
    PILOTS::PS_SHIP_RUN* strategy = Push(6000.0f);
    ASSERT_NE(strategy, nullptr);
    StepTopTask(group_);
    ASSERT_EQ(strategy->state, 3);
    // The planes' attack tasks are left on them, so the strategy cannot be ending for want of
    // attackers; the leader's empty load does it.
    Arm(a_, 0);
    StepTopTask(group_);
    EXPECT_NE(group_.TopTask(), strategy);
}

TEST_P(ShipRunAttack, ThePlanesRunEndsWithItsManoeuvreOrAtOnceWithoutAShip) {
    AI::TASKFACTORYI& run =
        *PILOTS::FindPlaneTaskFactory(Bombs() ? "PT_SKIPBOMB_SHIP_FACTORY" : "PT_TORP_SHIP_FACTORY");
    a_.Place(VECTOR3{0.0f, -3000.0f, 100.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    ASSERT_EQ(run.PushTask(&a_, &ship_), 0);
    auto* task = dynamic_cast<PILOTS::PT_SHIP_RUN*>(a_.TopTask());
    ASSERT_NE(task, nullptr);
    StepTopTask(a_);
    EXPECT_EQ(task->count, 1);
    ASSERT_NE(a_.pilot.CurrentManeuver(), nullptr);
    EXPECT_STREQ(a_.pilot.CurrentManeuver()->GetManeuverName(), Bombs() ? "bomb ship" : "torpedo ship");
    StepTopTask(a_);
    EXPECT_EQ(a_.TopTask(), task) << "while the manoeuvre flies";
    // Stands in for the manoeuvre's own end. The task notices at its next step that nothing is
    // flying and ends then.
    a_.pilot.ResetManeuver();
    StepTopTask(a_);
    EXPECT_NE(a_.TopTask(), task) << "ended after it";

    // The push still names ship_ and is accepted, yet the run fails at its first step: the ship is
    // looked up through the finder when the manoeuvre starts.
    finder_.ship = nullptr;
    ASSERT_EQ(run.PushTask(&a_, &ship_), 0);
    task = dynamic_cast<PILOTS::PT_SHIP_RUN*>(a_.TopTask());
    StepTopTask(a_);
    EXPECT_NE(a_.TopTask(), task) << "no ship found: the manoeuvre refuses and the task ends";
}

// The generated names become part of the test names, so they must differ and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothWeapons, ShipRunAttack,
                         ::testing::Values(SHIP_WEAPON::kBomb, SHIP_WEAPON::kTorpedo), [](const auto& info) {
                             return info.param == SHIP_WEAPON::kBomb ? "SkipBomb" : "Torpedo";
                         });

}  // namespace
