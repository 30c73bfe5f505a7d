#pragma once

// The gun scatter generator: the small random choices of every gun, gunner
// and unit. A ring of 32 words from fixed start values; a step adds the
// accumulator into the word 7 places on and takes the sum as the new
// accumulator and the step's value.

#include <cstdint>

namespace AI {

class GUN_SCATTER {
public:
    static std::uint32_t Next();
    // Two steps: ((second value) >> 8) & 0xFFF, 0 .. 4095.
    static std::int32_t Draw12();
    // Back to the start values (tests and a new mission).
    static void Reset();
};

}  // namespace AI
