// The headquarters' rules over a large arena: BuildAvailablePlaneList with
// 128 offered plane types and ChooseDefaultAirfield among 500 airfields of
// five camps (its camp's first with parking at the far end), against one
// linear pass over the same records (the types' offer and camp bits, the
// airfields' camp and id). Counters: "ratio" and the peer's "peer_ns".

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "flight/testing/fake_physics_options.h"
#include "hq/frames/hq_globals.h"
#include "hq/frames/hq_world.h"
#include "hq/frames/plane_rules.h"
#include "mission/testing/fake_pilot_records.h"

namespace {

// Also the number of entries written in the definition's planes, so it must not exceed what they
// hold.
constexpr int kTypes = 128;
constexpr int kAirfields = 500;

class BENCH_WORLD : public UI::HQ_WORLD {
public:
    // The flag 0x100 on each type is the bit the peer loop tests. Airfield numbers run down from
    // 500 to 1, so the camp 2 airfield with parking, at index 497, has number 3, the lowest of its
    // camp. A search in list order meets it last.
    BENCH_WORLD() {
        for (int i = 0; i < kTypes; ++i)
            types.push_back({i, i, "Type " + std::to_string(i), 0x100, 1, 1, 1940.0f});
        // Camp 2's airfields have no parking but the last.
        for (int i = 0; i < kAirfields; ++i)
            airfields.push_back(
                {kAirfields - i, i % 5, i % 5, 1, 1, i % 5 == 2 && i < kAirfields - 5 ? 0 : 4});
    }
    const std::vector<UI::HQ_PLANE_TYPE>& PlaneTypes() override { return types; }
    // Returns a copy of all 500 records on each call. The peer loop calls this too, so both sides
    // pay for such a copy.
    std::vector<UI::HQ_AIRFIELD> Airfields() override { return airfields; }
    int SceneFirstAirfield(int) override { return -1; }
    int CampPlayerCount(int) override { return 1; }

    std::vector<UI::HQ_PLANE_TYPE> types;
    std::vector<UI::HQ_AIRFIELD> airfields;
};

// Member order matters: each fake is declared before the scope that refers to it, so it is built
// first and destroyed last. The pilot callback captures this, so a SETTING must stay where it was
// built.
struct SETTING {
    FAKE_PHYSICS_OPTIONS physics;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> physicsScope{physics};
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> pilotScope{pilots};
    PILOT_CHOICE pilot;
    BENCH_WORLD world;

    SETTING() {
        pilot.side = 2;
        pilots.currentPilot = [this] { return &pilot; };
        auto definition = std::make_unique<GAME_DEF>();
        // 0x1F sets the bits of camps 0 to 4. The pilot's side is 2, whose bit is the 4 tested by
        // the peer loop.
        for (int i = 0; i < kTypes; ++i) definition->planes[i].campMask = 0x1F;
        definition->startAirfieldAll = -1;
        SetCurrentGameDef(std::move(definition));
        UI::SetHqWorld(&world);
    }
    // The world pointer is cleared while the world still exists; otherwise the global would point
    // at a destroyed member.
    ~SETTING() {
        UI::SetHqWorld(nullptr);
        SetCurrentGameDef(nullptr);
        UI::ResetHqGlobals();
    }
};

// Both totals cover the same number of runs, so their quotient is also the ratio per run. With
// 0.02 s against 0.01 s over 1000 runs, ratio is 2 and peer_ns is 10000. Without runs or
// measurable peer time, no counters are set, which avoids dividing by zero.
void SetPeerCounters(benchmark::State& state, double seconds, long runs,
                     std::chrono::steady_clock::time_point peerBegin) {
    const double peerSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - peerBegin).count();
    if (runs > 0 && peerSeconds > 0) {
        state.counters["ratio"] = seconds / peerSeconds;
        state.counters["peer_ns"] = peerSeconds * 1e9 / static_cast<double>(runs);
    }
}

void BM_PlaneListAndDefaultAirfield(benchmark::State& state) {
    SETTING setting;
    double seconds = 0;
    long runs = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        // Resets the selection so that no iteration starts from the airfield chosen by the one
        // before.
        UI::SetSelectedAirfield(-1);
        UI::ChooseDefaultAirfield();
        UI::BuildAvailablePlaneList();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++runs;
        // Reading the results after the second clock call keeps them in use without adding to the
        // measured time.
        benchmark::DoNotOptimize(UI::AvailablePlanes().Count());
        benchmark::DoNotOptimize(UI::SelectedAirfieldId());
    }
    // Taken right before the loop, because SetPeerCounters measures from here to its own call;
    // work put in between would count as peer time.
    const auto peerBegin = std::chrono::steady_clock::now();
    for (long r = 0; r < runs; ++r) {
        // Built anew in each run, so the vector's growth is part of the peer's cost.
        std::vector<int> offered;
        for (const UI::HQ_PLANE_TYPE& type : setting.world.types)
            if ((type.flags & 0x100) != 0 && (CurrentGameDef()->planes[type.type].campMask & 4) != 0)
                offered.push_back(type.type);
        const std::vector<UI::HQ_AIRFIELD> airfields = setting.world.Airfields();
        int lowest = -1;
        for (const UI::HQ_AIRFIELD& airfield : airfields)
            if (airfield.camp == 2 && airfield.state != 0 && (lowest == -1 || airfield.id < lowest))
                lowest = airfield.id;
        benchmark::DoNotOptimize(offered.data());
        benchmark::DoNotOptimize(lowest);
    }
    SetPeerCounters(state, seconds, runs, peerBegin);
}
BENCHMARK(BM_PlaneListAndDefaultAirfield)->Unit(benchmark::kMicrosecond);

}  // namespace
