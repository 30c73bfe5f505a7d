#include "core/maths/power_of_two.h"

#include <cstdint>

namespace CORE {

int RoundToPowerOfTwo(int n) {
    constexpr std::int64_t kLargest = std::int64_t{1} << 30;
    std::int64_t p = 1;
    while (p < n && p < kLargest) {
        p *= 2;
    }
    const std::int64_t below = p / 2;
    // n - p/2 < p - n: the lower power is strictly nearer.
    if (p >= n && n - below < p - n) {
        return static_cast<int>(below);
    }
    return static_cast<int>(p);
}

}  // namespace CORE
