// A computer plane coming home in the running program: "f2land" flies the
// landing pattern round terrain 1's runway airfield, "land" puts it down and
// "taxi2s" takes it to a stop; read back from the film the film key recorded
// and from the plane's lines in the debug log.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "film/reader/film.h"
#include "film/testing/fake_film_replay.h"
#include "shell/tests/app_test_support.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/film_plane_tracks.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

using APP_TEST::Heading;
using LANDING_SAMPLE = APP_TEST::FILM_SAMPLE;

class ProgramLanding : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        APP_TEST::CopyBuiltRunFiles(folder.Path());
    }

    // The first computer plane's track in the film.
    std::vector<LANDING_SAMPLE> FlyAndFilm(const std::string& commands, int frames) {
        run = APP_TEST::RunWithFilmKey(folder.Path(), "land.cfg", commands, frames);
        const std::vector<APP_TEST::FILM_PLANE> planes =
            APP_TEST::ComputerPlanesInFilm(APP_TEST::OnlyFilmIn(folder.Path()));
        return planes.empty() ? std::vector<LANDING_SAMPLE>{} : planes.front().track;
    }

    void TakeOffOf(const std::string& type, const std::string& name);

    APP_TEST::RUN run;
    TESTING::SCRATCH_FOLDER folder{"vexgame-landing"};
};

float Flat(const LANDING_SAMPLE& s, const LANDING_SAMPLE& from) {
    return std::hypot(s.position[0] - from.position[0], s.position[1] - from.position[1]);
}

constexpr int kTakeOffFrames = 4000;

constexpr const char* kLandingScript =
    "mission_plane \"Fighter_One air player\"\r\n"
    "mission_plane \"Fighter_One air f2land taxi2s\"\r\n";

// Terrain 1's runway: 40 m wide and 1,200 m long along north at x = -2000.
bool OnTheRunway(const LANDING_SAMPLE& s) {
    return std::fabs(s.position[0] + 2000.0f) < 20.0f && std::fabs(s.position[1]) < 600.0f;
}

// The plane starts over the runway's start and flies the pattern round it:
// out and round through a full circuit of headings, down from its start
// height, and back to the runway's approach low. Landed, "taxi2s" takes it
// off the runway and stops it beside it with its engine off, on its wheels
// (state 0; state 3 is a wreck's), its line in the film ending there.
TEST_F(ProgramLanding, ThePatternsLegsRoundTerrainOnesRunwayAndTheTaxiEndsStoppedBesideIt) {
    const std::vector<LANDING_SAMPLE> track =
        FlyAndFilm(std::string(kLandingScript) + "testbed_at \"11990 testbed_probe end.jsonl\"\r\n", 12000);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find(" f2land answer 0\n"), std::string::npos) << run.output;
    ASSERT_GT(track.size(), 1000u) << run.output;
    const LANDING_SAMPLE& first = track.front();
    float turned = 0.0f, farthest = 0.0f, lowest = first.position[2];
    bool backLow = false;
    for (std::size_t i = 1; i < track.size(); ++i) {
        turned += std::fabs(std::remainder(Heading(track[i]) - Heading(track[i - 1]), 6.2831855f));
        farthest = std::max(farthest, Flat(track[i], first));
        lowest = std::min(lowest, track[i].position[2]);
        backLow = backLow ||
                  (farthest > 3000.0f && Flat(track[i], first) < 2600.0f && track[i].position[2] < 300.0f);
    }
    EXPECT_GT(turned, 6.2831855f);
    EXPECT_GT(farthest, 3000.0f);
    EXPECT_LT(lowest, 400.0f);
    EXPECT_TRUE(backLow);

    const std::size_t end = run.output.find("Plane at the mission's end: Fighter One(1)");
    ASSERT_NE(end, std::string::npos) << run.output;
    const std::string line = run.output.substr(end, run.output.find('\n', end) - end);
    EXPECT_NE(line.find(" state 0 "), std::string::npos) << line;
    EXPECT_NE(line.find("Pilot : dummy"), std::string::npos) << line;
    const std::vector<std::string> probe = APP_TEST::LinesWith(
        APP_TEST::ReadFile(folder.Path() + "/end.jsonl"), {"\"name\":\"Fighter One(1)\""});
    ASSERT_EQ(probe.size(), 1u) << run.output;
    EXPECT_NE(probe[0].find("\"engineRunning\":false"), std::string::npos) << probe[0];
    EXPECT_LT(APP_TEST::Field(probe[0], "trueAirspeed"), 0.5) << probe[0];
    EXPECT_FALSE(OnTheRunway(track.back())) << track.back().position[0] << " " << track.back().position[1];
    EXPECT_LT(std::hypot(track.back().position[0] - APP_TEST::Field(probe[0], "position", 0),
                         track.back().position[1] - APP_TEST::Field(probe[0], "position", 1)),
              10.0);
}

// "f2land" alone: the pattern, then "land" puts the fighter down inside
// the runway's width, rolls it out along the runway and slows it, read
// back from the film.
TEST_F(ProgramLanding, TheFighterTouchesDownOnTerrainOnesRunwayAndRollsOut) {
    const std::vector<LANDING_SAMPLE> track = FlyAndFilm(
        "mission_plane \"Fighter_One air player\"\r\nmission_plane \"Fighter_One air f2land\"\r\n", 12000);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_GT(track.size(), 1000u) << run.output;
    std::size_t touchdown = 0;
    // On its wheels the fighter's centre rolls about 2 m above the runway.
    while (touchdown < track.size() && track[touchdown].position[2] > 2.5f) ++touchdown;
    ASSERT_LT(touchdown, track.size()) << run.output;
    EXPECT_TRUE(OnTheRunway(track[touchdown]))
        << track[touchdown].position[0] << " " << track[touchdown].position[1];
    for (std::size_t i = touchdown; i < track.size(); ++i) {
        ASSERT_TRUE(OnTheRunway(track[i]))
            << i << ": " << track[i].position[0] << " " << track[i].position[1];
        ASSERT_LT(track[i].position[2], 5.0f) << i;
    }
    // Rolled out along the runway and slowed at the film's end.
    EXPECT_LT(std::fabs(std::remainder(Heading(track.back()), 6.2831855f)), 0.5f);
    EXPECT_LT(Flat(track.back(), track[track.size() - 50]), 5.0f);
    EXPECT_GT(Flat(track.back(), track[touchdown]), 40.0f)
        << "touched down at sample " << touchdown << " of " << track.size() << ": "
        << track[touchdown].position[0] << " " << track[touchdown].position[1] << " "
        << track[touchdown].position[2];
}

// Terrain 1 has no carrier until a ship brings its deck: the deck start
// makes no plane and says why.
TEST_F(ProgramLanding, TheDeckStartWantsACarrier) {
    FlyAndFilm("mission_plane \"Fighter_One deck ctakeoff\"\r\n", 30);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Plane of unit type Fighter_One not made: no carrier's deck in the world"),
              std::string::npos)
        << run.output;
}

// A type on its spot at terrain 1's airfield: "taxi2r" takes it to the
// take-off line, "takeoff" runs it along the runway, lifts it off and
// climbs it away, never wrecked on the way.
void ProgramLanding::TakeOffOf(const std::string& type, const std::string& name) {
    const std::vector<LANDING_SAMPLE> track =
        FlyAndFilm("mission_plane \"Fighter_One air player\"\r\nmission_plane \"" + type +
                       " ground taxi2r takeoff\"\r\n",
                   kTakeOffFrames);
    std::filesystem::remove_all(folder.Path() + "/FILM");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Plane ended (1): " + name), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Plane ended (2): " + name), std::string::npos) << run.output;
    ASSERT_GT(track.size(), 100u) << run.output;
    const auto liftOff = std::find_if(track.begin(), track.end(), [&](const LANDING_SAMPLE& s) {
        return s.position[2] > track.front().position[2] + 5.0f;
    });
    ASSERT_NE(liftOff, track.end()) << run.output;
    // Off the ground over the runway: the take-off line lies at its near end.
    EXPECT_LT(std::fabs(liftOff->position[0] + 2000.0f), 20.0f) << liftOff->position[0];
    EXPECT_LT(std::fabs(liftOff->position[1]), 600.0f) << liftOff->position[1];
    EXPECT_LT(std::fabs(std::remainder(Heading(*liftOff), 6.2831855f)), 0.2f) << "along the runway, north";
    EXPECT_GT(track.back().position[2], track.front().position[2] + 150.0f) << "climbing away";
}

// "taxi2r" ends its taxi at the take-off line by the runway's near end (the
// line-up point is the runway's start, moved ahead to abreast of the plane
// by at most 200 m), so the fighter and the transport, parked by the
// runway's south end, have about 1,100 m of runway ahead: the fighter lifts
// off about 650 m along it, the transport about 750 m (the twin's thrust
// passes its wheels' hold at the taxi law's least brake by little: it rolls
// away because the ground roll keeps what it gains from the stand).
TEST_F(ProgramLanding, TheFighterAndTheTransportTaxiToTheRunwayTakeOffAndClimbAway) {
    for (const auto& [type, name] :
         {std::pair{"Fighter_One", "Fighter One(1)"}, std::pair{"Transport_One", "Transport One(0)"}}) {
        SCOPED_TRACE(type);
        TakeOffOf(type, name);
    }
}

// The bomber and the torpedo bomber the same way: the bomber lifts off about
// 630 m along the runway, the torpedo bomber about 880 m, and both climb
// away within about 30 m of the runway's line, their bank held level by the
// climb-out's roll and heading holds.
TEST_F(ProgramLanding, TheBomberAndTheTorpedoBomberTaxiToTheRunwayTakeOffAndClimbAway) {
    for (const auto& [type, name] :
         {std::pair{"Bomber_One", "Bomber One(0)"}, std::pair{"Torpedo_One", "Torpedo One(0)"}}) {
        SCOPED_TRACE(type);
        TakeOffOf(type, name);
    }
}

// "ctakeoff" on the carrier sailing north on the west sea: the fighter runs
// up on the deck, rolls along it and climbs away on the deck's heading.
// From the deck start 30 m from the stern it has 120 m to the bow; at the
// catapult its engine at 0.92 power gives about 10.5 kN, above half its
// 19,000 N ground-force scale, so the catapult throws it off the bow at
// about 40 m/s over the water, a little below its stall speed: it sinks
// some 10 m below the deck (its reference point about 8 m above the sea,
// the wheels some 6.5 m) as it gathers speed, then climbs away.
TEST_F(ProgramLanding, TheFighterTakesOffFromTheSailingCarrierAndClimbs) {
    const std::vector<LANDING_SAMPLE> track = FlyAndFilm(
        "mission_plane \"Fighter_One air player\"\r\n"
        "mission_unit \"Carrier -3500 0 1 goto -3500 3000\"\r\n"
        "testbed_at \"20 mission_plane \\\"Fighter_One deck ctakeoff\\\"\"\r\n",
        1500);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("Plane manoeuvre: Fighter One(1) ctakeoff answer 0\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Plane ended (1): Fighter One(1)"), std::string::npos) << "no crash";
    ASSERT_GT(track.size(), 1000u) << run.output;
    EXPECT_NEAR(track.front().position[2], 17.5f, 1.0f) << "on the deck, 16 m above the sea";
    float highest = 0.0f;
    for (const LANDING_SAMPLE& s : track) {
        ASSERT_GT(s.position[2], 5.0f) << "never down to the sea";
        if (s.position[2] < 60.0f) {
            ASSERT_LT(std::fabs(std::remainder(Heading(s), 6.2831855f)), 0.2f) << "along the deck, north";
        }
        highest = std::max(highest, s.position[2]);
    }
    EXPECT_GT(highest, 100.0f) << "climbing away";
}

// "cfly2" from 4 km behind the carrier sailing north on the west sea: the
// fighter flies the pattern round the moving deck and "clanding" brings it
// down the deck's line onto the deck behind its centre, where its hook
// catches the arrester cables (near frame 6064, some 35 m behind the
// centre, at about 51 m/s over the deck); it stays on its wheels and they
// stop it on the deck (by frame 6160, some 42 m ahead of the centre), it
// stops its engine, and the landing ends after its 200 standing frames: on
// its wheels (flight state 0), its engine off, the idle pilot flying it,
// sailing on with the ship in the same place on its deck. (Before, the
// cables let go as it rebounded off the deck and it waved off on each
// approach.)
TEST_F(ProgramLanding, TheFighterLandsOnTheSailingCarrierAndStopsOnItsDeck) {
    const std::vector<LANDING_SAMPLE> track = FlyAndFilm(
        "mission_plane \"Fighter_One air player\"\r\n"
        "mission_unit \"Carrier -3500 0 1 goto -3500 30000\"\r\n"
        "testbed_at \"20 mission_plane \\\"Fighter_One deckair cfly2\\\"\"\r\n"
        "testbed_at \"6300 testbed_probe deck.jsonl\"\r\n"
        "testbed_at \"6390 testbed_probe deck.jsonl\"\r\n",
        6400);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("Plane manoeuvre: Fighter One(1) cfly2 answer 0\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Plane ended (1): Fighter One(1)"), std::string::npos) << "no crash";
    ASSERT_GT(track.size(), 1000u) << run.output;
    for (const LANDING_SAMPLE& s : track) ASSERT_GT(s.position[2], 10.0f) << "never down to the sea";
    const std::size_t caught = run.output.find("Plane hook: Fighter One(1) caught a cable");
    ASSERT_NE(caught, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Plane hook: Fighter One(1) let the cable go at 0.0 m/s", caught),
              std::string::npos)
        << "held until it stood on the deck";
    const std::size_t end = run.output.find("Plane at the mission's end: Fighter One(1)");
    ASSERT_NE(end, std::string::npos) << run.output;
    const std::string line = run.output.substr(end, run.output.find('\n', end) - end);
    EXPECT_NE(line.find(" state 0 "), std::string::npos) << line;
    EXPECT_NE(line.find("Pilot : dummy"), std::string::npos) << "the landing ended: " << line;
    // Standing on the deck in both probes, in the same place on it while the
    // ship sailed on.
    const std::string probed = APP_TEST::ReadFile(folder.Path() + "/deck.jsonl");
    const std::vector<std::string> fighter = APP_TEST::LinesWith(probed, {"\"name\":\"Fighter One(1)\""});
    const std::vector<std::string> carrier = APP_TEST::LinesWith(probed, {"\"name\":\"Carrier\""});
    ASSERT_EQ(fighter.size(), 2u) << probed;
    ASSERT_EQ(carrier.size(), 2u) << probed;
    double along[2], across[2];
    for (std::size_t i = 0; i < 2; ++i) {
        along[i] = APP_TEST::Field(fighter[i], "position", 1) - APP_TEST::Field(carrier[i], "position", 1);
        across[i] = APP_TEST::Field(fighter[i], "position", 0) - APP_TEST::Field(carrier[i], "position", 0);
        EXPECT_EQ(APP_TEST::Field(fighter[i], "flightState"), 0.0) << fighter[i];
        EXPECT_NE(fighter[i].find("\"engineRunning\":false"), std::string::npos) << fighter[i];
        EXPECT_LT(std::fabs(along[i]), 75.0) << fighter[i];
        EXPECT_LT(std::fabs(across[i]), 12.0) << fighter[i];
        const double height = APP_TEST::Field(fighter[i], "position", 2);
        EXPECT_GT(height, 16.5) << fighter[i];
        EXPECT_LT(height, 19.0) << fighter[i];
    }
    EXPECT_GT(APP_TEST::Field(carrier[1], "position", 1) - APP_TEST::Field(carrier[0], "position", 1), 25.0)
        << "the ship sails on";
    EXPECT_NEAR(along[1], along[0], 0.5);
    EXPECT_NEAR(across[1], across[0], 0.5);

    // Played back, the film takes the fighter onto the deck of the airfield
    // its carrier carries and keeps it standing upright on the deck's
    // middle part, in the place the deck records last gave, until the film
    // lets it go with the recording's end.
    const std::string bytes = APP_TEST::OnlyFilmIn(folder.Path());
    const std::vector<APP_TEST::FILM_PLANE> planes = APP_TEST::ComputerPlanesInFilm(bytes);
    ASSERT_FALSE(planes.empty());
    const int number = planes.front().number;
    FILM_TESTING::RECORDING_REPLAY replay;
    FILM::FILM film(replay);
    ASSERT_TRUE(film.OpenBytes(bytes, 40));
    film.Start();
    int stepsOnDeck = 0, ship = -1;
    FILM::FILM_FLOAT_AF::PASSENGER last;
    while (!film.AtEnd()) {
        film.Step();
        if (const FILM::FILM_FLOAT_AF* deck = film.Ships().Airfields().DeckOf(number)) {
            ++stepsOnDeck;
            ship = deck->Ship();
            last = *deck->Passenger(number);
        }
    }
    EXPECT_GT(stepsOnDeck, 50) << "the film's steps of 40 ms with the fighter on the deck";
    EXPECT_GE(ship, 0) << "the airfield on the film's carrier";
    EXPECT_LT(std::fabs(last.spot[1]), 75.0f);
    EXPECT_LT(std::fabs(last.spot[0]), 12.0f);
    EXPECT_GT(last.up[2], 0.95f);
}

}  // namespace
