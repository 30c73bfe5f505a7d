// Free-flying bodies by the thousand: the simple body's step over 100,000
// bodies (ns per body step) beside its plain peer, the same drag-and-gravity
// step in a scalar loop over plain arrays (BM_SimpleBodyStep_plain_ns); and
// a gun's firing step launching 32 rounds into its slots.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "flight/bodies/simple_body.h"
#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "flight/stores/gun_element.h"
#include "flight/stores/gun_table.h"
#include "gamedata/gun_table_writer.h"
#include "gamedata/phys_data_writer.h"

namespace {

constexpr int kBodies = 100000;

void BM_SimpleBodyStep(benchmark::State& state) {
    std::vector<PHYS_SIMPLE_BODY> bodies(kBodies);
    for (int i = 0; i < kBodies; ++i) {
        const VECTOR3 direction{0.001f * static_cast<float>(i % 100), 0.1f, 1.0f};
        bodies[static_cast<std::size_t>(i)].LaunchAtSpeed(0, 0.012f, 1.0f, nullptr, &direction, 800.0f);
        bodies[static_cast<std::size_t>(i)].SetLifeSteps(15000);
    }
    // Bodies are launched once and keep flying through the iterations, so launch cost stays out of
    // the timing.
    for (auto _ : state)
        for (PHYS_SIMPLE_BODY& body : bodies) benchmark::DoNotOptimize(body.Step());
    state.SetItemsProcessed(state.iterations() * kBodies);
}

void BM_SimpleBodyStep_plain_ns(benchmark::State& state) {
    std::vector<double> px(kBodies), py(kBodies), pz(kBodies);
    // Velocities here are metres per step, not per second: 800 m/s x 0.02 s = 16.
    std::vector<float> vx(kBodies, 0.0f), vy(kBodies, 0.032f), vz(kBodies, 16.0f), drag(kBodies, 0.01f);
    std::vector<unsigned short> steps(kBodies, 0);
    for (auto _ : state) {
        for (int i = 0; i < kBodies; ++i) {
            // The position moves by the old velocity, before drag and gravity change it.
            px[i] += vx[i];
            py[i] += vy[i];
            pz[i] += vz[i];
            // The drag factor itself fades by 4% a step. In the first step it becomes 0.0096, and
            // vz drops from 16 to 16 - 0.1536 = 15.8464.
            drag[i] *= 0.96f;
            vx[i] -= vx[i] * drag[i];
            // Gravity in metres per step, per step: 9.81 x 0.02 x 0.02 = 0.003924.
            vy[i] -= vy[i] * drag[i] + 0.003924f;
            vz[i] -= vz[i] * drag[i];
            ++steps[i];
        }
        benchmark::DoNotOptimize(pz.data());
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}

void BM_GunFireStep32(benchmark::State& state) {
    // The one row has gunId 1, which the gun element below names as its gunTableId.
    std::string table, error;
    GAMEDATA::WriteGunTable({{{"gunId", {1}}, {"roundMass", {0.012}}, {"projectileScale", {0.5}}}}, &table,
                            &error);
    LoadedGunTable().Load(reinterpret_cast<const unsigned char*>(table.data()), table.size());
    GAMEDATA::PHYS_DATA_WRITER w;
    for (const char* name : {"emptyMass", "inertiaYaw", "inertiaRoll", "inertiaPitch"}) w.Set(name, 1000);
    w.Set("wingArea", 16);
    w.Set("span", 10);
    w.Set("stallSpeed", 45);
    w.Set("cruiseSpeed", 110);
    w.SetMounting(GAMEDATA::PHYS_MOUNTING{});
    GAMEDATA::PHYS_ELEMENT wing, gun;
    // Wing and gun both carry id 2, so the look-up further down has to give the element kind as
    // well as the id.
    wing.type = 2, wing.id = 2;
    gun.type = 5, gun.id = 2;
    gun.tail = {{"rateOfFire", {1600}},    {"burstTime", {1000}}, {"muzzleVelocity", {800}},
                {"roundLifeSteps", {150}}, {"gunTableId", {1}},   {"barrels", {2}},
                {"triggerGroup", {1}}};
    wing.children.push_back(gun);
    w.AddElement(wing);
    std::string image;
    w.Write(&image, &error);
    PLN_PHYS_DATA data;
    // data only points into image, so the string must stay alive and unchanged for as long as data
    // is read.
    data.bytes = reinterpret_cast<const unsigned char*>(image.data());
    data.size = image.size();
    PLN_PHYS model;
    if (!model.Setup(&data)) {
        state.SkipWithError("set-up failed");
        return;
    }
    // The model is set up but not placed in flight, so its state is set by hand.
    model.flightState = 1;
    auto* plnGun = static_cast<PLN_GUN*>(model.FindDescendant(kElemGun, 2));
    // One buffer of kMaxRoundsPerStep slots serves every iteration; each firing step starts again
    // at its first slot.
    std::vector<PHYS_SIMPLE_BODY> slots(PLN_GUN::kMaxRoundsPerStep);
    plnGun->PressTrigger();
    for (auto _ : state) {
        // The plane itself is not stepped here, so its step count is moved on by hand before the
        // gun fires.
        ++model.stepCount;
        int rounds = 0;
        plnGun->FireStep(slots.data(), &rounds, false, nullptr);
        plnGun->heatSteps = 0;  // a burst without end
        benchmark::DoNotOptimize(rounds);
    }
    // The table is reached through a global accessor and outlasts this function, so it is emptied
    // before the next user loads its own.
    LoadedGunTable().Free();
}

BENCHMARK(BM_SimpleBodyStep);
BENCHMARK(BM_SimpleBodyStep_plain_ns);
BENCHMARK(BM_GunFireStep32);

}  // namespace
