#include "base/packed_positions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace GAME {

namespace {

// Bit fields gathered least significant bit first into two words (a
// record's fields reach at most bit 127), then stored as bytes: the bytes a
// field-by-field OR into zeroed bytes would give.
struct BIT_FIELDS {
    std::uint64_t words[2] = {0, 0};

    // The low width bits of value (width 1-64) at position.
    void Put(int position, int width, std::uint64_t value) {
        if (width < 64)
            value &= (std::uint64_t{1} << width) - 1u;
        const int word = position >> 6, shift = position & 63;
        words[word] |= value << shift;
        if (shift != 0 && shift + width > 64)
            words[word + 1] |= value >> (64 - shift);
    }
    void Store(std::uint8_t* out, int size) const {
        if constexpr (std::endian::native == std::endian::little) {
            // The words' bytes in memory are the bytes in order.
            std::memcpy(out, words, static_cast<std::size_t>(size));
        } else {
            for (int i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(words[i >> 3] >> (8 * (i & 7)));
        }
    }
};

std::uint64_t GetBits(const std::uint8_t* in, int position, int width) {
    std::uint64_t value = 0;
    for (int done = 0; done < width;) {
        const int bit = position + done;
        const int take = std::min(8 - (bit & 7), width - done);
        const auto part = (static_cast<unsigned>(in[bit >> 3]) >> (bit & 7)) & ((1u << take) - 1u);
        value |= static_cast<std::uint64_t>(part) << done;
        done += take;
    }
    return value;
}

std::int64_t SignExtend(std::uint64_t value, int width) {
    const std::uint64_t top = std::uint64_t{1} << (width - 1);
    return static_cast<std::int64_t>(value ^ top) - static_cast<std::int64_t>(top);
}

constexpr std::int64_t FieldMin(int width, bool isSigned) {
    return isSigned ? -(std::int64_t{1} << (width - 1)) : 0;
}

constexpr std::int64_t FieldMax(int width, bool isSigned) {
    return (std::int64_t{1} << (isSigned ? width - 1 : width)) - 1;
}

#if !(defined(__x86_64__) || defined(_M_X64))
// std::nearbyint in the default rounding mode, without its library call:
// below 2^23 adding and taking away 2^23 (with the value's sign) leaves the
// nearest whole number, ties to even; from 2^23 on every float is whole.
inline float NearestEven(float value) {
    if (!(std::fabs(value) < 8388608.0f))
        return value;
    const float shift = std::copysign(8388608.0f, value);
    return (value + shift) - shift;
}
#endif

// The product in single precision, rounded to nearest (ties to even) and
// clamped to the field. A NaN product stores zero. The field's width is a
// constant, so its bounds are too.
template <int WIDTH, bool SIGNED>
inline std::int64_t Quantise(float value, float scale) {
    const float product = value * scale;
    constexpr auto lo = static_cast<float>(FieldMin(WIDTH, SIGNED));
    constexpr auto hi = static_cast<float>(FieldMax(WIDTH, SIGNED));
    // std::clamp's choices, in registers; a NaN passes through.
    const float clamped = product < lo ? lo : hi < product ? hi : product;
#if defined(__x86_64__) || defined(_M_X64)
    // The processor's conversion rounds to nearest, ties to even, in the
    // default rounding mode; a NaN converts to the lowest value, which no clamped
    // product reaches (the fields are at most 25 bits).
    static_assert(WIDTH <= 32);
    const std::int64_t whole = _mm_cvtss_si64(_mm_set_ss(clamped));
    return whole == std::numeric_limits<std::int64_t>::min() ? 0 : whole;
#else
    if (std::isnan(product))
        return 0;
    return static_cast<std::int64_t>(NearestEven(clamped));
#endif
}

template <int WIDTH>
inline void PutSigned(BIT_FIELDS& out, int position, float value, float scale) {
    out.Put(position, WIDTH, static_cast<std::uint64_t>(Quantise<WIDTH, true>(value, scale)));
}

float GetSigned(const std::uint8_t* in, int position, int width, double unit) {
    return static_cast<float>(static_cast<double>(SignExtend(GetBits(in, position, width), width)) * unit);
}

// The bit layout shared by the two direction formats: two stored components
// of `width` bits, the index of the largest between them, then its sign.
struct DIRECTION_FORMAT {
    int width;
    float scale;
    double unit;
};

constexpr DIRECTION_FORMAT DIRECTION{14, 5000.0f, 0.0002};
constexpr DIRECTION_FORMAT DIRECTION_FINE{22, 1000000.0f, 0.000001};

// Indices of the two stored components by the index of the largest.
constexpr int STORED[3][2] = {{1, 2}, {0, 2}, {0, 1}};

template <DIRECTION_FORMAT format>
inline void PackDirectionAs(BIT_FIELDS& out, const float v[3]) {
    constexpr int w = format.width;
    const std::int64_t q0 = Quantise<w, true>(v[0], format.scale);
    const std::int64_t q1 = Quantise<w, true>(v[1], format.scale);
    const std::int64_t q2 = Quantise<w, true>(v[2], format.scale);
    // The largest magnitude, ties keeping the lower index; the stored two
    // as STORED gives them, chosen in registers.
    const std::int64_t m0 = std::llabs(q0), m1 = std::llabs(q1), m2 = std::llabs(q2);
    const bool over1 = m1 > m0;
    const std::int64_t m01 = over1 ? m1 : m0;
    const bool over2 = m2 > m01;
    const int index = over2 ? 2 : over1 ? 1 : 0;
    const std::int64_t largest = over2 ? q2 : over1 ? q1 : q0;
    const std::int64_t first = index == 0 ? q1 : q0;
    const std::int64_t second = over2 ? q1 : q2;
    out.Put(0, w, static_cast<std::uint64_t>(first));
    out.Put(w, 2, static_cast<std::uint64_t>(index));
    out.Put(w + 2, w, static_cast<std::uint64_t>(second));
    out.Put(2 * w + 2, 1, largest < 0 ? 1u : 0u);
}

void UnpackDirectionAs(const DIRECTION_FORMAT& format, const std::uint8_t* in, float v[3]) {
    const int w = format.width;
    const auto index = static_cast<int>(GetBits(in, w, 2));
    if (index == 3) {
        v[0] = v[1] = v[2] = 0.0f;
        return;
    }
    const float p = GetSigned(in, 0, w, format.unit);
    const float q = GetSigned(in, w + 2, w, format.unit);
    const double rest = 1.0 - static_cast<double>(p) * p - static_cast<double>(q) * q;
    auto largest = static_cast<float>(rest > 0.0 ? std::sqrt(rest) : 0.0);
    if (GetBits(in, 2 * w + 2, 1) != 0)
        largest = -largest;
    v[index] = largest;
    v[STORED[index][0]] = p;
    v[STORED[index][1]] = q;
}

// The quadratic in the middle component t of the second axis whose roots
// RebuildSecondAxis builds on: t = (-o -+ sqrt(d)) / 2, p and q the forward
// axis's components at the last and middle indices, e = x times its
// component at g. False for damaged data (g of 3, a zero forward axis).
struct SECOND_AXIS_QUADRATIC {
    double p, q, e, h, m, o, d;
};

bool SecondAxisQuadratic(const float a[3], double x, int g, SECOND_AXIS_QUADRATIC& out) {
    double p = 0.0, q = 0.0, e = 0.0;
    switch (g) {
        case 0:
            p = a[2], q = a[1], e = x * a[0];
            break;
        case 1:
            p = a[2], q = a[0], e = x * a[1];
            break;
        case 2:
            p = a[1], q = a[0], e = x * a[2];
            break;
        default:
            return false;
    }
    const double h = 1.0 - x * x;
    const double norm = p * p + q * q;
    if (!(norm > 0.0))
        return false;
    const double m = 1.0 / norm;
    const double o = 2.0 * q * e * m;
    out = {p, q, e, h, m, o, o * o - 4.0 * m * (e * e - p * p * h)};
    return true;
}

// Rebuilds the second axis from its component x at index g, the sign of its
// component at the other unknown index and the forward axis a, with each
// root of the quadratic (root 0 in first, root 1 in second; either may be
// null). Damaged data gives the zero vector.
void RebuildSecondAxis(const float a[3], double x, int g, bool negative, double first[3], double second[3]) {
    double* const outs[2] = {first, second};
    for (double* out : outs)
        if (out != nullptr)
            out[0] = out[1] = out[2] = 0.0;
    SECOND_AXIS_QUADRATIC quad;
    if (!SecondAxisQuadratic(a, x, g, quad))
        return;
    const double o = quad.o, d = quad.d;
    const double r = d > 0.0 ? std::sqrt(d) : 0.0;
    for (int root = 0; root < 2; ++root) {
        double* const out = outs[root];
        if (out == nullptr)
            continue;
        const double t = root == 1 ? (r - o) / 2.0 : (-o - r) / 2.0;
        const double rest = 1.0 - x * x - t * t;
        double u = rest > 0.0 ? std::sqrt(rest) : 0.0;
        if (negative)
            u = -u;
        switch (g) {
            case 0:
                out[0] = x, out[1] = t, out[2] = u;
                break;
            case 1:
                out[0] = t, out[1] = x, out[2] = u;
                break;
            default:
                out[0] = t, out[1] = u, out[2] = x;
                break;
        }
    }
}

double SquaredDistance(const double candidate[3], const float b[3]) {
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double delta = candidate[k] - b[k];
        sum += delta * delta;
    }
    return sum;
}

// Index of the largest magnitude of a, ties keeping the lower index.
int LargestIndex(const float a[3]) {
    const float x = std::fabs(a[0]), y = std::fabs(a[1]), z = std::fabs(a[2]);
    if (z > std::max(x, y))
        return 2;
    return y > x ? 1 : 0;
}

// Index of the stored component of the second axis, never that of a's largest.
int StoredIndex(int largest, const float b[3]) {
    const float x = std::fabs(b[0]), y = std::fabs(b[1]), z = std::fabs(b[2]);
    switch (largest) {
        case 0:
            return y < z ? 1 : 2;
        case 1:
            return x < z ? 0 : 2;
        default:
            return x >= y ? 1 : 0;
    }
}

// The root RebuildSecondAxis(a, b[g], g, ...) gives nearer b, told by the
// side of the roots' midpoint b lies on, or -1 where that is not sure.
// With the roots r apart, b's middle component t lies within
// eta = 2 f / (norm r) of one root, f bounding the quadratic at t from how far
// a and b are off unit and off perpendicular; that root's squared distance
// from b is at most eta^2 + ((|b.b - 1| + eta (2 |t| + eta)) / |u|)^2 (u,
// b's last component, and the root's differ by their squares' difference
// over |u| at most), the other's at least (r - eta)^2. Where eta <= r / 4
// and the second bound is over twice the first, the nearer root is the one
// on b's side of the midpoint, as the rebuild finds it, with margins far
// beyond the rounding of either (r of 1e-3 at least). Both tests are made
// on r^2 norm^2 = 4 spread, without roots or divides; they pass for
// nearly every orientation a model gives, level ones with a little pitch
// included, and skip the rebuild's divide and three roots.
int NearerRootBySide(const float a[3], const float b[3], int g) {
    constexpr double kDrift = 2e-6;
    const double a0 = a[0], a1 = a[1], a2 = a[2], b0 = b[0], b1 = b[1], b2 = b[2];
    const double aa = std::fabs(a0 * a0 + a1 * a1 + a2 * a2 - 1.0);
    const double bb = std::fabs(b0 * b0 + b1 * b1 + b2 * b2 - 1.0);
    const double ab = std::fabs(a0 * b0 + a1 * b1 + a2 * b2);
    if (!(aa <= kDrift && bb <= kDrift && ab <= kDrift))
        return -1;
    // As in RebuildSecondAxis: t is at q's index, u at p's.
    const double x = b[g];
    const double p = g == 2 ? a1 : a2;
    const double q = g == 0 ? a1 : a0;
    const double t = g == 0 ? b1 : b0;
    const double u = g == 2 ? b1 : b2;
    const double e = x * a[g];
    const double h = 1.0 - x * x;
    // norm is at least a's largest component squared (g is never its index).
    const double norm = p * p + q * q;
    const double spread4 = 4.0 * (q * q * e * e - norm * (e * e - p * p * h));
    // |f| <= p^2 |b.b - 1| + (a.b)^2 + 2 |a.b| |p| |u|, with p^2 <= 1 + aa, u^2 <= 1 + bb.
    const double f = (1.0 + aa) * bb + ab * ab + 2.0 * ab * (1.0 + aa + bb);
    // r^2 norm^2 = spread4; eta^2 norm^4 r^2 = 4 f^2 norm^2.
    const double fn2 = 4.0 * f * f * norm * norm;
    const double tt = 2.0 * std::fabs(t) + 0.51;
    const double far = 0.5625 * spread4 * spread4 * u * u;  // (3r/4)^2, times norm^4 r^2 u^2
    const double near = fn2 * u * u + 2.0 * bb * bb * spread4 * norm * norm + 2.0 * fn2 * tt * tt;
    if (!(spread4 >= 4e-6 * norm * norm && 64.0 * f * f * norm * norm <= spread4 * spread4 &&
          far > 2.0 * near))
        return -1;
    // The midpoint is -q e / norm; root 0 is the lower.
    return t * norm < -q * e ? 0 : 1;
}

// True where the quadratic's roots are sure to coincide, known without
// building it: the forward axis has no component at the rebuilt last index
// (p) and x times its component at g (e) is zero, everything finite, so
// SecondAxisQuadratic's o and d are exactly zero (a level forward axis with
// the second axis straight up). NearerRoot answers root 1 there, and
// NearerRootBySide never answers (its spread is zero).
bool CoincidentRoots(const float a[3], const float b[3], int g) {
    const float p = g == 2 ? a[1] : a[2];
    const float q = g == 0 ? a[1] : a[0];
    const float x = b[g];
    // The product of two finite floats is exact in double, so e is zero
    // just where one of them is.
    return p == 0.0f && (x == 0.0f || a[g] == 0.0f) && q != 0.0f && std::isfinite(q) && std::isfinite(x) &&
           std::isfinite(a[g]) && !std::isnan(b[0] + b[1] + b[2]);
}

// The root RebuildSecondAxis gives nearer b, ties to root 1. Coincident
// roots (a forward axis without a component at the rebuilt last index, as
// a level one has) build the same axis twice, so the tie gives root 1 without
// building them, unless a not-a-number in b makes both distances NaN. Kept
// out of line: the packer reaches it only where the quick tests fail.
[[gnu::noinline, gnu::cold]] int NearerRoot(const float a[3], const float b[3], int g, bool negative) {
    SECOND_AXIS_QUADRATIC quad;
    if (SecondAxisQuadratic(a, b[g], g, quad) && quad.d <= 0.0 && !std::isnan(b[0] + b[1] + b[2]))
        return 1;
    double candidate0[3], candidate1[3];
    RebuildSecondAxis(a, b[g], g, negative, candidate0, candidate1);
    return SquaredDistance(candidate0, b) >= SquaredDistance(candidate1, b) ? 1 : 0;
}

constexpr float ORIENTATION_SCALE = 1000000.0f;
constexpr double ORIENTATION_UNIT = 0.000001;

}  // namespace

void PackPositionFine(std::uint8_t* out, const float v[3]) {
    BIT_FIELDS bits;
    PutSigned<25>(bits, 0, v[0], 62.5f);
    PutSigned<25>(bits, 25, v[1], 62.5f);
    bits.Put(50, 22, static_cast<std::uint64_t>(Quantise<22, false>(v[2] + 500.0f, 62.5f)));
    bits.Store(out, POSITION_FINE_SIZE);
}

void UnpackPositionFine(const std::uint8_t* in, float v[3]) {
    v[0] = GetSigned(in, 0, 25, 0.016);
    v[1] = GetSigned(in, 25, 25, 0.016);
    v[2] = static_cast<float>(static_cast<double>(GetBits(in, 50, 22)) * 0.016 - 500.0);
}

void PackPositionCoarse(std::uint8_t* out, const float v[3]) {
    BIT_FIELDS bits;
    PutSigned<24>(bits, 0, v[0], 31.25f);
    PutSigned<24>(bits, 24, v[1], 31.25f);
    bits.Put(48, 8, static_cast<std::uint64_t>(Quantise<8, false>(v[2] + 500.0f, 0.04f)));
    bits.Store(out, POSITION_COARSE_SIZE);
}

void UnpackPositionCoarse(const std::uint8_t* in, float v[3]) {
    v[0] = GetSigned(in, 0, 24, 0.032);
    v[1] = GetSigned(in, 24, 24, 0.032);
    v[2] = static_cast<float>(static_cast<double>(GetBits(in, 48, 8)) * 25.0 - 500.0);
}

void PackOffsetShort(std::uint8_t* out, const float v[3]) {
    BIT_FIELDS bits;
    PutSigned<14>(bits, 0, v[1], 40.0f);
    PutSigned<14>(bits, 14, v[2], 40.0f);
    PutSigned<12>(bits, 28, v[0], 40.0f);
    bits.Store(out, OFFSET_SHORT_SIZE);
}

void UnpackOffsetShort(const std::uint8_t* in, float v[3]) {
    v[1] = GetSigned(in, 0, 14, 0.025);
    v[2] = GetSigned(in, 14, 14, 0.025);
    v[0] = GetSigned(in, 28, 12, 0.025);
}

void PackDirection(std::uint8_t* out, const float v[3]) {
    BIT_FIELDS bits;
    PackDirectionAs<DIRECTION>(bits, v);
    bits.Store(out, DIRECTION_SIZE);
}

void UnpackDirection(const std::uint8_t* in, float v[3]) {
    UnpackDirectionAs(DIRECTION, in, v);
}

void PackDirectionFine(std::uint8_t* out, const float v[3]) {
    BIT_FIELDS bits;
    PackDirectionAs<DIRECTION_FINE>(bits, v);
    bits.Store(out, DIRECTION_FINE_SIZE);
}

void UnpackDirectionFine(const std::uint8_t* in, float v[3]) {
    UnpackDirectionAs(DIRECTION_FINE, in, v);
}

void PackOrientation(std::uint8_t* out, const float a[3], const float b[3]) {
    BIT_FIELDS bits;
    PackDirectionAs<DIRECTION_FINE>(bits, a);
    const int g = StoredIndex(LargestIndex(a), b);
    const int w = g == 2 ? 1 : 2;
    const bool negative = b[w] < 0.0f;
    int root = CoincidentRoots(a, b, g) ? 1 : NearerRootBySide(a, b, g);
    if (root < 0)
        root = NearerRoot(a, b, g, negative);
    bits.Put(47, 1, negative ? 1u : 0u);
    PutSigned<21>(bits, 48, b[g], ORIENTATION_SCALE);
    bits.Put(69, 1, static_cast<std::uint64_t>(root));
    bits.Put(70, 2, static_cast<std::uint64_t>(g));
    bits.Store(out, ORIENTATION_SIZE);
}

void UnpackOrientation(const std::uint8_t* in, float a[3], float b[3]) {
    UnpackDirectionAs(DIRECTION_FINE, in, a);
    const double x = static_cast<double>(SignExtend(GetBits(in, 48, 21), 21)) * ORIENTATION_UNIT;
    double rebuilt[3];
    const bool second = GetBits(in, 69, 1) != 0;
    RebuildSecondAxis(a, x, static_cast<int>(GetBits(in, 70, 2)), GetBits(in, 47, 1) != 0,
                      second ? nullptr : rebuilt, second ? rebuilt : nullptr);
    for (int k = 0; k < 3; ++k) b[k] = static_cast<float>(rebuilt[k]);
}

void UnpackOrientationMatrix(const std::uint8_t* in, float a[3], float b[3], float c[3]) {
    UnpackOrientation(in, a, b);
    c[0] = b[1] * a[2] - b[2] * a[1];
    c[1] = b[2] * a[0] - b[0] * a[2];
    c[2] = b[0] * a[1] - b[1] * a[0];
}

std::uint32_t PackHitPoint(int a, int b, int c) {
    const auto field = [](int value, int width, int position) {
        const int lo = -(1 << (width - 1)), hi = (1 << (width - 1)) - 1;
        const auto bits = static_cast<std::uint32_t>(std::clamp(value, lo, hi)) & ((1u << width) - 1u);
        return bits << position;
    };
    return field(c, 9, 0) | field(b, 12, 9) | field(a, 11, 21);
}

void UnpackHitPoint(std::uint32_t word, int* a, int* b, int* c) {
    *c = static_cast<int>(SignExtend(word & 0x1FFu, 9));
    *b = static_cast<int>(SignExtend((word >> 9) & 0xFFFu, 12));
    *a = static_cast<int>(SignExtend(word >> 21, 11));
}

}  // namespace GAME
