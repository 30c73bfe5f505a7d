#pragma once

// Whole strings of TrueType text rasterised by FreeType into 8-bit coverage
// (0 background, up to 255 ink), with the face's advances and kerning. This
// is how the program draws text in described fonts where the platform has
// no text service of its own. Faces are found by family name in a font
// folder (OXLIN_FONT_FOLDER, else the system's DejaVu folder); a name that
// is not known takes the fallback face, character set 128 a Japanese face
// when one is installed.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct TEXT_STYLE {
    std::string faceName;
    // Below 0: the character height in pixels; above 0: the cell height
    // (ascent plus descent); 0: a default of 16 pixels.
    int height = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool antialias = true;
    int charset = 0;
};

class TRUETYPE_TEXT {
public:
    // Null when no face file can be opened.
    static std::unique_ptr<TRUETYPE_TEXT> Open(const TEXT_STYLE& style);
    ~TRUETYPE_TEXT();
    TRUETYPE_TEXT(const TRUETYPE_TEXT&) = delete;
    TRUETYPE_TEXT& operator=(const TRUETYPE_TEXT&) = delete;

    // Ascent plus descent in pixels.
    int LineHeight() const;
    // The advance of the string in pixels, kerning included.
    int Measure(const char16_t* text, int count) const;
    // Draws the string with its cell's top left at (x, y) into an 8-bit
    // bitmap of width x height pixels, keeping the larger coverage where ink
    // meets what is there. Nothing is written outside the bitmap.
    void Draw(const char16_t* text, int count, std::uint8_t* pixels, int pitch, int width, int height, int x,
              int y) const;
    // The face file in use.
    const std::string& FileName() const;

private:
    struct FACE;
    explicit TRUETYPE_TEXT(std::unique_ptr<FACE> face);
    std::unique_ptr<FACE> face_;
};

// The face file a family name maps to (empty when none exists).
std::string FindFaceFile(const std::string& faceName, bool bold, bool italic, int charset);

}  // namespace platform
