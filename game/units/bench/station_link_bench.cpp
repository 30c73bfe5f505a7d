// Linking line points to stations as a terrain's road map is built.
//
// StationLinks: 200 lines of 500 points each (random walks over a 60 km
// world) and 300 stations, the map built and every line's point nearest
// each station within reach linked; against BM_StdStationLinks, the same
// links (up to rounding at the reach's edge: the counters show both) found through the lane points put in a
// std::unordered_map grid of 2 km cells, each station looking only at the cells within its reach.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gamedata/unit_files.h"
#include "units/roads/road_files.h"
#include "units/roads/road_map.h"

namespace {

constexpr int kLines = 200, kPoints = 500, kStations = 300;
// Cell size of the peer's grid only; it changes how many points are looked at, not which are in
// reach.
constexpr float kCell = 2000.0f;

// The seed is advanced in place and wraps at 32 bits. The low 8 bits are dropped because in such a
// generator they repeat after short periods.
std::uint32_t Next(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// Gives 0 to 1, both ends included, in steps of 1/65535.
float Unit(std::uint32_t& seed) {
    return static_cast<float>(Next(seed) & 0xFFFF) / 65535.0f;
}

struct WORLD {
    std::vector<std::string> files;
    std::vector<std::vector<std::pair<float, float>>> lines;
    struct PLACE final : AI::ROADMAP::STATION {
        float x = 0, y = 0, r = 0;
        void GetPlace(float& px, float& py, float& radius) const override { px = x, py = y, radius = r; }
        int GetCamp() const override { return 0; }
    };
    std::vector<PLACE> stations;

    WORLD() {
        // The fixed seed gives the same world in every run. Adding, removing or reordering draws
        // below changes everything drawn after them, and with it the link counts.
        std::uint32_t seed = 12345;
        for (int l = 0; l < kLines; ++l) {
            GAMEDATA::ROAD_FILE road;
            std::vector<std::pair<float, float>> points;
            float x = Unit(seed) * 60000.0f - 30000.0f, y = Unit(seed) * 60000.0f - 30000.0f;
            float heading = Unit(seed) * 6.2831853f;
            for (int p = 0; p < kPoints; ++p) {
                // The heading drifts by at most 0.2 radians a point, so the line winds gently.
                // Heading 0 points along +y.
                heading += (Unit(seed) - 0.5f) * 0.4f;
                const float dx = std::sin(heading), dy = std::cos(heading);
                road.points.push_back(GAMEDATA::RoadPointAt(x, y, dx, dy, 3, 0));
                // The same place goes into the file and the plain list before the walk moves on,
                // so both benchmarks link the same points.
                points.emplace_back(x, y);
                x += 100.0f * dx, y += 100.0f * dy;
            }
            files.push_back(GAMEDATA::WriteRoadFile(road));
            lines.push_back(std::move(points));
        }
        stations.resize(kStations);
        for (PLACE& s : stations) {
            s.x = Unit(seed) * 60000.0f - 30000.0f;
            s.y = Unit(seed) * 60000.0f - 30000.0f;
            s.r = 200.0f + Unit(seed) * 1300.0f;
        }
    }
};

const WORLD& World() {
    // Built on the first call and then shared, so neither benchmark's timed loop pays for it.
    static const WORLD world;
    return world;
}

// Feeds the world to the ROADMAP constructor. Stations can be walked again after the closing null,
// but roads can be read only once, so each map needs a new object.
class BENCH_LINES final : public AI::ROADMAP::CREATOR {
public:
    explicit BENCH_LINES(const WORLD& world) : world_(world) {}
    AI::ROADMAP::STATION* NextStation() override {
        if (station_ >= world_.stations.size()) {
            station_ = 0;
            return nullptr;
        }
        // The interface wants a mutable pointer, but World() is a const object, so nothing may
        // write through it.
        return const_cast<WORLD::PLACE*>(&world_.stations[station_++]);
    }
    AI::ROAD::CREATOR* NextRoad() override {
        while (file_ < world_.files.size()) {
            const std::string& bytes = world_.files[file_++];
            // One reader serves all the lines: opening the next file replaces the last, so a road
            // must be read before the next is asked for. Files that fail to open are passed over.
            if (reader_.Open("bench.rdd", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
                return &reader_;
        }
        return nullptr;
    }

private:
    const WORLD& world_;
    std::size_t station_ = 0, file_ = 0;
    AI::VEXROADCREATOR reader_;
};

void BM_StationLinks(benchmark::State& state) {
    const WORLD& world = World();
    std::size_t links = 0;
    for (auto _ : state) {
        BENCH_LINES lines(world);
        // The constructor does all the work being measured; destroying the map at the end of the
        // iteration is timed too.
        AI::ROADMAP map(lines);
        links = map.Links().size();
        benchmark::DoNotOptimize(links);
    }
    state.counters["links"] = static_cast<double>(links);
}

// cx fills the upper 32 bits and cy the lower, so different cells get different keys. The unsigned
// cast keeps a negative cy out of the upper half: (1, -1) gives 0x1FFFFFFFF.
std::int64_t CellKey(int cx, int cy) {
    return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
}

void BM_StdStationLinks(benchmark::State& state) {
    const WORLD& world = World();
    std::size_t links = 0;
    struct LANE_POINT {
        int line, point;
        float x, y;
    };
    for (auto _ : state) {
        // Rebuilt in every iteration, as the map is in BM_StationLinks, so filling the grid is
        // part of the time.
        std::unordered_map<std::int64_t, std::vector<LANE_POINT>> grid;
        for (int l = 0; l < kLines; ++l)
            for (int p = 0; p < kPoints; ++p) {
                const auto [x, y] = world.lines[static_cast<std::size_t>(l)][static_cast<std::size_t>(p)];
                // floor rather than a plain cast, which would round toward zero: x = -500 belongs
                // to cell -1, not to cell 0 with x = 500.
                grid[CellKey(static_cast<int>(std::floor(x / kCell)),
                             static_cast<int>(std::floor(y / kCell)))]
                    .push_back({l, p, x, y});
            }
        links = 0;
        std::vector<float> best(kLines);
        for (const WORLD::PLACE& s : world.stations) {
            const float reach2 = s.r * s.r + AI::ROADMAP::kStationReach2;
            // A point in reach differs from the station by at most the reach on each axis, so this
            // many cells each way suffice: a reach of 1500 gives 1, a block of 3 by 3 cells.
            const int span = static_cast<int>(std::ceil(std::sqrt(reach2) / kCell));
            const int cx = static_cast<int>(std::floor(s.x / kCell)),
                      cy = static_cast<int>(std::floor(s.y / kCell));
            // Starts every line just out of reach, so a line with no point in the cells searched
            // is not counted. The + 1 needs reach2 below 2^24, where a float can still hold it.
            std::fill(best.begin(), best.end(), reach2 + 1.0f);
            for (int i = cx - span; i <= cx + span; ++i)
                for (int j = cy - span; j <= cy + span; ++j) {
                    // find, unlike operator[], does not add empty cells to the grid while
                    // searching.
                    const auto found = grid.find(CellKey(i, j));
                    if (found == grid.end())
                        continue;
                    for (const LANE_POINT& p : found->second) {
                        const float d2 = (p.x - s.x) * (p.x - s.x) + (p.y - s.y) * (p.y - s.y);
                        // Only the nearest point of each line is kept, so a line gives a station
                        // at most one link however many of its points are in reach.
                        float& b = best[static_cast<std::size_t>(p.line)];
                        b = std::min(b, d2);
                    }
                }
            for (float b : best) links += b <= reach2 ? 1 : 0;
        }
        benchmark::DoNotOptimize(links);
    }
    // Should agree with the other benchmark's counter but for points at the very edge of the
    // reach; a larger difference means the two no longer do the same work.
    state.counters["links"] = static_cast<double>(links);
}

}  // namespace

BENCHMARK(BM_StationLinks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdStationLinks)->Unit(benchmark::kMillisecond);
