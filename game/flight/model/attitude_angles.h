#pragma once

// A plane's attitude kept twice: three unit axes in world space (x, y up, z)
// and the angles pitch, heading (0 .. 2 pi) and bank (-pi .. pi) with their
// sines and cosines, which the aerodynamics and the control filters read.

#include "core/maths/vector.h"

namespace FLIGHT {

struct ATTITUDE {
    VECTOR3 forward{0.0f, 0.0f, 1.0f};
    VECTOR3 up{0.0f, 1.0f, 0.0f};
    VECTOR3 right{1.0f, 0.0f, 0.0f};
    float pitchAngle = 0.0f;  // nose up positive
    float heading = 0.0f;
    float bank = 0.0f;
    float absPitch = 0.0f;
    float absBank = 0.0f;
    float sinPitch = 0.0f;
    float cosPitch = 1.0f;
    float sinHeading = 0.0f;
    float cosHeading = 1.0f;
    float sinBank = 0.0f;
    float cosBank = 1.0f;
    float inverseCosBank = 1.0f;  // 1 / cosBank, 10 where |cosBank| <= 0.1
};

// The angles from the axes. With the nose straight up or down the heading
// and its sine and cosine keep their values; only pitch and bank change.
void UpdateAttitudeAngles(ATTITUDE& a);
// The axes from the stored sines and cosines.
void SetAttitudeFromAngles(ATTITUDE& a);

// out = (w . right, w . up, w . forward)
VECTOR3 WorldToBody(const ATTITUDE& a, const VECTOR3& w);
// One axis as the cross product of the other two, normalised unless
// shorter than 0.00001.
void RebuildRightAxis(ATTITUDE& a);
void RebuildUpAxis(ATTITUDE& a);
void RebuildForwardAxis(ATTITUDE& a);

}  // namespace FLIGHT
