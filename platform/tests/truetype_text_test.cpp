// TrueType text through FreeType: faces found by family name, heights as
// character or cell heights, kerning in the measured advance, and coverage
// written only inside the target bitmap.

#include <gtest/gtest.h>

#include <vector>

#include "platform/display/truetype_text.h"

namespace {

// The sign of the height picks its meaning: positive is the cell height, negative the character
// height. Callers check the pointer before using it.
std::unique_ptr<platform::TRUETYPE_TEXT> Open(int height, bool antialias = true) {
    platform::TEXT_STYLE style;
    style.faceName = "Arial";
    style.height = height;
    style.antialias = antialias;
    return platform::TRUETYPE_TEXT::Open(style);
}

int Measure(const platform::TRUETYPE_TEXT& text, const std::u16string& s) {
    return text.Measure(s.data(), static_cast<int>(s.size()));
}

}  // namespace

TEST(TrueTypeTextTest, FacesAreFoundByFamilyAndStyle) {
    const std::string plain = platform::FindFaceFile("Arial", false, false, 0);
    ASSERT_FALSE(plain.empty());
    // Each style or family must resolve to a file other than plain Arial's, so a machine where
    // they all fall back to one face fails here.
    EXPECT_NE(platform::FindFaceFile("Arial", true, false, 0), plain);
    EXPECT_NE(platform::FindFaceFile("Times New Roman", false, true, 0), plain);
    EXPECT_NE(platform::FindFaceFile("Courier New", false, false, 0), plain);
    // An unknown family takes the fallback face.
    EXPECT_EQ(platform::FindFaceFile("No Such Face", false, false, 0), plain);
}

TEST(TrueTypeTextTest, HeightsAndAdvances) {
    auto cell = Open(24);
    auto character = Open(-24);
    ASSERT_TRUE(cell && character);
    EXPECT_NEAR(cell->LineHeight(), 24, 1);
    // At -24 the characters alone take 24 pixels and the line comes out taller; at 24 the whole
    // line has to fit in them.
    EXPECT_GT(character->LineHeight(), cell->LineHeight());
    EXPECT_EQ(Measure(*cell, u""), 0);
    // Kerning pulls the pair together.
    EXPECT_LT(Measure(*cell, u"AV"), Measure(*cell, u"A") + Measure(*cell, u"V"));
    EXPECT_GT(Measure(*cell, u"Hello"), Measure(*cell, u"Hell"));
}

TEST(TrueTypeTextTest, CoverageStaysInsideTheBitmap) {
    for (bool antialias : {true, false}) {
        auto text = Open(-16, antialias);
        ASSERT_TRUE(text);
        const int width = 12, height = 10, pitch = 20;
        // Draw is told 12 by 10, but the buffer holds 20 by 12. The 8 spare columns and 2 spare
        // rows are a border that must stay zero.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch * (height + 2)), 0);
        // Starting at x = -3 and y = 2, the text crosses the left, right and bottom edges, so
        // clipping is exercised on all three.
        text->Draw(u"Wide text", 9, pixels.data(), pitch, width, height, -3, 2);
        int ink = 0;
        for (int y = 0; y < height + 2; ++y)
            for (int x = 0; x < pitch; ++x) {
                const std::uint8_t value = pixels[static_cast<std::size_t>(y * pitch + x)];
                if (x >= width || y >= height) {
                    EXPECT_EQ(value, 0) << x << "," << y;
                }
                if (!antialias) {
                    // Without antialiasing a pixel is either fully covered or not covered.
                    EXPECT_TRUE(value == 0 || value == 255);
                }
                ink += value != 0;
            }
        // Keeps the test from passing when nothing is drawn.
        EXPECT_GT(ink, 0);
    }
}

TEST(TrueTypeTextTest, JapaneseTextTakesTheJapaneseFace) {
    const std::string file = platform::FindFaceFile("MS Gothic", false, false, 128);
    if (file.find("ipag") == std::string::npos && file.find("japanese") == std::string::npos)
        GTEST_SKIP() << "no Japanese face installed (fonts-ipafont-gothic)";
    // The charset outranks the family name: even Arial resolves to the Japanese face when 128 is
    // asked for.
    EXPECT_EQ(platform::FindFaceFile("Arial", false, false, 128), file);
    platform::TEXT_STYLE style;
    style.faceName = "MS Gothic";
    style.height = -16;
    style.charset = 128;
    auto text = platform::TRUETYPE_TEXT::Open(style);
    ASSERT_TRUE(text);
    const std::u16string hiragana = u"\u3042\u3044";
    const int width = text->Measure(hiragana.data(), 2);
    // Two full-width characters of 16 pixels come to about 32; 28 leaves some room for the face's
    // own metrics.
    EXPECT_GE(width, 28);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * text->LineHeight()), 0);
    text->Draw(hiragana.data(), 2, pixels.data(), width, width, text->LineHeight(), 0, 0);
    int ink = 0;
    // Only pixels more than half covered count, so a faint smear is not taken for glyphs.
    for (std::uint8_t value : pixels) ink += value > 128;
    EXPECT_GT(ink, 20);
}
