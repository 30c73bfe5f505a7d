#pragma once

// The table of fonts found by name, the default text style and text
// measuring. Fonts are loaded from the font folders (bitmap_font.h) unless
// a loader is set; names differing only in case share one entry.

#include "core/containers/array.h"
#include "core/text/wstring.h"
#include "gui/fonts/font2.h"

namespace RENDER_TEXT {

// Replaces the folder search (tests load fonts of their own); null restores
// it. A loader raises CORE::IOException for a font it does not have.
using FONT_LOADER = GCPTR<FONT2> (*)(const CORE::STRING& name);
void SetFontLoader(FONT_LOADER loader);

// Index of the name in the table, loading and appending it when absent.
// Without raise a CORE::IOException while loading answers -1 and the table
// stays as it was.
int FindOrLoadFont(const CORE::STRING& name, bool raise);
int FontCount();
GCPTR<FONT2> FontAt(int index);
// The font of a name, loaded first when needed (raises when not found).
GCPTR<FONT2> LoadFont(const CORE::STRING& name);

// The default style (font "test"), built on first use.
const TEXT_STYLE& GetDefaultStyle();
void ResetDefaultStyle();
// Releases the default style's font, empties the table and drops the fonts
// held by the layout buffers.
void Shutdown();

// Draws the whole string with the style's font from the rectangle's left
// and top, clipped to the rectangle; no escapes, no wrapping.
void DrawText(const CORE::STRING& text, const TEXT_RECT& rect, const TEXT_STYLE& style);
void DrawTextW(const CORE::WSTRING& text, const TEXT_RECT& rect, const TEXT_STYLE& style);

// Tells every text renderer to draw its buffered glyphs (FLUSH_BUFFERS);
// the render front-end does so at the end of each frame.
void FlushBuffers();

// Sizes of a spec's font (the default style's font when null).
float GetTextHeight(const FONT_SPEC& spec);
float GetTextWidth(const char* text, int length, const FONT_SPEC& spec);
float GetTextWidthW(const char16_t* text, int length, const FONT_SPEC& spec);

}  // namespace RENDER_TEXT
