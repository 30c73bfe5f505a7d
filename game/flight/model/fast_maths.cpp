#include "flight/model/fast_maths.h"

#include <bit>
#include <cmath>

#include "base/sine_table.h"

namespace FLIGHT {
namespace {

constexpr int kReciprocalEntries = 1024;
constexpr int kRootEntries = 16384;

struct TABLES {
    std::uint32_t reciprocal[kReciprocalEntries];
    std::uint32_t root[kRootEntries];

    TABLES() {
        // For a mantissa 1 + i / 1024, the bits of 1 / mantissa with the
        // exponent bias added once more: less the float's exponent bits they
        // are the bits of 1 / x, whatever the exponent.
        for (int i = 0; i < kReciprocalEntries; ++i) {
            const float r = static_cast<float>(1.0 / (1.0 + static_cast<double>(i) / kReciprocalEntries));
            reciprocal[i] = std::bit_cast<std::uint32_t>(r) + (127u << 23);
        }
        // Index: the lowest exponent bit and the top 13 mantissa bits. An odd
        // exponent leaves the root of the mantissa, an even one the root of
        // twice it; plus half the exponent, the bits of the root.
        for (int i = 0; i < kRootEntries; ++i) {
            const bool odd = (i >> 13) != 0;
            const double mantissa = 1.0 + static_cast<double>(i & 0x1FFF) / 8192.0;
            const float root_ = static_cast<float>(std::sqrt(odd ? mantissa : 2.0 * mantissa));
            root[i] = std::bit_cast<std::uint32_t>(root_) - ((odd ? 63u : 64u) << 23);
        }
    }
};

const TABLES& Tables() {
    static const TABLES tables;
    return tables;
}

}  // namespace

float FastSqrt(float x) {
    if (!(x > 0.0f))
        return 0.0f;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    return std::bit_cast<float>(((bits >> 1) & 0x3F800000u) + Tables().root[(bits >> 10) & 0x3FFFu]);
}

float FastSin(float angle) {
    return GAME::TableSin(angle);
}

float FastCos(float angle) {
    return GAME::TableCos(angle);
}

float FastReciprocal(float x) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    // The sign bit goes with the exponent and comes back in the difference.
    return std::bit_cast<float>(Tables().reciprocal[(bits >> 13) & 0x3FFu] - (bits & 0xFF800000u));
}

float FastAtan2(float y, float x) {
    const float r = y * FastReciprocal(x);
    float a;
    if (r > 1e10f) {
        a = 1.5707964f;
    } else if (r < -1e10f) {
        a = -1.5707964f;
    } else if (std::fabs(r) <= 1.0f) {
        a = (-0.18951416f * (r * r) + 0.9705627f) * r;
    } else {
        const float u = FastReciprocal(r);
        const float near = (-0.18951416f * (u * u) + 0.9705627f) * u;
        a = r > 0.0f ? 1.5707960f - near : -1.5707960f - near;
    }
    if (x < 0.0f)
        a = a < 0.0f ? a + 3.1415927f : a - 3.1415927f;
    return a;
}

float VectorLengthFast(const VECTOR3& v) {
    return FastSqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

VECTOR3& VectorNormalizeFast(VECTOR3& v) {
    const float length = VectorLengthFast(v);
    if (length > 0.0f)
        v.VectorScale(FastReciprocal(length));
    return v;
}

VECTOR3& VectorNormalize(VECTOR3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length >= 0.00001f)
        v.VectorScale(1.0f / length);
    return v;
}

float VectorMaxAbsComponent(const VECTOR3& v) {
    return MaxOf(MaxOf(std::fabs(v.x), std::fabs(v.y)), std::fabs(v.z));
}

float DistanceToLineXZ(const VECTOR3& p, const VECTOR3& a, const VECTOR3& b) {
    const float dz = a.z - b.z;
    const float dx = b.x - a.x;
    const float c = -a.x * dz - dx * a.z;
    const float length = FastSqrt(dx * dx + dz * dz);
    if (!(length >= 0.001f))
        return 0.0f;
    return std::fabs(dz * p.x + dx * p.z + c) / length;
}

float TwiceAreaXZ(const VECTOR3& a, const VECTOR3& b, const VECTOR3& c) {
    return std::fabs(a.x * b.z + c.x * a.z + b.x * c.z - c.x * b.z - a.x * c.z - b.x * a.z);
}

}  // namespace FLIGHT
