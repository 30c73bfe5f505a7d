// The lobby chat tab: 1,000 players entering one by one (each entry
// re-sorting the players list) and the chat list refilled with 256 wrapped
// lines, against one std::stable_sort of the same rows and a plain append
// of the same texts. Counters: "ratio" and the peer's "peer_ns".

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "lobby/bench/peer_counters.h"
#include "lobby/frame/lobby_dialog.h"
#include "testing/engine_start.h"

namespace {

// Times a burst of traffic on an open lobby tab, then handles the same rows and texts with plain
// vectors. Players reach the tab as events through the receivers, while chat goes in by direct
// AddLine calls; both fall in one time span, so the ratio does not tell them apart. Names and
// texts are built once, before any clock starts, and serve both sides.
std::string PlayerName(int i) {
    return "pilot" + std::to_string((i * 7919) % 100003);
}

std::string ChatText(int i) {
    return "line " + std::to_string(i) +
           " of the lobby's talk, long enough to wrap onto a second row of the chat list at its width";
}

void BM_LobbyPlayersEnterAndChatRefills(benchmark::State& state) {
    TESTING::StartEngineOnce();
    if (GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20) != 1) {
        state.SkipWithError("the run folder's game data cannot be mounted");
        return;
    }
    GAME::LoadGameTexts();
    UI_TESTING::RECORDING_HOST host;
    const int players = static_cast<int>(state.range(0));
    std::vector<std::string> names, texts;
    for (int i = 0; i < players; ++i) names.push_back(PlayerName(i));
    // The number of chat texts is fixed by kMostRows; the benchmark's argument sets only the
    // number of players.
    for (int i = 0; i < UI::LOBBY_DIALOG::kMostRows; ++i) texts.push_back(ChatText(i));

    double seconds = 0;
    long runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UI::CloseAllDialogs();
        auto* tab = new UI::LOBBY_DIALOG();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < players; ++i) {
            // Players 0, 10, 20 and so on get the flag; the peer sets it by the same rule, so both
            // sides work on equal rows.
            UI::EVENT_CHAT_CHANGE_LOBBY_PLAYER entered{names[static_cast<std::size_t>(i)], true, i % 10 == 0,
                                                       ""};
            GAME::RECEIVER<UI::EVENT_CHAT_CHANGE_LOBBY_PLAYER>::Send(entered);
        }
        // Drops whatever the list holds by now, so that the refill starts from empty; the clearing
        // is part of the measured time.
        tab->chatList.Clear();
        for (const std::string& text : texts) tab->AddLine(text, 0, "Bob");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++runs;
        benchmark::DoNotOptimize(tab->chatList.Count());
    }
    UI::CloseAllDialogs();

    const auto peerBegin = std::chrono::steady_clock::now();
    for (long r = 0; r < runs; ++r) {
        std::vector<UI::LOBBY_DIALOG::PLAYER_ROW> rows;
        for (int i = 0; i < players; ++i) rows.push_back({names[static_cast<std::size_t>(i)], i % 10 == 0});
        // Uses the dialog's own comparison, but sorts once after all the rows are in, not after
        // each entry.
        std::stable_sort(rows.begin(), rows.end(), &UI::LOBBY_DIALOG::PlayerBefore);
        std::vector<std::string> lines;
        // Builds the line with its speaker in front, but does no wrapping, so that cost falls on
        // the tab alone.
        for (const std::string& text : texts) lines.push_back("Bob:  " + text);
        benchmark::DoNotOptimize(rows.data());
        benchmark::DoNotOptimize(lines.data());
    }
    LOBBY_BENCH::SetPeerCounters(state, seconds, runs, peerBegin);
    GAME::RFILE_SYSTEM::UnmountAll();
}
BENCHMARK(BM_LobbyPlayersEnterAndChatRefills)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
