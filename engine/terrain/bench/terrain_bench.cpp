// The terrain's hot paths.
//
// ProcessCamera: one frame of a 64 x 64 terrain over 100 km x 100 km with
// 10,000 to 50,000 placed objects (models built by warm-up frames), the
// camera at the centre looking along x, far distances of 40 to 120 km.
// Counters: "ms" a frame against "aim_ms" (1 ms), "allocs" a frame after the
// warm-up (the aim is none). No peer answers this, so no ratio.
// GroundHeight: the bilinear grid height at random points, beside a plain
// bilinear lookup in a std::vector without the shadow copies (the peer):
// "ns" a query, "peer_ns" and "ratio".
// IntersectSegment: descending segments of 10 m, 1 km and 10 km at random
// places over built flat squares ("segments/s").
// PathHashFind: lookups of stored paths in spelling variants at 1k, 10k and
// 50k entries, beside std::unordered_map over the same canonical keys
// (BM_StdPathHashFind).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/memory/allocator.h"
#include "scene/records/record_factory.h"
#include "scene/testing/object_file_builder.h"
#include "scene/testing/triangle_mesh_builder.h"
#include "scene/view/camera.h"
#include "terrain/terrain.h"
#include "testing/engine_start.h"

namespace {

constexpr int kSide = 64;
constexpr float kBox = 100000.0f;
// 100000 / 64 gives squares of 1562.5 m a side.
constexpr float kSquare = kBox / kSide;

// The counters are running totals, so a caller takes the difference of two calls to count what
// happened in between.
std::uint64_t Allocations() {
    const CORE::ALLOCATOR_STATS s = CORE::GetAllocatorStats();
    return s.smallAllocs + s.mediumAllocs + s.largeAllocs;
}

// A flat square mesh of side kSquare centred at the origin, front up.
void PutSquareMesh(const std::string& path) {
    // Half a side is 781.25 m. The mesh is centred at the origin because each square's matrix
    // moves it to the centre of its cell.
    const float h = kSquare / 2;
    const VECTOR3 a{-h, -h, 0}, b{h, -h, 0}, c{h, h, 0}, d{-h, h, 0};
    // The mesh goes into the shared path table under its full path. Its two triangles, a-c-b and
    // a-d-c, meet along the diagonal a-c.
    PATH_HASH<ROBJECT*, ROBJECT*, 10>::Shared().Insert(path.c_str(),
                                                       SCENE_TESTING::MakeTriangleMesh({a, c, b, a, d, c}));
}

// Builds a terrain in memory with hx by hx height samples and kSide by kSide squares, filling the
// main and the shadow arrays alike.
std::unique_ptr<OTERRAIN> MakeTerrain(const std::string& folder, int hx) {
    auto terrain = std::make_unique<OTERRAIN>();
    terrain->width = terrain->height = kSide;
    terrain->min = {0, 0, 0};
    terrain->max = {kBox, kBox, 1000};
    terrain->heightsX = terrain->heightsY = hx;
    // The fixed seed gives the same heights in each run. One generator fills both arrays in turn,
    // so the shadow samples are not a copy of the main ones.
    std::mt19937 random(3);
    for (auto* samples : {&terrain->heights, &terrain->shadowHeights}) {
        samples->Resize(hx * hx);
        // The cast keeps the low 8 bits, so samples spread over 0 to 255.
        for (unsigned char& sample : *samples) sample = static_cast<unsigned char>(random());
    }
    PutSquareMesh(folder + "flat.msh");
    for (auto* squares : {&terrain->squares, &terrain->shadowSquares}) {
        squares->Resize(kSide * kSide);
        for (int j = 0; j < kSide; ++j) {
            for (int i = 0; i < kSide; ++i) {
                OTERRAIN::SQUARE& square = (*squares)[i + kSide * j];
                // Cell centres: column 0 lies at 781.25 and column 63 at 99218.75, both inside the
                // box.
                square.matrix.m[3][0] = (static_cast<float>(i) + 0.5f) * kSquare;
                square.matrix.m[3][1] = (static_cast<float>(j) + 0.5f) * kSquare;
                // Squares name the mesh relative to the terrain's folder, which is set below to
                // the prefix the mesh was inserted under.
                square.meshes.Add("flat.msh");
            }
        }
    }
    terrain->folder = folder.c_str();
    terrain->shadowFolder = folder.c_str();
    return terrain;
}

std::string Folder(const char* name) {
    return std::string("!MEM\\terrain_bench_") + name + "\\";
}

// Only the first three columns are written, so the last one keeps its identity values. The row
// order is the one the terrain reads: right, up, view, position.
MATRIX4 Camera(float x, float y, float z) {
    MATRIX4 m = MATRIX4::Identity;
    // right -y, up z, view x, position.
    m.m[0][0] = 0, m.m[0][1] = -1, m.m[0][2] = 0;
    m.m[1][0] = 0, m.m[1][1] = 0, m.m[1][2] = 1;
    m.m[2][0] = 1, m.m[2][1] = 0, m.m[2][2] = 0;
    m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
    return m;
}

void ProcessCamera(benchmark::State& state) {
    TESTING::StartEngineOnce();
    const int objects = static_cast<int>(state.range(0));
    const float far = static_cast<float>(state.range(1)) * 1000.0f;
    // The object count is part of the folder, so runs with different counts use separate paths,
    // while runs that differ only in far distance share one.
    const std::string folder = Folder("frame") + std::to_string(objects) + "\\";
    auto terrain = MakeTerrain(folder, 256);
    SCENE_TESTING::OBJECT_FILE(folder + "box.o6").Dummy("box").Corpus(11, SCENE_TESTING::Node("box"));
    // Placed square by square, as the file reader lists them.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> anywhere(0.0f, kBox);
    std::vector<std::pair<int, VECTOR3>> places;
    for (int k = 0; k < objects; ++k) {
        const VECTOR3 p{anywhere(random), anywhere(random), 0};
        // The float distribution may round up to kBox itself, which would give cell 64; the
        // minimum holds it at 63.
        const int i = std::min(kSide - 1, static_cast<int>(p.x / kSquare));
        const int j = std::min(kSide - 1, static_cast<int>(p.y / kSquare));
        places.emplace_back(i + kSide * j, p);
    }
    // Only the cell number is compared, so objects of one cell may come in any order among
    // themselves.
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < places.size(); ++k) {
        // The square owns the object from PushBack on: its destructor deletes the whole list.
        auto* object = new OTERRAIN::TW_OBJECT();
        object->modelPath = (folder + "box.o6").c_str();
        object->matrix.m[3][0] = places[k].second.x;
        object->matrix.m[3][1] = places[k].second.y;
        // Flags alternate between 0 and 1. Bit 0 decides which scene list ShowSquareObjects uses,
        // so half of the objects are meant for each list.
        object->flags = static_cast<int>(k % 2);
        terrain->squares[places[k].first].objects.PushBack(object);
    }
    SCENE scene;
    OBJECT keepObjects, keepCamDepended;  // the scene's lists keep their nodes
    scene.AddObject(&keepObjects);
    scene.AddCamDepended(&keepCamDepended);
    GCPTR<CAM_PARAMS_PROJECTED> parameters(new CAM_PARAMS_PROJECTED);
    parameters->ownSettings = 1;
    parameters->nearDistance = 1.0f;
    parameters->farDistance = far;
    const MATRIX4 camera = Camera(kBox / 2, kBox / 2, 500);
    // The first frames build the models and grow the node lists. Doing that here keeps one-time
    // work out of the timings and the allocation count.
    for (int i = 0; i < 3; ++i) terrain->ProcessCamera(scene, camera, parameters.Get());

    // Read after the warm-up, so the difference taken at the end covers the measured loop alone.
    const std::uint64_t before = Allocations();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        terrain->ProcessCamera(scene, camera, parameters.Get());
        // The clock is read right around the call, so "ms" leaves out the benchmark loop's own
        // work.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ms"] = seconds * 1000.0 / frames;
    state.counters["aim_ms"] = 1.0;
    state.counters["allocs"] = static_cast<double>(Allocations() - before) / frames;
    // A frame's nodes stay listed until the next frame undoes them, so after the loop these counts
    // describe the last frame: ground squares and objects together.
    state.counters["shown"] =
        static_cast<double>(terrain->objectNodes.Count() + terrain->camDependedNodes.Count());
    // The last frame is still in the scene, since no further frame will undo it. It is taken out
    // while both the terrain and the scene exist.
    terrain->UndoFrame(scene);
    scene.RemoveObject(&keepObjects);
}
// Nine runs: three object counts by three far distances in km.
BENCHMARK(ProcessCamera)
    ->ArgsProduct({{10000, 30000, 50000}, {40, 80, 120}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The peer: the same bilinear lookup in a plain vector, wrapping at the edges.
float PlainHeight(const std::vector<unsigned char>& samples, int n, float x, float y, float scale) {
    // With n = 256, x = 50000 falls on gx = 128 exactly, so fx is 0 and the sample at column 128
    // counts alone.
    const float gx = x * static_cast<float>(n) / kBox, gy = y * static_cast<float>(n) / kBox;
    const int i = static_cast<int>(gx), j = static_cast<int>(gy);
    const float fx = gx - static_cast<float>(i), fy = gy - static_cast<float>(j);
    // The remainder joins the edges: at the last column i + 1 equals n and reads column 0. It
    // works for coordinates that are not negative, which the callers' points are.
    const auto at = [&](int a, int b) { return static_cast<float>(samples[(a % n) + n * (b % n)]); };
    // Two blends along x, on rows j and j + 1, are then blended along y by fy.
    const float u = at(i, j) + (at(i + 1, j) - at(i, j)) * fx;
    const float w = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fx;
    return (u + (w - u) * fy) * scale;
}

void GroundHeight(benchmark::State& state) {
    TESTING::StartEngineOnce();
    const int n = static_cast<int>(state.range(0));
    auto terrain = MakeTerrain(Folder("height"), n);
    // The peer gets the same bytes, so both sides interpolate the same samples.
    std::vector<unsigned char> plain(terrain->heights.begin(), terrain->heights.end());
    std::mt19937 random(9);
    std::uniform_real_distribution<float> anywhere(0.0f, kBox);
    // The points are made before the loop and used by both sides, so neither timing includes
    // random numbers.
    std::vector<VECTOR3> points(4096);
    for (VECTOR3& p : points) p = {anywhere(random), anywhere(random), 0};
    float sink = 0;
    double ours = 0, peer = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const VECTOR3& p : points) sink += terrain->GetGroundHeight(p);
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        // The scale turns byte 255 into 1000, the height span MakeTerrain gives the box.
        for (const VECTOR3& p : points) sink += PlainHeight(plain, n, p.x, p.y, 1000.0f / 255.0f);
        peer += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Using the sum keeps the compiler from dropping the lookups whose results go nowhere else.
    benchmark::DoNotOptimize(sink);
    const double queries = static_cast<double>(state.iterations()) * static_cast<double>(points.size());
    state.counters["ns"] = ours * 1e9 / queries;
    state.counters["peer_ns"] = peer * 1e9 / queries;
    // A ratio above 1 means the terrain's query takes longer than the plain one.
    state.counters["ratio"] = ours / peer;
}
// The argument is samples per side, so 4096 means 16,777,216 bytes in each height array.
BENCHMARK(GroundHeight)->Arg(256)->Arg(1024)->Arg(4096);

void IntersectSegment(benchmark::State& state) {
    TESTING::StartEngineOnce();
    const float length = static_cast<float>(state.range(0));
    auto terrain = MakeTerrain(Folder("segment"), 64);
    // No camera frame runs here to build the ground models, so each main square is built by hand
    // before timing.
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) terrain->squares[i + kSide * j].BuildModel(terrain->folder);
    std::mt19937 random(11);
    // A margin of one segment length on each side keeps both ends in the box: at 10 km, starts lie
    // between 10,000 and 90,000 and the other end is at most 10,000 away.
    std::uniform_real_distribution<float> anywhere(length, kBox - length);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    std::vector<std::pair<VECTOR3, VECTOR3>> segments(1024);
    for (auto& s : segments) {
        const float x = anywhere(random), y = anywhere(random), a = turn(random);
        // Mostly horizontal, falling through the ground at its middle.
        s = {{x, y, length * 0.05f}, {x + length * std::cos(a), y + length * std::sin(a), -length * 0.05f}};
    }
    VECTOR3 point, normal;
    CORE::STRING part;
    int hits = 0;
    for (auto _ : state) {
        for (const auto& s : segments)
            hits += terrain->IntersectSegment(s.first, s.second, point, normal, part);
    }
    benchmark::DoNotOptimize(hits);
    // The total number of segments, 1024 an iteration, is divided by the elapsed time because of
    // the rate flag.
    state.counters["segments/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(segments.size()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(IntersectSegment)->Arg(10)->Arg(1000)->Arg(10000);

// Stored paths and the spellings they are asked for by.
struct PATHS {
    std::vector<std::string> stored;
    std::vector<std::string> asked;
};

// Entry 7 is stored as Maps/Terrain/Square7.MSH and asked for as maps\terrain\square7.msh, so a
// lookup must treat case and slash kinds as equal.
PATHS MakePaths(int count) {
    PATHS paths;
    for (int i = 0; i < count; ++i) {
        const std::string name = "Maps/Terrain/Square" + std::to_string(i) + ".MSH";
        paths.stored.push_back(name);
        std::string asked = name;
        std::replace(asked.begin(), asked.end(), '/', '\\');
        std::transform(asked.begin(), asked.end(), asked.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        paths.asked.push_back(asked);
    }
    // Shuffling stops the lookups from following insertion order, which would favour the cache;
    // the seed keeps the order the same between runs.
    std::shuffle(paths.asked.begin(), paths.asked.end(), std::mt19937(13));
    return paths;
}

// Both '/' and '$' become a backslash and the rest is lowercased, so the spellings from MakePaths
// meet in one key.
std::string Canonical(const std::string& path) {
    std::string out = path;
    for (char& c : out)
        c = c == '/' || c == '$' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void BM_PathHashFind(benchmark::State& state) {
    TESTING::StartEngineOnce();
    const PATHS paths = MakePaths(static_cast<int>(state.range(0)));
    PATH_HASH<ROBJECT*, ROBJECT*, 10> table;
    // The stored value is just a pointer that is not null, the table's own address; the loop
    // compares it with null and does not follow it.
    for (const std::string& path : paths.stored)
        table.Insert(path.c_str(), reinterpret_cast<ROBJECT*>(&table));
    // The strings are converted ahead of the loop, so building them is not timed.
    std::vector<CORE::STRING> asked;
    for (const std::string& path : paths.asked) asked.emplace_back(path.c_str());
    std::size_t found = 0;
    for (auto _ : state) {
        for (const CORE::STRING& path : asked) found += table.Find(path) != nullptr;
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(asked.size()));
}
BENCHMARK(BM_PathHashFind)->Arg(1000)->Arg(10000)->Arg(50000);

void BM_StdPathHashFind(benchmark::State& state) {
    const PATHS paths = MakePaths(static_cast<int>(state.range(0)));
    std::unordered_map<std::string, void*> table;
    for (const std::string& path : paths.stored) table.emplace(Canonical(path), &table);
    std::size_t found = 0;
    for (auto _ : state) {
        // The key is made canonical inside the timed loop, so the peer pays for the spelling on
        // each lookup, including a new string.
        for (const std::string& path : paths.asked) found += table.find(Canonical(path)) != table.end();
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(paths.asked.size()));
}
BENCHMARK(BM_StdPathHashFind)->Arg(1000)->Arg(10000)->Arg(50000);

}  // namespace
