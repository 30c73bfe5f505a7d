/*
 * Holds the portable matrix routines, the operation table that starts out pointing at them, and
 * the builders for translation, scale, rotation and orientation matrices. The generic products and
 * the inverse work in double precision and round to float when storing. They finish reading their
 * sources before writing the destination, which is what lets the two be the same matrix.
 * SetScaleRotationTranslation composes its result through the inline wrappers of matrix.h, so it
 * runs on whichever routines the table holds at that moment.
 */
#include "core/maths/matrix.h"

#include <cmath>

#include "core/maths/matrix_routines.h"

namespace MATRIX_ROUTINES {

namespace {

// 4x4 product in double precision.
struct WIDE4 {
    double m[4][4];
};

// Returning a separate wide result lets Store overwrite a or b without disturbing sums still to be
// formed.
WIDE4 Product(const MATRIX4& a, const MATRIX4& b) {
    WIDE4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += double(a.m[i][k]) * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

void Store(MATRIX4& out, const WIDE4& w) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out.m[i][j] = static_cast<float>(w.m[i][j]);
}

// Upper-left 3x3 of a times the 3x3 given by rows of any stride; results into
// out's 3x3 (out may be a or b: the product is formed first).
template <class A, class B, class OUT>
void Product3x3(OUT& out, const A& a, const B& b) {
    double r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k) sum += double(a.m[i][k]) * b.m[k][j];
            r[i][j] = sum;
        }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out.m[i][j] = static_cast<float>(r[i][j]);
}

// 3x3 determinant of the rows and columns of a that are not row/column `skip`.
double Minor(const MATRIX4& a, int skipRow, int skipColumn) {
    // Collects the three remaining row and column indices in ascending order; skipping row 1 gives
    // rows 0, 2 and 3. The ascending order matters, since swapping two of them would flip the sign
    // of the determinant.
    int rows[3], columns[3];
    for (int i = 0, r = 0, c = 0; i < 4; ++i) {
        if (i != skipRow)
            rows[r++] = i;
        if (i != skipColumn)
            columns[c++] = i;
    }
    auto e = [&](int r, int c) { return double(a.m[rows[r]][columns[c]]); };
    return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
           e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

}  // namespace

void GenericMultiply(MATRIX4& out, const MATRIX4& a, const MATRIX4& b) {
    Store(out, Product(a, b));
}
void GenericMultiplyBy(MATRIX4& a, const MATRIX4& b) {
    Store(a, Product(a, b));
}
void GenericPreMultiplyBy(MATRIX4& a, const MATRIX4& b) {
    Store(a, Product(b, a));
}

void GenericMultiplyRotation(MATRIX4& out, const MATRIX4& a, const MATRIX3X4& b) {
    // Starting from a copy of a supplies row 3 and column 3 of the result, which the 3x3 product
    // does not touch, and keeps out unwritten until the product is done.
    MATRIX4 r = a;
    Product3x3(r, a, b);
    out = r;
}

void GenericMultiply3x3By(MATRIX4& a, const MATRIX4& b) {
    Product3x3(a, a, b);
}
void GenericMultiply3x4By(MATRIX3X4& a, const MATRIX3X4& b) {
    Product3x3(a, a, b);
}

void GenericTransform3x4(MATRIX3X4& out, const MATRIX3X4& a, const MATRIX4& b) {
    MATRIX3X4 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            // The k = 3 term multiplies row 3 of b by the row's fourth float: a 1 there adds the
            // translation in full, a 0 leaves it out.
            for (int k = 0; k < 4; ++k) sum += double(a.m[i][k]) * b.m[k][j];
            r.m[i][j] = static_cast<float>(sum);
        }
        r.m[i][3] = a.m[i][3];
    }
    out = r;
}

// The adjugate (transposed cofactors) divided by the determinant.
void GenericInverse(MATRIX4& out, const MATRIX4& a) {
    double adjugate[4][4];
    // Writing to [j][i] does the transposing. The sign is negative where i + j is odd, so the
    // cofactor of row 0, column 1 is negated and lands in adjugate[1][0].
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) adjugate[j][i] = ((i + j) & 1 ? -1.0 : 1.0) * Minor(a, i, j);
    double determinant = 0;
    // Expands along row 0 of a, whose cofactors sit in column 0 of the adjugate. This must come
    // before the storing loop, because out may be a itself.
    for (int j = 0; j < 4; ++j) determinant += double(a.m[0][j]) * adjugate[j][0];
    const double scale = 1.0 / determinant;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out.m[i][j] = static_cast<float>(adjugate[i][j] * scale);
}

void GenericInvert(MATRIX4& a) {
    GenericInverse(a, a);
}

constexpr MATRIX_OPERATIONS generic = {
    GenericMultiply,         GenericMultiplyBy,    GenericPreMultiplyBy,
    GenericMultiplyRotation, GenericMultiply3x3By, GenericMultiply3x4By,
    GenericTransform3x4,     GenericInvert,        GenericInverse,
};

}  // namespace MATRIX_ROUTINES

// Constant initialisation fills the table before any dynamic initialiser runs, so matrix products
// work even in static constructors and before levels are detected.
constinit MATRIX_OPERATIONS g_MatrixOperations = MATRIX_ROUTINES::generic;

void InitMatrix4x4(MATRIX4& m, float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                   float m13, float m20, float m21, float m22, float m23, float m30, float m31, float m32,
                   float m33) {
    m = MATRIX4{{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}};
}

void MATRIX4::SetTranslation(const VECTOR3& v) {
    *this = Identity;
    m[3][0] = v.x;
    m[3][1] = v.y;
    m[3][2] = v.z;
}

void MATRIX4::SetScale(const VECTOR3& v) {
    *this = Identity;
    m[0][0] = v.x;
    m[1][1] = v.y;
    m[2][2] = v.z;
}

void MATRIX4::SetRotationX(float angle) {
    // Points are row vectors, so row 1 is where the y axis goes: a positive quarter turn gives (0,
    // 0, 1), taking y to z. In the same way SetRotationY takes z to x and SetRotationZ takes x to
    // y.
    const float c = std::cos(angle), s = std::sin(angle);
    *this = Identity;
    m[1][1] = c;
    m[1][2] = s;
    m[2][1] = -s;
    m[2][2] = c;
}

void MATRIX4::SetRotationY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    *this = Identity;
    m[0][0] = c;
    m[0][2] = -s;
    m[2][0] = s;
    m[2][2] = c;
}

void MATRIX4::SetRotationZ(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    *this = Identity;
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
}

void MATRIX4::SetRotation(const VECTOR3& axis, float angle) {
    // Here c is one minus the cosine, so each diagonal element equals cos + (1 - cos) times the
    // squared axis component. For the axis (0, 0, 1) and a quarter turn, c and s are 1, which
    // gives m[0][0] = 0 and m[0][1] = 1, as SetRotationZ does. An axis that is not of unit length
    // does not give a pure rotation.
    const float c = 1.0f - std::cos(angle), s = std::sin(angle);
    const float x = axis.x, y = axis.y, z = axis.z;
    *this = Zero;
    m[0][0] = c * (x * x - 1) + 1;
    m[1][1] = c * (y * y - 1) + 1;
    m[2][2] = c * (z * z - 1) + 1;
    m[0][1] = c * x * y + s * z;
    m[1][0] = c * x * y - s * z;
    m[0][2] = c * z * x - s * y;
    m[2][0] = c * z * x + s * y;
    m[1][2] = c * y * z + s * x;
    m[2][1] = c * y * z - s * x;
    m[3][3] = 1;
}

void MATRIX4::SetScaleRotationTranslation(const SCALE_VALUE& scale, const QUATERNION& rotation,
                                          const VECTOR3& translation) {
    // The axes matrix serves twice: first as the leading factor and, once inverted in place, as
    // the third. It must therefore be copied into *this before the inversion. Each multiplication
    // appends a factor on the right, which for row vectors means it is applied after those already
    // there.
    MATRIX4 axes, step;
    QuaternionToMatrix(axes, scale.axis);
    *this = axes;
    step.SetScale(scale.scale);
    MatrixMultiplyBy(*this, step);
    MatrixInvert(axes);
    MatrixMultiplyBy(*this, axes);
    QuaternionToMatrix(step, rotation);
    MatrixMultiplyBy(*this, step);
    step.SetTranslation(translation);
    MatrixMultiplyBy(*this, step);
}

void TransformByMatrix3(VECTOR3& out, const VECTOR3& v, const MATRIX4& m) {
    out.Vector3Set(v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
                   v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
                   v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]);
}

void TransformPoint(VECTOR3& out, const VECTOR3& v, const MATRIX4& m) {
    VECTOR3 rotated;
    TransformByMatrix3(rotated, v, m);
    out.Vector3Set(rotated.x + m.m[3][0], rotated.y + m.m[3][1], rotated.z + m.m[3][2]);
}

void BuildMatrixFromDirectionUp(MATRIX4& m, const VECTOR3& direction, const VECTOR3& up) {
    VECTOR3 side, forward, top;
    VectorCross(side, up, direction);
    VectorNormalizeTo(side, side);
    VectorNormalizeTo(forward, direction);
    // Forward and side are perpendicular unit vectors, so their cross product already has unit
    // length and needs no normalising. With direction (0, 0, 1) and up (0, 1, 0), side is (1, 0,
    // 0) and top is (0, 1, 0), the identity orientation.
    VectorCross(top, forward, side);
    const VECTOR3* rows[3] = {&side, &top, &forward};
    for (int r = 0; r < 3; ++r) {
        m.m[r][0] = rows[r]->x;
        m.m[r][1] = rows[r]->y;
        m.m[r][2] = rows[r]->z;
        m.m[r][3] = 0;
    }
    // The first three elements of row 3 are not written, so a caller that passes a fresh matrix
    // has to set the translation itself.
    m.m[3][3] = 1;
}

void QuaternionToMatrix(MATRIX4& m, const QUATERNION& q) {
    // The turning sense is opposite to that of SetRotation: x = y = 0 with z = w = 0.7071 gives
    // m[0][1] = -1 and m[1][0] = 1, which is SetRotationZ of minus a quarter turn. Code that mixes
    // quaternions with axis angles has to allow for the sign.
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    m = MATRIX4::Zero;
    m.m[0][0] = 1 - 2 * (y * y + z * z);
    m.m[0][1] = 2 * (x * y - z * w);
    m.m[0][2] = 2 * (y * w + z * x);
    m.m[1][0] = 2 * (x * y + z * w);
    m.m[1][1] = 1 - 2 * (x * x + z * z);
    m.m[1][2] = 2 * (y * z - x * w);
    m.m[2][0] = 2 * (z * x - y * w);
    m.m[2][1] = 2 * (y * z + x * w);
    m.m[2][2] = 1 - 2 * (x * x + y * y);
    m.m[3][3] = 1;
}
