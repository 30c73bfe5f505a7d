#pragma once

// Plane geometry of footprints on the ground: oriented rectangles (a
// centre, a unit heading and half extents across and along it), their
// overlap test and the pushes that move a point out of one.

namespace AI {

struct VEC2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct RECT2D {
    VEC2 centre;
    VEC2 heading{0.0f, 1.0f};  // unit length
    float across = 0.0f;       // half width
    float along = 0.0f;        // half length
};

// Separating-axis test on both rectangles' axes, after an early out when
// the centres lie farther apart than the two half diagonals together.
bool RectanglesOverlap(const RECT2D& a, const RECT2D& b);
// Moves p out of the rectangle by the shorter exit, along or across the
// heading; the exit direction is written to outDir.
void PushOutNearest(const RECT2D& rect, VEC2& p, VEC2& outDir);
// Moves p to the rectangle's edge on dir's side, along the heading when dir
// lies closer to it than to the cross axis, else across.
void PushOutAlong(const RECT2D& rect, VEC2& p, const VEC2& dir);

}  // namespace AI
