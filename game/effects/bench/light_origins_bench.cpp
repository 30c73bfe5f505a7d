// The lamps' merge of one frame: N permanent lamps in a field of parked
// planes and buildings registered with VEX_LIGHT::RegisterLightOrigin after
// the frame's reset (each new lamp is compared with every one kept before
// it, so the cost grows with the square of the lamps), against a uniform
// grid of cells as wide as the class's spacing that compares a new lamp
// with the nine columns round it only.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "effects/point_lights.h"

namespace {

constexpr float kSpacingSquared = 0.1764f;  // class 2

// Lamps in pairs 0.3 apart (the second merged) over a square 5 units a step.
std::vector<VECTOR3> Lamps(int count) {
    std::vector<VECTOR3> lamps;
    const int side = static_cast<int>(std::ceil(std::sqrt(count / 2.0)));
    for (int i = 0; static_cast<int>(lamps.size()) < count; ++i) {
        const float x = static_cast<float>(i % side) * 5.0f, y = static_cast<float>(i / side) * 5.0f;
        lamps.push_back(VECTOR3{x, y, 2.0f});
        lamps.push_back(VECTOR3{x + 0.3f, y, 2.0f});
    }
    lamps.resize(static_cast<std::size_t>(count));
    return lamps;
}

void BM_RegisterLamps(benchmark::State& state) {
    const std::vector<VECTOR3> lamps = Lamps(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        VEX_LIGHT::ResetLightOrigins();
        int shining = 0;
        for (const VECTOR3& p : lamps) shining += VEX_LIGHT::RegisterLightOrigin(p, 2);
        benchmark::DoNotOptimize(shining);
    }
    VEX_LIGHT::ResetLightOrigins();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RegisterLamps)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

std::int64_t Cell(int x, int y) {
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
}

void BM_StdRegisterLamps(benchmark::State& state) {
    const std::vector<VECTOR3> lamps = Lamps(static_cast<int>(state.range(0)));
    const float cell = std::sqrt(kSpacingSquared);
    std::unordered_map<std::int64_t, std::vector<VECTOR3>> grid;
    for (auto _ : state) {
        grid.clear();
        int shining = 0;
        for (const VECTOR3& p : lamps) {
            const int cx = static_cast<int>(std::floor(p.x / cell)),
                      cy = static_cast<int>(std::floor(p.y / cell));
            bool near = false;
            for (int dx = -1; dx <= 1 && !near; ++dx)
                for (int dy = -1; dy <= 1 && !near; ++dy) {
                    const auto found = grid.find(Cell(cx + dx, cy + dy));
                    if (found == grid.end())
                        continue;
                    for (const VECTOR3& o : found->second) {
                        const float ex = o.x - p.x, ey = o.y - p.y, ez = o.z - p.z;
                        if (ex * ex + ey * ey + ez * ez < kSpacingSquared) {
                            near = true;
                            break;
                        }
                    }
                }
            if (!near) {
                grid[Cell(cx, cy)].push_back(p);
                ++shining;
            }
        }
        benchmark::DoNotOptimize(shining);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdRegisterLamps)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace
