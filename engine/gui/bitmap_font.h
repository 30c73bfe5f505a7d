#pragma once

// The engine's bitmap font "FONT7" (category "FONTXP"), read from a "font2"
// file, and the font loader behind the text font table: "<name>.O6\font2"
// searched in the font folders (current folder, "newfonts\", "fonts\", the
// root), each file read once and shared by path; every table entry holds
// its own clone.
//
// Measuring works here; glyph drawing through the device is not built yet
// (DrawText draws nothing).

#include "gui/font2_data.h"

namespace RENDER_TEXT {

class DEFAULT_FONT2 : public FONT2 {
public:
    // The first live bitmap font registers the r_newfonts_* console
    // variables, the last one removes them.
    explicit DEFAULT_FONT2(VFS::ISTREAM& stream);
    DEFAULT_FONT2(const DEFAULT_FONT2& other);
    ~DEFAULT_FONT2() override;

    float GetRawHeight(float size, std::int32_t fixedSize) override;
    float GetRawWidthW(float size, const char16_t* text, int length, float aspect,
                       std::int32_t fixedSize) override;
    float GetRawWidth(float size, const char* text, int length, float aspect,
                      std::int32_t fixedSize) override;
    void DrawTextW(const char16_t* text, int length, const TEXT_RECT& rect, const TEXT_STYLE& style,
                   const TEXT_RECT& clip) override;
    void DrawText(const char* text, int length, const TEXT_RECT& rect, const TEXT_STYLE& style,
                  const TEXT_RECT& clip) override;
    GCPTR<FONT2> Clone() override;
    CORE::STRING GetTypeName() const override { return "FONT7"; }

    const FONT2_DATA& Data() const { return *data_; }

private:
    CORE::STRING name_;
    GCPTR<FONT2_DATA> data_;
    int textureHeight_ = 0;  // known once the font texture exists
};

// The font of a name from the font folders; raises CORE::IOException
// "<name>.O6\font2: font not found" when no folder holds it.
GCPTR<FONT2> LoadFontFromFolders(const CORE::STRING& name);

}  // namespace RENDER_TEXT
