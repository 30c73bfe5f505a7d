// A raid's falling stores: the cylindrical body's step over 1,000 bombs (ns
// per body step), beside its plain peer, the same fall with speed-squared
// drag and gravity in a scalar loop over plain arrays
// (BM_CylindricalBodyStep_plain_ns).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "flight/bodies/cylindrical_body.h"

namespace {

constexpr int kBodies = 1000;

// The bodies keep their state from one iteration to the next, so the timed loop follows one long
// fall. The answer of Step is ignored: a body in the air does the same work after its life has
// ended.
void BM_CylindricalBodyStep(benchmark::State& state) {
    std::vector<PHYS_CYLINDRICAL_BODY> bodies(kBodies);
    for (int i = 0; i < kBodies; ++i) {
        const VECTOR3 direction{0.001f * static_cast<float>(i % 100), -0.05f, 1.0f};
        PHYS_CYLINDRICAL_BODY& body = bodies[static_cast<std::size_t>(i)];
        body.LaunchAtSpeed(PHYS_ROUND_BODY::kExplosiveBomb, 250.0f, 1000.0f, nullptr, &direction, 120.0f);
        body.SetLifeSteps(15000);
    }
    for (auto _ : state)
        for (PHYS_CYLINDRICAL_BODY& body : bodies) benchmark::DoNotOptimize(body.Step());
    state.SetItemsProcessed(state.iterations() * kBodies);
}

void BM_CylindricalBodyStep_plain_ns(benchmark::State& state) {
    std::vector<double> px(kBodies), py(kBodies), pz(kBodies);
    // Matches the launch above: 120 m/s along z, and -0.05 x 120 = -6 m/s down.
    std::vector<float> vx(kBodies, 0.0f), vy(kBodies, -6.0f), vz(kBodies, 120.0f);
    // FlightStep's constant factors folded into one: drag factor 0.35, cross section 0.785398
    // (from calibre 0.25), step 0.02 s, over 250 x 9.81; about 2.24e-6.
    const float drag = 0.35f * 0.785398f * 0.02f / (250.0f * 9.81f);
    for (auto _ : state) {
        for (int i = 0; i < kBodies; ++i) {
            const float speed = std::sqrt(vx[i] * vx[i] + vy[i] * vy[i] + vz[i] * vz[i]);
            // The old velocity is kept because the position moves by the mean of old and new: z
            // gains (120 + 119.968) x 0.01 = 2.3997 m in the first step.
            const float ox = vx[i], oy = vy[i], oz = vz[i];
            vx[i] -= drag * speed * vx[i];
            vy[i] -= drag * speed * vy[i] + 0.1962f;
            vz[i] -= drag * speed * vz[i];
            px[i] += (ox + vx[i]) * 0.01f;
            py[i] += (oy + vy[i]) * 0.01f;
            pz[i] += (oz + vz[i]) * 0.01f;
        }
        benchmark::DoNotOptimize(pz.data());
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}

}  // namespace

BENCHMARK(BM_CylindricalBodyStep);
BENCHMARK(BM_CylindricalBodyStep_plain_ns);
