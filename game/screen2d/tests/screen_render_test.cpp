/*
 * Tests the manager that turns 2D drawing calls into vertices and renders them in batches, on a
 * fake renderer. Calls of one kind gather in a queue; a call of another kind, or Flush, renders
 * what is waiting, so drawing order is kept. The recorder receives each rendered batch as an event
 * and converts its vertices back to pixels, which lets the tests state expectations in screen
 * coordinates. The integer line clipper is tested on its own with a table of cases.
 */
#include <cmath>
#include <memory>
#include <string>

#include "screen2d/managers/new_screen_manager.h"
#include "screen_render_test_support.h"

namespace {

using SCREEN_TEST::BATCH_RECORDER;

class ScreenRender : public SCREEN_TEST::FAKE_SCREEN {
protected:
    // The base class has set up the renderer before the manager is made, and shuts it down after
    // the manager is gone. The size given here must match the recorder's, since the recorder
    // undoes the manager's scaling with it.
    ScreenRender()
        : manager(W3::FACTORY::CreateAs<NEW_SCREEN_MANAGER>(SCREEN_MANAGER::kFamily, "ScreenRender")),
          recorder(640, 480) {
        manager->GetScreenInfo().width = 640;
        manager->GetScreenInfo().height = 480;
        manager->SetColor(7, 10, 20, 30);
    }
    // The tolerance covers the float rounding of going from pixels to the -1..1 range and back.
    void ExpectPixel(const RENDER::VERTEX2D& v, float x, float y) {
        EXPECT_NEAR(v.x, x, 0.01f);
        EXPECT_NEAR(v.y, y, 0.01f);
    }

    std::unique_ptr<NEW_SCREEN_MANAGER> manager;
    BATCH_RECORDER recorder;
};

TEST_F(ScreenRender, LinesTakeTheirPixelEnds) {
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->NeedsLock());
    // The row comes first: y = 10, from x = 20 to 20 + 5 = 25.
    manager->DrawHLine(10, 20, 5, 7);
    manager->DrawVLine(3, 4, 6, 7);
    manager->Flush();
    ASSERT_EQ(recorder.batches.size(), 1u);
    const auto& v = recorder.batches[0].pixels;
    ASSERT_EQ(v.size(), 4u);
    ExpectPixel(v[0], 20, 10), ExpectPixel(v[1], 25, 10);
    ExpectPixel(v[2], 3, 4), ExpectPixel(v[3], 3, 10);
    // Opaque alpha, then red 10, green 20 and blue 30 from colour 7.
    EXPECT_EQ(v[0].color, 0xFF0A141Eu);
    EXPECT_FLOAT_EQ(v[0].z, 0.001f);
}

TEST_F(ScreenRender, DrawingOrderSplitsBatches) {
    // The two lines are not merged, because the rectangle between them must cover the first and
    // lie under the second.
    manager->DrawLine(0, 0, 10, 10, 7);
    manager->FillRect(5, 5, 10, 10, 7);
    manager->DrawLine(1, 1, 2, 2, 7);
    manager->Flush();
    ASSERT_EQ(recorder.batches.size(), 3u);
    EXPECT_EQ(recorder.batches[0].kind, NEW_SCREEN_MANAGER::kLines);
    EXPECT_EQ(recorder.batches[1].kind, NEW_SCREEN_MANAGER::kRectangles);
    EXPECT_EQ(recorder.batches[2].kind, NEW_SCREEN_MANAGER::kLines);
    const auto& rect = recorder.batches[1].pixels;
    // Two triangles that share the diagonal from (15, 5) to (5, 15).
    ASSERT_EQ(rect.size(), 6u);
    ExpectPixel(rect[0], 5, 5), ExpectPixel(rect[1], 15, 5), ExpectPixel(rect[2], 5, 15);
    ExpectPixel(rect[3], 5, 15), ExpectPixel(rect[4], 15, 5), ExpectPixel(rect[5], 15, 15);
    EXPECT_EQ(Renders(), 3);
}

TEST_F(ScreenRender, CircleTemplatesByRadius) {
    const struct {
        // The pairs 11/12 and 149/150 sit on either side of a step in the point count; 5000 shows
        // that it stays at 24.
        int radius, points;
    } cases[] = {{1, 4}, {2, 6}, {11, 8}, {12, 10}, {149, 20}, {150, 24}, {5000, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(NEW_SCREEN_MANAGER::CircleTemplate(c.radius).Count(), c.points) << c.radius;
    const auto& four = NEW_SCREEN_MANAGER::CircleTemplate(0);
    EXPECT_FLOAT_EQ(four[0].x, 0.0f);
    EXPECT_FLOAT_EQ(four[0].y, 1.0f);
    EXPECT_NEAR(four[1].x, 1.0f, 1e-6f);

    manager->DrawCircle(100, 100, 12, 7);
    // Radius 12 has 10 points, so 10 closed segments with two ends each.
    EXPECT_EQ(manager->Queued(NEW_SCREEN_MANAGER::kLines), 20);
    manager->DrawCircle(100, 100, 0, 7);
    EXPECT_EQ(manager->Queued(NEW_SCREEN_MANAGER::kPoints), 1);
    manager->DrawCircle(100, 100, -3, 7);
    manager->DrawCircle(100, 100, 5, 200);  // colour never set
    manager->Flush();
    // The lines and the single point make the two batches; the negative radius and the unset
    // colour queue nothing.
    ASSERT_EQ(recorder.batches.size(), 2u);
    // The template's first point is (0, 1), which times 12 lands 12 pixels below the centre.
    ExpectPixel(recorder.batches[0].pixels[0], 100, 112);
}

TEST_F(ScreenRender, DashedCircles) {
    manager->DrawDashedCircle(50, 50, 3, 2, 2, 7);  // below radius 4: solid (6 segments)
    EXPECT_EQ(manager->Queued(NEW_SCREEN_MANAGER::kLines), 12);
    manager->Discard();
    // The circumference is about 25 pixels, less than one period of 20 + 20.
    manager->DrawDashedCircle(50, 50, 4, 20, 20, 7);  // no whole period: solid
    EXPECT_EQ(manager->Queued(NEW_SCREEN_MANAGER::kLines), 12);
    manager->Discard();
    EXPECT_EQ(manager->GetDashedCircle(10, 20, 20).Count(), 8);  // one period gives four dashes
    // The circumference of about 628 holds 125 whole periods of 5, yet 128 dashes are expected, a
    // multiple of four as in the case above.
    EXPECT_EQ(manager->GetDashedCircle(100, 3, 2).Count(), 2 * 128);
    // The same address means the dash template is kept and reused for equal arguments.
    EXPECT_EQ(&manager->GetDashedCircle(100, 3, 2), &manager->GetDashedCircle(100, 3, 2));
    manager->DrawDashedCircle(50, 50, 100, 3, 2, 7);
    EXPECT_EQ(manager->Queued(NEW_SCREEN_MANAGER::kLines), 256);
    // An empty period and a negative dash are both refused, so the queue does not grow.
    manager->DrawDashedCircle(50, 50, 100, 0, 0, 7);
    manager->DrawDashedCircle(50, 50, 100, -3, 2, 7);
    EXPECT_EQ(manager->Queued(NEW_SCREEN_MANAGER::kLines), 256);
}

TEST_F(ScreenRender, ClippedCircles) {
    manager->DrawCircle(100, 100, 20, 7);
    // A clip area of the whole screen must give the same vertices as no clipping. The circle spans
    // 80 to 120, so the next two calls, clipped to 300..400, add nothing.
    manager->DrawCircleClipped({100, 100, 20, 7, 0, 639, 0, 479});
    manager->DrawCircleClipped({100, 100, 20, 7, 300, 400, 300, 400});
    manager->DrawCircleClipped({100, 100, 0, 7, 300, 400, 300, 400});
    manager->Flush();
    ASSERT_EQ(recorder.batches.size(), 1u);
    const auto& v = recorder.batches[0].pixels;
    ASSERT_EQ(v.size(), 40u);  // 10 segments each
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(v[i].x, v[20 + i].x);
        EXPECT_EQ(v[i].y, v[20 + i].y);
    }
}

TEST(ScreenRenderClip, ClipLineAgainstEdges) {
    struct CASE {
        // The clip area is 0..100 both ways. When an end is cut, the crossing becomes the first
        // end, so the order can flip: (20, 50)-(20, 150) returns as (20, 100)-(20, 50). The left
        // case rises 20 over 40 columns, so it meets x = 0 at y = 20.
        int x1, y1, x2, y2;
        bool kept;
        int rx1, ry1, rx2, ry2;
    } cases[] = {
        {10, 0, 50, 0, false, 0, 0, 0, 0},         // on the top edge line
        {10, 0, 10, 50, true, 10, 0, 10, 50},      // from the top edge inwards: unchanged
        {10, -10, 10, 10, true, 10, 0, 10, 10},    // crossing the top: the crossing comes first
        {20, 50, 20, 150, true, 20, 100, 20, 50},  // crossing the bottom
        {-20, 10, 20, 30, true, 0, 20, 20, 30},    // crossing the left
        {150, 10, 160, 90, false, 0, 0, 0, 0},     // beyond the right
        {50, 50, 60, 60, true, 50, 50, 60, 60},    // inside
    };
    for (const CASE& c : cases) {
        // Copies, because ClipLine rewrites the ends in place; for a rejected line they are not
        // checked.
        int x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        ASSERT_EQ(ClipLine(x1, y1, x2, y2, 0, 0, 100, 100), c.kept) << c.x1 << "," << c.y1;
        if (c.kept) {
            EXPECT_EQ(x1, c.rx1);
            EXPECT_EQ(y1, c.ry1);
            EXPECT_EQ(x2, c.rx2);
            EXPECT_EQ(y2, c.ry2);
        }
    }
}

TEST_F(ScreenRender, FramesAndPoints) {
    manager->DrawFrame(10, 20, 30, 40, 7);
    EXPECT_EQ(manager->Queued(NEW_SCREEN_MANAGER::kLines), 8);
    // The result is the number of points now queued.
    EXPECT_EQ(manager->PutPixel(1, 1, 7), 1);
    EXPECT_EQ(manager->PutPixel(2, 1, 7), 2);
    EXPECT_EQ(manager->Queued(NEW_SCREEN_MANAGER::kLines), 0);  // rendered before the points
    // Drops the points but not the frame, which was already rendered when the first point came;
    // hence one batch below.
    manager->Discard();
    EXPECT_EQ(manager->Queued(NEW_SCREEN_MANAGER::kPoints), 0);
    manager->Flush();
    ASSERT_EQ(recorder.batches.size(), 1u);
    const auto& v = recorder.batches[0].pixels;
    ExpectPixel(v[0], 10, 20), ExpectPixel(v[1], 10, 60), ExpectPixel(v[3], 40, 60),
        ExpectPixel(v[7], 10, 20);
}

TEST_F(ScreenRender, BitmapTextMeasuredWithAllDrawnBelowHalf) {
    const auto file = SCREEN_TEST::GlyphFile(200, 4, 6);
    manager->LoadFontData(3, file.data(), file.size());
    EXPECT_EQ(manager->GetFontHeight(3), 6);
    // The 200 glyphs cover characters 32 to 231, so all four count at 4 pixels each. Only 'A' and
    // 'B' are drawn, giving 2 x 6 vertices.
    EXPECT_EQ(manager->GetTextWidth(3, "AB\xC8\xE0"), 16);
    manager->DrawText(3, 7, 100, 50, "AB\xC8\xE0");
    manager->DrawText(3, 7, 0, 0, "\xC8");  // nothing drawable: not queued
    EXPECT_EQ(manager->Queued(NEW_SCREEN_MANAGER::kText), 1);
    manager->Flush();
    ASSERT_EQ(recorder.batches.size(), 1u);
    const auto& v = recorder.batches[0].pixels;
    ASSERT_EQ(v.size(), 12u);
    ExpectPixel(v[0], 100, 50), ExpectPixel(v[4], 104, 56), ExpectPixel(v[6], 104, 50);
    EXPECT_EQ(manager->Queued(NEW_SCREEN_MANAGER::kText), 0);
}

TEST_F(ScreenRender, LongTextGoesOnInTheNextRun) {
    const auto file = SCREEN_TEST::GlyphFile(96, 1, 8);
    manager->LoadFontData(1, file.data(), file.size());
    manager->FillRect(0, 0, 1, 1, 7);
    // A run ends after 5461 glyphs, which is 32766 vertices. The other 539 follow in a new batch
    // that goes on at x = 5461, since each glyph is 1 pixel wide.
    manager->DrawText(1, 7, 0, 0, std::string(6000, 'x').c_str());
    manager->Flush();
    ASSERT_EQ(recorder.batches.size(), 3u);
    EXPECT_EQ(recorder.batches[0].kind, NEW_SCREEN_MANAGER::kRectangles);
    EXPECT_EQ(recorder.batches[1].pixels.size(), 5461u * 6);
    EXPECT_EQ(recorder.batches[2].pixels.size(), (6000u - 5461) * 6);
    ExpectPixel(recorder.batches[2].pixels[0], 5461, 0);
}

TEST_F(ScreenRender, MissingOrMalformedFontsDrawNothing) {
    auto file = SCREEN_TEST::GlyphFile(10, 300, 8);  // wider than the texture
    manager->LoadFontData(2, file.data(), file.size());
    manager->LoadFont(4, "FONTS\\missing.fnt");
    manager->DrawText(2, 7, 0, 0, "abc");
    manager->DrawText(4, 7, 0, 0, "abc");
    // Slot 9 never had a font loaded, unlike slot 4, whose file is missing.
    manager->DrawText(9, 7, 0, 0, "abc");
    EXPECT_EQ(manager->Queued(NEW_SCREEN_MANAGER::kText), 0);
    EXPECT_EQ(manager->GetFontHeight(4), 0);
}

}  // namespace
