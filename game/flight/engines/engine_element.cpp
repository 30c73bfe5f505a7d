/*
 * Keeps the state both engine kinds share and applies the rules for starting, throttle, boost,
 * damage and fire. A throttle command runs through SetThrottle, which takes the cap from
 * maxThrottle, fades or ends the boost, and leaves the applied and smoothed throttle for later
 * readers. Damage comes in through ApplyHit or Destroy and ends in DamageCheck, which may kill the
 * engine, lower maxThrottle or call SetBurning. Fires are shared with the model: its state bits
 * and effect positions say which source is lit and where, so SetBurning must keep both in step
 * with the engine's own flag.
 */
#include "flight/engines/engine_element.h"

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/elements/effect_sources.h"
#include "flight/elements/element_owner.h"
#include "flight/model/fast_maths.h"
#include "flight/model/random_draws.h"

namespace {
namespace AT {
constexpr int kEngineHitPoints = 36;
constexpr int kEngineKillChance = 40;
constexpr int kEngineParam = 48;
constexpr int kBoostKind = 52;
constexpr int kBoostCount = 53;
constexpr int kBoostTime = 54;
constexpr int kBoostThrottle = 56;
constexpr int kBoostAltitude = 60;
constexpr int kRatedRpmFraction = 68;
constexpr int kGroundThrottle = 72;
constexpr int kMaxTemperature = 84;
constexpr int kNominalTemperature = 88;
constexpr int kCoolingTemperature = 92;
constexpr int kEconomyRpm = 272;
constexpr int kEngineCount = 326;
constexpr int kEngineZ = 328;
constexpr int kEngineY = 332;
constexpr int kEngineSpan = 336;
}  // namespace AT

constexpr std::uint32_t kEnginesLost = 0x20;
using FLIGHT::EffectIndex;
using FLIGHT::kFuselageFire;
using FLIGHT::kLeftFire1;
using FLIGHT::kLeftFire2;
using FLIGHT::kRightFire1;
using FLIGHT::kRightFire2;

// The fire sources an engine lights, in the order it tries them.
struct FIRE_ORDER {
    std::uint32_t first, second;
};
// Ids 1 and 5 share the two left sources in opposite order, 2 and 6 the right ones, so two burning
// engines on one side can get a source each. A second of 0 means no alternative.
FIRE_ORDER FireOrder(std::uint16_t engineId) {
    switch (engineId) {
        case 5:
            return {kLeftFire2, kLeftFire1};
        case 1:
            return {kLeftFire1, kLeftFire2};
        case 6:
            return {kRightFire2, kRightFire1};
        case 2:
            return {kRightFire1, kRightFire2};
        default:
            return {kFuselageFire, 0};
    }
}

float DistanceOf(const VECTOR3& a, const VECTOR3& b) {
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}
}  // namespace

PLN_ENGINE::PLN_ENGINE(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(parentElement, ownerModel, kElemPlaceholder) {
    type = kElemEngine;
    if (data != nullptr) {
        invRatedRpm = FLIGHT::InverseOrZero(data->Float(AT::kRatedRpmFraction));
        invNominalTemperature = FLIGHT::InverseOrZero(data->Float(AT::kNominalTemperature));
        const int boostTime = data->Int16(AT::kBoostTime);
        // Kind 2 multiplies the time by the count: 60 with a count of 3 gives a limit of 180.
        boostTimeLimit = static_cast<std::int16_t>(
            data->Int8(AT::kBoostKind) == 2 ? boostTime * data->Int8(AT::kBoostCount) : boostTime);
    }
    // Runs before the return below, since it copes with a null owner or data and the temperatures
    // need a value either way.
    ResetThermalState();
    if (owner == nullptr || data == nullptr)
        return;
    maxThrottle = throttleCap = FullThrottle();
    param = data->Uint32(AT::kEngineParam);
    position = VECTOR3{data->Float(AT::kEngineSpan), data->Float(AT::kEngineY), data->Float(AT::kEngineZ)};
    hitPoints = data->Uint16(AT::kEngineHitPoints);
    strength = 100.0f;
    hitChance = 0;
    const int count = data->Uint8(AT::kEngineCount);
    damageWeight = count == 1 ? 60 : count == 2 ? 33 : count == 3 ? 25 : 20;
}

// The fields base is copied whole, so a clone keeps throttle, heat and fire; state added outside
// PLN_ENGINE_FIELDS would have to be copied here by hand.
PLN_ENGINE::PLN_ENGINE(const PLN_ENGINE& source, PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(source, parentElement, ownerModel), PLN_ENGINE_FIELDS(source) {}

PLN_ELEM* PLN_ENGINE::Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const {
    return new PLN_ENGINE(*this, parentElement, ownerModel);
}

float PLN_ENGINE::FullThrottle() const {
    if (data == nullptr || data->Int8(AT::kBoostKind) <= 0)
        return 1.0f;
    return data->Float(AT::kBoostThrottle);
}

float PLN_ENGINE::BoostHeadroom() const {
    return owner != nullptr && owner->engineKind == 0 ? 1.0f : 0.5f;
}

// A null owner counts as unable to operate, which lets Start and Stop use owner unchecked after
// this call.
bool PLN_ENGINE::CrewCannotOperate() const {
    return owner == nullptr || (owner->stateFlags & 0xd) != 0;
}

// Heating option 1 sets only heatingEnabled, 2 and above both flags. With a nominal temperature of
// 90 the engine begins at 27 with heating and at 90 without.
void PLN_ENGINE::ResetThermalState() {
    heatingEnabled = owner != nullptr && owner->engineHeating > 0 ? 1 : 0;
    heatingSevere = owner != nullptr && owner->engineHeating > 1 ? 1 : 0;
    const float nominal = data != nullptr ? data->Float(AT::kNominalTemperature) : 0.0f;
    headTemperature = temperature = heatingEnabled != 0 ? nominal * 0.3f : nominal;
    temperatureRate = 0.0f;
    burning = 0;
    fireStartStep = 0;
}

bool PLN_ENGINE::Start() {
    if (CrewCannotOperate())
        return false;
    if (strength <= 0.0f) {
        running = 0;
        return false;
    }
    if (burning != 0)
        return false;
    if (running != 0)
        return true;
    if (owner->negativeGLoad > 400.0f)
        return false;
    running = 1;
    startState = PLN_ENGINE_STATE::kStarting;
    const float idle = data != nullptr ? data->Float(AT::kGroundThrottle) : 0.0f;
    // Idle is the floor but maxThrottle is applied last, so a damaged engine starts within its
    // limit.
    appliedThrottle = FLIGHT::MinOf(FLIGHT::MaxOf(appliedThrottle, idle), maxThrottle);
    smoothedThrottle = FLIGHT::MinOf(FLIGHT::MaxOf(smoothedThrottle, idle), maxThrottle);
    const float lowest = data != nullptr ? data->Float(AT::kRatedRpmFraction) * 0.01f : 0.0f;
    rpmFraction = FLIGHT::MaxOf(rpmFraction, lowest);
    return true;
}

std::uint32_t PLN_ENGINE::Stop() {
    if (CrewCannotOperate())
        return 0;
    running = 0;
    boostOn = 0;
    if (burning != 0 && owner->indicatedAirspeed > 70.0f && owner->fireSteps < 3000 &&
        fireStartStep < owner->stepCount + 1000) {
        // Fast enough, the airflow may blow the fire out.
        const float v = owner->indicatedAirspeed;
        // The mask sets the odds: above 160 the fire goes out on any draw, at 150 on one draw in
        // two, at 130 one in four, at 110 one in eight, and from 100 down one in sixteen.
        const std::uint32_t m = v > 160.0f ? 0 : v > 140.0f ? 1 : v > 120.0f ? 3 : v > 100.0f ? 7 : 15;
        if ((FLIGHT::Draw() & m) == 0)
            SetBurning(false);
    }
    const std::uint32_t previous = startState;
    if (startState > 0 && startState != PLN_ENGINE_STATE::kWindmilling)
        startState = PLN_ENGINE_STATE::kSpinningDown;
    return previous;
}

float PLN_ENGINE::SetThrottle(float x, bool boost) {
    if (owner == nullptr)
        return 0.0f;
    if ((owner->stateFlags & 0xd) != 0) {
        appliedThrottle = smoothedThrottle = 0.1f;
        return 0.1f;
    }
    if ((owner->stateFlags & PLN_STATE::kFlightOver) != 0) {
        appliedThrottle = smoothedThrottle = 0.0f;
        return 0.0f;
    }
    if (strength <= 0.0f)
        running = 0;
    throttleCap = maxThrottle;
    const float boostAltitude = data != nullptr ? data->Float(AT::kBoostAltitude) : 0.0f;
    const float altitude = static_cast<float>(owner->worldPosition[1]);
    if (boost) {
        x = maxThrottle;
        // Boost fades over 1000 above the boost altitude: with maxThrottle 1.1 and a boost
        // altitude of 4000, the cap is 1.05 at 4500 and 1.0 from 5000 up.
        if (boostAltitude > 0.0f && altitude > boostAltitude && maxThrottle > 1.0f)
            throttleCap = altitude < boostAltitude + 1000.0f
                              ? maxThrottle - (maxThrottle - 1.0f) * (altitude - boostAltitude) * 0.001f
                              : 1.0f;
        boostOn = 1;
    } else if (x < 1.000001f && !KeepsBoostWithoutRequest()) {
        boostOn = 0;
    }
    if (boostOn != 0 && data != nullptr) {
        const int boostKind = data->Int8(AT::kBoostKind);
        const float maxTemperature = data->Float(AT::kMaxTemperature);
        const float boostTime = static_cast<float>(data->Int16(AT::kBoostTime));
        // Heat ends the boost here only without severe heating, and only once 90 percent of either
        // time budget is used: with a limit of 180, from 162 on.
        const bool tooHot =
            heatingSevere == 0 && headTemperature >= maxTemperature - BoostHeadroom() &&
            (boostTimeUsed >= 0.9f * static_cast<float>(boostTimeLimit) || boostHeatTime >= 0.9f * boostTime);
        if (boostKind == 0 || static_cast<float>(boostTimeLimit) <= boostTimeUsed || tooHot) {
            boostOn = 0;
            throttleCap = FLIGHT::MinOf(throttleCap, 1.0f);
        }
    }
    const float idle = data != nullptr ? data->Float(AT::kGroundThrottle) : 0.0f;
    x = FLIGHT::MinOf(x, throttleCap);
    if (x < idle)
        x = idle;
    if (throttleCap <= 1.0f)
        boostOn = 0;
    // A throttle above 1 needs the boost on and the command at the cap: with a cap of 1.1, a
    // command of 1.05 drops the boost and gives 1.
    if (boostOn == 0) {
        x = FLIGHT::MinOf(x, 1.0f);
    } else if (x < throttleCap) {
        boostOn = 0;
        x = FLIGHT::MinOf(x, 1.0f);
    }
    // Each call closes 2 percent of the gap, so the smoothing follows the number of calls: from 0
    // towards 1 it reaches about half after 35.
    smoothedThrottle = 0.98f * smoothedThrottle + 0.02f * x;
    appliedThrottle = x;
    return x;
}

float PLN_ENGINE::ComputeThrust(bool) {
    return thrust;
}

void PLN_ENGINE::EnterPlacedRunning() {
    // The jet's running state at its economy speed.
    const float economy = data != nullptr ? data->Float(AT::kEconomyRpm) : 0.0f;
    const float rated = data != nullptr ? data->Float(AT::kRatedRpmFraction) : 0.0f;
    rpmFraction = prevRpmFraction = economy * rated;
    relativeRpm = economy;
    startState = PLN_ENGINE_STATE::kRunning;
}

void PLN_ENGINE::ClearPlacedStopped() {
    rpmFraction = prevRpmFraction = relativeRpm = 0.0f;
    startState = PLN_ENGINE_STATE::kOff;
}

// Strength is pinned to exactly 0 for a dead engine because Destroy and DamageCheck compare with
// 0.
bool PLN_ENGINE::ApplyHit(float damage, int kind, const VECTOR3* point) {
    if (strength <= 0.0f) {
        strength = 0.0f;
        return false;
    }
    const bool hit = PLN_ELEM::ApplyHit(damage, kind, point);
    if (hit)
        DamageCheck(damage, kind);
    return hit;
}

void PLN_ENGINE::Destroy() {
    if (strength == 0.0f)
        return;
    // A nearly whole engine costs the model's condition 40 shared by the engine count: one of two
    // engines takes 20.
    if (owner != nullptr && strength > 80.0f && owner->condition > 40.0f) {
        const int count = owner->engineCount > 0 ? owner->engineCount : 1;
        owner->condition = FLIGHT::MaxOf(owner->condition - 40.0f / static_cast<float>(count), 0.0f);
    }
    PLN_ELEM::Destroy();
    // Zero damage and kind skip the kill draw and the fire, leaving the dead-engine and power-cut
    // rules.
    DamageCheck(0.0f, 0);
}

void PLN_ENGINE::DamageCheck(float damage, int kind) {
    if (damage > 6.0f && kind != 0x40 && data != nullptr) {
        // The chance is scaled to 1024 steps and set against a draw of 0 to 1023: 0.25 gives 256,
        // so draws up to 256 kill.
        const long k = std::lrintf(data->Float(AT::kEngineKillChance) * 1024.0f);
        const long r = static_cast<long>(FLIGHT::Draw() & 0x3FF);
        if (k >= r)
            strength = 0.0f;
    }
    if (strength < 0.0f)
        strength = 0.0f;
    if (strength == 0.0f) {
        Stop();
        appliedThrottle = smoothedThrottle = maxThrottle = 0.0f;
        if (FLIGHT::Draw() == 0)
            prevRpmFraction = relativeRpm = rpmFraction = 0.0f;
        if (owner == nullptr)
            return;
        int alive = 0;
        for (const PLN_ELEM* engine : owner->engines)
            if (engine != nullptr && engine->strength > 0.0f)
                ++alive;
        const int count = owner->engineCount;
        // This engine's strength is already 0, so it is not among the living. With four engines
        // the flag comes when the third dies, with two when both are gone.
        if (count <= 1 || (count == 2 && alive == 0) || (count >= 3 && alive < 2))
            owner->stateFlags |= kEnginesLost;
        return;
    }
    if (strength < 100.0f) {
        boostOn = 0;
        const float idle = data != nullptr ? data->Float(AT::kGroundThrottle) : 0.0f;
        // Power falls linearly towards idle: with idle 0.2 and strength 50 the limit is 0.6.
        maxThrottle = idle + (1.0f - idle) * strength * 0.01f;
        if (smoothedThrottle > maxThrottle)
            appliedThrottle = smoothedThrottle = maxThrottle;
        // A kind with bit 1 burns in one case of sixteen, with bit 4 alone in one of 64, since
        // both draws must succeed.
        const bool mayBurn = (kind & 0x1) != 0 || ((kind & 0x4) != 0 && (FLIGHT::Draw() & 3) == 0);
        if (mayBurn && burning == 0 && (FLIGHT::Draw() & 0xF) == 0)
            SetBurning(true);
    }
}

void PLN_ENGINE::Repair(int arg) {
    if (owner == nullptr)
        return;
    PLN_ELEM::Repair(arg);
    maxThrottle = FullThrottle();
    boostHeatTime = boostTimeUsed = 0.0f;
    overheatDamaged = 0;
    overheatExcess = 0.0f;
    overrunStartStep = 0;
    if (data != nullptr) {
        const float c =
            data->Float(owner->flightState != 0 ? AT::kNominalTemperature : AT::kCoolingTemperature);
        headTemperature = temperature = 0.75f * c + 0.25f * temperature;
    }
    coolingFlap = temperatureRate = 0.0f;
    SetBurning(false);
    fireStartStep = 0;
}

// Ids with bit 1 are measured towards negative x, those with bit 2 towards positive x. The margin
// of 0.25 counts engines just inside the break too: with a left break at -3, an engine at -2.8 is
// beyond it.
bool PLN_ENGINE::BeyondBrokenWing() const {
    if (owner == nullptr)
        return false;
    const std::uint16_t broken = owner->pendingSectionMask | owner->brokenSectionMask;
    if ((id & 0x1) != 0 && (broken & 0x1) != 0)
        return position.x <= owner->pendingSectionValues[0] + 0.25f;
    if ((id & 0x2) != 0 && (broken & 0x2) != 0)
        return position.x >= owner->pendingSectionValues[1] - 0.25f;
    return false;
}

void PLN_ENGINE::SetBurning(bool on) {
    if (owner == nullptr)
        return;
    PLN_ELEM_OWNER& model = *owner;
    const FIRE_ORDER order = FireOrder(id);
    if (!on || BeyondBrokenWing()) {
        if (burning == 0)
            return;
        burning = 0;
        fireStartStep = 0;
        // The first lit source in the order is put out only if it stands at this engine, since a
        // neighbour may have lit it.
        for (const std::uint32_t bit : {order.first, order.second}) {
            if (bit == 0 || (model.stateFlags & bit) == 0)
                continue;
            VECTOR3 point = model.effectPositions[EffectIndex(bit)];
            // Undoes the shift given when the fire was lit: the sideways step is dropped and the
            // lift of 0.2 taken off.
            if (bit == kFuselageFire)
                point = VECTOR3{0.0f, point.y - 0.2f, point.z};
            if (DistanceOf(point, position) < 0.1f)
                model.stateFlags &= ~bit;
            break;
        }
        if ((model.stateFlags & PLN_STATE::kFires) == 0)
            model.fireSteps = 0;
        return;
    }
    if (burning != 0)
        return;
    // Set before the search, so the engine burns even when its sources are already taken.
    burning = 1;
    damaged = 1;
    model.MarkDamaged();
    fireStartStep = model.stepCount;
    for (const std::uint32_t bit : {order.first, order.second}) {
        if (bit == 0 || (model.stateFlags & bit) != 0)
            continue;
        model.stateFlags |= bit;
        VECTOR3 point = position;
        if (bit == kFuselageFire) {
            const float side = model.engineKind != 0 ? 0.4f : 0.5f;
            point.x += (FLIGHT::Draw() & 1) != 0 ? -side : side;
            point.y += 0.2f;
        }
        model.effectPositions[EffectIndex(bit)] = point;
        break;
    }
}
