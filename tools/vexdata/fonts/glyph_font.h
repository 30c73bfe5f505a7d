#pragma once

// Bitmap glyph files rendered from an outline font with FreeType: the
// characters 32..127 (127: a full-height bar, the text cursor), each glyph
// as wide as its advance and as high as the font's line, one byte per
// pixel (255 where the coverage reaches half, else 0). Little-endian:
// uint16 glyph count, uint16 line height, the advances, then the pixels.
//
// Source files "<name>.glyphs.txt" hold one line "<font file> <pixel size>";
// the tool stores the rendered file as "<name>".

#include <string>

namespace VEXDATA {

// Raises std::runtime_error when FreeType cannot read the font.
std::string RenderGlyphFile(const std::string& fontFile, int pixelSize);

// Parses the source line; false when it is not "<file> <size>" with a size
// of 6..64.
bool ParseGlyphSource(const std::string& text, std::string* fontName, int* pixelSize);

}  // namespace VEXDATA
