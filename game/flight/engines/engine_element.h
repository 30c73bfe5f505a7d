#pragma once

// An engine of the flight model (type 19), hung on the fuselage, a wing or
// the model itself and held in one of the model's four engine slots. The
// base keeps what both engine kinds share: running, the throttle lever and
// its smoothing, the boost time budget, temperatures and fire, the damage
// rules (a hit can kill the engine, cut its power or set it on fire),
// repair and the thermal reset when the options change. The propeller
// engine (prop_engine.h) supplies its own start, stop and running state.

#include <cstdint>

#include "flight/elements/element.h"

// The engine state both kinds share (copied whole with the engine).
struct PLN_ENGINE_FIELDS {
    std::uint8_t running = 0;
    std::uint8_t boostOn = 0;
    std::int16_t boostTimeLimit = 0;  // s
    float boostTimeUsed = 0.0f;
    float boostHeatTime = 0.0f;
    float maxThrottle = 1.0f;  // lowered by damage
    float throttleCap = 1.0f;  // the cap of this step (boost fading with altitude)
    float smoothedThrottle = 0.0f;
    float appliedThrottle = 0.0f;
    float rpmFraction = 0.0f;
    float prevRpmFraction = 0.0f;
    float relativeRpm = 0.0f;  // 1 at rated speed
    float thrust = 0.0f;
    std::uint32_t startState =
        0;  // 0 off, 1 starting, 2 spinning down, 3 running, 4 overrunning, 5 windmilling
    float headTemperature = 0.0f;
    float coolingFlap = 0.0f;
    std::uint32_t overrunStartStep = 0;
    float overheatExcess = 0.0f;
    std::uint8_t heatingEnabled = 0;
    std::uint8_t heatingSevere = 0;
    std::uint8_t overheatDamaged = 0;
    std::uint8_t burning = 0;
    float invRatedRpm = 0.0f;
    float invNominalTemperature = 0.0f;
    float temperature = 0.0f;
    float temperatureRate = 0.0f;
    std::uint32_t fireStartStep = 0;
};

namespace PLN_ENGINE_STATE {
constexpr std::uint32_t kOff = 0;
constexpr std::uint32_t kStarting = 1;
constexpr std::uint32_t kSpinningDown = 2;
constexpr std::uint32_t kRunning = 3;
constexpr std::uint32_t kOverrunning = 4;
constexpr std::uint32_t kWindmilling = 5;
}  // namespace PLN_ENGINE_STATE

class PLN_ENGINE : public PLN_ELEM, public PLN_ENGINE_FIELDS {
public:
    // Type 19 with the data's hit points, parameter, place and share of the
    // damage (by the engine count); the boost budget and the thermal state
    // from the data and the options.
    PLN_ENGINE(PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_ENGINE(const PLN_ENGINE& source, PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_ELEM_OWNER* owner) const override;
    PLN_ENGINE* AsEngine() override { return this; }

    // A hit on a live engine: the base hit, then the kill, dead-engine and
    // power-cut rules; false for a dead engine.
    bool ApplyHit(float damage, int kind, const VECTOR3* point) override;
    void Destroy() override;
    // Strength, throttle limit, boost budget and heat restored, the fire out;
    // running and the speeds are kept.
    void Repair(int arg) override;
    // Lights (or puts out) the engine's fire source; an engine beyond a broken
    // wing cannot burn.
    void SetBurning(bool on) override;
    bool IsBurning() const override { return burning != 0; }

    // Starting and stopping (the kinds' own rules); Stop answers the previous start state.
    virtual bool Start();
    virtual std::uint32_t Stop();
    // The throttle law: the command x (maxThrottle with boost) within the
    // cap and idle, smoothed; answers the throttle applied.
    virtual float SetThrottle(float x, bool boost);
    float GetThrottle() const { return appliedThrottle; }
    float GetSmoothedThrottle() const { return smoothedThrottle; }
    bool IsRunning() const { return running != 0; }
    // Heating switches from the options, temperatures to nominal (0.3 of it
    // with heating), the fire out.
    void ResetThermalState();
    // A started engine put straight into running at the throttle of an air
    // placement; and the stopped state of a ground placement.
    virtual void EnterPlacedRunning();
    virtual void ClearPlacedStopped();
    // The thrust of the step (N); with update the engine's model runs first.
    virtual float ComputeThrust(bool update);
    float GetTemperature() const { return temperature; }
    std::uint32_t GetFireStartStep() const { return fireStartStep; }

protected:
    // The throttle the engine accepts at most: the boost throttle with boost, else 1.
    float FullThrottle() const;
    // The headroom m below the temperature limit that ends a boost.
    virtual float BoostHeadroom() const;
    // The kind keeps its boost flag on a command without boost.
    virtual bool KeepsBoostWithoutRequest() const { return false; }
    // The pilot cannot work the engine (out of control, dead, bit 0x8).
    bool CrewCannotOperate() const;
    // The kill, dead-engine and power-cut rules after a hit of this damage and kind.
    void DamageCheck(float damage, int kind);

private:
    bool BeyondBrokenWing() const;
};
