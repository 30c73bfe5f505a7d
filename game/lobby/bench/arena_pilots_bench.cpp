// The arena pilots list: 1,000 pilot names arriving in one EVENT_ARENA_PILOTS,
// added and sorted as the list does (one sort per answer), against one
// std::stable_sort of the same names folding case. Counters: "ratio" and the
// peer's "peer_ns".

#include <benchmark/benchmark.h>
#include <strings.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/read_file_system.h"
#include "lobby/bench/peer_counters.h"
#include "lobby/lists/display_members_arena_dialog.h"
#include "testing/engine_start.h"

namespace {

// Times the delivery of one answer to an open pilots list, then a bare sort of the same names. A
// single answer is built up front and reused by all runs; it reaches the list through the event's
// receivers, not by a direct call. The timed runs come first because the peer repeats its sort as
// often as they ran.
std::string PilotName(int i) {
    return (i % 3 == 0 ? "Pilot" : "pilot") + std::to_string((i * 7919) % 100003);
}

void BM_ArenaPilotsArriveAndSort(benchmark::State& state) {
    TESTING::StartEngineOnce();
    if (GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20) != 1) {
        state.SkipWithError("the run folder's game data cannot be mounted");
        return;
    }
    UI_TESTING::RECORDING_HOST host;
    const int pilots = static_cast<int>(state.range(0));
    NET::EVENT_ARENA_PILOTS answer;
    answer.arenaId = 3;
    // 7919 and 100003 share no factor, so the 1,000 numbers all differ and come out of order: 0,
    // 7919, 15838, and 2944 at i = 13.
    for (int i = 0; i < pilots; ++i) answer.names.push_back(PilotName(i));

    double seconds = 0;
    long runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UI::CloseAllDialogs();
        auto* list = new UI::DISPLAY_MEMBERS_ARENA_DIALOG(3);
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        GAME::RECEIVER<NET::EVENT_ARENA_PILOTS>::Send(answer);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++runs;
        benchmark::DoNotOptimize(list->membersList.Count());
    }
    UI::CloseAllDialogs();

    const auto peerBegin = std::chrono::steady_clock::now();
    for (long r = 0; r < runs; ++r) {
        // Copied afresh in each round because the sort works in place; otherwise later rounds
        // would sort names already in order.
        std::vector<std::string> names = answer.names;
        std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return strcasecmp(a.c_str(), b.c_str()) < 0;
        });
        benchmark::DoNotOptimize(names.data());
    }
    // Takes the peer's start, not its duration, so work added between the loop and this call could
    // count as the peer's.
    LOBBY_BENCH::SetPeerCounters(state, seconds, runs, peerBegin);
    GAME::RFILE_SYSTEM::UnmountAll();
}
BENCHMARK(BM_ArenaPilotsArriveAndSort)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
