/*
 * Supplies the geometry behind object bounds and segment picking. Boxes pass between a min/max
 * pair and eight corners, so a box turned by a matrix can be made axis-aligned again. Nothing here
 * keeps state; results go through return values or reference arguments.
 */
#include "scene/objects/scene_maths.h"

#include <algorithm>
#include <cmath>

#include "core/maths/fast_math.h"
#include "core/maths/ray_sphere.h"
#include "scene/objects/render_object.h"

namespace SCENE_MATHS {

void TransformPoint(VECTOR3& out, const VECTOR3& v, const MATRIX4& m) {
    ::TransformPoint(out, v, m);
}

void BoxCorners(VECTOR3 corners[8], const VECTOR3& min, const VECTOR3& max) {
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the sides: 4 for x, 1 for y, 2 for z. So i = 5 gives (max x, max y,
        // min z).
        corners[i].Vector3Set((i & 4) ? max.x : min.x, (i & 1) ? max.y : min.y, (i & 2) ? max.z : min.z);
    }
}

void BoxAround(const VECTOR3 corners[8], VECTOR3& min, VECTOR3& max) {
    min = max = corners[0];
    for (int i = 1; i < 8; ++i) {
        min.Vector3Set(std::min(min.x, corners[i].x), std::min(min.y, corners[i].y),
                       std::min(min.z, corners[i].z));
        max.Vector3Set(std::max(max.x, corners[i].x), std::max(max.y, corners[i].y),
                       std::max(max.z, corners[i].z));
    }
}

VECTOR3 Midpoint(const VECTOR3& a, const VECTOR3& b) {
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
}

float DistanceSquared(const VECTOR3& a, const VECTOR3& b) {
    VECTOR3 d;
    VectorDifference(d, a, b);
    return d.VectorLengthSquared();
}

float FastDistance(const VECTOR3& a, const VECTOR3& b) {
    return FastSqrt(DistanceSquared(a, b));
}

float ScaleOf(const MATRIX4& m) {
    float scale = 0.0f;
    for (int c = 0; c < 3; ++c) scale = std::max(scale, std::fabs(m.m[0][c] + m.m[1][c] + m.m[2][c]));
    return scale;
}

bool HitRenderObject(ROBJECT& robject, const VECTOR3& start, const VECTOR3& end, float probe, VECTOR3& hit,
                     VECTOR3& normal) {
    VECTOR3 min, max;
    float radius = 0.0f;
    // An object without a box, or one at least as large as the probe, takes the exact test.
    if (!robject.GetBoundingBox(min, max, radius) || !(radius < probe))
        return robject.IntersectSegment(start, end, hit, normal);
    VECTOR3 segment;
    VectorDifference(segment, end, start);
    RAY ray{start, {0, 0, 0}};
    VectorNormalizeTo(ray.direction, segment);
    if (!RayHitsSphere(ray, Midpoint(min, max), radius, hit, normal))
        return false;
    VECTOR3 along;
    VectorDifference(along, hit, start);
    // The ray's line also meets spheres behind the start: those are no hit.
    const float projection = VectorDot(along, segment);
    // The segment is not normalised, so both sides carry its length: for length 4 and a hit 3
    // ahead, 12 < 16 passes. A hit exactly on the end gives 16 < 16 and is refused.
    return projection >= 0.0f && projection < segment.VectorLengthSquared();
}

}  // namespace SCENE_MATHS
