/*
 * Lays a batch crater on sloping ground: a basis is built from the ground normal, then turned
 * about that normal by an angle taken from the sun's direction.
 */
#include "world/craters/crater_models.h"

#include <numbers>

#include "base/fast_maths.h"
#include "base/texture_reduction.h"

namespace CRATERS {

MATRIX4 GroundBasis(const VECTOR3& position, const VECTOR3& normal) {
    const float nx = normal.x, ny = normal.y, nz = normal.z;
    // The dot product of this vector with the normal cancels to zero, so it lies in the slope;
    // flat ground (0, 0, 1) gives (1, 0, 0), and the cross product then gives (0, 1, 0).
    VECTOR3 first{ny * ny + nz * nz, -nx * ny - nx * nz, nx * ny - nx * nz};
    NormaliseUnlessTiny(first);
    VECTOR3 up = normal;
    NormaliseUnlessTiny(up);
    VECTOR3 second;
    VectorCross(second, up, first);
    MATRIX4 m = MATRIX4::Identity;
    const VECTOR3* rows[4] = {&first, &second, &up, &position};
    for (int r = 0; r < 4; ++r) m.m[r][0] = rows[r]->x, m.m[r][1] = rows[r]->y, m.m[r][2] = rows[r]->z;
    return m;
}

float SunTurn(const VECTOR3& normal, const VECTOR3& sun) {
    return AngleOfVector2D(sun.x, sun.y) - AngleOfVector2D(normal.x, normal.z) - std::numbers::pi_v<float> +
           std::numbers::pi_v<float> / 4;
}

MATRIX4 BatchCraterMatrix(const VECTOR3& position, const VECTOR3& normal, const VECTOR3& sun) {
    MATRIX4 m = GroundBasis(position, normal);
    VECTOR3 axis = normal;
    NormaliseUnlessTiny(axis);
    MATRIX4 turn;
    turn.SetRotation(axis, SunTurn(normal, sun));
    // The translation stays: the turn goes onto the rotation rows only.
    const VECTOR3 place{m.m[3][0], m.m[3][1], m.m[3][2]};
    // With the position left in, the multiplication would swing the crater about the world's
    // origin.
    m.m[3][0] = m.m[3][1] = m.m[3][2] = 0;
    MatrixMultiplyBy(m, turn);
    m.m[3][0] = place.x, m.m[3][1] = place.y, m.m[3][2] = place.z;
    return m;
}

}  // namespace CRATERS
