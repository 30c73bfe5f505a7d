/*
 * Turns the text arguments of a description line into numbers, colours and picture descriptions.
 * ArgInt and ArgFraction read single values and take null as 0; the colour and texture readers
 * build on them and supply defaults for missing arguments. Malformed numbers never raise an error.
 */
#include "dialogs/key_args.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dialogs/drawing.h"
#include "dialogs/texture_desc.h"

namespace UI {

// Reading stops at the first character that does not fit, so "12abc" gives 12. A number too long
// for strtol comes back as the limit of long and is then cut here: "2000000" gives 1000000.
int ArgInt(const char* text) {
    if (text == nullptr)
        return 0;
    // Description numbers are units, colours, counts and text numbers: bounded
    // here, any sum of them (a rectangle moved, sized or put on screen) stays
    // inside int whatever a file says.
    const long value = std::strtol(text, nullptr, 10);
    if (value > kArgIntLimit)
        return kArgIntLimit;
    if (value < -kArgIntLimit)
        return -kArgIntLimit;
    return static_cast<int>(value);
}

// "3/4" gives 0.75 and "0.5" gives 0.5. Infinite or undefined results become 0, so no such
// coordinate reaches the drawing.
float ArgFraction(const char* text) {
    if (text == nullptr)
        return 0.0f;
    const char* slash = std::strchr(text, '/');
    if (slash == nullptr) {
        const float value = std::strtof(text, nullptr);
        return std::isfinite(value) ? value : 0.0f;
    }
    const float numerator = std::strtof(std::string(text, slash).c_str(), nullptr);
    const float denominator = std::strtof(slash + 1, nullptr);
    // A zero denominator reads as 0 rather than an infinite coordinate.
    if (denominator == 0.0f)
        return 0.0f;
    const float value = numerator / denominator;
    return std::isfinite(value) ? value : 0.0f;
}

// Keeps only the low eight bits of each part, so 256 wraps to 0 and -1 to 255. (255, 128, 0, 255)
// gives 0xFFFF8000.
std::uint32_t MakeArgbColor(int red, int green, int blue, int alpha) {
    return static_cast<std::uint32_t>(alpha & 0xFF) << 24 | static_cast<std::uint32_t>(red & 0xFF) << 16 |
           static_cast<std::uint32_t>(green & 0xFF) << 8 | static_cast<std::uint32_t>(blue & 0xFF);
}

std::uint32_t ArgColour(const KEY_ARGS& args, int first) {
    const int alpha = args[first + 3] != nullptr ? ArgInt(args[first + 3]) : 255;
    return MakeArgbColor(ArgInt(args[first]), ArgInt(args[first + 1]), ArgInt(args[first + 2]), alpha);
}

void ArgTexture(const KEY_ARGS& args, TEXTURE_DESC& desc) {
    std::string file = args[0] != nullptr ? args[0] : "";
    std::string alpha = args[1] != nullptr ? args[1] : "";
    // Works in place, hence the local copies of the arguments. It has to come before the trimming,
    // so that an alpha name of "^" turns into a blank and then into no name.
    ReplaceCaretsWithSpaces(file.data());
    ReplaceCaretsWithSpaces(alpha.data());
    const std::size_t firstUsed = alpha.find_first_not_of(' ');
    alpha = firstUsed == std::string::npos ? std::string() : alpha.substr(firstUsed);
    desc.Release();
    desc.file = file.c_str();
    desc.alphaFile = alpha.c_str();
    desc.leftU = args[2] != nullptr ? ArgFraction(args[2]) : 0.0f;
    desc.topV = args[3] != nullptr ? ArgFraction(args[3]) : 0.0f;
    desc.rightU = args[4] != nullptr ? ArgFraction(args[4]) : 1.0f;
    desc.bottomV = args[5] != nullptr ? ArgFraction(args[5]) : 1.0f;
    const int a = args[6] != nullptr ? ArgInt(args[6]) : 255;
    // The argument sets only the alpha over white: 128 gives 0x80FFFFFF.
    desc.colour = static_cast<std::uint32_t>(a & 0xFF) << 24 | 0xFFFFFFu;
}

}  // namespace UI
