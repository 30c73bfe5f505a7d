// The road vehicles at a mission's size.
//
// RoadCarSecond: one second of 0.02 s steps of 1000 road cars, each towing
// three trailers, driving at full throttle and turning (the steering swept
// from right to left), on flat ground; against BM_StdRoadCarSecond, the
// same law written out in a plain loop over a std::vector of plain poses.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ai/ground/marker_units.h"
#include "gamedata/roadcar_files.h"
#include "units/roadcars/car_types.h"
#include "units/roadcars/road_car.h"

namespace {

// 50 steps of 0.02 s make the one second that an iteration simulates.
constexpr int kSteps = 50;
// Both benchmarks take their speeds and lengths from these constants, so they simulate vehicles of
// the same size and limits.
constexpr float kMaxForward = 14.0f, kMaxReverse = 3.0f;
constexpr float kFront = 2.0f, kRear = 3.0f;

// Car 0 goes from 0 at step 0 through about 1 at step 31 to about 0.64 at step 49. The 0.01 per
// car shifts the phase, so neighbours steer differently.
float Steering(int car, int step) {
    return std::sin(0.05f * static_cast<float>(step) + 0.01f * static_cast<float>(car));
}

// Writes the type to bytes in memory and registers it from there, so the benchmark needs no data
// file.
AI::CARINFO* Type(const char* name, bool engine) {
    GAMEDATA::CAR_TYPE_FILE file;
    file.engine = engine;
    file.frontLength = kFront, file.rearLength = kRear;
    file.forwardSpeed = kMaxForward, file.reverseSpeed = kMaxReverse;
    const std::string bytes = GAMEDATA::WriteCarType(file);
    return AI::AddCarType(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void BM_RoadCarSecond(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count; the
    // statics register each type once.
    static AI::CARINFO* truck = Type("benchtruck", true);
    static AI::CARINFO* trailer = Type("benchtrailer", false);
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<AI::ROADCAR>> cars;
    for (int i = 0; i < count; ++i) {
        AI::DUMMYUNIT marker;
        // A grid of 40 cars per row: car 41 stands at x 30, y 60.
        marker.position = VECTOR3{static_cast<float>(i % 40) * 30.0f, static_cast<float>(i / 40) * 60.0f, 0};
        cars.emplace_back(AI::AsRoadCar(truck->CreateUnit(&marker, 0, "benchtruck")));
        // The car just made takes the marker's place as first argument, and the three trailers are
        // hung on it.
        trailer->CreateUnit(cars.back().get(), 3, "benchtrailer");
        cars.back()->throttle() = 1.0f;
    }
    // The cars are not put back between iterations, so a later one starts with them moving, while
    // the steering begins again at step 0.
    for (auto _ : state) {
        for (int step = 0; step < kSteps; ++step)
            for (int i = 0; i < count; ++i) {
                AI::ROADCAR& car = *cars[static_cast<std::size_t>(i)];
                car.steering() = Steering(i, step);
                car.Step(AI::kCarStep);
            }
        // Keeps the compiler from discarding the simulation as unused work.
        benchmark::DoNotOptimize(cars.front()->Pose().position.x);
    }
    // An item is one step of one car with its trailers: 50000 per iteration for 1000 cars.
    state.SetItemsProcessed(state.iterations() * count * kSteps);
}

// ---- the peer ----

struct V3 {
    float x, y, z;
};
struct POSE {
    V3 right{1, 0, 0}, forward{0, 1, 0}, up{0, 0, 1}, position{0, 0, 0};
};
struct PLAIN_CAR {
    POSE car;
    POSE trailers[3];
    float throttle = 1, steering = 0, speed = 0, turn = 0;
};

V3 Cross(const V3& a, const V3& b) {
    return V3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A vector too short to normalise comes back unchanged, which avoids dividing by zero.
V3 Unit(const V3& v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l < 0.00001f ? v : V3{v.x / l, v.y / l, v.z / l};
}
// Limits a change to 1.5 per call: from 0 towards 14 the first step gives 1.5015. A step that
// would cross zero stops there, so 1 with a change of -1.5 gives 0, not -0.5015.
float Towards(float old, float change) {
    const float next = old + 1.001f * std::clamp(change, -1.5f, 1.5f);
    return (old > 0 && next < 0) || (old < 0 && next > 0) ? 0.0f : next;
}

void PlainStep(PLAIN_CAR& c, float dt) {
    // A climb lowers the demand and a descent raises it. On level ground forward.z is 0, so full
    // throttle aims at 14.
    const float demand = c.throttle - c.throttle * c.car.forward.z * 0.85f;
    c.speed = Towards(c.speed, demand * (demand > 0 ? kMaxForward : kMaxReverse) - c.speed);
    c.turn = Towards(c.turn, c.steering * 0.43633232f - c.turn);
    // A car this slow keeps its pose, and its trailers are left where they are.
    if (std::fabs(c.speed) < 0.01f)
        return;
    POSE& p = c.car;
    p.position = V3{p.position.x + dt * c.speed * p.forward.x, p.position.y + dt * c.speed * p.forward.y,
                    p.position.z + dt * c.speed * p.forward.z};
    // turn is an angle per second in radians. A positive one swings the heading to the right:
    // forward (0, 1) becomes (s, co).
    const float a = dt * c.turn, s = std::sin(a), co = std::cos(a);
    const V3 f{co * p.forward.x + s * p.forward.y, co * p.forward.y - s * p.forward.x, p.forward.z};
    // Rebuilding right and then forward from cross products keeps the axes perpendicular despite
    // rounding.
    p.right = Unit(Cross(f, p.up));
    p.forward = Cross(p.up, p.right);
    const POSE* ahead = &p;
    // Goes from front to back, because each trailer follows the new pose of the vehicle ahead of
    // it.
    for (POSE& t : c.trailers) {
        const V3& v = ahead->forward;
        const V3 hitch{ahead->position.x - (kRear + 0.1f) * v.x, ahead->position.y - (kRear + 0.1f) * v.y,
                       ahead->position.z - (kRear + 0.1f) * v.z};
        const float dot = v.x * t.forward.x + v.y * t.forward.y + v.z * t.forward.z;
        // The share of the leader's heading taken over in this step. In line at speed 14 it is
        // 0.02 * 14 / 5 = 0.056; a negative speed can make it negative, which swings the trailer
        // away.
        const float z = std::clamp((1 - dot) * 0.05f + dt * c.speed / (kFront + kRear), -0.5f, 1.0f);
        const V3 d = Unit(V3{z * v.x + (1 - z) * t.forward.x, z * v.y + (1 - z) * t.forward.y,
                             z * v.z + (1 - z) * t.forward.z});
        const V3 n{0, 0, 1};
        t.right = Unit(Cross(d, n));
        t.up = n;
        t.forward = Cross(t.up, t.right);
        // The centre lies 2 behind the hitch, itself 3.1 behind the leader, so a straight train is
        // spaced 5.1 apart.
        t.position = V3{hitch.x - kFront * d.x, hitch.y - kFront * d.y, 0.0f};
        ahead = &t;
    }
}

void BM_StdRoadCarSecond(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<PLAIN_CAR> cars(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        PLAIN_CAR& c = cars[static_cast<std::size_t>(i)];
        c.car.position = V3{static_cast<float>(i % 40) * 30.0f, static_cast<float>(i / 40) * 60.0f, 0};
        // Trailers start in line at that spacing: 5.1, 10.2 and 15.3 behind the car.
        for (int k = 0; k < 3; ++k)
            c.trailers[k].position =
                V3{c.car.position.x, c.car.position.y - 5.1f * static_cast<float>(k + 1), 0};
    }
    for (auto _ : state) {
        for (int step = 0; step < kSteps; ++step)
            for (int i = 0; i < count; ++i) {
                PLAIN_CAR& c = cars[static_cast<std::size_t>(i)];
                c.steering = Steering(i, step);
                PlainStep(c, 0.02f);
            }
        benchmark::DoNotOptimize(cars.front().car.position.x);
    }
    state.SetItemsProcessed(state.iterations() * count * kSteps);
}

}  // namespace

// Both run with 1000 cars, so their times and item rates can be compared directly.
BENCHMARK(BM_RoadCarSecond)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdRoadCarSecond)->Arg(1000)->Unit(benchmark::kMillisecond);
