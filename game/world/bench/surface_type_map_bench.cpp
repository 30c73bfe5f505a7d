// Surface-type lookups at random points of a map whose every other cell is
// crossed by borders (a root and one split node), against a plain read of
// the cell byte at the same points. Swept by the grid's side so a cost that
// grows with the map shows.

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "world/grids/surface_type_map.h"
#include "world/grids/surface_type_map_writer.h"

namespace {

using SURFACE_TYPE_FILE::Leaf;
using SURFACE_TYPE_FILE::SPLIT;

// Builds the map file in memory. Even cells hold the plain type 5; odd ones hold 128 plus the
// number of a root within their block of 128 cells, which has 64 roots.
std::string Map(int side) {
    SURFACE_TYPE_FILE::MAP map;
    map.width = map.height = side;
    const int cells = side * side;
    map.cells.resize(static_cast<std::size_t>(cells));
    // Cell 1 gives 128, cell 3 gives 129 and cell 127 gives 191; cell 129 starts again at 128 in
    // the next block.
    for (int c = 0; c < cells; ++c) map.cells[static_cast<std::size_t>(c)] = c % 2 ? 128 + (c % 128) / 2 : 5;
    map.vertices = {0, 0, 1, 1, 1, 0};
    map.nodes = {SPLIT{1, 2, {Leaf(7), Leaf(8)}}};
    const int blocks = cells / 128;
    // One block more than the division gives, so a remainder of cells would still have its roots.
    // A side of 64 has 4096 cells and gets 33 entries with 2112 roots.
    for (int b = 0; b <= blocks; ++b) map.blockRoots.push_back(b * 64);
    // The first child is the split node at index 0, the second a leaf, so the two sides of the
    // root's border differ in depth.
    for (int r = 0; r < (blocks + 1) * 64; ++r) map.roots.push_back(SPLIT{0, 1, {0, Leaf(r % 100)}});
    return SURFACE_TYPE_FILE::Write(map);
}

void BM_SurfaceLookup(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const std::string file = Map(side);
    SURFACE_TYPE_MAP map;
    if (!map.Attach(reinterpret_cast<const std::uint8_t*>(file.data()), file.size())) {
        state.SkipWithError("map refused");
        return;
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Read in pairs, so 8192 values make 4096 points.
    std::vector<float> points(8192);
    for (float& p : points) p = unit(random);
    // The peer reads the cells straight from the file bytes, without the map object.
    const auto* cells = reinterpret_cast<const std::uint8_t*>(file.data()) + SURFACE_TYPE_MAP::kCellsOffset;
    const auto plainRead = [&] {
        int sum = 0;
        for (std::size_t i = 0; i < points.size(); i += 2) {
            // The clamp keeps a coordinate that reaches 1 in the last column; 0.5 on a side of 64
            // gives column 32.
            const int column = std::min(side - 1, static_cast<int>(points[i] * static_cast<float>(side)));
            const int row = std::min(side - 1, static_cast<int>(points[i + 1] * static_cast<float>(side)));
            sum += cells[row * side + column];
        }
        return sum;
    };
    const auto lookups = [&] {
        int sum = 0;
        for (std::size_t i = 0; i < points.size(); i += 2) sum += map.Lookup(points[i], points[i + 1]);
        return sum;
    };
    double plainSeconds = 0, lookupSeconds = 0;
    // Both loops are timed in the same iteration over the same points. The benchmark's own time is
    // their sum, so the counters below carry the comparison.
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(lookups());
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(plainRead());
        const auto t2 = std::chrono::steady_clock::now();
        lookupSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double count = static_cast<double>(state.iterations()) * static_cast<double>(points.size() / 2);
    state.counters["lookups_per_s"] = count / lookupSeconds;
    state.counters["plain_reads_per_s"] = count / plainSeconds;
    // A ratio of 2 means that a lookup takes twice as long as a plain read.
    state.counters["ratio"] = lookupSeconds / plainSeconds;
}
BENCHMARK(BM_SurfaceLookup)->Arg(64)->Arg(256)->Arg(1024)->Arg(4096);

}  // namespace
