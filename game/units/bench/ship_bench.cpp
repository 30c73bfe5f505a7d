// The ships' damage models at a mission's size.
//
// ShipFlooding: 50 ships flooding at once through holes in every quadrant,
// each taking a full step (every section flooded, the sums, torques and
// rates) every frame; its peer is the same ships on the cheap step only
// (the three rates integrated), which is what a calm ship costs between its
// full steps. The figure is the time per ship and frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/events/time_events.h"
#include "units/ships/ship_damage.h"

namespace {

constexpr int kShips = 50;

struct BENCH_DAMAGE final : AI::SHIP_DAMAGE_RODO {
    using SHIP_DAMAGE_RODO::SHIP_DAMAGE_RODO;
    void OnBoxState(int, int, int, const VECTOR3&) override {}
    void OnSunk() override {}
};

// Little-endian records of the destroyer-sized hull: 8 slices, 4 layers.
std::string Record(std::initializer_list<float> floats, std::initializer_list<int> ints, bool intsFirst) {
    std::string out;
    const auto put = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto putFloat = [&put](float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        put(bits);
    };
    if (intsFirst)
        for (int v : ints) put(static_cast<std::uint32_t>(v));
    for (float f : floats) putFloat(f);
    if (!intsFirst)
        for (int v : ints) put(static_cast<std::uint32_t>(v));
    return out;
}

struct FLEET {
    FLEET() {
        boxBytes = Record({}, {0}, true) + Record({1.0f, 1.0f}, {1000, 50, 10, 20, 40, 60, 80, 95}, false);
        sectionBytes = Record({110, 10, 5.5f, 4, 2.0e6f, 4, 0.3f, 5, 2000, 3000, 8000, 50, 400, 0.03f},
                              {8, 4, 1}, true) +
                       Record({}, {60000, 600000}, true);
        boxes.Read(reinterpret_cast<const std::uint8_t*>(boxBytes.data()), boxBytes.size(), nullptr);
        sections.Read(reinterpret_cast<const std::uint8_t*>(sectionBytes.data()), sectionBytes.size(),
                      nullptr);
        for (int i = 0; i < kShips; ++i) {
            ships.push_back(std::make_unique<BENCH_DAMAGE>(boxes, sections, 0));
            for (const VECTOR3& p :
                 {VECTOR3{-2, 30, -2}, VECTOR3{2, 30, -2}, VECTOR3{-2, -30, -3}, VECTOR3{2, -30, -1}})
                ships.back()->Hit(p, 350.0f + 10.0f * static_cast<float>(i), 1, nullptr, 0);
            ships.back()->height = -0.5f;
            ships.back()->FullStep(20);
        }
    }
    ~FLEET() { GAME::TIME_EVENTS::Reset(); }
    std::string boxBytes, sectionBytes;
    AI::SHIP_BOX_PARAMS boxes;
    AI::SHIP_SECTIONS_DESC sections;
    std::vector<std::unique_ptr<BENCH_DAMAGE>> ships;
};

double FrameNs(bool full, int frames) {
    FLEET fleet;
    std::uint32_t now = 40;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f, now += 20)
        for (auto& ship : fleet.ships) {
            ship->up = VECTOR3{0.0f, 0.01f * static_cast<float>(f % 7), 1.0f};
            if (full)
                ship->FullStep(now);
            else
                benchmark::DoNotOptimize(ship->CheapStep(ship->NextFullStep() - 1));
        }
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    return ns / (static_cast<double>(frames) * kShips);
}

void BM_ShipFlooding(benchmark::State& state) {
    double full = 0, cheap = 0;
    for (auto _ : state) {
        full = FrameNs(true, 200);
        cheap = FrameNs(false, 200);
    }
    state.counters["ns_per_ship_frame"] = full;
    state.counters["peer_ns"] = cheap;
    state.counters["ratio"] = cheap > 0 ? full / cheap : 0;
}

}  // namespace

BENCHMARK(BM_ShipFlooding)->Unit(benchmark::kMillisecond);
