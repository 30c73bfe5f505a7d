/*
 * Checks font2 data without drawing: files built in memory are read into glyph tables, which are
 * then measured and turned into vertices. The measuring and emitting functions depend on the pixel
 * scale, so the fixture starts a screen of known size first. The clipping tests also change the
 * global font switches between calls, so the order of their steps matters.
 */
#include "gui/fonts/font2_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/runtime/exception.h"
#include "font_bytes.h"
#include "scene/testing/bytes_stream.h"
#include "screen_test.h"

namespace {

using namespace RENDER_TEXT;

using FONTS_TEST::FontBytes;

// The two names form the stream's string pool; the header's picture indices 0 and 1 select them.
GCPTR<FONT2_DATA> Read(const std::string& bytes) {
    SCENE_TESTING::BYTES_ISTREAM stream(bytes, {"colour.tga", "alpha.tga"});
    return ReadFont2Data(stream);
}

// Pixel scale (0.01, 0.02).
class Font2DataTest : public GUI_TEST::SCREEN_TEST {
protected:
    void SetUp() override {
        SCREEN_TEST::SetUp();
        StartScreen(200, 100);
    }
};

TEST_F(Font2DataTest, ReadsHeaderAndFixesSpaceAndCursor) {
    const auto data = Read(FontBytes(0, 0));
    EXPECT_EQ(data->cellHeight, 16);
    EXPECT_EQ(data->spacing, 2);
    EXPECT_STREQ(data->colourPicture.c_str(), "colour.tga");
    EXPECT_STREQ(data->alphaPicture.c_str(), "alpha.tga");
    // The header's space advance 5 replaces the 8 stored in the glyph's own record.
    EXPECT_EQ(data->glyphs[static_cast<unsigned char>(' ')].advance, 5);
    EXPECT_EQ(data->glyphs[kCursorGlyph].advance, 3);  // copied from glyph 255
}

TEST_F(Font2DataTest, RefusesShortFilesAndAFirstGlyphOtherThanZero) {
    const std::string bytes = FontBytes();
    // One missing byte leaves the last glyph record incomplete, while 10 bytes end inside the
    // 28-byte header.
    EXPECT_THROW(Read(bytes.substr(0, bytes.size() - 1)), CORE::IOException);
    EXPECT_THROW(Read(bytes.substr(0, 10)), CORE::IOException);
    EXPECT_THROW(Read(FontBytes(1)), CORE::IOException);
    EXPECT_THROW(Read(FontBytes(-5)), CORE::IOException);
}

TEST_F(Font2DataTest, MeasuresSkippingTheCursorAndStoppingAtZero) {
    const auto data = Read(FontBytes());
    // Each glyph takes 8 + 2 spacing pixels, so three at size 2 give 60. The literal is split
    // because "\x7fc" would be read as one longer hex escape.
    EXPECT_FLOAT_EQ(RawWidth(*data, 64, 2,
                             "ab\x7f"
                             "c",
                             4, 0.8f, 0),
                    3 * 10 * 2);
    EXPECT_FLOAT_EQ(RawWidth(*data, 64, 1, "ab\0cd", 5, 0.8f, 0), 2 * 10);
    EXPECT_FLOAT_EQ(RawHeight(*data, 64, 2, 0), 32);
    // Fixed size: k = size / ((T - 1) * sy).
    const float k = 1.5f / (63 * 0.02f);
    // Here k is 1.5 / 1.26, about 1.19, so the line is about 19.05 high; the width also takes the
    // 0.8 factor and the ratio of the two pixel scales, 2.
    EXPECT_FLOAT_EQ(RawHeight(*data, 64, 1.5f, 1), 16 * k);
    EXPECT_FLOAT_EQ(RawWidth(*data, 64, 1.5f, "a", 1, 0.8f, 1), 10 * k * 0.8f * 0.02f / 0.01f);
}

struct EMITTED {
    // Room for 100 glyphs of 6 vertices, matching the limit of 100 that Emit passes.
    std::vector<RENDER::VERTEX2D> vertices = std::vector<RENDER::VERTEX2D>(600);
    int count = 0;
};

EMITTED Emit(const FONT2_DATA& data, const char* text, VECTOR3 pen, bool cursorOn = true) {
    EMITTED e;
    GLYPH_RUN run{text,       static_cast<int>(std::strlen(text)), pen,
                  0xFFFFFFFF, ScaleOf(data, 64, 1, 0.8f, 0),       true,
                  cursorOn};
    EmitGlyphs(data, run, TEXT_RECT{0, 1, 1, 0, 0}, e.vertices.data(), 100, e.count);
    return e;
}

TEST_F(Font2DataTest, CutsGlyphsAtTheClipEdgeWithProportionalUvs) {
    const auto data = Read(FontBytes());
    // Glyph width 0.08, advance 0.1, height 0.32.
    EMITTED e = Emit(*data, "ab", VECTOR3{0.9f, 0.5f, 0});
    ASSERT_EQ(e.count, 6);  // the second starts at the edge: wholly outside
    EXPECT_NEAR(e.vertices[0].x, 0.9f, 1e-6);
    EXPECT_NEAR(e.vertices[1].x, 0.98f, 1e-6);
    // With precise clipping on, the glyph from 0.96 to 1.04 is cut at 1.0: half its width remains,
    // so u ends at 0.5.
    FontSwitches().noClipPrecise = 0;
    e = Emit(*data, "a", VECTOR3{0.96f, 0.5f, 0});
    ASSERT_EQ(e.count, 6);
    EXPECT_NEAR(e.vertices[1].x, 1.0f, 1e-6);
    EXPECT_NEAR(e.vertices[1].u, 0.5f, 1e-5);
    FontSwitches().noClipPrecise = 1;
    // Without precise clipping a glyph that crosses the edge is dropped whole.
    EXPECT_EQ(Emit(*data, "a", VECTOR3{0.96f, 0.5f, 0}).count, 0);
    // noClip overrides noClipPrecise, which is still 1, so the full glyph returns.
    FontSwitches().noClip = 1;
    e = Emit(*data, "a", VECTOR3{0.96f, 0.5f, 0});
    ASSERT_EQ(e.count, 6);
    EXPECT_NEAR(e.vertices[1].x, 1.04f, 1e-6);
}

TEST_F(Font2DataTest, CursorIsCentredKeepsThePenAndBlinks) {
    const auto data = Read(FontBytes());
    const EMITTED on = Emit(*data,
                            "\x7f"
                            "a",
                            VECTOR3{0.0f, 0.5f, 0});
    ASSERT_EQ(on.count, 12);
    // The cursor is 0.08 wide, so centring it on the pen at 0 puts its left edge at -0.04.
    EXPECT_NEAR(on.vertices[0].x, -0.04f, 1e-6);  // centred and never clipped
    EXPECT_NEAR(on.vertices[6].x, 0.0f, 1e-6);    // pen unmoved
    EXPECT_EQ(Emit(*data, "\x7f", VECTOR3{0.0f, 0.5f, 0}, false).count, 0);
}

TEST_F(Font2DataTest, TextBandAboveTheClipIsRejected) {
    TEXT_STYLE style;
    const TEXT_RECT clip{0, 1, 1, 0, 0};
    // The band runs down from the given top: 1.5 to 1.2 lies wholly above the clip's top of 1,
    // while 1.1 to 0.8 crosses it and passes only with precise clipping.
    EXPECT_FALSE(TextBandVisible(1.5f, 0.3f, clip, style));
    EXPECT_TRUE(TextBandVisible(0.5f, 0.3f, clip, style));
    EXPECT_TRUE(TextBandVisible(1.1f, 0.3f, clip, style));
    FontSwitches().noClipPrecise = 1;
    EXPECT_FALSE(TextBandVisible(1.1f, 0.3f, clip, style));
}

}  // namespace
