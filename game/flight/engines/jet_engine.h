#pragma once

// A turbojet: the engine base with the jet's one-pass thrust step (throttle
// lag, fire and negative-g stops, the temperature with its cooling flap and
// the boost budget, the heating rules, flameout by angle of attack and
// slip, spool-up and spool-down, gross thrust from density, rpm and ram,
// the loss near and above the critical Mach number, exhaust momentum, fuel
// flow, start and overrun, inlet drag) and the spool-down and windmilling
// of a stopped engine.

#include <cstdint>

#include "flight/engines/engine_element.h"

class PLN_JET_ENGINE : public PLN_ENGINE {
public:
    PLN_JET_ENGINE(PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_JET_ENGINE(const PLN_JET_ENGINE& source, PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_ELEM_OWNER* owner) const override;

    // A burning jet may be started; it turns at a tenth of its rated speed at least.
    bool Start() override;
    std::uint32_t Stop() override;
    // With update the engine's step runs and its thrust is answered; without,
    // the thrust of the last step.
    float ComputeThrust(bool update) override;
    float GetFuelFlow() const { return fuelFlow; }

    float thrustFactor = 0.0f;  // staticThrust / (exhaustSpeedFactor x 1.225)
    float grossThrust = 0.0f;   // the mass-flow term of the last step
    float exhaustFactor = 0.0f;
    float flowFactor = 0.0f;  // jetFlowFactor x exhaustSpeedFactor
    float fuelFlow = 0.0f;    // kg/s

private:
    void Thermal(float u);
    void HeatingRules();
    // The gross thrust's Mach factor; a draw above Mach 0.83 may stop the engine.
    float MachFactor(float m);
    void Run(float u);
    void SpinDown();
    void StopForGood();
    // The fire of a stopped engine blown out by the airflow (mask by speed).
    void BlowOutFire(const std::uint32_t masks[5]);
};
