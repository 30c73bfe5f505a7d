// One frame of the shots' tracers on the recording renderer: 250 to 2000
// traced bullets and shells in front of the camera (a quarter of them large
// enough and near enough for the tracer model, the rest streaks of the flat
// pass), the 3D pass then the flat pass. Counters: "draw_calls" a frame
// (the models drawn and the 2D batches) and "streaks". The peer
// ("plain_ns") is the streaks' geometry alone, every traced shot's quad
// appended without the renderer: the floor of the flat pass.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "core/containers/array.h"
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
#include "testing/engine_start.h"

namespace {

using MISSION_TESTING::LookingAlongY;
using MISSION_TESTING::TracerFile;

using CLOCK = std::chrono::steady_clock;

struct LIVE_SET {
    NO_REGISTRY_SERVICES services;
    CELL_TABLE planeCells{17}, projectileCells{17};
    MISSION_REGISTRY registry{services, planeCells, projectileCells};
    LIVE_PROJECTILES live{registry, projectileCells};
};

// Shot i of n: spread over a fan 50 to 2000 ahead of the camera along +y;
// every fourth a shell near enough for the tracer model.
std::unique_ptr<PROJECTILE> Shot(FAKE_PROJECTILE_WORLD& world, int i, int n) {
    const bool model = i % 4 == 0;
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const float ahead = model ? 50.0f + 300.0f * t : 450.0f + 1550.0f * t;
    const float across = (t - 0.5f) * ahead;
    PHYS_SIMPLE_BODY body;
    const double at[3] = {across, 10.0, ahead};  // body axes: y up
    const VECTOR3 d{1.0f, 0.05f, 0.2f};
    body.LaunchAtSpeed(PROJECTILE::kShotTracer, model ? 0.05f : 0.01f, 1.0f, at, &d, 800.0f);
    body.SetLifeTime(10.0f);
    return std::make_unique<PROJECTILE>(world, body, nullptr, 0, 1);
}

void BM_TracerFrame(benchmark::State& state) {
    TESTING::StartEngineOnce();
    RENDER_TESTING::FAKE_RENDERER_FACTORY renderers({RENDER_TESTING::FAKE_RENDERER_CONFIG()});
    RENDER::Setup(RENDER_TESTING::FAKE_RENDERER_CONFIG().name, -1, nullptr, RENDER::SETTINGS());
    {
        const int n = static_cast<int>(state.range(0));
        FAKE_PROJECTILE_WORLD world;
        LIVE_SET set;
        for (int i = 0; i < n; ++i) set.live.Add(Shot(world, i, n));
        TRACER_MODEL model;
        model.Load(TracerFile);
        const TRACER_CAMERA camera = LookingAlongY();
        MATRIX4 viewProjection;
        MatrixMultiply(viewProjection, camera.view, camera.projection);
        CORE::ARRAY<RENDER::VERTEX2D> vertices;
        std::uint32_t frame = 0;
        double calls = 0.0, streaks = 0.0, plain = 0.0;
        for (auto _ : state) {
            ++frame;
            const CLOCK::time_point start = CLOCK::now();
            const int models = DrawTracers(set.live, model, camera, frame);
            const TRACER_STREAKS flat = DrawTracerStreaks(set.live, camera, frame);
            state.SetIterationTime(std::chrono::duration<double>(CLOCK::now() - start).count());
            calls += models + flat.batches;
            streaks += flat.streaks;
            RENDER_TESTING::CallLog().Clear();
            vertices.Clear();
            const CLOCK::time_point floor = CLOCK::now();
            for (const auto& shot : set.live.Live())
                if (const auto* bullet = dynamic_cast<const PROJECTILE*>(shot.get()))
                    AppendTracerStreak(*bullet, viewProjection, vertices);
            plain += std::chrono::duration<double, std::nano>(CLOCK::now() - floor).count();
            benchmark::DoNotOptimize(vertices.Count());
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["draw_calls"] = calls / frames;
        state.counters["streaks"] = streaks / frames;
        state.counters["plain_ns"] = plain / frames;
        state.SetLabel("peer: the streaks' geometry alone");
    }
    RENDER::Shutdown();
}

BENCHMARK(BM_TracerFrame)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
