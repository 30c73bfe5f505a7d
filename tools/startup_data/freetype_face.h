#pragma once

// One outline font opened with FreeType at a pixel size, for the build
// tools that render bitmap fonts (the start-up data and the game data).

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <stdexcept>
#include <string>

namespace STARTUP_DATA {

class FACE {
public:
    // Raises std::runtime_error when FreeType cannot read the file.
    FACE(const std::string& file, int pixelSize) {
        if (FT_Init_FreeType(&library_) != 0)
            throw std::runtime_error("FreeType does not start");
        if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) {
            FT_Done_FreeType(library_);
            throw std::runtime_error(file + ": not a font FreeType reads");
        }
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
    }
    ~FACE() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    FACE(const FACE&) = delete;
    FACE& operator=(const FACE&) = delete;

    FT_Face operator->() const { return face_; }
    // Renders the character; false when the font has no glyph for it.
    bool Render(std::uint32_t codePoint) {
        const FT_UInt index = FT_Get_Char_Index(face_, codePoint);
        return index != 0 && FT_Load_Glyph(face_, index, FT_LOAD_RENDER) == 0;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace STARTUP_DATA
