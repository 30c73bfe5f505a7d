// The in-flight map on headless OpenGL (Mesa's llvmpipe in CI):
//  - one small-map texture pass (512 x 512: the scene render through the
//    world's seam, grid, scenes and airfields queued and flushed into the
//    texture) against one frame of the same scene drawn on the screen at
//    the same size (peer_ms); the scene is a terrain-like triangle sheet
//    swept by its triangle count;
//  - the texture redraws in one scripted minute of a busy arena (zoom keys,
//    drags, scene changes from the network, hover), counted per minute.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "base/events/game_clock.h"
#include "core/containers/array.h"
#include "hud/map_view.h"
#include "hud/map_world.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "screen2d/bench/bench_renderer.h"
#include "screen2d/managers/new_screen_manager.h"
#include "testing/engine_start.h"

namespace {

constexpr int kSide = 512;

// A sheet of triangles over the whole target, as the scene stand-in.
void DrawSheet(int triangles) {
    CORE::ARRAY<RENDER::VERTEX2D> vertices;
    const int columns = 64;
    for (int i = 0; i < triangles; ++i) {
        const float x = static_cast<float>(i % columns) / columns * 2.0f - 1.0f;
        const float y = static_cast<float>((i / columns) % columns) / columns * 2.0f - 1.0f;
        const float d = 2.0f / columns;
        const std::uint32_t colour = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        vertices.Add(RENDER::VERTEX2D{x, y, 0.5f, colour, 0, 0});
        vertices.Add(RENDER::VERTEX2D{x + d, y, 0.5f, colour, 0, 0});
        vertices.Add(RENDER::VERTEX2D{x, y + d, 0.5f, colour, 0, 0});
    }
    RENDER::DrawVertices2D(nullptr, vertices, 0, 1, 1, 5, 6, 5);
}

class BENCH_WORLD : public MAPI::MAP_WORLD {
public:
    explicit BENCH_WORLD(SCREEN_MANAGER& screen) : screen_(screen) {
        for (int i = 0; i < 40; ++i) {
            MAPI::MAP_SCENE scene;
            scene.number = i;
            scene.camp = i % 3;
            scene.position = {static_cast<float>((i * 37) % 200 - 100) * 1000.0f,
                              static_cast<float>((i * 53) % 200 - 100) * 1000.0f, 0};
            scene.typeRadius = 3000.0f;
            scene.typeKind = i % 8;
            scenes_.push_back(scene);
            MAPI::MAP_AIRFIELD airfield;
            airfield.number = i;
            airfield.camp = i % 3;
            airfield.kind = 1 + i % 4;
            airfield.sizeClass = 5;
            airfield.position = {scene.position.x + 4000.0f, scene.position.y, 0};
            airfields_.push_back(airfield);
        }
    }
    MAPI::WORLD_CONSTANTS Constants() const override { return {18, 1, 0.0f, 0.0f, 1.0f, 1.0f}; }
    const std::vector<MAPI::MAP_SCENE>& Scenes() const override { return scenes_; }
    const std::vector<MAPI::MAP_AIRFIELD>& Airfields() const override { return airfields_; }
    MATRIX4 RenderWorld() override {
        DrawSheet(triangles);
        MATRIX4 matrix = MATRIX4::Identity;
        matrix.m[0][0] = matrix.m[1][1] = 1.0f / 40000.0f;
        return matrix;
    }
    SCREEN_MANAGER* Screen() override { return &screen_; }
    bool SessionExists() const override { return true; }
    int triangles = 0;

private:
    SCREEN_MANAGER& screen_;
    std::vector<MAPI::MAP_SCENE> scenes_;
    std::vector<MAPI::MAP_AIRFIELD> airfields_;
};

void BM_SmallMapTexturePass(benchmark::State& state) {
    if (!APP_BENCH::OpenGl(kSide, kSide)) {
        state.SkipWithError("no headless OpenGL");
        return;
    }
    {
        NEW_SCREEN_MANAGER screen;
        screen.GetScreenInfo().width = screen.GetScreenInfo().height = kSide;
        for (int c = 0; c < 64; ++c) screen.SetColor(c, 200, 200, 200);
        BENCH_WORLD world(screen);
        world.triangles = static_cast<int>(state.range(0));
        MAPI::MAP_WORLD::SetCurrent(&world);
        MAPI::ResetMapState();
        MAPI::MAP map(1, 0);
        map.SetScreenRect(0, 0, kSide, kSide);
        double peerSeconds = 0, mapSeconds = 0;
        for (auto _ : state) {
            const auto mapStart = std::chrono::steady_clock::now();
            RENDER::BeginScene();
            map.Invalidate(0);
            map.DrawLayer(1);
            map.DrawLayer(0);
            RENDER::EndScene();
            RENDER::Present();
            mapSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - mapStart).count();
            state.PauseTiming();
            const auto start = std::chrono::steady_clock::now();
            RENDER::BeginScene();
            RENDER::CLEAR_PARAMS clear;
            clear.clearDepth = clear.clearTarget = 1;
            RENDER::Clear(&clear);
            DrawSheet(world.triangles);
            RENDER::EndScene();
            RENDER::Present();
            peerSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.ResumeTiming();
        }
        const double iterations = static_cast<double>(state.iterations());
        state.counters["peer_ms"] = peerSeconds * 1000.0 / iterations;
        state.counters["ratio"] = peerSeconds > 0 ? mapSeconds / peerSeconds : 0.0;
        MAPI::MAP_WORLD::SetCurrent(nullptr);
    }
    MAPI::ResetMapState();
    RENDER::Shutdown();
}
BENCHMARK(BM_SmallMapTexturePass)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// One scripted minute (3000 frames of 20 ms) of a busy arena on a neutral
// world: the texture redraws it causes.
void BM_MapInvalidationsPerMinute(benchmark::State& state) {
    APP_BENCH::RENDERER renderer;
    MAPI::ResetMapState();
    std::int64_t redraws = 0;
    for (auto _ : state) {
        MAPI::ResetMapState();
        MAPI::MAP map(1, 0);
        map.SetScreenRect(0, 0, kSide, kSide);
        for (int frame = 0; frame < 3000; ++frame) {
            if (frame % 150 == 0)
                MAPI::ResetAllMaps(0);  // a scene changed hands (network)
            if (frame % 600 == 0)
                MAPI::ScaleLarger();  // zoom keys
            if (frame % 900 == 0)
                MAPI::ScaleSmaller();
            if (frame % 1000 == 500)
                MAPI::ScaleToWhole(), MAPI::ScaleSmaller();
            if (MAPI::IsBigMap() && frame % 50 < 10) {  // a drag of ten mouse moves
                map.SetZoomPoint(200, 200, 1, frame % 50 == 0 ? 1 : 0);
                map.SetZoomPoint(200 + frame % 50, 200, 1, 0);
            }
            map.DrawLayer(1);
            map.DrawLayer(0);
        }
        redraws += MAPI::MapState().textureRedraws;
    }
    state.counters["redraws_per_minute"] =
        static_cast<double>(redraws) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    MAPI::ResetMapState();
}
BENCHMARK(BM_MapInvalidationsPerMinute)->Unit(benchmark::kMillisecond);

}  // namespace
