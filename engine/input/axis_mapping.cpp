/*
 * Turns a normalised axis reading into a game value, without keeping any state.
 */
#include "input/axis_mapping.h"

#include <algorithm>

namespace PERIPHERALS {

float MapAxis(float value, OUTPUT_RANGE range, float deadZone, float gain) {
    const float m = range.atMinimum + (range.atMaximum - range.atMinimum) * value;
    const float high = std::max(range.atMinimum, range.atMaximum);
    const float low = std::min(range.atMinimum, range.atMaximum);
    // Subtracting the dead zone lets the output start from 0 at its edge: range -1..1, dead zone
    // 0.2, gain 1 and value 0.8 give m = 0.6 and 0.4 / 0.8 = 0.5.
    if (m > deadZone)
        return std::min(gain * (m - deadZone) / (1 - deadZone), high);
    if (m < -deadZone)
        return std::max(gain * (m + deadZone) / (1 - deadZone), low);
    return 0;
}

}  // namespace PERIPHERALS
