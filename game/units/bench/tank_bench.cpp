// The tanks at a mission's size.
//
// TankSecond: one second of 0.02 s steps of 2000 medium tanks driving at
// full throttle and turning (the steering swept from right to left) on flat
// ground, the first 500 packing their 34-byte network state whenever their
// send countdown runs out (the "state_bytes_500" counter: those bytes a
// second); against BM_StdTankSecond, the same speed and turn law written
// out in a plain loop over a std::vector of plain tanks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/unit_files.h"
#include "units/tanks/tank_net.h"
#include "units/tanks/tank_types.h"
#include "units/tanks/tank_unit.h"

namespace {

constexpr int kSteps = 50;
constexpr int kSenders = 500;

float SweptSteering(int tank, int step) {
    return std::sin(0.05f * static_cast<float>(step) + 0.01f * static_cast<float>(tank));
}

VECTOR3 StartOf(int i) {
    return VECTOR3{static_cast<float>(i % 50) * 30.0f, static_cast<float>(i / 50) * 40.0f, 0};
}

void BM_TankSecond(benchmark::State& state) {
    static const std::string bytes = GAMEDATA::WriteTankType(GAMEDATA::MediumTankType(700, 701, 702));
    AI::TANK_TYPES types;
    types.Add("MediumTank", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<AI::TANK>> tanks;
    for (int i = 0; i < count; ++i) {
        tanks.push_back(types.Create("MediumTank", StartOf(i), VECTOR3{0, 1, 0}));
        tanks.back()->throttle = 1.0f;
    }
    std::int64_t stateBytes = 0;
    std::uint8_t record[AI::TANK_STATE::kBytes];
    for (auto _ : state) {
        for (int step = 0; step < kSteps; ++step)
            for (int i = 0; i < count; ++i) {
                AI::TANK& tank = *tanks[static_cast<std::size_t>(i)];
                tank.steering = SweptSteering(i, step);
                tank.Step();
                if (i < kSenders && tank.sendCountdown == 0) {
                    AI::WriteTankState(AI::StateOf(tank), record);
                    tank.sendCountdown = AI::TANK::kSendCountdown;
                    stateBytes += AI::TANK_STATE::kBytes;
                }
            }
        benchmark::DoNotOptimize(record);
        benchmark::DoNotOptimize(tanks.front()->Motion().position.x);
    }
    state.SetItemsProcessed(state.iterations() * count * kSteps);
    state.counters["state_bytes_500"] =
        benchmark::Counter(static_cast<double>(stateBytes) / static_cast<double>(state.iterations()));
}

// The same drive written out: speed toward the throttle's and turn rate
// toward the steering's by at most a step's change, the forward turned and
// the tank moved along it.
struct PLAIN_TANK {
    float x = 0, y = 0, fx = 0, fy = 1;
    float speed = 0, turnRate = 0;
};

void PlainTankStep(PLAIN_TANK& t, float steering) {
    constexpr float kForward = 0.24f, kSpeedStep = 0.004f, kTurnStep = 0.0017f;
    t.speed += std::clamp(kForward - t.speed, -kSpeedStep, kSpeedStep);
    const float limit = t.speed >= 0.03f ? 0.0087266f : 0.0017453f;
    t.turnRate += std::clamp(steering * limit - t.turnRate, -kTurnStep, kTurnStep);
    const float s = std::sin(t.turnRate), c = std::cos(t.turnRate);
    const float fx = c * t.fx + s * t.fy, fy = c * t.fy - s * t.fx;
    t.fx = fx, t.fy = fy;
    t.x += t.speed * t.fx, t.y += t.speed * t.fy;
}

void BM_StdTankSecond(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<PLAIN_TANK> tanks(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const VECTOR3 at = StartOf(i);
        tanks[static_cast<std::size_t>(i)].x = at.x, tanks[static_cast<std::size_t>(i)].y = at.y;
    }
    for (auto _ : state) {
        for (int step = 0; step < kSteps; ++step)
            for (int i = 0; i < count; ++i)
                PlainTankStep(tanks[static_cast<std::size_t>(i)], SweptSteering(i, step));
        benchmark::DoNotOptimize(tanks.front().x);
    }
    state.SetItemsProcessed(state.iterations() * count * kSteps);
}

}  // namespace

BENCHMARK(BM_TankSecond)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdTankSecond)->Arg(2000)->Unit(benchmark::kMillisecond);
