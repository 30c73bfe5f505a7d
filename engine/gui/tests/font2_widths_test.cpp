// Glyph widths of font2 files: widths no texture can hold are refused when
// the font is read, and the widths of a real font are summed without
// overflow however long the text.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "core/runtime/exception.h"
#include "gui/fonts/font2_data.h"
#include "scene/testing/bytes_stream.h"
#include "screen_test.h"

namespace {

using namespace RENDER_TEXT;

void PutInt(std::string& out, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

// A font2 file, field by field: first glyph 0, reserved, cell height 16, the
// spacing, the space advance, colour and alpha picture names (pool indices
// 0 and 1), then 256 glyph records (two reserved words, advance, visible,
// texture rectangle) of advance 8 except 'a', which gets the given one.
std::string Font(std::int32_t spacing, std::int32_t spaceAdvance, std::int32_t advanceOfA) {
    std::string out;
    for (std::int32_t word : {0, 0, 16, spacing, spaceAdvance, 0, 1}) PutInt(out, word);
    for (int i = 0; i < 256; ++i) {
        PutInt(out, 0);
        PutInt(out, 0);
        PutInt(out, i == 'a' ? advanceOfA : 8);
        PutInt(out, 1);
        for (float f : {0.0f, 0.0f, 1.0f, 1.0f}) {
            std::int32_t bits;
            std::memcpy(&bits, &f, 4);
            PutInt(out, bits);
        }
    }
    return out;
}

GCPTR<FONT2_DATA> Read(const std::string& bytes) {
    SCENE_TESTING::BYTES_ISTREAM stream(bytes, {"colour.tga", "alpha.tga"});
    return ReadFont2Data(stream);
}

TEST(Font2WidthsTest, WidthsNoTextureHoldsAreRefused) {
    struct ROW {
        const char* what;
        std::int32_t spacing, spaceAdvance, advanceOfA;
    };
    for (const ROW& row :
         {ROW{"spacing", INT_MAX, 5, 8}, ROW{"glyph advance", 2, 5, INT_MAX},
          ROW{"negative glyph advance", 2, 5, INT_MIN}, ROW{"space advance", 2, 1 << 20, 8}}) {
        SCOPED_TRACE(row.what);
        try {
            Read(Font(row.spacing, row.spaceAdvance, row.advanceOfA));
            ADD_FAILURE() << "read";
        } catch (const CORE::IOException& error) {
            EXPECT_NE(std::string(error.Message().c_str()).find("!MEM\\bytes: font glyph widths"),
                      std::string::npos)
                << error.Message().c_str();
        }
    }
}

class Font2WidthsScreenTest : public GUI_TEST::SCREEN_TEST {
protected:
    void SetUp() override {
        SCREEN_TEST::SetUp();
        StartScreen(200, 100);
    }
};

// The widest real glyphs, 20000 of them with the widest spacing: the sum
// passes the range of a 32-bit integer.
TEST_F(Font2WidthsScreenTest, TheWidestRealWidthsSumWithoutOverflow) {
    constexpr std::int32_t kWidest = 1 << 16;
    const auto data = Read(Font(kWidest, 5, kWidest));
    const std::string text(20000, 'a');
    EXPECT_FLOAT_EQ(RawWidth(*data, 64, 1.0f, text.c_str(), static_cast<int>(text.size()), 1.0f, 0),
                    20000.0f * 2 * kWidest);
}

}  // namespace
