// The shots' tracers: where the tracer model is drawn for a shot, and a
// tracer file without a mesh under its root is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "mission/live_projectiles.h"
#include "mission/mission_registry.h"
#include "mission/projectile.h"
#include "mission/testing/fake_projectile_world.h"
#include "mission/tracer_draw.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"

namespace {

float At(const VECTOR3& v, int k) {
    return k == 0 ? v.x : k == 1 ? v.y : v.z;
}

std::unique_ptr<PROJECTILE> TracerShot(FAKE_PROJECTILE_WORLD& world, float mass, VECTOR3 direction) {
    PHYS_SIMPLE_BODY body;
    const double at[3] = {10.0, 500.0, 20.0};
    const VECTOR3 d{direction.x, direction.z, direction.y};
    body.LaunchAtSpeed(PROJECTILE::kShotTracer, mass, 1.0f, at, &d, 700.0f);
    body.SetLifeTime(10.0f);
    return std::make_unique<PROJECTILE>(world, body, nullptr, 0, 1);
}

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
    NO_REGISTRY_SERVICES services;
    CELL_TABLE planeCells{17}, projectileCells{17};
    MISSION_REGISTRY registry{services, planeCells, projectileCells};
    LIVE_PROJECTILES live{registry, projectileCells};
    live.Add(TracerShot(world, 0.05f, {1, 0, 0}));
    EXPECT_EQ(DrawTracers(live, model, VECTOR3{0, 0, 0}), 0);
}

// Only shots of tracer class 1 and 2 within 400 of the camera draw the
// model (the smallest tracers are streaks of the flat pass).
TEST(Tracers, TheModelIsDrawnForTheLargerTracersNearTheCamera) {
    TRACER_MODEL model;
    ASSERT_TRUE(model.Load([](const char*) {
        auto* root = new OBJECT;
        OBJECT tracer;
        tracer.SetRenderObject(new RMESH("Tracer"));
        root->AddChild(tracer);
        return root;
    }));
    ASSERT_NE(model.Mesh(), nullptr);
    EXPECT_TRUE(model.Load([](const char*) -> OBJECT* { return nullptr; })) << "held: not loaded again";
    struct CASE {
        float mass;
        float cameraX;
        int drawn;
    };
    const CASE cases[] = {{0.05f, 10.0f, 1}, {0.1f, 10.0f, 1}, {0.01f, 10.0f, 0}, {0.05f, 450.0f, 0}};
    FAKE_PROJECTILE_WORLD world;
    NO_REGISTRY_SERVICES services;
    for (const CASE& c : cases) {
        CELL_TABLE planeCells{17}, projectileCells{17};
        MISSION_REGISTRY registry{services, planeCells, projectileCells};
        LIVE_PROJECTILES live{registry, projectileCells};
        live.Add(TracerShot(world, c.mass, {1, 0, 0}));
        EXPECT_EQ(DrawTracers(live, model, VECTOR3{c.cameraX, 20.0f, 500.0f}), c.drawn)
            << c.mass << " " << c.cameraX;
    }
    model.Free();
    EXPECT_EQ(model.Mesh(), nullptr);
}

}  // namespace
