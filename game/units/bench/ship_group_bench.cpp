// Ship groups at a mission's size.
//
// ShipGroups: 50 groups of 5 ships sailing in column to a far waypoint
// (their sailing strategy, the leader's task and the column followers),
// every fifth group escorted by a group of 2, for one second of 0.02 s
// frames with the escort numbering and the router; its peer is the same
// ships each steered by the same law toward the same point in a plain loop
// over a std::vector. The figure is the time per ship and frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "ai/ground/marker_units.h"
#include "ai/routing/router.h"
#include "base/events/time_events.h"
#include "units/ships/ship_steering.h"
#include "units/ships/ship_strategies.h"
#include "units/tests/ship_fixture.h"

namespace {

constexpr int kGroups = 50;
constexpr int kShips = 5;
constexpr int kFrames = 50;

struct FLEET {
    FLEET() {
        auto set = SHIP_TEST::FIXTURE::Plain();
        fixture.Add("cargo1", set, 100);
        fixture.Add("escort", set, 110);
        for (int g = 0; g < kGroups; ++g) {
            const float x = 2000.0f * static_cast<float>(g);
            groups.push_back(Make("cargo1", kShips, x));
            AI::DUMMYUNIT goal;
            goal.position = VECTOR3{x, 50000.0f, 0};
            AI::SHIPSTRATEGYGOTOORG2FACTORY::Instance().PushTask(groups.back().get(), &goal);
            if (g % 5 == 0) {
                escorts.push_back(Make("escort", 2, x + 600.0f));
                AI::SHIPSTRATEGYDEFENCEFACTORY::Instance().PushTask(escorts.back().get(),
                                                                    groups.back().get());
            }
        }
    }
    ~FLEET() {
        escorts.clear();
        groups.clear();
        GAME::TIME_EVENTS::Reset();
    }
    std::unique_ptr<AI::SHIPGROUP> Make(const char* type, int count, float x) {
        std::vector<std::unique_ptr<AI::SHIP>> ships;
        for (int i = 0; i < count; ++i)
            ships.push_back(std::make_unique<AI::SHIP>(
                *fixture.types.Find(type), VECTOR3{x, -300.0f * static_cast<float>(i), 0}, VECTOR3{0, 1, 0}));
        auto group = std::make_unique<AI::SHIPGROUP>(*fixture.types.Find(type), std::move(ships));
        group->Activate();
        return group;
    }
    int Ships() const { return kGroups * kShips + static_cast<int>(escorts.size()) * 2; }

    SHIP_TEST::FIXTURE fixture;
    std::vector<std::unique_ptr<AI::SHIPGROUP>> groups, escorts;
};

double GroupFrameNs() {
    FLEET fleet;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
        AI::ROUTERI::Current().Process();
        AI::SHIPGROUP::NumberEscorts();
        for (auto& g : fleet.groups) benchmark::DoNotOptimize(g->StepTick(0.02f));
        for (auto& g : fleet.escorts) benchmark::DoNotOptimize(g->StepTick(0.02f));
    }
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    return ns / (static_cast<double>(kFrames) * fleet.Ships());
}

double PlainFrameNs() {
    FLEET fleet;
    std::vector<AI::SHIP*> ships;
    for (auto* list : {&fleet.groups, &fleet.escorts})
        for (auto& g : *list)
            for (const auto& m : g->Members()) ships.push_back(&m->Ship());
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f)
        for (AI::SHIP* ship : ships) {
            benchmark::DoNotOptimize(AI::SteerShipTo(*ship, ship->Motion().position.x, 50000.0f));
            benchmark::DoNotOptimize(ship->Update(0.02f));
        }
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    return ns / (static_cast<double>(kFrames) * static_cast<double>(ships.size()));
}

void BM_ShipGroups(benchmark::State& state) {
    double groups = 0, plain = 0;
    for (auto _ : state) {
        groups = GroupFrameNs();
        plain = PlainFrameNs();
    }
    state.counters["ns_per_ship_frame"] = groups;
    state.counters["peer_ns"] = plain;
    state.counters["ratio"] = plain > 0 ? groups / plain : 0;
}

}  // namespace

BENCHMARK(BM_ShipGroups)->Unit(benchmark::kMillisecond);
