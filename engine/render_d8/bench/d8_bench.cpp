// The renderer's hot paths on headless OpenGL (Mesa's llvmpipe in CI):
//  - the cached state setters over a frame's state sequence (every draw
//    sets its material's states), against the same calls sent to the
//    device uncached, each one reaching GL; the share of calls that reach
//    the device is printed beside the times;
//  - ReadFrameBuffer against one glReadPixels of the same frame buffer;
//  - a scene of textured, lit, fogged meshes over 20 materials drawn
//    through the emulated fixed-function pipeline, against the same draws
//    sent straight to GL with one fixed program; the program cache's hit
//    rate and the distinct state keys are printed beside the times.
// Sizes sweep the draws of a frame and the back-buffer size.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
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

// A cube of 36 vertices: position, normal, one coordinate pair.
std::vector<float> CubeVertices() {
    static const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    static const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    std::vector<float> out;
    for (const auto& n : faces) {
        // Two axes across the face.
        const float a[3] = {n[1] + n[2], n[0], 0};
        const float b[3] = {0, n[2], n[0] + n[1]};
        for (const auto& c : corners) {
            for (int k = 0; k < 3; ++k) out.push_back(0.5f * (n[k] + c[0] * a[k] + c[1] * b[k]));
            out.insert(out.end(), {n[0], n[1], n[2], 0.5f + 0.5f * c[0], 0.5f + 0.5f * c[1]});
        }
    }
    return out;
}

D8::MATRIX Translation(float x, float y, float z) {
    D8::MATRIX m;
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
    m.m[12] = x, m.m[13] = y, m.m[14] = z;
    return m;
}

D8::MATRIX Product(const D8::MATRIX& a, const D8::MATRIX& b) {
    D8::MATRIX out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k) out.m[r * 4 + c] += a.m[r * 4 + k] * b.m[k * 4 + c];
    return out;
}

D8::MATRIX Perspective() {
    D8::MATRIX m;
    const float nearZ = 1.0f, farZ = 200.0f;
    m.m[0] = 1.0f, m.m[5] = 1.333f;
    m.m[10] = farZ / (farZ - nearZ), m.m[11] = 1.0f;
    m.m[14] = -nearZ * farZ / (farZ - nearZ);
    return m;
}

std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The 20 materials: five stage operations, alpha test on or off, specular
// on or off; each with a texture of its own.
void SetMaterial(D8::DEVICE& device, int material, const std::shared_ptr<D8::TEXTURE>& texture) {
    using namespace D8;
    static const std::uint32_t ops[5] = {TOP_MODULATE, TOP_MODULATE2X, TOP_ADD, TOP_SELECTARG1,
                                         TOP_BLENDTEXTUREALPHA};
    device.SetTexture(0, texture.get());
    device.SetTextureStageState(0, TSS_COLOROP, ops[material % 5]);
    device.SetRenderState(RS_ALPHATESTENABLE, (material / 5) % 2);
    device.SetRenderState(RS_SPECULARENABLE, material / 10);
    MATERIAL m;
    m.diffuse = {0.2f + 0.04f * static_cast<float>(material), 0.8f, 0.6f, 1.0f};
    m.ambient = {0.3f, 0.3f, 0.3f, 1.0f};
    m.specular = {1.0f, 1.0f, 1.0f, 1.0f};
    m.power = 16.0f;
    device.SetMaterial(m);
}

void SetSceneStates(D8::DEVICE& device) {
    using namespace D8;
    const struct {
        RENDERSTATE state;
        std::uint32_t value;
    } states[] = {{RS_ZENABLE, 1},
                  {RS_ZWRITEENABLE, 1},
                  {RS_ZFUNC, CMP_LESSEQUAL},
                  {RS_CULLMODE, CULL_NONE},
                  {RS_LIGHTING, 1},
                  {RS_AMBIENT, 0xFF404040},
                  {RS_FOGENABLE, 1},
                  {RS_FOGTABLEMODE, FOG_LINEAR},
                  {RS_FOGSTART, Bits(10.0f)},
                  {RS_FOGEND, Bits(100.0f)},
                  {RS_FOGCOLOR, 0x808080},
                  {RS_ALPHAFUNC, CMP_GREATER},
                  {RS_ALPHAREF, 16},
                  {RS_ALPHABLENDENABLE, 0},
                  {RS_COLORWRITEENABLE, 15}};
    for (const auto& s : states) device.SetRenderState(s.state, s.value);
    for (auto [type, value] : {std::pair<TEXTURESTAGESTATE, std::uint32_t>{TSS_COLORARG1, TA_TEXTURE},
                               {TSS_COLORARG2, TA_DIFFUSE},
                               {TSS_ALPHAOP, TOP_SELECTARG1},
                               {TSS_ALPHAARG1, TA_TEXTURE},
                               {TSS_TEXCOORDINDEX, 0u},
                               {TSS_MAGFILTER, TEXF_LINEAR},
                               {TSS_MINFILTER, TEXF_LINEAR},
                               {TSS_MIPFILTER, TEXF_NONE}})
        device.SetTextureStageState(0, type, value);
    device.SetTextureStageState(1, TSS_COLOROP, TOP_DISABLE);
    LIGHT light;
    light.type = LIGHT_DIRECTIONAL;
    light.diffuse = {1, 1, 1, 1};
    light.specular = {1, 1, 1, 1};
    light.direction = {-0.3f, -0.8f, 0.5f};
    device.SetLight(0, light);
    device.LightEnable(0, 1);
    D8::MATRIX identity = Translation(0, 0, 0);
    device.SetTransform(TS_VIEW, identity);
    device.SetTransform(TS_PROJECTION, Perspective());
}

void BM_PipelineScene(benchmark::State& state) {
    auto d8 = OpenGl(640);
    if (!d8) {
        state.SkipWithError("no headless OpenGL");
        return;
    }
    D8::DEVICE& device = *d8->GetDevice();
    const int meshes = static_cast<int>(state.range(0));
    const std::vector<float> cube = CubeVertices();
    std::vector<std::shared_ptr<D8::TEXTURE>> textures(20);
    for (int i = 0; i < 20; ++i) {
        device.CreateTexture(64, 64, 1, 0, D8::FMT_A8R8G8B8, D8::POOL_MANAGED, textures[i]);
        D8::LOCKED_RECT locked;
        textures[i]->LockRect(0, locked, nullptr, 0);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const std::uint32_t texel = ((x / 8 + y / 8 + i) % 2) ? 0xFFC0A080u : 0x80406080u;
                std::memcpy(static_cast<std::uint8_t*>(locked.bits) + y * locked.pitch + x * 4, &texel, 4);
            }
        textures[i]->UnlockRect(0);
    }
    std::vector<D8::MATRIX> worlds;
    for (int i = 0; i < meshes; ++i)
        worlds.push_back(Translation(static_cast<float>(i % 50) * 2.0f - 50.0f,
                                     static_cast<float>((i / 50) % 40) * 2.0f - 40.0f,
                                     20.0f + static_cast<float>(i % 7)));
    SetSceneStates(device);
    D8::GL_PIPELINE_COUNTS before;
    D8::GetGlPipelineCounts(device, before);
    const auto ourStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        int current = -1;
        for (int i = 0; i < meshes; ++i) {
            const int material = i * 20 / meshes;
            if (material != current)
                SetMaterial(device, current = material, textures[material]);
            device.SetTransform(D8::TS_WORLD, worlds[i]);
            device.DrawPrimitive(D8::PT_TRIANGLELIST, 0, 12, cube.data(), 32, 0x112);
        }
        D8::FinishGl();
    }
    const double ourNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - ourStart).count();
    D8::GL_PIPELINE_COUNTS after;
    D8::GetGlPipelineCounts(device, after);

    const D8::MATRIX viewProjection = Perspective();
    const auto start = std::chrono::steady_clock::now();
    for (benchmark::IterationCount n = 0; n < state.iterations(); ++n) {
        for (int i = 0; i < meshes; ++i) {
            const D8::MATRIX wvp = Product(worlds[i], viewProjection);
            D8::DrawGlBaseline(cube.data(), 36, wvp.m);
        }
        D8::FinishGl();
    }
    const double peerNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(state.iterations());
    const double draws = static_cast<double>(after.draws - before.draws);
    state.counters["ms_per_frame"] = ourNs * 1e-6 / frames;
    state.counters["gl_ms_per_frame"] = peerNs * 1e-6 / frames;
    state.counters["ratio_to_gl"] = ourNs / peerNs;
    state.counters["program_hit_rate"] =
        draws > 0 ? static_cast<double>(after.programHits - before.programHits) / draws : 0;
    state.counters["state_keys"] = static_cast<double>(after.programsBuilt);
}
BENCHMARK(BM_PipelineScene)->Arg(250)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
