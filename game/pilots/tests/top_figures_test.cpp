// The boot and hammerhead figures on the recording plane: their entry
// speeds, the top of the climb, the hammerhead's swing and the turn onto
// the exit heading.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "pilots/maneuver.h"
#include "pilots/maneuver_registry.h"
#include "pilots/testing/recording_pilot_plane.h"
#include "pilots/top_figures.h"

namespace {

using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;

// High over flat ground, level at 3 stall speeds, heading north.
void PrepareTopFigure(RECORDING_PILOT_PLANE& plane) {
    plane.state.heightAboveGround = 3000.0f;
    plane.state.position[1] = plane.state.altitude = 3000.0;
    plane.state.stallSpeed = 40.0f;
    plane.state.referenceSpeed = 120.0f;
    plane.state.indicatedAirspeed = plane.state.trueAirspeed = 120.0f;
}

// The figure made from the registry and installed without the registry's check.
PILOTS::PLNMNVR* InstallTopFigure(RECORDING_PILOT_PLANE& plane, const char* name, bool classic = false) {
    MNVR_PARAMS params;
    if (classic)
        params.flags = MNVR_PARAMS::kClassic;
    PILOTS::PLNMNVR* figure = PILOTS::ManeuverRegistry().Find(name)->Create(params);
    EXPECT_NE(figure, nullptr) << name;
    if (figure != nullptr)
        plane.InstallManeuver(*figure);
    return plane.CurrentManeuver();
}

TEST(TopFigures, EntrySpeedsAndClass) {
    struct CASE {
        const char* name;
        int planeClass;
        float ias;  // stall speeds
        bool flies;
    };
    const CASE cases[] = {
        {"hammer", 0, 2.5f, true},    {"hammer", 0, 2.49f, false}, {"hammerf", 1, 2.8f, true},
        {"hammerf", 0, 2.79f, false}, {"hammerl", 0, 2.7f, true},  {"hammerr", 0, 2.69f, false},
        {"boot", 0, 2.8f, true},      {"bootr", 0, 2.79f, false},  {"boot", 2, 5.0f, false},
        {"hammer", 2, 5.0f, false},
    };
    for (const CASE& c : cases) {
        RECORDING_PILOT_PLANE plane;
        PrepareTopFigure(plane);
        plane.state.planeClass = c.planeClass;
        plane.state.indicatedAirspeed = c.ias * plane.state.stallSpeed;
        EXPECT_EQ(InstallTopFigure(plane, c.name) != nullptr, c.flies)
            << c.name << " class " << c.planeClass << " at " << c.ias;
        EXPECT_EQ(plane.Count("SetFullThrottle"), c.flies ? 1 : 0);
    }
}

// The top of a boot's climb: on end for the counted steps, then the pivot
// toward the turned wing axis; too slow, over the top; falling off, the dive.
TEST(TopFigures, TheTopOfABoot) {
    struct CASE {
        const char* name;
        bool classic;
        float pitch, ias;  // ias in stall speeds
        int steps, phase;
        VECTOR3 pivot;
    };
    const CASE cases[] = {
        {"boot", false, 1.54f, 3.0f, 12, 4, {1, 0, 0}},  {"boot", false, 1.54f, 3.0f, 13, 5, {-1, 0, 0}},
        {"boot", true, 1.54f, 3.0f, 24, 4, {1, 0, 0}},   {"boot", true, 1.54f, 3.0f, 25, 5, {-1, 0, 0}},
        {"bootl", false, 1.54f, 3.0f, 17, 5, {0, 0, 1}}, {"bootr", true, 1.54f, 3.0f, 33, 5, {0, 0, -1}},
        {"boot", false, 1.5f, 1.49f, 1, 7, {1, 0, 0}},   {"boot", true, 1.5f, 1.45f, 1, 4, {1, 0, 0}},
        {"boot", true, 1.5f, 1.39f, 1, 7, {1, 0, 0}},    {"bootl", false, 1.2f, 3.0f, 1, 9, {1, 0, 0}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.classic ? " classic " : " ") + std::to_string(c.steps));
        RECORDING_PILOT_PLANE plane;
        PrepareTopFigure(plane);
        PILOTS::PM_BOOT* boot = dynamic_cast<PILOTS::PM_BOOT*>(InstallTopFigure(plane, c.name, c.classic));
        ASSERT_NE(boot, nullptr);
        boot->phase = 4;
        plane.state.pitch = c.pitch;
        plane.state.indicatedAirspeed = c.ias * plane.state.stallSpeed;
        plane.Tick(c.steps);
        EXPECT_EQ(boot->phase, c.phase);
        EXPECT_FLOAT_EQ(boot->pivotDirection.x, c.pivot.x);
        EXPECT_FLOAT_EQ(boot->pivotDirection.z, c.pivot.z);
        if (c.phase == 5) {
            plane.Tick();
            ASSERT_NE(plane.Last("PivotVertical"), nullptr);
            EXPECT_FLOAT_EQ(plane.Last("PivotVertical")->c, c.pivot.z);
        }
    }
}

// A boot left that skipped the pivot still changes its exit heading at the
// pull-out and turns onto it before levelling off.
TEST(TopFigures, ABootWithoutPivotTurnsOntoItsExitHeading) {
    RECORDING_PILOT_PLANE plane;
    PrepareTopFigure(plane);
    PILOTS::PM_BOOT* boot = dynamic_cast<PILOTS::PM_BOOT*>(InstallTopFigure(plane, "bootl"));
    ASSERT_NE(boot, nullptr);
    plane.state.trueAirspeed = 125.0f;
    plane.Tick();
    ASSERT_EQ(boot->phase, 1);
    EXPECT_FLOAT_EQ(boot->exitHeading, 0.0f);
    boot->phase = 4;
    plane.state.pitch = 1.5f;
    plane.state.indicatedAirspeed = plane.state.trueAirspeed = 50.0f;
    plane.Tick();
    ASSERT_EQ(boot->phase, 7);
    plane.state.pitch = 0.7f;  // over the top
    plane.Tick();
    plane.state.pitch = -0.6f;
    plane.Tick();
    ASSERT_EQ(boot->phase, 9);
    plane.state.pitch = -0.9f;
    plane.Tick();
    plane.state.pitch = -1.5f;
    plane.Tick();
    ASSERT_EQ(boot->phase, 11);
    plane.state.trueAirspeed = 110.0f;
    plane.Tick();
    ASSERT_EQ(boot->phase, 12);
    plane.state.pitch = -0.5f;
    plane.state.heading = 3.1415927f;  // came out reversed
    plane.Tick();
    ASSERT_EQ(boot->phase, 13);
    EXPECT_NEAR(boot->exitHeading, 4.712389f, 1e-5f);
    plane.Tick(3);
    EXPECT_EQ(boot->phase, 13);
    EXPECT_FLOAT_EQ(plane.Last("AutoRoll")->a, 2.5f * 0.2617994f);
    EXPECT_NEAR(plane.Last("AutoSteer")->a, 4.712389f, 1e-5f);
    plane.state.heading = 4.5f;
    plane.Tick();
    EXPECT_EQ(boot->phase, 14);
    plane.state.pitch = 0.1f;
    plane.state.bank = 0.1f;
    plane.Tick();
    EXPECT_EQ(boot->phase, -1);
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

// The swing at the top: all but "hammerr" nudge the pitch, hold 0.6 of
// throttle while the nose is below 0.6 of vertical and give full throttle
// for the dive; regaining speed in the swing pulls out at once.
TEST(TopFigures, TheHammerheadSwing) {
    struct CASE {
        const char* name;
        int swing;  // the swing's phase
        bool throttle;
    };
    const CASE cases[] = {
        {"hammer", 5, true}, {"hammerf", 7, true}, {"hammerl", 7, true}, {"hammerr", 7, false}};
    for (const CASE& c : cases) {
        for (const bool regains : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (regains ? " regaining speed" : ""));
            RECORDING_PILOT_PLANE plane;
            PrepareTopFigure(plane);
            PILOTS::PM_HAMMERHEAD* h = dynamic_cast<PILOTS::PM_HAMMERHEAD*>(InstallTopFigure(plane, c.name));
            ASSERT_NE(h, nullptr);
            h->phase = c.swing - 1;
            plane.state.pitch = 1.55f;
            plane.state.indicatedAirspeed = plane.state.trueAirspeed = 45.0f;
            plane.Tick();
            ASSERT_EQ(h->phase, c.swing);
            // The way back from the wing axis (east): south.
            EXPECT_FLOAT_EQ(h->turnDirection.z, -1.0f);
            EXPECT_EQ(plane.Count("FilterPitchInput"), c.throttle ? 1 : 0);
            plane.state.nose.y = 0.5f;
            plane.state.pitch = 0.5f;
            plane.Tick();
            EXPECT_EQ(plane.Count("SetThrottle"), c.throttle ? 1 : 0);
            ASSERT_NE(plane.Last("HammerheadTurn"), nullptr);
            EXPECT_FLOAT_EQ(plane.Last("HammerheadTurn")->c, -1.0f);
            if (regains) {
                plane.state.trueAirspeed = 110.0f;
                plane.Tick();
                EXPECT_EQ(h->phase, c.swing + 2);
                EXPECT_EQ(plane.Count("ResetUnheldInputs"), 1);
            } else {
                plane.state.pitch = -1.5f;
                plane.Tick();
                EXPECT_EQ(h->phase, c.swing + 1);
                EXPECT_FLOAT_EQ(h->wingDirection.x, -1.0f);
            }
            if (c.throttle) {
                EXPECT_FLOAT_EQ(plane.Last("SetThrottle")->a, 1.0f);
            } else {
                EXPECT_EQ(plane.Count("SetThrottle"), 0);
            }
        }
    }
}

// The plain hammerhead reverses its exit heading at the pull-out; the
// rolling forms keep theirs (set aside at the entry).
TEST(TopFigures, HammerheadExitHeadings) {
    const std::pair<const char*, float> cases[] = {
        {"hammer", 3.1415927f}, {"hammerf", 0.0f}, {"hammerl", 4.712389f}, {"hammerr", 1.5707964f}};
    for (const auto& [name, exit] : cases) {
        SCOPED_TRACE(name);
        RECORDING_PILOT_PLANE plane;
        PrepareTopFigure(plane);
        PILOTS::PM_HAMMERHEAD* h = dynamic_cast<PILOTS::PM_HAMMERHEAD*>(InstallTopFigure(plane, name));
        ASSERT_NE(h, nullptr);
        plane.state.trueAirspeed = 125.0f;
        plane.Tick();
        ASSERT_EQ(h->phase, 1);
        const int pullOut = std::string(name) == "hammer" ? 7 : 9;
        h->phase = pullOut;
        plane.state.pitch = -0.5f;
        plane.Tick();
        EXPECT_EQ(h->phase, pullOut + 1);
        EXPECT_NEAR(h->exitHeading, exit, 1e-5f);
    }
}

// Ground near the flight path hands the figure to ground avoidance.
TEST(TopFigures, GroundAheadHandsOverToGroundAvoidance) {
    for (const char* name : {"boot", "hammer"}) {
        RECORDING_PILOT_PLANE plane;
        PrepareTopFigure(plane);
        ASSERT_NE(InstallTopFigure(plane, name), nullptr);
        plane.groundHeight = 2995.0f;
        plane.state.heightAboveGround = 5.0f;
        plane.Tick();
        ASSERT_NE(plane.CurrentManeuver(), nullptr) << name;
        EXPECT_STREQ(plane.PilotName(), "avoid ground") << name;
    }
}

}  // namespace
