/*
 * Builds the rotations and vector sums from which the view cameras are put together. Points are
 * row vectors, so in Mul(a, b) the turn a acts first and b second. The functions share no changing
 * state; SetRow alone writes into its argument.
 */
#include "cockpit/view_maths.h"

#include <cmath>

#include "cockpit/view_state.h"

namespace COCKPIT {

// With row vectors, row 0 is where the x axis goes: RotZ(pi/2) takes (1, 0, 0) to (0, 1, 0).
MATRIX4 RotZ(float a) {
    const float c = std::cos(a), s = std::sin(a);
    return MATRIX4{{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

MATRIX4 RotY(float a) {
    const float c = std::cos(a), s = std::sin(a);
    return MATRIX4{{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}

MATRIX4 RotX(float a) {
    const float c = std::cos(a), s = std::sin(a);
    return MATRIX4{{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
}

MATRIX4 RotAxis(const VECTOR3& axis, float a) {
    MATRIX4 m = MATRIX4::Identity;
    m.SetRotation(axis, a);
    return m;
}

const MATRIX4& AxisSwap() {
    static const MATRIX4 swap{{{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}};
    return swap;
}

MATRIX4 Mul(const MATRIX4& a, const MATRIX4& b) {
    MATRIX4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[r][k] * b.m[k][c];
            out.m[r][c] = sum;
        }
    return out;
}

VECTOR3 Row(const MATRIX4& m, int row) {
    return VECTOR3{m.m[row][0], m.m[row][1], m.m[row][2]};
}

void SetRow(MATRIX4& m, int row, const VECTOR3& v) {
    m.m[row][0] = v.x;
    m.m[row][1] = v.y;
    m.m[row][2] = v.z;
}

// World down is passed where the builder takes its up vector, because the second row of a camera
// matrix is screen down.
MATRIX4 LookAt(const VECTOR3& d) {
    MATRIX4 m = MATRIX4::Identity;
    BuildMatrixFromDirectionUp(m, d, VECTOR3{0.0f, 0.0f, -1.0f});
    return m;
}

// The pitch turns about the x axis as the heading has already moved it, so the head nods along its
// own side axis. A pitch of pi/2 adds no second turn.
MATRIX4 HeadTurn(float heading, float pitch) {
    const MATRIX4 z = RotZ(kTwoPi - heading);
    return Mul(z, RotAxis(Row(z, 0), pitch - kPi / 2.0f));
}

float Length(const VECTOR3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

VECTOR3 Add(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x + b.x, a.y + b.y, a.z + b.z};
}

VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x - b.x, a.y - b.y, a.z - b.z};
}

VECTOR3 Scale(const VECTOR3& v, float s) {
    return VECTOR3{v.x * s, v.y * s, v.z * s};
}

// Starts at the position row: with unturned rows at (10, 0, 0), the offset (1, 2, 3) gives (11, 2,
// 3).
VECTOR3 OffsetAlongRows(const MATRIX4& m, const float offset[3]) {
    VECTOR3 p = Row(m, 3);
    for (int i = 0; i < 3; ++i) p = Add(p, Scale(Row(m, i), offset[i]));
    return p;
}

}  // namespace COCKPIT
