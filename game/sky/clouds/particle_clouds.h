#pragma once

// The shape and fading of one particle cloud: three layers of camera-facing
// particles (big in the middle, medium under them, small at the bottom)
// laid out by the cloud's shape seed, the alpha its age gives, and whether
// a point lies inside it.

#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/vector.h"
#include "sky/clouds/cloud_field.h"

namespace SKY {

struct CLOUD_PARTICLE {
    float x = 0, y = 0, z = 0, size = 0;
};

struct CLOUD_LAYERS {
    CORE::ARRAY<CLOUD_PARTICLE> big, medium, small;
};

// The same description and seed always give the same particles: N big,
// N medium and N / 2 small ones.
CLOUD_LAYERS GenerateCloudParticles(const CLOUD_DESCRIPTION& description, std::uint32_t seed);

// The particles' alpha (0..255) at an age fraction: nothing at 0 and 1,
// rising to half over the first 0.3, fading over the last 0.3.
int CloudAlpha(float age);

// Whether the point lies inside the cloud: an alive particle cloud in the
// middle of its life (age 0.15..0.85) whose ellipse and height band hold it.
bool CloudHoldsPoint(const CLOUD_RECORD& cloud, const VECTOR3& point);

}  // namespace SKY
