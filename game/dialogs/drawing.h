#pragma once

// The dialogs' 2D drawing: coloured rectangles, triangles and frames go into
// one program-wide batch of untextured triangles sent to the host in one call
// per flush; pictures and texts flush the batch first, so that the painting
// order stays the order of the calls. Positions are dialog units (units.h),
// colours ARGB; text colours and fonts are numbers of the screen manager.

#include <cstdint>

#include "core/containers/array.h"
#include "render/device/render_interface.h"

namespace UI {

struct RECT {
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
};

// Text alignment codes.
constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 1;
constexpr int kAlignNone = 2;
constexpr int kAlignCenter = 3;
constexpr int kAlignLeftShowEnd = 4;

// Edges pushed just outside the screen when they touch its border.
void PushOutEdges(float& x1, float& y1, float& x2, float& y2);

void FillRectNdc(std::uint32_t colour, float x1, float y1, float x2, float y2);
void FillRectUnits(std::uint32_t colour, int left, int top, int right, int bottom);
void FillRect(std::uint32_t colour, const RECT& rect);
void FillTriangleUnits(std::uint32_t colour, int x1, int y1, int x2, int y2, int x3, int y3);
// A triangle in NDC; nothing when the colour's alpha is 0.
void AddTriangle(std::uint32_t colour, float x1, float y1, float x2, float y2, float x3, float y3);
// Four bars along the inside of the rectangle; thickness in pixels or units.
void DrawFrame(std::uint32_t colour, int left, int top, int right, int bottom, int thicknessX, int thicknessY,
               int inPixels);
void DrawFrameRect(std::uint32_t colour, const RECT& rect, int thicknessX, int thicknessY, int inPixels);
RECT UnionRect(const RECT& a, const RECT& b);

// The batch as it stands (tests and the benchmark look at it).
const CORE::ARRAY<RENDER::VERTEX2D>& SpriteBatch();
void FlushSpriteBatch();
void ClearSpriteBatch();
// Unless forced, nothing in mouse mode 2; else a flush and the cursor
// capture brought in line with the screen.
void RequestRedraw(int force);

int GetFontHeightPixels(int font);
float GetFontHeightUnitsF(int font);
int GetFontHeight(int font);
int GetTextWidth(int font, const char* text);
int GetTextWidthPixels(int font, const char* text);
// A filled rectangle and a line of pixels in a palette colour (the batch
// flushed first).
void FillPixels(int x, int y, int width, int height, int colour);
void DrawLinePixels(int x1, int y1, int x2, int y2, int colour);
// The text drawn as text (never as a format) at the unit position, or at
// the pixel position.
void DrawTextPixels(int font, int colour, int x, int y, const char* text);
void DrawText(int font, int colour, int x, int y, const char* text);
// The text in the box, vertically centred and aligned; an overlong text is
// cut at its end (alignments 0, 3) or start (1, 4), not drawn with 2.
// Answers the drawn extent in units from left, 0 when nothing is drawn.
int DrawTextInRect(int font, int colour, int left, int top, const char* text, int right, int bottom,
                   int alignment);
// Every '^' becomes a blank (double-byte characters stepped over in the
// Japanese setting).
void ReplaceCaretsWithSpaces(char* text);

// The host's Japanese setting, read when the toolkit comes up.
bool JapaneseMode();
void SetJapaneseMode(bool on);
// Whether the byte starts a double-byte character in the Japanese code page.
bool IsLeadByte(unsigned char c);

}  // namespace UI
