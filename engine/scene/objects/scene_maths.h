#pragma once

// Small geometric helpers of the scene tree: points through matrices, boxes
// and their corners, the scale of a radius, the coarse sphere test of a
// render object.

#include "core/maths/matrix.h"

class ROBJECT;

namespace SCENE_MATHS {

// out = v x m with the translation row (out may be v).
void TransformPoint(VECTOR3& out, const VECTOR3& v, const MATRIX4& m);
// The eight corners of the box in the scene's corner order.
void BoxCorners(VECTOR3 corners[8], const VECTOR3& min, const VECTOR3& max);
// The axis-aligned box around eight points.
void BoxAround(const VECTOR3 corners[8], VECTOR3& min, VECTOR3& max);
VECTOR3 Midpoint(const VECTOR3& a, const VECTOR3& b);
float DistanceSquared(const VECTOR3& a, const VECTOR3& b);
// Distance through the engine's table square root.
float FastDistance(const VECTOR3& a, const VECTOR3& b);
// How much the matrix can stretch a radius: the largest absolute column sum
// of its 3 x 3 part.
float ScaleOf(const MATRIX4& m);
// The render-object test of a segment in its object's space: a render
// object whose box radius is below the probe radius is a sphere of that
// radius around the box centre (hit only ahead of the start and before the
// end); any other answers through ROBJECT::IntersectSegment.
bool HitRenderObject(ROBJECT& robject, const VECTOR3& start, const VECTOR3& end, float probe, VECTOR3& hit,
                     VECTOR3& normal);

}  // namespace SCENE_MATHS
