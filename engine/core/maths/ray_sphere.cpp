/*
 * Measures how far the sphere's centre lies from the ray's line, then steps half a chord back or
 * forward from the closest point.
 */
#include "core/maths/ray_sphere.h"

#include <cmath>

#include "core/maths/fast_math.h"

int RayHitsSphere(const RAY& ray, const VECTOR3& centre, float radius, VECTOR3& hit, VECTOR3& normal) {
    VECTOR3 toCentre;
    VectorDifference(toCentre, centre, ray.origin);
    const float d2 = VectorDot(toCentre, toCentre);
    const float tca = VectorDot(toCentre, ray.direction);
    const float r2 = radius * radius;
    const float lineDistance2 = d2 - tca * tca;
    if (lineDistance2 > r2)
        return 0;

    float thc = std::sqrt(r2 - lineDistance2);
    if (d2 > r2)
        thc = -thc;  // outside: the nearer intersection
    // With the centre 5 units straight ahead and radius 2, d2 is 25, tca 5 and thc -2, so t is 3.
    const float t = tca + thc;

    VECTOR3 along;
    VectorScaled(along, ray.direction, t);
    VectorSum(hit, ray.origin, along);
    VECTOR3 outward;
    VectorDifference(outward, hit, centre);
    VectorScaled(normal, outward, FastInverseLength(outward));
    return 1;
}
