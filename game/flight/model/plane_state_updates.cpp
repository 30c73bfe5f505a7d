// The flight model's mode and state changes from outside the step: option
// switching, ground modes, a moving deck, inertias after damage and the
// load-factor filter.

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/engines/engine_element.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {
// Keys into the type data, read through data->Float; the values found there are the undamaged
// figures that the damage methods scale.
constexpr int kInertiaYaw = 512;
constexpr int kInertiaRoll = 516;
constexpr int kInertiaPitch = 520;
constexpr int kSpan = 356;
constexpr int kWingArm = 416;
constexpr int kAileronEffect = 412;

}  // namespace

// Values outside 0 to 2 become mode 3, so -1 and 7 both end there. Modes 1 and 3 are realistic;
// bit 2 of simMode, set in modes 2 and 3, is what Step reads as simulated locally.
void PLN_PHYS::ConfigureOptions(int mode, const PLN_PHYS_OPTIONS* options, int flagA, int valueB) {
    if (mode < 0 || mode > 2)
        mode = 3;
    simMode = mode;
    realisticModel = (mode == 1 || mode == 3) ? 1 : 0;
    if (options != nullptr) {
        // Works on a copy so the caller's options stay as they were. The level has to agree with
        // the mode: realistic modes take only 2, the others 0 or 1. Mode 0 with level 2 therefore
        // falls back to SetDefaults(0).
        PLN_PHYS_OPTIONS copy = *options;
        if (realisticModel == 1 && copy.level != 2)
            copy.SetDefaults(2);
        else if (realisticModel == 0 && copy.level != 0 && copy.level != 1)
            copy.SetDefaults(0);
        ApplyOptions(copy, flagA, valueB);
        return;
    }
    SetDefaults(realisticModel == 1 ? 2 : 0);
    fuelBurn = static_cast<std::uint8_t>(flagA);
    fuelUse = flagA != 0 ? 1 : 0;
    fullLoad = SetAmmoMultiplier(valueB) == 0 ? 1 : 0;
    TellEnginesOptionsChanged();
}

void PLN_PHYS::TellEnginesOptionsChanged() {
    for (int slot = 0; slot < engineCount; ++slot)
        if (PLN_ENGINE* engine = EngineAt(slot))
            engine->ResetThermalState();
}

// Here the options' level decides the realism, and simMode is moved to agree: 0 and 1 swap, as do
// 2 and 3. The locally simulated bit never changes, so a call cannot turn a replica into a local
// model.
void PLN_PHYS::ApplyOptions(const PLN_PHYS_OPTIONS& options, int flagA, int valueB) {
    fuelBurn = static_cast<std::uint8_t>(flagA);
    // Only whether the clamped value is zero matters: -4 is clamped to 0 and gives fullLoad 1,
    // while 5 gives 0.
    fullLoad = (valueB < 0 ? 0 : (valueB > 15 ? 15 : valueB)) == 0 ? 1 : 0;
    // Replaces the whole PLN_PHYS_OPTIONS base part, level included. The zeroing for lower levels
    // comes after it, so this copy cannot undo it.
    static_cast<PLN_PHYS_OPTIONS&>(*this) = options;
    if (options.level == 2) {
        realisticModel = 1;
        if (simMode == 0)
            simMode = 1;
        else if (simMode == 2)
            simMode = 3;
    } else {
        firingMoments = torque = compressibility = stall = 0;
        realisticModel = 0;
        if (simMode == 1)
            simMode = 0;
        else if (simMode == 3)
            simMode = 2;
    }
    TellEnginesOptionsChanged();
}

// The mode bits are cleared first, so the two modes exclude each other. A call in the air, or with
// a mode other than 1 or 2, therefore only clears them. States 0 and 3 count as on the ground.
std::uint16_t PLN_PHYS::SetGroundMode(int mode) {
    groundFlags = static_cast<std::uint16_t>(groundFlags & ~static_cast<unsigned>(GROUND_FLAG::kGroundModes));
    const bool onGround = flightState == 0 || flightState == 3;
    if (onGround && mode == 2)
        groundFlags |= GROUND_FLAG::kPlacedOnDeck;
    else if (onGround && mode == 1)
        groundFlags |= GROUND_FLAG::kGroundModeOne;
    return groundFlags;
}

// Stores the motion of the surface under the model and returns whether the model is on the ground.
bool PLN_PHYS::SetPlatformMotion(const VECTOR3& velocity, const VECTOR3& axis, bool flagA, bool flagB) {
    platformVelocity = velocity;
    platformAxis = axis;
    constexpr unsigned kDeckBits =
        GROUND_FLAG::kGroundModes | GROUND_FLAG::kOnArrester | GROUND_FLAG::kOnCatapult;
    // Old deck bits go before the new ones are set, so a false flag switches its bit off instead
    // of leaving it from an earlier call. Bits outside the mask survive.
    groundFlags = static_cast<std::uint16_t>((groundFlags & ~kDeckBits) | GROUND_FLAG::kOnPlatform |
                                             (flagA ? GROUND_FLAG::kOnCatapult : 0u) |
                                             (flagB ? GROUND_FLAG::kOnArrester : 0u));
    const bool onGround = flightState == 0 || flightState == 3;
    if (onGround)
        groundFlags |= GROUND_FLAG::kPlacedOnDeck;
    // Follows the stored platform velocity so that the velocities are refreshed with the new
    // motion in place.
    UpdateAirVelocity();
    return onGround;
}

void PLN_PHYS::ClearPlatformMotion() {
    groundFlags = static_cast<std::uint16_t>(groundFlags & ~static_cast<unsigned>(GROUND_FLAG::kOnPlatform |
                                                                                  GROUND_FLAG::kOnArrester |
                                                                                  GROUND_FLAG::kOnCatapult));
    // With no moving surface, velocity relative to the surface equals velocity relative to the
    // ground, so the ground values are copied over.
    surfaceRelVelocityWorld = groundVelocity;
    surfaceRelVelocity = bodyVelocity;
    platformVelocity = VECTOR3{0.0f, 0.0f, 0.0f};
    platformAxis = VECTOR3{0.0f, 0.0f, 1.0f};
    surfaceSpeed = groundSpeed;
    deckHeight = 0.0f;
    onShipDeck = 0;
}

void PLN_PHYS::UpdateFuselageDamageEffects() {
    if (data == nullptr)
        return;
    // Starts from the type data, not from the current inertia, so repeated calls do not compound
    // the reduction.
    yawInertia = 0.8f * data->Float(kInertiaYaw);
    pitchInertia = 0.5f * data->Float(kInertiaPitch);
    // Bits 0 and 1 stand for the left and right wing. With half the wing area left the factor is
    // (1 + 0.5) * 0.5 = 0.75.
    if (((pendingSectionMask | brokenSectionMask) & 0x3) != 0)
        yawInertia *= (1.0f + (leftWingArea + rightWingArea) * inverseWingArea) * 0.5f;
    // The inverses are stored separately and must be renewed whenever an inertia changes.
    inverseYawInertia = FLIGHT::InverseOrZero(yawInertia);
    inversePitchInertia = FLIGHT::InverseOrZero(pitchInertia);
    if ((pendingSectionMask & 0x80) != 0 && condition > 0.0f)
        condition = 0.0f;
}

void PLN_PHYS::UpdateWingDamageEffects() {
    if (data == nullptr)
        return;
    const std::uint16_t lost = pendingSectionMask | brokenSectionMask;
    const float r = (leftWingArea + rightWingArea) * inverseWingArea;
    // Here r is the share of wing area left. A share of 0.5 gives 0.575 of the type's roll
    // inertia; with no wing, 0.15 remains.
    rollInertia = (0.85f * r + 0.15f) * data->Float(kInertiaRoll);
    yawInertia = 0.4f * data->Float(kInertiaYaw) * (1.0f + r) * 0.5f;
    if ((lost & 0x180) != 0)
        yawInertia *= 0.8f;
    inverseRollInertia = FLIGHT::InverseOrZero(rollInertia);
    inverseYawInertia = FLIGHT::InverseOrZero(yawInertia);
    // The lower bound of 100 keeps the divisor below positive: span 1100 and arm 100 give 900.
    const float reach = FLIGHT::MaxOf(data->Float(kSpan) - 2.0f * data->Float(kWingArm), 100.0f);
    for (int side = 0; side < 2; ++side) {
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << side);
        if ((lost & bit) == 0)
            continue;
        // With a reach of 900, a section value of 1500 gives (1350 - 900) / 900 = 0.5, and 800
        // would go negative, so it becomes 0.
        float g = (0.9f * pendingSectionValues[side] - reach) / reach;
        if (g < 0.0f)
            g = 0.0f;
        float& aileron = side == 0 ? leftAileronArea : rightAileronArea;
        // Taking the minimum means the area can only shrink here; a later call never gives any
        // back.
        aileron = FLIGHT::MinOf(aileron, g * data->Float(kAileronEffect));
        const std::uint32_t aileronLost = side == 0 ? 0x100000u : 0x200000u;
        // The 0x80000 flag is shared by both sides, so the penalty is taken once even when both
        // wings go together. It grows with the roll input: 1 at neutral, 11 at half.
        if (g < 0.9f && (pendingSectionMask & bit) != 0 && (stateFlags & (0x80000u | aileronLost)) == 0) {
            stateFlags |= 0x80000u;
            condition -= 1.0f + 20.0f * std::fabs(rollInput);
        }
    }
    // Below 90% of the wing area the condition gets a ceiling: with equal wings and r = 0.8 it is
    // 100 * (1.0 - 0.2) = 80. Small shares make it negative, which the final clamp turns into 0.
    if (r < 0.9f) {
        const float cap =
            100.0f *
            ((2.0f * r - 0.6f) - 0.4f * (0.5f - std::fabs(leftWingArea - rightWingArea) * inverseWingArea));
        condition = FLIGHT::MinOf(condition, cap);
    }
    if (condition < 0.0f)
        condition = 0.0f;
}

// Moves the counters by n steps without simulating them. Forward shifts add to the air or the
// ground counter by flight state; backward shifts reduce all four and stop at zero, so 3 less 5
// gives 0 and does not wrap.
void PLN_PHYS::ShiftStepCounters(int n) {
    if (n == 0)
        return;
    if (n > 0) {
        const auto add = static_cast<std::uint32_t>(n);
        stepCount += add;
        fireSteps += add;
        (flightState == 1 || flightState == 2 ? airSteps : groundSteps) += add;
    } else {
        // Widened to 64 bits before negation, since the smallest int has no positive counterpart
        // in 32.
        const std::uint32_t less = static_cast<std::uint32_t>(-static_cast<std::int64_t>(n));
        for (std::uint32_t* counter : {&stepCount, &fireSteps, &airSteps, &groundSteps})
            *counter = *counter > less ? *counter - less : 0u;
    }
    // Derived from the counter instead of being summed, so rounding errors do not build up.
    flightTime = static_cast<float>(stepCount) * stepLength;
}

// In the air the loads come from the lift and side forces over the weight; otherwise the normal
// load is simply the cosine of the pitch. Weight must be current, so Step runs UpdateStepMass
// earlier.
void PLN_PHYS::UpdateLoadFactor() {
    const float inverseWeight = FLIGHT::InverseOrZero(weight);
    if (flightState == 1 || flightState == 2) {
        loadFactor = (tailLift + leftWingLift + rightWingLift) * inverseWeight;
        lateralLoad = (finSideForce + rudderSideForce) * inverseWeight;
    } else {
        loadFactor = attitude.cosPitch;
        lateralLoad = groundSideLoad * inverseWeight;
    }
    longitudinalLoad = (force.z - wheelDragTotal) * inverseWeight + attitude.sinPitch;
    const float s = FLIGHT::Sign(loadFactor);
    const float length = FLIGHT::FastSqrt(lateralLoad * lateralLoad + loadFactor * loadFactor +
                                          longitudinalLoad * longitudinalLoad);
    // The length of the load vector takes the sign of the normal load and is averaged with the
    // previous result: 1 now and 3 before give 2.
    smoothedLoad = (s * length + smoothedLoad) * 0.5f;
    // Only counts with bits 0 and 2 both clear go on to the ring: 0, 2, 8, 10, 16 and so on.
    if ((stepCount & 5u) != 0)
        return;
    loadRingPos = static_cast<std::int8_t>(loadRingPos >= kLoadRing - 1 ? 0 : loadRingPos + 1);
    loadRing[loadRingPos] = smoothedLoad;
    float sum = 0.0f;
    for (const float entry : loadRing) sum += entry;
    // Multiplying by 0.02 divides by 50, so this factor has to be kept in line with kLoadRing.
    averageLoadFactor = sum * 0.02f;
}
