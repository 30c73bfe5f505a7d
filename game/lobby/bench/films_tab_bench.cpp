// The Films tab opened over 1,000 films of the film folder (names in mixed
// case, so that the folder's order is not the tab's): listed, each header
// read and checked, the rows filled and sorted folding case; against a plain
// folder listing and one header read of each film. Counters: "ratio" and
// the peer's "peer_ns".

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "base/testing/scoped_interface.h"
#include "core/runtime/settings.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "film/stream/film_folder.h"
#include "lobby/bench/peer_counters.h"
#include "lobby/lists/films_dialog.h"
#include "lobby/tests/test_films.h"
#include "platform/storage/file_search.h"
#include "testing/engine_start.h"
#include "testing/scratch_folder.h"
#include "world/testing/fake_terrain_worlds.h"

namespace {

std::string FilmName(int i) {
    return (i % 2 == 0 ? "Raid " : "raid ") + std::to_string((i * 7919) % 100003) + ".Vex";
}

void BM_FilmsTabOpens(benchmark::State& state) {
    TESTING::StartEngineOnce();
    if (GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20) != 1) {
        state.SkipWithError("the run folder's game data cannot be mounted");
        return;
    }
    GAME::LoadGameTexts();
    UI_TESTING::RECORDING_HOST host;
    GAME_TESTING::FAKE_TERRAIN_WORLDS terrains;
    terrains.terrainExists = [](int terrain) { return terrain == 1; };
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> terrainScope{terrains};
    TESTING::SCRATCH_FOLDER folder("films-bench");
    CORE::SetSetting("writefolder", folder.Path().c_str());
    const int films = static_cast<int>(state.range(0));
    for (int i = 0; i < films; ++i)
        LOBBY_TESTING::WriteFile(FilmFolder() + FilmName(i),
                                 LOBBY_TESTING::FilmBytes({1, static_cast<std::uint32_t>(i) * 1000, "Raid"}));

    double seconds = 0;
    long runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UI::CloseAllDialogs();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        auto* tab = new UI::FILMS_DIALOG();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++runs;
        benchmark::DoNotOptimize(tab->filmsList.Count());
    }
    UI::CloseAllDialogs();

    const auto peerBegin = std::chrono::steady_clock::now();
    for (long r = 0; r < runs; ++r) {
        const std::string path = FilmFolder();
        int playable = 0;
        for (const std::string& file : platform::FindFiles(path, "*.Vex")) {
            FILM::HEADER header{};
            playable += FILM::LoadFilmInfo(path + file, header) ? 1 : 0;
        }
        benchmark::DoNotOptimize(playable);
    }
    LOBBY_BENCH::SetPeerCounters(state, seconds, runs, peerBegin);
    CORE::SetSetting("writefolder", "");
    GAME::FreeGameTexts();
    GAME::RFILE_SYSTEM::UnmountAll();
}
BENCHMARK(BM_FilmsTabOpens)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
