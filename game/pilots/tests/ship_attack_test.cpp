// The ship attacks on the recording plane against a fake ship (scene
// frame, third component up; its course points north).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pilots/maneuver.h"
#include "pilots/ship_attack.h"
#include "pilots/testing/recording_pilot_plane.h"
#include "pilots/testing/target_unit.h"

namespace {

using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;

class ShipAttack : public ::testing::Test {
protected:
    void SetUp() override {
        ship.target.position = VECTOR3{0.0f, 3000.0f, 0.0f};
        plane.state.bombs = 1;
        plane.state.torpedoes = 1;
        plane.state.torpedoKind = 1;
        plane.state.heightAboveGround = 25.0f;
        plane.state.altitude = 25.0;
        plane.state.position[1] = 25.0;
    }
    MNVR_PARAMS AtShip() {
        MNVR_PARAMS p;
        p.flags = MNVR_PARAMS::kTargetGun;
        p.target = static_cast<AI::UNITI*>(&ship);
        return p;
    }
    PILOTS::SHIP_ATTACK* Run(const PILOTS::MNVRFACTORY& factory) {
        EXPECT_EQ(PILOTS::StartManeuver(factory, plane, AtShip()), PILOTS::kMnvrStarted);
        return dynamic_cast<PILOTS::SHIP_ATTACK*>(plane.CurrentManeuver());
    }

    PILOTS_TESTING::TARGET_UNIT ship;
    RECORDING_PILOT_PLANE plane;
};

TEST_F(ShipAttack, ChecksWantAWeaponAndAShip) {
    EXPECT_EQ(PILOTS::BombShipFactory().Check(plane, MNVR_PARAMS{}), PILOTS::kMnvrMissingParameter);
    plane.state.bombs = 0;
    EXPECT_EQ(PILOTS::BombShipFactory().Check(plane, AtShip()), PILOTS::kMnvrNoOrdnance);
    EXPECT_EQ(PILOTS::TorpedoShipFactory().Check(plane, AtShip()), PILOTS::kMnvrStarted);
    plane.state.torpedoes = 0;
    EXPECT_EQ(PILOTS::TorpedoShipFactory().Check(plane, AtShip()), PILOTS::kMnvrNoOrdnance);
    // The target flag without a ship makes nothing.
    plane.state.bombs = 1;
    MNVR_PARAMS none;
    none.flags = MNVR_PARAMS::kTargetGun;
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::BombShipFactory(), plane, none), PILOTS::kMnvrMissingParameter);
}

// A ship standing still is approached along its course; pilot state 3 puts
// the approach point 3700 m (bombs) or 3950 m (torpedo) to its side.
TEST_F(ShipAttack, ApproachPointLiesBesideTheCourse) {
    plane.state.pilotState = 3;
    ship.target.velocity = VECTOR3{0.4f, 0.0f, 0.0f};
    for (const PILOTS::MNVRFACTORY* factory : {&PILOTS::BombShipFactory(), &PILOTS::TorpedoShipFactory()}) {
        const bool torpedo = factory == &PILOTS::TorpedoShipFactory();
        PILOTS::SHIP_ATTACK* run = Run(*factory);
        ASSERT_NE(run, nullptr);
        EXPECT_FLOAT_EQ(std::fabs(run->approachOfs.x), torpedo ? 3950.0f : 3700.0f);
        EXPECT_FLOAT_EQ(std::fabs(run->approachOfs.z), torpedo ? 450.0f : 500.0f);
        plane.ResetManeuver();
    }
    // Under way, the side is across its velocity.
    ship.target.velocity = VECTOR3{10.0f, 0.0f, 0.0f};
    PILOTS::SHIP_ATTACK* run = Run(PILOTS::BombShipFactory());
    EXPECT_NEAR(std::fabs(run->approachOfs.z), 3700.0f, 0.01f);
    EXPECT_NEAR(std::fabs(run->approachOfs.x), 500.0f, 0.01f);
    EXPECT_NE(plane.Last("SetBombRelease"), nullptr);
    EXPECT_FLOAT_EQ(plane.Last("SetBombRelease")->a, 48.0f);
}

TEST_F(ShipAttack, OverLandTheFinalRunNeverReleases) {
    plane.state.surfaceType = 2;
    PILOTS::SHIP_ATTACK* run = Run(PILOTS::BombShipFactory());
    run->phase = 3;
    plane.Tick();
    EXPECT_EQ(run->phase, 0);
    EXPECT_EQ(plane.Count("DropBombs"), 0);
}

// One bomb, a salvo of 48: the release ends when the count reaches 0.
TEST_F(ShipAttack, ReleaseEndsWithTheLastBomb) {
    PILOTS::SHIP_ATTACK* run = Run(PILOTS::BombShipFactory());
    run->phase = 4;
    plane.Tick();
    EXPECT_EQ(plane.Count("DropBombs"), 1);
    EXPECT_EQ(plane.state.bombs, 0);
    EXPECT_EQ(run->phase, 5);
    plane.Tick();
    EXPECT_GE(plane.Count("ClearWeaponRelease"), 1);
}

TEST_F(ShipAttack, TorpedoLeadsWithItsRecordSpeed) {
    struct CASE {
        int record;
        float speed;
    };
    for (const CASE c : {CASE{-1, 1.8f}, CASE{0, 1.5f}, CASE{4000, 40.0f}}) {
        plane.torpedoRecordSpeed = c.record;
        EXPECT_FLOAT_EQ(Run(PILOTS::TorpedoShipFactory())->torpSpeed, c.speed) << c.record;
        plane.ResetManeuver();
    }
    // No torpedo kind: no run.
    plane.state.torpedoKind = 0;
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::TorpedoShipFactory(), plane, AtShip()), PILOTS::kMnvrEndedAtOnce);
}

// The ship removed in the final run: the climb-out, then the idle pilot.
TEST_F(ShipAttack, RemovedShipLeadsToTheClimbOut) {
    PILOTS::SHIP_ATTACK* run = Run(PILOTS::BombShipFactory());
    run->phase = 3;
    ship.target.TellRemoved();
    EXPECT_EQ(run->target, nullptr);
    plane.Tick();
    EXPECT_EQ(run->phase, 6);
    EXPECT_GT(plane.Last("AutoPitchAngle")->a, 0.1f);
    plane.state.heightAboveGround = 150.0f;
    plane.state.verticalSpeed = 3.0f;
    plane.Tick();
    EXPECT_EQ(std::string(plane.PilotName()), "dummy");
}

// The torpedo leaves in the release phase once the height and the heading
// are right; the break-away rolls toward the side of the egress point.
TEST_F(ShipAttack, TorpedoLeavesAtItsHeightAndTheRunBreaksAway) {
    plane.torpedoRecordSpeed = 4000;
    plane.state.heightAboveGround = 26.0f;
    PILOTS::SHIP_ATTACK* run = Run(PILOTS::TorpedoShipFactory());
    run->phase = 4;
    plane.Tick();
    EXPECT_EQ(plane.Count("DropTorpedo"), 1);
    EXPECT_FLOAT_EQ(plane.Last("AutoAltitude")->a, 25.0f);
    EXPECT_EQ(run->phase, 5);
    EXPECT_FLOAT_EQ(std::fabs(plane.state.rollInput), 0.7f);
    plane.Tick();
    EXPECT_GE(plane.Count("ClearTorpedoArmed"), 1);
}

}  // namespace
