// A played film's general answers in its world: record 45's sound plays at
// the listener; record 24 turns a scene of the film's world to the side it
// names (the reader gives the new side forwards, the old one backwards; 15
// is neutral, other sides beyond the game's camps are refused), and leaves
// the scenes alone while no film world is loaded; records 30 and 31
// place the camera the recede view starts from as it was recorded; records
// 26 and 27 start their effect again where it was filmed, forwards and in
// the film's world only, recording nothing; record 177 aims the watched
// film plane's selected gunner's gun.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/events/time_events.h"
#include "base/testing/scoped_interface.h"
#include "cockpit/tests/view_test_support.h"
#include "cockpit/view_camera.h"
#include "cockpit/view_control.h"
#include "film/reader/film_scene_records.h"
#include "film/writer/film_effect_services.h"
#include "scene/objects/scene_object.h"
#include "sortie/film/film_world_replay.h"
#include "sound/sound_sources.h"
#include "sound/testing/counting_channels.h"
#include "world/effect_makers.h"
#include "world/engine_effects.h"
#include "world/objects/interface_object.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"
#include "world/testing/fake_terrain_worlds.h"

namespace {

TEST(FilmWorldAnswers, RecordFortyFiveSoundsAtTheListener) {
    constexpr unsigned char kWave[4] = {};
    GAME::SOUND::DefineSound(76, {50.0f, 500.0f, 1.0f / 450.0f, 0, 0, 1.0f}, GAME::SOUND::WAVE{kWave, 4});
    SOUND_TESTING::COUNTING_CHANNELS channels;
    SORTIE::FILM_WORLD_REPLAY replay;
    replay.PlaySound(76);
    ASSERT_EQ(GAME::SOUND::ActiveSourceCount(), 1);
    EXPECT_EQ(GAME::SOUND::FirstSource()->definition, GAME::SOUND::Definition(76));
    EXPECT_EQ(GAME::SOUND::FirstSource()->flags & GAME::SOUND::kKindMask, GAME::SOUND::SOURCE_DYNAMIC_CAMERA);
    replay.PlaySound(77);
    EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 1) << "a number the sound table lacks plays nothing";
    GAME::SOUND::DeleteAllSources();
    GAME::SOUND::ClearSounds();
}

TEST(FilmWorldAnswers, ASceneSideRecordTurnsTheFilmWorldsScene) {
    GAME_TESTING::FAKE_TERRAIN_WORLDS worlds;
    worlds.terrainExists = [](int) { return true; };
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> installed{worlds};
    TERRAIN_WORLD::SCENE_INSTANCE record;
    auto& scenes = TERRAIN_WORLD::WorldTables().scenes;
    scenes.push_back(std::make_unique<TERRAIN_WORLD::TRN_SCENE>(0, record, nullptr));
    scenes.back()->camp = 1;
    {
        SORTIE::FILM_WORLD_REPLAY replay;
        replay.SetSceneSide(0, 2);
        EXPECT_EQ(scenes[0]->camp, 1) << "no film world: the scenes are not the film's";
        replay.LoadWorld(3);
        replay.SetSceneSide(0, 2);
        EXPECT_EQ(scenes[0]->camp, 2) << "forwards the new side";
        replay.SetSceneSide(0, 1);
        EXPECT_EQ(scenes[0]->camp, 1) << "backwards the old one";
        replay.SetSceneSide(5, 2);
        replay.SetSceneSide(-1, 2);
        EXPECT_EQ(scenes[0]->camp, 1) << "no such scene";
        replay.SetSceneSide(0, 9);
        EXPECT_EQ(scenes[0]->camp, 1) << "no camp of the game";
        replay.SetSceneSide(0, 15);
        EXPECT_EQ(scenes[0]->camp, -1) << "the four bits of a neutral scene's -1";
        replay.Stopped();
    }
    scenes.clear();
    GAME::TIME_EVENTS::Reset();
}

// The recorder writes the recede view's third row (up) as the forward
// vector and its second (the nose) as the up vector; the reader's third
// axis is their cross product.
// The turret of a film plane is the gun its gunner's gun records fire;
// record 177 aims it once the player sits in the watched plane with that
// turret selected. A number that is no film plane has no turret.
TEST(FilmWorldAnswers, TheTurretAimRecordAimsTheWatchedPlanesGunnersGun) {
    COCKPIT_TESTING::FAKE_VIEW_HOST host;
    host.filmPlays = true;
    GAME_TESTING::SCOPED_INTERFACE<COCKPIT::VIEW_HOST> installed{host};
    COCKPIT::ResetView();
    {
        SORTIE::FILM_WORLD_REPLAY replay;
        FILM_REPLAY::PLANE_BIRTH birth;
        birth.number = 12;
        birth.typeIndex = 999;  // no type of the game: a track without a model
        replay.CreatePlane(birth);
        EXPECT_EQ(replay.Turret(13, 1), nullptr) << "no film plane 13";
        EXPECT_EQ(replay.Turret(12, -1), nullptr);
        FILM::FILM_GUN* gun = replay.Turret(12, 1);
        ASSERT_NE(gun, nullptr);
        EXPECT_EQ(replay.Gun(172, SORTIE::FILM_PLANE_GUNS::GunnerOwner(12, 1)), gun);
        EXPECT_NE(replay.Turret(12, 2), gun);
        ASSERT_NE(replay.Planes().Object(12), nullptr);
        COCKPIT::FILM_TURRET_VIEW view;
        EXPECT_EQ(replay.TurretView(*replay.Planes().Object(12), 1, view), COCKPIT::FILM_TURRET::NO_TURRET)
            << "a plane of no type the game has has no turrets";
        INTERFACE_OBJECT other(nullptr, "other", nullptr, 0, false);
        EXPECT_EQ(replay.TurretView(other, 1, view), COCKPIT::FILM_TURRET::NO_FILM_PLANE);

        FILM::SCENE_RECORDS records(replay, nullptr);
        records.SetWatchedPlane(12);
        const std::vector<std::uint8_t> inPlane{11, 1}, select{178, 0x1F};
        // Behind to the right and down: across 0.6, along -0.8 (bit 15).
        const std::vector<std::uint8_t> aim{177, 0x00, 0xE0, 6258 & 0xFF, 6258 >> 8};
        records.Handle(inPlane, true, 0);
        records.Handle(select, true, 0);
        records.Handle(aim, true, 0);
        EXPECT_NEAR(gun->HorizontalSine(), 0.6f, 1e-4f);
        EXPECT_NEAR(gun->HorizontalCosine(), -0.8f, 1e-3f);
        EXPECT_NEAR(gun->VerticalSine(), -8192.0f / 16383, 1e-5f);
        replay.Stopped();
    }
    COCKPIT::ResetView();
}

TEST(FilmWorldAnswers, ThePlacedCameraRecordsPlaceTheRecedeViewsCamera) {
    COCKPIT_TESTING::FAKE_VIEW_HOST host;
    host.filmPlays = true;
    GAME_TESTING::SCOPED_INTERFACE<COCKPIT::VIEW_HOST> installed{host};
    COCKPIT::ResetView();
    SORTIE::FILM_WORLD_REPLAY replay;
    ASSERT_EQ(COCKPIT::SetViewMode(COCKPIT::VIEW_RECEDE, nullptr, true), 1);
    // A plane at (3000, 2000, 500) flying east: right is south.
    const std::array<float, 3> centre{3000.0f, 2000.0f, 500.0f};
    const std::array<float, 3> up{0.0f, 0.0f, 1.0f}, nose{1.0f, 0.0f, 0.0f}, side{0.0f, 1.0f, 0.0f};
    replay.SetPlacedCamera(centre, {up, nose, side});
    const COCKPIT::VIEW_STATE& view = COCKPIT::View();
    EXPECT_FLOAT_EQ(view.orbitCentre[0], 3000.0f);
    EXPECT_FLOAT_EQ(view.recedeMatrix[0][1], -1.0f) << "right is south";
    std::unique_ptr<OBJECT> camera{COCKPIT_TEST::NewCamera()};
    COCKPIT::UpdateViewCamera(*camera);
    // The recede view starts 10 right of and 10 below the centre, looking
    // 30 ahead of it.
    const MATRIX4& m = camera->localMatrix;
    EXPECT_NEAR(m.m[3][0], 3000.0f, 1e-3f);
    EXPECT_NEAR(m.m[3][1], 1990.0f, 1e-3f);
    EXPECT_NEAR(m.m[3][2], 490.0f, 1e-3f);
    const float length = std::sqrt(30.0f * 30.0f + 10.0f * 10.0f);
    EXPECT_NEAR(m.m[2][0], 30.0f / length, 1e-4f);
    EXPECT_NEAR(m.m[2][1], 10.0f / length, 1e-4f);
    replay.Stopped();
    COCKPIT::ResetView();
}

struct EFFECT_CALLS final : EFFECT_MAKERS, FILM::FILM_EFFECT_SERVICES {
    std::vector<std::string> calls;
    int recorded = 0;
    bool Showing() override { return true; }
    OBJECT* MakeSprite(int type) override { return Made("sprite " + std::to_string(type)); }
    OBJECT* MakeParticleSystem(int type, int parameter) override {
        return Made("particles " + std::to_string(type) + " " + std::to_string(parameter));
    }
    void PutHitEffect(OBJECT&, int kind, const VECTOR3&) override {
        calls.push_back("hit " + std::to_string(kind));
    }
    void PlayStaticSound(int number, const VECTOR3& at) override {
        calls.push_back("sound " + std::to_string(number) + At(at));
    }
    bool Recording() override { return true; }
    void RecordFilm(const std::vector<std::uint8_t>&) override { ++recorded; }
    OBJECT* Made(const std::string& call) {
        calls.push_back(call);
        return new OBJECT();
    }
    static std::string At(const VECTOR3& p) {
        return " at " + std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y)) + "," +
               std::to_string(std::lround(p.z));
    }
};

TEST(FilmWorldAnswers, EffectRecordsStartTheirEffectsAgainForwards) {
    EFFECT_CALLS effects;
    GAME_TESTING::SCOPED_INTERFACE<EFFECT_MAKERS> makers{effects};
    EFFECT_SERVICES::SetCurrent(&effects);
    GAME_TESTING::FAKE_TERRAIN_WORLDS worlds;
    worlds.terrainExists = [](int) { return true; };
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> installed{worlds};
    const VECTOR3 at{1200.0f, -3400.0f, 250.0f};
    const std::vector<std::uint8_t> withSound = OXLIN_INTERFACE::EffectRecord(4, at, 7);
    const std::vector<std::uint8_t> silent = OXLIN_INTERFACE::EffectRecord(2, at, -1);
    const std::vector<std::uint8_t> withParameter = OXLIN_INTERFACE::EffectWithParameterRecord(at, 9, 25);
    {
        SORTIE::FILM_WORLD_REPLAY replay;
        replay.Record(withSound, true);
        EXPECT_TRUE(effects.calls.empty()) << "no film world loaded";
        replay.LoadWorld(3);
        replay.Record(withSound, false);
        EXPECT_TRUE(effects.calls.empty()) << "backwards nothing";
        replay.Record(withSound, true);
        replay.Record(silent, true);
        replay.Record(withParameter, true);
        replay.Record(std::vector<std::uint8_t>(withSound.begin(), withSound.end() - 1), true);
        EXPECT_EQ(effects.calls, (std::vector<std::string>{"particles 4 0", "sound 7 at 1200,-3400,250",
                                                           "sprite 2", "particles 25 9"}))
            << "255 is no sound; a short record starts nothing";
        ASSERT_EQ(OXLIN_INTERFACE::RunningCount(), 3);
        EXPECT_EQ(effects.recorded, 0) << "a replayed effect is not filmed again";
        replay.Stopped();
    }
    OXLIN_INTERFACE::StopAllEffects();
    EFFECT_SERVICES::SetCurrent(nullptr);
    GAME::TIME_EVENTS::Reset();
}

}  // namespace
