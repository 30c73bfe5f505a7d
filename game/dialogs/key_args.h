#pragma once

// The arguments of one key line of a description file (at most 10; missing
// ones are null) and the readers of their forms: integers and decimal
// numbers as the C library reads them (text that is no number reads as 0),
// fractions n/d, ARGB colours from R G B [A], picture descriptions.

#include <cstdint>

namespace UI {

class TEXTURE_DESC;

constexpr int kMaxKeyArgs = 10;

struct KEY_ARGS {
    const char* arg[kMaxKeyArgs] = {};
    int count = 0;
    const char* operator[](int i) const { return i >= 0 && i < count ? arg[i] : nullptr; }
};

// A decimal number, bounded to +-kArgIntLimit.
inline constexpr int kArgIntLimit = 1000000;
int ArgInt(const char* text);
// A decimal number or a fraction n/d; a zero denominator reads as 0.
float ArgFraction(const char* text);
// R G B [A] from the argument at first on (A defaults to 255).
std::uint32_t ArgColour(const KEY_ARGS& args, int first = 0);
std::uint32_t MakeArgbColor(int red, int green, int blue, int alpha);
// file [alpha file [left u [top v [right u [bottom v [A]]]]]]: '^' become
// blanks; an alpha name of blanks only counts as none. The old picture is
// released (the new one loads when first drawn).
void ArgTexture(const KEY_ARGS& args, TEXTURE_DESC& desc);

}  // namespace UI
