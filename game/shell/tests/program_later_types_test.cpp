// The later plane types in the whole program (vexgame on the recording
// renderer on fixed frame times, the AI host's team combat, with the debug
// log): the bomber's gunners fire from their turrets at a hostile fighter
// near them, the torpedo bomber armed with its torpedo releases it, and the
// transport loaded with paratroopers drops them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/tests/built_run_folder.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

class ProgramLaterTypes : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        APP_TEST::CopyBuiltRunFiles(folder.Path());
    }

    APP_TEST::RUN Run(const std::string& script, int frames) {
        folder.Put("planes.cfg", script);
        setenv("VEXGAME_DEBUG_LOG", "1", 1);
        const APP_TEST::RUN run =
            APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                                 {"-fixedframe=40", "-framelimit=" + std::to_string(frames),
                                  "-exec=planes.cfg", "/AI:TeamCombat"});
        unsetenv("VEXGAME_DEBUG_LOG");
        return run;
    }

    TESTING::SCRATCH_FOLDER folder{"vexgame-types"};
};

// The bomber's two gunner positions are its turrets' guns, worked by its
// computer gunners with no word asking for them, firing once past their
// first wake (10-15 s); no trigger is pressed.
TEST_F(ProgramLaterTypes, TheBombersTurretGunnersFireAtAHostileFighterNearThem) {
    const APP_TEST::RUN run =
        Run("mission_plane \"Bomber_One air\"\r\nmission_plane \"Fighter_One air target\"\r\n", 450);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::size_t at = run.output.find("Plane gunners: Bomber One(0)'s ");
    ASSERT_NE(at, std::string::npos) << run.output;
    int gunners = 0, rounds = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + at,
                          "Plane gunners: Bomber One(0)'s %d gunners fired %d rounds", &gunners, &rounds),
              2);
    EXPECT_EQ(gunners, 2);
    EXPECT_GT(rounds, 0);
    EXPECT_EQ(run.output.find("Plane guns: Bomber One(0)"), std::string::npos) << "no trigger was pressed";
}

// Armed for a torpedo attack, the torpedo bomber carries its one torpedo on
// the centre rack and lets it go.
TEST_F(ProgramLaterTypes, TheTorpedoBomberCarriesAndReleasesItsTorpedo) {
    const APP_TEST::RUN run = Run("mission_plane \"Torpedo_One air release torpedo\"\r\n", 150);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Plane armed: Torpedo One(0) racks 1 rockets 0 bombs 0 torpedoes 1"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Plane released: Torpedo One(0) rockets 0 bombs 0 drop tanks 0 torpedoes 1"),
              std::string::npos)
        << run.output;
}

// Loaded with paratroopers, the transport opens its cargo door and drops
// all eighteen, each with its parachute.
TEST_F(ProgramLaterTypes, TheTransportDropsItsParatroopers) {
    const APP_TEST::RUN run = Run("mission_plane \"Transport_One air release paratroopers\"\r\n", 200);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int made = 0;
    for (std::size_t at = run.output.find("Parachutist made: p kind 1"); at != std::string::npos;
         at = run.output.find("Parachutist made: p kind 1", at + 1))
        ++made;
    EXPECT_EQ(made, 18) << run.output;
    EXPECT_NE(run.output.find("Parachutists at the mission's end: made 18"), std::string::npos) << run.output;
}

}  // namespace
