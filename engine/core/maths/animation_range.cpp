/*
 * Turns a frame time into a key time by scaling and shifting it, then holding, repeating or
 * mirroring whatever falls outside the range. SetKeys must be used to change the ends, because the
 * cycle count relies on the stored inverse length matching them.
 */
#include "core/maths/animation_range.h"

#include <algorithm>
#include <cmath>

#include "core/base/engine_clock.h"

namespace {

// Ranges this short do not cycle.
constexpr double kMinimumLength = 0.00001;

}  // namespace

void ANIMATION_RANGE::SetKeys(double start, double end) {
    t0 = start;
    t1 = end;
    inverseLength = end != start ? 1.0 / (end - start) : 0.0;
}

int ANIMATION_RANGE::Map(double& keyTime) const {
    return Map(g_EngineClock.time, keyTime);
}

int ANIMATION_RANGE::Map(double frameTime, double& keyTime) const {
    double t = (frameTime - startTime) * speed + offset;
    int behaviour;
    if (t < t0) {
        if (before == ANIMATION_HOLD) {
            keyTime = t0;
            return 1;
        }
        behaviour = before;
    } else if (t < t1) {
        keyTime = t;
        return 1;
    } else {
        if (after == ANIMATION_HOLD) {
            keyTime = t1;
            return 0;
        }
        behaviour = after;
    }
    // Past this test t1 is greater than t0, which the clamp below requires of its bounds.
    if (t1 <= t0 + kMinimumLength) {
        keyTime = t1;
        return 1;
    }
    // Whole cycles from t0, truncated toward zero; one more before the range.
    double cycles = std::trunc((t - t0) * inverseLength);
    // Truncation gives 0 for the first cycle on both sides of t0, so times before it need one
    // less. For the range 0 to 10 and t = -3, cycles becomes -1 and t becomes 7; back and forth,
    // the odd cycle mirrors that to 3.
    if (t < t0)
        cycles -= 1;
    t -= (t1 - t0) * cycles;
    if (behaviour == ANIMATION_BACK_AND_FORTH && std::fmod(cycles, 2.0) != 0)
        t = t0 + (t1 - t);
    // Rounding in the subtraction can leave t slightly outside the range.
    keyTime = std::clamp(t, t0, t1);
    return 1;
}

int MapTypeLetter(int letter) {
    switch (static_cast<char>(letter & 0xff)) {
        case 'C':
        case 'H':
            return ANIMATION_HOLD;
        case 'O':
            return ANIMATION_BACK_AND_FORTH;
        default:
            return ANIMATION_REPEAT;
    }
}
