// Flying to a point: the cruise altitude, the single plane's order and the
// group's route.

#include <gtest/gtest.h>

#include "ai/ground/marker_units.h"
#include "base/small_utilities.h"
#include "pilots/tasks/fly_to.h"
#include "pilots/tasks/fly_to_strategy.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/testing/fake_task_units.h"

namespace {

using PILOTS_TESTING::FAKE_TASK_GROUP;
using PILOTS_TESTING::FAKE_TASK_PLANE;
using PILOTS_TESTING::StepTopTask;

// The draw FlyToAltitude will take: ((r AND 15) - 3).
int NextSteps(std::uint32_t seed) {
    // Peeks at the draw without using it up: seed, draw, seed again, so that the next caller gets
    // the same number. The low four bits give 0 to 15, less 3 makes -3 to 12 steps. For a base of
    // 2700 with steps of 100 that is 2400 to 3900 m.
    GAME::TABLE_RANDOM::Seed(seed);
    const int steps = static_cast<int>(GAME::TABLE_RANDOM::Next() & 15u) - 3;
    // Without this second seeding FlyToAltitude would take the following number and the expected
    // height would not match.
    GAME::TABLE_RANDOM::Seed(seed);
    return steps;
}

// One row for a distance band, in metres: the base height and the size of one random step, which
// shrinks as the flight gets shorter.
struct BAND_CASE {
    float distance;
    float destinationHeight;
    int planeClass;
    float base;  // before the draw
    float step;
};

TEST(FlyToAltitude, BandsCapsAndTheDraw) {
    // clang-format off
    const BAND_CASE cases[] = {
        {60000.0f, 0.0f, 0, 2700.0f, 100.0f},
        {50000.0f, 0.0f, 0, 1800.0f, 50.0f},
        {20000.0f, 0.0f, 0, 900.0f, 20.0f},
        {10000.0f, 0.0f, 0, 500.0f, 10.0f},
        {6000.0f, 0.0f, 0, 350.0f, 5.0f},
        {3000.0f, 2000.0f, 0, 2000.0f, 5.0f},
    };
    // clang-format on
    for (const BAND_CASE& c : cases) {
        for (std::uint32_t seed : {1u, 77u, 4242u}) {
            FAKE_TASK_PLANE plane;
            plane.facts.planeClass = c.planeClass;
            // Must directly precede the call under test, since another draw in between would shift
            // the sequence.
            const int steps = NextSteps(seed);
            float d = 0.0f;
            const float a = PILOTS::FlyToAltitude(VECTOR3{c.distance, 0.0f, c.destinationHeight}, plane, &d);
            // The distance handed back is horizontal. In the last row the point is 3000 m away and
            // 2000 m high, and 3000 is expected, not the slant of about 3606. That row also shows
            // a high destination replacing the band's base.
            EXPECT_FLOAT_EQ(d, c.distance);
            EXPECT_FLOAT_EQ(a, c.base + static_cast<float>(steps) * c.step) << c.distance << " seed " << seed;
        }
    }
    FAKE_TASK_PLANE high;
    // No seed is needed, because the cap hides the draw: even three of the largest steps above
    // taken off 9500 leave 9200, still over 9000. The distance pointer may be null.
    EXPECT_FLOAT_EQ(PILOTS::FlyToAltitude(VECTOR3{1000.0f, 0.0f, 9500.0f}, high, nullptr), 9000.0f);
    FAKE_TASK_PLANE bomber;
    bomber.facts.planeClass = 5;
    // Class 5 has a lower ceiling of 6750, three quarters of the 9000 above, so a destination at
    // 8900 is cut as well.
    EXPECT_FLOAT_EQ(PILOTS::FlyToAltitude(VECTOR3{1000.0f, 0.0f, 8900.0f}, bomber, nullptr), 6750.0f);
}

class FlyToTest : public ::testing::Test {
protected:
    void SetUp() override {
        PILOTS::StartPlaneTasks();
        // With no ret2Base factory set, the tests can expect the idle task when a flight is over.
        PILOTS::TaskFactoryRoles().ret2Base = nullptr;
        // The order matters: a_ joins first and is the one the tests treat as leader. lone_ stays
        // outside the group for the single plane's order.
        for (FAKE_TASK_PLANE* p : {&a_, &b_}) group_.Add(*p);
    }
    void TearDown() override {
        // The group's task is cleared while the task system is still running; stopping it comes
        // after.
        group_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
        PILOTS::StopPlaneTasks();
    }
    // Null once the group's top task is anything but a route. The tests ask again each time
    // instead of keeping the pointer, as the route may end in a step.
    PILOTS::PLNSTRATEGYFLYTOORG3* Route() {
        return dynamic_cast<PILOTS::PLNSTRATEGYFLYTOORG3*>(group_.TopTask());
    }
    FAKE_TASK_PLANE a_, b_, lone_;
    FAKE_TASK_GROUP group_;
};

TEST_F(FlyToTest, ASinglePlaneFliesToItsTargetAndIsRefusedWithoutOne) {
    // A push returns 1 when refused and 0 when accepted; a goto without a target has nowhere to
    // go.
    EXPECT_EQ(lone_.PushTaskOfKind(AI::kTaskKindGoto, nullptr), 1);
    AI::DUMMYUNIT to;
    to.position = VECTOR3{0.0f, 20000.0f, 1000.0f};
    ASSERT_EQ(lone_.PushTaskOfKind(AI::kTaskKindGoto, &to), 0);
    EXPECT_STREQ(lone_.TopTask()->GetName(), "Goto (0) ");
    StepTopTask(lone_);
    EXPECT_STREQ(lone_.TopTask()->GetName(), "Goto (1) ");
    EXPECT_FLOAT_EQ(lone_.pilot.throttle, 0.75f);
    // Puts the plane right on its target, so the next step finds it arrived and the order gives
    // way to the idle task.
    lone_.Place(VECTOR3{0.0f, 20000.0f, 1000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    StepTopTask(lone_);
    EXPECT_EQ(lone_.TopTask(), &AI::IdleTask());
}

TEST_F(FlyToTest, AnEleventhWaypointIsIgnored) {
    AI::DUMMYUNIT first;
    first.position = VECTOR3{1000.0f, 0.0f, 1000.0f};
    ASSERT_EQ(group_.PushTaskOfKind(AI::kTaskKindGoto, &first), 0);
    for (int i = 1; i <= 10; ++i) {
        AI::DUMMYUNIT marker;
        marker.position = VECTOR3{1000.0f * static_cast<float>(i + 1), 0.0f, 500.0f};
        // Pushing a goto on a marker with the group as target adds the marker's position to the
        // group's route. The push returns 1 for all ten, taken or ignored, so only the route's
        // count tells them apart. The marker is gone after its turn of the loop, while the route
        // keeps the coordinates.
        EXPECT_EQ(marker.PushTaskOfKind(AI::kTaskKindGoto, &group_), 1);
    }
    ASSERT_NE(Route(), nullptr);
    EXPECT_EQ(Route()->count, 10);
    // The first point and markers 1 to 9 fill the ten places. The last one kept is marker 9 at
    // 1000 x (9 + 1) = 10000; marker 10 at 11000 is dropped.
    EXPECT_FLOAT_EQ(Route()->waypoints[9].x, 10000.0f);
    EXPECT_FLOAT_EQ(Route()->waypoints[1].z, 500.0f);
}

// Two waypoints are flown in turn, again and again, until the leader's fuel
// runs below a fifth or it has flown 2400 s.
TEST_F(FlyToTest, ATwoPointRouteLoopsUntilFuelOrTimeEnds) {
    for (int ending = 0; ending < 2; ++ending) {
        AI::DUMMYUNIT first, second;
        first.position = VECTOR3{0.0f, 5000.0f, 1000.0f};
        second.position = VECTOR3{5000.0f, 5000.0f, 1000.0f};
        ASSERT_EQ(group_.PushTaskOfKind(AI::kTaskKindGoto, &first), 0);
        second.PushTaskOfKind(AI::kTaskKindGoto, &group_);
        ASSERT_EQ(Route()->count, 2);
        for (int lap = 0; lap < 4; ++lap) {
            EXPECT_EQ(Route()->current, lap % 2);
            // Arrival is set by hand, so the group's step only has to switch points: current goes
            // 0, 1, 0, 1 without any flying.
            Route()->arrived = true;
            StepTopTask(group_);
        }
        a_.facts.fullFuel = 100.0f;
        // One condition is met at a time: 19 of 100 is under a fifth with only 100 s flown, then
        // half the fuel is left but 2401 s are over the limit.
        a_.facts.fuel = ending == 0 ? 19.0f : 50.0f;
        a_.facts.flightSeconds = ending == 0 ? 100.0f : 2401.0f;
        Route()->arrived = true;
        StepTopTask(group_);
        EXPECT_EQ(group_.TopTask(), &AI::IdleTask()) << ending;
        EXPECT_EQ(a_.TopTask(), &AI::IdleTask());
        // Clears the fuel and time, or the second round would begin with a leader already due to
        // stop.
        a_.facts = {};
    }
}

// The leader steers by state: far ahead it cruises; at the point it has arrived.
TEST_F(FlyToTest, TheLeaderArrivesAtItsWaypoint) {
    AI::DUMMYUNIT to;
    to.position = VECTOR3{0.0f, 30000.0f, 1000.0f};
    to.radius = 200.0f;
    a_.Place(VECTOR3{0.0f, 0.0f, 1000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    ASSERT_EQ(group_.PushTaskOfKind(AI::kTaskKindGoto, &to), 0);
    // At the cruise altitude the leader's start chose for the point.
    a_.Place(VECTOR3{0.0f, 0.0f, Route()->waypoints[0].z}, VECTOR3{0.0f, 100.0f, 0.0f});
    // Only the leader is stepped, never the group. The leader sets arrived on the group's route,
    // and no group step runs to act on it before the checks read it.
    StepTopTask(a_);
    EXPECT_FALSE(Route()->arrived);
    StepTopTask(a_);
    EXPECT_GT(a_.pilot.Count("SteerPitch"), 0);
    // The waypoint carries the chosen cruise height and not the marker's 1000 m, so the plane is
    // placed from the route.
    a_.Place(Route()->waypoints[0], VECTOR3{0.0f, 100.0f, 0.0f});
    StepTopTask(a_);
    EXPECT_TRUE(Route()->arrived);
}

}  // namespace
