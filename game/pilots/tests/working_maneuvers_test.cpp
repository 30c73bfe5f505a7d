// The sideslip, the climb, the glide and the battle turn on the recording
// plane.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/testing/recording_pilot_plane.h"
#include "pilots/working_maneuvers.h"

namespace {

using PILOTS::kDegree;
using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;

template <class T>
T* StartWork(RECORDING_PILOT_PLANE& plane, const PILOTS::MNVRFACTORY& factory, const MNVR_PARAMS& p = {}) {
    EXPECT_EQ(PILOTS::StartManeuver(factory, plane, p), PILOTS::kMnvrStarted);
    return dynamic_cast<T*>(plane.CurrentManeuver());
}

TEST(WorkingManeuvers, ClimbAskedForLessThan50MetresClimbs250) {
    RECORDING_PILOT_PLANE plane;
    MNVR_PARAMS p;
    p.H = 1040.0f;
    EXPECT_FLOAT_EQ(StartWork<PILOTS::PM_CLIMB>(plane, PILOTS::ClimbFactory(), p)->H, 1250.0f);
    plane.ResetManeuver();
    p.H = 1060.0f;
    p.tet = -90.0f * kDegree;
    p.flags = MNVR_PARAMS::kTetGiven;
    auto* climb = StartWork<PILOTS::PM_CLIMB>(plane, PILOTS::ClimbFactory(), p);
    EXPECT_FLOAT_EQ(climb->H, 1060.0f);
    EXPECT_NEAR(climb->eta, 270.0f * kDegree, 1e-5f);
}

// The climb levels off near its altitude and ends once the nose is down.
TEST(WorkingManeuvers, ClimbLevelsOffAtItsAltitude) {
    RECORDING_PILOT_PLANE plane;
    MNVR_PARAMS p;
    p.H = 1500.0f;
    auto* climb = StartWork<PILOTS::PM_CLIMB>(plane, PILOTS::ClimbFactory(), p);
    EXPECT_FLOAT_EQ(climb->climbAngle, 50.0f * kDegree);
    plane.Tick();
    EXPECT_EQ(climb->phase, 1);
    plane.state.pitch = 41.0f * kDegree;
    plane.Tick();
    EXPECT_EQ(climb->phase, 2);
    plane.state.pitch = 48.0f * kDegree;
    plane.Tick();
    EXPECT_EQ(climb->phase, 3);
    plane.state.altitude = 1480.0;
    plane.Tick();
    EXPECT_EQ(climb->phase, 4);
    plane.state.altitude = 1490.0;
    plane.Tick();
    EXPECT_EQ(climb->phase, 5);
    plane.state.pitch = 5.0f * kDegree;
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

TEST(WorkingManeuvers, SideslipUnfinishedAfter1000StepsRecovers) {
    RECORDING_PILOT_PLANE plane;
    plane.state.stepCount = 50;
    auto* slip = StartWork<PILOTS::PM_SIDESLIP>(plane, PILOTS::SideslipFactory());
    EXPECT_FLOAT_EQ(slip->bankTarget, -60.0f * kDegree);
    plane.state.bank = -40.0f * kDegree;
    plane.state.stepCount = 1050;
    plane.Tick();
    EXPECT_EQ(slip->phase, 0);
    plane.state.stepCount = 1051;
    plane.Tick();
    EXPECT_EQ(slip->phase, 2);
}

// With the engine at idle the slip saves the throttle and sets it back.
TEST(WorkingManeuvers, SideslipWithIdleEngineRestoresItsThrottle) {
    RECORDING_PILOT_PLANE plane;
    plane.throttle = 0.9f;
    MNVR_PARAMS p;
    p.flags = MNVR_PARAMS::kEngineIdle | MNVR_PARAMS::kRight;
    auto* slip = StartWork<PILOTS::PM_SIDESLIP>(plane, PILOTS::SideslipFactory(), p);
    EXPECT_FLOAT_EQ(plane.throttle, 0.1f);
    slip->phase = 3;
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
    EXPECT_FLOAT_EQ(plane.throttle, 0.9f);
}

// Without a target or a valid H: 200 m down, but at least 50 m above the ground.
TEST(WorkingManeuvers, GlideWithoutFloorGoes200MetresDown) {
    for (float ground : {0.0f, 900.0f}) {
        RECORDING_PILOT_PLANE plane;
        plane.state.groundHeight = ground;
        auto* glide = StartWork<PILOTS::PM_GLIDE>(plane, PILOTS::GlideFactory());
        EXPECT_FLOAT_EQ(glide->floorAltitude, ground == 0.0f ? 800.0f : 950.0f);
        EXPECT_FLOAT_EQ(glide->glideAngle, -30.0f * kDegree);
    }
}

// A target point within a metre below: straight to the flare on the first
// frame, and the glide angle no steeper than the line to the point.
TEST(WorkingManeuvers, GlideOntoAPointJustBelowFlaresAtOnce) {
    RECORDING_PILOT_PLANE plane;
    MNVR_PARAMS p;
    p.flags = MNVR_PARAMS::kTargetPoint;
    p.target = VECTOR3{0.0f, 2000.0f, 999.5f};  // scene frame: 2 km north, 0.5 m down
    auto* glide = StartWork<PILOTS::PM_GLIDE>(plane, PILOTS::GlideFactory(), p);
    EXPECT_FLOAT_EQ(glide->floorAltitude, 999.5f);
    EXPECT_NEAR(glide->glideAngle, std::atan2(-0.5f, 2000.0f), 1e-6f);
    // The first frame flares (the level nose of phase 3), and the steady
    // recording plane ends the glide there: the manoeuvre is gone.
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

TEST(WorkingManeuvers, BattleTurnOntoANearHeadingBanksLess) {
    RECORDING_PILOT_PLANE plane;
    plane.state.indicatedAirspeed = 115.0f;
    MNVR_PARAMS p;
    p.flags = MNVR_PARAMS::kTetGiven;
    p.tet = 20.0f * kDegree;
    auto* turn = StartWork<PILOTS::PM_BATTLE_TURN>(plane, PILOTS::BattleTurnFactory(), p);
    EXPECT_NEAR(turn->bankMagnitude / (60.0f * kDegree), 1.0f - 140.0f * kDegree * 0.2f, 1e-5f);
    plane.ResetManeuver();
    // By default the reverse heading, with the whole bank.
    turn = StartWork<PILOTS::PM_BATTLE_TURN>(plane, PILOTS::BattleTurnFactory());
    EXPECT_NEAR(turn->targetHeading, 180.0f * kDegree, 1e-5f);
    EXPECT_FLOAT_EQ(turn->bankMagnitude, 60.0f * kDegree);
    plane.ResetManeuver();
    EXPECT_FLOAT_EQ(plane.throttle, 1.0f);
}

}  // namespace
