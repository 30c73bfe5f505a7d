// The landing pattern, the landing and taxiing to a stop on the recording
// plane over a fake land airfield.

#include <gtest/gtest.h>

#include <cmath>

#include "pilots/carrier/fly_to_carrier.h"
#include "pilots/landing/fly_to_landing.h"
#include "pilots/landing/landing.h"
#include "pilots/landing/taxi_to_stop.h"
#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/testing/fake_airfields.h"
#include "pilots/testing/recording_pilot_plane.h"

namespace {

using PILOTS::kDegree;
using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::FAKE_AIRFIELD;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;

// Null when another maneuver is flying, so the tests also use it to see that one maneuver has
// replaced itself with another.
template <class T>
T* OnLandingPlane(RECORDING_PILOT_PLANE& plane) {
    return dynamic_cast<T*>(plane.CurrentManeuver());
}

// Points are given in the flight frame, where y is the height and z runs north. The altitude is a
// field of its own in the plane's state and has to follow y, or the two would disagree.
void PlaceLanding(RECORDING_PILOT_PLANE& plane, const VECTOR3& p) {
    plane.state.position[0] = p.x;
    plane.state.position[1] = p.y;
    plane.state.position[2] = p.z;
    plane.state.altitude = p.y;
}

// A runway from the scene origin northwards (flight frame: along +z), 60 m wide.
struct LandingFixture : ::testing::Test {
    // Declared before the plane, so it is destroyed after it and the plane's pointer to it stays
    // valid to the end.
    FAKE_AIRFIELD field{{0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 60.0f, 1500.0f};
    RECORDING_PILOT_PLANE plane;
    void SetUp() override { plane.airfield = &field; }
    PILOTS::PM_FLY2LANDING* StartPattern(const VECTOR3& at) {
        PlaceLanding(plane, at);
        // May be called again in the same test. That starts a new pattern, so the returned pointer
        // has to be taken anew and points to be compared must be copied beforehand.
        EXPECT_EQ(PILOTS::StartManeuver(PILOTS::Fly2LandingFactory(), plane, MNVR_PARAMS{}),
                  PILOTS::kMnvrStarted);
        return OnLandingPlane<PILOTS::PM_FLY2LANDING>(plane);
    }
};

using Fly2Landing = LandingFixture;

TEST_F(Fly2Landing, LaysThePatternOutAndJoinsTheDownwindLegFromOutside) {
    // h = 550, I = 1650: the downwind point at (-2145, 290, 1310).
    auto* pattern = StartPattern({-2145.0f - 3000.0f, 290.0f, 1310.0f});
    ASSERT_NE(pattern, nullptr);
    EXPECT_FLOAT_EQ(pattern->patternWidth, 550.0f);
    EXPECT_NEAR(pattern->finalPoint.z, -2240.0f, 0.01f);
    EXPECT_NEAR(pattern->downwindPoint.x, -2145.0f, 0.01f);
    plane.Tick();
    EXPECT_EQ(pattern->phase, 1);
    // Coming from 3000 outside, the plane is not sent to the point as first laid out: joining
    // moves it 412.5 farther out, to -2557.5, and raises it by 20, from 290 to 310.
    EXPECT_NEAR(pattern->downwindPoint.x, -2145.0f - 412.5f, 0.01f);
    EXPECT_NEAR(pattern->downwindPoint.y, 310.0f, 0.01f);

    // Only 50 beyond the downwind point along the runway's direction, the plane needs no joining
    // flight and goes straight to phase 3.
    pattern = StartPattern({-2145.0f, 290.0f, 1360.0f});
    plane.Tick();
    EXPECT_EQ(pattern->phase, 3);
}

TEST_F(Fly2Landing, PilotStateThreeAndGroupPlaceShapeThePattern) {
    plane.state.pilotState = 3;
    auto* pattern = StartPattern({0.0f, 500.0f, -8000.0f});
    EXPECT_FLOAT_EQ(pattern->patternWidth, 1000.0f);
    EXPECT_FLOAT_EQ(pattern->bankLimit, 50.0f * kDegree);
    // Copies, because the next StartPattern replaces the pattern these points belong to.
    const VECTOR3 final0 = pattern->finalPoint, base0 = pattern->basePoint, down0 = pattern->downwindPoint;
    plane.state.groupPlace = 1;
    pattern = StartPattern({0.0f, 500.0f, -8000.0f});
    // The second plane's pattern is stretched: the final point moves 80 farther out, the base
    // point 580 farther out, and the downwind point 1920 the other way.
    EXPECT_NEAR(pattern->finalPoint.z - final0.z, -80.0f, 0.01f);
    EXPECT_NEAR(pattern->basePoint.z - base0.z, -80.0f - 500.0f, 0.01f);
    EXPECT_NEAR(pattern->downwindPoint.z - down0.z, -80.0f + 2000.0f, 0.01f);
    EXPECT_FALSE(pattern->cleared);
}

TEST_F(Fly2Landing, DropsItsBombsOnTheBaseTurnBeforeTurningToFinal) {
    auto* pattern = StartPattern({-2145.0f, 270.0f, -1000.0f});
    // The phase is written directly, so the flight down to the base turn is left out and only its
    // end is tested.
    pattern->phase = 4;
    plane.state.bombs = 2;
    plane.state.nose = {0.0f, 0.0f, -1.0f};
    // Behind the final point, looking along the runway: the turn to final is free.
    PlaceLanding(plane, {pattern->finalPoint.x, 270.0f, pattern->finalPoint.z - 600.0f});
    plane.Tick();
    // With bombs on board the tick is spent on dropping them and the phase waits, although the
    // turn is free. The test then sets the count to 0 itself, and only then does the next tick go
    // on to phase 5.
    EXPECT_EQ(pattern->phase, 4);
    EXPECT_EQ(plane.Count("DropBombs"), 1);
    plane.state.bombs = 0;
    plane.Tick();
    EXPECT_EQ(pattern->phase, 5);
}

TEST_F(Fly2Landing, ComingWithin400MetresWhileLiningUpGoesRound) {
    auto* pattern = StartPattern({0.0f, 200.0f, -3000.0f});
    pattern->phase = 7;
    // The runway begins at z 0, so the plane is 350 short of it and still lining up, inside the
    // limit of 400.
    PlaceLanding(plane, {0.0f, 100.0f, -350.0f});
    plane.Tick();
    EXPECT_EQ(pattern->phase, 0);
    EXPECT_FLOAT_EQ(plane.Last("SetThrottle")->a, 1.0f);
    // The new round is laid out afresh, with 3000 between the downwind and the base point along
    // the runway.
    EXPECT_NEAR(pattern->downwindPoint.z - pattern->basePoint.z, 3000.0f, 0.01f);
    EXPECT_GE(plane.Count("RaiseGear"), 2);
}

TEST_F(Fly2Landing, ACarrierAirfieldGoesToTheCarrierPattern) {
    PILOTS_TESTING::FAKE_DECK deck(5000.0f, 5000.0f, 0.0f, 1.0f, {0.0f, 10.0f, 0.0f});
    plane.airfield = &deck;
    EXPECT_EQ(PILOTS::Fly2LandingFactory().Check(plane, MNVR_PARAMS{}), PILOTS::kMnvrUnqualified);
    // Installed directly, because the factory refuses a carrier. The pattern then has to notice
    // the deck by itself and hand the plane over to the carrier's pattern.
    plane.InstallManeuver(*new PILOTS::PM_FLY2LANDING(false));
    EXPECT_NE(OnLandingPlane<PILOTS::PM_FLY2CARRIER>(plane), nullptr);
}

using Landing = LandingFixture;

// A free function that takes the plane as an argument, since the braking test lands planes of its
// own and not the fixture's.
PILOTS::PM_LANDING* StartLanding(RECORDING_PILOT_PLANE& plane, const VECTOR3& at) {
    PlaceLanding(plane, at);
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::LandingFactory(), plane, MNVR_PARAMS{}), PILOTS::kMnvrStarted);
    return OnLandingPlane<PILOTS::PM_LANDING>(plane);
}

TEST_F(Landing, FlapsAndWindMoveTheApproachPoints) {
    auto* land = StartLanding(plane, {0.0f, 200.0f, -1500.0f});
    ASSERT_NE(land, nullptr);
    // The points lie on one line before the runway: the touchdown 30 past its start, the near
    // point 150 before that, the far point another 400 out. The touchdown height is 1.2 * 1.5 +
    // 0.3 = 2.1, the near point 12 above it.
    EXPECT_NEAR(land->touchdown.z, 30.0f, 0.001f);
    EXPECT_NEAR(land->touchdown.y, 1.2f * 1.5f + 0.3f, 0.001f);
    EXPECT_NEAR(land->nearPoint.z, -120.0f, 0.001f);
    EXPECT_NEAR(land->farPoint.z, -520.0f, 0.001f);
    EXPECT_NEAR(land->nearPoint.y - land->touchdown.y, 12.0f, 0.001f);

    plane.state.flapStageCount = 0;
    plane.state.wind = {0.0f, 0.0f, 4.0f};
    land = StartLanding(plane, {0.0f, 200.0f, -1500.0f});
    // Without flaps both points move out by 50. The wind of 4 along the runway adds 5 for each
    // unit at the near point and 8 at the far one, so 20 and 32.
    EXPECT_NEAR(land->nearPoint.z, -120.0f - 50.0f - 20.0f, 0.001f);
    EXPECT_NEAR(land->farPoint.z, -520.0f - 50.0f - 32.0f, 0.001f);
    // The bias of a type without flaps: 0.1 off the throttle on the way to B
    // (level with it at the speed the law wants: the glide term alone).
    plane.state.indicatedAirspeed = 1.35f * 40.0f;
    land->approachSpeed = 1.0f;
    PlaceLanding(plane, {0.0f, land->farPoint.y, land->farPoint.z - 1000.0f});
    plane.Tick();
    // The glide term is 6 times 8 degrees in radians, about 0.838; less the 0.1 the throttle is
    // about 0.738.
    EXPECT_NEAR(plane.Last("SetThrottle")->a, 6.0f * 8.0f * kDegree - 0.1f, 1e-5f);
}

TEST_F(Landing, PhaseOnePitchTargetNeverClimbs) {
    auto* land = StartLanding(plane, {0.0f, 200.0f, -1500.0f});
    land->phase = 1;
    // Above the far point's height the law still asks for a climb; the cap holds it level.
    PlaceLanding(plane, {0.0f, land->farPoint.y + 10.0f, land->farPoint.z - 300.0f});
    // A level flight pitch this high would show up in the commanded angle if nothing held it down
    // to zero.
    plane.levelFlightPitch = 0.3f;
    plane.Tick();
    EXPECT_EQ(land->phase, 1);
    EXPECT_LE(plane.Last("AutoPitchAngle")->a, 0.0f);
}

TEST_F(Landing, TopStatusFlagsMoveTouchdownAndNearPointAsideLeavingPhaseOne) {
    auto* land = StartLanding(plane, {0.0f, 200.0f, -1500.0f});
    land->phase = 1;
    // The offset is applied while phase 1 is being left, so the flag is set before that tick. The
    // runway runs along z, which makes "aside" 40 in x; the heights must not change, or the glide
    // would.
    plane.state.statusFlags = 0x40000000u;
    const VECTOR3 t0 = land->touchdown, a0 = land->nearPoint;
    PlaceLanding(plane, {0.0f, land->farPoint.y + 1.0f, land->farPoint.z - 50.0f});
    plane.Tick();
    EXPECT_EQ(land->phase, 2);
    EXPECT_NEAR(land->touchdown.x - t0.x, 40.0f, 0.001f);
    EXPECT_NEAR(land->nearPoint.x - a0.x, 40.0f, 0.001f);
    EXPECT_FLOAT_EQ(land->touchdown.y, t0.y);
    EXPECT_FLOAT_EQ(land->nearPoint.y, a0.y);
}

TEST_F(Landing, DriftingOffTheCentreLineOnLowFinalGoesRound) {
    auto* land = StartLanding(plane, {0.0f, 200.0f, -1500.0f});
    land->phase = 3;
    // Half a runway's width off the line, 200 before its start. The landing gives up its place to
    // a new pattern, so land must not be used after the tick.
    PlaceLanding(plane, {land->halfWidth, land->nearPoint.y, -200.0f});
    plane.Tick();
    EXPECT_NE(OnLandingPlane<PILOTS::PM_FLY2LANDING>(plane), nullptr);
    EXPECT_GE(plane.Count("SetFullThrottle"), 1);
}

// Braking ends by the runway's width: at 0.3 of the stall speed, at half
// the approach speed from 120 m; below 80 m the plane turns off towards
// its parking side before it ends.
TEST_F(Landing, BrakingAndTheTurnOffFollowTheRunwayWidth) {
    struct CASE {
        float width, groundSpeed;
        int phase;
    };
    // Half of the approach speed of 45 is 22.5, so at 22 the widest runway ends the braking while
    // the one of 100 keeps on in phase 8; that one ends at 11. The one of 60 goes to the turn-off,
    // phase 9, at the same speed.
    for (const CASE c :
         {CASE{130.0f, 22.0f, 10}, CASE{100.0f, 22.0f, 8}, CASE{100.0f, 11.0f, 10}, CASE{60.0f, 11.0f, 9}}) {
        FAKE_AIRFIELD runway({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, c.width, 1500.0f);
        // The spot lies at negative x, left of a runway that runs north; this is what gives
        // turnSide the value 1.
        runway.fakeSpots.push_back({{-200.0f, 400.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
        RECORDING_PILOT_PLANE p;
        p.airfield = &runway;
        p.state.parkingSpot = 0;
        p.state.approachSpeed = 45.0f;
        auto* land = StartLanding(p, {0.0f, 200.0f, -1500.0f});
        ASSERT_NE(land, nullptr);
        EXPECT_EQ(land->turnSide, 1);
        land->phase = 8;
        // Braking is tested on the ground, so the flying state is cleared and contact set after
        // the phase has been written.
        p.state.flightState = 0;
        p.state.deckContact = true;
        PlaceLanding(p, {0.0f, 2.0f, 300.0f});
        p.state.groundSpeed = c.groundSpeed;
        p.Tick();
        EXPECT_EQ(land->phase, c.phase) << c.width << " " << c.groundSpeed;
        if (c.phase == 9) {
            // The first tick only changes the phase; the steering of the turn-off comes with the
            // next one.
            p.Tick();
            // On the centre line and along it: only the 20 m towards the spot's side steer.
            EXPECT_NEAR(p.Last("FilterYawInput")->a, -0.4f, 1e-6f);
        }
    }
}

using Taxi2Stop = LandingFixture;

PILOTS::PM_TAXI2STOP* StartTaxi(RECORDING_PILOT_PLANE& plane, const VECTOR3& at) {
    PlaceLanding(plane, at);
    plane.state.flightState = 0;
    // A plane standing still is given some speed before the start. A speed the test has set itself
    // is kept.
    if (plane.state.groundSpeed < 0.1f)
        plane.state.groundSpeed = 4.0f;
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::Taxi2StopFactory(), plane, MNVR_PARAMS{}), PILOTS::kMnvrStarted);
    return OnLandingPlane<PILOTS::PM_TAXI2STOP>(plane);
}

TEST_F(Taxi2Stop, FacingTheStopPointSkipsTheTurnInPlace) {
    auto* taxi = StartTaxi(plane, {0.0f, 0.0f, 300.0f});
    ASSERT_NE(taxi, nullptr);
    const VECTOR3 to{static_cast<float>(taxi->stopPoint.x), 0.0f,
                     static_cast<float>(taxi->stopPoint.z - 300.0)};
    const float l = std::sqrt(to.x * to.x + to.z * to.z);
    // The nose is a unit vector straight at the stop point, seen from the start at z 300. With no
    // angle left to turn, the taxiing goes to phase 3 on even throttle, with no turn direction and
    // no single engine driven.
    plane.state.nose = {to.x / l, 0.0f, to.z / l};
    plane.Tick();
    EXPECT_EQ(taxi->phase, 3);
    EXPECT_FLOAT_EQ(plane.Last("SetThrottle")->a, 0.55f);
    EXPECT_EQ(plane.Count("SetEngineThrottleAt"), 0);
    EXPECT_EQ(taxi->turnDir, 0);
}

TEST_F(Taxi2Stop, NearTheEntryPointItGoesStraightToTheTurnTowardsTheSpot) {
    auto* taxi = StartTaxi(plane, {0.0f, 0.0f, 300.0f});
    taxi->phase = 4;
    // Thirty metres from the entry point counts as there, so phases 5 and 6 are passed over in the
    // one tick.
    PlaceLanding(plane, {taxi->entryPoint.x + 30.0f, 0.0f, taxi->entryPoint.z});
    plane.Tick();
    EXPECT_EQ(taxi->phase, 7);
    EXPECT_FLOAT_EQ(plane.lever, 1.0f);
}

TEST_F(Taxi2Stop, DifferentialThrottleByEngineCount) {
    plane.state.engineCount = 1;
    PILOTS::SetDifferentialThrottle(plane, 0.3f, 0.8f);
    EXPECT_FLOAT_EQ(plane.throttle, 0.8f);
    // Checked before the calls below, which do set single engines: the count covers the plane's
    // whole record.
    EXPECT_EQ(plane.Count("SetEngineThrottleAt"), 0);
    plane.state.engineCount = 4;
    plane.state.realistic = true;
    PILOTS::SetDifferentialThrottle(plane, 0.25f, 0.6f);
    // The difference is added to the engines of even index and taken from the odd ones: 0.6 + 0.25
    // = 0.85 and 0.6 - 0.25 = 0.35. In the case that is not realistic the same arguments spread by
    // only 0.1 each way.
    EXPECT_FLOAT_EQ(plane.engineThrottles[0], 0.85f);
    EXPECT_FLOAT_EQ(plane.engineThrottles[1], 0.35f);
    EXPECT_FLOAT_EQ(plane.engineThrottles[2], 0.85f);
    EXPECT_FLOAT_EQ(plane.engineThrottles[3], 0.35f);
    plane.state.engineCount = 2;
    plane.state.realistic = false;
    PILOTS::SetDifferentialThrottle(plane, 0.25f, 0.6f);
    EXPECT_FLOAT_EQ(plane.engineThrottles[0], 0.7f);
    EXPECT_FLOAT_EQ(plane.engineThrottles[1], 0.5f);
}

TEST_F(Taxi2Stop, LeavesTheHardRunwayFartherOut) {
    FAKE_AIRFIELD wide({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 300.0f, 1500.0f);
    plane.airfield = &wide;
    // The same place for both classes, 100 off the centre line of a runway 300 wide. On class 4
    // the plane must go on in phase 3, on class 2 it may already leave for phase 4.
    for (const int terrainClass : {4, 2}) {
        auto* taxi = StartTaxi(plane, {0.0f, 0.0f, 300.0f});
        taxi->phase = 3;
        plane.state.terrainClass = terrainClass;
        PlaceLanding(plane, {100.0f, 0.0f, 700.0f});
        plane.Tick();
        EXPECT_EQ(taxi->phase, terrainClass == 4 ? 3 : 4);
    }
}

TEST_F(Taxi2Stop, DoesNotStopOverTheRunway) {
    auto* taxi = StartTaxi(plane, {0.0f, 0.0f, 300.0f});
    taxi->phase = 9;
    // The runway reaches 30 to each side, so x 10 is still over it and x 40 is 10 clear. Only the
    // position differs between the two ticks.
    PlaceLanding(plane, {10.0f, 0.0f, 400.0f});
    plane.state.nose = {0.0f, 0.0f, -1.0f};
    plane.Tick();
    EXPECT_EQ(taxi->phase, 9);
    PlaceLanding(plane, {40.0f, 0.0f, 400.0f});
    plane.Tick();
    EXPECT_EQ(taxi->phase, 10);
    // The waits are counted in steps: the engines have been stopped once after these 249, and the
    // maneuver is gone after another 501.
    plane.Tick(249);
    EXPECT_EQ(plane.Count("StopEngines"), 1);
    plane.Tick(501);
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

TEST_F(Taxi2Stop, WithoutASpotTheStopDirectionCrossesTheRunway) {
    // Along an axis the direction is the two components exchanged.
    const VECTOR3 north = PILOTS::StopDirectionWithoutSpot(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(north.x, 1.0f);
    EXPECT_FLOAT_EQ(north.z, 0.0f);
    const VECTOR3 east = PILOTS::StopDirectionWithoutSpot(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(east.z, 1.0f);
    // At 45 degrees across the runway, not along it.
    const float c = std::sqrt(0.5f);
    FAKE_AIRFIELD diagonal({0.0f, 0.0f, 0.0f}, c, c, 30.0f, 1500.0f);
    diagonal.parkingCentre = {300.0f * c, 300.0f * c, 0.0f};  // on the centre line
    plane.airfield = &diagonal;
    auto* taxi = StartTaxi(plane, {100.0f, 0.0f, 100.0f});
    // The runway's direction is (c, c), so this is the dot product of the two directions, and zero
    // means a right angle.
    EXPECT_NEAR(taxi->spotDir.x * c + taxi->spotDir.z * c, 0.0f, 1e-6f);
    // The stop point is in the flight frame and the airfield tests points in the scene frame,
    // where y runs north and z is the height; so z moves to y.
    const VECTOR3 stop{taxi->stopPoint.x, taxi->stopPoint.z, 0.0f};
    // Narrowed after the stop point was laid out, and both fields by hand because the width is
    // stored twice. A direction along the runway would have left the point on the centre line,
    // inside even this strip of 4 to each side.
    diagonal.width = 8.0f;
    diagonal.halfWidth = 4.0f;
    EXPECT_EQ(diagonal.Contains(stop), 0);
}

}  // namespace
