// The chat pages' players list taking 512 player-enter events in one frame
// (each: the player's row added, the list sorted by the shared order), against
// adding the 512 rows and one std::stable_sort of them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/bench/bench_compare.h"
#include "dialogs/controls/list_box.h"
#include "net/client/arena_state.h"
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

}  // namespace
