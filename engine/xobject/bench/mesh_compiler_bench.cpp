// The mesh compiler on a rolling height field given as a triangle list of
// full vertices (position, normal): unrolling, welding (each corner appears
// in up to six triangles), the edge check and the strips, for 10,000 to
// 1,000,000 triangles. The peer on the same corners: meshoptimizer's exact
// vertex remap (the weld) followed by its cache ordering and stripifier, the
// work an established optimiser does for the same result. Counters:
// "tris/s" ours, "peer tris/s", "ratio" the peer's time over ours (above 1:
// ours is faster).
//
// "SmallThenLarge": the edge tables are made by the first compile of the
// program and keep that size; here a 2-triangle mesh comes first, then the
// large ones (run this benchmark alone to see that case).

#include <benchmark/benchmark.h>
#include <meshoptimizer.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "xobject/mesh12_nodes.h"

namespace {

XMATGEOM2 Field(int triangles) {
    const int side = static_cast<int>(std::sqrt(triangles / 2.0));
    XMATGEOM2 geometry;
    geometry.hasNormal = 1;
    geometry.triangles.Reserve(side * side * 6);
    auto corner = [](int x, int y) {
        XMATGEOM2::XVERTEX2 v;
        v.position[0] = static_cast<float>(x);
        v.position[1] = static_cast<float>(y);
        v.position[2] = 2.0f * std::sin(x * 0.05f) * std::cos(y * 0.07f);
        v.normal[2] = 1.0f;
        return v;
    };
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            for (const auto& [cx, cy] :
                 {std::pair{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}})
                geometry.triangles.Add(corner(cx, cy));
        }
    }
    return geometry;
}

double Peer(const XGEOMETRIC2& source) {
    const auto start = std::chrono::steady_clock::now();
    const XVERTEX_BUFFER2& buffer = *source.buffers[0];
    const std::size_t count = static_cast<std::size_t>(buffer.vertexCount);
    const std::size_t stride = static_cast<std::size_t>(source.bufferFormat.GetStride());
    std::vector<unsigned> remap(count);
    const std::size_t unique =
        meshopt_generateVertexRemap(remap.data(), nullptr, count, buffer.vertices.begin(), count, stride);
    std::vector<unsigned> ordered(count);
    meshopt_optimizeVertexCacheFifo(ordered.data(), remap.data(), count, unique, 16);
    std::vector<unsigned> strip(meshopt_stripifyBound(count));
    strip.resize(meshopt_stripify(strip.data(), ordered.data(), count, unique, ~0u));
    benchmark::DoNotOptimize(strip.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Compile(benchmark::State& state, int firstTriangles) {
    if (firstTriangles > 0) {
        GCPTR<XGEOMETRIC2> small(XGEOMETRIC2::FromOlder(Field(firstTriangles), 1));
        small->Compile(1, "small");
    }
    const XMATGEOM2 field = Field(static_cast<int>(state.range(0)));
    const int triangles = field.triangles.Count() / 3;
    double ours = 0.0, peer = 0.0;
    for (auto _ : state) {
        GCPTR<XGEOMETRIC2> geometry(XGEOMETRIC2::FromOlder(field, 1));
        peer += Peer(*geometry);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(geometry->Compile(1, "field"));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ours += seconds;
        state.SetIterationTime(seconds);
    }
    const double done = static_cast<double>(state.iterations()) * triangles;
    state.counters["tris/s"] = ours > 0 ? done / ours : 0;
    state.counters["peer tris/s"] = peer > 0 ? done / peer : 0;
    state.counters["ratio"] = ours > 0 ? peer / ours : 0;
    state.SetLabel("peer: meshoptimizer remap + stripify");
}

void BM_SmallThenLarge(benchmark::State& state) {
    Compile(state, 2);
}
BENCHMARK(BM_SmallThenLarge)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Compile(benchmark::State& state) {
    Compile(state, 0);
}
BENCHMARK(BM_Compile)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
