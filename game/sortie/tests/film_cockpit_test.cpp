// The film's cockpit of a played plane: the records that set what its
// cockpit shows beyond the track (engines either way, the legs, flaps and
// inputs), the cockpit state read from the recorded flight (attitude of the
// track's axes, height above the ground under the first place, speeds,
// climb, engines), the film planes keeping it for each plane, and the
// film's cockpit scene of a type's files in the built game data.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cockpit/cockpit_descr.h"
#include "cockpit/cockpit_draw_controller.h"
#include "cockpit/view_state.h"
#include "files/read_file_system.h"
#include "gamedata/tests/archive_fixture.h"
#include "prefs/game_config.h"
#include "scene/objects/scene_object.h"
#include "sortie/film/film_cockpit_scene.h"
#include "sortie/film/film_cockpit_source.h"
#include "sortie/film/film_cockpit_values.h"
#include "sortie/film/film_plane_models.h"
#include "world/objects/object_models.h"

namespace {

using SORTIE::FILM_COCKPIT_VALUES;

constexpr float kPi = 3.14159265f;

// An engine entry: the throttle percent in 4 % steps over the state code,
// then the power percent.
std::vector<std::uint8_t> Entry(int throttlePercent, int state, int powerPercent) {
    return {static_cast<std::uint8_t>(((throttlePercent & 0xFC) << 1) | state),
            static_cast<std::uint8_t>(powerPercent), 0, 0};
}

TEST(FilmCockpitValues, TheEngineRecordsStepEitherWayAndTheOthersSetTheirValue) {
    // Two engines: new entries, then old ones.
    std::vector<std::uint8_t> engines{110, 0};
    for (const auto& e : {Entry(80, 1, 90), Entry(40, 2, 0), Entry(20, 1, 30), Entry(20, 1, 30)})
        engines.insert(engines.end(), e.begin(), e.end());
    FILM_COCKPIT_VALUES v;
    ASSERT_TRUE(SORTIE::ApplyFilmCockpitRecord(v, engines, true));
    EXPECT_EQ(v.engineCount, 2);
    EXPECT_FLOAT_EQ(v.engines[0].throttle, 0.8f);
    EXPECT_FLOAT_EQ(v.engines[0].power, 0.9f);
    EXPECT_TRUE(v.engines[0].running);
    EXPECT_EQ(v.engines[1].state, 2);
    EXPECT_FALSE(v.engines[1].running) << "state 2 does not run";
    ASSERT_TRUE(SORTIE::ApplyFilmCockpitRecord(v, engines, false));
    EXPECT_FLOAT_EQ(v.engines[0].throttle, 0.2f);
    EXPECT_TRUE(v.engines[1].running);

    struct CASE {
        std::vector<std::uint8_t> record;
        bool applied;
    };
    const CASE cases[] = {
        {{106, 0, 0}, true},            // all legs up
        {{119, 0, 255, 0, 51}, true},   // legs 1, 2 and 3
        {{107, 0, 255}, true},          // flaps down
        {{137, 0, 127}, true},          // roll right
        {{138, 0, 0x81}, true},         // yaw left (-127)
        {{139, 0, 0}, true},            // pitch centred
        {{107, 0}, false},              // short
        {{110, 0, 1, 2, 3, 4}, false},  // an engine record of another length
        {{102, 0, 50}, false},          // the lever: not the cockpit's
    };
    for (const CASE& c : cases)
        EXPECT_EQ(SORTIE::ApplyFilmCockpitRecord(v, c.record, true), c.applied) << int(c.record[0]);
    EXPECT_FLOAT_EQ(v.gear[0], 1.0f);
    EXPECT_FLOAT_EQ(v.gear[2], 0.2f);
    EXPECT_FLOAT_EQ(v.flaps, 1.0f);
    EXPECT_FLOAT_EQ(v.roll, 1.0f);
    EXPECT_FLOAT_EQ(v.yaw, -1.0f);
    EXPECT_FLOAT_EQ(v.pitch, 0.0f);
}

SORTIE::FILM_COCKPIT_PLANE Plane(std::array<float, 3> forward, std::array<float, 3> up) {
    SORTIE::FILM_COCKPIT_PLANE p;
    p.track.forward = forward;
    p.track.up = up;
    p.track.position = {0.0f, 0.0f, 1100.0f};
    p.track.velocity = {0.0f, 0.0f, 0.0f};
    p.startHeight = 100.0f;
    return p;
}

// The track's axes in the world (x east, y north, z up) give the heading
// from north towards east, the pitch nose up and the bank right wing down.
TEST(FilmCockpitState, TheTracksAxesGiveTheAttitude) {
    const float s = std::sin(kPi / 6.0f), c = std::cos(kPi / 6.0f);
    struct CASE {
        const char* name;
        std::array<float, 3> forward, up;
        float heading, pitch, bank;
    };
    const CASE cases[] = {
        {"north", {0, 1, 0}, {0, 0, 1}, 0.0f, 0.0f, 0.0f},
        {"east", {1, 0, 0}, {0, 0, 1}, kPi / 2.0f, 0.0f, 0.0f},
        {"west", {-1, 0, 0}, {0, 0, 1}, 3.0f * kPi / 2.0f, 0.0f, 0.0f},
        {"north climbing 30", {0, c, s}, {0, -s, c}, 0.0f, kPi / 6.0f, 0.0f},
        {"north, right wing 30 down", {0, 1, 0}, {s, 0, c}, 0.0f, 0.0f, kPi / 6.0f},
    };
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.name);
        COCKPIT::CBN_DRAW_STATE state;
        SORTIE::FillFilmCockpitState(Plane(k.forward, k.up), state);
        EXPECT_NEAR(state.heading, k.heading, 2e-3f);
        EXPECT_NEAR(state.pitch, k.pitch, 2e-3f);
        EXPECT_NEAR(state.bank, k.bank, 2e-3f);
    }
}

TEST(FilmCockpitState, SpeedsHeightClimbAndEnginesComeFromTheFlight) {
    const std::int32_t metric = GameConfig().metric;
    GameConfig().metric = 1;
    SORTIE::FILM_COCKPIT_PLANE p = Plane({0, 1, 0}, {0, 0, 1});
    p.track.velocity = {30.0f, 40.0f, -5.0f};
    p.track.time = 1000;
    p.time = 2000;  // flown on a second: 5 m lower
    p.engineCount = 2;
    p.values.engines[0] = {1, true, 0.8f, 0.9f};
    p.values.engines[1] = {2, false, 0.4f, 0.0f};
    p.values.flaps = 0.5f;
    p.values.roll = -0.25f;
    COCKPIT::CBN_DRAW_STATE s;
    SORTIE::FillFilmCockpitState(p, s);
    GameConfig().metric = metric;
    EXPECT_EQ(s.altitude, 995) << "above the ground under its first place";
    EXPECT_FLOAT_EQ(s.forwardAirVelocity, 40.0f);
    EXPECT_NEAR(s.trueAirspeed, std::sqrt(2525.0f), 1e-3f);
    EXPECT_FLOAT_EQ(s.horizontalSpeed, 50.0f);
    EXPECT_FLOAT_EQ(s.verticalSpeed, -5.0f);
    // The standard atmosphere at 1095 m: thinner air, a slower indicated speed.
    EXPECT_LT(s.airDensity, 1.225f);
    EXPECT_LT(s.indicatedSpeed, s.trueAirspeed * 0.96f);
    EXPECT_EQ(s.flightState, 1);
    EXPECT_EQ(s.engineCount, 2);
    EXPECT_TRUE(s.anyEngineRunning);
    EXPECT_FALSE(s.engineRunning[1]);
    EXPECT_FLOAT_EQ(s.meanEnginePower, 0.45f);
    EXPECT_FLOAT_EQ(s.meanThrottle, 0.6f);
    EXPECT_FLOAT_EQ(s.flapExtension, 0.5f);
    EXPECT_FLOAT_EQ(s.aileron, -0.25f);
}

// A film plane keeps what its cockpit shows from its birth: the ground's
// height under its first place (the sea's 0 without a world), its track
// and records; none once it has gone.
TEST(FilmCockpitPlanes, EachFilmPlaneKeepsItsCockpitsValues) {
    SORTIE::FILM_PLANE_MODELS planes;
    planes.Create(3, 999, false, {10.0f, 20.0f, 700.0f});  // a type the game has not: no model
    std::vector<std::uint8_t> engine{109, 3};
    for (const auto& e : {Entry(100, 1, 100), Entry(0, 0, 0)})
        engine.insert(engine.end(), e.begin(), e.end());
    planes.Apply(3, engine, true, 500);
    std::optional<SORTIE::FILM_COCKPIT_PLANE> plane = planes.CockpitPlane(3);
    ASSERT_TRUE(plane.has_value());
    EXPECT_FLOAT_EQ(plane->startHeight, 0.0f);
    EXPECT_FLOAT_EQ(plane->track.position[2], 700.0f);
    EXPECT_FLOAT_EQ(plane->values.engines[0].power, 1.0f);
    EXPECT_EQ(plane->engineCount, 1);
    EXPECT_FALSE(planes.CockpitPlane(4).has_value());
    planes.Destroy(3);
    EXPECT_FALSE(planes.CockpitPlane(3).has_value());
}

// The source reads nothing of a plane gone from the film but the settings
// and the clock.
TEST(FilmCockpitState, ThePlaneGoneLeavesTheFlightsValuesAtRest) {
    COCKPIT::COCKPIT_DESCR descr;
    SORTIE::FILM_COCKPIT_SOURCE source([] { return std::optional<SORTIE::FILM_COCKPIT_PLANE>(); }, descr);
    COCKPIT::CBN_DRAW_STATE s;
    s.trueAirspeed = 12.0f;
    source.ReadCockpitState(s);
    EXPECT_FLOAT_EQ(s.trueAirspeed, 12.0f);
    EXPECT_EQ(&source.Header(), &descr);
}

// Models made in code: the cockpit's model is an empty object.
struct CODE_MODELS : OBJECT_MODELS {
    OBJECT* Load(const char*, int) override { return new OBJECT; }
};

class FilmCockpitSceneTest : public SERVICES_TESTING::ARCHIVES {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        OBJECT_MODELS::SetCurrent(&models);
        COCKPIT::ResetView();
    }
    void TearDown() override {
        FILM::FilmCockpitScene().Drop();
        OBJECT_MODELS::SetCurrent(nullptr);
        COCKPIT::ResetView();
        ARCHIVES::TearDown();
    }
    CODE_MODELS models;
};

// The film's cockpit of the fighter's type: its description read, its
// model carrying the draw controller, the eye taken from it; a units
// change builds it again; a type without the files has none.
TEST_F(FilmCockpitSceneTest, TheTypesCockpitIsBuiltAndBuiltAgainWhenTheUnitsChange) {
    FILM::CBN_SCENE& scene = FILM::FilmCockpitScene();
    const auto plane = [] { return std::optional<SORTIE::FILM_COCKPIT_PLANE>(SORTIE::FILM_COCKPIT_PLANE{}); };
    EXPECT_FALSE(scene.Build("NO_SUCH_CP", plane));
    EXPECT_EQ(scene.Descr(), nullptr);
    EXPECT_EQ(scene.Model(), nullptr);
    ASSERT_TRUE(scene.Build("FIGHTER1_CP", plane));
    ASSERT_NE(scene.Descr(), nullptr);
    ASSERT_NE(scene.Model(), nullptr);
    EXPECT_NE(scene.Controller(), nullptr);
    EXPECT_EQ(scene.Model()->clipFlag, 0) << "never culled: it surrounds the eye";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(COCKPIT::View().eyeBase[i], scene.Descr()->eye[i]);
    EXPECT_FALSE(scene.FollowUnits()) << "the same units";
    const std::int32_t metric = GameConfig().metric;
    GameConfig().metric = metric != 0 ? 0 : 1;
    EXPECT_TRUE(scene.FollowUnits());
    GameConfig().metric = metric;
    EXPECT_NE(scene.Controller(), nullptr);
    scene.Drop();
    EXPECT_EQ(scene.Model(), nullptr);
    EXPECT_FALSE(scene.FollowUnits());
}

}  // namespace
