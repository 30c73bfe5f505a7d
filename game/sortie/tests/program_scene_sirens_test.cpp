// The program's scene sirens over the game's sound and the film being
// recorded: a gun's start raises the rising sound at the scene and writes
// record 182; the rise ending by itself starts the loop at the next frame's
// step; once the last gun stopped and the hold passed the loop gives way to
// the falling sound (record 183 at the stop); the fall ending leaves the
// siren silent. A scene going takes its sound with it; without sound the
// film still holds the siren; a loaded scene whose guns fire sounds once
// the sound is no longer muted.

#include "sortie/world/program_scene_sirens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "film/testing/film_opcodes.h"
#include "film/writer/film_writer.h"
#include "mission/testing/fake_game_clock.h"
#include "mission/testing/fake_mission_runtime.h"
#include "sound/sound_sources.h"
#include "sound/testing/counting_channels.h"
#include "testing/scratch_folder.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace {

namespace S = GAME::SOUND;
using TERRAIN_WORLD::TRN_SCENE;

constexpr unsigned char kWave[4] = {};

// The sounding sources' numbers, newest first.
std::vector<int> Playing() {
    std::vector<int> numbers;
    for (S::SOURCE* s = S::FirstSource(); s != nullptr; s = s->next)
        numbers.push_back(s->definition == S::Definition(TRN_SCENE::kSirenRise)   ? 4
                          : s->definition == S::Definition(TRN_SCENE::kSirenFall) ? 5
                                                                                  : 6);
    return numbers;
}

class ProgramSceneSirens : public ::testing::Test {
protected:
    void SetUp() override {
        // Heard from the reset place whatever listened before.
        S::ResetListener();
        for (int number : {4, 5, 6})
            S::DefineSound(number, {50.0f, 2500.0f, 1.0f / 2450.0f, number == 6 ? 1 : 0, 1, 0.6f},
                           S::WAVE{kWave, 4});
        runtime.missionExists = [] { return true; };
        GAME::Install<MISSION_RUNTIME>(runtime);
        GAME::Install<SCENE_SIRENS>(sirens);
        record.centre = {100, 200, 10};
        scene = std::make_unique<TRN_SCENE>(7, record, nullptr);
    }
    void TearDown() override {
        scene.reset();
        FILM::SetRecorder(nullptr);
        GAME::Remove<SCENE_SIRENS>();
        GAME::Remove<MISSION_RUNTIME>();
        S::DeleteAllSources();
        S::ClearSounds();
    }
    // The frame: the sound module's update, then the sirens' step.
    void Frame() {
        S::UpdateSources();
        SORTIE::StepSceneSirens();
    }
    // The channels stop what plays once (a one-shot's end).
    void EndOneShots() {
        for (auto& channel : channels.channels)
            if (channel.source != nullptr && !channel.source->definition->loop)
                channel.playing = false;
    }
    std::vector<int> FilmRecords(FILM::WRITER& film) {
        film.Finish("");
        FILM::SetRecorder(nullptr);
        const std::string bytes = folder.Get("siren.Vex");
        return FILM_TESTING::FilmOpcodes(bytes, [](int op) { return op == 182 || op == 183; });
    }

    TESTING::SCRATCH_FOLDER folder{"scene-sirens"};
    SOUND_TESTING::COUNTING_CHANNELS channels;
    GAME_TESTING::FAKE_GAME_CLOCK clock{1000};
    GAME_TESTING::FAKE_MISSION_RUNTIME runtime;
    SORTIE::PROGRAM_SCENE_SIRENS sirens;
    TERRAIN_WORLD::SCENE_INSTANCE record;
    std::unique_ptr<TRN_SCENE> scene;
};

TEST_F(ProgramSceneSirens, RisesLoopsWhileTheGunFiresThenFallsAfterItsHoldIntoTheFilm) {
    FILM::WRITER film;
    ASSERT_TRUE(film.Open(folder.Path() + "/siren.Vex", 1, 0));
    FILM::SetRecorder(&film);

    scene->StartSiren();
    EXPECT_EQ((std::vector<int>{4}), Playing());
    ASSERT_NE(S::FirstSource(), nullptr);
    EXPECT_EQ(60.0f, S::FirstSource()->owner->Position()->z) << "50 above the scene's centre";
    Frame();
    EXPECT_EQ((std::vector<int>{4}), Playing()) << "still rising";
    EndOneShots();
    Frame();
    EXPECT_EQ((std::vector<int>{6}), Playing()) << "the rise ended: the loop";
    EXPECT_EQ(1, sirens.Sounding());

    clock.Now() += 2000;
    scene->UpdateSiren(1);  // the gun stops
    Frame();
    EXPECT_EQ((std::vector<int>{6}), Playing()) << "held 5 s from the loop's start";
    clock.Now() += 3001;
    Frame();
    EXPECT_EQ((std::vector<int>{5}), Playing()) << "the hold passed: falling";
    Frame();
    EndOneShots();
    Frame();
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(0, sirens.Sounding());
    EXPECT_EQ(0, scene->sirenSound);
    EXPECT_EQ((std::vector<int>{182, 183}), FilmRecords(film));
}

// A gun starting again while the siren falls makes it rise at the step
// after the fall; a scene that goes while its loop sounds takes the sound.
TEST_F(ProgramSceneSirens, RisesAgainAfterTheFallAndGoesWithItsScene) {
    scene->StartSiren();
    Frame();
    EndOneShots();
    Frame();
    scene->UpdateSiren(1);
    clock.Now() += 6000;
    Frame();
    ASSERT_EQ((std::vector<int>{5}), Playing());
    scene->StartSiren();
    Frame();
    EndOneShots();
    Frame();
    EXPECT_EQ((std::vector<int>{4}), Playing()) << "rising again";
    Frame();
    EndOneShots();
    Frame();
    EXPECT_EQ((std::vector<int>{6}), Playing());
    scene.reset();
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(0, sirens.Sounding());
    Frame();
}

// No sound device: no source is made, the film still holds the siren, and
// the scene's sound number stays 0.
TEST_F(ProgramSceneSirens, WithoutSoundTheFilmStillHoldsTheSiren) {
    S::ClearSounds();
    FILM::WRITER film;
    ASSERT_TRUE(film.Open(folder.Path() + "/siren.Vex", 1, 0));
    FILM::SetRecorder(&film);
    scene->StartSiren();
    Frame();
    EXPECT_EQ(0, scene->sirenSound);
    EXPECT_EQ(0, sirens.Sounding());
    scene->UpdateSiren(1);
    EXPECT_EQ((std::vector<int>{182, 183}), FilmRecords(film));
}

// A loaded scene whose gun started while the sound was muted (the paused
// mission) sounds the loop once the sound is back.
TEST_F(ProgramSceneSirens, ALoadedScenesFiringGunSoundsOnceTheMuteEnds) {
    auto& scenes = TERRAIN_WORLD::WorldTables().scenes;
    struct UNLOAD {
        decltype(scenes)& loaded;
        ~UNLOAD() { loaded.clear(); }
    } unload{scenes};
    scenes.push_back(std::move(scene));
    S::SetMute(1);
    scenes.back()->StartSiren();
    Frame();
    EXPECT_TRUE(Playing().empty());
    S::SetMute(0);
    Frame();
    EXPECT_EQ((std::vector<int>{6}), Playing());
    scenes.clear();
    EXPECT_TRUE(Playing().empty());
}

// While a film plays (no mission) the clock is the film's and a stop
// silences the count at once; nothing is written without a recording.
TEST_F(ProgramSceneSirens, OutsideAMissionAStopEndsTheCount) {
    runtime.missionExists = [] { return false; };
    EXPECT_FALSE(sirens.MissionRuns());
    EXPECT_EQ(1000, sirens.Now());
    scene->StartSiren();
    scene->StartSiren();
    scene->UpdateSiren(1);
    EXPECT_EQ(0, scene->sirenCount);
}

}  // namespace
