// The program's per-tick collision check between the player's plane and the
// computer planes, with the fighters' collision definitions the game data
// carries: a computer fighter
// flying head-on at the player's fighter rams it, and the debug log shows
// the flight's end and the other plane's. The same check between the
// player's fighter and a parachutist hanging in its path: the box of the
// fighter the figure's points lie in decides. A figure of the other side
// held in the fire of the player's guns takes the player's hits.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/tests/app_test_support.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProgramRamTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        const std::string startupData = FileBytes(std::string(OXLIN_RUN_FOLDER) + "/Data.o6");
        ASSERT_FALSE(startupData.empty()) << "the build makes Data.o6 in " << OXLIN_RUN_FOLDER;
        folder.Put("Data.o6", startupData);
        APP_TEST::PlaceGameArchive(folder.Path());
        for (const char* model : {"FIGHTER1", "FIGHTER1_LO", "FIGHTER1_SH"})
            std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/" + model, folder.Path() + "/" + model,
                                  std::filesystem::copy_options::recursive);
        // The parachutists' models: only a drawn parachutist stands in the plane cells.
        std::filesystem::create_directories(folder.Path() + "/PLANES");
        std::filesystem::copy(std::string(OXLIN_RUN_FOLDER) + "/PLANES/PARA", folder.Path() + "/PLANES/PARA",
                              std::filesystem::copy_options::recursive);
    }

    // The AI host's mission with the planes the commands ask for, with the
    // debug log.
    APP_TEST::RUN Run(const std::string& commands, int frames) {
        folder.Put("planes.cfg", commands);
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        const APP_TEST::RUN run = APP_TEST::RunProgram(
            VEXGAME_FAKE_PATH, folder.Path(),
            {"-framelimit=" + std::to_string(frames), "-exec=planes.cfg", "/AI:TeamCombat"});
        unsetenv("VEXGAME_DEBUG_LOG");
        return run;
    }

    TESTING::SCRATCH_FOLDER folder{"vexgame-ram"};
};

// The computer fighter starts 200 units ahead of the player's at its height
// and flies at it: within a second its nose lies in the player's boxes. The
// player's flight ends rammed (result 4) and the computer plane, which no
// pilot record holds, explodes and goes.
TEST_F(ProgramRamTest, AComputerFighterFlyingHeadOnRamsThePlayersFighter) {
    const APP_TEST::RUN run =
        Run("mission_plane \"Fighter_One air player\"\r\nmission_plane \"Fighter_One air ram\"\r\n", 80);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::size_t started = run.output.find("Plane started: ");
    ASSERT_NE(started, std::string::npos) << run.output;
    const std::size_t nameEnd = run.output.find(" at (", started);
    ASSERT_NE(nameEnd, std::string::npos) << run.output;
    const std::string other = run.output.substr(started + 15, nameEnd - started - 15);
    const std::size_t ended = run.output.find("Flight ended by a collision: 4\n", started);
    ASSERT_NE(ended, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Player's loss: code 0x04 ", ended), std::string::npos) << run.output;
    const std::size_t result = run.output.find("Flight result: ", ended);
    ASSERT_NE(result, std::string::npos) << run.output;
    EXPECT_NE(run.output.substr(result, run.output.find('\n', result) - result).find(other),
              std::string::npos)
        << "the result names the other plane " << other << run.output;
    EXPECT_NE(run.output.find("Plane rammed: " + other + "\n", ended), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Plane at the mission's end: " + other), std::string::npos) << "it went";
}

// A crew member of a parked computer fighter hangs under its canopy where
// the player's fighter passes. The box of the player's fighter that the
// figure's points lie in is the contact kind: the right wing (part 2) rams
// him, which ends the player's flight (result 4); the left
// wing (part 1) bounces him off, sent away faster than the fighter flies at
// him; the fuselage (part 0) does nothing.
TEST_F(ProgramRamTest, TheBoxOfThePlayersFighterAParachutistTouchesDecidesTheRam) {
    struct CASE {
        const char* words;
        const char* where;
        bool rammed, bounced;
    };
    const CASE cases[] = {
        {"jumper", "right wing", true, false},
        {"jumper left", "left wing", false, true},
        {"jumper middle", "fuselage", false, false},
    };
    for (const CASE& c : cases) {
        const APP_TEST::RUN run =
            Run("mission_plane \"Fighter_One air player\"\r\nmission_plane \"Fighter_One ground " +
                    std::string(c.words) + "\"\r\n",
                260);
        EXPECT_EQ(run.exitCode, 0) << c.where << run.output;
        const std::size_t inPath = run.output.find(std::string("Parachutist in the player's path: "));
        ASSERT_NE(inPath, std::string::npos) << c.where << run.output;
        const std::size_t nameEnd = run.output.find(" at the ", inPath);
        const std::string name = run.output.substr(inPath + 34, nameEnd - inPath - 34);
        EXPECT_EQ(run.output.substr(nameEnd + 8, run.output.find('\n', nameEnd) - nameEnd - 8), c.where)
            << run.output;
        const std::size_t ended = run.output.find("Flight ended by a collision: 4\n", inPath);
        // Both fighters fly for one side: the ram reaches him but does not kill him.
        const std::size_t rammed = run.output.find("Parachutist rammed: " + name + "\n", inPath);
        EXPECT_EQ(ended != std::string::npos, c.rammed) << c.where << run.output;
        EXPECT_EQ(rammed != std::string::npos, c.rammed) << c.where << run.output;
        EXPECT_EQ(run.output.find("Flight ended by a collision: "), ended) << "nothing before" << c.where;
        const std::size_t bounced = run.output.find("Parachutist bounced off a plane: " + name, inPath);
        EXPECT_EQ(bounced != std::string::npos, c.bounced) << c.where << run.output;
        if (bounced == std::string::npos)
            continue;
        // Sent off at half again the fighter's approach, which flies at well over 20.
        const std::size_t speedAt = run.output.find(" at ", bounced);
        ASSERT_NE(speedAt, std::string::npos) << run.output;
        EXPECT_GT(std::atof(run.output.c_str() + speedAt + 4), 20.0) << run.output;
    }
}

// A crew member of the other side hangs under its canopy on the line of the
// player's first fixed gun, 25 units ahead of its muzzle; the fire key held
// from frame 20 fires the guns into him: the log shows him hit by the
// player. Without the fire key he hangs there unhit.
TEST_F(ProgramRamTest, ThePlayersRoundsHitAParachutistOnHisGunLine) {
    for (const bool firing : {true, false}) {
        folder.Put("input.txt", firing ? "# frame event\n20 key 44\n250 keyup 44\n" : "# frame event\n");
        setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
        const APP_TEST::RUN run =
            Run("mission_plane \"Fighter_One air player\"\r\nmission_plane \"Fighter_One ground jumper "
                "guns\"\r\n",
                260);
        unsetenv("VEXGAME_INPUT_SCRIPT");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::size_t inPath = run.output.find("Parachutist in the player's path: ");
        ASSERT_NE(inPath, std::string::npos) << run.output;
        const std::size_t nameEnd = run.output.find(" at the ", inPath);
        const std::string name = run.output.substr(inPath + 34, nameEnd - inPath - 34);
        EXPECT_EQ(run.output.compare(nameEnd, 17, " at the gun line\n"), 0) << run.output;
        const bool hit =
            run.output.find("Parachutist hit by the player: " + name + "\n") != std::string::npos;
        EXPECT_EQ(hit, firing) << run.output;
    }
}

}  // namespace
