/*
 * Turns rectangles, frames and triangles into vertices of one shared batch, and sends texts and
 * pixel shapes straight to the host. Shapes only append to the batch; the functions that draw
 * through the host at once flush it first, so that earlier shapes stay beneath. Text fitting
 * measures widths in units and rows in pixels, and font numbers pass through AdjustFontNumber
 * before the host sees them. The Japanese switch decides whether cutting text and replacing carets
 * may step over two bytes at a time.
 */
#include "dialogs/drawing.h"

#include <algorithm>
#include <string>

#include "dialogs/toolkit_host.h"
#include "dialogs/units.h"
#include "platform/system/codepage.h"

namespace UI {
namespace {

// The screen's borders lie at -1 and 1 in NDC: an edge beyond 0.99999 counts as touching and is
// set to 1.00001, just outside.
constexpr float kEdge = 0.99999f;
constexpr float kPushedEdge = 1.00001f;
constexpr float kWiden = 0.00001f;

CORE::ARRAY<RENDER::VERTEX2D>& Batch() {
    static CORE::ARRAY<RENDER::VERTEX2D> batch;
    return batch;
}

bool& Japanese() {
    static bool on = false;
    return on;
}

void AddVertex(float x, float y, std::uint32_t colour) {
    RENDER::VERTEX2D v;
    v.x = x;
    v.y = y;
    v.color = colour;
    Batch().Add(v);
}

// The width of a bar: a pixel count, or units less one but never below a pixel.
float BarWidth(int thickness, int inPixels, float onePixel, float unitsPerScreen) {
    // In pixels, a thickness of 1 on a screen 800 wide gives 2 / 800 = 0.0025 of NDC, plus the
    // small widening.
    if (inPixels)
        return static_cast<float>(thickness) * onePixel + kWiden;
    // In units, thickness 3 across gives 2 * 2 / 799, about 0.005; thickness 1 gives 0, so the
    // one-pixel minimum takes over.
    return std::max(static_cast<float>(thickness - 1) * 2.0f / unitsPerScreen, onePixel) + kWiden;
}

// Byte length of the character starting at text[i].
int CharLength(const std::string& text, std::size_t i) {
    // A lead byte that ends the string or has no valid trail byte counts as one byte, so a caller
    // stepping by this length never runs past the end.
    if (Japanese() && i + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[i])) &&
        platform::IsJapaneseTrailByte(static_cast<unsigned char>(text[i + 1])))
        return 2;
    return 1;
}

}  // namespace

void DrawTextPixels(int font, int colour, int x, int y, const char* text) {
    FlushSpriteBatch();
    Host().DrawText(AdjustFontNumber(font), colour, x, y, text);
}

int GetTextWidthPixels(int font, const char* text) {
    return Host().TextWidth(AdjustFontNumber(font), text);
}

bool JapaneseMode() {
    return Japanese();
}

void SetJapaneseMode(bool on) {
    Japanese() = on;
}

bool IsLeadByte(unsigned char c) {
    return platform::IsJapaneseLeadByte(c);
}

// NDC y grows upwards, so y1 is the top edge and y2 the bottom. Each edge is tested against its
// own border only, which needs the corners passed as left, top, right, bottom. An edge far
// outside, such as x1 = -1.5, is also brought back to -1.00001.
void PushOutEdges(float& x1, float& y1, float& x2, float& y2) {
    if (x1 < -kEdge)
        x1 = -kPushedEdge;
    if (y1 > kEdge)
        y1 = kPushedEdge;
    if (x2 > kEdge)
        x2 = kPushedEdge;
    if (y2 < -kEdge)
        y2 = -kPushedEdge;
}

void AddTriangle(std::uint32_t colour, float x1, float y1, float x2, float y2, float x3, float y3) {
    if ((colour >> 24) == 0)
        return;
    AddVertex(x1, y1, colour);
    AddVertex(x2, y2, colour);
    AddVertex(x3, y3, colour);
}

void FillRectNdc(std::uint32_t colour, float x1, float y1, float x2, float y2) {
    PushOutEdges(x1, y1, x2, y2);
    // The halves share the diagonal from bottom left to top right and wind in opposite directions,
    // so the batch must be drawn without back-face culling.
    AddTriangle(colour, x1, y1, x1, y2, x2, y1);
    AddTriangle(colour, x2, y2, x1, y2, x2, y1);
}

void FillRectUnits(std::uint32_t colour, int left, int top, int right, int bottom) {
    FillRectNdc(colour, UnitsToNdcX(static_cast<float>(left)), UnitsToNdcY(static_cast<float>(top)),
                UnitsToNdcX(static_cast<float>(right)), UnitsToNdcY(static_cast<float>(bottom)));
}

void FillRect(std::uint32_t colour, const RECT& rect) {
    FillRectUnits(colour, rect.left, rect.top, rect.right, rect.bottom);
}

// Goes straight to AddTriangle: unlike a rectangle's, the corners are not pushed past the screen
// border.
void FillTriangleUnits(std::uint32_t colour, int x1, int y1, int x2, int y2, int x3, int y3) {
    auto x = [](int v) { return UnitsToNdcX(static_cast<float>(v)); };
    auto y = [](int v) { return UnitsToNdcY(static_cast<float>(v)); };
    AddTriangle(colour, x(x1), y(y1), x(x2), y(y2), x(x3), y(y3));
}

void DrawFrame(std::uint32_t colour, int left, int top, int right, int bottom, int thicknessX, int thicknessY,
               int inPixels) {
    const float l = UnitsToNdcX(static_cast<float>(left));
    const float r = UnitsToNdcX(static_cast<float>(right));
    const float t = UnitsToNdcY(static_cast<float>(top));
    const float b = UnitsToNdcY(static_cast<float>(bottom));
    // A thickness of 0 leaves out that pair of bars. The side bars span the full height and the
    // other two the full width, so the corners are covered by both pairs.
    if (thicknessX != 0) {
        const float w = BarWidth(thicknessX, inPixels, 2.0f / static_cast<float>(ScreenWidth()), 799.0f);
        FillRectNdc(colour, l, t, l + w, b);
        FillRectNdc(colour, r - w, t, r, b);
    }
    if (thicknessY != 0) {
        const float h = BarWidth(thicknessY, inPixels, 2.0f / static_cast<float>(ScreenHeight()), 599.0f);
        // With y growing upwards, the bottom bar extends inwards by adding h and the top bar by
        // subtracting it.
        FillRectNdc(colour, l, b + h, r, b);
        FillRectNdc(colour, l, t, r, t - h);
    }
}

void DrawFrameRect(std::uint32_t colour, const RECT& rect, int thicknessX, int thicknessY, int inPixels) {
    DrawFrame(colour, rect.left, rect.top, rect.right, rect.bottom, thicknessX, thicknessY, inPixels);
}

RECT UnionRect(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

const CORE::ARRAY<RENDER::VERTEX2D>& SpriteBatch() {
    return Batch();
}

void FlushSpriteBatch() {
    if (Batch().IsEmpty())
        return;
    Host().DrawVertices(Batch());
    Batch().Clear();
}

void ClearSpriteBatch() {
    // Drops the pending shapes without drawing them.
    Batch().Clear();
}

void RequestRedraw(int force) {
    if (!force && Host().MouseMode() == 2)
        return;
    FlushSpriteBatch();
    Host().UpdateCursorCapture();
}

int GetFontHeightPixels(int font) {
    return Host().FontHeight(AdjustFontNumber(font));
}

// Scales by 599 / (height - 1): a 16-pixel font on a screen 1200 high is 16 * 599 / 1199, about
// 7.99 units, which GetFontHeight truncates to 7.
float GetFontHeightUnitsF(int font) {
    return static_cast<float>(GetFontHeightPixels(font)) * 599.0f / static_cast<float>(ScreenHeight() - 1);
}

int GetFontHeight(int font) {
    return static_cast<int>(GetFontHeightUnitsF(font));
}

int GetTextWidth(int font, const char* text) {
    return PixelsToUnitsX(Host().TextWidth(AdjustFontNumber(font), text));
}

void FillPixels(int x, int y, int width, int height, int colour) {
    FlushSpriteBatch();
    Host().FillPixels(x, y, width, height, colour);
}

void DrawLinePixels(int x1, int y1, int x2, int y2, int colour) {
    FlushSpriteBatch();
    Host().DrawLinePixels(x1, y1, x2, y2, colour);
}

void DrawText(int font, int colour, int x, int y, const char* text) {
    DrawTextPixels(font, colour, UnitsToPixelsX(x), UnitsToPixelsY(y), text);
}

// The box includes its right and bottom edges. A text that fits is placed once; a longer one is
// copied and loses one character at a time, measured again after each, until it fits or nothing is
// left.
int DrawTextInRect(int font, int colour, int left, int top, const char* text, int right, int bottom,
                   int alignment) {
    if (text == nullptr || *text == '\0')
        return 0;
    const int t = UnitsToPixelsY(top);
    const int b = UnitsToPixelsY(bottom);
    const int h = GetFontHeightPixels(font);
    if (h > b - t + 1)
        return 0;
    // Centres the row, an odd spare pixel going above: rows 100 to 119 with a 16-pixel font give
    // 100 + (119 - 100 - 16 + 2) / 2 = 102.
    const int row = t + (b - t - h + 2) / 2;
    const int avail = right - left + 1;
    const int w = GetTextWidth(font, text);
    if (w <= avail) {
        int x = left;
        if (alignment == kAlignRight)
            x = left + avail - w;
        else if (alignment == kAlignCenter)
            x = left + (avail - w) / 2;
        DrawTextPixels(font, colour, UnitsToPixelsX(x), row, text);
        // The extent counts the gap before the text: a centred text 40 wide in a box of 100
        // answers 30 + 40 = 70.
        return x - left + w;
    }
    std::string rest(text);
    if (alignment == kAlignLeft || alignment == kAlignCenter) {
        int width = 0;
        do {
            // Drops the last character.
            std::size_t i = 0, last = 0;
            // The last character is found by walking from the start, because a trail byte can't be
            // told from a single-byte character when read from the end.
            while (i < rest.size()) {
                last = i;
                i += static_cast<std::size_t>(CharLength(rest, i));
            }
            rest.erase(last);
            width = rest.empty() ? 0 : GetTextWidth(font, rest.c_str());
        } while (!rest.empty() && width > avail);
        if (rest.empty())
            return 0;
        // A cut text starts at the left edge even when centring was asked for.
        DrawTextPixels(font, colour, UnitsToPixelsX(left), row, rest.c_str());
        return width;
    }
    if (alignment == kAlignRight || alignment == kAlignLeftShowEnd) {
        int width = 0;
        do {
            rest.erase(0, static_cast<std::size_t>(CharLength(rest, 0)));
            width = rest.empty() ? 0 : GetTextWidth(font, rest.c_str());
        } while (!rest.empty() && width > avail);
        if (rest.empty())
            return 0;
        DrawTextPixels(font, colour, UnitsToPixelsX(left + avail - width), row, rest.c_str());
        // The kept end of the text sits against the right edge, so the extent from left is the
        // whole box width.
        return avail;
    }
    // Reached with kAlignNone only when the text is too long; one that fits was drawn at the left
    // edge above.
    return 0;
}

void ReplaceCaretsWithSpaces(char* text) {
    for (char* p = text; *p != '\0'; ++p) {
        // The trail byte of a double-byte character can itself have the value of '^', and
        // replacing it would change the character. The test of p[1] keeps the loop from stepping
        // over the terminator.
        if (Japanese() && IsLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') {
            ++p;
            continue;
        }
        if (*p == '^')
            *p = ' ';
    }
}

}  // namespace UI
