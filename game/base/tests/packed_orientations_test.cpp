// The orientation packer's bytes pinned by digest over fixed sets of
// inputs: orientations as planes have them, pairs that are neither unit nor
// perpendicular, every bit pattern a float can hold and the values where
// rounding, the choice of index and the choice of root turn. Films and game
// messages carry these bytes, so any faster packer must give them to the
// bit; a digest that moves names the set whose bytes changed.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "base/checksums.h"
#include "base/packed_positions.h"

namespace {

using ORIENTATION_BYTES = std::array<std::uint8_t, GAME::ORIENTATION_SIZE>;

struct PAIR {
    float a[3];
    float b[3];
};

// Fixed seeds: the same inputs on every run and every library.
struct SOURCE {
    explicit SOURCE(std::uint32_t seed) : engine(seed) {}
    std::uint32_t Bits() { return static_cast<std::uint32_t>(engine()); }
    // Uniform in [-1, 1).
    double Signed() { return static_cast<double>(Bits()) / 2147483648.0 - 1.0; }
    float AnyFloat() {
        const std::uint32_t bits = Bits();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    std::mt19937 engine;
};

// The forward and second axes of a random rotation (a unit quaternion).
PAIR Rotation(SOURCE& s) {
    double w, x, y, z, n;
    do {
        w = s.Signed(), x = s.Signed(), y = s.Signed(), z = s.Signed();
        n = w * w + x * x + y * y + z * z;
    } while (n < 1e-6 || n > 1.0);
    n = 1.0 / std::sqrt(n);
    w *= n, x *= n, y *= n, z *= n;
    PAIR p;
    p.a[0] = static_cast<float>(1 - 2 * (y * y + z * z));
    p.a[1] = static_cast<float>(2 * (x * y + w * z));
    p.a[2] = static_cast<float>(2 * (x * z - w * y));
    p.b[0] = static_cast<float>(2 * (x * z + w * y));
    p.b[1] = static_cast<float>(2 * (y * z - w * x));
    p.b[2] = static_cast<float>(1 - 2 * (x * x + y * y));
    return p;
}

// Values where the packer's decisions turn: signed zeros, the axes, ties of
// magnitude, half units of both scales (ties of rounding), the fields'
// edges, tiny, subnormal, huge, infinite and not-a-number.
std::vector<float> EdgeValues() {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> values = {0.0f,
                                 1.0f,
                                 0.5f,
                                 0.6f,
                                 0.8f,
                                 0.70710678f,
                                 0.57735027f,
                                 1e-6f,
                                 5e-7f,
                                 1.5e-6f,
                                 2.5e-6f,
                                 0.0000125f,
                                 1.048575f,
                                 1.0485765f,
                                 1.048576f,
                                 2.097151f,
                                 2.0971515f,
                                 2.097152f,
                                 1e-30f,
                                 std::numeric_limits<float>::denorm_min(),
                                 3e38f,
                                 inf,
                                 std::numeric_limits<float>::quiet_NaN()};
    const std::size_t count = values.size();
    for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
    for (const float v : {1.0f, 0.6f, 0.70710678f}) {
        values.push_back(std::nextafter(v, 0.0f));
        values.push_back(std::nextafter(-v, 0.0f));
    }
    return values;
}

// A size from 2^-most to 2^-least, its exponent drawn evenly; exact on
// every library (no power function).
double PowerOfTwoSpread(SOURCE& s, int least, int most) {
    const int exponent = least + static_cast<int>(s.Bits() % static_cast<std::uint32_t>(most - least + 1));
    return std::ldexp(1.0 + s.Bits() / 4294967296.0, -exponent);
}

// A random unit vector in the plane (cosine, sine), from roots only.
void UnitPair(SOURCE& s, double& c, double& n) {
    double length;
    do {
        c = s.Signed(), n = s.Signed();
        length = c * c + n * n;
    } while (length < 1e-6 || length > 1.0);
    length = std::sqrt(length);
    c /= length, n /= length;
}

// A nearly level forward axis and its banked second axis, perhaps drifted.
PAIR NearlyLevel(SOURCE& s) {
    double ch, sh, cb, sb;
    UnitPair(s, ch, sh);
    UnitPair(s, cb, sb);
    if (std::fabs(sb) > 0.9)  // banks within about 64 degrees
        sb *= 0.5, cb = std::copysign(std::sqrt(1.0 - sb * sb), cb);
    double n = PowerOfTwoSpread(s, 3, 20);
    if ((s.Bits() & 1) != 0)
        n = -n;
    const double c = std::sqrt(1.0 - n * n);
    const double drift = (s.Bits() & 1) != 0 ? 0.0 : PowerOfTwoSpread(s, 19, 30);
    const double forward[3] = {ch * c, sh * c, n};
    const double side[3] = {sh, -ch, 0.0};
    const double level[3] = {-ch * n, -sh * n, c};
    PAIR p;
    for (int k = 0; k < 3; ++k) {
        p.a[k] = static_cast<float>(forward[k] + drift * s.Signed());
        p.b[k] = static_cast<float>(cb * level[k] + sb * side[k] + drift * s.Signed());
    }
    return p;
}

constexpr std::uint32_t SLIGHTLY_DRIFTED_DIGEST = 2316403764u, NEARLY_LEVEL_DIGEST = 3541423389u;

ORIENTATION_BYTES Packed(const PAIR& p) {
    ORIENTATION_BYTES out;
    out.fill(0xCC);
    GAME::PackOrientation(out.data(), p.a, p.b);
    return out;
}

// The CRC-32 of the bytes of every pair packed in turn.
std::uint32_t Digest(const std::vector<PAIR>& pairs) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const PAIR& p : pairs) {
        const ORIENTATION_BYTES bytes = Packed(p);
        crc = GAME::Crc32Update(crc, bytes.data(), bytes.size());
    }
    return crc;
}

TEST(PackedOrientations, TheBytesOfFixedInputSetsKeepTheirDigests) {
    struct CASE {
        const char* what;
        std::uint32_t seed;
        PAIR (*make)(SOURCE&);
        std::uint32_t digest;
    };
    const CASE cases[] = {
        {"rotations", 11, Rotation, 3840029156u},
        // Rotations a little off unit and off perpendicular, as a model
        // drifting between renormalisations has them.
        {"drifted rotations", 12,
         [](SOURCE& s) {
             PAIR p = Rotation(s);
             for (int k = 0; k < 3; ++k) {
                 p.a[k] += static_cast<float>(s.Signed() * 1e-4);
                 p.b[k] += static_cast<float>(s.Signed() * 1e-4);
             }
             return p;
         },
         831604134u},
        // Rotations snapped to the packer's own units: ties of rounding and
        // of the roots.
        {"snapped rotations", 13,
         [](SOURCE& s) {
             PAIR p = Rotation(s);
             const float unit = (s.Bits() & 1) != 0 ? 1e-6f : 0.5e-6f;
             for (int k = 0; k < 3; ++k) {
                 p.a[k] = std::round(p.a[k] / unit) * unit;
                 p.b[k] = std::round(p.b[k] / unit) * unit;
             }
             return p;
         },
         3149830037u},
        {"any components in [-1.5, 1.5]", 14,
         [](SOURCE& s) {
             PAIR p;
             for (int k = 0; k < 3; ++k) {
                 p.a[k] = static_cast<float>(s.Signed() * 1.5);
                 p.b[k] = static_cast<float>(s.Signed() * 1.5);
             }
             return p;
         },
         2158832349u},
        {"any bit patterns", 15,
         [](SOURCE& s) {
             PAIR p;
             for (int k = 0; k < 3; ++k) p.a[k] = s.AnyFloat(), p.b[k] = s.AnyFloat();
             return p;
         },
         1498987796u},
        {"edge values", 16,
         [](SOURCE& s) {
             static const std::vector<float> values = EdgeValues();
             PAIR p;
             for (int k = 0; k < 3; ++k) {
                 p.a[k] = values[s.Bits() % values.size()];
                 p.b[k] = values[s.Bits() % values.size()];
             }
             return p;
         },
         3399908064u},
        // Rotations with one or two components of either axis put to an
        // edge value: zero forward components off the stored index (no
        // rebuild), equal magnitudes, saturated fields.
        {"rotations with edge components", 17,
         [](SOURCE& s) {
             static const std::vector<float> values = EdgeValues();
             PAIR p = Rotation(s);
             for (int n = 0; n < 2; ++n) {
                 float* axis = (s.Bits() & 1) != 0 ? p.a : p.b;
                 axis[s.Bits() % 3] = values[s.Bits() % values.size()];
             }
             return p;
         },
         2172136445u},
        // Rotations drifted by 2^-24 to 2^-16 (about 6e-8 to 1.5e-5): astride
        // the drift up to which the packer picks the root by a sign test.
        {"slightly drifted rotations", 18,
         [](SOURCE& s) {
             PAIR p = Rotation(s);
             const double size = PowerOfTwoSpread(s, 16, 24);
             for (int k = 0; k < 3; ++k) {
                 p.a[k] += static_cast<float>(s.Signed() * size);
                 p.b[k] += static_cast<float>(s.Signed() * size);
             }
             return p;
         },
         SLIGHTLY_DRIFTED_DIGEST},
        // Level flight pitched by 2^-20 to 2^-3 (about 1e-6 to 0.12 rad) and
        // banked, some drifted: roots from nearly coincident to well apart,
        // astride the spread from which the packer uses the sign test.
        {"nearly level orientations", 19, NearlyLevel, NEARLY_LEVEL_DIGEST},
    };
    for (const CASE& c : cases) {
        SOURCE source(c.seed);
        std::vector<PAIR> pairs(400000);
        for (PAIR& p : pairs) p = c.make(source);
        EXPECT_EQ(Digest(pairs), c.digest) << c.what;
    }
}

TEST(PackedOrientations, EveryEdgeForwardAxisKeepsItsDigest) {
    const std::vector<float> values = EdgeValues();
    const float s = 0.70710678f;
    const PAIR seconds[] = {
        {{}, {0, 0, 1}}, {{}, {0, -1, 0}}, {{}, {s, -s, 0}}, {{}, {0.6f, 0, -0.8f}}, {{}, {0, 0, 0}}};
    std::vector<PAIR> pairs;
    for (const float x : values)
        for (const float y : values)
            for (const float z : values)
                for (const PAIR& second : seconds) {
                    PAIR p{{x, y, z}, {}};
                    std::memcpy(p.b, second.b, sizeof p.b);
                    pairs.push_back(p);
                    // The same values as the second axis of a real forward one.
                    pairs.push_back(PAIR{{second.b[2], second.b[0], second.b[1]}, {x, y, z}});
                }
    EXPECT_EQ(Digest(pairs), 858059228u);
}

}  // namespace
