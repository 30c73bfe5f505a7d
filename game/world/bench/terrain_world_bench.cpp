// The terrain world's hot paths.
//
// FullLoad: a full load and unload of a synthetic terrain (exponent 17, a
// 64 x 64 scene grid, 200 scenes, 10,000 placed objects of which 1 in 100 is
// a runway, a 256 x 256 type map): the tables, the runways' airfields, the
// scene grid and the world object (without a terrain file), timed in ms.
// GroundHeightCached: heights along a flight path over built flat squares
// through the three-word face cache, beside the terrain's own height and
// normal query without it (GroundHeightUncached).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "scene/records/record_factory.h"
#include "scene/testing/triangle_mesh_builder.h"
#include "terrain/terrain.h"
#include "testing/engine_start.h"
#include "world/grids/surface_type_map_writer.h"
#include "world/terrain_world/world_file_writer.h"
#include "world/terrain_world/world_loader.h"
#include "world/terrain_world/world_tables.h"

namespace {

using namespace TERRAIN_WORLD;

// The files are stored under this number and LoadWorld asks for it, so both must use the same one.
constexpr int kTerrain = 40;

// Makes the terrain's files as bytes keyed by path, which FullLoad serves through its file source
// without touching the disk.
std::map<std::string, std::vector<std::uint8_t>> SyntheticTerrain(int objects) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    // The lookup in FullLoad is by exact string, so the keys are built by TerrainFilePath and not
    // spelled out here.
    auto put = [&files](const char* name, const std::string& bytes) {
        files[TerrainFilePath(kTerrain, name)].assign(bytes.begin(), bytes.end());
    };
    TERRAIN_DESCRIPTION d;
    // 2 to the power of 17 is 131072, the span of the type map's bounds below from -65536 to
    // 65536; the random positions stay inside it.
    d.sizeExponent = 17;
    put("TrnDescr.dat", EncodeDescription(d));
    SCENE_TYPE town;
    town.radius = 2000;
    town.airfieldType = 0;
    put("table.gst", EncodeTable<SCENE_TYPE>({town}, EncodeSceneType));
    AIRFIELD_TYPE field;
    field.spotCount = 16;
    field.spotSpacing = 30;
    put("table.gat", EncodeTable<AIRFIELD_TYPE>({field}, EncodeAirfieldType));
    TRN_OBJECT_TYPE runway, house;
    std::strcpy(runway.model, "runway.o6");
    runway.value = -1;
    std::strcpy(house.model, "house.o6");
    house.value = 10;
    // The order matters: placed objects name their type by index, 0 for the runway and 1 for the
    // house.
    put("table.got", EncodeTable<TRN_OBJECT_TYPE>({runway, house}, EncodeObjectType));
    // One seeded generator feeds scenes, objects and cells in turn, so an added draw changes all
    // the data after it.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> anywhere(-60000.0f, 60000.0f);
    std::vector<SCENE_INSTANCE> scenes(200);
    for (SCENE_INSTANCE& s : scenes) {
        s.campCode = static_cast<int>(random() % 3);
        s.centre = {anywhere(random), anywhere(random), 0};
    }
    put("table.gsi", EncodeTable<SCENE_INSTANCE>(scenes, EncodeSceneInstance));
    std::vector<TRN_OBJECT_RECORD> placed(static_cast<std::size_t>(objects));
    // Objects go round the 200 scenes while each hundredth is a runway, so runways land in scenes
    // 0 and 100 only: object 300 is a runway of scene 100. With 10,000 objects each of the two
    // gets 50.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        placed[i].type = i % 100 == 0 ? 0 : 1;
        placed[i].scene = static_cast<int>(i % scenes.size());
        placed[i].position = {anywhere(random), anywhere(random), 0};
    }
    put("table.goi", EncodeTable<TRN_OBJECT_RECORD>(placed, EncodeObjectRecord));
    SURFACE_TYPE_FILE::MAP map;
    map.width = map.height = 256;
    map.world[0] = map.world[2] = -65536;
    map.world[1] = map.world[3] = 65536;
    map.cells.resize(256 * 256);
    // About one cell in four is 1 and the rest 3. Both are below 128, so the cells are plain types
    // and the map needs no roots or nodes.
    for (std::uint8_t& cell : map.cells) cell = static_cast<std::uint8_t>(random() % 4 == 0 ? 1 : 3);
    // One entry per block of 128 cells and one more, 513 in all, each 0 as there are no roots to
    // point to.
    map.blockRoots.assign(map.cells.size() / 128 + 1, 0);
    put("TypeMap.sft", SURFACE_TYPE_FILE::Write(map));
    return files;
}

void FullLoad(benchmark::State& state) {
    TESTING::StartEngineOnce();
    const auto files = SyntheticTerrain(static_cast<int>(state.range(0)));
    // Kept so that it can be put back at the end: the replacement below refers to the local files
    // and must not outlive them.
    const WORLD_FILE_SOURCE saved = WorldFileSource();
    WorldFileSource() = [&files](const std::string& path, std::vector<std::uint8_t>& bytes) {
        auto it = files.find(path);
        // A path that was not made above is reported as missing.
        if (it == files.end())
            return false;
        bytes = it->second;
        return true;
    };
    // Gives every runway the same 40 by 800 size whatever its model. It captures nothing, so it
    // holds no reference to this function's locals.
    RunwayExtents() = [](const char*, float& width, float& length) {
        width = 40;
        length = 800;
        return true;
    };
    TerrainWorldFolder() = "!MEM\\terrain_world_bench\\";
    // Runs once, before timing starts and after the file source and the folder are set.
    LoadTerrainDescriptions();
    for (auto _ : state) {
        // Each iteration unloads what it loaded, so the next one starts without a world; both
        // halves are in the measured time.
        LoadWorld(kTerrain, 0);
        benchmark::DoNotOptimize(WorldTables().sceneGrid.data());
        UnloadWorld();
    }
    WorldFileSource() = saved;
    TerrainWorldFolder().clear();
}
BENCHMARK(FullLoad)->Arg(10000)->Unit(benchmark::kMillisecond);

// 16 squares of 2048 units make a terrain 32768 units on a side.
constexpr int kSide = 16;
constexpr float kSquare = 2048.0f;

// A terrain of flat square models, every square built.
std::unique_ptr<OTERRAIN> FlatTerrain() {
    const std::string folder = "!MEM\\terrain_world_bench_heights\\";
    const float h = kSquare / 2;
    // Corners relative to the square's centre, 1024 units each way; two triangles sharing the
    // diagonal from a to c cover the square.
    const VECTOR3 a{-h, -h, 0}, b{h, -h, 0}, c{h, h, 0}, d{-h, h, 0};
    // Registered under folder plus name. The squares below give only the name and the terrain
    // gives the folder, so the two strings must join to this key.
    PATH_HASH<ROBJECT*, ROBJECT*, 10>::Shared().Insert((folder + "flat.msh").c_str(),
                                                       SCENE_TESTING::MakeTriangleMesh({a, c, b, a, d, c}));
    auto terrain = std::make_unique<OTERRAIN>();
    terrain->width = terrain->height = kSide;
    terrain->min = {0, 0, 0};
    terrain->max = {kSide * kSquare, kSide * kSquare, 1000};
    terrain->heightsX = terrain->heightsY = 64;
    terrain->heights.Resize(64 * 64);
    terrain->shadowHeights.Resize(64 * 64);
    // The shadow squares get the same layout and mesh as the drawn ones.
    for (auto* squares : {&terrain->squares, &terrain->shadowSquares}) {
        squares->Resize(kSide * kSide);
        for (int j = 0; j < kSide; ++j) {
            for (int i = 0; i < kSide; ++i) {
                OTERRAIN::SQUARE& square = (*squares)[i + kSide * j];
                // Moves the mesh to the middle of its square: column 3 is centred at 7168 and
                // spans 6144 to 8192, so neighbours meet without a gap.
                square.matrix.m[3][0] = (static_cast<float>(i) + 0.5f) * kSquare;
                square.matrix.m[3][1] = (static_cast<float>(j) + 0.5f) * kSquare;
                square.meshes.Add("flat.msh");
            }
        }
    }
    terrain->folder = folder.c_str();
    terrain->shadowFolder = folder.c_str();
    const float middle = kSide * kSquare / 2;
    // From the middle the corners are about 23170 units away, within the 32768 asked for, so no
    // square is left unbuilt.
    terrain->BuildSquaresAround({middle, middle, 0}, kSide * kSquare);
    return terrain;
}

// A flight path: small steps along a slow curve, as a plane's frames ask.
std::vector<VECTOR3> Path() {
    std::vector<VECTOR3> points;
    for (int i = 0; i < 10000; ++i) {
        // t runs from 0 to just under 20, which takes x from 4000 to about 23998 and y between
        // 5000 and 11000, inside the terrain. A step is 2 units in x and at most about 6 in y, so
        // hundreds of points in a row fall in one square.
        const float t = static_cast<float>(i) * 0.002f;
        points.push_back({4000.0f + 20000.0f * t / 20.0f, 8000.0f + 3000.0f * std::sin(t), 500.0f});
    }
    return points;
}

void GroundHeightCached(benchmark::State& state) {
    // The engine is started before the terrain and its mesh are made.
    TESTING::StartEngineOnce();
    std::unique_ptr<OTERRAIN> terrain = FlatTerrain();
    const std::vector<VECTOR3> path = Path();
    for (auto _ : state) {
        // A new cache for each pass: the first point finds it empty, and nothing carries over from
        // the pass before.
        OTERRAIN::HEIGHT_CACHE cache;
        float sum = 0;
        for (const VECTOR3& p : path) sum += terrain->GetGroundHeightCached(p, cache);
        benchmark::DoNotOptimize(sum);
    }
    // Counts heights and not passes, so the rate compares directly with the uncached run.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(path.size()));
}
BENCHMARK(GroundHeightCached);

void GroundHeightUncached(benchmark::State& state) {
    TESTING::StartEngineOnce();
    std::unique_ptr<OTERRAIN> terrain = FlatTerrain();
    const std::vector<VECTOR3> path = Path();
    for (auto _ : state) {
        float sum = 0;
        VECTOR3 normal;
        CORE::STRING part;
        // The normal and the part are outputs of this query that the benchmark does not read; only
        // the sum of heights is kept.
        for (const VECTOR3& p : path) sum += terrain->GetGroundHeightNormal(p, normal, part);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(path.size()));
}
BENCHMARK(GroundHeightUncached);

}  // namespace
