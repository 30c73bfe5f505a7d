// The squadron members popup: 1,000 member names of one answer added one by
// one, each going to its place by name as the popup keeps them, against one
// std::stable_sort of the same names folding case. Counters: "ratio" and
// the peer's "peer_ns".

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
#include "lobby/squadrons/squadron_members_dialogs.h"
#include "testing/engine_start.h"

namespace {

std::string MemberName(int i) {
    return (i % 3 == 0 ? "Wing" : "wing") + std::to_string((i * 7919) % 100003);
}

void BM_SquadronMembersAddedOneByOne(benchmark::State& state) {
    TESTING::StartEngineOnce();
    if (GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20) != 1) {
        state.SkipWithError("the run folder's game data cannot be mounted");
        return;
    }
    UI_TESTING::RECORDING_HOST host;
    std::vector<std::string> names;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) names.push_back(MemberName(i));

    double seconds = 0;
    long runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UI::CloseAllDialogs();
        auto* popup = new UI::DISPLAY_MEMBERS_SQUADRON_DIALOG(1, 1);
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        popup->TakeMembers(names);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++runs;
        benchmark::DoNotOptimize(popup->membersList.Count());
    }
    UI::CloseAllDialogs();

    const auto peerBegin = std::chrono::steady_clock::now();
    for (long r = 0; r < runs; ++r) {
        std::vector<std::string> sorted = names;
        std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
            return strcasecmp(a.c_str(), b.c_str()) < 0;
        });
        benchmark::DoNotOptimize(sorted.data());
    }
    LOBBY_BENCH::SetPeerCounters(state, seconds, runs, peerBegin);
    GAME::RFILE_SYSTEM::UnmountAll();
}
BENCHMARK(BM_SquadronMembersAddedOneByOne)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
