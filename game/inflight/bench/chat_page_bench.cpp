// The chat pages' players list taking 512 player-enter events in one frame
// (each: the player's row added, the list sorted by the shared order), against
// adding the 512 rows and one std::stable_sort of them. And a second of 100
// chat lines reaching an open page (each: into the chat store, its text made,
// wrapped into the messages list, the list cut to the page's rows and
// scrolled to the end), against appending the same lines pre-wrapped.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/bench/bench_compare.h"
#include "dialogs/controls/formatted_list_box.h"
#include "dialogs/controls/list_box.h"
#include "inflight/chat/flight_chat_dialog.h"
#include "net/client/arena_state.h"
#include "ui/chat/chat_accumulator.h"
#include "ui/chat/chat_player_list.h"
#include "ui/chat/chat_rows.h"

namespace {

constexpr int kPlayers = 512;

void FillTable(NET::REMOTE_PLAYER_TABLE& players) {
    for (int i = 0; i < kPlayers; ++i) {
        auto player = std::make_unique<NET::REMOTE_PLAYER>();
        player->clientId = i + 1;
        // Names out of order across five camps.
        player->name = "pilot" + std::to_string((i * 7919) % 1000);
        player->camp = i % 5;
        players.Insert(std::move(player));
    }
}

void PlayerEnterEvents(benchmark::State& state) {
    NET::REMOTE_PLAYER_TABLE players;
    FillTable(players);
    BENCH::Compare(
        state,
        [&] {
            UI::LIST_BOX list(0);
            for (int i = 1; i <= kPlayers; ++i) {
                UI::AddPlayerRow(list, *players.Find(i), 0);
                UI::SortPlayerRows(list, players);
            }
            benchmark::DoNotOptimize(list.Count());
        },
        [&] {
            std::vector<UI::CHAT_PLAYER_ROW> rows;
            for (int i = 1; i <= kPlayers; ++i) {
                const NET::REMOTE_PLAYER* p = players.Find(i);
                rows.push_back({p->clientId, p->camp, p->name});
            }
            std::stable_sort(rows.begin(), rows.end(), UI::ComparePlayerRows);
            benchmark::DoNotOptimize(rows.data());
        });
}
BENCHMARK(PlayerEnterEvents)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int kLinesASecond = 100;

void ChatLinesASecond(benchmark::State& state) {
    NET::REMOTE_PLAYER sender;
    sender.clientId = 7;
    sender.camp = 1;
    sender.name = "pilot7";
    std::vector<std::string> texts;
    for (int i = 0; i < kLinesASecond; ++i)
        texts.push_back("line " + std::to_string(i) +
                        ": break left, the bandit is on your six at angels two");
    UI::chat_messages_accumulator store;
    // The page's list: 370 units wide, 14 rows of 18.
    UI::LIST_BOX_FORMATTED messages(14, 18, 0);
    messages.SetSize(370, 14 * 18);
    std::vector<std::string> wrapped;
    for (const std::string& text : texts) wrapped.push_back("pilot7 (A): " + text);
    UI::LIST_BOX plain(14, 18, 0);
    plain.SetSize(370, 14 * 18);
    const auto cut = [](UI::LIST_BOX& list) {
        while (list.Count() > UI::FLIGHT_CHAT_DIALOG::kMaxRows) list.RemoveElem(0);
        list.SetTopIndex(list.Count(), 1);
    };
    BENCH::Compare(
        state,
        [&] {
            for (const std::string& text : texts) {
                NET::EVENT_DLG_CHAT event{&sender, 0, text.c_str(), nullptr};
                store.Receive(event);
                const std::string shown = UI::FLIGHT_CHAT_DIALOG::LineText(store.Line(store.Count() - 1));
                messages.AddWrappedText(shown.c_str(), 0, 0, 15, 15, 0, -1);
                cut(messages);
            }
            benchmark::DoNotOptimize(messages.Count());
            state.counters["rows"] = messages.Count();
        },
        [&] {
            for (const std::string& row : wrapped) {
                plain.AddElem(plain.Count(), row.c_str(), 0, 0, 15, 15, 0, 1, UI::kAlignLeft, 0);
                cut(plain);
            }
            benchmark::DoNotOptimize(plain.Count());
        });
}
BENCHMARK(ChatLinesASecond)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
