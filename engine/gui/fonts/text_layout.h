#pragma once

// Text laid out in a box: escapes change colour ("^d0xAARRGGBB;"), size
// ("^s1.5;"), aspect ("^a0.8;") and font ("^fname;") in mid-line, "^c;"
// inserts the blinking cursor glyph; lines break at '\n' and, when full, at
// the last fitting space; lines are aligned and only those inside the box are
// drawn. At most 512 lines of 64 runs are kept; the rest is dropped. Literal
// mode lays text out without escapes (text typed by other players).
//
//     VECTOR3 end = RENDER_TEXT::DrawTextInRect("^d0xFFFF0000;Alert", rect, style);

#include "gui/fonts/font2.h"

namespace RENDER_TEXT {

enum class TEXT_MODE { ESCAPES, LITERAL };

// Answers the end point of the drawn text; a box without width or height
// draws nothing and answers its right-bottom corner.
VECTOR3 DrawTextInRect(const char* text, const TEXT_RECT& rect, const TEXT_STYLE& style,
                       TEXT_MODE mode = TEXT_MODE::ESCAPES);
VECTOR3 DrawTextInRectW(const char16_t* text, const TEXT_RECT& rect, const TEXT_STYLE& style,
                        TEXT_MODE mode = TEXT_MODE::ESCAPES);

// Drops the font references the layout buffers still hold.
void ReleaseLayoutFonts();

}  // namespace RENDER_TEXT
