#pragma once

// The cells of a grid that a triangle covers, in grid coordinates (cell
// (i, j) spans [i, i + 1) x [j, j + 1)). Rows go from the topmost down, each
// row from its lowest cell up; a row covers the cells from the smallest to
// the largest whole x of the triangle's part inside the row. A degenerate
// triangle (a, a, b) covers the cells under the segment a-b. Coordinates that
// are not finite cover nothing.

#include <algorithm>
#include <cmath>

namespace TERRAIN_GRID {

// Whole part toward minus infinity, held inside the int range.
inline int FloorToInt(float value) {
    if (!(value > -1.0e9f))
        return -1000000000;
    if (!(value < 1.0e9f))
        return 1000000000;
    const int truncated = static_cast<int>(value);
    return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
}

// Whole part toward zero, held inside the int range.
inline int TruncateToInt(float value) {
    if (!(value > -1.0e9f))
        return -1000000000;
    if (!(value < 1.0e9f))
        return 1000000000;
    return static_cast<int>(value);
}

// The remainder of a by b (b > 0), never negative.
inline int WrapIndex(int a, int b) {
    const int r = a % b;
    return r < 0 ? r + b : r;
}

// a / b rounded toward minus infinity (b > 0).
inline int FloorDivide(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Calls cell(i, j) for every covered cell.
template <class CELL>
void CoverTriangle(const float x[3], const float y[3], CELL&& cell) {
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(x[k]) || !std::isfinite(y[k]))
            return;
    }
    const float top = std::max({y[0], y[1], y[2]});
    const float bottom = std::min({y[0], y[1], y[2]});
    for (int row = FloorToInt(top); row >= FloorToInt(bottom); --row) {
        const float low = static_cast<float>(row), high = static_cast<float>(row) + 1.0f;
        float left = 0, right = 0;
        bool any = false;
        const auto take = [&](float value) {
            left = any ? std::min(left, value) : value;
            right = any ? std::max(right, value) : value;
            any = true;
        };
        for (int k = 0; k < 3; ++k) {
            if (y[k] >= low && y[k] < high)
                take(x[k]);
        }
        // Each edge clipped to the row.
        for (int k = 0; k < 3; ++k) {
            const int n = (k + 1) % 3;
            const float y0 = y[k], y1 = y[n];
            if (y0 == y1)
                continue;
            for (float line : {low, high}) {
                if ((line - y0) * (line - y1) <= 0)
                    take(x[k] + (x[n] - x[k]) * (line - y0) / (y1 - y0));
            }
        }
        if (!any)
            continue;
        for (int column = FloorToInt(left), last = FloorToInt(right); column <= last; ++column)
            cell(column, row);
    }
}

}  // namespace TERRAIN_GRID
