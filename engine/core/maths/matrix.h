#pragma once

#include "core/maths/quaternion.h"
#include "core/maths/vector.h"

// A scale along rotated axes: the scale factors and the rotation of the axes
// along which they apply.
struct SCALE_VALUE {
    VECTOR3 scale;
    QUATERNION axis;
};

// 4x4 float matrix, row-major: element (r, c) is m[r][c]. Points are row
// vectors multiplied on the left (v' = v x M): rows 0-2 hold the transformed
// axes, row 3 the translation, column 3 is (0, 0, 0, 1) for affine matrices.
// The product A x B applies A first, then B.
struct MATRIX4 {
    float m[4][4];

    static const MATRIX4 Identity;
    static const MATRIX4 Zero;

    void SetIdentity() { *this = Identity; }
    // Identity with row 3 = (v, 1).
    void SetTranslation(const VECTOR3& v);
    // Diagonal (v.x, v.y, v.z, 1).
    void SetScale(const VECTOR3& v);
    // Rotations about the axes; angles in radians.
    void SetRotationX(float angle);
    void SetRotationY(float angle);
    void SetRotationZ(float angle);
    // Rotation by angle about a unit axis.
    void SetRotation(const VECTOR3& axis, float angle);
    // R(axis) x S(scale) x inverse(R(axis)) x R(rotation) x T(translation).
    void SetScaleRotationTranslation(const SCALE_VALUE& scale, const QUATERNION& rotation,
                                     const VECTOR3& translation);
};

inline constexpr MATRIX4 MATRIX4::Identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
inline constexpr MATRIX4 MATRIX4::Zero{};

// All sixteen elements equal as floats (so 0 equals -0 and NaN equals nothing).
inline bool MatrixEquals(const MATRIX4& a, const MATRIX4& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(a.m[r][c] == b.m[r][c]))
                return false;
    return true;
}

// A 3x3 matrix stored as three rows of 4 floats (the fourth float of a row is
// padding or, for some operations, a homogeneous coordinate).
struct MATRIX3X4 {
    float m[3][4];
};

// Sets m from 16 values in row-major order.
void InitMatrix4x4(MATRIX4& m, float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                   float m13, float m20, float m21, float m22, float m23, float m30, float m31, float m32,
                   float m33);

// out = v x (upper-left 3x3 of m): a direction transformed without translation.
void TransformByMatrix3(VECTOR3& out, const VECTOR3& v, const MATRIX4& m);
// out = v x m with the translation row: a point transformed (out may be v).
void TransformPoint(VECTOR3& out, const VECTOR3& v, const MATRIX4& m);

// Orientation looking along direction with the given up vector: row 0 =
// normalised (up x direction), row 2 = normalised direction, row 1 = row 2 x
// row 0. The translation (row 3's x, y, z) is left as it was.
void BuildMatrixFromDirectionUp(MATRIX4& m, const VECTOR3& direction, const VECTOR3& up);

// Rotation matrix of a unit quaternion (no translation).
void QuaternionToMatrix(MATRIX4& m, const QUATERNION& q);

// ---------------------------------------------------------------------------
// Products and inversions. Every call goes through the operation table, which
// the acceleration level (algebra.h) fills with generic or SIMD routines. The
// destination may be the same matrix as any source.

struct MATRIX_OPERATIONS {
    // out = a x b
    void (*multiply)(MATRIX4& out, const MATRIX4& a, const MATRIX4& b);
    // a = a x b
    void (*multiplyBy)(MATRIX4& a, const MATRIX4& b);
    // a = b x a
    void (*preMultiplyBy)(MATRIX4& a, const MATRIX4& b);
    // out = a with its upper-left 3x3 replaced by (3x3 of a) x b
    void (*multiplyRotation)(MATRIX4& out, const MATRIX4& a, const MATRIX3X4& b);
    // upper-left 3x3 of a = (3x3 of a) x (3x3 of b); the rest of a unchanged
    void (*multiply3x3By)(MATRIX4& a, const MATRIX4& b);
    // 3x3 of a = (3x3 of a) x (3x3 of b); the fourth floats of a unchanged
    void (*multiply3x4By)(MATRIX3X4& a, const MATRIX3X4& b);
    // out = a x b for the first three columns, a's fourth float being the
    // homogeneous coordinate; the fourth float of each row copied from a
    void (*transform3x4)(MATRIX3X4& out, const MATRIX3X4& a, const MATRIX4& b);
    // a = inverse of a
    void (*invert)(MATRIX4& a);
    // out = inverse of a
    void (*inverse)(MATRIX4& out, const MATRIX4& a);
};

// The table in force; holds the generic routines until a level is chosen.
extern MATRIX_OPERATIONS g_MatrixOperations;

inline void MatrixMultiply(MATRIX4& out, const MATRIX4& a, const MATRIX4& b) {
    g_MatrixOperations.multiply(out, a, b);
}
inline void MatrixMultiplyBy(MATRIX4& a, const MATRIX4& b) {
    g_MatrixOperations.multiplyBy(a, b);
}
inline void MatrixPreMultiplyBy(MATRIX4& a, const MATRIX4& b) {
    g_MatrixOperations.preMultiplyBy(a, b);
}
inline void MatrixMultiplyRotation(MATRIX4& out, const MATRIX4& a, const MATRIX3X4& b) {
    g_MatrixOperations.multiplyRotation(out, a, b);
}
inline void MatrixMultiply3x3By(MATRIX4& a, const MATRIX4& b) {
    g_MatrixOperations.multiply3x3By(a, b);
}
inline void Matrix3x4MultiplyBy(MATRIX3X4& a, const MATRIX3X4& b) {
    g_MatrixOperations.multiply3x4By(a, b);
}
inline void Matrix3x4Transform(MATRIX3X4& out, const MATRIX3X4& a, const MATRIX4& b) {
    g_MatrixOperations.transform3x4(out, a, b);
}
// A singular matrix is not detected: its inverse is not finite.
inline void MatrixInvert(MATRIX4& a) {
    g_MatrixOperations.invert(a);
}
inline void MatrixInverse(MATRIX4& out, const MATRIX4& a) {
    g_MatrixOperations.inverse(out, a);
}
