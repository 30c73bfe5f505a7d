#pragma once

// The game's one sine table: 8192 entries over a turn, each rounded to six
// decimals. An angle's entry is its fraction of a turn in the low 13 bits of
// the float turns + 1536 (a mantissa step of 1 / 8192 there), so an angle
// rounds to the nearest entry and any number of whole turns wraps away.
// The flight model, the guns and the units' layouts all read it, so their
// results agree bit for bit.

#include <cstdint>

namespace GAME {

inline constexpr int kSineTableEntries = 8192;

// The entry an angle in radians falls on (0 .. 8191).
std::uint32_t SineTableIndex(float radians);
// The entry itself, index taken modulo 8192.
float SineTableEntry(std::uint32_t index);
// Sine and cosine of an angle in radians (the cosine 2048 entries on).
float TableSin(float radians);
float TableCos(float radians);

}  // namespace GAME
