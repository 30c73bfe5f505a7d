/*
 * Steps one 32-bit state by multiply-and-add with unsigned wraparound; state 1 becomes 2745024,
 * whose bits 16 to 30 give 41.
 */
#include "core/maths/random15.h"

#include <bit>
#include <cstdint>

namespace {

std::uint32_t g_state = 1;

}  // namespace

void SeedRandom15(unsigned seed) {
    g_state = seed;
}

int Random15() {
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}

float RandomSigned() {
    constexpr float k = std::bit_cast<float>(std::uint32_t{0x388000FD});
    return static_cast<float>(Random15()) * k - 1.0f;
}
