#pragma once

namespace CORE {

// The power of two nearest to n; a tie goes to the larger one (3 -> 4, 5 -> 4,
// 6 -> 8). 0 and negative values give 0, 1 gives 1. Results stop at 2^30, the
// largest power of two an int holds.
int RoundToPowerOfTwo(int n);

}  // namespace CORE
