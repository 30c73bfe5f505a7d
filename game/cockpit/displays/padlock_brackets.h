#pragma once

// The padlock brackets: "[" and "]" either side of the padlocked target,
// drawn with the text renderer's font "test3" in the target's side colour,
// their size following the target's projected height.

#include <cstdint>

#include "render/drawing/render_text.h"

namespace COCKPIT {

inline constexpr float kPadlockMinimumSize = 0.009f;
inline constexpr float kPadlockSizeFactor = 1.2f;
inline constexpr float kPadlockSpread = 0.8f;

struct PADLOCK_BRACKETS {
    float size = 0.0f;  // in normalised screen units
    RENDER_TEXT::RECT left{}, right{};
};

// The anchor (x, y in -1..1 with y up, depth z), the target's projected
// height and its apparent width, both in normalised screen units.
PADLOCK_BRACKETS PlacePadlockBrackets(float x, float y, float z, float projectedHeight, float apparentWidth);
// Draws both brackets in the colour (ARGB).
void DrawPadlockBrackets(const PADLOCK_BRACKETS& brackets, std::uint32_t colour);

}  // namespace COCKPIT
