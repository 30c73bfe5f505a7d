#pragma once

// Every random rule of the flight model draws its words here, in the order
// its rule gives: the program's table random generator, unless a source is
// set in its place (tests script their draws that way).

#include <cstdint>

namespace FLIGHT {

using DRAW_SOURCE = std::uint32_t (*)();

// The next word (31 bits).
std::uint32_t Draw();
// Null goes back to the table random generator; answers the previous source.
DRAW_SOURCE SetDrawSource(DRAW_SOURCE source);

}  // namespace FLIGHT
