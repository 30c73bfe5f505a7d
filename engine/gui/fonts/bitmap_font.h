#pragma once

// The engine's bitmap font "FONT7" (category "FONTXP"), read from a "font2"
// file, and the font loader behind the text font table: "<name>.O6\font2"
// searched in the font folders (current folder, "newfonts\", "fonts\", the
// root), each file read once and shared by path; every table entry holds
// its own clone.
//
// Glyphs are drawn in batches through the font's device objects
// (font2_device.h): a deferred text without depth write waits for the
// frame's text flush (RENDER_TEXT::FLUSH_BUFFERS), any other text is drawn
// at the end of its call.

#include "core/runtime/events.h"
#include "gui/fonts/font2_data.h"
#include "gui/fonts/font2_device.h"

namespace RENDER_TEXT {

class DEFAULT_FONT2 : public FONT2,
                      public subscriber2<FLUSH_BUFFERS>,
                      public subscriber2<RENDER::ENGINE_ENUMERATE_RESOURCES_EVENT> {
public:
    // The first live bitmap font registers the r_newfonts_* console
    // variables, the last one removes them. Reading makes the device objects
    // when a renderer exists (pictures are looked for next to the file).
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

    // Draws the pending glyphs of a batch (0 to 2) or of all (kAllBatches).
    void Flush(int which);

    void OnEvent(FLUSH_BUFFERS*) override { Flush(kAllBatches); }
    void OnEvent(RENDER::ENGINE_ENUMERATE_RESOURCES_EVENT* event) override { ++event->count; }

    const FONT2_DATA& Data() const { return *data_; }

private:
    // The device objects, made when missing; false when they cannot be.
    bool EnsureDevice();

    CORE::STRING name_;
    CORE::STRING folder_;  // where the pictures are
    GCPTR<FONT2_DATA> data_;
    GCPTR<FONT2_DEVICE> device_;
};

// The font of a name from the font folders; raises VFS::OpeningException
// "<name>.O6\font2: font not found" when no folder holds it.
GCPTR<FONT2> LoadFontFromFolders(const CORE::STRING& name);

}  // namespace RENDER_TEXT
