#pragma once

// The toolkit's coordinate space: integer units of a fixed 800 x 600 space
// whatever the resolution, converted to the pixels of the host's screen
// rectangle and to the front-end's normalised coordinates; font numbers
// adjusted to the resolution.

namespace UI {

// The screen's width and height in pixels (at least 2 each).
int ScreenWidth();
int ScreenHeight();

// Units to pixels and back, rounded (floor of value + 0.5).
int UnitsToPixelsX(int x);
int UnitsToPixelsY(int y);
int PixelsToUnitsX(int x);
int PixelsToUnitsY(int y);
float UnitsToPixelsXF(float x);
float UnitsToPixelsYF(float y);

// A width or height in units as a pixel count of the screen: at least 1 for
// anything but 0.
int UnitsToScreenWidth(int w);
int UnitsToScreenHeight(int h);

// Units to normalised coordinates (x: -1 left to 1 right; y: 1 top to -1 bottom).
float UnitsToNdcX(float x);
float UnitsToNdcY(float y);

// +20 at 1280 x 1024 and above, +40 at 640 x 480 and below.
int AdjustFontNumber(int font);

// Thickness conversions: pixels to units (x: * 800 / W, y: * 600 / H) and
// units to pixels (x: * W / 800, y: * H / 600), integer, at least 1 unless 0.
int PixelThicknessToUnitsX(int t);
int PixelThicknessToUnitsY(int t);
int UnitThicknessToPixelsX(int t);
int UnitThicknessToPixelsY(int t);

}  // namespace UI
