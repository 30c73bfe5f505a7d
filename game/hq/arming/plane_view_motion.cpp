/*
 * Turns a pointer position and a time step into two angles, applies those angles to a model's
 * rotation rows, and maps a screen rectangle to viewport coordinates. The angles from
 * PlaneViewTurn are the input of TurnModelAxes. Nothing is kept between calls, so the matrix
 * passed in carries the whole orientation from one frame to the next.
 */
#include "hq/arming/plane_view_motion.h"

#include <cmath>

#include "base/sine_table.h"
#include "core/maths/vector.h"

namespace HQ {
namespace {

VECTOR3 Row(const MATRIX4& m, int row) {
    return {m.m[row][0], m.m[row][1], m.m[row][2]};
}

void SetRow(MATRIX4& m, int row, const VECTOR3& v) {
    m.m[row][0] = v.x;
    m.m[row][1] = v.y;
    m.m[row][2] = v.z;
}

// The source is a temporary copy, so writing the result into v cannot disturb the input.
void NormaliseLong(VECTOR3& v) {
    VectorNormalizeTo(v, VECTOR3(v));
}

// A row vector times the rotation about world Z, then about world X.
VECTOR3 Turned(const VECTOR3& v, float sinZ, float cosZ, float sinX, float cosX) {
    const VECTOR3 z = {v.x * cosZ - v.y * sinZ, v.x * sinZ + v.y * cosZ, v.z};
    return {z.x, z.y * cosX - z.z * sinX, z.y * sinX + z.z * cosX};
}

}  // namespace

PLANE_VIEW_TURN PlaneViewTurn(std::uint32_t dt, int x, int y, int left, int top, int right, int bottom) {
    // 1000 ms give about 0.785 radians, the whole turn to be shared out.
    const float a = static_cast<float>(dt) * kPlaneViewTurnRate;
    const int dx = x - (left + right) / 2;
    const int dy = y - (top + bottom) / 2;
    PLANE_VIEW_TURN turn;
    // With offsets 3 and 4 the length is 5 and the axes get 0.6a and 0.8a. Both offsets are
    // nonzero here, so the division is never by zero.
    if (dx != 0 && dy != 0) {
        const float length = std::sqrt(static_cast<float>(dx) * static_cast<float>(dx) +
                                       static_cast<float>(dy) * static_cast<float>(dy));
        turn.horizontal = a * static_cast<float>(dx) / length;
        turn.vertical = a * static_cast<float>(dy) / length;
    } else if (dx == 0 && dy != 0) {
        turn.vertical = dy > 0 ? a : -a;
    } else {
        turn.horizontal = dx < 0 ? -a : a;
    }
    return turn;
}

void TurnModelAxes(MATRIX4& matrix, const PLANE_VIEW_TURN& turn) {
    const float sinZ = GAME::TableSin(turn.horizontal), cosZ = GAME::TableCos(turn.horizontal);
    const float sinX = GAME::TableSin(turn.vertical), cosX = GAME::TableCos(turn.vertical);
    VECTOR3 axisX = Turned(Row(matrix, 0), sinZ, cosZ, sinX, cosX);
    const VECTOR3 axisY = Turned(Row(matrix, 1), sinZ, cosZ, sinX, cosX);
    const VECTOR3 oldZ = Turned(Row(matrix, 2), sinZ, cosZ, sinX, cosX);
    // The table's rounding drifts the axes apart: X kept, Z and Y rebuilt
    // square to it, Z keeping its side.
    NormaliseLong(axisX);
    VECTOR3 axisZ;
    VectorCross(axisZ, axisX, axisY);
    // The cross product's direction depends on the handedness of the rows. Comparing it with the
    // turned old axis keeps a mirrored matrix mirrored instead of flipping the model.
    if (axisZ.x * oldZ.x + axisZ.y * oldZ.y + axisZ.z * oldZ.z < 0.0f)
        axisZ = {-axisZ.x, -axisZ.y, -axisZ.z};
    NormaliseLong(axisZ);
    VECTOR3 newY;
    VectorCross(newY, axisZ, axisX);
    if (newY.x * axisY.x + newY.y * axisY.y + newY.z * axisY.z < 0.0f)
        newY = {-newY.x, -newY.y, -newY.z};
    NormaliseLong(newY);
    SetRow(matrix, 0, axisX);
    SetRow(matrix, 1, newY);
    SetRow(matrix, 2, axisZ);
}

// The scales take pixel 0 to -1 and the last pixel, 799 or 599, to +1; y is negated because screen
// rows grow downwards.
RENDER::VIEWPORT PlaneViewViewport(float left, float top, float right, float bottom) {
    constexpr float kX = 0.0025031289f;  // 2 / 799
    constexpr float kY = 0.0033388982f;  // 2 / 599
    RENDER::VIEWPORT viewport;
    viewport.x1 = left * kX - 1.0f;
    // The renderer's viewports run from the bottom (y1) to the top (y2).
    viewport.y1 = 1.0f - bottom * kY;
    viewport.x2 = right * kX - 1.0f;
    viewport.y2 = 1.0f - top * kY;
    viewport.z1 = 0.0f;
    viewport.z2 = 1.0f;
    return viewport;
}

}  // namespace HQ
