/*
 * Checks the maths library in layers: fast square root and reciprocal against double precision,
 * then vectors, matrices, quaternions, and finally the tables of matrix routines. Small helpers
 * turn a vector or matrix comparison into per-element EXPECT_NEAR checks, and Transform fixes the
 * convention the matrix tests share: points are row vectors and the translation sits in row 3. The
 * generic routine table serves as the reference for the SSE one. Tests of the acceleration level
 * change state shared by the whole process, so they run on a fixture that detects the real
 * processor again after each test.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "core/maths/algebra.h"
#include "core/maths/fast_math.h"
#include "core/maths/matrix.h"
#include "core/maths/matrix_routines.h"
#include "core/maths/quaternion.h"
#include "core/maths/vector.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The 3x3 product goes into a separate r before row 3 is added, so p stays untouched and a literal
// can be passed.
VECTOR3 Transform(const VECTOR3& p, const MATRIX4& m) {  // p as a point (w = 1)
    VECTOR3 r;
    TransformByMatrix3(r, p, m);
    return {r.x + m.m[3][0], r.y + m.m[3][1], r.z + m.m[3][2]};
}

void ExpectVector(const VECTOR3& v, float x, float y, float z, float tolerance = 1e-5f) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// With a tolerance of 0 the elements have to be equal, which some tests use to demand the same
// result bit for bit instead of a close one.
void ExpectMatrixNear(const MATRIX4& a, const MATRIX4& b, float tolerance) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], tolerance) << "element " << r << "," << c;
}

// The exact value must be positive: the division keeps its sign, so a negative one would give a
// negative error that passes any upper bound.
double RelativeError(float approx, double exact) {
    return std::abs(approx - exact) / exact;
}

// ---------------------------------------------------------------- fast maths

TEST(FastMath, KnownValues) {
    EXPECT_LT(RelativeError(FastSqrt(1.0f), 1.0), 4e-5);
    EXPECT_LT(RelativeError(FastSqrt(4.0f), 2.0), 4e-5);
    EXPECT_LT(RelativeError(FastSqrt(0.25f), 0.5), 4e-5);
    EXPECT_LT(RelativeError(FastReciprocal(FastSqrt(2.0f)), 1.0 / std::sqrt(2.0)), 6e-4);
    // The vector has length 5, hence 0.2. The bound lies just above the sum of the root's 4e-5 and
    // the reciprocal's 6e-4.
    EXPECT_LT(RelativeError(FastInverseLength({3, 0, 4}), 0.2), 6.5e-4);
}

// Every float in [1, 4) covers both exponent parities and every table entry;
// other binades differ only by the exponent term.
TEST(FastMath, ErrorBoundsOverWholeTables) {
    double worstSqrt = 0, worstReciprocal = 0;
    // Consecutive bit patterns of positive floats are consecutive floats, so counting the integer
    // up visits each value once. From 1 to 4 there are two binades of 2^23 values, about 16.8
    // million rounds.
    for (std::uint32_t bits = std::bit_cast<std::uint32_t>(1.0f); bits < std::bit_cast<std::uint32_t>(4.0f);
         ++bits) {
        const float x = std::bit_cast<float>(bits);
        worstSqrt = std::max(worstSqrt, RelativeError(FastSqrt(x), std::sqrt(double(x))));
        // One binade already holds every mantissa, and a reciprocal does not depend on whether the
        // exponent is odd or even, so [1, 2) is enough here.
        if (x < 2.0f)
            worstReciprocal = std::max(worstReciprocal, RelativeError(FastReciprocal(x), 1.0 / x));
    }
    EXPECT_LT(worstSqrt, 4e-5);
    EXPECT_LT(worstReciprocal, 6e-4);

    // The factor 3.7 is not a power of two, so the mantissa changes along with the exponent from
    // step to step. The limits keep 1 / x within the normal float range at both ends.
    for (float x = 1e-30f; x < 1e30f; x *= 3.7f) {
        EXPECT_LT(RelativeError(FastSqrt(x), std::sqrt(double(x))), 4e-5) << x;
        EXPECT_LT(RelativeError(FastReciprocal(x), 1.0 / x), 6e-4) << x;
    }
}

// ------------------------------------------------------------------- vectors

TEST(Vector, HelpersAndCross) {
    VECTOR3 v{1, 2, 3}, out{};
    v.VectorAdd({1, 1, 1});
    ExpectVector(v, 2, 3, 4);
    VectorDivide(out, v, 2);
    ExpectVector(out, 1, 1.5f, 2);
    VectorScaleBy(out, 3, v);
    ExpectVector(out, 6, 9, 12);
    // 2 * 2 + 3 * 3 + 4 * 4 = 29.
    EXPECT_FLOAT_EQ(VectorLengthSquaredOf(v), 29);

    // The first three rows are the cyclic products of the axes and fix the handedness. The last
    // has three distinct components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
    struct CASE {
        VECTOR3 a, b, cross;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
    };
    for (const CASE& c : cases) {
        VectorCross(out, c.a, c.b);
        ExpectVector(out, c.cross.x, c.cross.y, c.cross.z);
    }
    VECTOR3 a{1, 2, 3};
    // Storing x before y is computed would break this: y would become 3*4 - (-3)*6 = 30 instead of
    // 6.
    VectorCross(a, a, {4, 5, 6});  // output aliasing an input
    ExpectVector(a, -3, 6, -3);
}

TEST(Vector, NormalizeKeepsTinyVectors) {
    // Starting from nines shows that the zero vector is really written to the output, not merely
    // skipped.
    VECTOR3 out{9, 9, 9};
    VectorNormalizeTo(out, {0, 0, 0});
    ExpectVector(out, 0, 0, 0, 0);
    // A vector this short comes back unchanged, not stretched to unit length, and the tolerance of
    // 0 demands the exact value. Callers therefore can't take a unit result for granted.
    VectorNormalizeTo(out, {0, 4e-6f, 0});
    ExpectVector(out, 0, 4e-6f, 0, 0);
    VectorNormalizeTo(out, {0, 3, 4});
    ExpectVector(out, 0, 0.6f, 0.8f);
}

// ------------------------------------------------------------------ matrices

TEST(Matrix, TransformPointTurnsThenAddsTheTranslationRowInPlace) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[0][0] = 0, m.m[0][1] = 1;   // x turns into y
    m.m[1][0] = -1, m.m[1][1] = 0;  // y turns into -x
    m.m[3][0] = 10, m.m[3][1] = 20, m.m[3][2] = 30;
    VECTOR3 point{1, 2, 3};
    // x = 1*0 + 2*(-1) + 10 = 8 and y = 1*1 + 2*0 + 20 = 21. Source and destination are the same
    // vector, so a routine that stored x early would compute y from 8 and get 28.
    TransformPoint(point, point, m);
    ExpectVector(point, 8, 21, 33);
}

TEST(Matrix, RowVectorConventionAndProductOrder) {
    MATRIX4 t, r, tr, rt;
    t.SetTranslation({1, 0, 0});
    r.SetRotationZ(kPi / 2);  // turns x into y
    ExpectVector(Transform({1, 0, 0}, r), 0, 1, 0);

    // With row vectors the left factor acts first. The point (1, 0, 0) moves to (2, 0, 0) and then
    // turns to (0, 2, 0); in the other order it turns to (0, 1, 0) and then moves to (1, 1, 0).
    MatrixMultiply(tr, t, r);  // translate first, then rotate about the origin
    MatrixMultiply(rt, r, t);  // rotate first, then translate
    ExpectVector(Transform({1, 0, 0}, tr), 0, 2, 0);
    ExpectVector(Transform({1, 0, 0}, rt), 1, 1, 0);
    // The rotation turns the translation row as well: (1, 0, 0) in t has become (0, 1, 0) in the
    // product.
    EXPECT_FLOAT_EQ(tr.m[3][1], 1);  // translation lives in row 3
}

TEST(Matrix, AxisRotationsAgreeWithGeneralRotation) {
    const float angle = 0.7f;
    // Each row starts from the axis that follows the rotation axis in the cycle x, y, z, and a
    // positive angle turns it towards the next one. About y, for instance, z turns towards x,
    // which gives (sin, 0, cos).
    struct CASE {
        void (MATRIX4::*set)(float);
        VECTOR3 axis, from, to;
    } cases[] = {
        {&MATRIX4::SetRotationX, {1, 0, 0}, {0, 1, 0}, {0, std::cos(angle), std::sin(angle)}},
        {&MATRIX4::SetRotationY, {0, 1, 0}, {0, 0, 1}, {std::sin(angle), 0, std::cos(angle)}},
        {&MATRIX4::SetRotationZ, {0, 0, 1}, {1, 0, 0}, {std::cos(angle), std::sin(angle), 0}},
    };
    for (const CASE& c : cases) {
        MATRIX4 axisRotation, general;
        (axisRotation.*c.set)(angle);
        // Agreement of the two builders alone would miss a sign error they share, so the
        // transformed vector is also compared with values worked out by hand.
        general.SetRotation(c.axis, angle);
        ExpectMatrixNear(axisRotation, general, 1e-6f);
        ExpectVector(Transform(c.from, axisRotation), c.to.x, c.to.y, c.to.z);
    }
}

TEST(Matrix, QuaternionMatrixIsTheInverseRotationOfItsAxisAngle) {
    const float angle = 1.1f;
    const VECTOR3 axis{0.48f, 0.6f, 0.64f};  // unit length
    const float s = std::sin(angle / 2);
    MATRIX4 fromQuaternion, fromAxis;
    // A unit quaternion carries half the rotation angle: the axis times sin(angle / 2), and
    // cos(angle / 2) in w.
    QuaternionToMatrix(fromQuaternion, {axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2)});
    // The angle is negated because QuaternionToMatrix turns the opposite way to SetRotation for
    // the same axis and angle. Code that mixes the two has to allow for this.
    fromAxis.SetRotation(axis, -angle);
    ExpectMatrixNear(fromQuaternion, fromAxis, 1e-6f);
}

TEST(Matrix, BuildersAndConstants) {
    MATRIX4 m;
    // Arguments fill the matrix row by row, so argument n lands in row n / 4, column n % 4: 6 is
    // at [1][2] and 12 at [3][0].
    InitMatrix4x4(m, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    EXPECT_EQ(m.m[1][2], 6);
    EXPECT_EQ(m.m[3][0], 12);
    m.SetIdentity();
    ExpectMatrixNear(m, MATRIX4::Identity, 0);
    EXPECT_EQ(MATRIX4::Zero.m[3][3], 0);

    m.SetScale({2, 3, 4});
    ExpectVector(Transform({1, 1, 1}, m), 2, 3, 4);

    // Looking along +z with y up gives the identity orientation; the
    // translation row is kept.
    m = MATRIX4::Zero;
    m.m[3][0] = 7;
    // The direction has length 2, yet the expected rows have unit length, so the builder has to
    // normalise it.
    BuildMatrixFromDirectionUp(m, {0, 0, 2}, {0, 1, 0});
    MATRIX4 expected = MATRIX4::Identity;
    expected.m[3][0] = 7;
    // The matrix started as all zeros, so this 1 has to be written by the builder, unlike the 7
    // that it must leave alone.
    expected.m[3][3] = 1;
    ExpectMatrixNear(m, expected, 1e-6f);
}

TEST(Matrix, ScaleRotationTranslationScalesAlongRotatedAxes) {
    const float h = std::sqrt(0.5f);
    MATRIX4 m;
    // Scale axes turned a quarter turn about z: the factor 2 acts along y.
    m.SetScaleRotationTranslation({{2, 1, 1}, {0, 0, h, h}}, {0, 0, 0, 1}, {5, 6, 7});
    // The y axis is doubled to (0, 2, 0) and then moved by (5, 6, 7), giving (5, 8, 7). The x and
    // z axes below keep length 1, which shows that the factor 2 did not stay on x.
    ExpectVector(Transform({0, 1, 0}, m), 5, 8, 7);
    ExpectVector(Transform({1, 0, 0}, m), 6, 6, 7);
    ExpectVector(Transform({0, 0, 1}, m), 5, 6, 8);
}

// --------------------------------------------------------------- quaternions

TEST(Quaternion, SlerpEndPointsAndMiddle) {
    const float h = std::sqrt(0.5f);
    const QUATERNION identity{0, 0, 0, 1}, quarter{0, 0, h, h};
    QUATERNION out;
    QuaternionSlerp(out, 0, identity, quarter);
    EXPECT_NEAR(out.w, 1, 1e-6f);
    QuaternionSlerp(out, 1, identity, quarter);
    EXPECT_NEAR(out.z, h, 1e-6f);
    EXPECT_NEAR(out.w, h, 1e-6f);
    QuaternionSlerp(out, 0.5f, identity, quarter);  // an eighth turn
    // A quarter turn has a half angle of pi / 4, so halfway along the arc the half angle is pi /
    // 8.
    EXPECT_NEAR(out.z, std::sin(kPi / 8), 1e-6f);
    EXPECT_NEAR(out.w, std::cos(kPi / 8), 1e-6f);

    // q0 . q1 < 0: the shorter arc starts from -q0.
    const QUATERNION negated{0, 0, -h, -h};
    // Here the dot product is -h. The result at 0 is then the negated first quaternion, which is
    // the same rotation, while the second input keeps its sign at 1. Compare rotations, not
    // components, when the inputs may lie on opposite sides.
    QuaternionSlerp(out, 0, identity, negated);
    EXPECT_NEAR(out.w, -1, 1e-6f);
    QuaternionSlerp(out, 1, identity, negated);
    EXPECT_NEAR(out.z, -h, 1e-6f);
    EXPECT_NEAR(out.w, -h, 1e-6f);

    // Nearly equal quaternions interpolate linearly.
    const QUATERNION close{0, 0, 0.01f, std::sqrt(1 - 0.0001f)};
    // A quarter of the way from z = 0 to z = 0.01 is 0.0025. The dot product of the two is about
    // 0.99995.
    QuaternionSlerp(out, 0.25f, identity, close);
    EXPECT_NEAR(out.z, 0.0025f, 1e-7f);
}

// ------------------------------------------------- operation tables, levels

MATRIX4 RandomMatrix(std::mt19937& random) {
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    MATRIX4 m;
    for (auto& row : m.m)
        for (float& e : row) e = value(random);
    // Diagonal elements end up between 3 and 7 and the others stay between -2 and 2, which keeps
    // the inverses tame enough for tight tolerances.
    for (int i = 0; i < 4; ++i) m.m[i][i] += 5;  // well conditioned
    return m;
}

// Row 3 is dropped but the fourth column is kept, so the fourth float of each row can be followed
// through the 3x4 routines.
MATRIX3X4 Rows(const MATRIX4& m) {
    MATRIX3X4 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m.m[i][j];
    return r;
}

void Expect3x4Near(const MATRIX3X4& a, const MATRIX3X4& b, float tolerance) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], tolerance);
}

// Every slot of the SSE table gives the generic result up to float rounding,
// also when the destination is one of the sources.
TEST(MatrixOperations, SseAgreesWithGeneric) {
    const MATRIX_OPERATIONS& g = MATRIX_ROUTINES::generic;
    const MATRIX_OPERATIONS& s = MATRIX_ROUTINES::sse;
    std::mt19937 random(7);
    constexpr float tol = 2e-5f;
    for (int round = 0; round < 50; ++round) {
        const MATRIX4 a = RandomMatrix(random), b = RandomMatrix(random);
        MATRIX4 x, y;
        g.multiply(x, a, b);
        s.multiply(y, a, b);
        // Products sum four terms that can each reach several tens, so they get a hundred times
        // the tolerance used for the small elements of an inverse.
        ExpectMatrixNear(x, y, tol * 100);
        // The in-place forms overwrite their operand, so y is loaded again before each of them.
        y = a;
        s.multiply(y, y, b);  // out is a
        ExpectMatrixNear(x, y, tol * 100);
        y = b;
        s.multiply(y, a, y);  // out is b
        ExpectMatrixNear(x, y, tol * 100);
        y = a;
        s.multiplyBy(y, b);
        ExpectMatrixNear(x, y, tol * 100);
        // The reference is computed anew with b on the left, because preMultiplyBy multiplies from
        // that side: y becomes b * y.
        g.multiply(x, b, a);
        y = a;
        s.preMultiplyBy(y, b);
        ExpectMatrixNear(x, y, tol * 100);

        g.inverse(x, a);
        s.inverse(y, a);
        ExpectMatrixNear(x, y, tol);
        y = a;
        s.invert(y);
        ExpectMatrixNear(x, y, tol);
        // The comparisons above only show that both tables agree. Multiplying a by the inverse
        // checks the generic result itself.
        g.multiply(y, a, x);
        ExpectMatrixNear(y, MATRIX4::Identity, 1e-5f);
    }
}

// The generic 3x3 forms against the 4x4 product of the same numbers.
TEST(MatrixOperations, ThreeByThreeForms) {
    std::mt19937 random(11);
    const MATRIX_OPERATIONS& g = MATRIX_ROUTINES::generic;
    MATRIX4 a = RandomMatrix(random), b = RandomMatrix(random);
    MATRIX4 b3 = b;  // b's 3x3 alone
    // Clearing the fourth row and column and then setting the corner to 1 leaves a matrix with
    // just b's rotation part, so the full product shows what the 3x3 forms should give.
    for (int i = 0; i < 3; ++i) b3.m[i][3] = b3.m[3][i] = 0;
    b3.m[3][3] = 1;
    MATRIX4 full;
    g.multiply(full, a, b3);

    MATRIX4 out;
    g.multiplyRotation(out, a, Rows(b));
    // Only the upper left 3x3 block is multiplied. The fourth column and the translation row have
    // to come through as they were in a.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(out.m[r][c], r < 3 && c < 3 ? full.m[r][c] : a.m[r][c], 1e-4f);

    MATRIX4 inPlace = a;
    // This form is given all of b, not just its rows, and must still match exactly, so b's fourth
    // row and column have no influence.
    g.multiply3x3By(inPlace, b);
    ExpectMatrixNear(inPlace, out, 0);

    MATRIX3X4 rows = Rows(a);
    g.multiply3x4By(rows, Rows(b));
    Expect3x4Near(rows, Rows(out), 0);

    // Rows with a homogeneous fourth coordinate: the 4x4 product's first three
    // columns, the fourth float kept.
    g.multiply(full, a, b);
    MATRIX3X4 transformed;
    // Each row is a vector (x, y, z, w) times b, so b's translation row counts w times. In the 3x3
    // forms above it does not count at all.
    g.transform3x4(transformed, Rows(a), b);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(transformed.m[r][c], full.m[r][c], 1e-4f);
        EXPECT_EQ(transformed.m[r][3], a.m[r][3]);
    }
}

// The list of levels, the chosen level and the generic-only flag outlive a test. Without the
// teardown, the processor support one test makes up would leak into those that follow.
class AccelerationLevels : public ::testing::Test {
protected:
    void TearDown() override {
        PIII_ALGEBRA::SetGenericOnly(false);
        PIII_ALGEBRA::DetectAccelerationLevels();
    }
};

TEST_F(AccelerationLevels, DetectionListsWhatBuildAndProcessorHave) {
    using namespace PIII_ALGEBRA;
    const int sse = MATRIX_ROUTINES::haveSse ? 1 : 0;
    // The support flags are made up, so the result depends only on them and on whether the build
    // has SSE routines. The count is 1 for generic, 1 more for MMX, and 2 more for SSE and SSE2
    // together.
    struct CASE {
        PROCESSOR_SUPPORT support;
        int expectedCount;
        bool genericOnly;
    } cases[] = {
        {{}, 1, true},
        {{true, false, false, false}, 2, false},
        {{true, true, false, false}, 2, false},  // no 3DNow! routines in any build
        {{true, false, true, true}, 2 + 2 * sse, false},
    };
    for (const CASE& c : cases) {
        // The first case leaves generic-only switched on, so the flag is cleared before each
        // detection.
        SetGenericOnly(false);
        DetectAccelerationLevels(c.support);
        EXPECT_EQ(IsGenericOnly(), c.genericOnly);
        EXPECT_EQ(GetAccelerationLevel(), LEVEL_GENERIC);
        for (int level = LEVEL_GENERIC; level <= LEVEL_SSE2; ++level) {
            SetAccelerationLevel(level);
            // A level that is not listed must fall back to generic instead of keeping the level
            // chosen in the previous round. LEVEL_3DNOW meets none of these conditions and so
            // falls back in each case.
            const bool listed = level == LEVEL_GENERIC || (level == LEVEL_MMX && c.support.mmx) ||
                                (level >= LEVEL_SSE && c.expectedCount > 2);
            EXPECT_EQ(GetAccelerationLevel(), listed ? level : LEVEL_GENERIC) << level;
        }
    }
}

TEST_F(AccelerationLevels, SelectionFillsTheTable) {
    using namespace PIII_ALGEBRA;
    SetGenericOnly(false);
    DetectAccelerationLevels({true, false, true, true});
    SetAccelerationLevel(LEVEL_SSE);
    if (MATRIX_ROUTINES::haveSse) {
        EXPECT_EQ(GetAccelerationLevel(), LEVEL_SSE);
        // Choosing a level puts that level's function pointers into the global table, so comparing
        // pointers shows which routines callers will reach.
        EXPECT_EQ(g_MatrixOperations.multiply, MATRIX_ROUTINES::sse.multiply);
        EXPECT_EQ(g_MatrixOperations.invert, MATRIX_ROUTINES::sse.invert);
    }
    SetAccelerationLevel(-1);  // the first listed level
    EXPECT_EQ(GetAccelerationLevel(), LEVEL_GENERIC);
    EXPECT_EQ(g_MatrixOperations.multiply, MATRIX_ROUTINES::generic.multiply);

    // Generic-only wins over every request, and re-applies at once.
    SetAccelerationLevel(LEVEL_MMX);
    SetGenericOnly(true);
    EXPECT_EQ(GetAccelerationLevel(), LEVEL_GENERIC);
    SetAccelerationLevel(LEVEL_SSE2);
    EXPECT_EQ(GetAccelerationLevel(), LEVEL_GENERIC);
    EXPECT_EQ(g_MatrixOperations.multiply, MATRIX_ROUTINES::generic.multiply);

    SetAccelerationLevel(42);
    EXPECT_EQ(GetAccelerationLevel(), LEVEL_GENERIC);
}

TEST_F(AccelerationLevels, ListCopiesLevelsWithNames) {
    using namespace PIII_ALGEBRA;
    CORE::ARRAY<ACCELERATION_LEVEL> levels;
    CORE::ARRAY<CORE::STRING> names;
    levels.Add(LEVEL_3DNOW);  // replaced, not appended to
    DetectAccelerationLevels({true, false, true, true});
    GetAccelerationLevels(levels, names);
    // Four levels are generic, MMX, SSE and SSE2; without SSE routines in the build only the first
    // two remain.
    const int expected = MATRIX_ROUTINES::haveSse ? 4 : 2;
    // These are ASSERTs because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(levels.Count(), expected);
    ASSERT_EQ(names.Count(), expected);
    EXPECT_EQ(levels[0], LEVEL_GENERIC);
    EXPECT_EQ(levels[1], LEVEL_MMX);
    if (expected == 4) {
        EXPECT_EQ(levels[3], LEVEL_SSE2);
    }
    for (int i = 0; i < expected; ++i) EXPECT_STREQ(names[i].c_str(), GetLevelName(levels[i]));
}

#if defined(__x86_64__)
// Every x86-64 processor has SSE and SSE2, and this build their routines.
TEST_F(AccelerationLevels, X86_64OffersTheSseLevels) {
    PIII_ALGEBRA::DetectAccelerationLevels();
    EXPECT_FALSE(PIII_ALGEBRA::IsGenericOnly());
    PIII_ALGEBRA::SetAccelerationLevel(PIII_ALGEBRA::LEVEL_SSE2);
    EXPECT_EQ(PIII_ALGEBRA::GetAccelerationLevel(), PIII_ALGEBRA::LEVEL_SSE2);
    // SSE2 is active at this point, so the generic level read back comes from refusing this
    // request.
    PIII_ALGEBRA::SetAccelerationLevel(PIII_ALGEBRA::LEVEL_3DNOW);
    EXPECT_EQ(PIII_ALGEBRA::GetAccelerationLevel(), PIII_ALGEBRA::LEVEL_GENERIC);
}
#endif

// Level numbers index the names directly, and a number outside 0 to 4 on either side gives
// "unknown".
TEST(AccelerationLevelNames, AllLevels) {
    EXPECT_STREQ(PIII_ALGEBRA::GetLevelName(0), "Intel Pentium or compatible");
    EXPECT_STREQ(PIII_ALGEBRA::GetLevelName(1), "Intel Pentium MMX or compatible");
    EXPECT_STREQ(PIII_ALGEBRA::GetLevelName(2), "AMD Processor with 3D Now! extensions");
    EXPECT_STREQ(PIII_ALGEBRA::GetLevelName(3), "Intel Pentium III/SSE or compatible");
    EXPECT_STREQ(PIII_ALGEBRA::GetLevelName(4), "Intel Pentium 4 or compatible");
    EXPECT_STREQ(PIII_ALGEBRA::GetLevelName(5), "unknown");
    EXPECT_STREQ(PIII_ALGEBRA::GetLevelName(-1), "unknown");
}

}  // namespace
