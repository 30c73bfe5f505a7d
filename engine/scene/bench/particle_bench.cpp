// Particle simulation: systems of 1,000 live particles under gravity and a
// wind, advanced a 60 Hz frame at a time ("steady") or by a 2 s stall
// (part_maxdt: 50 dynamics and 400 emission sub-steps each). The number of
// systems sweeps 25 to 200 so a cost that grows faster than the work shows.
// Counters: "updates/s", particle updates (one particle, one sub-step) a
// second; the time column is one frame of all systems. No peer library
// simulates this model, so no ratio is printed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/base/engine_clock.h"
#include "core/maths/random15.h"
#include "engine_start.h"
#include "render/particles/particle_system.h"
#include "scene/particles/force_field.h"

namespace {

constexpr int kParticles = 1000;

PARTICLE_EMITTER_DESC Description() {
    PARTICLE_EMITTER_DESC desc;
    auto emitter = std::make_unique<PE_SPHERIC_EMITTER>();
    emitter->radius = 1, emitter->speed = 3, emitter->speedRange = 1, emitter->angleB = 1.0f;
    desc.emitter = std::move(emitter);
    auto life = std::make_unique<PD_CONTROL<float>>();
    life->before = life->after = 10;
    life->keys.Add(PD_CONTROL<float>::PD_KEY{0, 10});
    desc.life = std::move(life);
    auto rate = std::make_unique<PD_CONTROL<float>>();
    rate->keys.Add(PD_CONTROL<float>::PD_KEY{0, 100});
    rate->keys.Add(PD_CONTROL<float>::PD_KEY{1000, 100});
    desc.emissionRate = std::move(rate);
    auto alpha = std::make_unique<PD_LINEAR>();
    alpha->start = 255;
    desc.alpha = std::move(alpha);
    desc.size = std::make_unique<PD_BEGIN_VAR>(PD_BEGIN_VAR::Make(1, 3, 0.1f, 10));
    return desc;
}

// Systems whose pools are full of live particles.
std::vector<std::unique_ptr<ABSTRACT_PARTICLES<float>>> MakeSystems(int count) {
    SeedRandom15(5);
    const PARTICLE_EMITTER_DESC desc = Description();
    std::vector<std::unique_ptr<ABSTRACT_PARTICLES<float>>> systems;
    for (int i = 0; i < count; ++i) {
        auto system = std::make_unique<ABSTRACT_PARTICLES<float>>();
        system->Setup(kParticles, desc, 1000, 10, 1, 1, 1, 1);
        for (auto& particle : system->particles)
            system->MakeParticle(particle, g_EngineClock.time, MATRIX4::Identity, VECTOR3{0, 0, 0});
        system->aliveCount = kParticles;
        systems.push_back(std::move(system));
    }
    return systems;
}

void Simulate(benchmark::State& state, double frame) {
    SCENE_BENCH::StartEngine();
    const double saved = g_EngineClock.time;
    g_EngineClock.time = 1000.0;
    auto systems = MakeSystems(static_cast<int>(state.range(0)));
    const double dynamicsSteps = frame >= 2.0 ? 50 : std::ceil(frame / ParticleSampling().physSample);
    double updates = 0;
    for (auto _ : state) {
        g_EngineClock.time += frame;
        for (auto& system : systems) system->Update(frame, MATRIX4::Identity);
        updates += dynamicsSteps * kParticles * static_cast<double>(systems.size());
    }
    state.counters["updates/s"] = benchmark::Counter(updates, benchmark::Counter::kIsRate);
    g_EngineClock.time = saved;
}

void Steady(benchmark::State& state) {
    Simulate(state, 1.0 / 60);
}

void Stall(benchmark::State& state) {
    Simulate(state, 2.0);
}

}  // namespace

BENCHMARK(Steady)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(Stall)->Arg(25)->Arg(200)->Unit(benchmark::kMillisecond);
