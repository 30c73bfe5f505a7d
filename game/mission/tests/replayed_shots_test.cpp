// A played film's shots: moved to each frame's film time either way along
// a straight or a falling path, and drawn by the tracer passes as the live
// shots are.

#include <gtest/gtest.h>

#include <cmath>

#include "mission/testing/tracer_fixtures.h"
#include "mission/weapons/replayed_shots.h"
#include "mission/weapons/tracer_draw.h"
#include "render/device/render_interface.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"

namespace {

TEST(ReplayedShots, AShotMovesToTheFilmTimeEitherWayAlongItsPath) {
    struct CASE {
        bool straight;
        std::int32_t time;  // the shot was given at 1000 ms
        VECTOR3 position, direction;
    };
    const float g = REPLAYED_SHOT::kGravityPerStep;
    const CASE cases[] = {
        {true, 1000, {0, 0, 500}, {0, 1, 0}},
        {true, 1200, {0, 160, 500}, {0, 1, 0}},  // ten steps of 16 m on
        {true, 800, {0, -160, 500}, {0, 1, 0}},  // played back: ten steps before
        {false,
         1200,
         {0, 160, 500 - 50 * g},
         {0, 16 / std::sqrt(256 + 100 * g * g), -10 * g / std::sqrt(256 + 100 * g * g)}},
        {false,
         800,
         {0, -160, 500 - 50 * g},
         {0, 16 / std::sqrt(256 + 100 * g * g), 10 * g / std::sqrt(256 + 100 * g * g)}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.straight << " at " << c.time);
        REPLAYED_SHOT shot(7, {0, 0, 500}, {0, 16, 0}, c.straight, 1, 8.0f, 1000);
        shot.MoveTo(c.time);
        EXPECT_NEAR(shot.WorldPosition().x, c.position.x, 1e-3f);
        EXPECT_NEAR(shot.WorldPosition().y, c.position.y, 1e-3f);
        EXPECT_NEAR(shot.WorldPosition().z, c.position.z, 1e-3f);
        EXPECT_NEAR(shot.WorldDirection().y, c.direction.y, 1e-5f);
        EXPECT_NEAR(shot.WorldDirection().z, c.direction.z, 1e-5f);
    }
}

// A number given again replaces its shot; the list of the film playing
// lets go of it when it goes.
TEST(ReplayedShots, ANumberHoldsOneShotAndTheListLeavesThePlayingOne) {
    {
        REPLAYED_SHOTS shots;
        REPLAYED_SHOTS::SetPlaying(&shots);
        shots.Add(REPLAYED_SHOT(3, {0, 0, 0}, {1, 0, 0}, true, 0, 1.0f, 0));
        shots.Add(REPLAYED_SHOT(3, {5, 0, 0}, {1, 0, 0}, true, 0, 1.0f, 0));
        shots.Add(REPLAYED_SHOT(4, {0, 0, 0}, {1, 0, 0}, true, 0, 1.0f, 0));
        ASSERT_EQ(shots.Count(), 2);
        EXPECT_EQ(shots.Shots()[0].WorldPosition().x, 5.0f);
        shots.Remove(4);
        shots.Remove(9);
        EXPECT_EQ(shots.Count(), 1);
        EXPECT_EQ(REPLAYED_SHOTS::Playing(), &shots);
    }
    EXPECT_EQ(REPLAYED_SHOTS::Playing(), nullptr);
}

// The film's shots through the tracer passes: the larger near ones as the
// model, the rest streaked in one batch, as the live shots are.
TEST(ReplayedShots, TheTracerPassesDrawTheFilmsShots) {
    RENDER_TESTING::FAKE_RENDERER_FACTORY renderers({RENDER_TESTING::FAKE_RENDERER_CONFIG()});
    RENDER::Setup(RENDER_TESTING::FAKE_RENDERER_CONFIG().name, -1, nullptr, RENDER::SETTINGS());
    {
        REPLAYED_SHOTS shots;
        for (int n = 0; n < 3; ++n)
            shots.Add(REPLAYED_SHOT(n, {-20.0f + 20.0f * n, 100, 0}, {14, 0, 0}, true, 0, 7.0f, 0));
        shots.Add(REPLAYED_SHOT(3, {0, 50, 0}, {14, 0, 0}, true, 1, 7.0f, 0));
        shots.Add(REPLAYED_SHOT(4, {0, -50, 0}, {14, 0, 0}, true, 0, 7.0f, 0));  // behind the eye
        TRACER_MODEL model;
        ASSERT_TRUE(model.Load(MISSION_TESTING::TracerFile));
        const TRACER_CAMERA camera = MISSION_TESTING::LookingAlongY();
        EXPECT_EQ(DrawTracers(shots, model, camera, 1), 1);
        EXPECT_NEAR(shots.Shots()[0].CameraDistance(), std::sqrt(100.0f * 100.0f + 20.0f * 20.0f), 1e-3f);
        const TRACER_STREAKS streaks = DrawTracerStreaks(shots, camera, 1);
        EXPECT_EQ(streaks.streaks, 3);
        EXPECT_EQ(streaks.batches, 1);
        // A camera that hands over its screen transform is projected through
        // it, whatever its view and projection are.
        TRACER_CAMERA screened;
        MATRIX4 screen;
        MatrixMultiply(screen, camera.view, camera.projection);
        screened.screen = screen;
        EXPECT_EQ(DrawTracerStreaks(shots, screened, 2).streaks, 4);
    }
    RENDER::Shutdown();
}

}  // namespace
