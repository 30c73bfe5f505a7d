// The chat and event log with 256 chat messages: each message split to the
// column's width as it is added, then the whole log made again from the
// old one (a screen change), against a peer that wraps greedily over
// precomputed character widths into a plain ring of 256 lines. Swept by
// the message length (up to 8 KB, the log's working copy) so a quadratic
// cost shows; the ratio is the counter "vs_peer".

#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "defs/testing/fake_game_definitions.h"
#include "dialogs/testing/fake_dialog_toolkit.h"
#include "hud/chat_line.h"
#include "hud/chat_log.h"
#include "hud/tests/overlay_screen.h"
#include "mission/testing/fake_mission_runtime.h"
#include "net/testing/fake_network_client.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace {

constexpr int kCharWidth = 7;
constexpr int kMessages = 256;
constexpr int kScreenWidth = 4000;

std::string ChatText(int length, int seed) {
    static const char* const words[] = {"bandits", "at",     "two",    "o'clock", "high,", "climbing",
                                        "through", "angels", "twelve", "x",       "over"};
    std::string text;
    for (int i = seed; static_cast<int>(text.size()) < length; ++i) text += std::string(words[i % 11]) + " ";
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Greedy wrap: widths summed from a table, break at the last space or cut.
void PeerAdd(std::deque<std::string>& ring, const std::string& text, const int (&widths)[256],
             int lineWidth) {
    std::size_t start = 0;
    while (start < text.size()) {
        int width = 0;
        std::size_t i = start, space = std::string::npos;
        while (i < text.size() && width + widths[static_cast<unsigned char>(text[i])] < lineWidth) {
            if (text[i] == ' ')
                space = i;
            width += widths[static_cast<unsigned char>(text[i])];
            ++i;
        }
        const std::size_t end = i == text.size() || space == std::string::npos ? i : space;
        ring.push_back(text.substr(start, end - start));
        if (ring.size() > 256)
            ring.pop_front();
        start = end == space ? end + 1 : end;
    }
}

double PeerSeconds(const std::vector<std::string>& messages, int lineWidth) {
    int widths[256];
    for (int& w : widths) w = kCharWidth;
    const auto begin = std::chrono::steady_clock::now();
    constexpr int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        std::deque<std::string> ring;
        for (const std::string& m : messages) PeerAdd(ring, m, widths, lineWidth);
        std::deque<std::string> copy(ring.begin(), ring.end());
        benchmark::DoNotOptimize(copy);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / kRounds;
}

// The interfaces the log asks (no mission, no session, no definition), installed once.
void InstallLogFakes() {
    static GAME_TESTING::FAKE_MISSION_RUNTIME mission;
    static GAME_TESTING::FAKE_NETWORK_CLIENT network;
    static GAME_TESTING::FAKE_GAME_DEFINITIONS definitions;
    static GAME_TESTING::FAKE_DIALOG_TOOLKIT dialogs;
    static const bool installed = [] {
        GAME::Install<MISSION_RUNTIME>(mission);
        GAME::Install<NETWORK_CLIENT>(network);
        GAME::Install<GAME_DEFINITIONS>(definitions);
        GAME::Install<DIALOG_TOOLKIT>(dialogs);
        return true;
    }();
    (void)installed;
}

void BM_ChatLogWrapAndRecreate(benchmark::State& state) {
    InstallLogFakes();
    APP_TEST::OVERLAY_SCREEN screen;
    screen.charWidth = kCharWidth;
    SetOverlayScreen(&screen);
    const SCREEN_LAYOUT saved = ScreenLayout();
    ScreenLayout().width = kScreenWidth;
    ScreenLayout().height = 1000;
    std::vector<std::string> messages;
    for (int i = 0; i < kMessages; ++i) messages.push_back(ChatText(static_cast<int>(state.range(0)), i));
    int lines = 0, textWidth = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CHAT_LOG log(1, 3);
        for (int i = 0; i < kMessages; ++i)
            log.AddMessage(i % 1440, 1 + i % 2, 0, messages[static_cast<std::size_t>(i)].c_str());
        CHAT_LOG again(1, 2, &log);
        lines = again.Ring(1).Count();
        textWidth = log.TextWidth();
        benchmark::DoNotOptimize(lines);
    }
    const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
                        static_cast<double>(state.iterations());
    const double peer = PeerSeconds(messages, textWidth);
    state.counters["lines"] = lines;
    state.counters["peer_us"] = peer * 1e6;
    state.counters["vs_peer"] = ours / peer;
    ScreenLayout() = saved;
    SetOverlayScreen(nullptr);
}
BENCHMARK(BM_ChatLogWrapAndRecreate)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(4096)
    ->Arg(8192)
    ->Unit(benchmark::kMillisecond);

}  // namespace
