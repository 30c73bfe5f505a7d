/*
 * Converts between the fixed unit space, screen pixels and normalised coordinates. The host's
 * screen rectangle is read anew at each pixel conversion, so a change of resolution counts from
 * the next call. Positions map the last unit to the last pixel (799 to W - 1), while sizes scale
 * by the whole width or height.
 */
#include "dialogs/units.h"

#include <algorithm>
#include <cmath>

#include "dialogs/toolkit_host.h"

namespace UI {
namespace {

int Round(float value) {
    // The floor is needed because a cast alone truncates towards zero: -1.6 gives -2 here.
    return static_cast<int>(std::floor(value + 0.5f));
}

int AtLeastOne(int value, int input) {
    return input == 0 ? 0 : std::max(value, 1);
}

}  // namespace

int ScreenWidth() {
    const PIXEL_RECT r = Host().ScreenRect();
    // The minimum of 2 keeps the divisor W - 1 in PixelsToUnitsX from being 0.
    return std::max(r.right - r.left, 2);
}

int ScreenHeight() {
    const PIXEL_RECT r = Host().ScreenRect();
    return std::max(r.bottom - r.top, 2);
}

float UnitsToPixelsXF(float x) {
    return x * static_cast<float>(ScreenWidth() - 1) / 799.0f;
}

float UnitsToPixelsYF(float y) {
    return y * static_cast<float>(ScreenHeight() - 1) / 599.0f;
}

int UnitsToPixelsX(int x) {
    return Round(UnitsToPixelsXF(static_cast<float>(x)));
}

int UnitsToPixelsY(int y) {
    return Round(UnitsToPixelsYF(static_cast<float>(y)));
}

int PixelsToUnitsX(int x) {
    return Round(static_cast<float>(x) * 799.0f / static_cast<float>(ScreenWidth() - 1));
}

int PixelsToUnitsY(int y) {
    return Round(static_cast<float>(y) * 599.0f / static_cast<float>(ScreenHeight() - 1));
}

int UnitsToScreenWidth(int w) {
    // At W = 1024, 799 units give 1024 pixels here but position 1023 in UnitsToPixelsX.
    return AtLeastOne(ScreenWidth() * w / 799, w);
}

int UnitsToScreenHeight(int h) {
    return AtLeastOne(ScreenHeight() * h / 599, h);
}

float UnitsToNdcX(float x) {
    return x * 2.0f / 799.0f - 1.0f;
}

float UnitsToNdcY(float y) {
    return 1.0f - y * 2.0f / 599.0f;
}

int AdjustFontNumber(int font) {
    const int w = ScreenWidth();
    const int h = ScreenHeight();
    // Both sides must qualify: 1280 x 720 leaves the font number unchanged.
    if (w >= 1280 && h >= 1024)
        return font + 20;
    if (w <= 640 && h <= 480)
        return font + 40;
    return font;
}

int PixelThicknessToUnitsX(int t) {
    // At W = 1600 one pixel gives 800 / 1600 = 0, which is raised to 1.
    return AtLeastOne(t * 800 / ScreenWidth(), t);
}

int PixelThicknessToUnitsY(int t) {
    return AtLeastOne(t * 600 / ScreenHeight(), t);
}

int UnitThicknessToPixelsX(int t) {
    return AtLeastOne(t * ScreenWidth() / 800, t);
}

int UnitThicknessToPixelsY(int t) {
    return AtLeastOne(t * ScreenHeight() / 600, t);
}

}  // namespace UI
