/*
 * Checks reading fonts through the record factory, measuring and cloning them, and the errors for
 * a bad record and a missing font. The streams come from bytes built in memory, so no font folder
 * is needed.
 */
#include "gui/fonts/bitmap_font.h"

#include <gtest/gtest.h>

#include "console/language/console_registry.h"
#include "font_bytes.h"
#include "gui/fonts/font_table.h"
#include "scene/records/record_factory.h"
#include "scene/testing/bytes_stream.h"
#include "vfs/exceptions.h"

#include <string>

namespace {

using namespace RENDER_TEXT;

TEST(BitmapFont, FactoryReadsFont7RecordsThatMeasureAndClone) {
    GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(FONTS_TEST::FontBytes(), {"c.tga", "a.tga"}));
    GCPTR<FONT2> font(REGISTRY::CreateRecord<FONT2>("FONTXP", "FONT7", stream));
    ASSERT_TRUE(font);
    EXPECT_STREQ(font->GetTypeName().c_str(), "FONT7");
    EXPECT_FLOAT_EQ(font->GetRawWidth(1, "ab", 2, 0.8f, 0), 20);
    EXPECT_FLOAT_EQ(font->GetRawWidthW(1, u"ab", 2, 0.8f, 0), 20);
    GCPTR<FONT2> clone = font->Clone();
    EXPECT_NE(clone.Get(), font.Get());
    EXPECT_FLOAT_EQ(clone->GetRawHeight(2, 0), 32);
    EXPECT_NE(CONSOLE::FindVariable("r_newfonts_noclip"), nullptr);
    // The clone alone must keep the five console variables registered; they go when the last font
    // is released. A font still held elsewhere would break the final count of 0.
    font.Release();
    EXPECT_EQ(CONSOLE::FindVariables("r_newfonts*").Count(), 5);
    clone.Release();
    EXPECT_EQ(CONSOLE::FindVariables("r_newfonts*").Count(), 0);
}

TEST(BitmapFont, FactoryRefusesAFirstGlyphOtherThanZero) {
    GCPTR<VFS::ISTREAM> stream(
        new SCENE_TESTING::BYTES_ISTREAM(FONTS_TEST::FontBytes(3), {"c.tga", "a.tga"}));
    EXPECT_THROW(REGISTRY::CreateRecord<FONT2>("FONTXP", "FONT7", stream), CORE::IOException);
}

TEST(BitmapFont, MissingFontIsNotFoundInAnyFolder) {
    // Caught by hand because the message is checked as well as the type.
    try {
        LoadFontFromFolders("no-such-font");
        FAIL();
    } catch (const VFS::OpeningException& e) {
        EXPECT_NE(std::string(e.Message().c_str()).find("no-such-font.O6\\font2: font not found"),
                  std::string::npos);
    }
    // FindOrLoadFont turns only a CORE::IOException into -1, so the opening error has to be one.
    EXPECT_EQ(FindOrLoadFont("no-such-font", false), -1);
}

}  // namespace
