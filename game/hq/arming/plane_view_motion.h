#pragma once

// The arming page's 3D plane view in numbers: how far the model turns for
// a pointer resting over the view, the turn applied to a model's axes, and
// the view's rectangle as a normalised viewport.

#include <cstdint>

#include "core/maths/matrix.h"
#include "render/device/render_interface.h"

namespace HQ {

// Radians per millisecond: 45 degrees a second.
inline constexpr float kPlaneViewTurnRate = 0.0007853982f;

// The turn about the world Z axis (horizontal) and about the world X axis
// (vertical), in radians.
struct PLANE_VIEW_TURN {
    float horizontal = 0.0f;
    float vertical = 0.0f;
};

// Milliseconds between two readings of the 32-bit clock (a wrap between
// them gives the normal step).
inline std::uint32_t ElapsedMilliseconds(std::uint32_t now, std::uint32_t previous) {
    return now - previous;
}

// The turn for dt milliseconds with the pointer at (x, y) over the
// rectangle: shared between the two axes in proportion to the pointer's
// offset from the centre (integer halves of the edges' sums); a pointer on
// the centre turns as one right of it.
PLANE_VIEW_TURN PlaneViewTurn(std::uint32_t dt, int x, int y, int left, int top, int right, int bottom);

// The rotation rows of `matrix` turned about world Z by the horizontal share
// and then about world X by the vertical one (sines and cosines from the
// game's table), then made orthonormal again; the position is kept.
void TurnModelAxes(MATRIX4& matrix, const PLANE_VIEW_TURN& turn);

// The rectangle of an 800 x 600 screen as the normalised viewport (depths 0 .. 1).
RENDER::VIEWPORT PlaneViewViewport(float left, float top, float right, float bottom);

}  // namespace HQ
