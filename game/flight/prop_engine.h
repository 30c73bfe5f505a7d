#pragma once

// A piston engine with its propeller: the engine base with the propeller's
// speed, power and pitch mode, its start (the power filter kept at 0 or
// above) and its running state when placed in the air.

#include <cstdint>

#include "flight/engine_element.h"

class PLN_PROP_ENGINE : public PLN_ENGINE {
public:
    PLN_PROP_ENGINE(PLN_ELEM* parent, PLN_PHYS* owner);
    PLN_PROP_ENGINE(const PLN_PROP_ENGINE& source, PLN_ELEM* parent, PLN_PHYS* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_PHYS* owner) const override;

    bool Start() override;
    // 0 fixed pitch, 1 variable, 2 the second setting (when the type has one).
    std::uint32_t SetPropMode(int mode);
    std::uint32_t GetPropMode() const { return pitchMode; }
    void EnterPlacedRunning() override;
    void ClearPlacedStopped() override;
    // fuelUseFactor x power x rpmFraction while running.
    float GetFuelFlow() const;

    float propSpeed = 0.0f;  // in units of the nominal propeller speed
    float power = 0.0f;
    float filteredPower = 0.0f;
    std::uint32_t pitchMode = 0;
    float advanceRatio = 0.0f;
    float fixedPitchFactor = 1.0f;
    float thrustCoefficient = 0.0f;
    float torqueCoefficient = 0.0f;
};
