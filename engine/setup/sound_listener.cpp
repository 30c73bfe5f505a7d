/*
 * Stores one listener for the program and computes side gains from whichever listener the caller
 * passes in.
 */
#include "setup/sound_listener.h"

#include <algorithm>
#include <cmath>

namespace SOUND_LAYER {

namespace {

LISTENER g_listener;

}  // namespace

void SetListener(const LISTENER& listener) {
    g_listener = listener;
}

const LISTENER& GetListener() {
    return g_listener;
}

SIDE_GAINS PositionalGains(const LISTENER& listener, const VECTOR3& position, float minimum, float maximum,
                           float volume) {
    VECTOR3 offset;
    VectorDifference(offset, position, listener.position);
    const float distance = std::sqrt(offset.VectorLengthSquared());
    // With volume 1, minimum 2 and maximum 10, distance 4 gives 2 / 4 = 0.5 and distance 50 gives
    // 2 / 10 = 0.2. A minimum of 0 or less switches the fall-off off.
    const float gain =
        (volume > 0.0f ? volume : 0.0f) * (distance > minimum && minimum > 0.0f
                                               ? minimum / std::min(distance, std::max(maximum, minimum))
                                               : 1.0f);
    // -1 straight to the left .. 1 straight to the right; 0 at the listener.
    const float side =
        distance > 0.0f ? std::clamp(VectorDot(offset, listener.right) / distance, -1.0f, 1.0f) : 0.0f;
    // Straight to the right side is 1: left gets gain * 0.25, right the full gain.
    return SIDE_GAINS{gain * (1.0f - kFarSideLoss * std::max(side, 0.0f)),
                      gain * (1.0f - kFarSideLoss * std::max(-side, 0.0f))};
}

}  // namespace SOUND_LAYER
