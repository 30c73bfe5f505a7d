// The renderer's hot paths on headless OpenGL (Mesa's llvmpipe in CI):
//  - the cached state setters over a frame's state sequence (every draw
//    sets its material's states), against the same calls sent to the
//    device uncached, each one reaching GL; the share of calls that reach
//    the device is printed beside the times;
//  - ReadFrameBuffer against one glReadPixels of the same frame buffer.
// Sizes sweep the draws of a frame and the back-buffer size.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/d8/gl_device.h"
#include "render_d8/d8_interface.h"
#include "testing/engine_start.h"

namespace {

// An interface opened on the GL mode of that width, or null without GL.
std::unique_ptr<RENDER::D8_INTERFACE> OpenGl(int width) {
    TESTING::StartEngineOnce();
    if (!D8::CreateGlDirect3D())
        return nullptr;
    auto d8 = std::make_unique<RENDER::D8_INTERFACE>();
    if (!d8->Init())
        return nullptr;
    RENDER::SETTINGS settings;
    for (int i = 0; i < d8->displayModes.Count(); ++i)
        if (d8->displayModes[i].width == width && d8->displayModes[i].depth == 32) {
            d8->Open(i, nullptr, &settings);
            return d8;
        }
    return nullptr;
}

struct STATE_CALL {
    D8::RENDERSTATE state;
    std::uint32_t value;
};

// A frame: each draw sets the states of one of four materials (opaque,
// alpha-blended, alpha-tested, additive without depth writes).
std::vector<STATE_CALL> FrameStates(int draws) {
    using namespace D8;
    static const std::uint32_t materials[4][8] = {
        {1, 1, 0, BLEND_ONE, BLEND_ZERO, 0, CULL_CCW, CMP_LESSEQUAL},
        {1, 0, 1, BLEND_SRCALPHA, BLEND_INVSRCALPHA, 0, CULL_NONE, CMP_LESSEQUAL},
        {1, 1, 0, BLEND_ONE, BLEND_ZERO, 1, CULL_CCW, CMP_LESSEQUAL},
        {1, 0, 1, BLEND_ONE, BLEND_ONE, 0, CULL_NONE, CMP_LESS},
    };
    static const RENDERSTATE states[8] = {RS_ZENABLE,   RS_ZWRITEENABLE,    RS_ALPHABLENDENABLE, RS_SRCBLEND,
                                          RS_DESTBLEND, RS_ALPHATESTENABLE, RS_CULLMODE,         RS_ZFUNC};
    std::vector<STATE_CALL> calls;
    std::uint32_t seed = 12345;
    for (int draw = 0; draw < draws; ++draw) {
        seed = seed * 1103515245u + 12345u;
        // Runs of the same material, as a sorted scene gives.
        const int material = static_cast<int>((seed >> 16) % 16 < 12 ? (draw / 8) % 4 : (seed >> 20) % 4);
        for (int i = 0; i < 8; ++i) calls.push_back({states[i], materials[material][i]});
    }
    return calls;
}

void BM_CachedStates(benchmark::State& state) {
    auto d8 = OpenGl(640);
    if (!d8) {
        state.SkipWithError("no headless OpenGL");
        return;
    }
    const std::vector<STATE_CALL> calls = FrameStates(static_cast<int>(state.range(0)));
    // The share of calls the cache passes on, counted on a fresh cache run.
    std::uint32_t last[256];
    bool valid[256] = {};
    int reaching = 0;
    for (const STATE_CALL& call : calls) {
        if (!valid[call.state] || last[call.state] != call.value)
            ++reaching;
        valid[call.state] = true;
        last[call.state] = call.value;
    }
    const auto ourStart = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (const STATE_CALL& call : calls) d8->SetRenderStateCached(call.state, call.value);
    D8::FinishGl();
    const double ourNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - ourStart).count();

    // The peer: every call straight to the GL device.
    D8::DEVICE* device = d8->GetDevice();
    const auto start = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
        for (const STATE_CALL& call : calls) device->SetRenderState(call.state, call.value);
    D8::FinishGl();
    const double peerNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const double calls_total = static_cast<double>(calls.size()) * static_cast<double>(state.iterations());
    state.counters["device_share"] = static_cast<double>(reaching) / static_cast<double>(calls.size());
    state.counters["gl_ns_per_call"] = peerNs / calls_total;
    state.counters["ns_per_call"] = ourNs / calls_total;
    state.counters["ratio_to_gl"] = ourNs / peerNs;
}
BENCHMARK(BM_CachedStates)->Arg(50)->Arg(200)->Arg(800);

void BM_ReadFrameBuffer(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    auto d8 = OpenGl(width);
    if (!d8) {
        state.SkipWithError("no headless OpenGL");
        return;
    }
    int w = 0, h = 0;
    CORE::ARRAY<std::uint32_t> pixels;
    const auto ourStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        d8->ReadFrameBuffer(w, h, pixels);
        benchmark::DoNotOptimize(&pixels[0]);
    }
    const double ourNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - ourStart).count() /
        static_cast<double>(state.iterations());
    std::vector<std::uint32_t> raw(static_cast<size_t>(w) * static_cast<size_t>(h));
    const auto start = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        D8::ReadPixelsBgra(w, h, raw.data());
        benchmark::DoNotOptimize(raw.data());
    }
    const double peerNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    state.counters["gl_ms"] = peerNs * 1e-6;
    state.counters["ratio_to_gl"] = ourNs / peerNs;
    state.counters["pixels"] = static_cast<double>(w) * h;
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(BM_ReadFrameBuffer)->Arg(640)->Arg(1024)->Arg(1280)->Unit(benchmark::kMillisecond);

}  // namespace
