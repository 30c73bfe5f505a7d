/*
 * Makes the guns' scatter numbers from one program-wide additive generator with a fixed start, so
 * the same order of draws after Reset gives the same numbers.
 */
#include "ai/guns/gun_scatter.h"

#include <array>

namespace AI {
namespace {

constexpr std::array<std::uint32_t, 32> kStart = {
    0x9E3779B9u, 0x7F4A7C15u, 0xF39CC060u, 0x5CEDC834u, 0x1B873593u, 0xCC9E2D51u, 0x85EBCA6Bu, 0xC2B2AE35u,
    0x27D4EB2Fu, 0x165667B1u, 0xD3A2646Cu, 0xFD7046C5u, 0xB55A4F09u, 0x68E31DA4u, 0x2545F491u, 0x4F1BBCDDu,
    0x94D049BBu, 0xBF58476Du, 0x3C6EF372u, 0xA54FF53Au, 0x510E527Fu, 0x9B05688Cu, 0x1F83D9ABu, 0x5BE0CD19u,
    0x6A09E667u, 0xBB67AE85u, 0x428A2F98u, 0x71374491u, 0xB5C0FBCFu, 0xE9B5DBA5u, 0x3956C25Bu, 0x59F111F1u};

struct STATE {
    std::array<std::uint32_t, 32> ring = kStart;
    std::uint32_t index = 0;
    std::uint32_t accumulator = 0;
};

STATE& State() {
    static STATE state;
    return state;
}

}  // namespace

std::uint32_t GUN_SCATTER::Next() {
    STATE& s = State();
    // Seven shares no factor with 32, so 32 calls in a row touch each ring entry once.
    s.index = (s.index + 7u) % 32u;
    s.ring[s.index] += s.accumulator;
    s.accumulator = s.ring[s.index];
    return s.accumulator;
}

std::int32_t GUN_SCATTER::Draw12() {
    Next();
    // Bits 8 to 19 of the second step give 0 to 4095.
    return static_cast<std::int32_t>((Next() >> 8) & 0xFFFu);
}

void GUN_SCATTER::Reset() {
    State() = STATE{};
}

}  // namespace AI
