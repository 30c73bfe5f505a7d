#pragma once

// A piston engine with its propeller: the engine base with the propeller's
// speed, power and pitch mode, its start (the power filter kept at 0 or
// above) and its running state when placed in the air.

#include <cstdint>

#include "flight/engines/engine_element.h"

class PLN_PROP_ENGINE : public PLN_ENGINE {
public:
    PLN_PROP_ENGINE(PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_PROP_ENGINE(const PLN_PROP_ENGINE& source, PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_ELEM_OWNER* owner) const override;

    bool Start() override;
    // 0 fixed pitch, 1 variable, 2 the second setting (when the type has one).
    std::uint32_t SetPropMode(int mode);
    std::uint32_t GetPropMode() const { return pitchMode; }
    void EnterPlacedRunning() override;
    void ClearPlacedStopped() override;
    // fuelUseFactor x power x rpmFraction while running.
    float GetFuelFlow() const;
    float GetFixedPitchFactor() const { return fixedPitchFactor; }

    // The engine's step: throttle lag, cooling and temperatures, the boost
    // budget, the heating, negative-g and overrun rules, the power by
    // altitude and the propeller's speed from its torque balance (or its
    // windmilling when stopped). Answers the power (0 when not running).
    float RunEngineModel();
    // The propeller's thrust (N) less the cooling drag; with update the
    // engine's step runs first.
    float ComputeThrust(bool update) override;
    // The supercharger's power factor at this altitude (m) and rpm fraction.
    float AltitudeFactor(float altitude, float rpm) const;

    float propSpeed = 0.0f;  // in units of the nominal propeller speed
    float power = 0.0f;
    float filteredPower = 0.0f;
    std::uint32_t pitchMode = 0;
    float advanceRatio = 0.0f;
    float fixedPitchFactor = 1.0f;
    float thrustCoefficient = 0.0f;
    float torqueCoefficient = 0.0f;

private:
    // Stops, zeroes the speeds and destroys the engine (the flight is over
    // or it overran too long).
    void StopForGood();
    // The running engine's power and propeller speed; answers the power.
    float RunPropeller();
    // The boost cap between a two-stage supercharger's gears.
    float SuperchargerGapCap(float altitude) const;
    // A fixed-pitch propeller's rpm divisor, stored and answered.
    float FixedPitchFactor(float target, float clip, float j);
    // A stopped engine's propeller turned by the airflow.
    void Windmill();
};
