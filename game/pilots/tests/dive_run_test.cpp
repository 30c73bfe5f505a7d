// The single plane's dive on a ground point: the plan by height, the run
// given up when too close and low, the throttle law before the entry and
// the states from the entry to level flight.

#include <gtest/gtest.h>

#include <cmath>

#include "ai/ground/marker_units.h"
#include "pilots/pilot_numerics.h"
#include "pilots/tasks/dive_run.h"
#include "pilots/tasks/task_bases.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/testing/fake_task_units.h"

namespace {

using PILOTS::kDegree;
using PILOTS_TESTING::FAKE_TASK_GROUP;
using PILOTS_TESTING::FAKE_TASK_PLANE;
using PILOTS_TESTING::StepTopTask;

class DiveRun : public ::testing::Test {
protected:
    // Class 1 with two bombs is a plane the factory accepts, so the tests that push the dive can
    // be refused only for reasons of place and height.
    void SetUp() override {
        PILOTS::StartPlaneTasks();
        plane_.facts.planeClass = 1;
        plane_.facts.bombs = 2;
        target_.position = VECTOR3{0.0f, 0.0f, 100.0f};  // units' frame: 100 up
    }
    void TearDown() override {
        plane_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
        PILOTS::StopPlaneTasks();
    }
    // Looked up on each call, since the factories are at hand only between the start and the stop
    // of the plane tasks.
    AI::TASKFACTORYI& Factory() { return *PILOTS::FindPlaneTaskFactory("PLNGROUNDATTACKFACTORY"); }
    // The plane heading north at that place (units' frame), the dive pushed on it.
    PILOTS::PT_GROUND_ATTACK* Push(const VECTOR3& at) {
        // The plane is placed before the push because the dive is planned from its position at
        // that moment. A null result means that the push failed, be it by a refusal or by a run
        // given up at its start.
        plane_.Place(at, VECTOR3{0.0f, 100.0f, 0.0f});
        if (Factory().PushTask(&plane_, &target_) != 0)
            return nullptr;
        return dynamic_cast<PILOTS::PT_GROUND_ATTACK*>(plane_.TopTask());
    }
    FAKE_TASK_PLANE plane_;
    AI::DUMMYUNIT target_;
};

// The codes are 0 for accepted, 1 for a missing target and 2 for a unit that does not fit, such as
// a group or a class 3 plane with four bombs.
TEST_F(DiveRun, TheFactoryTakesLightBombersWithBombsAndAPoint) {
    FAKE_TASK_GROUP group;
    EXPECT_EQ(Factory().Refuse(&group, &target_), 2);
    const struct {
        int planeClass, bombs;
        bool param;
        int refused;
    } cases[] = {{2, 1, true, 0}, {2, 1, false, 1}, {3, 4, true, 2}, {0, 0, true, 2}};
    for (const auto& c : cases) {
        plane_.facts.planeClass = c.planeClass;
        plane_.facts.bombs = c.bombs;
        EXPECT_EQ(Factory().Refuse(&plane_, c.param ? &target_ : nullptr), c.refused) << c.planeClass;
    }
}

// Greater height gives a steeper dive and a higher pull-out. Each row's height is counted from the
// target, so 100 is added to get the plane's own. The start 20 km to the south leaves room for an
// entry point in every row.
TEST_F(DiveRun, TheDiveAngleAndPullOutFollowTheHeightAboveTheTarget) {
    const struct {
        float height, dive, pullOut;
    } cases[] = {{500.0f, -20.0f, 350.0f},
                 {800.0f, -30.0f, 400.0f},
                 {1300.0f, -45.0f, 450.0f},
                 {1999.0f, -60.0f, 520.0f},
                 {2500.0f, -70.0f, 600.0f}};
    for (const auto& c : cases) {
        PILOTS::PT_GROUND_ATTACK* dive = Push(VECTOR3{0.0f, -20000.0f, 100.0f + c.height});
        ASSERT_NE(dive, nullptr) << c.height;
        EXPECT_NEAR(dive->diveAngle, c.dive * kDegree, 1e-5f) << c.height;
        EXPECT_FLOAT_EQ(dive->pullOut, c.pullOut);
        EXPECT_FLOAT_EQ(dive->height, c.height);
        // The entry at the plane's height, short of the target and off the straight line.
        EXPECT_FLOAT_EQ(dive->entry.y, static_cast<float>(plane_.pilot.state.position[1]));
        // The entry is in the flight frame, so x and z are the level axes and their hypotenuse is
        // the distance from the target at the origin.
        EXPECT_LT(std::hypot(dive->entry.x, dive->entry.z), 20000.0f);
        if (c.height >= 600.0f) {
            EXPECT_GT(std::fabs(dive->entry.x), 100.0f) << "the least turn";
        }
        // The heading is kept from 0 up to, but not including, a full turn, so a course slightly
        // west of north must not come out negative.
        EXPECT_GE(dive->heading, 0.0f);
        EXPECT_LT(dive->heading, 6.2831855f);
        plane_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    }
}

TEST_F(DiveRun, CloseAndLowTheRunIsGivenUpAtStartCloseAndHighTheEntryIsHere) {
    // 400 above, below the pull-out 350 + 150, and 300 away.
    EXPECT_EQ(Push(VECTOR3{0.0f, -300.0f, 500.0f}), nullptr);
    EXPECT_TRUE(PILOTS::IsIdleTask(plane_.TopTask()));
    // 1300 above and 300 away: the dive starts from where the plane is.
    PILOTS::PT_GROUND_ATTACK* dive = Push(VECTOR3{0.0f, -300.0f, 1400.0f});
    ASSERT_NE(dive, nullptr);
    EXPECT_FLOAT_EQ(dive->entry.z, -300.0f);
    EXPECT_FLOAT_EQ(dive->entry.x, 0.0f);
}

TEST_F(DiveRun, TheThrottleLawHoldsOnlyBeforeTheEntryIsReached) {
    PILOTS::PT_GROUND_ATTACK* dive = Push(VECTOR3{0.0f, -20000.0f, 2600.0f});
    ASSERT_NE(dive, nullptr);
    plane_.pilot.state.trueAirspeed = 100.0f;
    plane_.pilot.state.referenceSpeed = 120.0f;
    StepTopTask(plane_);
    ASSERT_EQ(plane_.pilot.Count("SetThrottle"), 1);
    // The speed aimed at is 132, or 1.1 times the reference speed of 120. The lack of 32 divided
    // by 120 gives 0.267, and 0.45 on top makes a throttle of about 0.717.
    EXPECT_NEAR(plane_.pilot.Last("SetThrottle")->a, (132.0f - 100.0f) / 120.0f + 0.45f, 1e-5f);
    EXPECT_EQ(dive->state, 2);
    // The count stays at 1: once state 2 is reached, a further step no longer sets the throttle.
    StepTopTask(plane_);
    EXPECT_EQ(plane_.pilot.Count("SetThrottle"), 1);
}

TEST_F(DiveRun, AtTheEntryTheDiveIsFlownThenThePlaneRecoversAndLevelsOff) {
    PILOTS::PT_GROUND_ATTACK* dive = Push(VECTOR3{0.0f, -20000.0f, 2600.0f});
    ASSERT_NE(dive, nullptr);
    dive->state = 2;
    // At the entry, the dive manoeuvre takes the plane.
    plane_.Place(PILOTS::SwapUpNorth(dive->entry), VECTOR3{0.0f, 100.0f, 0.0f});
    StepTopTask(plane_);
    EXPECT_EQ(dive->state, 3);
    ASSERT_NE(plane_.pilot.CurrentManeuver(), nullptr);
    StepTopTask(plane_);
    EXPECT_EQ(dive->state, 3) << "nothing while the dive flies";
    // Clearing the manoeuvre stands for the dive having been flown to its end. The task waits for
    // exactly this, then moves to state 4 and stops the rockets.
    plane_.pilot.ResetManeuver();
    StepTopTask(plane_);
    EXPECT_EQ(dive->state, 4);
    EXPECT_EQ(plane_.WeaponCount("StopRockets"), 1);
    // Each round removes the current manoeuvre and sets bank and vertical speed to zero, so that
    // nothing holds the next state back. The second 7 shows that this state is the last and lasts.
    const int states[] = {5, 6, 7, 7};
    for (int want : states) {
        plane_.pilot.ResetManeuver();
        plane_.pilot.state.bank = 0.0f;
        plane_.pilot.state.verticalSpeed = 0.0f;
        StepTopTask(plane_);
        EXPECT_EQ(dive->state, want);
    }
    EXPECT_EQ(plane_.TopTask(), dive) << "the strategy ends it";
}

}  // namespace
