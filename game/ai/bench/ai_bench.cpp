// The computer units' index and timers at the sizes a mission reaches.
//
// IndexFrame: a frame of moving elements (each moved once) and FindNearest
// queries, against 64 m cells in std::unordered_map searched ring by ring.
// AlarmChurn: schedule, postpone and cancel on a queue of many alarms, then
// a run, against std::priority_queue with lazy deletion.
// GunnerTick: one tick of many awake gunners aiming and firing through the
// regulation walk, against a plain std::vector loop making the same calls.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

#include "ai/framework/alarm.h"
#include "ai/framework/regulable.h"
#include "ai/ground/spatial_index.h"
#include "ai/guns/gun_base.h"
#include "ai/guns/gunner.h"

namespace {

// The velocity is added once per frame, without a time step; the flag is what the nearest search
// filters on.
struct BODY {
    float x, y, vx, vy;
    bool wanted;
};

// The fixed seed gives the index and its peer identical bodies. Positions lie from -10000 up to
// 10000, velocities from -1 up to 1, and every third body, starting with the first, is not wanted.
std::vector<BODY> Bodies(int count) {
    std::vector<BODY> bodies;
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Dropping 8 bits leaves 24, which a float holds exactly, so the quotient stays below 1.
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; ++i)
        bodies.push_back(BODY{next() * 20000.0f - 10000.0f, next() * 20000.0f - 10000.0f,
                              next() * 2.0f - 1.0f, next() * 2.0f - 1.0f, (i % 3) != 0});
    return bodies;
}

constexpr float kSearch = 2000.0f;  // metres

void Step(BODY& b) {
    b.x += b.vx;
    b.y += b.vy;
}

void BM_IndexFrame(benchmark::State& state) {
    std::vector<BODY> bodies = Bodies(static_cast<int>(state.range(0)));
    AI::QUADTREE<BODY> index;
    std::vector<AI::QUADTREE<BODY>::HANDLE> handles;
    // The index is given the addresses of the vector's elements, so the vector must not grow after
    // this point.
    for (BODY& b : bodies) handles.push_back(index.Insert(&b, AI::CellOf(b.x), AI::CellOf(b.y)));
    const int queries = static_cast<int>(state.range(1));
    for (auto _ : state) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            Step(bodies[i]);
            // The handle that Move returns replaces the old one and is the one used in the next
            // frame.
            handles[i] = index.Move(handles[i], AI::CellOf(bodies[i].x), AI::CellOf(bodies[i].y));
        }
        for (int q = 0; q < queries; ++q) {
            const BODY& from = bodies[static_cast<std::size_t>(q) % bodies.size()];
            // The result is handed to the benchmark library so that the search can't be optimised
            // away. The filter leaves out the asking body, which would otherwise be its own
            // nearest.
            benchmark::DoNotOptimize(index.FindNearest(
                AI::CellOf(from.x), AI::CellOf(from.y), AI::CellBoxAround(from.x, from.y, kSearch),
                [&](const BODY& b) { return b.wanted && &b != &from; }));
        }
    }
    // A frame counts one item per move and one per query: 1000 bodies and 200 queries make 1200.
    state.SetItemsProcessed(state.iterations() * (state.range(0) + queries));
}

// The peer: 64 m cells in a hash map, searched over every cell of the box.
void BM_StdIndexFrame(benchmark::State& state) {
    std::vector<BODY> bodies = Bodies(static_cast<int>(state.range(0)));
    const auto cell = [](float v) { return static_cast<std::int32_t>(std::floor(v / 64.0f)); };
    const auto key = [](std::int32_t x, std::int32_t y) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 |
               static_cast<std::uint32_t>(y);
    };
    std::unordered_map<std::uint64_t, std::vector<BODY*>> cells;
    std::vector<std::uint64_t> filed;
    for (BODY& b : bodies) {
        filed.push_back(key(cell(b.x), cell(b.y)));
        cells[filed.back()].push_back(&b);
    }
    const int queries = static_cast<int>(state.range(1));
    for (auto _ : state) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            Step(bodies[i]);
            const std::uint64_t now = key(cell(bodies[i].x), cell(bodies[i].y));
            // Most of the cost of a move is skipped while the body stays in its cell; with steps
            // below 1 m and 64 m cells, a crossing is rare.
            if (now != filed[i]) {
                auto& old = cells[filed[i]];
                for (auto& p : old)
                    if (p == &bodies[i]) {
                        // The last pointer fills the gap, which avoids shifting the rest; the
                        // order within a cell doesn't matter to the search. The loop has to stop
                        // here because the vector has just shrunk.
                        p = old.back();
                        old.pop_back();
                        break;
                    }
                cells[now].push_back(&bodies[i]);
                filed[i] = now;
            }
        }
        for (int q = 0; q < queries; ++q) {
            const BODY& from = bodies[static_cast<std::size_t>(q) % bodies.size()];
            const BODY* best = nullptr;
            float bestDistance = 0.0f;
            // Around x = 0 the walk runs from cell -32 to 31, and likewise in y, which is 64 × 64
            // = 4096 lookups for one query. Whole cells are searched, so a body slightly beyond
            // the 2000 m box can still be chosen.
            for (std::int32_t x = cell(from.x - kSearch); x <= cell(from.x + kSearch); ++x)
                for (std::int32_t y = cell(from.y - kSearch); y <= cell(from.y + kSearch); ++y) {
                    auto found = cells.find(key(x, y));
                    if (found == cells.end())
                        continue;
                    for (const BODY* b : found->second) {
                        if (!b->wanted || b == &from)
                            continue;
                        const float dx = std::fabs(b->x - from.x), dy = std::fabs(b->y - from.y);
                        // An estimate without a square root: the longer side plus half the
                        // shorter, so 3 and 4 give 5.5 where the true distance is 5.
                        const float d = dx > dy ? dx + dy / 2 : dy + dx / 2;
                        if (best == nullptr || d < bestDistance) {
                            best = b;
                            bestDistance = d;
                        }
                    }
                }
            benchmark::DoNotOptimize(best);
        }
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) + queries));
}

// The alarm clock of this benchmark. It is a global because the clock function captures nothing,
// and it runs on from one benchmark run to the next.
std::uint32_t g_tick = 0;

struct BENCH_ALARM : AI::ALARM {
    void OnAlarm() override { ++fired; }
    int fired = 0;
};

void BM_AlarmChurn(benchmark::State& state) {
    // The clock is set before the first alarm is scheduled.
    AI::ALARMSYSTEM::SetClock([] { return g_tick; });
    std::vector<BENCH_ALARM> alarms(static_cast<std::size_t>(state.range(0)));
    // 7919 shares no factor with 5000, so the first 5000 alarms get different values in scattered
    // order: 0, 2919, 838 and so on.
    for (std::size_t i = 0; i < alarms.size(); ++i)
        alarms[i].Schedule(static_cast<std::uint32_t>(i * 7919 % 5000));
    std::size_t at = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            BENCH_ALARM& a = alarms[at];
            at = (at + 1) % alarms.size();
            // Out of 100 steps, 34 schedule, 33 postpone and 33 cancel.
            switch (i % 3) {
                case 0:
                    // The index has already moved on here; the added 1 keeps the value between 1
                    // and 5000, never zero.
                    a.Schedule(static_cast<std::uint32_t>(at * 31 % 5000) + 1);
                    break;
                case 1:
                    a.Postpone(100);
                    break;
                default:
                    a.Cancel();
                    break;
            }
        }
        g_tick += 10;
        AI::ALARMSYSTEM::Run();
        // Puts 40 alarms back after each run so that the queue doesn't drain. The stride of 97
        // shares no factor with 1000 or 10000, so the 40 are all different.
        for (int i = 0; i < 40; ++i)
            alarms[(at + static_cast<std::size_t>(i) * 97) % alarms.size()].Schedule(4000);
    }
    // Done while the alarms still exist, since the vector is destroyed on return.
    AI::ALARMSYSTEM::ClearAll();
    AI::ALARMSYSTEM::SetClock(nullptr);
    // 100 churn steps and 40 refills per iteration.
    state.SetItemsProcessed(state.iterations() * 140);
}

// The peer: a priority queue of (due, alarm, generation) entries; a
// reschedule or cancel bumps the generation and leaves the old entry to be
// skipped when it comes up.
void BM_StdAlarmChurn(benchmark::State& state) {
    struct ENTRY {
        std::uint32_t due;
        std::uint32_t index;
        std::uint32_t generation;
        // The comparison is reversed because std::priority_queue keeps the largest entry on top;
        // this way the earliest due comes first.
        bool operator<(const ENTRY& other) const { return due > other.due; }
    };
    struct SLOT {
        std::uint32_t generation = 0;
        std::uint32_t due = 0;
        bool queued = false;
        int fired = 0;
    };
    std::priority_queue<ENTRY> queue;
    std::vector<SLOT> slots(static_cast<std::size_t>(state.range(0)));
    std::uint32_t tick = 0;
    const auto schedule = [&](std::size_t i, std::uint32_t delay) {
        SLOT& s = slots[i];
        s.due = tick + delay;
        s.queued = true;
        // The entry carries the raised generation, so every earlier entry of the same slot becomes
        // stale at once.
        queue.push(ENTRY{s.due, static_cast<std::uint32_t>(i), ++s.generation});
    };
    for (std::size_t i = 0; i < slots.size(); ++i) schedule(i, static_cast<std::uint32_t>(i * 7919 % 5000));
    std::size_t at = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const std::size_t n = at;
            at = (at + 1) % slots.size();
            switch (i % 3) {
                case 0:
                    schedule(n, static_cast<std::uint32_t>(at * 31 % 5000) + 1);
                    break;
                case 1:
                    // A pending alarm is moved from its own due time: at tick 50 with due 80 the
                    // delay is 130, giving due 180. One that is no longer pending starts afresh,
                    // 100 from now.
                    if (slots[n].queued && slots[n].due > tick)
                        schedule(n, slots[n].due - tick + 100);
                    else
                        schedule(n, 100);
                    break;
                default:
                    slots[n].queued = false;
                    ++slots[n].generation;
                    break;
            }
        }
        tick += 10;
        while (!queue.empty() && queue.top().due <= tick) {
            const ENTRY e = queue.top();
            queue.pop();
            SLOT& s = slots[e.index];
            // After two schedules of one slot, the entry of generation 1 comes up against
            // generation 2 and is dropped. Only the newest entry may fire.
            if (e.generation != s.generation || !s.queued)
                continue;
            s.queued = false;
            ++s.fired;
        }
        for (int i = 0; i < 40; ++i) schedule((at + static_cast<std::size_t>(i) * 97) % slots.size(), 4000);
    }
    benchmark::DoNotOptimize(queue.size());
    state.SetItemsProcessed(state.iterations() * 140);
}

// ---- gunners ----

std::uint32_t g_gunTick = 0;

// A target that stays at one point while reporting a velocity of 40 along x, so its answers are
// the same on every tick.
struct BENCH_TARGET : AI::GUNTARGET {
    VECTOR3 at{0.0f, 300.0f, 50.0f};
    float GetRadius() const override { return 5.0f; }
    float GetArmour() const override { return 0.0f; }
    float GetHeight() const override { return at.z; }
    VECTOR3 GetPosition() const override { return at; }
    VECTOR3 GetDirection() const override { return VECTOR3{0.0f, 1.0f, 0.0f}; }
    VECTOR3 GetVelocity() const override { return VECTOR3{40.0f, 0.0f, 0.0f}; }
    std::uint32_t GetSideMask() const override { return 2u; }
    int GetValue() const override { return 0; }
    AI::UNITI* AsUnit() const override { return nullptr; }
};

// Counts the rounds instead of creating them, which keeps projectile work out of the timing.
struct BENCH_GUN : AI::GUNBASE {
    void CreateRound(const VECTOR3&, const VECTOR3&, const VECTOR3&, float) override { ++rounds; }
    int rounds = 0;
};

// The search always yields the one shared target, so its cost is not part of the measurement.
// Dispose does nothing because the gunners belong to the unique pointers in GUN_CREWS.
struct BENCH_GUNNER : AI::GUNNER {
    BENCH_GUNNER(AI::GUNBASE& gun, AI::GUNTARGET& t) : AI::GUNNER(gun), target(t) {}
    AI::GUNTARGET* FindTarget(AI::GUNBASE&) override { return &target; }
    AI::GUNTARGET& target;

protected:
    void Dispose() override {}
};

// Sets up the crews for both gunner benchmarks, so they start from the same state. Construction
// sets the clock, builds the pairs and runs the alarms once; destruction takes it all down in
// reverse.
struct GUN_CREWS {
    explicit GUN_CREWS(int count) {
        AI::ALARMSYSTEM::SetClock([] { return g_gunTick; });
        for (int i = 0; i < count; ++i) {
            // Each gun is a separate allocation, so the reference its gunner receives stays good
            // while the vectors grow.
            guns.push_back(std::make_unique<BENCH_GUN>());
            gunners.push_back(std::make_unique<BENCH_GUNNER>(*guns.back(), target));
        }
        g_gunTick += 16000;  // past every first wake: all awake on the target
        AI::ALARMSYSTEM::Run();
    }
    ~GUN_CREWS() {
        // The gunners go first because they were built on references to the guns.
        gunners.clear();
        guns.clear();
        AI::ALARMSYSTEM::ClearAll();
        AI::ALARMSYSTEM::SetClock(nullptr);
    }
    // Declared before the gunners, which hold a reference to it, so it outlives them.
    BENCH_TARGET target;
    std::vector<std::unique_ptr<BENCH_GUN>> guns;
    std::vector<std::unique_ptr<BENCH_GUNNER>> gunners;
};

void BM_GunnerTick(benchmark::State& state) {
    GUN_CREWS crews(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Only the clock and the regulation walk are in the loop; the alarm queue is not run here.
        g_gunTick += 20;
        AI::REGULABLE_BASE::RegulateAll();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The peer: the same gunners' steps called from a plain vector.
void BM_StdGunnerTick(benchmark::State& state) {
    GUN_CREWS crews(static_cast<int>(state.range(0)));
    // Borrowed pointers; the crews object above owns both sides and lives until the function
    // returns.
    std::vector<std::pair<AI::GUNNER*, AI::GUNBASE*>> plain;
    for (std::size_t i = 0; i < crews.guns.size(); ++i)
        plain.emplace_back(crews.gunners[i].get(), crews.guns[i].get());
    for (auto _ : state) {
        g_gunTick += 20;
        // The attachment check is repeated on every tick, as an unattached gunner must not be
        // regulated with this gun.
        for (auto& [gunner, gun] : plain)
            if (gunner->IsAttached())
                gunner->Regulate(*gun);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The first argument is the number of bodies, the second the queries per frame. A benchmark and
// its peer need the same arguments for their times to be compared.
BENCHMARK(BM_IndexFrame)->Args({1000, 200})->Args({5000, 1000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdIndexFrame)->Args({1000, 200})->Args({5000, 1000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlarmChurn)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdAlarmChurn)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GunnerTick)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdGunnerTick)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Expands to the program's main function, so this program can't define another.
BENCHMARK_MAIN();
