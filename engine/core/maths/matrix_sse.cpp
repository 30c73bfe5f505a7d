// SSE versions of the 4x4 product and inverse (single precision).

#include "core/maths/matrix_routines.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace MATRIX_ROUTINES {

#if defined(__SSE__)

namespace {

struct ROWS {
    __m128 r[4];
};

ROWS Load(const MATRIX4& a) {
    return {{_mm_loadu_ps(a.m[0]), _mm_loadu_ps(a.m[1]), _mm_loadu_ps(a.m[2]), _mm_loadu_ps(a.m[3])}};
}

void Save(MATRIX4& out, const ROWS& rows) {
    for (int i = 0; i < 4; ++i) _mm_storeu_ps(out.m[i], rows.r[i]);
}

// Both matrices are in registers before anything is stored, so out may be a or b.
void SseMultiply(MATRIX4& out, const MATRIX4& a, const MATRIX4& b) {
    const ROWS ra = Load(a), rb = Load(b);
    ROWS result;
    for (int i = 0; i < 4; ++i) {
        const __m128 row = ra.r[i];
        __m128 sum = _mm_mul_ps(_mm_shuffle_ps(row, row, _MM_SHUFFLE(0, 0, 0, 0)), rb.r[0]);
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(row, row, _MM_SHUFFLE(1, 1, 1, 1)), rb.r[1]));
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(row, row, _MM_SHUFFLE(2, 2, 2, 2)), rb.r[2]));
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(row, row, _MM_SHUFFLE(3, 3, 3, 3)), rb.r[3]));
        result.r[i] = sum;
    }
    Save(out, result);
}

void SseMultiplyBy(MATRIX4& a, const MATRIX4& b) {
    SseMultiply(a, a, b);
}

void SsePreMultiplyBy(MATRIX4& a, const MATRIX4& b) {
    const MATRIX4 copy = a;
    SseMultiply(a, b, copy);
}

// 2x2 determinants p[l] q[r] - q[l] p[r] of rows p and q, lane by lane, for
// the column pairs (l, r) picked by the two shuffles.
template <int LEFT, int RIGHT>
__m128 Pairs(__m128 p, __m128 q) {
    const __m128 left = _mm_mul_ps(_mm_shuffle_ps(p, p, LEFT), _mm_shuffle_ps(q, q, RIGHT));
    const __m128 right = _mm_mul_ps(_mm_shuffle_ps(q, q, LEFT), _mm_shuffle_ps(p, p, RIGHT));
    return _mm_sub_ps(left, right);
}

// Column pairs (0,1), (0,2), (0,3), (1,2) ...
__m128 PairsLow(__m128 p, __m128 q) {
    return Pairs<_MM_SHUFFLE(1, 0, 0, 0), _MM_SHUFFLE(2, 3, 2, 1)>(p, q);
}
// ... and (1,3), (2,3) in the two low lanes.
__m128 PairsHigh(__m128 p, __m128 q) {
    return Pairs<_MM_SHUFFLE(0, 0, 2, 1), _MM_SHUFFLE(0, 0, 3, 3)>(p, q);
}

// Inverse by cofactors built from the 2x2 determinants of rows 0-1 (s) and
// rows 2-3 (c); the determinant comes from the first row's cofactors.
void SseInvert(MATRIX4& a) {
    ROWS rows = Load(a);
    const __m128 s = PairsLow(rows.r[0], rows.r[1]), s2 = PairsHigh(rows.r[0], rows.r[1]);
    const __m128 c = PairsLow(rows.r[2], rows.r[3]), c2 = PairsHigh(rows.r[2], rows.r[3]);
    // d[n] = (c_n, c_n, s_n, s_n)
    const __m128 d[6] = {
        _mm_shuffle_ps(c, s, _MM_SHUFFLE(0, 0, 0, 0)),   _mm_shuffle_ps(c, s, _MM_SHUFFLE(1, 1, 1, 1)),
        _mm_shuffle_ps(c, s, _MM_SHUFFLE(2, 2, 2, 2)),   _mm_shuffle_ps(c, s, _MM_SHUFFLE(3, 3, 3, 3)),
        _mm_shuffle_ps(c2, s2, _MM_SHUFFLE(0, 0, 0, 0)), _mm_shuffle_ps(c2, s2, _MM_SHUFFLE(1, 1, 1, 1)),
    };
    // col[k] = column k of a with its rows in the order 1, 0, 3, 2
    __m128 col[4] = {rows.r[0], rows.r[1], rows.r[2], rows.r[3]};
    _MM_TRANSPOSE4_PS(col[0], col[1], col[2], col[3]);
    for (__m128& v : col) v = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1));

    const __m128 plusMinus = _mm_set_ps(-0.0f, 0.0f, -0.0f, 0.0f);
    const __m128 minusPlus = _mm_set_ps(0.0f, -0.0f, 0.0f, -0.0f);
    auto term = [](__m128 x, __m128 dx, __m128 y, __m128 dy, __m128 z, __m128 dz, __m128 sign) {
        const __m128 sum = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(x, dx), _mm_mul_ps(y, dy)), _mm_mul_ps(z, dz));
        return _mm_xor_ps(sum, sign);
    };
    ROWS inverse;
    inverse.r[0] = term(col[1], d[5], col[2], d[4], col[3], d[3], plusMinus);
    inverse.r[1] = term(col[0], d[5], col[2], d[2], col[3], d[1], minusPlus);
    inverse.r[2] = term(col[0], d[4], col[1], d[2], col[3], d[0], plusMinus);
    inverse.r[3] = term(col[0], d[3], col[1], d[1], col[2], d[0], minusPlus);

    float determinant = 0;
    for (int k = 0; k < 4; ++k) determinant += a.m[0][k] * _mm_cvtss_f32(inverse.r[k]);
    const __m128 scale = _mm_set1_ps(1.0f / determinant);
    for (__m128& row : inverse.r) row = _mm_mul_ps(row, scale);
    Save(a, inverse);
}

void SseInverse(MATRIX4& out, const MATRIX4& a) {
    out = a;
    SseInvert(out);
}

}  // namespace

constinit const bool haveSse = true;
constinit const MATRIX_OPERATIONS sse = {
    SseMultiply,          SseMultiplyBy,        SsePreMultiplyBy,    GenericMultiplyRotation,
    GenericMultiply3x3By, GenericMultiply3x4By, GenericTransform3x4, SseInvert,
    SseInverse,
};

#else

constinit const bool haveSse = false;
constinit const MATRIX_OPERATIONS sse = {
    GenericMultiply,         GenericMultiplyBy,    GenericPreMultiplyBy,
    GenericMultiplyRotation, GenericMultiply3x3By, GenericMultiply3x4By,
    GenericTransform3x4,     GenericInvert,        GenericInverse,
};

#endif

}  // namespace MATRIX_ROUTINES
