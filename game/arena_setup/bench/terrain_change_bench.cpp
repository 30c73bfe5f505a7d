// The arena screens' world reloads on the data tool's terrains (the run
// folder's game data): ChangeTerrain between terrains 1 and 2, as the terrain
// popup runs it, and the reload after the extra parameters
// (ReloadWorld, as ReadMissionExtraParams ends), each against reading the
// same terrain's files once through the read file system ("peer_ms"). The
// first load of a run is cold (nothing cached: "Cold"), the repeats warm.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arena_setup/options/terrain_change.h"
#include "base/interfaces.h"
#include "base/testing/scoped_interface.h"
#include "defs/current_definitions.h"
#include "defs/game_def.h"
#include "files/read_file_system.h"
#include "flight/data/realism_option_sets.h"
#include "mission/testing/fake_mission_runtime.h"
#include "mission/testing/fake_pilot_records.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "testing/engine_start.h"
#include "ui/missions/dynamic_missions.h"
#include "world/terrain_world/terrain_world_services.h"

namespace {

bool AnyCampHasScene(int) {
    return true;
}
void NoMapReset(int) {}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The bytes of every file of the terrain's folder, read once.
double ReadTerrainFiles(int terrain) {
    const auto start = std::chrono::steady_clock::now();
    char folder[16];
    std::snprintf(folder, sizeof folder, "Trn%02d", terrain);
    std::size_t total = 0;
    for (const char* name : {"TrnDescr.dat", "table.gst", "table.gat", "table.got", "table.gsi", "table.goi",
                             "TypeMap.sft", "Table.prs", "Table.prp", "Table.pup", "Trn.o6",
                             "ROADS\\AirbaseTown.rdd", "ROADS\\AirbaseRailway.rdd"}) {
        const std::string path = std::string(folder) + "\\" + name;
        GAME::RFILE file(path.c_str());
        std::vector<char> bytes(static_cast<std::size_t>(file.GetSize()));
        total += static_cast<std::size_t>(file.Read(bytes.data(), file.GetSize()));
    }
    benchmark::DoNotOptimize(total);
    return Milliseconds(std::chrono::steady_clock::now() - start);
}

// The engine started in the run folder, whose loose pictures (the ground's)
// the file system's root finds.
struct STARTED_ENGINE {
    STARTED_ENGINE() {
        std::error_code ignored;
        std::filesystem::current_path(OXLIN_RUN_FOLDER, ignored);
        TESTING::StartEngineOnce();
    }
};

// The reload's and the file reading's mean milliseconds and their ratio.
void Report(benchmark::State& state, double own, double peer) {
    const double n = static_cast<double>(state.iterations());
    state.counters["peer_ms"] = peer / n;
    state.counters["ratio"] = peer > 0 ? own / peer : 0;
}

class WORLD_RELOADS : STARTED_ENGINE {
public:
    WORLD_RELOADS() {
        RENDER::Setup(RENDER_TESTING::FAKE_RENDERER_CONFIG().name, -1, nullptr, RENDER::SETTINGS());
        mounted = GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20) == 1;
        const UI::WORLD_RELOAD_HOOKS hooks{&AnyCampHasScene, &NoMapReset};
        UI::SetWorldReloadHooks(&hooks);
        pilots.currentPilot = [this] { return &pilot; };
        SetCurrentGameDef(std::make_unique<GAME_DEF>());
        loader.LoadTerrainDescriptions();
    }
    ~WORLD_RELOADS() {
        loader.UnloadWorld();
        UI::DestroyDynamicMissions();
        UI::SetWorldReloadHooks(nullptr);
        SetCurrentGameDef(nullptr);
        GAME::RFILE_SYSTEM::UnmountAll();
        RENDER::Shutdown();
    }
    // The ground's meshes are read for a renderer: a recording one.
    RENDER_TESTING::FAKE_RENDERER_FACTORY renderers{{RENDER_TESTING::FAKE_RENDERER_CONFIG()}};
    bool mounted = false;
    REALISM_OPTION_SETS physics;
    GAME_TESTING::SCOPED_INTERFACE<PHYSICS_OPTIONS> physicsScope{physics};
    PILOT_CHOICE pilot;
    GAME_TESTING::FAKE_MISSION_RUNTIME mission;
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    CURRENT_GAME_DEFINITIONS definitions;
    TERRAIN_WORLD::TERRAIN_WORLD_LOADER loader;
    GAME_TESTING::SCOPED_INTERFACE<MISSION_RUNTIME> missionScope{mission};
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> pilotsScope{pilots};
    GAME_TESTING::SCOPED_INTERFACE<GAME_DEFINITIONS> definitionsScope{definitions};
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> worldsScope{loader};
};

// Argument 1: only the first change of the run (cold); 0: every change.
void BM_ChangeTerrain(benchmark::State& state) {
    static bool firstRun = true;
    WORLD_RELOADS reloads;
    if (!reloads.mounted) {
        state.SkipWithError("no game data in the run folder");
        return;
    }
    int terrain = 1;
    double own = 0, peer = 0;
    for (auto _ : state) {
        terrain = 3 - terrain;
        const auto start = std::chrono::steady_clock::now();
        UI::ChangeTerrain(terrain);
        const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
        own += ms;
        state.SetIterationTime(ms / 1000.0);
        peer += ReadTerrainFiles(terrain);
    }
    Report(state, own, peer);
    state.counters["cold"] = firstRun ? 1 : 0;
    firstRun = false;
}
BENCHMARK(BM_ChangeTerrain)
    ->Name("BM_ChangeTerrainCold")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeTerrain)->Name("BM_ChangeTerrainWarm")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReloadWorld(benchmark::State& state) {
    WORLD_RELOADS reloads;
    if (!reloads.mounted) {
        state.SkipWithError("no game data in the run folder");
        return;
    }
    reloads.loader.LoadWorld(1);
    double own = 0, peer = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        UI::ReloadWorld(false);
        const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
        own += ms;
        state.SetIterationTime(ms / 1000.0);
        peer += ReadTerrainFiles(1);
    }
    Report(state, own, peer);
}
BENCHMARK(BM_ReloadWorld)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
