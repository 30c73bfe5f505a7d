// Road cars in the running program: "mission_unit" makes a convoy of three
// trucks on terrain 1's road, the first under the player's driving task,
// and a single truck on the lake's bridge. The unit-forward key (Ctrl+Up)
// held for 100 frames drives the first truck; a film the film key records
// shows it moving along its heading while the other two stand where they
// were made; the mission's end notes every car on the ground's or the
// deck's height and the convoy's centre moved with the first car; the
// driven car's exhaust smokes. A rocket fired into a standing truck
// destroys it; an anti-aircraft half-track's gun and a rifleman destroy
// two more.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "base/packed_positions.h"
#include "film/stream/record_stream.h"
#include "shell/tests/app_test_support.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/probe_lines.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

struct POSE {
    float position[3] = {};
    float forward[3] = {};
};

// The road cars' first and last poses in a film (records 187, 190, 186
// carry a whole pose; 188 and 189 move it by hundredths of a metre).
std::map<int, std::vector<POSE>> RoadCarPoses(const std::string& bytes) {
    std::map<int, std::vector<POSE>> cars;
    FILM::STREAM_READER reader;
    if (!reader.OpenBytes(bytes))
        return cars;
    for (FILM::RECORD r = reader.Next(); !r.empty(); r = reader.Next()) {
        const int op = r[0];
        if ((op == 187 || op == 190 || op == 186) && r.size() >= 13) {
            POSE pose;
            GAME::UnpackDirection(r.data() + 2, pose.forward);
            GAME::UnpackPositionCoarse(r.data() + 6, pose.position);
            cars[r[1]].push_back(pose);
        } else if ((op == 188 && r.size() >= 9) || (op == 189 && r.size() >= 12)) {
            std::vector<POSE>& track = cars[r[1]];
            if (track.empty())
                continue;
            POSE pose = track.back();
            GAME::UnpackDirection(r.data() + 2, pose.forward);
            for (int i = 0; i < 3; ++i) {
                const int step = op == 188 ? static_cast<std::int8_t>(r[6 + i])
                                           : static_cast<std::int16_t>(r[6 + 2 * i] | (r[7 + 2 * i] << 8));
                pose.position[i] += 0.01f * static_cast<float>(step);
            }
            track.push_back(pose);
        }
    }
    return cars;
}

struct CAR_LINE {
    std::string name;
    float x, y, z, ground;
    bool player;
};

std::vector<CAR_LINE> CarLines(const std::string& output) {
    std::vector<CAR_LINE> lines;
    const std::regex line(
        "Road car: (\\w+) side \\d at \\((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\\) heading -?[0-9.]+ speed "
        "-?[0-9.]+ hit points \\d+ ground (-?[0-9.]+)( player)?");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
        lines.push_back(CAR_LINE{(*it)[1], std::stof((*it)[2]), std::stof((*it)[3]), std::stof((*it)[4]),
                                 std::stof((*it)[5]), (*it)[6].matched});
    return lines;
}

// The hit points of the side-0 truck standing at "x, y" at the mission's
// end, by its line; INT_MAX without the line.
int StandingHitPoints(const std::string& output, const std::string& at) {
    std::smatch line;
    const std::regex pattern("Road car: truck side 0 at \\(" + at +
                             ", [0-9.]+\\) heading -?[0-9.]+ speed 0.00 hit points (-?\\d+)");
    return std::regex_search(output, line, pattern) ? std::stoi(line[1]) : INT_MAX;
}

// The count of "<kind> rounds fired into the mission: n" at the mission's
// end; -1 without the line.
int RoundsFired(const std::string& output, const std::string& kind) {
    std::smatch line;
    return std::regex_search(output, line, std::regex(kind + " rounds fired into the mission: (\\d+)"))
               ? std::stoi(line[1])
               : -1;
}

// The program run over the scenario "convoy.cfg" with the debug log, and
// the input script when one is given.
APP_TEST::RUN RunConvoy(TESTING::SCRATCH_FOLDER& folder, const char* scenario, const char* input,
                        const char* frameLimit, const char* frameTime = nullptr) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    folder.Put("convoy.cfg", scenario);
    if (input != nullptr) {
        folder.Put("input.txt", input);
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    }
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    std::vector<std::string> arguments{frameLimit, "-exec=convoy.cfg", "/AI:TeamCombat"};
    if (frameTime != nullptr)
        arguments.insert(arguments.begin(), frameTime);
    APP_TEST::RUN run = APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(), arguments);
    unsetenv("VEXGAME_INPUT_SCRIPT");
    unsetenv("VEXGAME_DEBUG_LOG");
    return run;
}

TEST(ProgramRoadCarsTest, TheDrivenCarMovesAlongItsHeadingAndTheOthersStand) {
    TESTING::SCRATCH_FOLDER folder{"vexgame-roadcars"};
    // Shift+R starts the film at frame 20; Ctrl+Up is held from frame 40 to 140.
    const APP_TEST::RUN run = RunConvoy(folder,
                                        "mission_plane \"Fighter_One air player\"\r\n"
                                        "mission_unit \"truck-us 1285 60 3 player\"\r\n"
                                        "mission_unit \"truck-gb 255 -1280\"\r\n",
                                        "# frame event\n20 key 225\n21 key 21\n22 keyup 21\n23 keyup 225\n"
                                        "40 key 224\n41 key 82\n141 keyup 82\n142 keyup 224\n",
                                        "-framelimit=220");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::vector<CAR_LINE> cars = CarLines(run.output);
    ASSERT_EQ(cars.size(), 4u) << run.output;
    const CAR_LINE& driven = cars[0];
    EXPECT_TRUE(driven.player) << run.output;
    EXPECT_NEAR(driven.x, 1285.0f, 0.5f) << "straight along +y";
    EXPECT_GT(driven.y, 80.0f) << run.output;
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_FALSE(cars[i].player);
        EXPECT_FLOAT_EQ(cars[i].x, 1285.0f);
        EXPECT_LT(cars[i].y, 60.0f) << "standing behind where the first was made";
    }
    for (const CAR_LINE& car : cars) EXPECT_NEAR(car.z, car.ground, 0.05f) << car.name << run.output;
    EXPECT_NEAR(cars[3].z, 2.0f, 0.05f) << "on the bridge's deck";
    EXPECT_NE(run.output.find("Smoke source: kind 2 at (1285.0, "), std::string::npos)
        << "the driven car's exhaust";

    std::smatch convoy;
    ASSERT_TRUE(std::regex_search(
        run.output, convoy, std::regex("Convoy: truck of 3 at \\((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\\)")))
        << run.output;
    EXPECT_NEAR(std::stof(convoy[2]), (cars[0].y + cars[1].y + cars[2].y) / 3.0f, 0.1f);

    std::vector<std::string> films;
    if (std::filesystem::exists(folder.Path() + "/FILM"))
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "/FILM"))
            films.push_back(entry.path().string());
    ASSERT_EQ(films.size(), 1u) << run.output;
    const std::map<int, std::vector<POSE>> filmed = RoadCarPoses(APP_TEST::ReadFile(films[0]));
    ASSERT_EQ(filmed.size(), 4u);
    int moved = 0;
    for (const auto& [number, track] : filmed) {
        ASSERT_GE(track.size(), 2u) << number;
        const POSE& first = track.front();
        const POSE& last = track.back();
        const float dx = last.position[0] - first.position[0], dy = last.position[1] - first.position[1];
        if (std::hypot(dx, dy) < 0.1f)
            continue;
        ++moved;
        EXPECT_GT(dx * first.forward[0] + dy * first.forward[1], 20.0f) << "along its heading";
        EXPECT_NEAR(dx * first.forward[1] - dy * first.forward[0], 0.0f, 0.5f) << "and not across it";
    }
    EXPECT_EQ(moved, 1) << "only the driven car";
}

// The flight's brake key (B) held reaches the car the player drives: its
// throttle drops to nothing, so that driven the same 60 frames and then
// braked it stands short of one left to run on.
TEST(ProgramRoadCarsTest, TheBrakeKeyBrakesTheDrivenCar) {
    float speed[2] = {}, y[2] = {};
    for (const bool braked : {false, true}) {
        SCOPED_TRACE(braked);
        TESTING::SCRATCH_FOLDER folder{"vexgame-roadcar-brake"};
        const std::string input =
            std::string("# frame event\n40 key 224\n41 key 82\n101 keyup 82\n102 keyup 224\n") +
            (braked ? "103 key 5\n200 keyup 5\n" : "");
        const APP_TEST::RUN run = RunConvoy(folder,
                                            "mission_plane \"Fighter_One air player\"\r\n"
                                            "mission_unit \"truck-us 1285 60 1 player\"\r\n",
                                            input.c_str(), "-framelimit=220");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::smatch line;
        ASSERT_TRUE(
            std::regex_search(run.output, line,
                              std::regex("Road car: truck side 0 at \\(-?[0-9.]+, (-?[0-9.]+), -?[0-9.]+\\) "
                                         "heading -?[0-9.]+ speed (-?[0-9.]+)")))
            << run.output;
        y[braked ? 1 : 0] = std::stof(line[1]);
        speed[braked ? 1 : 0] = std::stof(line[2]);
    }
    // Left to run it still goes at 14 m/s, some 106 m up the road; braked it
    // stands some 30 m short of that.
    EXPECT_GT(speed[0], 5.0f);
    EXPECT_EQ(speed[1], 0.0f);
    EXPECT_LT(y[1], y[0] - 10.0f);
}

// A rocket fired along the road into a standing truck strikes it: the
// truck takes the hit through its own damage rule, burns and stands as a
// wreck to the mission's end. Farther along the road a German anti-aircraft
// half-track, its gun's mount, cradle and two muzzles following the gun,
// fires on a second truck 150 m ahead of it once its gunner wakes (one
// second a frame) and destroys it; by the lake a German rifleman's shots
// destroy a third.
TEST(ProgramRoadCarsTest, ARocketACarsGunAndARiflemansShotsDestroyTheTrucksTheyStrike) {
    TESTING::SCRATCH_FOLDER folder{"vexgame-roadcar-hit"};
    const APP_TEST::RUN run = RunConvoy(folder,
                                        "mission_plane \"Fighter_One air player\"\r\n"
                                        "mission_unit \"truck-us 1285 60\"\r\n"
                                        "mission_fire_rocket \"1285 -40 1.5 0 1 0 300\"\r\n"
                                        "mission_unit \"truck-us 1285 600\"\r\n"
                                        "mission_unit \"aacar-ge 1285 450\"\r\n"
                                        "mission_unit \"truck-us 255 -1330\"\r\n"
                                        "mission_unit \"soldier-ge 255 -1400 1\"\r\n",
                                        nullptr, "-framelimit=40", "-fixedframe=1000");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The rocket's 500 less the truck's armour 2 from its 60 hit points.
    EXPECT_NE(run.output.find("Road car: truck of side 0 hit by a shot of power 500: hit points -438\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Shot hit an object of type 4\n"), std::string::npos) << "the road car's type";
    EXPECT_NE(run.output.find("Smoke source: kind 2 at (1285.0, 60.0, "), std::string::npos) << "it burns";
    const std::size_t line = run.output.find("Road car: truck side 0 at (1285.00, 60.00, ");
    ASSERT_NE(line, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" speed 0.00 hit points -438 ground", line), std::string::npos)
        << "a wreck where it stood at the mission's end: " << run.output.substr(line, 120);
    EXPECT_NE(run.output.find("Road car gun parts of AIUNITS/AACAR.O6: 1 turning, 1 tilting, 2 fires\n"),
              std::string::npos)
        << run.output;
    EXPECT_GT(RoundsFired(run.output, "Car"), 0) << run.output;
    // The half-track's 20 mm rounds (power 20 against armour 2) strike the
    // truck ahead of it until it is a wreck.
    EXPECT_NE(run.output.find("Road car: truck of side 0 hit by a shot of power 20: hit points 42\n"),
              std::string::npos)
        << run.output;
    EXPECT_LE(StandingHitPoints(run.output, "1285.00, 600.00"), 0) << "a wreck at the mission's end";
    // A German rifleman's bullets destroy the truck 70 m ahead of him.
    EXPECT_GT(RoundsFired(run.output, "Soldier"), 0) << run.output;
    EXPECT_LE(StandingHitPoints(run.output, "255.00, -1330.00"), 0) << "the rifleman's truck a wreck";
}

}  // namespace
