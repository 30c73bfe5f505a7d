// A 50-tick catch-up frame of a busy mission: 200 planes, 500 ground objects
// (200 of them moving ground units) and 2000 projectiles in the mission's
// cell tables. Each tick the projectiles move and are rebinned into their
// table, every plane runs its 3 x 3 neighbourhood test over the projectiles
// and the player's collision checks run (PLAYER_COLLISIONS over stand-in
// subjects that answer "no contact": the walk over the planes and the 3 x 3
// area query over the ground objects); after the ticks
// the planes are rebinned, and the ground units when their period is due.
// The peer does the same over plain grids in std::unordered_map of cell keys
// to object lists. One item is one tick.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "mission/core/area_query.h"
#include "mission/core/mission_registry.h"
#include "mission/core/moving_object_bins.h"
#include "mission/player/flight_end_state.h"
#include "mission/player/player_collisions.h"
#include "mission/testing/fake_collision_subjects.h"
#include "scene/objects/scene_object.h"
#include "world/grids/cell_table.h"
#include "world/objects/interface_object.h"

namespace {

// kWorld is 2 to the power of 17, the same 17 that kOrder gives the cell tables, so the two have
// to change together.
constexpr int kOrder = 17;
constexpr float kWorld = 131072.0f;
constexpr int kPlanes = 200;
constexpr int kGroundObjects = 500;
constexpr int kGroundUnits = 200;
constexpr int kProjectiles = 2000;
constexpr int kTicks = 50;
constexpr std::int32_t kTickMs = 20;

// dx and dy are distances per Step call, not per second. The grids keep the address of the node or
// of the mover itself, so a vector of movers must not grow or be reordered once its elements are
// binned.
struct MOVER {
    float x, y, dx, dy;
    CELL_NODE node;
};

// The result depends only on the arguments, so both benchmarks get identical starting populations
// by passing the same counts, seeds and speeds.
std::vector<MOVER> Movers(int count, std::uint32_t seed, float speed) {
    std::vector<MOVER> movers(static_cast<std::size_t>(count));
    // The unsigned seed wraps modulo 2^32. Dropping its low 8 bits leaves 24, which a float holds
    // exactly, so dividing by 2^24 gives a value from 0 up to but not including 1.
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    // The comma operators fix the order of the four draws as x, y, dx, dy. With speed 16, a draw
    // of 0.25 gives a step of (0.5 - 1) * 16 = -8. All movers start in a 20000 by 20000 corner of
    // the world, which keeps the cells there populated.
    for (MOVER& m : movers)
        m.x = next() * 20000.0f, m.y = next() * 20000.0f, m.dx = (next() * 2 - 1) * speed,
        m.dy = (next() * 2 - 1) * speed;
    return movers;
}

// Bounces at the border by turning the step round after the move, without clamping. From x = 2
// with dx = -5 the mover lands on -3 and returns to 2 on the next call, so the grids must accept
// positions slightly outside the world.
void Step(MOVER& m) {
    m.x += m.dx, m.y += m.dy;
    if (m.x < 0 || m.x > kWorld)
        m.dx = -m.dx;
    if (m.y < 0 || m.y > kWorld)
        m.dy = -m.dy;
}

class KIND_OBJECT : public INTERFACE_OBJECT {
public:
    KIND_OBJECT(int kind, const MOVER& m)
        : INTERFACE_OBJECT(new OBJECT(MATRIX4::Identity), "o.o6", nullptr, 0, false), kind_(kind) {
        Follow(m);
    }
    int GetObjectType() const override { return kind_; }
    // Writes only the x and y translation of the model's matrix. No cell table is touched, so the
    // object's bin stays as it was until something rebins it.
    void Follow(const MOVER& m) {
        Model()->localMatrix.m[3][0] = m.x;
        Model()->localMatrix.m[3][1] = m.y;
    }

private:
    int kind_;
};

void BM_MissionTick(benchmark::State& state) {
    NO_REGISTRY_SERVICES services;
    CELL_TABLE planeCells(kOrder), projectileCells(kOrder), groundCells(kOrder);
    MISSION_REGISTRY registry(services, planeCells, projectileCells);
    MISSION_LOOP::MOVING_OBJECT_BINS bins;

    auto planeMoves = Movers(kPlanes, 1, 3.0f);
    std::vector<std::unique_ptr<KIND_OBJECT>> planes;
    for (const MOVER& m : planeMoves) {
        planes.push_back(std::make_unique<KIND_OBJECT>(1, m));
        registry.AddPlane(*planes.back(), 0, false);
    }
    auto groundMoves = Movers(kGroundObjects, 2, 0.3f);
    std::vector<std::unique_ptr<KIND_OBJECT>> ground;
    // The index decides the role: the first kGroundUnits objects move and join the registry's unit
    // list, while the other 300 stand still and are binned once here. The stepping loop further
    // down relies on this split.
    for (int i = 0; i < kGroundObjects; ++i) {
        const bool unit = i < kGroundUnits;
        ground.push_back(std::make_unique<KIND_OBJECT>(unit ? MISSION_LOOP::MOVING_OBJECT_BINS::kTankKind : 4,
                                                       groundMoves[static_cast<std::size_t>(i)]));
        ground.back()->cellNode.category = unit ? AREA_CATEGORY::kTank : AREA_CATEGORY::kSceneObject;
        if (unit)
            registry.units.Add(ground.back().get());
        else
            MISSION_REGISTRY::UpdateCell(groundCells, *ground.back());
    }
    GAME_TESTING::FAKE_COLLISION_SUBJECTS subjects;
    for (const auto& plane : planes) {
        auto& facts = subjects.planes[plane.get()];
        facts.active = facts.inWorld = true;
        facts.flightState = 1;
    }
    subjects.player = planes[0].get();
    MISSION_LOOP::FLIGHT_END_STATE end;
    MISSION_LOOP::PLAYER_COLLISIONS checks(subjects, registry, groundCells, end);
    auto projectiles = Movers(kProjectiles, 3, 16.0f);
    for (MOVER& p : projectiles) {
        // The neighbourhood visitor receives only nodes and casts owner back to MOVER, so the
        // owner must be set before a node can be visited.
        p.node.owner = &p;
        projectileCells.Place(p.node, p.x, p.y);
    }

    // Runs on across iterations, each adding 50 * 20 = 1000 ms, so that a rebinning period longer
    // than one frame can come due.
    std::int32_t tickTime = 0;
    for (auto _ : state) {
        // Gathers a result from the visits and is handed to DoNotOptimize, so the compiler cannot
        // discard them as unused work.
        long met = 0;
        for (int tick = 0; tick < kTicks; ++tick) {
            tickTime += kTickMs;
            for (MOVER& p : projectiles) {
                Step(p);
                projectileCells.Place(p.node, p.x, p.y);
            }
            for (std::size_t i = 0; i < planes.size(); ++i) {
                Step(planeMoves[i]);
                planes[i]->Follow(planeMoves[i]);
                projectileCells.VisitNeighbours(planeMoves[i].x, planeMoves[i].y, [&met](CELL_NODE& n) {
                    met += static_cast<const MOVER*>(n.owner)->x > 0 ? 1 : 0;
                });
            }
            checks.CheckPlayerPlaneCollisions(true);
            checks.CheckPlayerGroundCollisions();
        }
        // Ground units step once per frame rather than once per tick, and the peer does the same.
        for (std::size_t i = 0; i < static_cast<std::size_t>(kGroundUnits); ++i) {
            Step(groundMoves[i]);
            ground[i]->Follow(groundMoves[i]);
        }
        bins.RebinMovingObjects(registry, planeCells, groundCells, tickTime);
        benchmark::DoNotOptimize(met);
    }
    // Locals are destroyed in reverse order, so the planes and ground objects go before the
    // registry. Its lists are emptied while those objects still exist.
    registry.units.Clear();
    registry.ClearPlanes();
    state.SetItemsProcessed(state.iterations() * kTicks);
}

// The peer: the same work over hash grids of cell keys to object lists.
struct HASH_GRID {
    // The mask keeps a negative cy out of the upper half. Cell (2, -1) gives 0x2FFFFFFFF; without
    // the mask, sign extension would flip the bits that hold cx. Visits around cell 0 do ask for
    // such keys.
    static std::int64_t Key(int cx, int cy) {
        return (static_cast<std::int64_t>(cx) << 32) ^ (cy & 0xFFFFFFFF);
    }
    // Cells are 512 units wide: 1000 falls in cell 1 and -3 in cell -1. The cast truncates towards
    // zero first, so -0.5 still counts as cell 0.
    static int Cell(float v) { return static_cast<int>(v) >> 9; }
    void Add(MOVER& m) { cells[Key(Cell(m.x), Cell(m.y))].push_back(&m); }
    // Moves the mover's entry from the cell of its old place to that of its new.
    void Move(MOVER& m, float oldX, float oldY) {
        // The old place must be the one the mover was last binned at, since the erase relies on
        // finding it in that cell's list. A move from x = 511 to 513 changes lists, one from 513
        // to 600 returns early.
        const std::int64_t before = Key(Cell(oldX), Cell(oldY));
        const std::int64_t after = Key(Cell(m.x), Cell(m.y));
        if (before == after)
            return;
        auto& list = cells[before];
        list.erase(std::find(list.begin(), list.end(), &m));
        cells[after].push_back(&m);
    }
    template <class VISIT>
    void Visit(float x, float y, VISIT visit) const {
        for (int dy = 1; dy >= -1; --dy)
            for (int dx = 1; dx >= -1; --dx) {
                // Looks up with find because operator[] would insert an empty list for each vacant
                // neighbour, and could not be used in a const method.
                const auto it = cells.find(Key(Cell(x) + dx, Cell(y) + dy));
                if (it != cells.end())
                    for (const MOVER* other : it->second) visit(*other);
            }
    }
    std::unordered_map<std::int64_t, std::vector<MOVER*>> cells;
};

void BM_StdMissionTick(benchmark::State& state) {
    HASH_GRID planeGrid, projectileGrid, groundGrid;
    auto planes = Movers(kPlanes, 1, 3.0f);
    for (MOVER& m : planes) planeGrid.Add(m);
    auto ground = Movers(kGroundObjects, 2, 0.3f);
    for (MOVER& m : ground) groundGrid.Add(m);
    auto projectiles = Movers(kProjectiles, 3, 16.0f);
    for (MOVER& p : projectiles) projectileGrid.Add(p);
    // Where each plane and ground unit stood when last rebinned.
    std::vector<std::pair<float, float>> planeBinned, groundBinned;
    for (const MOVER& m : planes) planeBinned.emplace_back(m.x, m.y);
    for (const MOVER& m : ground) groundBinned.emplace_back(m.x, m.y);

    std::int32_t tickTime = 0, lastGround = 0;
    bool groundDone = false;
    for (auto _ : state) {
        long met = 0;
        for (int tick = 0; tick < kTicks; ++tick) {
            tickTime += kTickMs;
            for (MOVER& p : projectiles) {
                // Projectiles are rebinned on every tick, so the position just before the step is
                // also the binned one and needs no lasting record.
                const float x = p.x, y = p.y;
                Step(p);
                projectileGrid.Move(p, x, y);
            }
            for (MOVER& plane : planes) {
                Step(plane);
                projectileGrid.Visit(plane.x, plane.y,
                                     [&met](const MOVER& other) { met += other.x > 0 ? 1 : 0; });
            }
            // The player's checks: the walk over the planes, the ground around it.
            for (const MOVER& plane : planes) met += plane.x > 0 ? 1 : 0;
            groundGrid.Visit(planes[0].x, planes[0].y, [&met](const MOVER&) { ++met; });
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(kGroundUnits); ++i) Step(ground[i]);
        for (std::size_t i = 0; i < planes.size(); ++i) {
            // Planes have taken 50 steps since their last rebinning, so the recorded place is
            // used, and it is overwritten only after the move.
            planeGrid.Move(planes[i], planeBinned[i].first, planeBinned[i].second);
            planeBinned[i] = {planes[i].x, planes[i].y};
        }
        // The flag forces a rebinning in the first frame, at 1000 ms. After that 5000 ms must
        // pass, so the next ones come at 6000 and 11000, every fifth frame.
        if (!groundDone || tickTime - lastGround >= 5000) {
            groundDone = true;
            lastGround = tickTime;
            for (std::size_t i = 0; i < static_cast<std::size_t>(kGroundUnits); ++i) {
                groundGrid.Move(ground[i], groundBinned[i].first, groundBinned[i].second);
                groundBinned[i] = {ground[i].x, ground[i].y};
            }
        }
        benchmark::DoNotOptimize(met);
    }
    state.SetItemsProcessed(state.iterations() * kTicks);
}

BENCHMARK(BM_MissionTick);
BENCHMARK(BM_StdMissionTick);

}  // namespace
