/*
 * Draws the slider's groove and its crawler with a shadow, working from the screen rectangle at
 * each draw.
 */
#include "ui/options/slider_templates.h"

#include "dialogs/drawing.h"
#include "dialogs/units.h"

namespace UI {

void HORIZONTAL_SLIDER_PANEL::Draw() {
    const RECT r = ScreenRect();
    // One screen pixel of the render target in units, whatever its height.
    const float pixel = 599.0f / static_cast<float>(ScreenHeight() - 1);
    const float y = static_cast<float>(r.top + (r.bottom - r.top + 1) / 2);
    const float x1 = UnitsToNdcX(static_cast<float>(r.left + 5));
    const float x2 = UnitsToNdcX(static_cast<float>(r.right - 3));
    // The light strip is two pixels high and the black one then covers its upper pixel, so this
    // order matters.
    FillRectNdc(0xFFD0D0D0u, x1, UnitsToNdcY(y), x2, UnitsToNdcY(y + 2.0f * pixel));
    FillRectNdc(0xFF000000u, x1, UnitsToNdcY(y), x2, UnitsToNdcY(y + pixel));
}

void SLIDER_CRAWLER::DrawShadow() {
    const RECT r = ScreenRect();
    FillRectUnits(shadowColour, r.left + 1, r.top + 1, r.right + 2, r.bottom + 2);
}

void SLIDER_CRAWLER::Draw() {
    // The shadow reaches 2 units past the right and bottom edges and must come first, or it would
    // cover the crawler.
    DrawShadow();
    CONTROL::Draw();
}

}  // namespace UI
