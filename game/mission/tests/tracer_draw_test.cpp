// The shots' tracers: where the tracer model is drawn for a shot, a tracer
// file without a mesh under its root is refused, the 3D pass gives every
// traced shot its camera distance, and the flat pass draws a streak for
// every traced shot the 3D pass left, all in one batch.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "mission/core/mission_registry.h"
#include "mission/testing/fake_projectile_world.h"
#include "mission/testing/tracer_fixtures.h"
#include "mission/weapons/live_projectiles.h"
#include "mission/weapons/projectile.h"
#include "mission/weapons/tracer_draw.h"
#include "render/device/render_interface.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"

namespace {

using MISSION_TESTING::LookingAlongY;
using MISSION_TESTING::TracerFile;

float At(const VECTOR3& v, int k) {
    return k == 0 ? v.x : k == 1 ? v.y : v.z;
}

std::unique_ptr<PROJECTILE> TracerShot(FAKE_PROJECTILE_WORLD& world, float mass, VECTOR3 direction,
                                       VECTOR3 position = {10.0f, 20.0f, 500.0f},
                                       std::int32_t flags = PROJECTILE::kShotTracer) {
    PHYS_SIMPLE_BODY body;
    const double at[3] = {position.x, position.z, position.y};
    const VECTOR3 d{direction.x, direction.z, direction.y};
    body.LaunchAtSpeed(flags, mass, 1.0f, at, &d, 700.0f);
    body.SetLifeTime(10.0f);
    return std::make_unique<PROJECTILE>(world, body, nullptr, 0, 1);
}

// The live projectiles of a mission without a film.
struct LIVE_SET {
    NO_REGISTRY_SERVICES services;
    CELL_TABLE planeCells{17}, projectileCells{17};
    MISSION_REGISTRY registry{services, planeCells, projectileCells};
    LIVE_PROJECTILES live{registry, projectileCells};
};

TEST(Tracers, TheModelLiesAlongThePathScaledByClassAndAheadOfTheShot) {
    struct CASE {
        float mass;
        VECTOR3 direction;
        float scale;
    };
    const CASE cases[] = {
        {0.05f, {1, 0, 0}, 1.9f},           // class 1
        {0.1f, {0, 1, 0}, 2.3f},            // class 2
        {0.05f, {0.6f, 0.0f, 0.8f}, 1.9f},  // climbing
        {0.05f, {0.0f, 0.0f, 1.0f}, 1.9f},  // straight up: no level side, still finite
    };
    FAKE_PROJECTILE_WORLD world;
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << " " << c.direction.y << " " << c.direction.z);
        const auto shot = TracerShot(world, c.mass, c.direction);
        const MATRIX4 m = TracerMatrix(*shot);
        const VECTOR3& d = shot->WorldDirection();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.m[1][k], At(d, k) * c.scale, 1e-4f) << "row 1 is the path";
        const float side = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[0][1] * m.m[0][1] + m.m[0][2] * m.m[0][2]);
        EXPECT_FALSE(std::isnan(side));
        EXPECT_NEAR(m.m[0][2], 0.0f, 1e-6f) << "the side stays level";
        const VECTOR3& p = shot->WorldPosition();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.m[3][k], At(p, k) + shot->TracerLength() * At(d, k), 1e-3f);
    }
}

TEST(Tracers, AFileWithoutAMeshUnderItsRootIsRefusedAndDrawsNothing) {
    TRACER_MODEL model;
    EXPECT_FALSE(model.Load([](const char*) { return new OBJECT; }));
    EXPECT_FALSE(model.Load([](const char*) -> OBJECT* { return nullptr; }));
    EXPECT_EQ(model.Mesh(), nullptr);
    FAKE_PROJECTILE_WORLD world;
    LIVE_SET set;
    set.live.Add(TracerShot(world, 0.05f, {1, 0, 0}));
    EXPECT_EQ(DrawTracers(set.live, model, TRACER_CAMERA{}, 1), 0);
}

// Only shots of tracer class 1 and 2 within 400 of the camera draw the
// model (the smallest tracers are streaks of the flat pass).
TEST(Tracers, TheModelIsDrawnForTheLargerTracersNearTheCamera) {
    TRACER_MODEL model;
    ASSERT_TRUE(model.Load(TracerFile));
    ASSERT_NE(model.Mesh(), nullptr);
    EXPECT_TRUE(model.Load([](const char*) -> OBJECT* { return nullptr; })) << "held: not loaded again";
    struct CASE {
        float mass;
        float cameraX;
        int drawn;
    };
    const CASE cases[] = {{0.05f, 10.0f, 1}, {0.1f, 10.0f, 1}, {0.01f, 10.0f, 0}, {0.05f, 450.0f, 0}};
    FAKE_PROJECTILE_WORLD world;
    for (const CASE& c : cases) {
        LIVE_SET set;
        set.live.Add(TracerShot(world, c.mass, {1, 0, 0}));
        TRACER_CAMERA camera;
        camera.position = VECTOR3{c.cameraX, 20.0f, 500.0f};
        EXPECT_EQ(DrawTracers(set.live, model, camera, 1), c.drawn) << c.mass << " " << c.cameraX;
        EXPECT_EQ(DrawTracers(set.live, model, camera, 1), 0) << "at most once a frame";
    }
    model.Free();
    EXPECT_EQ(model.Mesh(), nullptr);
}

// The 3D pass gives every traced shot its camera distance (the smallest
// tracers and a missing model included), marks only those whose model it
// drew, and leaves the renderer's matrices as it found them.
TEST(Tracers, TheModelPassGivesTracedShotsTheirCameraDistance) {
    FAKE_PROJECTILE_WORLD world;
    LIVE_SET set;
    const PROJECTILE& small = set.live.Add(TracerShot(world, 0.01f, {1, 0, 0}, {0, 30, 0}));
    const PROJECTILE& large = set.live.Add(TracerShot(world, 0.05f, {1, 0, 0}, {0, 40, 0}));
    const PROJECTILE& plain = set.live.Add(TracerShot(world, 0.05f, {1, 0, 0}, {0, 50, 0}, 0));
    MATRIX4 view = MATRIX4::Identity;
    view.m[3][0] = 7.0f;
    RENDER::SetViewMatrix(view);
    for (bool withModel : {false, true}) {
        SCOPED_TRACE(withModel);
        TRACER_MODEL model;
        if (withModel) {
            ASSERT_TRUE(model.Load(TracerFile));
        }
        const std::uint32_t frame = withModel ? 8 : 7;
        EXPECT_EQ(DrawTracers(set.live, model, LookingAlongY(), frame), withModel ? 1 : 0);
        EXPECT_FLOAT_EQ(small.CameraDistance(), 30.0f);
        EXPECT_FLOAT_EQ(large.CameraDistance(), 40.0f);
        EXPECT_FLOAT_EQ(plain.CameraDistance(), -1.0f) << "no tracer: never drawn";
        EXPECT_EQ(small.LastDrawnFrame(), PROJECTILE::kNeverDrawn);
        EXPECT_EQ(large.LastDrawnFrame(), withModel ? frame : PROJECTILE::kNeverDrawn);
        EXPECT_FLOAT_EQ(RENDER::GetViewMatrix().m[3][0], 7.0f);
    }
    RENDER::SetViewMatrix(MATRIX4::Identity);
}

// The distance the draw gave decides the impact's terrain test: a shot the
// camera watched from near hits the terrain on its segment even though the
// world's camera has moved far away since.
TEST(Tracers, TheDrawnDistanceChoosesTheExactTerrainImpact) {
    for (float drawnFrom : {10.0f, 150.0f}) {
        FAKE_PROJECTILE_WORLD world;
        world.terrainMeets = true;
        world.terrainPoint = {0, 0, 0.25f};
        world.camera = {5000, 0, 15};
        LIVE_SET set;
        PROJECTILE& shot = set.live.Add(TracerShot(world, 0.01f, {0, 0, -1}, {0, 0, 15}));
        TRACER_CAMERA camera;
        camera.position = VECTOR3{drawnFrom, 0, 15};
        DrawTracers(set.live, TRACER_MODEL{}, camera, 1);
        for (int step = 0; step < 100 && shot.Update(); ++step) {
        }
        EXPECT_FLOAT_EQ(shot.ImpactPoint().z, drawnFrom < 100.0f ? 0.25f : 0.0f) << drawnFrom;
    }
}

float Gap(const RENDER::VERTEX2D& a, const RENDER::VERTEX2D& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A streak runs from the shot to its tracer length ahead on the screen, as
// wide as its class and distance say, capped at both ends near the camera;
// nothing when an end lies behind the eye or beyond the far plane.
TEST(Tracers, AStreakSpansTheTracerOnTheScreen) {
    struct CASE {
        float mass;
        VECTOR3 at;
        int vertices;
        float halfWidth;
    };
    const CASE cases[] = {
        {0.01f, {0, 100, 0}, 12, (0.004f - 2e-4f) * 0.8f},   // class 0, near: capped
        {0.05f, {0, 100, 0}, 12, (0.004f - 2e-4f) * 1.0f},   // class 1
        {0.1f, {0, 100, 0}, 12, (0.004f - 2e-4f) * 1.2f},    // class 2
        {0.01f, {0, 600, 0}, 6, (0.004f - 1.2e-3f) * 0.8f},  // 500 or farther: the quad alone
        {0.01f, {0, 3000, 0}, 6, 0.0005f * 0.8f},            // no thinner than 0.0005
        {0.01f, {0, -100, 0}, 0, 0},                         // behind the eye
        {0.01f, {0, 20000, 0}, 0, 0},                        // beyond the far plane
    };
    const TRACER_CAMERA camera = LookingAlongY();
    MATRIX4 viewProjection;
    MatrixMultiply(viewProjection, camera.view, camera.projection);
    FAKE_PROJECTILE_WORLD world;
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mass << " at " << c.at.y);
        LIVE_SET set;
        PROJECTILE& shot = set.live.Add(TracerShot(world, c.mass, {1, 0, 0}, c.at));
        shot.SetCameraDistance(std::fabs(c.at.y));
        CORE::ARRAY<RENDER::VERTEX2D> vertices;
        EXPECT_EQ(AppendTracerStreak(shot, viewProjection, vertices), c.vertices > 0);
        ASSERT_EQ(vertices.Count(), c.vertices);
        if (c.vertices == 0)
            continue;
        for (const RENDER::VERTEX2D& v : vertices) {
            EXPECT_EQ(v.color, kTracerStreakColour);
            EXPECT_GE(v.z, 0.0f);
            EXPECT_LT(v.z, 1.0f);
        }
        // The quad: head corners 0 and 2, tail corners 1 and 5.
        EXPECT_NEAR(Gap(vertices[0], vertices[2]), 2.0f * c.halfWidth, 1e-6f);
        EXPECT_NEAR(Gap(vertices[1], vertices[5]), 2.0f * c.halfWidth, 1e-6f);
        const float x = shot.WorldPosition().x, ahead = shot.TracerLength(), depth = std::fabs(c.at.y);
        EXPECT_NEAR((vertices[0].x + vertices[2].x) / 2.0f, x / depth, 1e-5f) << "the head at the shot";
        EXPECT_NEAR((vertices[1].x + vertices[5].x) / 2.0f, (x + ahead) / depth, 1e-5f) << "the tail ahead";
        if (c.vertices == kTracerStreakNearVertices) {
            EXPECT_NEAR(vertices[8].x, x / depth - c.halfWidth, 1e-5f) << "the head's cap";
            EXPECT_NEAR(vertices[11].x, (x + ahead) / depth + c.halfWidth, 1e-5f) << "the tail's cap";
        }
    }
}

// The flat pass on the recording renderer: one streak for every traced shot
// in view that the frame's 3D pass did not draw, all in one 2D batch; a
// shot drawn in an earlier frame is streaked again.
TEST(Tracers, TheFlatPassStreaksTheRestInOneBatch) {
    RENDER_TESTING::FAKE_RENDERER_FACTORY renderers({RENDER_TESTING::FAKE_RENDERER_CONFIG()});
    RENDER::Setup(RENDER_TESTING::FAKE_RENDERER_CONFIG().name, -1, nullptr, RENDER::SETTINGS());
    {
        FAKE_PROJECTILE_WORLD world;
        LIVE_SET set;
        for (float x : {-20.0f, 0.0f, 20.0f}) set.live.Add(TracerShot(world, 0.01f, {1, 0, 0}, {x, 100, 0}));
        set.live.Add(TracerShot(world, 0.05f, {1, 0, 0}, {0, 50, 0}));     // the model's
        set.live.Add(TracerShot(world, 0.01f, {1, 0, 0}, {0, 50, 0}, 0));  // no tracer
        set.live.Add(TracerShot(world, 0.01f, {1, 0, 0}, {0, -50, 0}));    // behind the eye
        TRACER_MODEL model;
        ASSERT_TRUE(model.Load(TracerFile));
        const TRACER_CAMERA camera = LookingAlongY();
        ASSERT_EQ(DrawTracers(set.live, model, camera, 3), 1);
        RENDER_TESTING::CallLog().Clear();
        const TRACER_STREAKS streaks = DrawTracerStreaks(set.live, camera, 3);
        EXPECT_EQ(streaks.streaks, 3);
        EXPECT_EQ(streaks.batches, 1);
        EXPECT_TRUE(RENDER_TESTING::CallLog().Contains("VertexBuffer.SetCount(36)"))
            << RENDER_TESTING::CallLog().Lines().size();
        EXPECT_EQ(DrawTracerStreaks(set.live, camera, 4).streaks, 4) << "a new frame";
    }
    RENDER::Shutdown();
}

}  // namespace
