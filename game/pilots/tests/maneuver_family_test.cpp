// The spins, spirals, ground runs and figures: their checks and help texts,
// and the two spirals flown on the recording plane.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "pilots/maneuver.h"
#include "pilots/maneuver_family.h"
#include "pilots/maneuver_registry.h"
#include "pilots/spirals.h"
#include "pilots/stall_spin.h"
#include "pilots/testing/recording_pilot_plane.h"

namespace {

using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;

// Takes maneuvers from the registry by short name and tests them on a recording plane. A table of
// plane states goes through the factories' Check, then StartManeuver creates and installs the
// figures and spirals. For the spirals the tests write altitude, bank, vertical speed or even the
// phase between ticks, and read back the phase, the recorded calls and the name of the current
// pilot. A maneuver that finishes leaves the plane's slot empty, while one that gives way leaves
// another maneuver in it.
const PILOTS::MNVRFACTORY& Factory(const char* name) {
    const PILOTS::MNVRFACTORY* factory = PILOTS::ManeuverRegistry().Find(name);
    EXPECT_NE(factory, nullptr) << name;
    return *factory;
}

// A row describes a plane and the one code Check must return for it. Speed is given as a multiple
// of the stall speed because the limits are: with the stall speed of 40 used below, 3.01 becomes
// 120.4 and is too fast for a spin.
struct CHECK_CASE {
    const char* name;
    int flightState;
    int planeClass;
    float ias;  // in stall speeds
    float height;
    bool spot;
    int expected;
};

// Many rows stand in pairs on both sides of a limit. A spin is accepted at 3.0 stall speeds and
// refused at 3.01; class 3 needs 1500 of height, while class 0 passes with 1200. A boot at 2.99 is
// too slow for class 1, yet class 0 passes at 2.9 to the left. The first taxi2r row has its spot
// but is in flight, and the flight state decides the answer.
TEST(ManeuverFamily, ChecksInTheirOrder) {
    // clang-format off
    const CHECK_CASE cases[] = {
        {"spin", 1, 0, 3.0f, 1200.0f, false, PILOTS::kMnvrStarted},
        {"spin", 1, 0, 3.01f, 1200.0f, false, PILOTS::kMnvrTooFast},
        {"spin", 1, 3, 2.0f, 1500.0f, false, PILOTS::kMnvrStarted},
        {"spin", 1, 3, 2.0f, 1499.0f, false, PILOTS::kMnvrTooLow},
        {"spin", 0, 0, 2.0f, 2000.0f, false, PILOTS::kMnvrWrongState},
        {"taxi2r", 1, 0, 2.0f, 2000.0f, true, PILOTS::kMnvrWrongState},
        {"taxi2r", 0, 0, 0.0f, 0.0f, false, PILOTS::kMnvrUnqualified},
        {"taxi2r", 0, 0, 0.0f, 0.0f, true, PILOTS::kMnvrStarted},
        {"takeoff", 0, 0, 0.0f, 0.0f, true, PILOTS::kMnvrStarted},
        {"boot", 1, 2, 5.0f, 2000.0f, false, PILOTS::kMnvrUnqualified},
        {"boot", 1, 1, 3.0f, 2000.0f, false, PILOTS::kMnvrStarted},
        {"boot", 1, 1, 2.99f, 2000.0f, false, PILOTS::kMnvrTooSlow},
        {"bootl", 1, 0, 2.9f, 2000.0f, false, PILOTS::kMnvrStarted},
        {"hammer", 1, 0, 2.49f, 2000.0f, false, PILOTS::kMnvrTooSlow},
        {"hammerr", 1, 0, 2.8f, 2000.0f, false, PILOTS::kMnvrStarted},
        {"uspiral", 1, 5, 1.0f, 100.0f, false, PILOTS::kMnvrStarted},
    };
    // clang-format on
    for (const CHECK_CASE& c : cases) {
        // A new plane for each row keeps the state of one case out of the next.
        RECORDING_PILOT_PLANE plane;
        plane.state.flightState = c.flightState;
        plane.state.planeClass = c.planeClass;
        plane.state.stallSpeed = 40.0f;
        plane.state.indicatedAirspeed = c.ias * 40.0f;
        plane.state.heightAboveGround = c.height;
        plane.state.airfieldSpot = c.spot;
        plane.state.enginePower = 0.5f;
        EXPECT_EQ(Factory(c.name).Check(plane, MNVR_PARAMS{}), c.expected)
            << c.name << " class " << c.planeClass << " at " << c.ias << " stall speeds, " << c.height;
    }
    // The upward spiral passed in the table at one stall speed and a height of 100, so being out
    // of action is what refuses it here.
    RECORDING_PILOT_PLANE outOfPlay;
    outOfPlay.state.outOfAction = true;
    EXPECT_EQ(Factory("uspiral").Check(outOfPlay, MNVR_PARAMS{}), PILOTS::kMnvrOutOfAction);
    // On the ground with a spot, as in the accepted taxi2r row; the floating airfield turns the
    // answer into a refusal.
    RECORDING_PILOT_PLANE deck;
    deck.state.flightState = 0;
    deck.state.airfieldSpot = true;
    deck.state.floatingAirfield = true;
    EXPECT_EQ(Factory("taxi2r").Check(deck, MNVR_PARAMS{}), PILOTS::kMnvrUnqualified);
}

// The spin and the figures are made from the registry under their short
// names, with the classic bit and the spin's revolutions of the record.
TEST(ManeuverFamily, TheSpinAndTheFiguresAreMade) {
    const std::pair<const char*, const char*> cases[] = {
        {"spin", "stall spin"},         {"boot", "boot"},
        {"bootl", "boot left"},         {"bootr", "boot right"},
        {"hammer", "hammerhead"},       {"hammerf", "hammerhead forward"},
        {"hammerl", "hammerhead left"}, {"hammerr", "hammerhead right"},
    };
    // The record carries the spin's revolutions in counts[2]; the figures are started with the
    // same record.
    MNVR_PARAMS params;
    params.flags = MNVR_PARAMS::kClassic;
    params.counts[2] = 2;
    for (const auto& [shortName, name] : cases) {
        RECORDING_PILOT_PLANE plane;
        // A spin has an upper speed limit of 3 stall speeds and the figures have a lower one, so
        // one speed well inside both does not exist.
        plane.state.indicatedAirspeed =
            plane.state.stallSpeed * (std::string(shortName) == "spin" ? 2.0f : 3.0f);
        plane.state.heightAboveGround = 3000.0f;
        // The state holds height in several places, and position[1] is the vertical axis; they are
        // set together so that the maneuver sees one consistent height.
        plane.state.position[1] = plane.state.altitude = 3000.0;
        EXPECT_EQ(PILOTS::StartManeuver(Factory(shortName), plane, params), PILOTS::kMnvrStarted)
            << shortName;
        ASSERT_NE(plane.CurrentManeuver(), nullptr) << shortName;
        EXPECT_STREQ(plane.PilotName(), name);
    }
    // Create called directly leaves the object with the caller, hence the unique_ptr. A maneuver
    // started through StartManeuver belongs to the plane instead.
    const std::unique_ptr<PILOTS::PLNMNVR> spin(Factory("spin").Create(params));
    const auto* made = dynamic_cast<const PILOTS::PM_SPIN*>(spin.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->revolutions, 2);
    EXPECT_TRUE(made->classic);
}

TEST(ManeuverFamily, RevolutionsAndHelpTexts) {
    MNVR_PARAMS p;
    // The count is kept between 1 and 5: a record without one gives 1, 9 is cut to 5, and 3 passes
    // unchanged.
    EXPECT_EQ(PILOTS::SpinRevolutions(p), 1);
    p.counts[2] = 9;
    EXPECT_EQ(PILOTS::SpinRevolutions(p), 5);
    p.counts[2] = 3;
    EXPECT_EQ(PILOTS::SpinRevolutions(p), 3);
    std::ostringstream out;
    // Both lines go into one stream, which also checks that PrintName ends its line itself and
    // adds the params part just where a maneuver has one.
    Factory("takeoff").PrintName(out);
    Factory("taxi2r").PrintName(out);
    EXPECT_EQ(out.str(), "  takeoff - takeoff\n  taxi2r - taxito runway - params [stop]\n");
    for (const char* name : {"spin", "uspiral", "dspiral", "taxi2r", "takeoff", "boot", "bootl", "bootr",
                             "hammer", "hammerf", "hammerl", "hammerr"})
        EXPECT_NE(PILOTS::ManeuverRegistry().Find(name), nullptr) << name;
}

// ---- the spirals ----

MNVR_PARAMS Height(float h) {
    MNVR_PARAMS p;
    // The flag goes with the value. H is a change from the present altitude, not an altitude: 500
    // asked for at 1000 makes a target of 1500.
    p.flags = MNVR_PARAMS::kHGiven;
    p.H = h;
    return p;
}

// Null once the climb has ended or been replaced, so callers may use the result directly only
// while the climb is still installed.
PILOTS::PM_UPWARDSPIRAL* Upward(RECORDING_PILOT_PLANE& plane) {
    return dynamic_cast<PILOTS::PM_UPWARDSPIRAL*>(plane.CurrentManeuver());
}

// A jet climbs at the boost level 3.91, levels off at 3.83 and leaves at 3.84.
TEST(Spirals, BoostLevelsOfAJet) {
    RECORDING_PILOT_PLANE plane;
    plane.state.engineKind = 2;
    ASSERT_EQ(PILOTS::StartManeuver(Factory("uspiral"), plane, Height(500.0f)), PILOTS::kMnvrStarted);
    // The throttle and the trim are set by the start itself, before the first tick.
    EXPECT_FLOAT_EQ(plane.Last("SetThrottle")->a, 3.91f);
    EXPECT_EQ(plane.Count("AutoTrim"), 1);
    // Setting the phase by hand skips the earlier part of the climb. The target is 1500, so 1499
    // with a climb of 5 is close enough to level off.
    Upward(plane)->phase = 2;
    plane.state.altitude = 1499.0f;
    plane.state.verticalSpeed = 5.0f;
    plane.Tick();
    EXPECT_EQ(Upward(plane)->phase, 3);
    EXPECT_FLOAT_EQ(plane.Last("SetThrottle")->a, 3.83f);
    // The last phase sets its throttle and empties the slot in the same tick; the calls stay
    // readable because the plane records them, not the maneuver.
    Upward(plane)->phase = 4;
    plane.Tick();
    EXPECT_FLOAT_EQ(plane.Last("SetThrottle")->a, 3.84f);
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

// Whatever height is asked for, the climb levels off at 7500 - 250 x class.
TEST(Spirals, TheClimbStopsAtTheClassCeiling) {
    // Class 2 has its ceiling at 7500 - 500 = 7000. At 6900 the climb goes on, and at 6990 it
    // levels off, although the 10000 asked for would lead far beyond.
    for (const auto& [altitude, phase] : {std::pair{6900.0, 2}, std::pair{6990.0, 3}}) {
        RECORDING_PILOT_PLANE plane;
        plane.state.planeClass = 2;
        ASSERT_EQ(PILOTS::StartManeuver(Factory("uspiral"), plane, Height(10000.0f)), PILOTS::kMnvrStarted);
        Upward(plane)->phase = 2;
        plane.state.altitude = altitude;
        plane.state.verticalSpeed = 10.0f;
        plane.Tick();
        EXPECT_EQ(Upward(plane)->phase, phase) << altitude;
    }
}

TEST(Spirals, WithoutAHeightTheyChangeByTwoHundredAndTheTitleShowsTheTarget) {
    RECORDING_PILOT_PLANE up, down;
    ASSERT_EQ(PILOTS::StartManeuver(Factory("uspiral"), up, MNVR_PARAMS{}), PILOTS::kMnvrStarted);
    // The plane starts at 1000, so the defaults are 1200 up and 800 down. The number in brackets
    // in the titles is the phase, still 0 before a tick.
    EXPECT_FLOAT_EQ(Upward(up)->target, 1200.0f);
    EXPECT_STREQ(up.CurrentManeuver()->GetTitle(), "upward spiral (0, H= 1200) ");
    ASSERT_EQ(PILOTS::StartManeuver(Factory("dspiral"), down, MNVR_PARAMS{}), PILOTS::kMnvrStarted);
    EXPECT_FLOAT_EQ(dynamic_cast<PILOTS::PM_DOWNWARDSPIRAL*>(down.CurrentManeuver())->target, 800.0f);
    EXPECT_STREQ(down.CurrentManeuver()->GetTitle(), "downward spiral (0) ");
}

// The descent runs its phases to the end; high ground ahead hands it to
// ground avoidance.
TEST(Spirals, TheDescentEndsOrGivesWayToGroundAvoidance) {
    RECORDING_PILOT_PLANE plane;
    ASSERT_EQ(PILOTS::StartManeuver(Factory("dspiral"), plane, Height(300.0f)), PILOTS::kMnvrStarted);
    // Two ticks with this bank bring the descent to phase 2. The target is 1000 - 300 = 700, so
    // 690 lies below it; one tick there and one with the wings level lead to phase 4, and the next
    // tick ends the maneuver.
    plane.state.bank = 0.7f;
    plane.Tick(2);
    EXPECT_EQ(plane.CurrentManeuver()->phase, 2);
    plane.state.altitude = 690.0f;
    plane.Tick();
    plane.state.bank = 0.0f;
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver()->phase, 4);
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
    EXPECT_EQ(plane.Count("ResetUnheldInputs"), 1);

    RECORDING_PILOT_PLANE low;
    ASSERT_EQ(PILOTS::StartManeuver(Factory("dspiral"), low, Height(300.0f)), PILOTS::kMnvrStarted);
    // Ground at 990 under a plane at 1000 leaves 10, and heightAboveGround has to be set to match.
    // The descent is replaced during its own tick, so the slot must be filled afterwards, not
    // empty.
    low.groundHeight = 990.0f;
    low.state.heightAboveGround = 10.0f;
    low.Tick();
    ASSERT_NE(low.CurrentManeuver(), nullptr);
    EXPECT_STREQ(low.PilotName(), "avoid ground");
}

}  // namespace
