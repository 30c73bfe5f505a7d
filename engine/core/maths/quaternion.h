#pragma once

// Rotation quaternion {x, y, z, w}.
struct QUATERNION {
    float x, y, z, w;
};

// Spherical interpolation from q0 (t = 0) to q1 (t = 1) along the shorter arc;
// out may be q0 or q1.
void QuaternionSlerp(QUATERNION& out, float t, const QUATERNION& q0, const QUATERNION& q1);
