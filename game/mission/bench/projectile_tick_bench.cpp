// One 20 ms tick of a mission in a fight: 200 planes, 2000 live bullets,
// 500 ground objects and 100 rockets in the mission's cell tables. Each tick
// every projectile steps (its 3 x 3 ground-object test, the terrain, the
// rockets' contact checks and the blasts of those that land) and every
// plane runs its 3 x 3 area query over the projectile cells; ended ones are
// fired again so the numbers hold. The counters give the area query pool's
// chunks. The peer runs the same 3 x 3 queries over plain grids in
// std::unordered_map. One item is one tick.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "mission/core/area_query.h"
#include "mission/core/mission_registry.h"
#include "mission/testing/fake_projectile_world.h"
#include "mission/weapons/live_projectiles.h"
#include "mission/weapons/projectile.h"
#include "mission/weapons/rocket.h"
#include "scene/objects/scene_object.h"

namespace {

constexpr int kOrder = 17;
constexpr float kArea = 20000.0f;
constexpr int kPlanes = 200;
constexpr int kGroundObjects = 500;
constexpr int kBullets = 2000;
constexpr int kRockets = 100;

// A linear congruential generator. A fixed start seed gives the same sequence on each run, so the
// positions and headings drawn from it repeat.
struct RANDOM {
    std::uint32_t seed;
    float Next() {
        seed = seed * 1664525u + 1013904223u;
        // The low 8 bits are dropped and the remaining 24 fit a float exactly: the largest value,
        // 16777215 / 16777216, stays below 1, so the result lies in [0, 1).
        return static_cast<float>(seed >> 8) / 16777216.0f;
    }
};

// The row m[3] of the matrix holds the translation. The category is set on the node because an
// area query compares it with its mask.
std::unique_ptr<INTERFACE_OBJECT> Placed(CELL_TABLE& table, VECTOR3 at, std::uint32_t category) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[3][0] = at.x, m.m[3][1] = at.y, m.m[3][2] = at.z;
    auto object = std::make_unique<INTERFACE_OBJECT>(new OBJECT(m), "o.o6", nullptr, 0, false);
    object->cellNode.category = category;
    table.Place(object->cellNode, at.x, at.y);
    return object;
}

std::unique_ptr<PROJECTILE> Bullet(PROJECTILE_WORLD& world, RANDOM& random) {
    PHYS_SIMPLE_BODY body;
    // Body axes have y up, so the middle value is the height, here 20 to 420, and the other two
    // spread over the square area.
    const double at[3] = {random.Next() * kArea, 20.0 + random.Next() * 400.0, random.Next() * kArea};
    const VECTOR3 d{random.Next() - 0.5f, -0.2f, random.Next() - 0.5f};
    body.LaunchAtSpeed(PROJECTILE::kShotTracer, 0.01f, 1.0f, at, &d, 800.0f);
    // 4 s is 200 ticks of 20 ms, so bullets that meet nothing also run out and are fired again.
    body.SetLifeTime(4.0f);
    return std::make_unique<PROJECTILE>(world, body, nullptr, 0, 1);
}

std::unique_ptr<ROCKET> Rocket(PROJECTILE_WORLD& world, RANDOM& random) {
    PHYS_ROUND_BODY body;
    const double at[3] = {random.Next() * kArea, 50.0 + random.Next() * 200.0, random.Next() * kArea};
    // The downward part is at least as large as either horizontal part, so the rockets head for
    // the ground and their blasts become part of the measured tick.
    const VECTOR3 d{random.Next() - 0.5f, -0.5f, random.Next() - 0.5f};
    body.LaunchAtSpeed(kBodyRocket | kBodyExplosive, 30.0f, 500.0f, at, &d, 300.0f);
    body.SetLifeTime(10.0f);
    return std::make_unique<ROCKET>(world, body, nullptr, nullptr, 0, 0);
}

// The blasts of the rockets over the mission's tables, their hits counted.
class BLASTING_WORLD : public FAKE_PROJECTILE_WORLD {
public:
    BLASTING_WORLD() : FAKE_PROJECTILE_WORLD() {}
    // Must be set before the first blast, which dereferences it.
    CELL_TABLE* planes = nullptr;
    long reached = 0;
    // Counts the blasts that reach ground objects. Planes take a blast of 0 and are not counted,
    // and all sides count as hostile.
    class COUNTER : public AREA_HIT_TARGETS {
    public:
        long* count = nullptr;
        void ObjectBlast(INTERFACE_OBJECT&, BLAST_SOURCE&, float, float) override { ++*count; }
        float PlaneBlast(INTERFACE_OBJECT&, BLAST_SOURCE&, float, float) override { return 0.0f; }
        bool GameObjectSide(INTERFACE_OBJECT&, int&) override { return false; }
        bool AreSidesHostile(int, int) override { return true; }
        void ObjectExplosion(INTERFACE_OBJECT&, float, int, const VECTOR3&) override {}
        void PlaneExplosion(INTERFACE_OBJECT&, float, int, const VECTOR3&) override {}
    } counter;
    void Blast(BLAST_SOURCE& source, INTERFACE_OBJECT* directHit) override {
        // Set before the blast starts, because ObjectBlast increments through this pointer without
        // a null check.
        counter.count = &reached;
        MISSION_HITS::ExplosionBlast(cells, *planes, counter, source, directHit);
    }
    void StartEffect(int, const VECTOR3&, int) override {}
};

void BM_ProjectileTick(benchmark::State& state) {
    NO_REGISTRY_SERVICES services;
    CELL_TABLE planeCells(kOrder), projectileCells(kOrder);
    BLASTING_WORLD world;
    world.planes = &planeCells;
    world.tallest = 30.0f;
    world.highest = 100.0f;
    MISSION_REGISTRY registry(services, planeCells, projectileCells);
    LIVE_PROJECTILES live(registry, projectileCells);
    RANDOM random{7};
    std::vector<std::unique_ptr<INTERFACE_OBJECT>> planes, ground;
    for (int i = 0; i < kPlanes; ++i)
        planes.push_back(
            Placed(planeCells, {random.Next() * kArea, random.Next() * kArea, 300}, AREA_CATEGORY::kPlane));
    for (int i = 0; i < kGroundObjects; ++i)
        ground.push_back(Placed(world.cells, {random.Next() * kArea, random.Next() * kArea, 0},
                                AREA_CATEGORY::kSceneObject));
    long met = 0;
    for (auto _ : state) {
        int bullets = 0, rockets = 0;
        // The conditional yields the counter itself, so the addition goes to bullets or to
        // rockets. The first pass finds none and the loops below create all 2100; later passes
        // replace just those that ended.
        for (const auto& p : live.Live()) (p->GetKind() == PROJECTILE::kKind ? bullets : rockets) += 1;
        for (; bullets < kBullets; ++bullets) live.Add(Bullet(world, random));
        for (; rockets < kRockets; ++rockets) live.Add(Rocket(world, random));
        live.StepTick();
        for (const auto& plane : planes) {
            const VECTOR3 p = plane->ModelPosition();
            // A radius of 0 still gives the 3 x 3 cells around the plane.
            for (AREA_QUERY q(projectileCells, AREA_CATEGORY::kProjectileMask, p.x, p.y, 0); q.Valid();
                 q.Advance())
                ++met;
        }
        benchmark::DoNotOptimize(met);
    }
    // The planes and ground objects are declared after the live set and so are destroyed before
    // it. Clearing here ends the projectiles while those objects still exist.
    live.Clear();
    state.counters["pool_chunks"] = static_cast<double>(AREA_QUERY::PoolChunks());
    state.counters["blast_hits"] = static_cast<double>(world.reached);
    state.SetItemsProcessed(state.iterations());
}

// The peer: the same 3 x 3 queries (each projectile over the ground objects,
// each plane over the projectiles) over hash grids of cell keys.
struct HASH_GRID {
    // The column takes the upper 32 bits and the row the lower. The mask stops a negative row from
    // spreading its sign into the column's half: row -1 becomes 0xFFFFFFFF there.
    static std::int64_t Key(int cx, int cy) {
        return (static_cast<std::int64_t>(cx) << 32) ^ (cy & 0xFFFFFFFF);
    }
    // Cells are 512 units wide: 1300 falls in cell 2, which covers 1024 to 1535.
    static int Cell(float v) { return static_cast<int>(v) >> 9; }
    void Add(const VECTOR3& p) { cells[Key(Cell(p.x), Cell(p.y))].push_back(p); }
    long Visit(float x, float y) const {
        long found = 0;
        // Runs from the highest row and column down, the order in which AREA_QUERY visits its
        // cells, since it puts each new cell at the head of its list.
        for (int dy = 1; dy >= -1; --dy)
            for (int dx = 1; dx >= -1; --dx) {
                // A plain lookup, so asking for an empty neighbour adds no cell to the map.
                const auto it = cells.find(Key(Cell(x) + dx, Cell(y) + dy));
                if (it != cells.end())
                    for (const VECTOR3& other : it->second) found += other.z >= 0 ? 1 : 0;
            }
        return found;
    }
    std::unordered_map<std::int64_t, std::vector<VECTOR3>> cells;
};

void BM_StdProjectileQueries(benchmark::State& state) {
    // The same seed and the same order of draws as in BM_ProjectileTick put the planes and the
    // ground objects at the same points in both benchmarks.
    RANDOM random{7};
    HASH_GRID ground;
    std::vector<VECTOR3> planes, projectiles;
    for (int i = 0; i < kPlanes; ++i) planes.push_back({random.Next() * kArea, random.Next() * kArea, 300});
    for (int i = 0; i < kGroundObjects; ++i) ground.Add({random.Next() * kArea, random.Next() * kArea, 0});
    // 2100 projectiles over about 39 x 39 cells are some 1.4 a cell, so a plane's 3 x 3 query
    // meets about 12.
    for (int i = 0; i < kBullets + kRockets; ++i)
        projectiles.push_back({random.Next() * kArea, random.Next() * kArea, 100});
    long met = 0;
    for (auto _ : state) {
        // Built anew each tick because the projectiles have moved, so the measured time includes
        // filling the map and freeing it.
        HASH_GRID moving;
        for (VECTOR3& p : projectiles) {
            p.x += 1.0f;
            moving.Add(p);
            met += ground.Visit(p.x, p.y);
        }
        for (const VECTOR3& plane : planes) met += moving.Visit(plane.x, plane.y);
        benchmark::DoNotOptimize(met);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_ProjectileTick);
BENCHMARK(BM_StdProjectileQueries);

}  // namespace
