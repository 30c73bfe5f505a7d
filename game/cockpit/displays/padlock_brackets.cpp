/*
 * Works out two boxes beside a point from plain numbers, and separately draws a pair of brackets
 * in such boxes, with no state kept between calls.
 */
#include "cockpit/displays/padlock_brackets.h"

#include <algorithm>

namespace COCKPIT {

PADLOCK_BRACKETS PlacePadlockBrackets(float x, float y, float z, float projectedHeight, float apparentWidth) {
    PADLOCK_BRACKETS b;
    // A height of 0.05 gives size 0.06 and a width of 0.1 an offset of 0.08, so the left box runs
    // from x - 0.14 to x - 0.08.
    b.size = std::max(projectedHeight, kPadlockMinimumSize) * kPadlockSizeFactor;
    const float half = b.size * 0.5f;
    const float offset = kPadlockSpread * apparentWidth;
    // Each bracket's box ends (or starts) at the offset, so it stands beside the target.
    b.left = RENDER_TEXT::RECT{x - offset - b.size, y + half, x - offset, y - half, z};
    b.right = RENDER_TEXT::RECT{x + offset, y + half, x + offset + b.size, y - half, z};
    return b;
}

void DrawPadlockBrackets(const PADLOCK_BRACKETS& brackets, std::uint32_t colour) {
    RENDER_TEXT::PARAMS params;
    params.font = RENDER_TEXT::GetFont("test3");
    params.alpha = static_cast<float>((colour >> 24) & 0xff) / 255.0f;
    params.red = static_cast<float>((colour >> 16) & 0xff) / 255.0f;
    params.green = static_cast<float>((colour >> 8) & 0xff) / 255.0f;
    params.blue = static_cast<float>(colour & 0xff) / 255.0f;
    params.size1 = params.size2 = brackets.size;
    // Both calls share params, so the far alignment for the left bracket is cleared before the
    // right one.
    params.layout[1] = RENDER_TEXT::ALIGN_FAR;
    RENDER_TEXT::DrawLayout("[", brackets.left, params);
    params.layout[1] = 0;
    RENDER_TEXT::DrawLayout("]", brackets.right, params);
}

}  // namespace COCKPIT
