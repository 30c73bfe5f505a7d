// The standard material's programmable ways on headless OpenGL (Mesa's
// llvmpipe in CI):
//  - a sample scene of patches with reflective, phong, terrain and water
//    materials drawn through the standard shader, against the same number
//    of draws of the same vertices sent straight to GL with one fixed
//    program; GL program switches and uniform uploads per frame are printed
//    beside the times; the patch count sweeps;
//  - reading every program text of every set (both water forms), as a
//    device does once.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/d8/gl_device.h"
#include "platform/d8/shader_assembly.h"
#include "render/textures/texture_animation.h"
#include "render_d8/d8_interface.h"
#include "render_d8/geometry/d8_vertex_buffer.h"
#include "render_d8/shaders/d8_shader_programs.h"
#include "render_d8/shaders/d8_standard_shader.h"
#include "render_d8/tests/d8_test_geometric.h"
#include "setup/render_setup.h"
#include "testing/engine_start.h"

namespace {

constexpr int kGrid = 8;  // quads along each side of a patch

// A patch of kGrid x kGrid quads in the z = 0 plane: position, normal, one
// coordinate pair (FVF 0x112, 32 bytes a vertex).
std::vector<float> PatchVertices() {
    // Each quad is written as two whole triangles without an index buffer, so the patch holds 8 *
    // 8 * 6 = 384 vertices, or 3072 floats.
    std::vector<float> out;
    const float step = 1.0f / kGrid;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            const float corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
            for (const auto& c : corners) {
                const float u = (static_cast<float>(x) + c[0]) * step,
                            v = (static_cast<float>(y) + c[1]) * step;
                // Subtracting 0.5 centres the one-unit-wide patch on its own origin, so a world
                // matrix places its middle. The normal points to -z, against the direction in
                // which Perspective() lets depth grow.
                out.insert(out.end(), {u - 0.5f, v - 0.5f, 0.0f, 0.0f, 0.0f, -1.0f, u, v});
            }
        }
    return out;
}

// The offsets must follow the float order of PatchVertices: position at byte 0, normal at 12,
// coordinate pair at 24, and 24 + 8 = 32 bytes in all.
RENDER::VERTEX_FORMAT PatchLayout() {
    RENDER::VERTEX_FORMAT layout;
    layout.bytes[0] = 32;
    layout.SetGroup(16, 12, 2);                                // normal, three floats
    layout.SetGroup(RENDER::VERTEX_FORMAT::kTexture0, 24, 1);  // two floats
    return layout;
}

// A map of a 64 x 64 checker texture.
void AddMap(RENDER::D8_INTERFACE& d8, RENDER::D8_SHADER_STANDARD& shader, int slot) {
    RENDER::TEXTURE* texture = d8.CreateTexture();
    CORE::ARRAY<std::uint32_t> pixels;
    // i / 8 changes parity every 8 texels along a row and i / 512 every 8 rows (8 * 64 texels).
    // Texel 8 gives 1 + 0, odd, and texel 520 gives 65 + 1, even, so neighbouring squares differ.
    // The two colours also differ in alpha, which gives the phong material a varying gloss.
    for (int i = 0; i < 64 * 64; ++i) pixels.Add(((i / 8 + i / 512) % 2) ? 0xFFC0A080u : 0x80406080u);
    texture->hasAlpha = 1;
    texture->Load(ITF_A8R8G8B8, &pixels[0], 64, 64, 0);
    auto* animation = new TEXTURE_ANIMATION;
    animation->AddFrameTexture(texture);
    shader.material.maps[slot].texture = animation;
}

// A projection for row vectors: w takes the view z, and depth runs from 0 at z = 1 to 1 at z =
// 200. The patches at z = 12 land at about 0.92.
MATRIX4 Perspective() {
    MATRIX4 m = MATRIX4::Zero;
    const float nearZ = 1.0f, farZ = 200.0f;
    m.m[0][0] = 1.0f, m.m[1][1] = 1.333f;
    m.m[2][2] = farZ / (farZ - nearZ), m.m[2][3] = 1.0f;
    m.m[3][2] = -nearZ * farZ / (farZ - nearZ);
    return m;
}

// Runs the engine's frames in the timed loop, then the same number of plain GL frames under a
// clock of its own. The second part lies after the state loop, so it shows up in the counters and
// not in the benchmark's reported time.
void BM_StandardScene(benchmark::State& state) {
    TESTING::StartEngineOnce();
    if (!D8::CreateGlDirect3D()) {
        state.SkipWithError("no headless OpenGL");
        return;
    }
    // Declared before the buffer, the materials and the light, so their handles go out of scope
    // while the renderer they were made with still exists.
    auto d8 = std::make_unique<RENDER::D8_INTERFACE>();
    if (!d8->Init()) {
        state.SkipWithError("no headless OpenGL");
        return;
    }
    RENDER::SETTINGS settings;
    d8->Open(-1, nullptr, &settings);
    RENDER::GetSettings().reflectionsAndPhong = 1;
    const int patches = static_cast<int>(state.range(0));
    const std::vector<float> vertices = PatchVertices();
    const int count = static_cast<int>(vertices.size() / 8);
    TEST_GEOMETRIC patch;
    GCPTR<RENDER::VERTEX_BUFFER4> buffer =
        RENDER::CreateD8VertexBuffer(*d8, 1, PatchLayout(), count, true, true);
    std::memcpy(buffer->LockAll(), vertices.data(), vertices.size() * sizeof(float));
    buffer->UnlockAll();
    patch.buffers.Add(buffer);

    // Four materials: reflective, phong (gloss in alpha), terrain, water.
    GCPTR<RENDER::D8_SHADER_STANDARD> materials[4];
    for (auto& material : materials) {
        material = GCPTR<RENDER::D8_SHADER_STANDARD>(new RENDER::D8_SHADER_STANDARD(*d8));
        material->material.colors[1][0] = material->material.colors[1][1] = 0.8f;
        AddMap(*d8, *material, 1);
    }
    AddMap(*d8, *materials[0], 9);
    materials[1]->material.diffuseAlphaMode = 1;
    materials[1]->material.colors[2][0] = materials[1]->material.colors[2][1] = 1.0f;
    AddMap(*d8, *materials[3], 8);
    RENDER::LIGHT_DESC description;
    description.lightClass = "SUNSPECULAR";
    std::unique_ptr<RENDER::LIGHT> sun(d8->CreateLight(description));
    CORE::ARRAY<RENDER::LIGHT*> lights;
    // The array borrows the light; the unique_ptr above keeps the ownership and outlives the
    // drawing.
    lights.Add(sun.get());
    const MATRIX4 projection = Perspective();
    d8->SetProjectionMatrix(&projection);
    std::vector<MATRIX4> worlds;
    for (int i = 0; i < patches; ++i) {
        MATRIX4 world = MATRIX4::Identity;
        // The patches fill a grid of 20 columns and 15 rows spaced 1.1 apart. After 300 patches
        // the places repeat, so in the 640 run patch 300 lies exactly on patch 0.
        world.m[3][0] = static_cast<float>(i % 20) * 1.1f - 11.0f;
        world.m[3][1] = static_cast<float>((i / 20) % 15) * 1.1f - 8.0f;
        world.m[3][2] = 12.0f;
        worlds.push_back(world);
    }
    D8::DEVICE& device = *d8->GetDevice();
    const auto drawFrame = [&] {
        for (int i = 0; i < patches; ++i) {
            // Gives each material one unbroken run of patches: with 40 patches, 0 to 9 are
            // reflective, 10 to 19 phong, 20 to 29 terrain and 30 to 39 water. The material
            // therefore changes just three times inside a frame.
            const int kind = i * 4 / patches;
            RENDER::SetTerrainPassFlag(kind == 2);
            d8->SetWorldMatrix(&worlds[static_cast<std::size_t>(i)]);
            materials[kind]->RenderWithLights(&patch, &lights);
        }
        RENDER::SetTerrainPassFlag(0);
        // The GL loop below ends its frames with the same call, so both times are cut off at the
        // same point.
        D8::FinishGl();
    };
    drawFrame();  // programs made and translated outside the timing
    D8::GL_PIPELINE_COUNTS before;
    // The counts keep running from frame to frame. Taking them after the warm-up frame makes the
    // later differences cover the timed frames alone.
    D8::GetGlPipelineCounts(device, before);
    const auto ourStart = std::chrono::steady_clock::now();
    for (auto _ : state) drawFrame();
    const double ourNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - ourStart).count();
    D8::GL_PIPELINE_COUNTS after;
    D8::GetGlPipelineCounts(device, after);
    const double frames = static_cast<double>(state.iterations());
    // Taken from the device's counter and not from the patch count, so the GL loop issues as many
    // draws as the materials really caused.
    const auto drawsPerFrame = static_cast<int>(static_cast<double>(after.draws - before.draws) / frames);

    std::vector<float> wvp(16);
    const auto start = std::chrono::steady_clock::now();
    for (benchmark::IterationCount n = 0; n < state.iterations(); ++n) {
        for (int i = 0; i < drawsPerFrame; ++i) {
            // The modulo reuses the placements when a frame has more draws than patches.
            const MATRIX4& world = worlds[static_cast<std::size_t>(i % patches)];
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) {
                    float sum = 0.0f;
                    // The matrix is multiplied anew for every draw, so the GL side also carries a
                    // per-draw transform cost.
                    for (int k = 0; k < 4; ++k) sum += world.m[r][k] * projection.m[k][c];
                    wvp[static_cast<std::size_t>(r * 4 + c)] = sum;
                }
            D8::DrawGlBaseline(vertices.data(), count, wvp.data());
        }
        D8::FinishGl();
    }
    const double peerNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ms_per_frame"] = ourNs * 1e-6 / frames;
    state.counters["gl_ms_per_frame"] = peerNs * 1e-6 / frames;
    // Above 1 the engine is slower: 6 ms against 2 ms gives 3.
    state.counters["ratio_to_gl"] = ourNs / peerNs;
    state.counters["draws_per_frame"] = drawsPerFrame;
    state.counters["program_switches_per_frame"] =
        static_cast<double>(after.programSwitches - before.programSwitches) / frames;
    state.counters["uniform_uploads_per_frame"] =
        static_cast<double>(after.uniformsSent - before.uniformsSent) / frames;
}
// The counts are multiples of four, so the materials get equal shares of 10, 40 and 160 patches.
BENCHMARK(BM_StandardScene)->Arg(40)->Arg(160)->Arg(640)->Unit(benchmark::kMillisecond);

void BM_TranslateEveryText(benchmark::State& state) {
    TESTING::StartEngineOnce();
    std::vector<CORE::STRING> texts;
    // Every set is fetched twice, with the two flags opposed: first false and true, then true and
    // false. This happens before the timed loop, so the fetching is not measured.
    for (bool ps14 : {false, true})
        for (int id = 0; id < RENDER::D8_SET_COUNT; ++id) {
            RENDER::D8_PROGRAM_TEXT set[16];
            const int n =
                RENDER::GetProgramTexts(static_cast<RENDER::D8_PROGRAM_SET_ID>(id), ps14, !ps14, set, 16);
            for (int i = 0; i < n; ++i) texts.push_back(set[i].text);
        }
    std::size_t bytes = 0;
    for (const CORE::STRING& text : texts) bytes += static_cast<std::size_t>(text.Length());
    for (auto _ : state)
        for (const CORE::STRING& text : texts) {
            D8::SHADER_CODE code;
            benchmark::DoNotOptimize(D8::AssembleShader(text.c_str(), code));
        }
    state.counters["texts"] = static_cast<double>(texts.size());
    // The byte sum covers one pass over the texts; this counter kind multiplies it by the
    // iterations before dividing by the time.
    state.counters["text_bytes_per_s"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TranslateEveryText)->Unit(benchmark::kMicrosecond);

}  // namespace
