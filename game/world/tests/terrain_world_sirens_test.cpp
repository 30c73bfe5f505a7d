/*
 * Steps a TRN_SCENE's siren through rise, loop and fall against a fake SCENE_SIRENS with a log and
 * a settable clock. StartSiren adds a gun, UpdateSiren takes guns off and lets the hold run out,
 * and SirenSoundFinished reports that a sound has played to its end. Tests compare the log taken
 * since the last look, so the order of calls counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "world/terrain_world/world_files.h"
#include "world/testing/fake_scene_sirens.h"

namespace {

using namespace TERRAIN_WORLD;
using LOG = std::vector<std::string>;

class SceneSirens : public ::testing::Test {
protected:
    void SetUp() override {
        GAME::Install<SCENE_SIRENS>(sirens);
        record.centre = {100, 200, 10};
        scene = std::make_unique<TRN_SCENE>(3, record, nullptr);
    }
    void TearDown() override {
        // The scene deletes its running sound through the service, so it has to go before the
        // service is removed.
        scene.reset();
        GAME::Remove<SCENE_SIRENS>();
    }
    // The log since the last call.
    LOG Taken() {
        LOG taken = sirens.log;
        sirens.log.clear();
        return taken;
    }

    GAME_TESTING::FAKE_SCENE_SIRENS sirens;
    SCENE_INSTANCE record;
    std::unique_ptr<TRN_SCENE> scene;
};

TEST_F(SceneSirens, TheLastGunToStopLetsTheSirenFallAfterItsHold) {
    scene->StartSiren();
    // In the log, sound 4 is the rise, 6 the loop and 5 the fall.
    EXPECT_EQ(Taken(), (LOG{"start 4 scene 3", "record 3 start"}));
    sirens.now = 1000;
    scene->SirenSoundFinished();  // risen: loop, held until 6000
    scene->StartSiren();          // a second gun
    EXPECT_EQ(Taken(), (LOG{"start 6 scene 3"}));
    sirens.now = 2000;
    scene->UpdateSiren(1);  // one of two stops
    scene->UpdateSiren(0);
    EXPECT_EQ(Taken(), LOG{});
    sirens.now = 3000;
    scene->UpdateSiren(1);  // the last stops: held on
    EXPECT_EQ(Taken(), (LOG{"record 3 end"}));
    sirens.now = 5999;
    scene->UpdateSiren(0);
    EXPECT_EQ(Taken(), LOG{});
    // The hold ends at exactly 6000, 5000 after the loop began. The loop is deleted because it
    // would not end by itself.
    sirens.now = 6000;
    scene->UpdateSiren(0);
    EXPECT_EQ(Taken(), (LOG{"delete 2", "start 5 scene 3"}));
    scene->SirenSoundFinished();
    scene->UpdateSiren(0);
    EXPECT_EQ(Taken(), LOG{});
    EXPECT_EQ(scene->sirenSound, 0);
}

TEST_F(SceneSirens, AGunStartingWhileTheSirenFallsRaisesItAgain) {
    scene->StartSiren();
    scene->SirenSoundFinished();
    scene->UpdateSiren(1);
    sirens.now = 7000;
    scene->UpdateSiren(0);  // falling now
    Taken();
    scene->StartSiren();
    // A gun during the fall only sets this flag; the rise starts after the fall has ended.
    EXPECT_EQ(scene->sirenRestart, 1);
    EXPECT_EQ(Taken(), LOG{});  // the fall plays out first
    scene->SirenSoundFinished();
    scene->UpdateSiren(0);
    EXPECT_EQ(Taken(), (LOG{"start 4 scene 3"}));
    EXPECT_EQ(scene->sirenRestart, 0);
}

TEST_F(SceneSirens, ARiseEndingWithoutGunsFalls) {
    scene->StartSiren();
    scene->UpdateSiren(1);
    Taken();
    scene->SirenSoundFinished();
    // The only gun stopped during the rise, so the loop is skipped.
    EXPECT_EQ(Taken(), (LOG{"start 5 scene 3"}));
}

TEST_F(SceneSirens, CountsStayWithinTheGunsThatFire) {
    scene->UpdateSiren(1);  // a stop without a start
    EXPECT_EQ(scene->sirenCount, 0);
    EXPECT_EQ(Taken(), LOG{});
    // A film playing back silences the scene at the first stop.
    sirens.missionRuns = false;
    scene->StartSiren();
    scene->StartSiren();
    // Without a running mission one stop clears both guns, where it would otherwise leave one.
    scene->UpdateSiren(1);
    EXPECT_EQ(scene->sirenCount, 0);
}

TEST_F(SceneSirens, ASceneTakesItsSoundAlongWhenDeleted) {
    scene->StartSiren();
    Taken();
    scene.reset();
    EXPECT_EQ(Taken(), (LOG{"delete 1"}));
}

}  // namespace
