// The particle systems' frame on the recording renderer: N systems of three
// local streams of 200 particles each, stepped 40 ms, built into quads (six
// vertices a particle) and copied into each stream's vertex buffer (the
// bytes uploaded are counted), against a plain std::vector loop with the
// same physics and quads.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "effects/particle_system.h"
#include "render/device/render_interface.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "testing/engine_start.h"

namespace {

std::uint32_t g_now = 0;

EFFECTS::VEX_PARTICLE_SYSTEM_PARAM Description() {
    EFFECTS::VEX_PARTICLE_SYSTEM_PARAM d;
    d.emitterPatterns.resize(1);
    d.emitterPatterns[0].number = 1;
    d.emitters.push_back(EFFECTS::EMITTER{1, 1});
    for (int i = 1; i <= 3; ++i) {
        EFFECTS::STREAM_PATTERN p;
        p.number = i;
        p.beginGenerate[0] = p.beginGenerate[1] = 0;
        p.generationPeriod = 1000;
        p.birthRate = 200;
        p.endless = 1;
        p.velocity[0] = 1, p.velocity[1] = 3;
        p.particleLife[0] = p.particleLife[1] = 1;  // 200 live particles
        p.sizeOriginal[0] = p.sizeOriginal[1] = 1;
        p.sizeSteps = {{0, 1}, {1, 3}};
        p.diffuseSteps = {{0, 1, 1, 1, 1}, {1, 0, 0, 0, 0}};
        p.gravityModifier = 0.1f;
        p.viscosity = 0.05f;
        d.streamPatterns.push_back(p);
        d.streams.push_back(EFFECTS::STREAM{1, i});
    }
    return d;
}

// The recording renderer while a benchmark runs.
struct RENDERER {
    RENDERER() {
        TESTING::StartEngineOnce();
        config.name = "Effects bench renderer";
        factory = std::make_unique<RENDER_TESTING::FAKE_RENDERER_FACTORY>(
            std::vector<RENDER_TESTING::FAKE_RENDERER_CONFIG>{config});
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
    }
    ~RENDERER() {
        RENDER::Shutdown();
        factory.reset();
    }
    RENDER_TESTING::FAKE_RENDERER_CONFIG config;
    std::unique_ptr<RENDER_TESTING::FAKE_RENDERER_FACTORY> factory;
};

void BM_StepSystems(benchmark::State& state) {
    const RENDERER renderer;
    EFFECTS::SetEffectClock([] { return g_now; });
    const EFFECTS::VEX_PARTICLE_SYSTEM_PARAM d = Description();
    std::vector<std::unique_ptr<EFFECTS::PARTICLE_SYSTEM_INSTANCE>> systems;
    for (int i = 0; i < state.range(0); ++i)
        systems.push_back(std::make_unique<EFFECTS::PARTICLE_SYSTEM_INSTANCE>(d, 0));
    g_now = 0;
    for (int warm = 0; warm < 30; ++warm) {
        g_now += 40;
        for (auto& s : systems) s->Update(MATRIX4::Identity, MATRIX4::Identity);
    }
    double vertices = 0;
    for (auto _ : state) {
        g_now += 40;
        RENDER_TESTING::CallLog().Clear();
        for (auto& s : systems) {
            s->Update(MATRIX4::Identity, MATRIX4::Identity);
            for (const auto& stream : s->Streams()) vertices += stream->LastVertexCount();
        }
    }
    state.counters["vertices"] = benchmark::Counter(vertices, benchmark::Counter::kAvgIterations);
    state.counters["bytes"] =
        benchmark::Counter(vertices * sizeof(RENDER::VERTEX2D), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    systems.clear();
    EFFECTS::SetEffectClock(nullptr);
}
BENCHMARK(BM_StepSystems)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

struct PLAIN_PARTICLE {
    float position[3], velocity[3], colour[4], increment[4], size, sizeIncrement, age, ageStep, angle;
};

// The same step and quads over plain vectors.
void BM_StdStepSystems(benchmark::State& state) {
    const int streams = static_cast<int>(state.range(0)) * 3;
    std::vector<std::vector<PLAIN_PARTICLE>> all(static_cast<std::size_t>(streams));
    std::vector<RENDER::VERTEX2D> quads;
    for (auto& s : all)
        for (int i = 0; i < 200; ++i)
            s.push_back(PLAIN_PARTICLE{{0, 0, 0},
                                       {0.01f * i, 0, 0.1f},
                                       {1, 1, 1, 1},
                                       {-0.04f, -0.04f, -0.04f, -0.04f},
                                       1,
                                       0.08f,
                                       0.005f * i,
                                       0.04f,
                                       0});
    for (auto _ : state) {
        for (auto& s : all) {
            quads.resize(s.size() * 6);
            std::size_t at = 0;
            for (PLAIN_PARTICLE& p : s) {
                p.age += p.ageStep;
                if (p.age > 1)
                    p.age = 0;
                for (int c = 0; c < 3; ++c) {
                    p.velocity[c] *= 0.95f;
                    p.position[c] += p.velocity[c];
                }
                p.velocity[2] -= 0.0016f;
                p.size += p.sizeIncrement;
                for (int c = 0; c < 4; ++c) p.colour[c] += p.increment[c];
                const float sn = std::sin(p.angle) * p.size, cs = std::cos(p.angle) * p.size;
                const std::uint32_t colour = 0xFFFFFFFFu;
                const float hx[6] = {1, -1, -1, 1, -1, 1}, vx[6] = {1, 1, -1, 1, -1, -1};
                for (int k = 0; k < 6; ++k)
                    quads[at++] = RENDER::VERTEX2D{p.position[0] + hx[k] * cs + vx[k] * sn,
                                                   p.position[1],
                                                   p.position[2] + vx[k] * cs - hx[k] * sn,
                                                   colour,
                                                   0,
                                                   0};
            }
            std::vector<RENDER::VERTEX2D> uploaded(quads);  // the device copy
            benchmark::DoNotOptimize(uploaded.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdStepSystems)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
