// What a plane step costs: Step of FIGHTER1 in level flight, in a turn,
// stalled, rolling on the ground and at rest (state 3), of a four-engine
// type in flight, the replica's step and a 250-step extrapolation. Each
// line counts the planes one core simulates at 50 Hz (planes_per_core, one
// over 50 x the step time); the flight lines carry as plain_ns the same
// plane as a plain rigid body (one lift curve, drag, thrust, gravity,
// explicit integration) in a scalar loop, the cost without the element
// tree and the rule set. The last line flies 100 planes in mixed states,
// 20 of them firing, for 60 s of game time: core_share is the part of one
// core that takes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "files/read_file_system.h"
#include "files/text_buffer.h"
#include "flight/bodies/simple_body.h"
#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "flight/stores/gun_element.h"
#include "flight/stores/gun_table.h"
#include "flight/testing/multi_engine_type.h"
#include "flight/testing/test_plane.h"
#include "testing/engine_start.h"

namespace {

using FLIGHT_TESTING::TEST_PLANE;

// FIGHTER1 and the four-engine type made from it, with the gun table, loaded once.
struct TYPES {
    PLN_PHYS_DATA_FILE fighterFile;
    std::string bomberImage;
    PLN_PHYS_DATA bomber;
    bool ready = false;

    TYPES() {
        TESTING::StartEngineOnce();
        if (GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20) != 1)
            return;
        fighterFile.Load("FIGHTER1");
        bomberImage = FLIGHT_TESTING::MultiEngineImage(*fighterFile.Data(), 4);
        bomber.bytes = reinterpret_cast<const unsigned char*>(bomberImage.data());
        bomber.size = bomberImage.size();
        GAME::TEXT_BUFFER buffer;
        ready = buffer.LoadFile(GUN_TABLE::kPath, 0) != 0 &&
                LoadedGunTable().Load(buffer.Data(), static_cast<std::size_t>(buffer.Size()));
    }
    const PLN_PHYS_DATA* Fighter() const { return fighterFile.Data(); }
};

const TYPES& Types() {
    static const TYPES types;
    return types;
}

enum class SCENE { kLevel, kTurn, kStalled, kGround, kAtRest };

// Set up on the realistic level, simulated here (or a replica), unlimited ammunition.
bool SetUp(TEST_PLANE& plane, const PLN_PHYS_DATA* type, bool local = true) {
    PLN_PHYS_OPTIONS options;
    options.SetDefaults(2);
    options.ammoMultiplier = 0;
    plane.ConfigureOptions(local ? 3 : 1, &options, 1, 1);
    return plane.Setup(type);
}

void PlaceInTheAir(TEST_PLANE& plane, double altitude) {
    const double position[3] = {0.0, altitude, 0.0};
    plane.PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false);
    plane.SetThrottle(0.6f, 0);
}

// Puts the plane into the scene; false when it did not get there.
bool Enter(TEST_PLANE& plane, SCENE scene) {
    const double ground[3] = {0.0, 0.0, 0.0};
    switch (scene) {
        case SCENE::kLevel:
            PlaceInTheAir(plane, 2000.0);
            return true;
        case SCENE::kTurn:
            PlaceInTheAir(plane, 2000.0);
            for (int i = 0; i < 60; ++i) {
                plane.FilterRollInput(0.5f, 1);
                plane.StepOnce();
            }
            plane.FilterRollInput(0.0f, 1);
            plane.FilterPitchInput(0.3f, 1);
            return true;
        case SCENE::kStalled:
            PlaceInTheAir(plane, 4000.0);
            plane.SetThrottle(0.0f, 0);
            for (int i = 0; i < 3000 && plane.flightState != 2; ++i) {
                plane.FilterPitchInput(std::min(0.0015f * static_cast<float>(i), 1.0f), 1);
                plane.StepOnce();
            }
            return plane.flightState == 2;
        case SCENE::kGround:
            plane.PlaceOnGround(ground, nullptr);
            plane.SetWheelBrake(0.0f);
            plane.StartEngine(0);
            plane.SetThrottle(0.5f, 0);
            return true;
        case SCENE::kAtRest:
            plane.PlaceOnGround(ground, nullptr);
            plane.SettleAtRest();
            return true;
    }
    return false;
}

// The plain rigid body's step (ns): the same mass, inertias, wing and
// thrust, one lift curve and a parabolic drag, integrated explicitly.
double PlainBodyStepNs() {
    struct BODY {
        float mass = 3200.0f, inertia[3] = {12000.0f, 14000.0f, 9000.0f};
        float v[3] = {0.0f, 0.0f, 110.0f}, w[3] = {0.0f, 0.0f, 0.0f};
        float q[4] = {1.0f, 0.0f, 0.0f, 0.0f};
        double p[3] = {0.0, 2000.0, 0.0};
        float inputs[3] = {0.02f, 0.01f, 0.0f};
    } b;
    const int steps = 2000000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        const float dt = 0.02f, s = 16.0f, rho = 1.0f;
        const float speed2 = b.v[0] * b.v[0] + b.v[1] * b.v[1] + b.v[2] * b.v[2];
        const float alpha = std::atan2(-b.v[1], b.v[2]);
        float cl = 4.8f * (alpha + 0.03f);
        cl = cl > 1.3f ? 1.3f : (cl < -1.0f ? -1.0f : cl);
        const float qs = 0.5f * rho * speed2 * s;
        const float lift = cl * qs, drag = (0.022f + 0.045f * cl * cl) * qs;
        const float thrust = 8000.0f;
        // Gravity in body axes from the quaternion.
        const float gx = 2.0f * (b.q[1] * b.q[2] - b.q[0] * b.q[3]) * 9.81f * b.mass;
        const float gy = (1.0f - 2.0f * (b.q[1] * b.q[1] + b.q[3] * b.q[3])) * 9.81f * b.mass;
        const float gz = 2.0f * (b.q[2] * b.q[3] + b.q[0] * b.q[1]) * 9.81f * b.mass;
        const float f[3] = {-gx, lift - gy, thrust - drag - gz};
        for (int k = 0; k < 3; ++k) b.v[k] += f[k] / b.mass * dt;
        for (int k = 0; k < 3; ++k)
            b.w[k] += (b.inputs[k] * qs * 0.5f - 0.2f * b.w[k] * qs) / b.inertia[k] * dt;
        const float dq[4] = {-0.5f * (b.q[1] * b.w[0] + b.q[2] * b.w[1] + b.q[3] * b.w[2]),
                             0.5f * (b.q[0] * b.w[0] + b.q[2] * b.w[2] - b.q[3] * b.w[1]),
                             0.5f * (b.q[0] * b.w[1] + b.q[3] * b.w[0] - b.q[1] * b.w[2]),
                             0.5f * (b.q[0] * b.w[2] + b.q[1] * b.w[1] - b.q[2] * b.w[0])};
        float n = 0.0f;
        for (int k = 0; k < 4; ++k) {
            b.q[k] += dq[k] * dt;
            n += b.q[k] * b.q[k];
        }
        n = 1.0f / std::sqrt(n);
        for (float& c : b.q) c *= n;
        for (int k = 0; k < 3; ++k) b.p[k] += static_cast<double>(b.v[k] * dt);
        benchmark::DoNotOptimize(b.p[1]);
        if (i % 1000 == 999) {
            b.v[0] = b.v[1] = 0.0f;
            b.v[2] = 110.0f;
        }
    }
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / steps;
}

double PlainNs() {
    static const double ns = PlainBodyStepNs();
    return ns;
}

void Report(benchmark::State& state, bool flightLine) {
    state.counters["planes_per_core"] =
        benchmark::Counter(1.0 / 50.0, benchmark::Counter::kIsIterationInvariantRate);
    if (flightLine)
        state.counters["plain_ns"] = PlainNs();
}

// Steps one plane in its scene, entering it again every `every` steps (or when it left).
void StepInScene(benchmark::State& state, const PLN_PHYS_DATA* type, SCENE scene, bool flightLine) {
    if (!Types().ready || type == nullptr) {
        state.SkipWithError("the built plane types are missing");
        return;
    }
    auto plane = std::make_unique<TEST_PLANE>();
    if (!SetUp(*plane, type) || !Enter(*plane, scene)) {
        state.SkipWithError("the plane did not reach its scene");
        return;
    }
    int steps = 0;
    for (auto _ : state) {
        const bool left = scene == SCENE::kStalled && plane->flightState != 2;
        if (++steps % 500 == 0 || left) {
            state.PauseTiming();
            Enter(*plane, scene);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(plane->StepOnce());
    }
    Report(state, flightLine);
}

void BM_PlaneStepLevel(benchmark::State& state) {
    StepInScene(state, Types().Fighter(), SCENE::kLevel, true);
}
void BM_PlaneStepTurn(benchmark::State& state) {
    StepInScene(state, Types().Fighter(), SCENE::kTurn, true);
}
void BM_PlaneStepStalled(benchmark::State& state) {
    StepInScene(state, Types().Fighter(), SCENE::kStalled, true);
}
void BM_PlaneStepGroundRoll(benchmark::State& state) {
    StepInScene(state, Types().Fighter(), SCENE::kGround, false);
}
void BM_PlaneStepAtRest(benchmark::State& state) {
    StepInScene(state, Types().Fighter(), SCENE::kAtRest, false);
}
void BM_PlaneStepFourEngines(benchmark::State& state) {
    StepInScene(state, Types().ready ? &Types().bomber : nullptr, SCENE::kLevel, true);
}

// A replicated fighter: its step, or moving it 250 steps on at once.
void Replica(benchmark::State& state, bool extrapolate) {
    TEST_PLANE plane;
    if (!Types().ready || !SetUp(plane, Types().Fighter(), false)) {
        state.SkipWithError("the built plane types are missing");
        return;
    }
    PlaceInTheAir(plane, 2000.0);
    int steps = 0;
    for (auto _ : state) {
        if (++steps % (extrapolate ? 20 : 500) == 0)
            PlaceInTheAir(plane, 2000.0);
        if (extrapolate)
            plane.Extrapolate(250);
        else
            benchmark::DoNotOptimize(plane.StepReplica());
    }
    Report(state, !extrapolate);
}

void BM_PlaneStepReplica(benchmark::State& state) {
    Replica(state, false);
}
void BM_PlaneExtrapolate250(benchmark::State& state) {
    Replica(state, true);
}

// 100 planes in mixed states, 20 of them firing all their guns, for 60 s.
void BM_HundredPlanesOneMinute(benchmark::State& state) {
    if (!Types().ready) {
        state.SkipWithError("the built plane types are missing");
        return;
    }
    struct FLYER {
        TEST_PLANE plane;
        SCENE scene = SCENE::kLevel;
        std::vector<PLN_GUN*> guns;
        std::vector<PHYS_SIMPLE_BODY> rounds;
    };
    std::vector<std::unique_ptr<FLYER>> flyers;
    const SCENE mix[10] = {SCENE::kLevel, SCENE::kLevel,   SCENE::kLevel,  SCENE::kTurn,   SCENE::kTurn,
                           SCENE::kLevel, SCENE::kStalled, SCENE::kGround, SCENE::kGround, SCENE::kAtRest};
    for (int i = 0; i < 100; ++i) {
        auto f = std::make_unique<FLYER>();
        f->scene = mix[i % 10];
        const PLN_PHYS_DATA* type = i % 20 == 19 ? &Types().bomber : Types().Fighter();
        if (!SetUp(f->plane, type) || !Enter(f->plane, f->scene)) {
            state.SkipWithError("a plane did not reach its scene");
            return;
        }
        if (i < 20 && f->scene != SCENE::kAtRest && f->scene != SCENE::kGround) {
            for (std::uint16_t id = 1; id < 64; ++id)
                if (auto* gun = dynamic_cast<PLN_GUN*>(f->plane.FindDescendant(kElemGun, id))) {
                    gun->PressTrigger();
                    f->guns.push_back(gun);
                }
            f->rounds.resize(32 * f->guns.size());
        }
        flyers.push_back(std::move(f));
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int step = 0; step < 3000; ++step)
            for (auto& f : flyers) {
                f->plane.StepOnce();
                for (std::size_t g = 0; g < f->guns.size(); ++g) {
                    int fired = 0;
                    f->guns[g]->FireStep(&f->rounds[32 * g], &fired, false, nullptr);
                }
                for (PHYS_SIMPLE_BODY& round : f->rounds) benchmark::DoNotOptimize(round.Step());
            }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["core_share"] = seconds / (60.0 * static_cast<double>(state.iterations()));
}

BENCHMARK(BM_PlaneStepLevel);
BENCHMARK(BM_PlaneStepTurn);
BENCHMARK(BM_PlaneStepStalled);
BENCHMARK(BM_PlaneStepGroundRoll);
BENCHMARK(BM_PlaneStepAtRest);
BENCHMARK(BM_PlaneStepFourEngines);
BENCHMARK(BM_PlaneStepReplica);
BENCHMARK(BM_PlaneExtrapolate250);
BENCHMARK(BM_HundredPlanesOneMinute)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
