/*
 * Checks the toolkit's 800 x 600 unit grid and the drawing functions built on it. The size given
 * to the recording host sets the resolution, so the table tests build a fresh host for each case.
 * Fills and frames collect vertices in one sprite batch, while text and pictures reach the host as
 * calls of their own; a picture flushes the batch first, which keeps the drawing order.
 */
#include <gtest/gtest.h>

#include "dialogs/dialog.h"
#include "dialogs/drawing.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "dialogs/units.h"

namespace {

using UI_TESTING::RECORDING_HOST;

// At 1024 wide a unit is 1.28 pixels: 400 gives 512, and the last unit, 799, gives the last pixel,
// 1023. Each pixel must also lead back to the unit it came from.
TEST(DialogUnits, UnitsToPixelsAndBack) {
    struct CASE {
        int w, h, unitX, pixelX;
    } cases[] = {{800, 600, 400, 400}, {1024, 768, 400, 512}, {1024, 768, 799, 1023}, {1024, 768, 0, 0}};
    for (const CASE& c : cases) {
        RECORDING_HOST host(c.w, c.h);
        EXPECT_EQ(UI::UnitsToPixelsX(c.unitX), c.pixelX) << c.w << "x" << c.h << " unit " << c.unitX;
        EXPECT_EQ(UI::PixelsToUnitsX(c.pixelX), c.unitX);
    }
}

// Font 5 becomes 25 at 1280 x 1024 and 1600 x 1200, and 45 at 640 x 480. 1280 x 960 keeps 5, so
// the width alone does not decide.
TEST(DialogUnits, FontNumbersFollowTheResolution) {
    struct CASE {
        int w, h, used;
    } cases[] = {{1280, 1024, 25}, {1600, 1200, 25}, {640, 480, 45}, {1280, 960, 5}, {800, 600, 5}};
    for (const CASE& c : cases) {
        RECORDING_HOST host(c.w, c.h);
        EXPECT_EQ(UI::AdjustFontNumber(5), c.used) << c.w << "x" << c.h;
    }
}

// At 1600 x 1200 a unit is two pixels, so one pixel is half a unit and is raised to 1, while 0
// stays 0.
TEST(DialogUnits, ThicknessConversionsKeepAtLeastOne) {
    RECORDING_HOST host(1600, 1200);
    EXPECT_EQ(UI::PixelThicknessToUnitsX(1), 1);
    EXPECT_EQ(UI::PixelThicknessToUnitsY(1), 1);
    EXPECT_EQ(UI::PixelThicknessToUnitsX(0), 0);
    EXPECT_EQ(UI::UnitThicknessToPixelsX(3), 6);
    EXPECT_EQ(UI::UnitsToScreenWidth(0), 0);
    EXPECT_EQ(UI::UnitsToScreenWidth(1), 2);
}

TEST(DialogUnits, PositionHoldsExactlyItsPoint) {
    RECORDING_HOST host;
    UI::PICTURE picture(0);
    picture.SetRect(UI::RECT{10, 20, 10, 20});
    EXPECT_TRUE(picture.ContainsPoint(10, 20));
    for (const auto& p : {std::pair{9, 20}, std::pair{11, 20}, std::pair{10, 19}, std::pair{10, 21}})
        EXPECT_FALSE(picture.ContainsPoint(p.first, p.second)) << p.first << "," << p.second;
}

TEST(DialogDrawing, FullWidthRectangleReachesJustOutsideTheScreen) {
    RECORDING_HOST host;
    UI::FillRectUnits(0xFF112233u, 0, 0, 799, 599);
    ASSERT_EQ(UI::SpriteBatch().Count(), 6);
    // Zero works as a start for all four, because the rectangle reaches to both sides of the
    // centre of the -1..1 range.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const RENDER::VERTEX2D& v : UI::SpriteBatch()) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        EXPECT_EQ(v.color, 0xFF112233u);
    }
    EXPECT_FLOAT_EQ(minX, -1.00001f);
    EXPECT_FLOAT_EQ(maxX, 1.00001f);
    EXPECT_FLOAT_EQ(minY, -1.00001f);
    EXPECT_FLOAT_EQ(maxY, 1.00001f);
    UI::FlushSpriteBatch();
    EXPECT_EQ(host.Lines("vertices"), std::vector<std::string>{"vertices 6"});
}

TEST(DialogDrawing, TransparentShapesAndEmptyFlushesCostNothing) {
    RECORDING_HOST host;
    UI::FillRectUnits(0x00FFFFFFu, 0, 0, 100, 100);
    UI::FillTriangleUnits(0x00FFFFFFu, 0, 0, 10, 0, 0, 10);
    EXPECT_EQ(UI::SpriteBatch().Count(), 0);
    UI::FlushSpriteBatch();
    EXPECT_EQ(host.Count("vertices"), 0);
}

// At 1600 wide a frame one unit thick is still one pixel, not two; with inPixels set the thickness
// is taken as pixels, 3 giving 3 at 1024.
TEST(DialogDrawing, FrameBarsHaveTheirPixelWidth) {
    struct CASE {
        int w, thickness, inPixels;
        float pixels;
    } cases[] = {{800, 1, 0, 1.0f}, {1600, 1, 0, 1.0f}, {1024, 3, 1, 3.0f}, {640, 1, 1, 1.0f}};
    for (const CASE& c : cases) {
        RECORDING_HOST host(c.w, c.w * 3 / 4);
        UI::DrawFrame(0xFF000000u, 100, 100, 200, 200, c.thickness, 0, c.inPixels);
        ASSERT_EQ(UI::SpriteBatch().Count(), 12);
        // The left bar: its first triangle spans x1..x2.
        const float x1 = UI::SpriteBatch()[0].x;
        const float x2 = UI::SpriteBatch()[2].x;
        // The range -1..1 spans the screen width, so a difference times half the width is in
        // pixels.
        EXPECT_NEAR((x2 - x1) * static_cast<float>(c.w) / 2.0f, c.pixels, 0.01f) << c.w;
        UI::ClearSpriteBatch();
    }
}

// A fifth character would need 40. Left and centre keep the start of the text at x 100; right and
// show-end keep its end, starting at 139 - 32 = 107. The result is the distance from the box's
// left edge to the end of the text: 32, or 7 + 32 = 39.
TEST(DialogDrawing, TextInBoxIsCutAtTheRightEnd) {
    struct CASE {
        int alignment;
        const char* drawn;  // null: nothing
        int result;
    } cases[] = {
        {UI::kAlignLeft, "text 1 0 100 6 abcd", 32},
        {UI::kAlignCenter, "text 1 0 100 6 abcd", 32},
        {UI::kAlignRight, "text 1 0 107 6 cdef", 39},
        {UI::kAlignLeftShowEnd, "text 1 0 107 6 cdef", 39},
        {UI::kAlignNone, nullptr, 0},
    };
    for (const CASE& c : cases) {
        RECORDING_HOST host;
        // 39 units wide: the fixed font's 8 pixels a character fit four.
        const int result = UI::DrawTextInRect(1, 0, 100, 0, "abcdef", 138, 20, c.alignment);
        EXPECT_EQ(result, c.result) << c.alignment;
        if (c.drawn == nullptr)
            EXPECT_EQ(host.Count("text"), 0);
        else
            EXPECT_EQ(host.Lines("text"), std::vector<std::string>{c.drawn}) << c.alignment;
    }
}

TEST(DialogDrawing, TextTallerThanItsBoxIsNotDrawn) {
    RECORDING_HOST host;
    host.fontHeights[1] = 11;
    // 100..109 is ten high, one less than the font; with 110 the text just fits.
    EXPECT_EQ(UI::DrawTextInRect(1, 0, 0, 100, "a", 100, 109, UI::kAlignLeft), 0);
    EXPECT_EQ(host.Count("text"), 0);
    EXPECT_EQ(UI::DrawTextInRect(1, 0, 0, 100, "a", 100, 110, UI::kAlignLeft), 8);
    EXPECT_EQ(host.Lines("text"), std::vector<std::string>{"text 1 0 0 100 a"});
}

TEST(DialogDrawing, TextIsNeverAFormat) {
    RECORDING_HOST host;
    UI::DrawText(1, 2, 0, 0, "%s%n%d");
    EXPECT_EQ(host.Lines("text"), std::vector<std::string>{"text 1 2 0 0 %s%n%d"});
}

// The load yields no texture, so the quad is drawn without one and the next Draw tries to load
// again. No second flush appears, as the batch is already empty. The 128 given to the picture
// shows as the alpha 80 in the colour.
TEST(DialogDrawing, PicturesFlushTheBatchAndRetryLoading) {
    RECORDING_HOST host;
    UI::FillRectUnits(0xFF000000u, 0, 0, 10, 10);
    UI::TEXTURE_DESC picture("a.tga", "", 0, 0, 1, 1, 128);
    picture.Draw(-1, 1, 0, 0);
    picture.Draw(-1, 1, 0, 0);
    // Loading comes first, then the flush, then the picture.
    const std::vector<std::string> expected{
        "load a.tga|", "vertices 6", "quad -1.00001 1.00001 0.00000 0.00000 none 80FFFFFF 0 0 1 1",
        "load a.tga|", "quad -1.00001 1.00001 0.00000 0.00000 none 80FFFFFF 0 0 1 1"};
    EXPECT_EQ(host.log, expected);
}

TEST(DialogDrawing, CaretsBecomeBlanksButNotInsideDoubleByteCharacters) {
    RECORDING_HOST host;
    char plain[] = "a^b^";
    UI::ReplaceCaretsWithSpaces(plain);
    EXPECT_STREQ(plain, "a b ");
    UI::SetJapaneseMode(true);
    // The byte 82 and the first caret form one double-byte character, so that caret stays and only
    // the second becomes a blank.
    char japanese[] = "\x82^^";
    UI::ReplaceCaretsWithSpaces(japanese);
    EXPECT_STREQ(japanese, "\x82^ ");
    // The mode is shared toolkit state, so it is put back for the tests that follow.
    UI::SetJapaneseMode(false);
}

}  // namespace
