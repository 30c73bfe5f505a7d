// 2D drawing: 5,000 quads a frame through the shared buffer on the recording
// renderer (recording off), with the buffer locks and draw calls per frame.
// There is no peer: the figure is quads a second.

#include <benchmark/benchmark.h>

#include "engine_start.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/material_renderer.h"

namespace {

void BM_DrawQuad2D(benchmark::State& state) {
    SCENE_BENCH::StartEngine();
    const int quads = static_cast<int>(state.range(0));
    SCENE_TESTING::MATERIAL_RENDERER_CONFIG config;
    SCENE_TESTING::MATERIAL_RENDERER_FACTORY factory(config);
    RENDER::EnumerateInterfaces();
    RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
    SCENE_TESTING::MATERIAL_RENDERER& renderer = SCENE_TESTING::MATERIAL_RENDERER::Current();
    renderer.recording = false;
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const int drawsBefore = renderer.drawCount;
    const long long locksBefore = SCENE_TESTING::MEMORY_VERTEX_BUFFER::LockCount();
    for (auto _ : state) {
        for (int i = 0; i < quads; ++i) {
            const float x = static_cast<float>(i % 100) / 50.0f - 1.0f;
            RENDER::DrawQuad2D(x, 0.5f, x + 0.01f, 0.4f, nullptr, 0xFFFFFFFFu, uv[0], uv[1], uv[2], uv[3], 0,
                               0.0f, 0, 0, 5, 6, 5);
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["quads/s"] = benchmark::Counter(frames * quads, benchmark::Counter::kIsRate);
    state.counters["draws/frame"] = (renderer.drawCount - drawsBefore) / frames;
    state.counters["locks/frame"] =
        static_cast<double>(SCENE_TESTING::MEMORY_VERTEX_BUFFER::LockCount() - locksBefore) / frames;
    RENDER::Shutdown();
}
BENCHMARK(BM_DrawQuad2D)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
