// The chat pages' players list filled from 500 remote players (a tenth of
// them with state value 2, listed twice), as when a page opens: rows made,
// grouped under the headers with their counts, sorted and shown, against
// one linear pass copying the same records' names into a vector.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bench/bench_compare.h"
#include "dialogs/controls/list_box.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "hq/chat/chat_players.h"
#include "net/client/arena_state.h"

namespace {

void BM_RefillChatPlayers(benchmark::State& loop) {
    UI_TESTING::RECORDING_HOST host;
    const int count = static_cast<int>(loop.range(0));
    NET::REMOTE_PLAYER_TABLE table;
    for (int i = 0; i < count; ++i) {
        auto player = std::make_unique<NET::REMOTE_PLAYER>();
        player->clientId = 1000 + i;
        player->name = "Pilot" + std::to_string((i * 7919) % 100000);
        player->camp = i % 6 - 1;
        player->privilege = i % 10 == 0 ? 2 : 0;
        table.Insert(std::move(player));
    }
    UI::LIST_BOX list(20, 22, 0);
    UI::CHAT_PLAYERS players(list);
    players.SetUpList();
    std::vector<std::string> plain;
    plain.reserve(static_cast<std::size_t>(count));
    BENCH::Compare(
        loop,
        [&] {
            players.Fill(&table, 0x1Fu);
            benchmark::DoNotOptimize(list.elements.begin());
        },
        [&] {
            plain.clear();
            table.ForEach([&plain](const NET::REMOTE_PLAYER& player) { plain.push_back(player.name); });
            benchmark::DoNotOptimize(plain.data());
        });
    loop.counters["rows"] = static_cast<double>(list.Count());
}
BENCHMARK(BM_RefillChatPlayers)->Arg(500)->ArgName("players")->UseManualTime();

}  // namespace
