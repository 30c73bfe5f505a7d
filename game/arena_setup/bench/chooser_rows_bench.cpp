// The saved-arena chooser's rows over 1,000 saved files and 100 lobby
// arenas: the files listed and checked by the saved arenas' listing, both
// groups sorted under their headings, against a plain listing of the folder
// and one std::stable_sort of each group.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "arena_setup/wizard/chooser_rows.h"
#include "arena_setup/wizard/saved_arenas.h"
#include "core/bench/bench_compare.h"
#include "core/runtime/settings.h"
#include "testing/engine_start.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kFiles = 1000;
constexpr int kLobbyArenas = 100;

std::string Name(int i) {
    // Mixed case and an order unlike the numbers', so the sorts have work.
    return std::string(i % 2 == 0 ? "Arena " : "arena ") + std::to_string((i * 7919) % 100003);
}

bool CaselessBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

void BM_ChooserRows(benchmark::State& state) {
    TESTING::SCRATCH_FOLDER folder{"chooser-bench"};
    TESTING::StartEngineOnce();
    CORE::SetSetting("writefolder", (folder.Path() + "/").c_str());
    std::filesystem::create_directories(folder.Path() + "/NewArenas");
    for (int i = 0; i < kFiles; ++i) std::ofstream(folder.Path() + "/NewArenas/" + Name(i) + ".gdf") << "x";
    std::vector<UI::NEW_ARENA_CHOOSER::LOBBY_ENTRY> lobby;
    for (int i = 0; i < kLobbyArenas; ++i) lobby.push_back({Name(i + kFiles), i + 1});
    const std::string listed = folder.Path() + "/NewArenas";
    BENCH::Compare(
        state,
        [&] { benchmark::DoNotOptimize(UI::NEW_ARENA_CHOOSER::BuildRows(lobby, UI::SAVED_ARENAS::List())); },
        [&] {
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(listed))
                names.push_back(entry.path().stem().string());
            std::vector<std::string> lobbyNames;
            for (const auto& entry : lobby) lobbyNames.push_back(entry.name);
            std::stable_sort(lobbyNames.begin(), lobbyNames.end(), CaselessBefore);
            std::stable_sort(names.begin(), names.end(), CaselessBefore);
            benchmark::DoNotOptimize(names);
            benchmark::DoNotOptimize(lobbyNames);
        });
    CORE::SetSetting("writefolder", "");
}
BENCHMARK(BM_ChooserRows)->UseManualTime();

}  // namespace
