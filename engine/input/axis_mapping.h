#pragma once

#include "input/peripherals.h"

namespace PERIPHERALS {

// Maps a normalised axis value v (0..1) to the output range, with a dead zone
// around 0 and a gain: m = a + (b - a) v; beyond the dead zone d the value is
// g (m -+ d) / (1 - d), kept within the range; inside it, 0.
float MapAxis(float value, OUTPUT_RANGE range, float deadZone, float gain);

}  // namespace PERIPHERALS
