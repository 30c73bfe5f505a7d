// Level bombing: the bombing height by class and ground, the strategy's
// refusals, the leader's run and its two messages to the wingmen, and the
// ends of the strategy.

#include <gtest/gtest.h>

#include <cmath>

#include "ai/framework/hostility.h"
#include "pilots/tasks/level_bombing.h"
#include "pilots/tasks/task_bases.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/testing/fake_task_units.h"
#include "pilots/testing/target_unit.h"
#include "world/testing/recording_ground_registries.h"

namespace {

using PILOTS_TESTING::FAKE_TASK_GROUP;
using PILOTS_TESTING::FAKE_TASK_PLANE;
using PILOTS_TESTING::StepTopTask;

using PILOTS_TESTING::GROUND_POINT;

// Checks how the bombing height is chosen and how a group's level bombing strategy starts, runs
// and ends. The fixture starts the plane tasks, makes unlike sides hostile and groups a leader
// with a wingman; a push through the factory then puts the strategy on top of the group's tasks.
// Stepping the group runs the strategy, which gives the leader a run task. Stepping the leader
// runs that task, which marks the strategy's runMark and makes the wingman drop. Later steps of
// the group measure the leader's step count against that mark.
TEST(LevelBombingHeight, ByClassAndGroundWithTheFloorOf300) {
    const struct {
        int planeClass;
        float ground, height;
    } cases[] = {{0, 4000.0f, 1000.0f}, {1, 0.0f, 3000.0f},    {2, 2500.0f, 2500.0f},
                 {3, 0.0f, 6000.0f},    {3, 1500.0f, 4500.0f}, {4, 0.0f, 6000.0f}};
    // Class 3 gives 6000 over ground at 0 and 4500 over ground at 1500: ground plus height is 6000
    // in both rows, so the height is counted from the ground.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(PILOTS::LevelBombingHeight(c.planeClass, c.ground), c.height) << c.planeClass;
    PILOTS::PLNLEVELBOMBINGFACTORY factory;
    const VECTOR3 at{0.0f, 0.0f, 100.0f};
    EXPECT_FLOAT_EQ(PILOTS::PS_LEVELBOMBING(factory, at, 300.0f, 0.0f).height, 300.0f);
    // The height of 120 is raised to 300 first and the altitude is built on the raised value: 100
    // from the point's z plus 300 gives 400.
    const PILOTS::PS_LEVELBOMBING low(factory, at, 120.0f, 2000.0f);
    EXPECT_FLOAT_EQ(low.height, 300.0f);
    EXPECT_FLOAT_EQ(low.bombingAltitude, 400.0f);
    EXPECT_FLOAT_EQ(low.approachAltitude, 2000.0f);
}

class LevelBombing : public ::testing::Test {
protected:
    // The tasks have to be started before Factory() can look one up by name. Class 3 over ground
    // at 0 bombs from 6000, so both planes are placed at their bombing height already.
    void SetUp() override {
        PILOTS::StartPlaneTasks();
        AI::InitHostility(2, [](int a, int b) { return a != b; });
        for (FAKE_TASK_PLANE* p : {&a_, &b_}) {
            p->facts.planeClass = 3;
            p->facts.bombs = 8;
            p->pilot.state.referenceSpeed = 100.0f;
            p->pilot.state.trueAirspeed = 100.0f;
            group_.Add(*p);
        }
        town_.at = VECTOR3{0.0f, 0.0f, 0.0f};
        // 6000 short of the town, heading for it, at the bombing altitude.
        a_.Place(VECTOR3{0.0f, -6000.0f, 6000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
        b_.Place(VECTOR3{-30.0f, -6030.0f, 6000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    }
    void TearDown() override {
        // Tasks are ended before StopPlaneTasks because a strategy is built with its factory as an
        // argument.
        for (AI::UNITI* u : std::initializer_list<AI::UNITI*>{&group_, &a_, &b_})
            u->PushTaskOfKind(AI::kTaskKindNone, nullptr);
        AI::InitHostility(2, [](int, int) { return false; });
        PILOTS::StopPlaneTasks();
    }
    AI::TASKFACTORYI& Factory() { return *PILOTS::FindPlaneTaskFactory("PLNLEVELBOMBINGFACTORY"); }
    // Gives null when the top task is of another kind, so a changed result can mean that the
    // strategy has ended or that another task lies over it.
    PILOTS::PS_LEVELBOMBING* Strategy() { return dynamic_cast<PILOTS::PS_LEVELBOMBING*>(group_.TopTask()); }
    // The strategy's time is the leader's step count; the wingman's count is left alone.
    void AtStep(std::uint32_t step) {
        a_.pilot.state.stepCount = step;
        StepTopTask(group_);
    }
    FAKE_TASK_PLANE a_, b_;
    FAKE_TASK_GROUP group_;
    GROUND_POINT town_;
};

TEST_F(LevelBombing, TheStrategyNeedsBombsGroundBelow3800AndAHostileTarget) {
    GROUND_POINT friendly;
    friendly.at = town_.at;
    EXPECT_EQ(Factory().Refuse(&group_, &town_), 0);
    EXPECT_EQ(Factory().Refuse(&a_, &town_), 2) << "groups only";
    EXPECT_EQ(Factory().Refuse(&group_, nullptr), 2);
    // The target accepted above is refused once nobody is hostile; the rule is then put back for
    // the pushes below.
    AI::InitHostility(2, [](int, int) { return false; });
    EXPECT_EQ(Factory().Refuse(&group_, &town_), 2);
    AI::InitHostility(2, [](int a, int b) { return a != b; });

    a_.pilot.groundHeight = 3801.0f;
    EXPECT_NE(Factory().PushTask(&group_, &town_), 0);
    a_.pilot.groundHeight = 0.0f;
    // On the ground without bombs: the loadout is chosen, and without a bomb still nothing.
    group_.onGround = true;
    a_.facts.bombs = 0;
    group_.loadoutBombs = 0;
    EXPECT_NE(Factory().PushTask(&group_, &town_), 0);
    // A single loadout also shows that the push refused for its high ground had not asked for one.
    ASSERT_EQ(group_.loadouts.size(), 1u);
    EXPECT_EQ(group_.loadouts[0].kind, AI::kTaskKindAttack);
    EXPECT_FALSE(group_.loadouts[0].forShip) << "no delay fuse over land";
    // The leader's own count was set to 0 above, so this push succeeds on the bombs the loadout
    // brings.
    group_.loadoutBombs = 8;
    EXPECT_EQ(Factory().PushTask(&group_, &town_), 0);
    ASSERT_NE(Strategy(), nullptr);
    EXPECT_FLOAT_EQ(Strategy()->height, 6000.0f);
}

TEST_F(LevelBombing, TheLeadersRunTellsTheWingmenAndTheyDropAgain500StepsOn) {
    ASSERT_EQ(Factory().PushTask(&group_, &town_), 0);
    PILOTS::PS_LEVELBOMBING* strategy = Strategy();
    AtStep(10);
    EXPECT_EQ(strategy->phase, 3) << "close enough: the run at once";
    // The run keeps height in y, while Place and the town use z for it.
    auto* run = dynamic_cast<PILOTS::PT_LEVELBOMBING*>(a_.TopTask());
    ASSERT_NE(run, nullptr);
    EXPECT_FLOAT_EQ(run->target.y, 0.0f) << "the ground height under the target";
    EXPECT_FLOAT_EQ(run->aim.y, 6000.0f);
    EXPECT_FALSE(PILOTS::IsIdleTask(b_.TopTask())) << "the wingman follows";

    // Running in: within ten seconds of the release point the run starts.
    run->phase = 3;
    // With the aim at the origin and a throw of 5500, a plane 6400 short has 900 to go, which is 9
    // seconds at 100 and so inside the ten. At 5400 short it has passed the release point.
    run->aim = VECTOR3{0.0f, 6000.0f, 0.0f};
    a_.pilot.bombThrow = 5500.0f;
    a_.pilot.state.stepCount = 100;
    a_.Place(VECTOR3{0.0f, -6400.0f, 6000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    StepTopTask(a_);
    EXPECT_EQ(run->phase, 4);
    EXPECT_EQ(strategy->runMark, 100u);
    EXPECT_EQ(b_.pilot.Count("DropBombs"), 0);
    // Over the release point: bombs away, the wingman drops with the leader.
    a_.Place(VECTOR3{0.0f, -5400.0f, 6000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    StepTopTask(a_);
    EXPECT_EQ(run->phase, 5);
    EXPECT_EQ(b_.pilot.Count("DropBombs"), 1);
    // A further step in phase 5 must not add a second drop by the leader.
    StepTopTask(a_);
    EXPECT_EQ(a_.pilot.Count("DropBombs"), 1);

    // The mark was set at step 100, so 599 is 499 steps on and 600 is exactly 500, which is enough
    // for the second drop.
    AtStep(599);
    EXPECT_EQ(b_.pilot.Count("DropBombs"), 1) << "not yet 500 steps";
    AtStep(600);
    EXPECT_EQ(b_.pilot.Count("DropBombs"), 2) << "a wingman still carrying bombs drops again";
    EXPECT_EQ(Strategy(), strategy);
    b_.facts.bombs = 0;
    AtStep(601);
    EXPECT_EQ(Strategy(), nullptr);
    EXPECT_GE(b_.pilot.Count("ClearWeaponRelease"), 1);
}

TEST_F(LevelBombing, ALeaderWithoutBombsEndsTheStrategy500StepsLater) {
    ASSERT_EQ(Factory().PushTask(&group_, &town_), 0);
    AtStep(10);
    a_.facts.bombs = 0;
    // The first step that finds the leader without bombs sets the mark. Here exactly 500 steps
    // (1500) still keep the strategy, and it ends at 501.
    AtStep(1000);
    EXPECT_EQ(Strategy()->runMark, 1000u);
    AtStep(1500);
    ASSERT_NE(Strategy(), nullptr);
    AtStep(1501);
    EXPECT_EQ(Strategy(), nullptr);
}

// A house of side 1 (units' frame).
struct HOUSE final : GROUND_TARGET {
    VECTOR3 at{};
    float TargetRadius() const override { return 10.0f; }
    float TargetArmour() const override { return 0.0f; }
    VECTOR3 AimPoint() const override { return at; }
    // Sides are given as a bit mask: bit 1 stands for side 1.
    unsigned SideBits() const override { return 1u << 1; }
    int Priority() const override { return 0; }
};

TEST_F(LevelBombing, FromFarTheRunInAimsAtAnEnemyTargetInTheSquareRoundThePoint) {
    RECORDING_GROUND_REGISTRIES registries;
    HOUSE near, far;
    // The near house is about 1204 from the town but within 900 on both axes; the far one is 1100
    // away, all of it along x. Choosing the first shows that the limit applies per axis and not to
    // the distance. The far house is registered first, so the order of registration cannot explain
    // the choice either.
    near.at = VECTOR3{900.0f, -800.0f, 20.0f};
    far.at = VECTOR3{1100.0f, 0.0f, 20.0f};
    registries.RegisterTarget(far, far.at);
    registries.RegisterTarget(near, near.at);
    a_.Place(VECTOR3{0.0f, -40000.0f, 6000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    ASSERT_EQ(Factory().PushTask(&group_, &town_), 0);
    PILOTS::PS_LEVELBOMBING* strategy = Strategy();
    strategy->phase = 1;
    AtStep(10);
    EXPECT_FLOAT_EQ(strategy->target.x, 900.0f);
    EXPECT_FLOAT_EQ(strategy->target.y, -800.0f);
    EXPECT_NE(Strategy(), strategy) << "the group flies to the run-in point first";
}

}  // namespace
