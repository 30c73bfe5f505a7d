#pragma once

// The rotations and look-at matrices of the view cameras (row vectors: a
// point p becomes p x M; a camera matrix has the rows screen right, screen
// down, viewing direction, position).

#include "core/maths/matrix.h"

namespace COCKPIT {

MATRIX4 RotZ(float a);
MATRIX4 RotY(float a);
MATRIX4 RotX(float a);
// The rotation about a unit axis.
MATRIX4 RotAxis(const VECTOR3& axis, float a);
// Rows (1, 0, 0), (0, 0, -1), (0, 1, 0).
const MATRIX4& AxisSwap();
MATRIX4 Mul(const MATRIX4& a, const MATRIX4& b);
VECTOR3 Row(const MATRIX4& m, int row);
void SetRow(MATRIX4& m, int row, const VECTOR3& v);
// The rotation whose third row is d, world down as its second row for a horizontal d.
MATRIX4 LookAt(const VECTOR3& d);
// RotZ(2 pi - heading) x Rot(first row of that RotZ, pitch - pi/2): the head turn.
MATRIX4 HeadTurn(float heading, float pitch);
float Length(const VECTOR3& v);
VECTOR3 Add(const VECTOR3& a, const VECTOR3& b);
VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b);
VECTOR3 Scale(const VECTOR3& v, float s);
// The point offset along the matrix's right, forward and up rows.
VECTOR3 OffsetAlongRows(const MATRIX4& m, const float offset[3]);

}  // namespace COCKPIT
