// The landing pattern, the landing and taxiing to the spot flown by FIGHTER1
// on the real flight model over flat ground with one runway.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "files/read_file_system.h"
#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "flight/model/random_draws.h"
#include "flight/testing/test_plane.h"
#include "pilots/carrier/carrier_landing.h"
#include "pilots/landing/fly_to_landing.h"
#include "pilots/landing/landing.h"
#include "pilots/landing/taxi_to_stop.h"
#include "pilots/maneuver.h"
#include "pilots/testing/fake_airfields.h"
#include "pilots/testing/flown_test_plane.h"

namespace {

using PILOTS_TESTING::FLOWN_TEST_PLANE;

class RealLanding : public ::testing::Test {
protected:
    void SetUp() override {
        // The flight model's damage draws come from the shared random ring,
        // which other tests seed; the landing is flown with the draws of an
        // unseeded ring (all 0), whatever ran before.
        previousDraws_ = FLIGHT::SetDrawSource([]() -> std::uint32_t { return 0; });
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        file_.Load("FIGHTER1");
        ASSERT_NE(file_.Data(), nullptr);
    }
    void TearDown() override {
        file_.Release();
        GAME::RFILE_SYSTEM::UnmountAll();
        FLIGHT::SetDrawSource(previousDraws_);
    }
    // FIGHTER1 on the default options.
    void SetUpFighter(FLIGHT_TESTING::TEST_PLANE& plane) {
        PLN_PHYS_OPTIONS options;
        options.SetDefaults(1);
        plane.ConfigureOptions(2, &options, 1, 1);
        ASSERT_TRUE(plane.Setup(file_.Data())) << plane.GetErrorText();
    }
    // The plane placed flying north at 75 m/s, the metres behind and above
    // the sea's zero, and "clanding" started on it once its undercarriage
    // obeys (from the 50th step after the placement on) and the frames late.
    static void StartCarrierLanding(FLIGHT_TESTING::TEST_PLANE& plane, FLOWN_TEST_PLANE& pilot, double back,
                                    double height, int late = 0) {
        const double position[3] = {0.0, height, -back};
        const VECTOR3 north{0.0f, 0.0f, 1.0f}, velocity{0.0f, 0.0f, 75.0f};
        ASSERT_EQ(plane.PlaceFlightModel(1, position, &north, nullptr, &velocity, false), 1);
        ASSERT_EQ(plane.Run(50 + late), 50 + late);
        pilot.Fly();
        ASSERT_EQ(PILOTS::StartManeuver(PILOTS::CarrierLandingFactory(), pilot, PILOTS::MNVR_PARAMS{}),
                  PILOTS::kMnvrStarted);
    }
    PLN_PHYS_DATA_FILE file_;
    FLIGHT::DRAW_SOURCE previousDraws_ = nullptr;
};

// FIGHTER1 on the flight model flies "f2land" from 4 km out at 400 m until
// "land" has put it down and rolled it out: the landing ends on the ground,
// on the runway, slowed below the turn-off speed of a narrow field.
void FlyPatternAndLanding(FLIGHT_TESTING::TEST_PLANE& plane, FLOWN_TEST_PLANE& pilot) {
    const double position[3] = {0.0, 400.0, -4000.0};
    const VECTOR3 north{0.0f, 0.0f, 1.0f};
    ASSERT_EQ(plane.PlaceFlightModel(1, position, &north, nullptr, nullptr, false), 1);
    pilot.Fly();  // the placed plane's state
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::Fly2LandingFactory(), pilot, PILOTS::MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    bool landed = false;
    for (int frame = 0; frame < 60000 && pilot.CurrentManeuver() != nullptr; ++frame) {
        ASSERT_TRUE(pilot.Frame()) << frame;
        landed = landed || dynamic_cast<PILOTS::PM_LANDING*>(pilot.CurrentManeuver()) != nullptr;
    }
    ASSERT_TRUE(landed);
}

TEST_F(RealLanding, ThePatternAndTheLandingEndRolledOutOnTheRunway) {
    FLIGHT_TESTING::TEST_PLANE plane;
    ASSERT_NO_FATAL_FAILURE(SetUpFighter(plane));
    PILOTS_TESTING::FAKE_AIRFIELD field({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 60.0f, 1500.0f);
    FLOWN_TEST_PLANE pilot(plane);
    pilot.airfield = &field;
    FlyPatternAndLanding(plane, pilot);
    EXPECT_EQ(plane.flightState, 0);
    EXPECT_NE(field.Contains({static_cast<float>(plane.worldPosition[0]),
                              static_cast<float>(plane.worldPosition[2]), 0.0f}),
              0);
    EXPECT_GT(plane.groundSpeed, 0.1f);
    EXPECT_LT(plane.groundSpeed, 10.0f);
    EXPECT_LT(std::fabs(std::remainder(plane.attitude.heading, 6.2831855f)), 0.5f);
    // Whether the engine still runs is left unchecked: the full wheel brake
    // at the end of the roll-out may tip the fighter onto its nose and stop
    // it (the known fault below; the sanitizer build's numbers do).
    EXPECT_EQ(plane.FirstNonFinite(), nullptr);
}

// "taxi2s" then takes the rolled-out plane off the runway and stops it with
// the engines off: its full wheel brake slows FIGHTER1 without tipping it
// onto its nose.
TEST_F(RealLanding, TheTaxiToTheSpotEndsStoppedWithTheEnginesOff) {
    FLIGHT_TESTING::TEST_PLANE plane;
    ASSERT_NO_FATAL_FAILURE(SetUpFighter(plane));
    PILOTS_TESTING::FAKE_AIRFIELD field({0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 60.0f, 1500.0f);
    FLOWN_TEST_PLANE pilot(plane);
    pilot.airfield = &field;
    FlyPatternAndLanding(plane, pilot);
    ASSERT_GT(plane.groundSpeed, 0.1f);
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::Taxi2StopFactory(), pilot, PILOTS::MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    for (int frame = 0; frame < 60000 && pilot.CurrentManeuver() != nullptr; ++frame)
        ASSERT_TRUE(pilot.Frame()) << frame;
    EXPECT_LT(plane.groundSpeed, 0.5f);
    EXPECT_TRUE(plane.AreAllEnginesStopped());
    EXPECT_EQ(field.Contains({static_cast<float>(plane.worldPosition[0]),
                              static_cast<float>(plane.worldPosition[2]), 0.0f}),
              0);
}

// "clanding" flown by FIGHTER1 from 2.2 km behind a deck sailing north at
// 10 m/s, its surface level with the flat ground: the short final brings the
// plane down its line onto the deck's touchdown point, not floating over it,
// so that it reaches the arrest over the deck without waving off, behind
// the deck's centre where the cables hold, within 3 m of the touchdown
// height. (Closing at some 57 m/s, the short final's plain sink law floated
// it 7 m high over the centre and it waved off beyond it; aimed at the
// centre, it came to the arrest past the cables.)
TEST_F(RealLanding, TheCarrierApproachComesDownOntoTheSailingDeck) {
    FLIGHT_TESTING::TEST_PLANE plane;
    ASSERT_NO_FATAL_FAILURE(SetUpFighter(plane));
    PILOTS_TESTING::FAKE_DECK deck(0.0f, 0.0f, 0.0f, 1.0f, {0.0f, 10.0f, 0.0f});
    deck.origin.z = 0.0f;
    deck.UpdateGeometry();
    FLOWN_TEST_PLANE pilot(plane);
    pilot.airfield = &deck;
    const double position[3] = {0.0, 90.0, -2200.0};
    const VECTOR3 north{0.0f, 0.0f, 1.0f}, velocity{0.0f, 0.0f, 75.0f};
    ASSERT_EQ(plane.PlaceFlightModel(1, position, &north, nullptr, &velocity, false), 1);
    pilot.Fly();
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::CarrierLandingFactory(), pilot, PILOTS::MNVR_PARAMS{}),
              PILOTS::kMnvrStarted);
    const PILOTS::PM_CARRIER_LANDING* landing = nullptr;
    double along = 0.0;
    for (int frame = 0; frame < 6000; ++frame) {
        landing = dynamic_cast<const PILOTS::PM_CARRIER_LANDING*>(pilot.CurrentManeuver());
        ASSERT_NE(landing, nullptr) << frame;
        along = plane.worldPosition[2] - deck.origin.y;
        ASSERT_NE(landing->phase, -1) << "waved off at " << along;
        if (landing->phase >= 6)
            break;
        ASSERT_LT(along, 0.5 * deck.length) << "past the deck";
        ASSERT_TRUE(pilot.Frame()) << frame;
        deck.origin.y += deck.velocity.y * 0.02f;
        deck.UpdateGeometry();
    }
    ASSERT_GE(landing->phase, 6);
    EXPECT_LT(along, 0.0) << "past the deck's centre";
    EXPECT_GT(along, -0.5 * deck.length) << "short of the deck";
    EXPECT_LT(static_cast<float>(plane.worldPosition[1]) - landing->touchPt.y, 3.0f);
}

// The plane's deck check over the fake deck: while the plane is over the
// deck and less than 10 m above it the deck is its floor and moves it with
// the ship; a plane running fast onto the cables (within 0.3 of the deck's
// length of the point that far behind the centre) just after touching down
// is hooked until it stands on the deck.
struct DECK_CHECK {
    bool hooked = false;
    void operator()(FLIGHT_TESTING::TEST_PLANE& plane, const PILOTS_TESTING::FAKE_DECK& deck) {
        const VECTOR3 at{static_cast<float>(plane.worldPosition[0]),
                         static_cast<float>(plane.worldPosition[2]),
                         static_cast<float>(plane.worldPosition[1])};
        FLIGHT_TESTING::SURROUNDINGS& s = plane.surroundings;
        s.onDeck = deck.Contains(at) != 0 && at.z - deck.origin.z < 10.0f;
        s.deckHeight = s.onDeck ? deck.origin.z : 0.0f;
        s.deckVelocity = VECTOR3{deck.velocity.x, deck.velocity.z, deck.velocity.y};
        s.deckAxis = VECTOR3{deck.axis.x, 0.0f, deck.axis.y};
        const float rx = deck.origin.x - 0.3f * deck.length * deck.axis.x - at.x;
        const float ry = deck.origin.y - 0.3f * deck.length * deck.axis.y - at.y;
        const float along = plane.attitude.forward.x * deck.axis.x + plane.attitude.forward.z * deck.axis.y;
        const bool atCables = std::sqrt(rx * rx + ry * ry) < 0.3f * deck.length && along >= 0.2f;
        if (!s.onDeck)
            hooked = false;
        else if (!hooked)
            hooked =
                atCables && plane.flightState == 0 && plane.groundSteps < 50 && plane.surfaceSpeed > 10.0f;
        else if (plane.flightState == 0 && plane.surfaceSpeed < 0.05f)
            hooked = false;
        s.atCables = s.onDeck && (hooked || (plane.flightState == 0 && atCables));
    }
};

// The wind the plane gives its flight model: none on the wheels, fading out
// over the last 10 m above the ground (the sea, under a deck higher than that).
VECTOR3 WindOverTheDeck(const FLIGHT_TESTING::TEST_PLANE& plane, float wind) {
    const float h = static_cast<float>(plane.worldPosition[1]);
    const float f =
        plane.flightState == 0 ? 0.0f : (h < 10.0f ? std::max(0.0f, 1.0f - (10.0f - h) * 0.095f) : 1.0f);
    return VECTOR3{f * wind, 0.0f, 0.0f};
}

// What "clanding" flown on to its end over the deck showed: its last phase,
// where and how the plane touched down, whether it flew off the deck again,
// how high it crossed the stern and how far it banked after touching down.
struct DECK_LANDING {
    int lastPhase = 0;
    bool touched = false, hopped = false;
    double touchAlong = 0.0;  // from the deck's centre
    float touchSink = 0.0f, sternHeight = -1.0f, bank = 0.0f;
};

// Flies the started landing on to its end (or 9,000 frames) with the
// plane's deck check and the wind across the deck, the deck sailing on; a
// wave-off fails.
void FlyOntoTheDeck(FLIGHT_TESTING::TEST_PLANE& plane, FLOWN_TEST_PLANE& pilot,
                    PILOTS_TESTING::FAKE_DECK& deck, float wind, DECK_LANDING& out) {
    DECK_CHECK checkDeck;
    for (int frame = 0; frame < 9000 && pilot.CurrentManeuver() != nullptr; ++frame) {
        const auto* landing = dynamic_cast<const PILOTS::PM_CARRIER_LANDING*>(pilot.CurrentManeuver());
        ASSERT_NE(landing, nullptr) << frame;
        const double along = plane.worldPosition[2] - deck.origin.y;
        ASSERT_NE(landing->phase, -1) << "waved off " << along << " m from the deck's centre";
        out.lastPhase = landing->phase;
        if (out.sternHeight < 0.0f && along > -0.5 * deck.length)
            out.sternHeight = static_cast<float>(plane.worldPosition[1]) - deck.origin.z;
        checkDeck(plane, deck);
        plane.surroundings.wind = WindOverTheDeck(plane, wind);
        const float sink = -plane.groundVelocity.y;
        const bool flying = plane.flightState == 1;
        ASSERT_TRUE(pilot.Frame()) << frame;
        if (flying && plane.flightState == 0 && !out.touched) {
            out.touched = true;
            out.touchAlong = along;
            out.touchSink = sink;
        }
        out.hopped = out.hopped || (out.touched && plane.flightState == 1);
        if (out.touched)
            out.bank = std::max(out.bank, std::fabs(plane.attitude.bank));
        deck.origin.y += deck.velocity.y * 0.02f;
        deck.UpdateGeometry();
    }
}

// "clanding" flown on to its end by FIGHTER1 from 1.3 km behind a deck
// sailing north at 10 m/s, 12 m above the sea, calm and in a 3 m/s wind
// from either side: it comes over the stern, its hook catches the cables as
// it touches down, it stays on its wheels (its stick held forward while it
// could still fly), the cables keep it on the deck's line (pulled at its
// centre of gravity alone, braking on the cables it swung round and off the
// deck's side), it stops on the deck with its engines off and the landing
// ends after its 200 standing frames. (Aimed at the middle of the cables it
// came over the stern so high that the arrest waved it off.)
TEST_F(RealLanding, TheCarrierLandingCatchesTheCablesAndStopsOnTheSailingDeck) {
    for (const float wind : {0.0f, -3.0f, 3.0f}) {
        SCOPED_TRACE(wind);
        FLIGHT_TESTING::TEST_PLANE plane;
        ASSERT_NO_FATAL_FAILURE(SetUpFighter(plane));
        PILOTS_TESTING::FAKE_DECK deck(0.0f, 0.0f, 0.0f, 1.0f, {0.0f, 10.0f, 0.0f});
        FLOWN_TEST_PLANE pilot(plane);
        pilot.airfield = &deck;
        ASSERT_NO_FATAL_FAILURE(StartCarrierLanding(plane, pilot, 1300.0, 70.0));
        DECK_LANDING landed;
        ASSERT_NO_FATAL_FAILURE(FlyOntoTheDeck(plane, pilot, deck, wind, landed));
        ASSERT_TRUE(landed.touched);
        EXPECT_LT(landed.touchAlong, -0.25 * deck.length) << "touched down beyond the cables' start";
        EXPECT_EQ(pilot.CurrentManeuver(), nullptr) << "phase " << landed.lastPhase;
        EXPECT_EQ(landed.lastPhase, 10);
        EXPECT_FALSE(landed.hopped) << "flew off the deck again after touching down";
        EXPECT_EQ(plane.flightState, 0);
        EXPECT_TRUE(plane.AreAllEnginesStopped());
        const float along = static_cast<float>(plane.worldPosition[2]) - deck.origin.y;
        EXPECT_LT(std::fabs(along), 0.5f * deck.length);
        EXPECT_LT(std::fabs(static_cast<float>(plane.worldPosition[0])), 0.5f * deck.width);
        EXPECT_LT(std::fabs(plane.groundVelocity.z - deck.velocity.y), 0.1f);
        EXPECT_EQ(plane.FirstNonFinite(), nullptr);
    }
}

// "clanding" on a deck like the program's carrier's (150 m by 28 m, 16 m
// above the sea) under small changes of the flight: the start some 50 m
// nearer or farther and a few metres higher, a few frames later, the ship
// 1 m/s slower or faster, a 3 m/s wind from either side. Each comes over the
// stern with room to spare, touches down well inside the cables' part (at
// least 0.15 of the length past the stern, behind the centre) at a sink rate
// the gear takes without throwing it off again, keeps its wings near level
// on the wheels (the wheels lose their grip at about 0.32 rad of bank) and
// stops on the deck, clear of its bow and sides. (Landing at some 4.3 m/s
// and raising its tail-wheel nose at 1.2 x the stall speed, the fighter
// hopped off the deck, the crosswind rolled it in the hop and on its wheels
// again it banked on to 0.25 rad, in the program's run 0.4.)
TEST_F(RealLanding, TheCarrierLandingHoldsUnderSmallChangesOfTheFlight) {
    struct CASE {
        float back, height, shipSpeed, wind;
        int delay;
    };
    const CASE cases[] = {
        {1300.0f, 74.0f, 10.0f, 0.0f, 0}, {1250.0f, 74.0f, 10.0f, -3.0f, 0},
        {1350.0f, 74.0f, 10.0f, 3.0f, 0}, {1300.0f, 70.0f, 9.0f, -3.0f, 0},
        {1300.0f, 78.0f, 11.0f, 3.0f, 0}, {1300.0f, 74.0f, 11.0f, -3.0f, 5},
        {1330.0f, 74.0f, 9.0f, 3.0f, 3},  {1280.0f, 78.0f, 10.0f, -3.0f, 7},
    };
    constexpr float kLength = 150.0f, kWidth = 28.0f;
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.back << " m back, " << c.height << " m up, ship " << c.shipSpeed << " m/s, wind "
                     << c.wind << " m/s, " << c.delay << " frames late");
        FLIGHT_TESTING::TEST_PLANE plane;
        ASSERT_NO_FATAL_FAILURE(SetUpFighter(plane));
        PILOTS_TESTING::FAKE_DECK deck(0.0f, 0.0f, 0.0f, 1.0f, {0.0f, c.shipSpeed, 0.0f}, kLength, kWidth,
                                       16.0f);
        FLOWN_TEST_PLANE pilot(plane);
        pilot.airfield = &deck;
        ASSERT_NO_FATAL_FAILURE(StartCarrierLanding(plane, pilot, c.back, c.height, c.delay));
        DECK_LANDING landed;
        ASSERT_NO_FATAL_FAILURE(FlyOntoTheDeck(plane, pilot, deck, c.wind, landed));
        EXPECT_EQ(pilot.CurrentManeuver(), nullptr) << "phase " << landed.lastPhase;
        EXPECT_EQ(landed.lastPhase, 10);
        ASSERT_TRUE(landed.touched);
        EXPECT_GT(landed.touchAlong, -0.35 * kLength) << "touched down near the stern";
        EXPECT_LT(landed.touchAlong, 0.0) << "touched down past the cables";
        EXPECT_LT(landed.touchSink, 3.5f) << "a sink rate that throws the plane off the deck";
        // The wheels cross the stern a metre and a half or more above the deck
        // (the plane stands some 1.7 m above it).
        EXPECT_GT(landed.sternHeight, 3.2f) << "low over the stern";
        EXPECT_FALSE(landed.hopped) << "flew off the deck again after touching down";
        EXPECT_LT(landed.bank, 0.15f) << "banked on the deck";
        EXPECT_EQ(plane.flightState, 0);
        EXPECT_TRUE(plane.AreAllEnginesStopped());
        const float along = static_cast<float>(plane.worldPosition[2]) - deck.origin.y;
        EXPECT_LT(along, 0.5f * kLength - 15.0f) << "stopped near the bow";
        EXPECT_LT(std::fabs(static_cast<float>(plane.worldPosition[0])), 0.5f * kWidth - 5.0f);
        EXPECT_EQ(plane.FirstNonFinite(), nullptr);
    }
}

}  // namespace
