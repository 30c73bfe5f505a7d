// "mission_unit" ordering a ship in the running program: the destroyer of
// the game data's types is made on terrain 1's west-coast sea, floats level
// at its draught through a fixed-frame run, its anti-aircraft guns fire
// their rounds into the mission at the hostile fighter passing within their
// reach, and its line at the mission's end tells where it lies. Both ships'
// hull models are loaded into the world. Rockets fired into the destroyer's
// stern strike its hull, wreck its rear box and doom it. The carrier's deck
// is a floating airfield of its side that sails with it, and a computer
// fighter asked for on a deck starts on it and sails with it. A doomed
// ship's sinking starts on its hull's object 90 s after the doom and ends
// with its dummy gone; a film recorded meanwhile shows it level, then
// heeling and settling as it floods. Pairs ordered to attack at an enemy
// ship's place attack the ship by skip bombing or torpedo, and the
// torpedoes strike it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/packed_positions.h"
#include "film/stream/record_stream.h"

#include "shell/tests/built_run_folder.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kFrameMs = 40;
constexpr int kFrames = 600;  // 24 s of the fixed clock
// The doomed ship's sinking starts 90 s after it was doomed.
constexpr int kSinkingFrames = 2400;

// The run of the scenario; with a film wanted, the film key is pressed at
// frame 20 and the film recorded is read into it; other input given is the
// input script's events; a probe wanted is the probe file's bytes.
APP_TEST::RUN RunShips(const std::string& scenario, int frames = kFrames, std::string* film = nullptr,
                       std::string input = "", std::string* probe = nullptr) {
    const TESTING::SCRATCH_FOLDER folder("vexgame-ships");
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    folder.Put("ship.cfg", scenario);
    if (film != nullptr)
        input = "20 key 225\n21 key 21\n22 keyup 21\n23 keyup 225\n";
    if (!input.empty()) {
        folder.Put("input.txt", "# frame event\n" + input);
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    }
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                             {"-fixedframe=" + std::to_string(kFrameMs),
                              "-framelimit=" + std::to_string(frames), "-exec=ship.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    unsetenv("VEXGAME_INPUT_SCRIPT");
    if (probe != nullptr)
        *probe = APP_TEST::ReadFile(folder.Path() + "/probe.jsonl");
    if (film != nullptr && std::filesystem::exists(folder.Path() + "/FILM"))
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "/FILM"))
            *film = APP_TEST::ReadFile(entry.path().string());
    return run;
}

// A filmed ship's poses (heights and up axes) in record order, and the
// greatest flooding its section records show.
struct FILMED_SHIP {
    int type = -1;
    std::vector<float> heights;
    std::vector<float> ups;  // the up axis' z
    int flooded = 0;
};

FILMED_SHIP FilmedShip(const std::string& bytes, int number) {
    FILMED_SHIP ship;
    FILM::STREAM_READER reader;
    if (!reader.OpenBytes(bytes))
        return ship;
    float at[3] = {}, up[3] = {0, 0, 1};
    const auto pose = [&](const std::uint8_t* position) {
        GAME::UnpackPositionCoarse(position, at);
        ship.heights.push_back(at[2]);
        ship.ups.push_back(up[2]);
    };
    const auto step = [&](const std::uint8_t* d, bool small) {
        for (int i = 0; i < 3; ++i)
            at[i] +=
                0.01f * static_cast<float>(small ? static_cast<std::int8_t>(d[i])
                                                 : static_cast<std::int16_t>(d[2 * i] | d[2 * i + 1] << 8));
        ship.heights.push_back(at[2]);
        ship.ups.push_back(up[2]);
    };
    for (FILM::RECORD r = reader.Next(); !r.empty(); r = reader.Next()) {
        const int op = r[0];
        if (op < 71 || op > 84 || r.size() < 3 || r[1] != number)
            continue;
        float forward[3];
        if (op == 71 && ship.type < 0)
            ship.type = r[2];
        else if ((op == 72 || op == 75) && r.size() >= 13)
            up[2] = 1.0f, pose(r.data() + 6);
        else if ((op == 76 || op == 81) && r.size() >= 18)
            GAME::UnpackOrientation(r.data() + 2, forward, up), pose(r.data() + 11);
        else if ((op == 73 || op == 74) && r.size() >= 9)
            step(r.data() + 6, op == 73);
        else if ((op == 77 || op == 78) && r.size() >= 14)
            GAME::UnpackOrientation(r.data() + 2, forward, up), step(r.data() + 11, op == 77);
        else if ((op == 79 || op == 80) && r.size() >= 5)
            step(r.data() + 2, op == 79);
        else if (op == 84 && r.size() >= 4)
            ship.flooded = std::max(ship.flooded, r[3] & 15);
    }
    return ship;
}

// The number after the text in the output (NaN when the text is missing).
double After(const std::string& output, const std::string& text, std::size_t from = 0) {
    const std::size_t at = output.find(text, from);
    return at == std::string::npos ? std::nan("") : std::strtod(output.c_str() + at + text.size(), nullptr);
}

TEST(ProgramShipsTest, TheOrderedDestroyerFloatsAtSeaAndFiresAtTheHostileFighter) {
    const APP_TEST::RUN run = RunShips(
        "mission_unit \"Destroyer -3400 0\"\r\n"
        "mission_unit \"cargo1 -3600 -2000\"\r\n"
        "mission_plane \"Fighter_One air target\"\r\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t line = run.output.find("Ship: Destroyer at (-3400.0, ");
    ASSERT_NE(line, std::string::npos) << run.output;
    const std::size_t z = run.output.find(", ", line + 29);
    EXPECT_NEAR(After(run.output, ", ", z), 0.0, 0.05) << "at its draught: the origin on the waterline";
    EXPECT_NEAR(After(run.output, "pitch ", line), 0.0, 0.1);
    EXPECT_NEAR(After(run.output, "roll ", line), 0.0, 0.1);
    EXPECT_NE(run.output.find(" afloat\n", line), std::string::npos) << run.output.substr(line, 120);
    EXPECT_NE(run.output.find("Ship: cargo1 at (-3600.0, -2000.0, "), std::string::npos) << run.output;
    EXPECT_GT(After(run.output, "Ship rounds fired into the mission: "), 0.0) << run.output;
    EXPECT_NE(run.output.find("Ship model: Destroyer shows AIUNITS/DESTROYER.O6\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Ship model: cargo1 shows AIUNITS/CARGO1.O6\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Ship model AIUNITS"), std::string::npos) << "none refused or failed to load";
}

TEST(ProgramShipsTest, RocketsFiredIntoTheDestroyersSternDoomIt) {
    // The player's plane in the air, so the film key records.
    std::string scenario =
        "mission_plane \"Fighter_One air player\"\r\nmission_unit \"Destroyer -3400 0\"\r\n";
    for (int i = 0; i < 4; ++i) scenario += "mission_fire_rocket \"-3402 -150 2 0 1 0 300\"\r\n";
    std::string film;
    const APP_TEST::RUN run = RunShips(scenario, kSinkingFrames, &film);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::size_t hits = 0;
    for (std::size_t at = run.output.find("Ship: Destroyer hit by a shot of kind 8 and power 500 at (-2.0, ");
         at != std::string::npos; at = run.output.find("Ship: Destroyer hit by a shot of kind 8", at + 1)) {
        EXPECT_NE(run.output.find("): box 2 at ", at), std::string::npos) << "the rear left box";
        ++hits;
    }
    EXPECT_EQ(hits, 4u) << run.output;
    EXPECT_NE(run.output.find("Shot hit an object of type 15\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Ship is damaged\n"), std::string::npos) << "the box at its last state";
    const std::size_t line = run.output.find("Ship: Destroyer at (");
    ASSERT_NE(line, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" sunk\n", line), std::string::npos) << run.output.substr(line, 120);
    const std::size_t y = run.output.find(", ", line + 20);
    EXPECT_LT(After(run.output, ", ", run.output.find(", ", y + 2)), -0.1) << "it settles as it floods";
    // 90 s after it was doomed it sinks: the hull's object carries the
    // sinking, whose dummy goes once the waterline has vanished (the
    // flooded hull lies under the water by then, so nothing bursts).
    const std::size_t started = run.output.find("Ship sinking 666: started\n");
    ASSERT_NE(started, std::string::npos) << run.output;
    const std::size_t cut = run.output.find("Ship sinking 666: the hull's box from ", started);
    ASSERT_NE(cut, std::string::npos) << run.output.substr(started);
    EXPECT_LT(After(run.output, " to ", cut), 0.0) << "its top under the water";
    const std::size_t vanished = run.output.find("Ship sinking 666: the waterline vanished after ", cut);
    EXPECT_NE(vanished, std::string::npos) << run.output.substr(started);
    EXPECT_NE(run.output.find("Ship sinking 666: over, the dummy goes\n", vanished), std::string::npos)
        << run.output.substr(started);
    // The film shows it level at its draught first, then heeling and
    // settling under the water as its sections flood.
    const FILMED_SHIP filmed = FilmedShip(film, 0);
    ASSERT_FALSE(filmed.heights.empty()) << "the destroyer is filmed";
    EXPECT_NEAR(filmed.heights.front(), 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(filmed.ups.front(), 1.0f);
    EXPECT_LT(*std::min_element(filmed.ups.begin(), filmed.ups.end()), 0.9985f) << "it heels";
    EXPECT_LT(filmed.heights.back(), -0.1f) << "it settles";
    EXPECT_GT(filmed.flooded, 0) << "its sections flood";
}

// The film records of a plane on a floating airfield's deck, in order:
// taken onto it (121 with the airfield), its place (124), its axes (125),
// released (122).
std::vector<int> FilmedDeckRecords(const std::string& bytes, int number, int airfield) {
    std::vector<int> records;
    FILM::STREAM_READER reader;
    if (!reader.OpenBytes(bytes))
        return records;
    for (FILM::RECORD r = reader.Next(); !r.empty(); r = reader.Next()) {
        const int op = r[0];
        const bool taken = (op == 121 || op == 122) && r.size() >= 3 && r[1] == airfield && r[2] == number;
        const bool moved = (op == 124 || op == 125) && r.size() >= 2 && r[1] == number;
        if ((taken || moved) && (records.empty() || records.back() != op))
            records.push_back(op);
    }
    return records;
}

TEST(ProgramShipsTest, TheCarriersDeckSailsWithItAndAFighterStartsOnIt) {
    // The player's bomber in the air, so the film key records; the fighter
    // starts on the deck once the film runs.
    std::string film;
    const APP_TEST::RUN run = RunShips(
        "mission_plane \"Bomber_One air player\"\r\n"
        "mission_unit \"Carrier -3500 0 1 goto -3500 3000\"\r\n"
        "testbed_at \"40 mission_plane \\\"Fighter_One deck\\\"\"\r\n",
        kFrames, &film);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_FALSE(film.empty()) << "a film recorded";
    // Taken onto the deck at its birth, then its place and its axes in the
    // deck's frame; it stays on the deck to the film's end.
    const std::vector<int> deck = FilmedDeckRecords(film, 1, 1);
    ASSERT_GE(deck.size(), 3u) << ::testing::PrintToString(deck);
    EXPECT_EQ(deck[0], 121) << ::testing::PrintToString(deck);
    EXPECT_EQ(deck[1], 124);
    EXPECT_EQ(deck[2], 125);
    EXPECT_EQ(std::count(deck.begin(), deck.end(), 122), 0) << ::testing::PrintToString(deck);
    EXPECT_NE(run.output.find("Ship deck: airfield 1 of camp 0, 11 spots, at (-3500.0, 0.0, 16.0)\n"),
              std::string::npos)
        << run.output;
    const std::size_t started = run.output.find("Plane started: Fighter One(0) at (-3500.0, ");
    ASSERT_NE(started, std::string::npos) << run.output;
    const double y = After(run.output, "at (-3500.0, ", started);
    EXPECT_GT(y, -75.0) << "on the deck's 150 m";
    EXPECT_LT(y, 75.0);
    const std::size_t z = run.output.find(", ", started + 44);
    EXPECT_GT(After(run.output, ", ", z), 16.0) << "on the deck, 16 m above the water";
    const std::size_t line = run.output.find("Ship: Carrier at (-3500.0, ");
    ASSERT_NE(line, std::string::npos) << run.output;
    const double shipY = After(run.output, "Ship: Carrier at (-3500.0, ");
    EXPECT_GT(shipY, 10.0) << "it sailed north";
    EXPECT_NE(run.output.find(" sailing\n", line), std::string::npos);
    // The fighter sailed with the deck, standing where it started on it.
    const std::size_t end = run.output.find("Plane at the mission's end: Fighter One(0) at (-3500.0, ");
    ASSERT_NE(end, std::string::npos) << run.output;
    EXPECT_NEAR(After(run.output, "at (-3500.0, ", end) - shipY, y, 1.0) << run.output.substr(end, 120);
    EXPECT_NE(run.output.find(" state 0 ", end), std::string::npos) << run.output.substr(end, 120);
    const std::size_t endZ = run.output.find(", ", run.output.find("at (-3500.0, ", end) + 13);
    EXPECT_GT(After(run.output, ", ", endZ), 16.0) << "on the deck";
}

// Measured and left: no bomb or torpedo reaches the ship in this layout.
// The run fixes its approach point when it starts, from the ship's course:
// a destroyer made with a goto westward still stands (0.04 m/s) and faces
// north-north-west 6 s later, so a run started then puts its approach point
// The runs fix their approach point once, 3.1-3.2 km to the side of the
// ship's course and 0.45-0.5 km along it, and fly the final run only over
// open water; terrain 1's sea is a strip 1 km wide along the west edge, so
// the ship lies across it: the destroyer sails west to its stop facing west
// (frame 1,800), and the pairs start 100 m up 4 km south of it, west of its
// course, so their points lie south of it over the strip. Both pairs let
// every weapon go in their final runs. The torpedoes run in on the
// destroyer's port side and strike its hull (frame ~3,900). The bombers'
// 500 kg bombs, released 550 m short at 106 m/s and 27 m up with the delay
// fuse, skip once off the sea (from about 102 m/s to 82) and sink at the
// next touch 70-130 m short, under the 80 m/s a second skip needs.
TEST(ProgramShipsTest, PairsOrderedOntoAnEnemyShipAttackItBySkipBombingAndTorpedo) {
    // Ordered once the destroyer is in the game (the order finds the ship at
    // the point); the attack list asks the torpedo strategy first, then skip
    // bombing: bombers carry no torpedo, torpedo bombers carry one. The
    // bombers carry the bombs a ship attack arms them with.
    const APP_TEST::RUN run = RunShips(
        "mission_unit \"Destroyer-ge -3080 0 goto -3450 0\"\r\n"
        "testbed_at \"1800 mission_plane \\\"Bomber_One air group2 shipbombs over -3600 -4200 100 0 "
        "attack -3403 2\\\"\"\r\n"
        "testbed_at \"1800 mission_plane \\\"Torpedo_One air group2 torpedo over -3550 -4200 100 0 "
        "attack -3403 2\\\"\"\r\n",
        4000);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const struct {
        const char* group;
        const char* strategy;
        const char* planes[2];
        const char* armed;
        const char* released;
    } pairs[] = {
        {"Flight group 0",
         "SkipBombShip",
         {"Bomber One(0)", "Bomber One(1)"},
         " racks 2 rockets 0 bombs 4 torpedoes 0 fuse delay 5.0",
         " rockets 0 bombs 4 drop tanks 0 torpedoes 0"},
        {"Flight group 1",
         "TorpShip",
         {"Torpedo One(0)", "Torpedo One(1)"},
         " racks 1 rockets 0 bombs 0 torpedoes 1",
         " rockets 0 bombs 0 drop tanks 0 torpedoes 1"},
    };
    for (const auto& pair : pairs) {
        const std::string strategy = std::string(pair.strategy);
        EXPECT_NE(run.output.find(std::string(pair.group) + ": strategy " + strategy + " (3)  leader task " +
                                  strategy + " ("),
                  std::string::npos)
            << pair.group << ": every plane given its run" << run.output;
        for (const char* name : pair.planes) {
            EXPECT_NE(run.output.find(std::string("Plane armed: ") + name + pair.armed), std::string::npos)
                << name << run.output;
            EXPECT_NE(run.output.find(std::string("Plane released: ") + name + pair.released),
                      std::string::npos)
                << name << ": all its weapons let go in its run" << run.output;
        }
    }
    const std::string hit = "Ship: Destroyer hit by a shot of kind 10 ";  // a torpedo's
    const std::size_t first = run.output.find(hit);
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(hit, first + 1), std::string::npos) << "both torpedoes strike" << run.output;
    EXPECT_NE(run.output.find("Ship is damaged\n"), std::string::npos) << run.output;
}

// "player" on a ship's order hands it to the driving keys: Ctrl+Up held
// raises its engine demand and the probe's unit line shows it under way.
TEST(ProgramShipsTest, ThePlayersShipSailsAheadOnTheForwardKey) {
    std::string probe;
    const APP_TEST::RUN run = RunShips(
        "mission_unit \"cargo1 -3600 -2000 player\"\r\n"
        "testbed_at \"5 testbed_probe probe.jsonl\"\r\n"
        "testbed_at \"249 testbed_probe probe.jsonl\"\r\n",
        250, nullptr, "6 key 224\n7 key 82\n240 keyup 82\n241 keyup 224\n", &probe);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("mission_unit: the player drives cargo1: 0\n"), std::string::npos)
        << run.output;
    const std::size_t line = run.output.find("Ship: cargo1 at (");
    ASSERT_NE(line, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" player-driven\n", line), std::string::npos) << run.output.substr(line, 120);
    const auto y = [&](int frame) {
        const std::vector<std::string> lines = APP_TEST::LinesWith(
            probe, {"\"frame\":" + std::to_string(frame) + ",", "\"kind\":\"unit\"", "\"name\":\"cargo1\""});
        EXPECT_EQ(lines.size(), 1u) << probe;
        return lines.empty() ? std::nan("") : APP_TEST::Field(lines[0], "position", 1);
    };
    const double before = y(5), after = y(249);
    EXPECT_NEAR(before, -2000.0, 0.5) << probe;
    EXPECT_GT(after, before + 1.0) << "the forward key drove it ahead";
}

}  // namespace
