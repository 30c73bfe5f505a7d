#pragma once

#include "core/maths/vector.h"

// A ray: origin and unit direction (six floats).
struct RAY {
    VECTOR3 origin;
    VECTOR3 direction;
};

// Where the ray's line first meets the sphere: the nearer intersection when
// the origin is outside, the exit point when it is inside or on the surface.
// Only the line decides a hit, so a ray pointing away from a sphere it lies
// in line with still hits (behind its origin). On a hit writes the point and
// the unit normal there (to the accuracy of FastSqrt / FastReciprocal) and
// returns 1; returns 0 and writes nothing on a miss.
int RayHitsSphere(const RAY& ray, const VECTOR3& centre, float radius, VECTOR3& hit, VECTOR3& normal);
