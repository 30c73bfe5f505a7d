// What pilots, the cockpit and the screens ask of and set on the engines
// through the flight model besides starting them and the throttle command:
// running and boost state, throttles and gauges by slot, power and heat,
// and the fuel estimates the loadout and the fuel setting use.

#include <cmath>

#include "flight/engines/engine_element.h"
#include "flight/model/plane_physics.h"

namespace {

// Byte offsets into the type data; those also used by engine_element.cpp must keep the same values
// there.
constexpr int kBoostKind = 52;
constexpr int kBoostThrottle = 56;
constexpr int kJetFlowFactor = 64;
constexpr int kRatedRpmFraction = 68;
constexpr int kEngineFlowFactor = 120;
constexpr int kStaticThrust = 260;
constexpr int kExhaustSpeedFactor = 264;
constexpr int kEconomyRpm = 272;
constexpr int kMachThrustGain = 280;
constexpr int kMachFlowSlope = 292;
constexpr int kFuelCapacity = 532;
constexpr int kDefaultFuel = 536;
constexpr int kCruiseSpeed = 788;

// Answered for a slot without an engine.
constexpr float kColdHead = 15.0f;

}  // namespace

// Id 0 asks whether at least one engine runs. The scan stops at the first running engine, or with
// false at an empty slot.
bool PLN_PHYS::IsEngineRunning(int id) const {
    if (id != 0) {
        const PLN_ENGINE* engine = GetEngineById(id);
        return engine != nullptr && engine->IsRunning();
    }
    for (int slot = 0; slot < engineCount; ++slot) {
        const PLN_ENGINE* engine = EngineAt(slot);
        if (engine == nullptr)
            return false;
        if (engine->IsRunning())
            return true;
    }
    return false;
}

bool PLN_PHYS::IsEngineBoostOn(int id) const {
    if (id != 0) {
        const PLN_ENGINE* engine = GetEngineById(id);
        return engine != nullptr && engine->boostOn != 0;
    }
    for (int slot = 0; slot < engineCount; ++slot) {
        const PLN_ENGINE* engine = EngineAt(slot);
        if (engine == nullptr)
            return false;
        if (engine->boostOn != 0)
            return true;
    }
    return false;
}

// Id 0 asks for at least one stopped engine, so with one of two running both this and
// IsEngineRunning answer true. AreAllEnginesStopped covers the whole set.
bool PLN_PHYS::IsEngineStopped(int id) const {
    if (id != 0) {
        const PLN_ENGINE* engine = GetEngineById(id);
        return engine != nullptr && !engine->IsRunning();
    }
    for (int slot = 0; slot < engineCount; ++slot) {
        const PLN_ENGINE* engine = EngineAt(slot);
        if (engine == nullptr)
            return false;
        if (!engine->IsRunning())
            return true;
    }
    return false;
}

// An empty slot counts as not running; with no engines the answer is true.
bool PLN_PHYS::AreAllEnginesRunning() const {
    for (int slot = 0; slot < engineCount; ++slot) {
        const PLN_ENGINE* engine = EngineAt(slot);
        if (engine == nullptr || !engine->IsRunning())
            return false;
    }
    return true;
}

// An empty slot counts as stopped here, so it does not spoil the answer as it does in
// AreAllEnginesRunning.
bool PLN_PHYS::AreAllEnginesStopped() const {
    for (int slot = 0; slot < engineCount; ++slot) {
        const PLN_ENGINE* engine = EngineAt(slot);
        if (engine != nullptr && engine->IsRunning())
            return false;
    }
    return true;
}

bool PLN_PHYS::IsEngineRunningAt(int index) const {
    const PLN_ENGINE* engine = EngineAt(index);
    return engine != nullptr && engine->running != 0;
}

// Goes straight to the slot, without arming restartPending or making the checks of StartEngine;
// the engine's own Start can still refuse.
bool PLN_PHYS::StartEngineAt(int index) {
    PLN_ENGINE* engine = EngineAt(index);
    return engine != nullptr && engine->Start();
}

// Leaves restartPending alone, unlike StopEngine, so a start sequence in progress goes on.
bool PLN_PHYS::StopEngineAt(int index) {
    PLN_ENGINE* engine = EngineAt(index);
    if (engine == nullptr)
        return false;
    engine->Stop();
    return true;
}

float PLN_PHYS::SetFullThrottle(int id) {
    const float full = static_cast<std::int8_t>(TypeByte(kBoostKind)) > 0 ? TypeFloat(kBoostThrottle) : 1.0f;
    if (id != 0) {
        PLN_ENGINE* engine = GetEngineById(id);
        // The boost flag makes the base throttle law replace the value with the engine's
        // maxThrottle, so the number passed does not matter there.
        return engine != nullptr ? engine->SetThrottle(TypeFloat(kBoostThrottle), true) : -1.0f;
    }
    // Records the type's full throttle; damaged engines may apply less, and the mean answered
    // shows it.
    throttleCommand = full;
    float sum = 0.0f;
    for (int slot = 0; slot < engineCount; ++slot) {
        PLN_ENGINE* engine = EngineAt(slot);
        if (engine == nullptr)
            return -1.0f;
        sum += engine->SetThrottle(full, true);
    }
    return engineCount > 0 ? sum / static_cast<float>(engineCount) : 0.0f;
}

float PLN_PHYS::GetSmoothedThrottle(int id) const {
    if (id != 0) {
        const PLN_ENGINE* engine = GetEngineById(id);
        return engine != nullptr ? engine->GetSmoothedThrottle() : -1.0f;
    }
    float sum = 0.0f;
    for (int slot = 0; slot < engineCount; ++slot) {
        const PLN_ENGINE* engine = EngineAt(slot);
        if (engine == nullptr)
            return -1.0f;
        sum += engine->GetSmoothedThrottle();
    }
    return engineCount > 0 ? sum / static_cast<float>(engineCount) : 0.0f;
}

// throttleCommand is left alone. Without the boost flag, the base law keeps a value above 1 only
// while the boost is already on and the value reaches the cap; otherwise it cuts it to 1.
float PLN_PHYS::SetEngineThrottleAt(float value, int index) {
    PLN_ENGINE* engine = EngineAt(index);
    return engine != nullptr ? engine->SetThrottle(value, false) : -1.0f;
}

float PLN_PHYS::SetEngineFullThrottleAt(int index) {
    PLN_ENGINE* engine = EngineAt(index);
    return engine != nullptr ? engine->SetThrottle(engine->maxThrottle, true) : -1.0f;
}

float PLN_PHYS::GetEngineThrottleAt(int index) const {
    const PLN_ENGINE* engine = EngineAt(index);
    return engine != nullptr ? engine->GetThrottle() : -1.0f;
}

float PLN_PHYS::GetEngineSmoothedThrottleAt(int index) const {
    const PLN_ENGINE* engine = EngineAt(index);
    return engine != nullptr ? engine->GetSmoothedThrottle() : -1.0f;
}

// Power here is the speed relative to rated. A missing engine gives 0, not the -1 of the throttle
// getters.
float PLN_PHYS::GetEnginePower(int id) const {
    if (id != 0) {
        const PLN_ENGINE* engine = GetEngineById(id);
        return engine != nullptr ? engine->relativeRpm : 0.0f;
    }
    float sum = 0.0f;
    for (int slot = 0; slot < engineCount; ++slot) {
        const PLN_ENGINE* engine = EngineAt(slot);
        if (engine == nullptr)
            return 0.0f;
        sum += engine->relativeRpm;
    }
    return engineCount > 0 ? sum / static_cast<float>(engineCount) : 0.0f;
}

float PLN_PHYS::GetEnginePowerAt(int index) const {
    const PLN_ENGINE* engine = EngineAt(index);
    return engine != nullptr ? engine->relativeRpm : 0.0f;
}

float PLN_PHYS::GetCoolingFlapForGauge(int gauge) const {
    if (engineCount == 0)
        return 0.0f;
    // Gauge 0 asks for the mean of the engines present; numbers past the engine count become the
    // count, so 5 with two engines is read as 2.
    gauge = gauge < 0 ? 0 : (gauge > engineCount ? engineCount : gauge);
    auto flap = [this](int slot) {
        const PLN_ENGINE* engine = EngineAt(slot);
        return engine != nullptr ? engine->coolingFlap : 0.0f;
    };
    if (gauge == 0 || engineCount == 1) {
        float sum = 0.0f;
        int n = 0;
        for (int slot = 0; slot < engineCount; ++slot) {
            if (EngineAt(slot) == nullptr)
                continue;
            sum += flap(slot);
            ++n;
        }
        return n > 0 ? sum / static_cast<float>(n) : 0.0f;
    }
    switch (engineCount) {
        case 2:
            return gauge == 1 ? flap(0) : flap(1);
        case 3:
            return (0.3333333f * flap(0) + flap(gauge == 1 ? 1 : 2)) * 0.6666666f;
        default:
            // With four engines gauge 1 shows the mean of slots 0 and 2, ids 1 and 5 on the left;
            // other gauges show that of slots 1 and 3.
            return gauge == 1 ? 0.5f * (flap(0) + flap(2)) : 0.5f * (flap(1) + flap(3));
    }
}

float PLN_PHYS::GetEngineHeatAt(int index) const {
    const PLN_ENGINE* engine = EngineAt(index);
    return engine != nullptr ? engine->headTemperature : kColdHead;
}

// One engine's part of the jet fuel estimates at speed w; the callers multiply by the engine
// count. The factor 1 - w * 0.001 reaches 0 at 1000 and changes sign beyond it.
float PLN_PHYS::JetFuelTerm(float w) const {
    const float c0 = std::sqrt(107997.3f);
    const float m = w / c0;
    const float p = std::pow(1.0f + 0.4f * m * m, 3.6f);
    // Divides once and multiplies once below, so it cancels apart from rounding, but it must not
    // be 0.
    const float exhaust = TypeFloat(kExhaustSpeedFactor);
    return p * (TypeFloat(kStaticThrust) / (exhaust * 1.225f)) * 0.85190356f *
           (TypeFloat(kMachThrustGain) * 3000.0f + 1.0f) * (1.0f - TypeFloat(kMachFlowSlope) * 3000.0f) *
           (1.0f - w * 0.001f) * (exhaust * TypeFloat(kJetFlowFactor));
}

// GetFuelForMinutes leaves out both the economy speed and the 0.6, so its result is not simply
// this flow times the time.
float PLN_PHYS::GetFullPowerFuelFlow() const {
    const float n = static_cast<float>(engineCount);
    if (engineKind == 2)
        return JetFuelTerm(TypeFloat(kCruiseSpeed)) * TypeFloat(kEconomyRpm) * fuelUseFactor * n;
    return TypeFloat(kRatedRpmFraction) * fuelUseFactor * TypeFloat(kEngineFlowFactor) * 0.6f * n;
}

// Minutes become seconds through the 60: two propeller engines with a flow factor of 0.2, rated
// fraction 0.5 and use factor 1 need 360 for 30 minutes.
float PLN_PHYS::GetFuelForMinutes(float minutes) const {
    const float n = static_cast<float>(engineCount);
    float fuelMass;
    if (engineKind == 2)
        fuelMass = JetFuelTerm(1.2f * TypeFloat(kCruiseSpeed)) * fuelUseFactor * minutes * n * 60.0f;
    else
        fuelMass =
            TypeFloat(kEngineFlowFactor) * TypeFloat(kRatedRpmFraction) * fuelUseFactor * minutes * n * 60.0f;
    const float capacity = TypeFloat(kFuelCapacity);
    // With a capacity of 300, an estimate of 360 is cut to 300.
    if (fuelMass > capacity)
        fuelMass = capacity;
    // A zero estimate, as from 0 minutes, falls back to the type's default fuel, which is not
    // capped here.
    return fuelMass == 0.0f ? TypeFloat(kDefaultFuel) : fuelMass;
}
