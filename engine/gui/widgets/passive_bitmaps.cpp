/*
 * Places looks inside the window's square, which runs from -1 to 1 with y pointing up. Each piece
 * is a rectangle given by its top-left corner and size, turned into a matrix and multiplied by the
 * window's own m. The progress bar keeps its numbers as fields and feeds them back to the bar look
 * as text parameters.
 */
#include "gui/widgets/passive_bitmaps.h"

#include <cstdio>
#include <cstdlib>

#include "gui/widgets/text_holder.h"

namespace GUI {

void UIFrame::SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) {
    if (OfferToLooks({{&frameLook, "Frame", ""}}, key, value) || key.CompareNoCase("FrameThickness") != 0)
        return;
    // Read into a temporary, since sscanf may already have filled x and y when a later number
    // fails.
    VECTOR3 read{0, 0, 0};
    if (std::sscanf(value.c_str(), "(%f,%f,%f)", &read.x, &read.y, &read.z) == 3)
        thickness = read;
}

void UIFrame::Draw(const MATRIX4& m, float opacity) {
    MATRIX4 inverse;
    MatrixInverse(inverse, m);
    VECTOR3 t;
    // A thickness of 0.03 in a window scaled by 0.5 becomes 0.06 of the square, so the border
    // keeps its thickness whatever the window's size.
    TransformByMatrix3(t, thickness, inverse);
    const struct {
        VECTOR3 topLeft;
        VECTOR3 size;
    } strips[] = {{{-1, 1, 0}, {t.x, 2, 0}},
                  {{1 - t.x, 1, 0}, {t.x, 2, 0}},
                  {{-1, 1, 0}, {2, t.y, 0}},
                  {{-1, t.y - 1, 0}, {2, t.y, 0}}};
    for (const auto& strip : strips) {
        MATRIX4 placed;
        MatrixMultiply(placed, RectSizeToMatrix(strip.topLeft, strip.size), m);
        frameLook.Draw(placed, opacity);
    }
}

void UIProgressBar::SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) {
    if (OfferToLooks({{&frameLook, "Frame", ""}, {&barLook, "Bar", ""}}, key, value))
        return;
    if (key.CompareNoCase("Progress") == 0) {
        progress = static_cast<float>(std::atof(value.c_str()) * 0.01);
        // The right texture edge follows the progress, so the picture is cut off rather than
        // squeezed; the bottom edge is passed back unchanged.
        OfferToLooks({{&barLook, "Bar", ""}}, "BarTexRB",
                     CORE::STRING().Format("(%f,%f)", progress, barLook.texRB[1]));
    } else if (key.CompareNoCase("Progress0Color") == 0) {
        color0 = ParseColor(value, color0);
    } else if (key.CompareNoCase("Progress100Color") == 0) {
        color100 = ParseColor(value, color100);
    } else {
        return;
    }
    UpdateBarColor();
}

void UIProgressBar::UpdateBarColor() {
    auto channel = [this](float from, float to) {
        // The factor 255.99 lets truncation reach 255 at 1.0, while 0.5 gives 127.
        return static_cast<int>((progress * to + (1 - progress) * from) * 255.99f);
    };
    const CORE::STRING text =
        CORE::STRING().Format("(%d,%d,%d)", channel(color0.x, color100.x), channel(color0.y, color100.y),
                              channel(color0.z, color100.z));
    OfferToLooks({{&barLook, "Bar", ""}}, "BarColor", text);
}

void UIProgressBar::Draw(const MATRIX4& m, float opacity) {
    frameLook.Draw(m, opacity);
    MATRIX4 bar;
    // The square is 2 wide, so a progress of 0.25 covers x from -1 to -0.5.
    MatrixMultiply(bar, RectSizeToMatrix(VECTOR3{-1, 1, 0}, VECTOR3{2 * progress, 2, 0}), m);
    barLook.Draw(bar, opacity);
}

}  // namespace GUI
