// The wind at a point over terrain 1 as the build made it (the game data's
// archive, its ground fully loaded and every square built): SurfaceWindAt
// through the loaded world's ground probe, as the particle systems ask it
// each frame and the planes every few steps, against one terrain height and
// normal query at the same points (peer_ns). Swept by the calls a frame:
// 1, 100 and 1000, at points spread over the whole map (most on low ground,
// where the wind bends: three ground queries a call; the hill's top and
// above, one). One item is one frame.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/interfaces.h"
#include "core/bench/bench_compare.h"
#include "core/maths/vector.h"
#include "files/read_file_system.h"
#include "mission/core/mission_timers.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "testing/engine_start.h"
#include "world/terrain_world/terrain_world_services.h"
#include "world/terrain_world/trn_world.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"
#include "world/world_queries.h"

namespace {

constexpr float kMapHalf = 4096.0f;

// Terrain 1 loaded once for the program: a recording renderer for the
// ground's meshes, the run folder as the program's folder, every square built.
class TERRAIN_ONE {
public:
    TERRAIN_ONE() {
        TESTING::StartEngineOnce();
        factory_ = std::make_unique<RENDER_TESTING::FAKE_RENDERER_FACTORY>(
            std::vector<RENDER_TESTING::FAKE_RENDERER_CONFIG>{RENDER_TESTING::FAKE_RENDERER_CONFIG()});
        RENDER::EnumerateInterfaces();
        RENDER::Setup(RENDER_TESTING::FAKE_RENDERER_CONFIG().name, -1, nullptr, RENDER::SETTINGS());
        loaded_ = GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20) == 1;
        char previous[PATH_MAX] = {};
        if (!loaded_ || getcwd(previous, sizeof previous) == nullptr || chdir(OXLIN_RUN_FOLDER) != 0) {
            loaded_ = false;
            return;
        }
        TERRAIN_WORLD::LoadTerrainDescriptions();
        TERRAIN_WORLD::LoadWorld(1, 0);
        loaded_ = chdir(previous) == 0 && TERRAIN_WORLD::TRN_WORLD::Current() != nullptr &&
                  TERRAIN_WORLD::TRN_WORLD::Current()->Terrain() != nullptr;
        if (loaded_)
            TERRAIN_WORLD::TRN_WORLD::Current()->Terrain()->BuildSquaresAround({0, 0, 0}, 2 * kMapHalf);
        GAME::Install<WORLD_QUERIES>(queries_);
    }
    bool Loaded() const { return loaded_; }

private:
    std::unique_ptr<RENDER_TESTING::FAKE_RENDERER_FACTORY> factory_;
    TERRAIN_WORLD::TERRAIN_WORLD_QUERIES queries_;
    bool loaded_ = false;
};

bool TerrainOneLoaded(benchmark::State& state) {
    static TERRAIN_ONE terrain;
    if (!terrain.Loaded())
        state.SkipWithError("terrain 1 of the run folder did not load");
    return terrain.Loaded();
}

// Points spread over the map, the same on every run.
std::vector<VECTOR3> Points(int count) {
    std::vector<VECTOR3> points(static_cast<std::size_t>(count));
    std::uint32_t seed = 12345u;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f;
    };
    for (VECTOR3& p : points) p = VECTOR3{next() * (kMapHalf - 100.0f), next() * (kMapHalf - 100.0f), 0.0f};
    return points;
}

void SurfaceWind(benchmark::State& state) {
    if (!TerrainOneLoaded(state))
        return;
    const std::vector<VECTOR3> points = Points(static_cast<int>(state.range(0)));
    const MISSION_LOOP::WIND_VECTOR free{3.0f, -1.5f, 0.0f};
    float sum = 0.0f;
    BENCH::Compare(
        state,
        [&] {
            for (const VECTOR3& p : points)
                sum += MISSION_LOOP::SurfaceWindAt(p.x, p.y, free, 10.0f, &MISSION_LOOP::WorldGroundProbe).z;
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            VECTOR3 normal;
            for (const VECTOR3& p : points) sum += GetGroundHeightAndNormal(p, normal) + normal.z;
            benchmark::DoNotOptimize(sum);
        });
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SurfaceWind)->Arg(1)->Arg(100)->Arg(1000)->UseManualTime();

}  // namespace
