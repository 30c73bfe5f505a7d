/*
 * Runs an EVENTS_CHECKER through starting, polling and stopping, first with checkers built from
 * lambdas and then with the roll and turn checkers. Start arms a slot with an angle, Poll asks the
 * running checkers whether their condition holds, and GetCount tells how many polls it held. The
 * roll and turn checkers take the plane's attitude from a global callback, which the fixture
 * answers from its own plane member. A test therefore moves the plane by writing that member
 * between polls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "world/arena/events_checker.h"

namespace {

using namespace W3;

// The attitude the checkers see: at first level, heading along x with z up. With present false the
// callback reports that there is no plane.
struct PLANE {
    VECTOR3 forward{1, 0, 0}, up{0, 0, 1};
    bool present = true;
};

class EventsChecker : public ::testing::Test {
protected:
    // The lambda reads the plane at each call, so a change to it shows at the next Start or Poll
    // without installing the callback again.
    void SetUp() override {
        SetPlayerPlaneAxes([this](VECTOR3& forward, VECTOR3& up) {
            forward = plane.forward;
            up = plane.up;
            return plane.present;
        });
    }
    // The callback holds a pointer to this fixture and must be gone before the fixture is
    // destroyed.
    void TearDown() override { SetPlayerPlaneAxes(nullptr); }

    // The plane rolled by the angle about its forward axis (x).
    void Roll(double degrees) {
        // Degrees to radians. A roll of 90 turns up from (0, 0, 1) to (0, -1, 0); forward stays as
        // it is.
        const double r = degrees * 0.017453292519943295;
        plane.up = {0.0f, static_cast<float>(-std::sin(r)), static_cast<float>(std::cos(r))};
    }

    PLANE plane;
    EVENTS_CHECKER events;
};

TEST_F(EventsChecker, CountsGrowWhileRunningAndStartingAgainOnlyClearsTheCount) {
    int starts = 0, stops = 0, holds = 1;
    // The three functions are the condition, the start action and the stop action, in that order.
    events.AddFunctionChecker(
        3, [&holds](EVENT_CHECKER&) { return holds; }, [&starts](EVENT_CHECKER&) { ++starts; },
        [&stops](EVENT_CHECKER&) { ++stops; });
    events.Poll();
    EXPECT_EQ(events.GetCount(3), 0);  // not running
    events.Start(3, 7);
    events.Poll();
    events.Poll();
    EXPECT_EQ(events.GetCount(3), 2);
    // The slot still runs, so its start action is not called again and starts stays 1.
    events.Start(3, 7);
    EXPECT_EQ(events.GetCount(3), 0);
    EXPECT_EQ(starts, 1);
    holds = 0;
    events.Poll();
    EXPECT_EQ(events.GetCount(3), 0);
    events.Stop(3);
    // The slot no longer runs, so the stop action is not called a second time.
    events.Stop(3);
    EXPECT_EQ(stops, 1);
    // Empty and out-of-range slots do nothing and count 0.
    for (int slot : {4, -1, 256}) {
        events.Start(slot, 1);
        events.Stop(slot);
        EXPECT_EQ(events.GetCount(slot), 0);
    }
    // Run once more so that StopAll has a running checker, whose stop action brings stops to 2.
    events.Start(3, 0);
    events.StopAll();
    EXPECT_EQ(stops, 2);
    EXPECT_FALSE(events.Checker(3)->running);
    events.Poll();
    EXPECT_EQ(events.GetCount(3), 0);
}

// A new checker in a slot replaces the old one, which is deleted (and out
// of the active list when it ran).
TEST_F(EventsChecker, ASlotGivenAnotherCheckerDeletesTheOldOne) {
    // The constructor and destructor keep alive equal to the number of existing instances, which
    // shows when the table deletes one.
    struct COUNTED : EVENT_CHECKER {
        explicit COUNTED(int& alive) : alive_(alive) { ++alive_; }
        ~COUNTED() override { --alive_; }
        int Test() override { return 1; }
        int& alive_;
    };
    int alive = 0;
    events.SetChecker(9, std::make_unique<COUNTED>(alive));
    events.Start(9, 0);
    events.SetChecker(9, std::make_unique<COUNTED>(alive));
    EXPECT_EQ(alive, 1);
    events.Poll();  // the deleted one is not polled
    // The new checker does not inherit the running state: its test would hold, but it was never
    // started.
    EXPECT_EQ(events.GetCount(9), 0);
}

TEST_F(EventsChecker, RollCheckPointsStepBy45Or30Or15) {
    RegisterManoeuvreCheckers(events);
    // The cast is unchecked and relies on the registration having put a ROLL_CHECKER in slot 50.
    auto* roll = static_cast<ROLL_CHECKER*>(events.Checker(50));
    struct CASE {
        int angle;
        std::vector<double> points;
    };
    // 90 is passed in steps of 45 and 60 in steps of 30. 20 leaves room for 15 alone, 10 for no
    // point, and a negative angle gives negative points.
    for (const CASE& c :
         {CASE{90, {45, 90}}, CASE{60, {30, 60}}, CASE{20, {15}}, CASE{10, {}}, CASE{-90, {-45, -90}}}) {
        events.Start(50, c.angle);
        // Must end the test on a mismatch, as the loop below indexes Points() by the expected
        // size.
        ASSERT_EQ(roll->Points().size(), c.points.size()) << c.angle;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const double r = c.points[i] * 0.017453292519943295;
            // A point stores the up vector the plane should have there: for 45 degrees y is -0.707
            // and z is 0.707.
            EXPECT_NEAR(roll->Points()[i].up.y, -std::sin(r), 1e-5) << c.angle;
            EXPECT_NEAR(roll->Points()[i].up.z, std::cos(r), 1e-5) << c.angle;
        }
        // Without the stop the next Start would find the checker running and keep the points of
        // the previous angle.
        events.Stop(50);
    }
    // No check point: the test holds at once.
    events.Start(50, 10);
    events.Poll();
    EXPECT_EQ(events.GetCount(50), 1);
    events.Stop(50);
}

TEST_F(EventsChecker, ARollPassesItsPointsInOrderWithinTheTolerances) {
    RegisterManoeuvreCheckers(events);
    ASSERT_NE(events.Values().Find("RollDirQuality"), nullptr);
    *events.Values().Find("RollDirQuality")->As<int>() = 20;
    *events.Values().Find("RollUpQuality")->As<int>() = 10;
    events.Start(50, 90);
    // The next point wanted is 45, and 90 is 45 degrees away from it.
    Roll(90);  // skipping the 45 point passes nothing
    events.Poll();
    EXPECT_EQ(events.GetCount(50), 0);
    Roll(50);  // within 10 degrees of 45
    events.Poll();
    // 5 degrees short of the last point, 90: it passes, and the same poll already counts.
    Roll(85);
    events.Poll();
    EXPECT_EQ(events.GetCount(50), 1);
    events.Poll();  // passed: holds at every poll
    EXPECT_EQ(events.GetCount(50), 2);
    // Starting the running checker keeps its points and clears its count.
    const std::size_t points = static_cast<ROLL_CHECKER*>(events.Checker(50))->Points().size();
    // The angle 30 is not taken up; the two points made for 90 stay.
    events.Start(50, 30);
    EXPECT_EQ(events.GetCount(50), 0);
    EXPECT_EQ(static_cast<ROLL_CHECKER*>(events.Checker(50))->Points().size(), points);
}

TEST_F(EventsChecker, TurnCheckPointsFollowTheTurnsSense) {
    RegisterManoeuvreCheckers(events);
    auto* turn = static_cast<TURN_CHECKER*>(events.Checker(51));
    // The climb must not reach the points: they are unit vectors in the horizontal plane, here
    // measured from the x axis.
    plane.forward = {2.0f, 0.0f, 0.5f};  // climbing: flattened first
    events.Start(51, -90);
    ASSERT_EQ(turn->Points().size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        // A turn of -90 goes towards positive y in steps of 30; the first point is (0.866, 0.5,
        // 0).
        const double r = 30.0 * k * 0.017453292519943295;
        EXPECT_NEAR(turn->Points()[static_cast<std::size_t>(k - 1)].x, std::cos(r), 1e-5);
        EXPECT_NEAR(turn->Points()[static_cast<std::size_t>(k - 1)].y, std::sin(r), 1e-5);
        EXPECT_FLOAT_EQ(turn->Points()[static_cast<std::size_t>(k - 1)].z, 0.0f);
    }
    events.Stop(51);
    events.Start(51, 45);
    // 45 has room for the point at 30 only, and a positive angle turns the other way, so y is
    // -sin(30) = -0.5.
    ASSERT_EQ(turn->Points().size(), 1u);
    EXPECT_NEAR(turn->Points()[0].y, -0.5, 1e-5);
    events.Stop(51);
    // Straight up, or without a plane: the check cannot start and never holds.
    plane.forward = {0.001f, 0.001f, 1.0f};
    // The horizontal part of forward is only about 0.0014 long, too short to take a heading from.
    events.Start(51, 90);
    events.Poll();
    EXPECT_EQ(events.GetCount(51), 0);
    events.Stop(51);
    plane.present = false;
    // With a plane this angle has no points and would count at the first poll, so a count of 0
    // shows that the start failed.
    events.Start(50, 10);
    events.Poll();
    EXPECT_EQ(events.GetCount(50), 0);
}

TEST_F(EventsChecker, ASecondRollCheckerLeavesTheFirstsValues) {
    RegisterManoeuvreCheckers(events);
    VALUE_NAME_HASH* first = events.Values().Find("RollUpQuality");
    {
        // Finds the names already in the table and shares them; its destruction must leave them to
        // the checker that added them.
        ROLL_CHECKER second(events);
        EXPECT_EQ(events.Values().Find("RollUpQuality"), first);
    }
    EXPECT_EQ(events.Values().Find("RollUpQuality"), first);
    // Deletes the checker that added the value, and the value leaves the table with it.
    events.SetChecker(50, nullptr);
    EXPECT_EQ(events.Values().Find("RollUpQuality"), nullptr);
}

}  // namespace
