#include "core/maths/fast_math.h"

namespace {

// Square root by Newton's iteration, usable while compiling (y in [1, 4]).
constexpr double ConstSqrt(double y) {
    double x = y;
    for (int i = 0; i < 12; ++i) x = 0.5 * (x + y / x);
    return x;
}

constexpr std::uint32_t FloatBits(double value) {
    return std::bit_cast<std::uint32_t>(static_cast<float>(value));
}

constexpr std::array<std::uint32_t, 16384> MakeSqrtTable() {
    std::array<std::uint32_t, 16384> table{};
    for (int m = 0; m < 8192; ++m) {
        const double y = 1.0 + (m + 0.5) / 8192.0;
        table[m] = FloatBits(ConstSqrt(2.0 * y)) - (64u << 23);
        table[8192 + m] = FloatBits(ConstSqrt(y)) - (63u << 23);
    }
    return table;
}

constexpr std::array<std::uint32_t, 1024> MakeReciprocalTable() {
    std::array<std::uint32_t, 1024> table{};
    for (int k = 0; k < 1024; ++k) table[k] = FloatBits(1.0 / (1.0 + (k + 0.5) / 1024.0)) + (127u << 23);
    return table;
}

}  // namespace

// Built while compiling: constant data, ready before any static initialiser runs.
constinit const std::array<std::uint32_t, 16384> g_FastSqrtTable = MakeSqrtTable();
constinit const std::array<std::uint32_t, 1024> g_FastReciprocalTable = MakeReciprocalTable();
