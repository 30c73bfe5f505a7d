#pragma once

// The lock manager's font for ".o6" font folders ("ScreenFontWindows"): a
// described TrueType font whose strings are rasterised whole into an 8-bit
// section; every inked pixel of it is stored in the text colour, the rest of
// the frame is left as it was. The folder N holds the description "N\font2".

#include <memory>
#include <string>

#include "base/types/logical_font.h"
#include "core/runtime/referenceable.h"
#include "platform/display/truetype_text.h"
#include "screen2d/fonts/bitmap_sections.h"
#include "screen2d/managers/screen_manager.h"

class WINDOWS_FONT : public SCREEN_FONT {
public:
    // Reads the description in the folder; raises the file system's
    // exception when a file is missing.
    explicit WINDOWS_FONT(const char* folder);
    // A font from a logical font value.
    explicit WINDOWS_FONT(const OLOGFONT& font);
    ~WINDOWS_FONT() override;

    // False when no face could be opened: the font is empty (height 0).
    bool IsLoaded() const { return text_ != nullptr; }
    int GetHeight() override { return height_; }
    int GetTextWidth(const char* text) override;
    void SetDrawLimits(int columns, int rows) override;
    void Draw32(std::uint8_t* address, int pitch, const char* text, std::uint32_t pixel) override;
    void Draw16(std::uint8_t* address, int pitch, const char* text, std::uint16_t pixel) override;

    BITMAP_SECTION::SIZE SectionSize() const { return section_->GetSize(); }

private:
    void Open(const OLOGFONT& font);
    // Rasterises the string into the section; answers its width.
    int Rasterise(const std::u16string& text);
    template <class PIXEL>
    void Draw(std::uint8_t* address, int pitch, const char* text, PIXEL pixel);

    std::unique_ptr<platform::TRUETYPE_TEXT> text_;
    GCPTR<BITMAP_SECTION> section_;
    int height_ = 0;
    int columns_ = -1;  // below 0: no limit
    int rows_ = -1;
};
