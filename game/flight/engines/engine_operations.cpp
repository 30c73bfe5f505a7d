// Starting, stopping, throttling and asking the engines through the flight
// model, by the id given at set-up or by slot.

#include "flight/data/phys_data.h"
#include "flight/engines/engine_element.h"
#include "flight/engines/jet_engine.h"
#include "flight/engines/prop_engine.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {
// Same offsets as in engine_element.cpp; they must change together.
constexpr int kBoostKind = 52;
constexpr int kBoostThrottle = 56;
constexpr int kGroundThrottle = 72;
}  // namespace

// Null for a slot out of range or empty, so callers must check.
PLN_ENGINE* PLN_PHYS::EngineAt(int slot) const {
    if (slot < 0 || slot >= kEngineSlots || slot >= engineCount)
        return nullptr;
    return engines[slot] != nullptr ? engines[slot]->AsEngine() : nullptr;
}

// Only the low byte counts. With four engines ids 1, 2, 5 and 6 give slots 0 to 3; with three, 1
// and 2 give slots 1 and 2 and any other id slot 0; with one, only 0 is valid.
PLN_ENGINE* PLN_PHYS::GetEngineById(int id) const {
    const int low = id & 0xff;
    switch (engineCount) {
        case 1:
            return low == 0 ? EngineAt(0) : nullptr;
        case 2:
            return low == 1 || low == 2 ? EngineAt(low - 1) : nullptr;
        case 3:
            return low == 1 || low == 2 ? EngineAt(low) : EngineAt(0);
        case 4:
            return low == 1 || low == 2   ? EngineAt(low - 1)
                   : low == 5 || low == 6 ? EngineAt(low - 3)
                                          : nullptr;
        default:
            return nullptr;
    }
}

bool PLN_PHYS::StartEngine(int id) {
    if ((stateFlags & 0xd) != 0 || EngineAt(0) == nullptr || negativeGLoad > 400.0f)
        return false;
    // Only the first engine starts here; restartPending hands the others to ContinueEngineStart,
    // even if this start fails.
    if (id == 0) {
        if (engineCount > 1)
            restartPending = 1;
        return EngineAt(0)->Start();
    }
    PLN_ENGINE* engine = GetEngineById(id);
    return engine != nullptr && engine->Start();
}

// Works through repeated calls: each rescans from slot 0 and tries at most one start, once the
// running engine before it has passed the ready speed. Dead or burning engines are skipped, and
// the one after them starts without waiting. True comes only from the call that finds nothing left
// to start.
bool PLN_PHYS::ContinueEngineStart() {
    if (restartPending == 0)
        return false;
    const PLN_ENGINE* last = nullptr;
    const float ready = engineKind == 2 ? 0.09f : 0.22f;
    for (int slot = 0; slot < engineCount; ++slot) {
        PLN_ENGINE* engine = EngineAt(slot);
        if (engine == nullptr) {
            restartPending = 0;
            return false;
        }
        if (engine->strength <= 0.0f || engine->IsBurning()) {
            last = nullptr;
            continue;
        }
        if (engine->IsRunning()) {
            last = engine;
            continue;
        }
        if (last == nullptr || last->relativeRpm > ready)
            engine->Start();
        return false;
    }
    restartPending = 0;
    return true;
}

bool PLN_PHYS::StopEngine(int id) {
    // Cleared for a single id too, so a pending start sequence cannot bring engines back after a
    // stop.
    restartPending = 0;
    if (id != 0) {
        PLN_ENGINE* engine = GetEngineById(id);
        if (engine == nullptr)
            return false;
        engine->Stop();
        return true;
    }
    for (int slot = 0; slot < engineCount; ++slot) {
        PLN_ENGINE* engine = EngineAt(slot);
        if (engine == nullptr)
            return false;
        engine->Stop();
    }
    return true;
}

float PLN_PHYS::SetThrottle(float value, int id) {
    const float idle = TypeFloat(kGroundThrottle);
    // A type without boost may leave its boost throttle at 0: its full throttle is 1.
    const float full = static_cast<std::int8_t>(TypeByte(kBoostKind)) > 0 ? TypeFloat(kBoostThrottle) : 1.0f;
    if (value < idle)
        value = idle;
    if (value > full)
        value = full;
    // With a full throttle of 1.1 a command of 1.05 counts as boost, and the base throttle law
    // then raises it to the engine's maxThrottle.
    const bool boost = value > 1.001f;
    if (id != 0) {
        PLN_ENGINE* engine = GetEngineById(id);
        return engine != nullptr ? engine->SetThrottle(value, boost) : -1.0f;
    }
    // Remembered only for commands to all engines.
    throttleCommand = value;
    float sum = 0.0f;
    for (int slot = 0; slot < engineCount; ++slot) {
        PLN_ENGINE* engine = EngineAt(slot);
        // Engines in earlier slots have already taken the command when this answers -1.
        if (engine == nullptr)
            return -1.0f;
        sum += engine->SetThrottle(value, boost);
    }
    return engineCount > 0 ? sum / static_cast<float>(engineCount) : 0.0f;
}

float PLN_PHYS::GetThrottle(int id) const {
    if (id != 0) {
        const PLN_ENGINE* engine = GetEngineById(id);
        return engine != nullptr ? engine->GetThrottle() : -1.0f;
    }
    float sum = 0.0f;
    for (int slot = 0; slot < engineCount; ++slot) {
        const PLN_ENGINE* engine = EngineAt(slot);
        if (engine == nullptr)
            return -1.0f;
        sum += engine->GetThrottle();
    }
    return engineCount > 0 ? sum / static_cast<float>(engineCount) : 0.0f;
}

namespace {
// Both kinds offer GetFuelFlow but the shared base does not, hence the casts; a plain engine
// counts as 0.
float EngineFuelFlow(const PLN_ENGINE& engine) {
    if (const auto* jet = dynamic_cast<const PLN_JET_ENGINE*>(&engine))
        return jet->GetFuelFlow();
    const auto* prop = dynamic_cast<const PLN_PROP_ENGINE*>(&engine);
    return prop != nullptr ? prop->GetFuelFlow() : 0.0f;
}
}  // namespace

// Engines add up here, unlike the throttle getters, which average.
float PLN_PHYS::GetFuelFlow(int id) const {
    if (id != 0) {
        const PLN_ENGINE* engine = GetEngineById(id);
        return engine != nullptr ? EngineFuelFlow(*engine) : -1.0f;
    }
    float sum = 0.0f;
    for (int slot = 0; slot < engineCount; ++slot) {
        const PLN_ENGINE* engine = EngineAt(slot);
        if (engine == nullptr)
            return -1.0f;
        sum += EngineFuelFlow(*engine);
    }
    return sum;
}

// ComputeThrust(true) runs before relativeRpm is read, so the average belongs to the same step. A
// missing engine returns early and leaves the model's thrust and average as they were.
bool PLN_PHYS::UpdateEngineThrust() {
    float sum = 0.0f, rpm = 0.0f;
    for (int slot = 0; slot < engineCount && slot < kEngineSlots; ++slot) {
        PLN_ENGINE* engine = EngineAt(slot);
        if (engine == nullptr)
            return false;
        sum += engine->ComputeThrust(true);
        rpm += engine->relativeRpm;
    }
    thrust = sum;
    engineRpmAverage = engineCount > 0 ? rpm / static_cast<float>(engineCount) : 0.0f;
    return true;
}
