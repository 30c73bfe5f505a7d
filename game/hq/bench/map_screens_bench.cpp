// The map screens' work before each drawing: the five camp panels (the
// figures, 500 airfields counted over the world, the 40 value labels with
// grouped thousands), the camp locks' run-out check and the two clock lines
// (A), beside one pass over a flat array of 500 airfield camps counting them
// and formatting the same 40 labels with snprintf (B).

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <vector>

#include "core/bench/bench_compare.h"
#include "hq/frames/hq_globals.h"
#include "hq/maps/camp_choice.h"
#include "hq/maps/camp_panels.h"
#include "hq/maps/map_clock.h"
#include "hud/map_world.h"

namespace {

constexpr int kAirfields = 500;

class AIRFIELD_WORLD : public MAPI::MAP_WORLD {
public:
    AIRFIELD_WORLD() {
        airfields_.resize(kAirfields);
        for (int i = 0; i < kAirfields; ++i) airfields_[static_cast<std::size_t>(i)].camp = i % 6 - 1;
    }
    const std::vector<MAPI::MAP_AIRFIELD>& Airfields() const override { return airfields_; }

private:
    std::vector<MAPI::MAP_AIRFIELD> airfields_;
};

void BM_MapScreenFrame(benchmark::State& loop) {
    AIRFIELD_WORLD world;
    MAPI::MAP_WORLD::SetCurrent(&world);
    HQ::CAMP_PANELS panels;
    HQ::SELECT_CAMP_COMBO_BOX camps(nullptr);
    HQ::MAP_CLOCK clock;
    UI::CampLockTimes() = {1000, 0, 2000, 0, 3000};
    std::vector<int> flat(kAirfields);
    for (int i = 0; i < kAirfields; ++i) flat[static_cast<std::size_t>(i)] = i % 6 - 1;
    std::array<std::array<char, 16>, 40> labels{};
    std::uint32_t now = 1000;
    BENCH::Compare(
        loop,
        [&] {
            panels.Refresh(true);
            camps.ExpireLocks(++now, 1000000);
            clock.Update(now);
            benchmark::DoNotOptimize(panels.figures.values.data());
        },
        [&] {
            int counts[5] = {};
            for (const int camp : flat)
                if (camp >= 0 && camp < 5)
                    ++counts[camp];
            for (std::size_t i = 0; i < labels.size(); ++i)
                std::snprintf(labels[i].data(), labels[i].size(), "%d",
                              counts[i % 5] * 1000 + static_cast<int>(i));
            benchmark::DoNotOptimize(labels.data());
        });
    MAPI::MAP_WORLD::SetCurrent(nullptr);
    UI::ResetHqGlobals();
}
BENCHMARK(BM_MapScreenFrame)->UseManualTime();

}  // namespace
