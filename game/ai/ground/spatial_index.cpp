/*
 * Turns metres into grid cells and cells into the sort keys of the index.
 */
#include "ai/ground/spatial_index.h"

#include <cmath>

namespace AI {

std::int32_t CellOf(float metres) {
    const double cells = std::trunc(static_cast<double>(metres) * kCellsPerMetre);
    // Written negated so that NaN also ends here and never reaches the cast.
    if (!(cells > -2147483648.0))
        return INT32_MIN;
    if (cells > 2147483647.0)
        return INT32_MAX;
    return static_cast<std::int32_t>(cells);
}

CELL_BOX CellBoxAround(float x, float y, float reach) {
    // The upper bound is exclusive: x = 5 with reach 1 spans 40 to 60 and gives [39, 62).
    const auto low = [](float v) { return CellOf(v) > INT32_MIN ? CellOf(v) - 1 : INT32_MIN; };
    const auto high = [](float v) { return CellOf(v) < INT32_MAX - 1 ? CellOf(v) + 2 : INT32_MAX; };
    return CELL_BOX{low(x - reach), low(y - reach), high(x + reach), high(y + reach)};
}

namespace {

// Bit i of v moved to bit 2i.
std::uint64_t Spread(std::uint32_t v) {
    std::uint64_t x = v;
    x = (x | x << 16) & 0x0000FFFF0000FFFFull;
    x = (x | x << 8) & 0x00FF00FF00FF00FFull;
    x = (x | x << 4) & 0x0F0F0F0F0F0F0F0Full;
    x = (x | x << 2) & 0x3333333333333333ull;
    x = (x | x << 1) & 0x5555555555555555ull;
    return x;
}

}  // namespace

std::uint64_t MortonKey(std::int32_t cellX, std::int32_t cellY) {
    // The offset makes negative cells sort before positive ones: -1 becomes 0x3FFFFFFF and 0
    // becomes 0x40000000.
    const std::uint32_t x = static_cast<std::uint32_t>(cellX) + 0x40000000u;
    const std::uint32_t y = static_cast<std::uint32_t>(cellY) + 0x40000000u;
    return Spread(x) | Spread(y) << 1;
}

}  // namespace AI
