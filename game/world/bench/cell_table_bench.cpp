// The mission's cell tables with a few thousand objects: every object moves
// a little each frame and one 3 x 3 neighbourhood query runs per object,
// against a plain grid in a std::unordered_map of cell keys to object lists
// (the peer). Both read each object met. Swept by the object count.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "world/grids/cell_table.h"

namespace {

// 2 to the power of 17 is 131072, the value of kWorld, so the two constants change together.
constexpr int kOrder = 17;
constexpr float kWorld = 131072.0f;

// The node's owner points back at its mover, so the vector of movers must not reallocate once they
// are placed.
struct MOVER {
    float x, z, dx, dz;
    CELL_NODE node;
};

std::vector<MOVER> Movers(int count) {
    std::vector<MOVER> movers(static_cast<std::size_t>(count));
    std::uint32_t seed = 12345;
    // The top 24 bits of the state over 2 to the 24th: a float holds them exactly and the result
    // stays below 1.
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (MOVER& m : movers)
        m.x = next() * 20000.0f, m.z = next() * 20000.0f, m.dx = next() * 60 - 30, m.dz = next() * 60 - 30;
    return movers;
}

// Turns a mover round only after it has crossed an edge, so it may stand outside for one frame: x
// = 10 with dx = -20 goes to -10, then dx = 20 brings it back to 10.
void Step(MOVER& m) {
    m.x += m.dx, m.z += m.dz;
    if (m.x < 0 || m.x > kWorld)
        m.dx = -m.dx;
    if (m.z < 0 || m.z > kWorld)
        m.dz = -m.dz;
}

void CellTableFrame(benchmark::State& state) {
    auto movers = Movers(static_cast<int>(state.range(0)));
    // Declared after movers, so it is destroyed first, while the nodes placed in it still exist.
    CELL_TABLE table(kOrder);
    for (MOVER& m : movers) {
        m.node.owner = &m;
        table.Place(m.node, m.x, m.z);
    }
    for (auto _ : state) {
        long met = 0;
        // All movers step before the first query, so every query sees the positions of one and the
        // same frame.
        for (MOVER& m : movers) {
            Step(m);
            table.Place(m.node, m.x, m.z);
        }
        for (const MOVER& m : movers)
            table.VisitNeighbours(
                m.x, m.z, [&met](CELL_NODE& n) { met += static_cast<const MOVER*>(n.owner)->x > 0 ? 1 : 0; });
        benchmark::DoNotOptimize(met);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PeerHashGridFrame(benchmark::State& state) {
    auto movers = Movers(static_cast<int>(state.range(0)));
    std::unordered_map<std::int64_t, std::vector<MOVER*>> grid;
    // The mask makes cz unsigned before it is widened; a cz of -1 would otherwise spread its sign
    // over the half that holds cx.
    const auto key = [](int cx, int cz) { return (static_cast<std::int64_t>(cx) << 32) ^ (cz & 0xFFFFFFFF); };
    // Cells are 512 units wide: 20000 falls in cell 39.
    const auto cell = [](float v) { return static_cast<int>(v) >> 9; };
    for (MOVER& m : movers) grid[key(cell(m.x), cell(m.z))].push_back(&m);
    for (auto _ : state) {
        long met = 0;
        for (MOVER& m : movers) {
            const std::int64_t before = key(cell(m.x), cell(m.z));
            Step(m);
            const std::int64_t after = key(cell(m.x), cell(m.z));
            // Each mover is listed under the cell it stands in now, so only a change of cell
            // touches the lists and the find below meets its mover.
            if (before != after) {
                auto& list = grid[before];
                list.erase(std::find(list.begin(), list.end(), &m));
                grid[after].push_back(&m);
            }
        }
        for (const MOVER& m : movers)
            for (int dz = 1; dz >= -1; --dz)
                for (int dx = 1; dx >= -1; --dx) {
                    // Uses find and not the index operator, which would add an empty list for each
                    // empty neighbour cell.
                    const auto it = grid.find(key(cell(m.x) + dx, cell(m.z) + dz));
                    if (it != grid.end())
                        for (const MOVER* other : it->second) met += other->x > 0 ? 1 : 0;
                }
        benchmark::DoNotOptimize(met);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(CellTableFrame)->RangeMultiplier(4)->Range(256, 16384);
BENCHMARK(PeerHashGridFrame)->RangeMultiplier(4)->Range(256, 16384);

}  // namespace
