// Burning fuel: the wing drop tanks evened out first, then the fuselage drop
// tank, then the internal groups A, B, D and C as their contents allow.

#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {
// Group slots in fuelGroupContent.
constexpr int kA = 0, kB = 1, kD = 2, kC = 3;

// Takes what it can of *rest from *content.
void Take(float& content, float& rest) {
    const float taken = FLIGHT::MinOf(content, rest);
    content -= taken;
    rest -= taken;
}
}  // namespace

void PLN_PHYS::BurnFuel(int n) {
    if (noFuelUse != 0)
        return;
    const float kg = GetFuelFlow(0) * stepLength * static_cast<float>(n);
    if (kg > 0.0f)
        BurnFuelMass(kg);
}

void PLN_PHYS::BurnFuelMass(float kg) {
    if (!(kg > 0.0f))
        return;
    damaged = 1;
    float rest = kg;
    float& left = dropTankFuel[0];
    float& right = dropTankFuel[2];
    if (left != right) {
        float& fuller = left > right ? left : right;
        float difference = fuller - (left > right ? right : left);
        const float taken = FLIGHT::MinOf(rest, difference);
        fuller -= taken;
        rest -= taken;
    } else if (left > 0.0f) {
        float half = rest * 0.5f;
        const float fromLeft = FLIGHT::MinOf(half, left);
        const float fromRight = FLIGHT::MinOf(half, right);
        left -= fromLeft;
        right -= fromRight;
        rest -= fromLeft + fromRight;
    }
    Take(dropTankFuel[1], rest);
    float* g = fuelGroupContent;
    if (rest > 0.0f && g[kA] > 0.0f && g[kA] >= g[kB])
        Take(g[kA], rest);
    if (rest > 0.0f && g[kB] > 0.0f && g[kB] >= g[kA])
        Take(g[kB], rest);
    if (rest > 0.0f && g[kD] > 0.0f && g[kD] >= 0.5f * g[kC])
        Take(g[kD], rest);
    if (rest > 0.0f && g[kC] > 0.0f && g[kD] <= 0.5f * g[kC])
        Take(g[kC], rest);
    fuelInTanks = g[kD] + g[kC] + g[kB] + g[kA];
    totalFuel = fuelInTanks + dropTankFuel[0] + dropTankFuel[1] + dropTankFuel[2];
}
