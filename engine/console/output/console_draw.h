#pragma once

// Drawing the console once per frame, and the panel's colour and font (the
// console variables con_color and con_font).

#include "core/text/strings.h"

namespace CONSOLE {

// Draws the console through the installed draw sink (draw_interface.h): the
// panel while it is open, and the visible lines (only the notices while it
// is closed) with the prompt and the edit line. Nothing while the input path
// is closed.
void Draw();

// The builder of the text Draw hands to the text renderer (with its inline
// colour and cursor codes).
CORE::STRING BuildConsoleText();

// Panel colour, A, R, G, B from the top byte down; initially 0x80808080.
unsigned GetPanelColour();
void SetPanelColour(unsigned argb);
// con_color as text: the getter gives "(R,G,B,A)"; the setter takes
// "0xAARRGGBB" (exactly ten characters; a character that is not a hexadecimal
// digit counts as 0) or "(R,G,B,A)" (each channel keeps its low 8 bits;
// channels missing from the text keep their value).
CORE::STRING GetPanelColourText();
void SetPanelColourText(const CORE::STRING& text);

// The font of the console text (con_font); "test666" until set.
const CORE::STRING& GetFontName();
void SetFontName(const CORE::STRING& name);
// The STRING behind con_font, for a STRING_WRAPPER.
CORE::STRING* FontNameVariable();

}  // namespace CONSOLE
