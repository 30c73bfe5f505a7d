#pragma once

// A game definition's speed factor of a unit kind (TankSpeedMult,
// ShipSpeedMult, TrainSpeedMult) as the units use it: a value no unit can
// sail at (not finite, zero or below) is taken as 1.

#include <cmath>

namespace AI {

inline float UnitSpeedFactor(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 1.0f;
}

}  // namespace AI
