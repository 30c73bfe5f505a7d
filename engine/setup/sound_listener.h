#pragma once

// Where the engine's positional sounds are heard from, and what a source
// sounds like there: its two side gains. A scene sets the listener to its
// camera before its sounds take their places, so each sound is measured
// against the camera of the scene it is drawn in.
//
// The gains: the volume, times minimum / distance beyond the minimum
// distance (no further fall beyond the maximum); the side away from the
// source loses up to kFarSideLoss of that (a source straight to one side).

#include "core/maths/vector.h"

namespace SOUND_LAYER {

struct LISTENER {
    VECTOR3 position{0.0f, 0.0f, 0.0f};
    VECTOR3 right{1.0f, 0.0f, 0.0f};  // unit length
    VECTOR3 front{0.0f, 0.0f, 1.0f};
};

void SetListener(const LISTENER& listener);
const LISTENER& GetListener();

inline constexpr float kFarSideLoss = 0.75f;

struct SIDE_GAINS {
    float left = 0.0f;
    float right = 0.0f;
};

SIDE_GAINS PositionalGains(const LISTENER& listener, const VECTOR3& position, float minimum, float maximum,
                           float volume);

}  // namespace SOUND_LAYER
