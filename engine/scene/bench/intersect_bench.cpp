// The intersection controller's grid.
//
// Model: a gently rolling height field of W x W squares, two triangles each
// (about 10,000 and 100,000 triangles). "Build": laying the grid over the
// model (counter "tris/s"). "Hits" and "Misses": short vertical segments
// (2 units; cells are about 1.6 units wide) at random places, from below the
// surface through it, or above it where nothing is hit, in which case the
// query runs twice (single, then double precision). Counter "segments/s".
// No peer library answers this query on the same data, so no ratio is printed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine_start.h"
#include "scene/objects/scene_object.h"
#include "scene/testing/triangle_mesh_builder.h"
#include "scene/view/intersect_controller.h"

namespace {

float Height(float x, float y) {
    return 2.0f * std::sin(x * 0.05f) * std::cos(y * 0.07f);
}

// A root holding the height field of side squares.
OBJECT* MakeField(int side) {
    std::vector<VECTOR3> corners;
    corners.reserve(static_cast<std::size_t>(side) * side * 6);
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const float x0 = static_cast<float>(i), y0 = static_cast<float>(j), x1 = x0 + 1, y1 = y0 + 1;
            const VECTOR3 a{x0, y0, Height(x0, y0)}, b{x1, y0, Height(x1, y0)}, c{x0, y1, Height(x0, y1)},
                d{x1, y1, Height(x1, y1)};
            corners.insert(corners.end(), {a, b, c, b, d, c});
        }
    }
    auto* root = new OBJECT();
    root->SetRenderObject(SCENE_TESTING::MakeTriangleMesh(corners));
    VECTOR3 box[8], centre;
    float radius;
    root->UpdateBounds(box, radius, centre);
    return root;
}

int SideFor(int triangles) {
    return static_cast<int>(std::sqrt(triangles / 2.0));
}

void Build(benchmark::State& state) {
    SCENE_BENCH::StartEngine();
    OBJECT_HOLDER field(MakeField(SideFor(static_cast<int>(state.range(0)))));
    for (auto _ : state) {
        INTERSECT_CONTROLLER controller(*field, 5.0f);
        benchmark::DoNotOptimize(controller.data.Get());
    }
    state.counters["tris/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * state.range(0),
                                                  benchmark::Counter::kIsRate);
}

void Segments(benchmark::State& state, bool hits) {
    SCENE_BENCH::StartEngine();
    const int side = SideFor(static_cast<int>(state.range(0)));
    OBJECT_HOLDER field(MakeField(side));
    INTERSECT_CONTROLLER controller(*field, 5.0f);
    controller.Attach(*field);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(0.5f, static_cast<float>(side) - 0.5f);
    std::vector<VECTOR3> starts(4096);
    for (VECTOR3& start : starts) {
        start.x = place(random);
        start.y = place(random);
        start.z = Height(start.x, start.y) + (hits ? -1.0f : 3.0f);
    }
    std::size_t next = 0;
    int found = 0;
    for (auto _ : state) {
        const VECTOR3& s = starts[next++ & 4095];
        VECTOR3 point, normal;
        CORE::STRING texture;
        bool hit = false;
        controller.IntersectSegment(*field, s, {s.x, s.y, s.z + 2.0f}, point, normal, texture, 0.0f, &hit);
        found += hit;
    }
    benchmark::DoNotOptimize(found);
    state.counters["segments/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["hit share"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void Hits(benchmark::State& state) {
    Segments(state, true);
}
void Misses(benchmark::State& state) {
    Segments(state, false);
}

BENCHMARK(Build)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Hits)->Arg(10000)->Arg(100000);
BENCHMARK(Misses)->Arg(10000)->Arg(100000);

}  // namespace
