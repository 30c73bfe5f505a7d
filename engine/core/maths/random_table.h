#pragma once

#include <cstdint>

// Cheap uniform numbers from a fixed table of 65,536 values in 0..32767:
// one table read per call, repeating every 65,536 calls.

// The next number in [0, 1].
float FastRandom();

// Entry index (taken modulo 65,536) of the table.
std::uint16_t RandomTableEntry(std::uint32_t index);
