#pragma once

#include <cstdint>

// The 32-bit word alpha << 24 | red << 16 | green << 8 | blue of a colour
// whose channels are nominally 0 to 1: each channel times 255, rounded to
// the nearest integer (a half to even) and clamped to 0..255.
std::uint32_t ColorToARGB(float red, float green, float blue, float alpha);

// One channel of ColorToARGB.
std::uint32_t ColorChannelToByte(float value);
