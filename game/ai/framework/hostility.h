#pragma once

// The side hostility table: nine rows of 32-bit masks, row a bit b set when
// side a is hostile to side b. The mission fills it when it starts.

#include <cstdint>

namespace AI {

inline constexpr int kHostilityRows = 9;

// Row a = the sides b below count for which hostile(a, b) holds; count is
// held to the table's rows and mask width.
void InitHostility(int count, bool (*hostile)(int a, int b));
// False for a side past the table (as unsigned) or b outside 0..31.
bool AreHostile(int a, int b);
// Row a of the table; 0 for a side past it.
std::uint32_t HostilityRow(int a);

}  // namespace AI
