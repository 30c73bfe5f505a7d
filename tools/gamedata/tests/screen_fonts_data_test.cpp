/*
 * Mounts the built game data and checks that the fonts named in its configuration can be parsed
 * and packed into a texture. The keys of the Fonts section drive the loop: a key's name is the
 * font number and its value is the path of the glyph file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "archive_fixture.h"
#include "files/cfg_file.h"
#include "files/read_file_system.h"
#include "files/text_buffer.h"
#include "screen2d/fonts/glyph_file.h"

namespace {

using ScreenFontsData = SERVICES_TESTING::ARCHIVES;

TEST_F(ScreenFontsData, EveryConfiguredFontIsAGlyphFileThatFitsItsTexture) {
    // Exactly one archive is expected in the run folder, although up to 20 would be accepted.
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    GAME::CFG_FILE config("FONTS\\Fonts.cfg");
    config.SetSection("Fonts");
    int fonts = 0;
    bool sawFont23 = false;
    while (config.FindNext()) {
        const std::string name = config.CurrentKey()->value.c_str();
        // Key names are text, so the number is parsed before comparing.
        sawFont23 |= std::atoi(config.CurrentKey()->name) == 23;
        GAME::RFILE file(name.c_str());
        ASSERT_EQ(file.IsOpen(), 1) << name;
        GAME::GLYPH_FILE glyphs;
        ASSERT_TRUE(GAME::ParseGlyphFile(file.Data(), static_cast<std::size_t>(file.GetSize()), glyphs))
            << name;
        EXPECT_EQ(glyphs.count, 96) << name;
        // Glyphs are indexed from the space character, code 32, so 'A' (65) is entry 33 of the 96.
        EXPECT_GT(glyphs.widths['A' - 32], 0) << name;
        CORE::ARRAY<std::uint32_t> pixels;
        CORE::ARRAY<GAME::GLYPH_CORNERS> corners;
        EXPECT_TRUE(GAME::PackGlyphAtlas(glyphs, pixels, corners)) << name;
        ++fonts;
    }
    // Without a lower bound, an empty section would pass with the loop never entered.
    EXPECT_GE(fonts, 5);
    EXPECT_TRUE(sawFont23);
    GAME::STRING_TABLE colours("FONTS\\Colors.str");
    EXPECT_NE(colours.GetString(50), nullptr);
}

}  // namespace
