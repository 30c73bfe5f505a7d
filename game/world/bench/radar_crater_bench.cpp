// The radar grid and the crater registry at their sizes in play. Radars:
// 2,000 radars of 3,000 to 20,000 units' range over the world, one cover
// question per point of a fixed point set, against a scan of every radar.
// Craters: 50,000 craters in one sector worn away by one expiry, against
// sorting the sector's craters afresh with std::sort before wearing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/craters/crater_registry.h"
#include "world/grids/radar_grid.h"

namespace {

// A repeatable sequence: objects made with the same seed give the same numbers, which is how the
// two sides of a comparison get equal data.
struct SEQUENCE {
    std::uint32_t seed = 12345;
    float Next(float span) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f * span;
    }
};

constexpr int kRadars = 2000;
constexpr int kPoints = 1000;
constexpr float kWorld = 262144.0f;

// Positions are centred on the origin, from -131072 to 131072 on both axes. The camps take turns,
// so 667 of the 2000 radars have camp 0, the ones the linear scan accepts.
std::vector<VEX_RADAR> RadarSet() {
    SEQUENCE random;
    std::vector<VEX_RADAR> radars(kRadars);
    for (int i = 0; i < kRadars; ++i) {
        radars[static_cast<std::size_t>(i)].x = random.Next(kWorld) - kWorld / 2;
        radars[static_cast<std::size_t>(i)].y = random.Next(kWorld) - kWorld / 2;
        radars[static_cast<std::size_t>(i)].range = 3000.0f + random.Next(17000.0f);
        radars[static_cast<std::size_t>(i)].camp = i % 3;
    }
    return radars;
}

std::vector<std::pair<float, float>> Points() {
    // A seed of its own keeps the points from repeating the draws that placed the radars.
    SEQUENCE random{777};
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < kPoints; ++i)
        points.emplace_back(random.Next(kWorld) - kWorld / 2, random.Next(kWorld) - kWorld / 2);
    return points;
}

void RadarGridLookups(benchmark::State& state) {
    VEX_RADAR_GRID grid;
    // The grid takes over a heap copy of each radar; building it stays outside the timed loop.
    for (const VEX_RADAR& radar : RadarSet()) grid.AddRadar(std::make_unique<VEX_RADAR>(radar));
    const auto points = Points();
    for (auto _ : state) {
        int covered = 0;
        // The 1u here and the camp == 0 of the linear scan have to select the same radars for the
        // two times to be comparable.
        for (const auto& [x, y] : points) covered += grid.Covered(x, y, 1u) ? 1 : 0;
        benchmark::DoNotOptimize(covered);
    }
}
BENCHMARK(RadarGridLookups);

void RadarLinearScan(benchmark::State& state) {
    const std::vector<VEX_RADAR> radars = RadarSet();
    const auto points = Points();
    for (auto _ : state) {
        int covered = 0;
        for (const auto& [x, y] : points)
            for (const VEX_RADAR& radar : radars) {
                // Squared distance against squared range spares a square root per radar.
                const float dx = x - radar.x, dy = y - radar.y;
                if (radar.camp == 0 && dx * dx + dy * dy < radar.range * radar.range) {
                    // One covering radar settles the point, so the scan's cost depends on how
                    // early it is found; an uncovered point reads all 2000.
                    ++covered;
                    break;
                }
            }
        benchmark::DoNotOptimize(covered);
    }
}
BENCHMARK(RadarLinearScan);

constexpr int kCraters = 50000;

// Expiry uses up the craters, so each iteration fills a new registry with the timer paused.
void CraterSectorExpiry(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        CRATER_REGISTRY registry(0, 1000, 5000);
        SEQUENCE random;
        std::vector<std::uint32_t> words;
        // The last argument runs through 0 to 3, a quarter of the craters each, as the weights 1,
        // 2, 4 and 8 do in the peer.
        for (int i = 0; i < kCraters; ++i)
            words.push_back(PackCraterPosition(random.Next(4000.0f), random.Next(4000.0f), i & 3));
        registry.AddBatch(GetCraterSector(1.0f, 1.0f), 0, kCraters, words.data());
        state.ResumeTiming();
        // Timing covers everything from here to the end of the body, the registry's destruction
        // included.
        registry.Expire(1000);
        benchmark::DoNotOptimize(registry.CraterCount(GetCraterSector(1.0f, 1.0f)));
    }
}
BENCHMARK(CraterSectorExpiry)->Unit(benchmark::kMicrosecond);

void CraterSortAfresh(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<int> weights;
        for (int i = 0; i < kCraters; ++i) weights.push_back(1 << (i & 3));
        state.ResumeTiming();
        std::sort(weights.begin(), weights.end());
        // With 12500 weights of 1 sorted to the front, the loop removes 4999 of them and stops at
        // left = 1, since a weight must be strictly below what is left.
        int left = 5000;
        std::size_t gone = 0;
        while (gone < weights.size() && weights[gone] < left) left -= weights[gone++];
        weights.erase(weights.begin(), weights.begin() + static_cast<std::ptrdiff_t>(gone));
        benchmark::DoNotOptimize(weights.data());
    }
}
BENCHMARK(CraterSortAfresh)->Unit(benchmark::kMicrosecond);

}  // namespace
