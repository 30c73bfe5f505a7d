// Shadows and cuts.
//
// BuildVolumes: one frame of the stencil pass's volume building for 20
// casters of 2,048 triangles each (closed tori), every frame (skip 0) or
// every third frame (skip 3). Counters: "ms" a frame, "MB" of volume
// vertices written a frame, and the peer: "copy_ms", a memcpy of as many
// bytes (the memory bandwidth floor), with "ratio" = ms / copy_ms.
// StaticShadowRebuild: one static shadow rebuilt after a setting change
// (grid removal, picture, grid); the time column.
// StaticShadowsMovingSun: a frame of 500 static shadows while the sun turns
// every frame (each frame removes or rebuilds every grid); the time column.
// CutModel: cutting a model of 50k triangles (a 158 x 158 torus) through its
// middle; the time column, no peer.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer_resources.h"
#include "render/testing/material_renderer.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "testing/engine_start.h"
#include "worldfx/mesh_cut.h"
#include "worldfx/shadow_volume.h"
#include "worldfx/static_shadow.h"

namespace {

// A closed torus of n x n quads (2 n^2 triangles), outward winding.
RMESH* Torus(int n, float major, float minor) {
    GCPTR<RMESH::GEOMDATA> geometry(new RMESH::GEOMDATA());
    geometry->vertexCount = n * n;
    // The array is sized in bytes, 12 for the three floats of a vertex: n = 32 gives 1,024
    // vertices in 12,288 bytes.
    geometry->vertices.Resize(n * n * 12);
    auto* p = reinterpret_cast<VECTOR3*>(geometry->vertices.data());
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // u runs round the ring and v round the tube. Both stop one step short of the full
            // turn, so no vertex is stored twice at the seam.
            const float u = 6.2831853f * i / n, v = 6.2831853f * j / n;
            p[i * n + j] = {(major + minor * std::cos(v)) * std::cos(u),
                            (major + minor * std::cos(v)) * std::sin(u), minor * std::sin(v)};
        }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // The modulo joins the last row to the first: with n = 32 and i = 31, b and c lie in
            // row 0. This closes the surface, so each edge has a triangle on both sides.
            const std::uint32_t a = i * n + j, b = ((i + 1) % n) * n + j, c = ((i + 1) % n) * n + (j + 1) % n,
                                d = i * n + (j + 1) % n;
            RENDER::MESH_TRIANGLE t1, t2;
            // The two triangles run along their shared diagonal in opposite directions, c to a and
            // a to c, which gives both the same winding.
            t1.v[0] = a, t1.v[1] = b, t1.v[2] = c;
            t2.v[0] = a, t2.v[1] = c, t2.v[2] = d;
            geometry->triangles.Add(t1);
            geometry->triangles.Add(t2);
        }
    GCPTR<RMESH::MATERIAL_GEOMS_CONTAINER> container(new RMESH::MATERIAL_GEOMS_CONTAINER());
    RMESH::MATERIAL_GEOM group;
    group.geometry = geometry;
    group.shader = GCPTR<RENDER::SHADER>(new RENDER_TESTING::FAKE_STANDARD_SHADER());
    container->groups.Add(group);
    auto* mesh = new RMESH("torus");
    mesh->SetGroups(container.Get());
    mesh->UpdateStatistics();
    return mesh;
}

// Each benchmark calls this first, and the set-up runs only while no interface exists. The factory
// is static, so it is there before the interfaces are enumerated and stays for the rest of the
// run.
void StartRenderer() {
    TESTING::StartEngineOnce();
    static SCENE_TESTING::MATERIAL_RENDERER_FACTORY factory{SCENE_TESTING::MATERIAL_RENDERER_CONFIG()};
    if (RENDER::GetInterface() == nullptr) {
        RENDER::EnumerateInterfaces();
        RENDER::Setup(SCENE_TESTING::MATERIAL_RENDERER_CONFIG().name, -1, nullptr, RENDER::SETTINGS());
    }
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BuildVolumes(benchmark::State& state) {
    StartRenderer();
    const int skip = static_cast<int>(state.range(0));
    std::vector<OBJECT_HOLDER> casters;
    std::vector<OBJECT666> data;
    for (int i = 0; i < 20; ++i) {
        MATRIX4 place = MATRIX4::Identity;
        place.m[3][0] = 30.0f * i;
        casters.emplace_back(new OBJECT(place));
        casters.back()->SetRenderObject(Torus(32, 4, 1.5f));
        // Prepared once for each caster outside the loop, so its cost is not in the measured time.
        data.push_back(BuildObject666(*casters.back()));
    }
    SHADOW_VOLUME_BUFFER buffer;
    buffer.Create(1536, true, 1536);
    std::vector<char> copy;
    double ours = 0, peer = 0, bytes = 0;
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // With skip 0 the test holds at each frame; with skip 3 the counter goes 1, 2, 3 and the
        // third frame builds. A build sets the counter back to 0, so frame == 0 below means that
        // this frame has built.
        if (++frame >= skip) {
            frame = 0;
            buffer.Begin();
            for (int i = 0; i < 20; ++i) {
                SHADOW_LIGHT light;
                light.direction = {0.3f, 0.1f, -0.95f};
                // This is the caster's place moved 500 units against the light's direction: 500 *
                // (0.3, 0.1, -0.95) = (150, 50, -475).
                light.worldPosition = {30.0f * i - 150.0f, -50.0f, 475.0f};
                // Equal to the torus's outer radius, 4 + 1.5.
                light.nearOffset = 5.5f;
                BuildObjectVolumes(*casters[i], MATRIX4::Identity, light, data[i], buffer);
            }
            buffer.Finish();
        }
        ours += Seconds(start);
        // The buffer keeps its count from the last build, so frames without one must be counted as
        // 0 here. A vertex takes 16 bytes.
        const std::size_t written = static_cast<std::size_t>(frame == 0 ? buffer.Count() : 0) * 16;
        bytes += static_cast<double>(written);
        // Growing the target before the clock starts keeps allocation out of the copy time.
        copy.resize(std::max(copy.size(), written));
        const auto copyStart = std::chrono::steady_clock::now();
        if (written > 0)
            std::memcpy(copy.data(), buffer.Copy().begin(), written);
        benchmark::DoNotOptimize(copy.data());
        peer += Seconds(copyStart);
    }
    // The sums are divided by all frames, including those that built nothing, so with skip 3 "ms"
    // is about a third of the cost of one build.
    const double frames = static_cast<double>(state.iterations());
    state.counters["ms"] = ours * 1e3 / frames;
    state.counters["MB"] = bytes / 1e6 / frames;
    state.counters["copy_ms"] = peer * 1e3 / frames;
    state.counters["ratio"] = peer > 0 ? ours / peer : 0;
}
BENCHMARK(BM_BuildVolumes)->Arg(0)->Arg(3)->UseRealTime();

void SetSun(float angle) {
    RENDER::SUN_LIGHT sun;
    // Only the horizontal part turns, so the direction keeps its slope and its length, about
    // 1.044; it is not normalised here.
    sun.direction = {0.3f * std::cos(angle), 0.3f * std::sin(angle), -1.0f};
    RENDER::SetSunLight(sun);
}

// shadow points to the controller in the owner's list, so it may be used only while owner lives.
struct SHADOWED {
    OBJECT_HOLDER owner;
    STATIC_SHADOW* shadow = nullptr;
};

SHADOWED MakeShadowed(float x, const STATIC_SHADOW& prototype) {
    MATRIX4 place = MATRIX4::Identity;
    place.m[3][0] = x;
    SHADOWED s{OBJECT_HOLDER(new OBJECT(place)), nullptr};
    s.owner->SetRenderObject(Torus(8, 4, 1.5f));
    VECTOR3 corners[8], centre;
    float radius = 0;
    s.owner->UpdateBounds(corners, radius, centre);
    s.shadow =
        static_cast<STATIC_SHADOW*>(s.owner->controllers.AddAttached(prototype, false, *s.owner)->value);
    return s;
}

void BM_StaticShadowRebuild(benchmark::State& state) {
    StartRenderer();
    SetSun(0);
    STATIC_SHADOW prototype(4, 4, 128, 128);
    SHADOWED s = MakeShadowed(0, prototype);
    // The first build happens here, so the loop times rebuilds alone.
    s.shadow->Process(*s.owner);
    float weight = 0.4f;
    for (auto _ : state) {
        // Alternates between 0.6 and 0.4, so the setting differs from the last one in each
        // iteration and the finished shadow is out of date again.
        weight = weight > 0.5f ? 0.4f : 0.6f;
        GetStaticShadowVariables().weight = weight;
        // A rebuild is spread over two calls, the old grid being removed before the new one is
        // made, so both belong to one iteration.
        s.shadow->Process(*s.owner);
        s.shadow->Process(*s.owner);
        // The log is shared and would otherwise grow with the number of iterations.
        RENDER_TESTING::CallLog().Clear();
    }
    // The variables are global, so the defaults are put back for the benchmarks that run later.
    GetStaticShadowVariables() = STATIC_SHADOW_VARIABLES();
}
BENCHMARK(BM_StaticShadowRebuild)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_StaticShadowsMovingSun(benchmark::State& state) {
    StartRenderer();
    STATIC_SHADOW prototype(2, 2, 64, 64);
    std::vector<SHADOWED> placed;
    for (int i = 0; i < 500; ++i) placed.push_back(MakeShadowed(20.0f * i, prototype));
    float angle = 0;
    for (auto _ : state) {
        // At 0.01 radians a frame a full turn takes about 628 frames, so neighbouring frames never
        // have the same sun.
        SetSun(angle += 0.01f);
        for (SHADOWED& s : placed) s.shadow->Process(*s.owner);
        RENDER_TESTING::CallLog().Clear();
    }
}
BENCHMARK(BM_StaticShadowsMovingSun)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CutModel(benchmark::State& state) {
    StartRenderer();
    OBJECT prototype;
    // 2 * 158 * 158 = 49,928 triangles.
    prototype.SetRenderObject(Torus(158, 40, 15));
    MESH_CUT::PLANE plane;
    plane.a = 1.0f;
    plane.d = 0.5f;
    const float colour[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    for (auto _ : state) {
        state.PauseTiming();
        // Each cut gets its own copy of the model, made while the clock is paused. Both objects
        // are destroyed at the end of the iteration with the clock running, so that cost is in the
        // result.
        OBJECT_HOLDER model(new OBJECT(prototype));
        state.ResumeTiming();
        OBJECT_HOLDER part(CloneObjectPart(*model, plane, MESH_CUT::PLANES(), MESH_CUT::PLANES(), colour));
        benchmark::DoNotOptimize(part.get());
    }
}
BENCHMARK(BM_CutModel)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
