// The carrier's take-off, pattern and landing on the recording plane over
// fake decks and a fake land airfield.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "pilots/carrier/carrier_landing.h"
#include "pilots/carrier/carrier_takeoff.h"
#include "pilots/carrier/fly_to_carrier.h"
#include "pilots/landing/fly_to_landing.h"
#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/testing/fake_airfields.h"
#include "pilots/testing/recording_pilot_plane.h"

namespace {

using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::FAKE_AIRFIELD;
using PILOTS_TESTING::FAKE_DECK;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;

// The result is null both when no manoeuvre runs and when another type does, so a non-null result
// checks the type as well.
template <class T>
T* OnCarrierPlane(RECORDING_PILOT_PLANE& plane) {
    return dynamic_cast<T*>(plane.CurrentManeuver());
}

// Takes the flight frame: x east, y up, z north. The altitude is a separate field of the state and
// has to be kept equal to the y position.
void PlaceOverDeck(RECORDING_PILOT_PLANE& plane, const VECTOR3& p) {
    plane.state.position[0] = p.x;
    plane.state.position[1] = p.y;
    plane.state.position[2] = p.z;
    plane.state.altitude = p.y;
}

// A "taxi2r" that flies nothing and tells how often it was started.
class RECORDING_TAXI final : public PILOTS::MNVRFACTORY {
public:
    struct TAXI final : PILOTS::PLNMNVR {
        void Begin(PILOTS::PILOT_PLANE&) override {}
        void Tick(PILOTS::PILOT_PLANE&) override {}
        const char* GetManeuverName() const override { return "taxi to runway"; }
    };
    const char* GetShortName() const override { return "taxi2r"; }
    // Returns whatever the test has put in refusal; kMnvrStarted is the value that lets the
    // taxiing begin.
    std::int32_t Check(const PILOTS::PILOT_PLANE&, const MNVR_PARAMS&) const override { return refusal; }
    PILOTS::PLNMNVR* Create(const MNVR_PARAMS&) const override {
        ++made;
        return new TAXI();
    }
    std::int32_t refusal = PILOTS::kMnvrStarted;
    // Mutable because Create is const. It rises only when a manoeuvre is really made, so a refusal
    // in Check leaves it unchanged.
    mutable int made = 0;
};

struct CarrierTakeoff : ::testing::Test {
    FAKE_DECK deck{0.0f, 0.0f, 0.0f, 1.0f, {0.0f, 8.0f, 0.0f}};
    RECORDING_TAXI taxi;
    // The factory works with this same taxi object: a later change to refusal takes effect, and
    // made is counted here. The taxi is therefore declared before the factory.
    std::unique_ptr<PILOTS::MNVRFACTORY> factory = PILOTS::MakeCarrierTakeoffFactory(taxi);
    RECORDING_PILOT_PLANE plane;
    void SetUp() override {
        plane.airfield = &deck;
        plane.state.flightState = 0;
        plane.state.deckContact = true;
        plane.state.altitude = 12.0;
    }
    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. If the start
    // fails, the cast can give null, which the caller has to expect.
    PILOTS::PM_CARRIER_TAKEOFF* Start() {
        EXPECT_EQ(PILOTS::StartManeuver(*factory, plane, MNVR_PARAMS{}), PILOTS::kMnvrStarted);
        return OnCarrierPlane<PILOTS::PM_CARRIER_TAKEOFF>(plane);
    }
    // The step count rises before the tick, so the first tick sees frame 1. The loop stops as soon
    // as no manoeuvre is left, so fewer than n frames may run.
    void Frames(int n) {
        for (int i = 0; i < n && plane.CurrentManeuver() != nullptr; ++i) {
            ++plane.state.stepCount;
            plane.Tick();
        }
    }
};

// Both starts report kMnvrEndedAtOnce, because the take-off gives way within the start itself.
// What differs is what remains: the taxi manoeuvre when its check accepts, nothing when it
// refuses. The count stays at 1 since the second taxi is never made.
TEST_F(CarrierTakeoff, ALandAirfieldHandsOverToTaxiingOrToTheIdlePilot) {
    FAKE_AIRFIELD land({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 60.0f, 1500.0f);
    plane.airfield = &land;
    EXPECT_EQ(PILOTS::StartManeuver(*factory, plane, MNVR_PARAMS{}), PILOTS::kMnvrEndedAtOnce);
    EXPECT_NE(OnCarrierPlane<RECORDING_TAXI::TAXI>(plane), nullptr);
    plane.ResetManeuver();
    taxi.refusal = PILOTS::kMnvrWrongState;
    EXPECT_EQ(PILOTS::StartManeuver(*factory, plane, MNVR_PARAMS{}), PILOTS::kMnvrEndedAtOnce);
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
    EXPECT_EQ(taxi.made, 1);
}

TEST_F(CarrierTakeoff, APlaneOfAGroupOfTwoIsRefused) {
    plane.state.groupSize = 2;
    EXPECT_EQ(factory->Check(plane, MNVR_PARAMS{}), PILOTS::kMnvrUnqualified);
}

// The limit is exact: after frame 500 the take-off still waits in phase 0, and frame 501 ends it
// and stops the engines once.
TEST_F(CarrierTakeoff, AnEngineThatNeverRunsFailsAfterFiveHundredFramesOnTwoEngines) {
    plane.state.engineCount = 2;
    plane.engine0Stopped = true;
    auto* takeoff = Start();
    ASSERT_NE(takeoff, nullptr);
    Frames(500);
    EXPECT_EQ(takeoff->phase, 0);
    Frames(1);
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
    EXPECT_EQ(plane.Count("StopEngines"), 1);
}

TEST_F(CarrierTakeoff, AnEngineFirstRunningLateStillReachesTheRunUp) {
    plane.state.engineCount = 2;
    plane.engine0Stopped = true;
    plane.state.enginePower = 0.3f;
    auto* takeoff = Start();
    Frames(399);
    // The engine runs from frame 400 on, still inside the limit of 500 frames. Phase 1 then begins
    // in that very frame, and startFrame records 400, not the frame on which the manoeuvre was
    // started. The power of 0.3 keeps it in phase 1 until the test raises it to 0.95.
    plane.engine0Stopped = false;
    Frames(1);
    ASSERT_EQ(plane.CurrentManeuver(), takeoff);
    EXPECT_EQ(takeoff->phase, 1);
    EXPECT_EQ(takeoff->startFrame, 400u);
    plane.state.enginePower = 0.95f;
    Frames(1);
    EXPECT_EQ(takeoff->phase, 2);
    EXPECT_FLOAT_EQ(plane.lever, 0.0f);
}

// The north part of the axis is zero here, so the heading cannot come from a plain quotient of the
// two parts. East gives a quarter turn, 1.5707964. West gives three quarters, 4.712389, and not
// the equal angle of minus a quarter turn.
TEST_F(CarrierTakeoff, DeckDirectionAlongTheFirstAxisGivesItsHeading) {
    for (const float a : {1.0f, -1.0f}) {
        deck.axis = {a, 0.0f, 0.0f};
        auto* takeoff = Start();
        EXPECT_FLOAT_EQ(takeoff->deckHeading, a > 0.0f ? 1.5707964f : 4.712389f);
    }
}

TEST_F(CarrierTakeoff, BouncingBackOntoTheDeckReturnsToLiftOff) {
    auto* takeoff = Start();
    // The phase is set by hand to skip the run along the deck. Leaving the deck moves 4 to 5, and
    // a flight state of 0 on the next frame moves it back, so phase 5 is not final.
    takeoff->phase = 4;
    plane.state.flightState = 1;
    Frames(1);
    EXPECT_EQ(takeoff->phase, 5);
    plane.state.flightState = 0;
    Frames(1);
    EXPECT_EQ(takeoff->phase, 4);
}

struct CarrierPattern : ::testing::Test {
    // The last argument is the deck's velocity in the units' frame, where y is north. In the
    // plane's flight frame the same 10 m/s lies along z.
    FAKE_DECK deck{0.0f, 0.0f, 0.0f, 1.0f, {0.0f, 10.0f, 0.0f}};
    RECORDING_PILOT_PLANE plane;
    void SetUp() override { plane.airfield = &deck; }
};

TEST_F(CarrierPattern, StartingNearTheFarPointGoesToTheEntryLeg) {
    deck.velocity = {};  // the lead of a moving deck would move the point with the plane
    PlaceOverDeck(plane, {0.0f, 1000.0f, -8000.0f});
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::CarrierFly2Factory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    auto* pattern = OnCarrierPlane<PILOTS::PM_FLY2CARRIER>(plane);
    // The point is read only after the start, which has worked it out from the deck. The plane is
    // put 50 m beside it at the same height, close enough for one tick to go straight to phase 3.
    PlaceOverDeck(plane, {pattern->farPt.x + 50.0f, pattern->farPt.y, pattern->farPt.z});
    plane.Tick();
    EXPECT_EQ(pattern->phase, 3);
}

// In pilot state 3 the pattern is 750 m wide and its bank limit is 0.87266463 radians, or 50
// degrees.
TEST_F(CarrierPattern, PilotStateThreeAndALandAirfield) {
    plane.state.pilotState = 3;
    PlaceOverDeck(plane, {0.0f, 1000.0f, -8000.0f});
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::CarrierFly2Factory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    auto* pattern = OnCarrierPlane<PILOTS::PM_FLY2CARRIER>(plane);
    EXPECT_FLOAT_EQ(pattern->width, 750.0f);
    EXPECT_FLOAT_EQ(pattern->maxBank, 0.87266463f);
    // A land airfield: the check refuses it, a pattern begun there hands over to "f2land".
    FAKE_AIRFIELD land({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 60.0f, 1500.0f);
    plane.airfield = &land;
    EXPECT_EQ(PILOTS::CarrierFly2Factory().Check(plane, MNVR_PARAMS{}), PILOTS::kMnvrUnqualified);
    // Installing the manoeuvre directly goes past the factory's Check, which has just refused. The
    // hand-over then has to come from the pattern itself, and it is complete before any tick.
    plane.InstallManeuver(*new PILOTS::PM_FLY2CARRIER(false));
    EXPECT_NE(OnCarrierPlane<PILOTS::PM_FLY2LANDING>(plane), nullptr);
}

TEST_F(CarrierPattern, ThePatternFollowsTheMovingDeckEveryFrame) {
    PlaceOverDeck(plane, {0.0f, 1000.0f, -8000.0f});
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::CarrierFly2Factory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    auto* pattern = OnCarrierPlane<PILOTS::PM_FLY2CARRIER>(plane);
    for (int frame = 1; frame <= 300; ++frame) {
        plane.state.stepCount = static_cast<std::uint32_t>(frame);
        // The deck's y is north in the units' frame, so its step shows up in the z of the entry
        // point. Over 300 frames the deck moves 60 m, but each frame is compared on its own: a
        // pattern rebuilt only now and then would fail at once, even if its total came out right.
        deck.origin.y += 0.2f;
        const float before = pattern->entryPt.z;
        plane.Tick();
        // The deck's step, and the lead's change as the plane's distance to it shrinks.
        EXPECT_NEAR(pattern->entryPt.z - before, 0.2f, 0.02f) << frame;
    }
}

// The far point's move on the way out and the touchdown point's move aside
// outlast the rebuilds that follow the deck, until the phase changes.
TEST_F(CarrierPattern, ShiftsOutlastTheRebuildsUntilThePhaseChanges) {
    // With the deck at rest there is no lead, so a change in the points can only come from the
    // shifts under test.
    deck.velocity = {};
    PlaceOverDeck(plane, {0.0f, 1000.0f, -8000.0f});
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::CarrierFly2Factory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    auto* pattern = OnCarrierPlane<PILOTS::PM_FLY2CARRIER>(plane);
    const VECTOR3 far0 = pattern->farPt;
    // The plane is 3000 m south of the far point, which makes the first tick choose phase 1.
    PlaceOverDeck(plane, {far0.x, far0.y, far0.z - 3000.0f});
    plane.state.stepCount = 1;
    plane.Tick();
    ASSERT_EQ(pattern->phase, 1);
    plane.state.stepCount = 2;
    // The second tick runs with the shift in force. If following the deck simply worked the points
    // out afresh, the far point would be back at its first height instead of 50 m above it.
    plane.Tick();
    EXPECT_NEAR(pattern->farPt.y - far0.y, 50.0f, 0.01f);

    plane.ResetManeuver();
    plane.state.statusFlags = 0x20000000u;
    PlaceOverDeck(plane, {0.0f, 300.0f, -3000.0f});
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::CarrierLandingFactory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    auto* landing = OnCarrierPlane<PILOTS::PM_CARRIER_LANDING>(plane);
    landing->phase = 1;
    const VECTOR3 touch0 = landing->touchPt;
    // The plane is 40 m short of the landing's far point and 5 m above it, close enough for the
    // tick to move phase 1 to 2. The touchdown point then has to stand 40 m to the east after one
    // more frame.
    PlaceOverDeck(plane, {landing->farPt.x, landing->farPt.y + 5.0f, landing->farPt.z - 40.0f});
    plane.state.stepCount = 3;
    plane.Tick();
    ASSERT_EQ(landing->phase, 2);
    plane.state.stepCount = 4;
    plane.Tick();
    EXPECT_NEAR(landing->touchPt.x - touch0.x, 40.0f, 0.5f);
}

// Phase 4 does not end while loads are aboard: the first tick asks for both drops and stays. The
// test then empties the loads itself, and the next tick from the same place moves on to phase 5.
TEST_F(CarrierPattern, WeaponsAboardAreDroppedOnTheDownwindLeg) {
    PlaceOverDeck(plane, {0.0f, 1000.0f, -8000.0f});
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::CarrierFly2Factory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    auto* pattern = OnCarrierPlane<PILOTS::PM_FLY2CARRIER>(plane);
    pattern->phase = 4;
    plane.state.bombs = 1;
    plane.state.carriedLoads[1] = 1;
    PlaceOverDeck(plane, {pattern->basePt.x, pattern->basePt.y, pattern->basePt.z - 800.0f});
    plane.Tick();
    EXPECT_EQ(pattern->phase, 4);
    EXPECT_EQ(plane.Count("DropBombs"), 1);
    EXPECT_EQ(plane.Count("DropTorpedo"), 1);
    plane.state.bombs = 0;
    plane.state.carriedLoads[1] = 0;
    plane.Tick();
    EXPECT_EQ(pattern->phase, 5);
}

// Takes over the deck sailing north at 10 m/s, so speeds along the deck in these tests are the
// plane's z speed less 10.
struct CarrierLanding : CarrierPattern {
    PILOTS::PM_CARRIER_LANDING* Start() {
        PlaceOverDeck(plane, {0.0f, 300.0f, -3000.0f});
        EXPECT_EQ(PILOTS::StartManeuver(PILOTS::CarrierLandingFactory(), plane, MNVR_PARAMS{}),
                  PILOTS::kMnvrStarted);
        return OnCarrierPlane<PILOTS::PM_CARRIER_LANDING>(plane);
    }
    // Rolling in a phase at the touchdown point with a speed over the sea
    // along the deck (flight frame: the deck sails north at 10 m/s).
    void RollOnDeck(PILOTS::PM_CARRIER_LANDING& landing, int phase, float speed) {
        // Setting the phase by hand skips the approach. Flight state and deck contact have to
        // agree with it, and the position is the touchdown point itself, so the plane is not off
        // the deck line.
        landing.phase = phase;
        plane.state.flightState = 0;
        plane.state.deckContact = true;
        PlaceOverDeck(plane, landing.touchPt);
        plane.state.velocity = {0.0f, 0.0f, speed};
        plane.state.groundSpeed = speed;
    }
};

// Phases 5 and 6 are tried in the air and phase 7 in contact with the deck, each with the plane 35
// m to the side of the touchdown point. One tick has to give phase -1, the wave-off, in each case.
TEST_F(CarrierLanding, DriftingAcrossTheDeckLineWavesOff) {
    for (const int phase : {5, 6, 7}) {
        auto* landing = Start();
        ASSERT_NE(landing, nullptr);
        landing->phase = phase;
        plane.state.deckContact = phase == 7;
        plane.state.flightState = phase == 7 ? 0 : 1;
        PlaceOverDeck(plane,
                      {landing->touchPt.x + 35.0f, landing->touchPt.y + 2.0f, landing->touchPt.z - 20.0f});
        plane.state.heightAboveGround = 10.0f;
        plane.Tick();
        EXPECT_EQ(landing->phase, -1) << phase;
    }
}

// The angles are in radians: a bank of -30 degrees and a climb of 10 degrees. At 40 m above the
// ground the landing manoeuvre goes on climbing; at 75 m it gives way to the pattern, so the
// change lies between these heights.
TEST_F(CarrierLanding, AWaveOffClimbsAwayThenFliesThePatternAgain) {
    auto* landing = Start();
    landing->phase = -1;
    plane.state.heightAboveGround = 40.0f;
    plane.Tick();
    EXPECT_FLOAT_EQ(plane.Last("AutoBank")->a, -0.5235988f);
    EXPECT_FLOAT_EQ(plane.Last("AutoPitchAngle")->a, 0.17453292f);
    EXPECT_GE(plane.Count("SetFullThrottle"), 1);
    EXPECT_EQ(plane.CurrentManeuver(), landing);
    plane.state.heightAboveGround = 75.0f;
    plane.Tick();
    EXPECT_NE(OnCarrierPlane<PILOTS::PM_FLY2CARRIER>(plane), nullptr);
}

// The rolling speed on the deck is the speed over the sailing deck, not over
// the sea: a plane standing on the deck moves at the ship's 10 m/s.
TEST_F(CarrierLanding, EndsOnThe201stStandingFrame) {
    auto* landing = Start();
    // 10.05 m/s over the sea is 0.05 m/s over the deck, which counts as standing. After 200 such
    // ticks phase 10 still runs, and one more ends the manoeuvre.
    RollOnDeck(*landing, 10, 10.05f);
    plane.Tick(200);
    EXPECT_EQ(landing->phase, 10);
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

TEST_F(CarrierLanding, APlaneSlowedOnTheSailingDeckStopsItsEngines) {
    auto* landing = Start();
    RollOnDeck(*landing, 9, 13.0f);  // 3 m/s along the deck sailing at 10
    plane.Tick();
    EXPECT_EQ(landing->phase, 10);
    EXPECT_GE(plane.Count("StopEngines"), 1);
}

}  // namespace
