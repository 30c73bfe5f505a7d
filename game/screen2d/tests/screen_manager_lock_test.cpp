/*
 * Tests the manager that records drawing calls as commands in a byte buffer and writes them into a
 * locked frame buffer on Flush, together with the simple glyph font it draws text with. Each
 * drawing test points the manager at a plain memory buffer, records some calls, flushes and then
 * counts or reads pixels. Clipping is partly checked before the flush, through the size and bytes
 * of the recorded commands. The buffer described last is the one drawn to, and it must still be
 * alive when Flush runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "files/fatal_report.h"
#include "files/tests/fatal_catcher.h"
#include "screen2d/fonts/screen_font_simple.h"
#include "screen2d/managers/screen_manager_lock.h"

namespace {

// A software frame buffer of w x h pixels described to the manager.
struct SOFT_SCREEN {
    std::vector<std::uint8_t> bytes;
    int width, height, shift;

    // The vector starts zeroed, so untouched pixels read as 0. Making another SOFT_SCREEN on the
    // same manager redirects later flushes to the new buffer, which gives a test a blank screen
    // without a new manager.
    SOFT_SCREEN(SCREEN_MANAGER& manager, int w, int h, int pixelShift, std::uint32_t greenMask)
        : bytes(static_cast<std::size_t>(w * h) << pixelShift), width(w), height(h), shift(pixelShift) {
        SCREEN_INFO& info = manager.GetScreenInfo();
        info.address = bytes.data();
        info.width = w, info.height = h, info.pitch = w << pixelShift, info.pixelShift = pixelShift;
        info.greenMask = greenMask;
    }
    // Puts the pixel together low byte first, from four bytes for shift 2 and two otherwise. On an
    // 8 pixel wide screen with shift 1, (3, 4) is pixel 35 and starts at byte 70.
    std::uint32_t At(int x, int y) const {
        const std::uint8_t* p = bytes.data() + ((y * width + x) << shift);
        return shift == 2 ? p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24
                          : p[0] | p[1] << 8;
    }
    int Count(std::uint32_t value) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += At(x, y) == value;
        return n;
    }
};

std::unique_ptr<SCREEN_MANAGER_LOCK> MakeLock() {
    std::unique_ptr<SCREEN_MANAGER_LOCK> lock(
        W3::FACTORY::CreateAs<SCREEN_MANAGER_LOCK>(SCREEN_MANAGER::kFamily, "ScreenLock"));
    EXPECT_NE(lock, nullptr);
    // Index 1 is white, the colour the drawing tests pass; white sets every colour bit, whatever
    // the layout.
    lock->SetColor(1, 255, 255, 255);
    return lock;
}

// A glyph file of glyphs 32.. with the given widths, all ink.
std::vector<std::uint8_t> GlyphFile(const std::vector<int>& widths, int height) {
    // Count and height come first as two bytes each, then two bytes per width, then one byte per
    // pixel. Widths {2, 3, 4} at height 2 give 4 + 6 + 18 = 28 bytes. The high bytes are fixed at
    // 0, so each value must stay below 256.
    std::vector<std::uint8_t> file = {static_cast<std::uint8_t>(widths.size()), 0,
                                      static_cast<std::uint8_t>(height), 0};
    for (int w : widths) file.push_back(static_cast<std::uint8_t>(w)), file.push_back(0);
    for (int w : widths) file.insert(file.end(), static_cast<std::size_t>(w * height), 1);
    return file;
}

}  // namespace

TEST(ScreenManagerLock, ColoursInEachPixelLayout) {
    auto lock = MakeLock();
    EXPECT_EQ(lock->Color(1).pixel565, 0xFFFF);
    EXPECT_EQ(lock->Color(1).pixel555, 0x7FFF);
    EXPECT_EQ(lock->Color(1).pixel32, 0xFFFFFFu);
    struct CASE {
        int shift;
        // Both 16-bit layouts share shift 1, so the green mask alone tells them apart: 0x7E0 has
        // six green bits, 0x3E0 has five.
        std::uint32_t greenMask, white;
    } cases[] = {{1, 0x7E0, 0xFFFF}, {1, 0x3E0, 0x7FFF}, {2, 0xFF00, 0xFFFFFF}};
    for (const CASE& c : cases) {
        SOFT_SCREEN screen(*lock, 8, 8, c.shift, c.greenMask);
        lock->PutPixel(3, 4, 1);
        lock->Flush();
        EXPECT_EQ(screen.At(3, 4), c.white);
        // One of the 64 pixels was set, so 63 stay 0.
        EXPECT_EQ(screen.Count(0), 63);
        EXPECT_EQ(lock->CommandBytes(), 0);
    }
}

TEST(ScreenManagerLock, PointsOutsideAreNotRecorded) {
    auto lock = MakeLock();
    SOFT_SCREEN screen(*lock, 16, 8, 1, 0x7E0);
    // Valid columns are 0 to 15 and rows 0 to 7, so 16 and 8 are the first values past the edges.
    lock->PutPixel(16, 0, 1);
    lock->PutPixel(0, 8, 1);
    lock->PutPixel(-1, 0, 1);
    EXPECT_EQ(lock->CommandBytes(), 0);
    lock->PutPixel(0, 0, 1);
    ASSERT_EQ(lock->CommandBytes(), 8);
    // A record opens with its own length in bytes; the kind follows at byte 2.
    EXPECT_EQ(lock->Commands()[0], 8);
    EXPECT_EQ(lock->Commands()[2], SCREEN_MANAGER_LOCK::kPoint);
}

TEST(ScreenManagerLock, LinesAreClippedToTheScreen) {
    auto lock = MakeLock();
    SOFT_SCREEN screen(*lock, 32, 32, 2, 0xFF00);
    lock->DrawLine(-10, -10, 10, 10, 1);
    ASSERT_EQ(lock->CommandBytes(), 12);
    const std::uint8_t* r = lock->Commands();
    // The ends are stored from byte 4 on, two bytes per coordinate, already cut from (-10, -10) to
    // (0, 0).
    EXPECT_EQ(r[4], 0);
    EXPECT_EQ(r[6], 0);
    EXPECT_EQ(r[8], 10);
    EXPECT_EQ(r[10], 10);
    lock->DrawLine(-5, -1, 40, -3, 1);  // wholly above
    lock->DrawLine(40, 0, 50, 31, 1);   // wholly right
    // Lines that miss the screen add no record, so the size is still that of the first line.
    EXPECT_EQ(lock->CommandBytes(), 12);
    lock->Flush();
    EXPECT_EQ(screen.Count(0xFFFFFF), 11);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(screen.At(i, i), 0xFFFFFFu);
}

TEST(ScreenManagerLock, LineWalkAndZeroLength) {
    auto lock = MakeLock();
    SOFT_SCREEN screen(*lock, 32, 32, 1, 0x7E0);
    lock->DrawLine(20, 3, 0, 0, 1);  // drawn from the left end, 21 pixels
    lock->DrawLine(5, 20, 5, 20, 1);
    lock->Flush();
    // The slanted line sets one pixel for each column from 0 to 20, and the zero-length line adds
    // its single pixel: 21 + 1.
    EXPECT_EQ(screen.Count(0xFFFF), 22);
    EXPECT_EQ(screen.At(0, 0), 0xFFFFu);
    EXPECT_EQ(screen.At(20, 3), 0xFFFFu);
    EXPECT_EQ(screen.At(5, 20), 0xFFFFu);
}

TEST(ScreenManagerLock, BoxesAndFrameStayOnScreen) {
    auto lock = MakeLock();
    SOFT_SCREEN screen(*lock, 16, 16, 1, 0x7E0);
    lock->FillRect(12, 12, 10, 10, 1);  // 4 x 4 visible
    lock->Flush();
    EXPECT_EQ(screen.Count(0xFFFF), 16);
    SOFT_SCREEN frame(*lock, 16, 16, 1, 0x7E0);
    lock->DrawFrame(2, 2, 5, 4, 1);
    lock->Flush();
    // The two rows are 5 pixels wide; the sides add 2 each because the corners are already
    // counted.
    EXPECT_EQ(frame.Count(0xFFFF), 5 + 5 + 2 + 2);
    EXPECT_EQ(frame.At(3, 3), 0u);
    SOFT_SCREEN lines(*lock, 16, 16, 1, 0x7E0);
    lock->DrawHLine(1, -4, 10, 1);  // y first
    lock->DrawVLine(15, 10, 100, 1);
    lock->Flush();
    // The row covers x from -4 to 5, of which 0 to 5 show; the column covers y from 10 on, of
    // which 10 to 15 show.
    EXPECT_EQ(lines.Count(0xFFFF), 6 + 6);
    EXPECT_EQ(lines.At(5, 1), 0xFFFFu);
}

TEST(ScreenManagerLock, CirclesWalkAndClip) {
    auto lock = MakeLock();
    SOFT_SCREEN screen(*lock, 64, 64, 2, 0xFF00);
    lock->DrawCircle(32, 32, 10, 1);
    lock->Flush();
    EXPECT_EQ(screen.At(32, 42), 0xFFFFFFu);
    EXPECT_EQ(screen.At(42, 32), 0xFFFFFFu);
    EXPECT_EQ(screen.At(32, 22), 0xFFFFFFu);
    const int whole = screen.Count(0xFFFFFF);

    SOFT_SCREEN clipped(*lock, 64, 64, 2, 0xFF00);
    // The last four values bound x to 32..63 and y to 0..63, so the left half, with its extreme
    // point (22, 32), must stay empty.
    lock->DrawCircleClipped({32, 32, 10, 1, 32, 63, 0, 63});
    lock->DrawCircle(0, 0, 5, 1);  // partly off screen: only the visible quarter
    lock->DrawCircle(-20, 5, 5, 1);
    lock->DrawCircle(10, 10, -1, 1);
    lock->Flush();
    EXPECT_GT(clipped.Count(0xFFFFFF), whole / 2);
    EXPECT_EQ(clipped.At(22, 32), 0u);

    SOFT_SCREEN dashed(*lock, 64, 64, 2, 0xFF00);
    lock->DrawDashedCircle(32, 32, 10, 2, 0, 1);  // no gap: solid
    lock->Flush();
    EXPECT_EQ(dashed.Count(0xFFFFFF), whole);
    SOFT_SCREEN broken(*lock, 64, 64, 2, 0xFF00);
    lock->DrawDashedCircle(32, 32, 10, 2, 2, 1);
    // A dash length of 0 must not fall back to a solid circle, or the count below would reach
    // whole.
    lock->DrawDashedCircle(32, 32, 10, 0, 2, 1);
    lock->Flush();
    EXPECT_GT(broken.Count(0xFFFFFF), 0);
    EXPECT_LT(broken.Count(0xFFFFFF), whole);
}

TEST(ScreenManagerLock, BufferGrowsAndDiscardEmpties) {
    auto lock = MakeLock();
    SOFT_SCREEN screen(*lock, 64, 64, 1, 0x7E0);
    // 600 points of 8 bytes make 4800. The last one is at (23, 9), so none is lost to clipping.
    for (int i = 0; i < 600; ++i) lock->PutPixel(i % 64, i / 64, 1);
    EXPECT_EQ(lock->CommandBytes(), 4800);
    EXPECT_GT(lock->BufferSize(), SCREEN_MANAGER_LOCK::kInitialBuffer);
    lock->Discard();
    EXPECT_EQ(lock->CommandBytes(), 0);
    lock->Flush();
    EXPECT_EQ(screen.Count(0), 64 * 64);
}

TEST(ScreenManagerLock, UnknownFontExtensionStops) {
    auto lock = MakeLock();
    // The catcher takes the fatal report, so the test goes on and can read the message.
    const auto report = SERVICES_TESTING::CatchFatal([&] { lock->LoadFont(1, "FONTS\\big.bmp"); });
    EXPECT_NE(report.message.find("Unknown font file extension FONTS\\big.bmp"), std::string::npos)
        << report.message;
}

TEST(ScreenFontSimple, MeasuresAndDrawsGlyphs) {
    const std::vector<std::uint8_t> file = GlyphFile({2, 3, 4}, 2);  // ' ', '!', '"'
    SCREEN_FONT_SIMPLE font(file.data(), file.size());
    ASSERT_TRUE(font.IsLoaded());
    EXPECT_EQ(font.GetHeight(), 2);
    // Only '!' and '"' have glyphs here, 3 + 4 columns; the characters before 32 and past the last
    // glyph add no width.
    EXPECT_EQ(font.GetTextWidth("!\x01\"#\xC8"), 7);
    std::vector<std::uint16_t> pixels(16 * 2);
    // The pitch is in bytes: 16 pixels of 2 bytes. The loop below reads the second row, which
    // shows that the pitch was followed.
    font.Draw16(reinterpret_cast<std::uint8_t*>(pixels.data()), 32, "!\x1F\"", 0xABCD);
    // No gap for the character without a glyph: 3 + 4 columns, 2 rows.
    for (int x = 0; x < 16; ++x) EXPECT_EQ(pixels[static_cast<std::size_t>(16 + x)], x < 7 ? 0xABCD : 0) << x;
}

TEST(ScreenFontSimple, RefusesFilesThatDoNotHoldTheirCounts) {
    std::vector<std::uint8_t> file = GlyphFile({2, 3}, 4);
    struct CASE {
        // The whole file is 4 + 4 + 20 = 28 bytes. 27 loses the last ink byte, 7 cuts the width
        // table, 3 cuts the header and 0 leaves nothing.
        std::size_t size;
        bool ok;
    } cases[] = {{file.size(), true}, {file.size() - 1, false}, {7, false}, {3, false}, {0, false}};
    for (const CASE& c : cases) {
        SCREEN_FONT_SIMPLE font(file.data(), c.size);
        EXPECT_EQ(font.IsLoaded(), c.ok) << c.size;
    }
    // The count now reads 65535, whose width table alone would run far past the 28 bytes present.
    file[0] = 0xFF, file[1] = 0xFF;  // a lying glyph count
    SCREEN_FONT_SIMPLE lying(file.data(), file.size());
    EXPECT_FALSE(lying.IsLoaded());
    EXPECT_EQ(lying.GetTextWidth("abc"), 0);
}

TEST(ScreenManagerLock, TextIsCutAtTheScreenEdges) {
    auto lock = MakeLock();
    SOFT_SCREEN screen(*lock, 10, 6, 2, 0xFF00);
    const std::vector<std::uint8_t> file = GlyphFile({2, 3, 4}, 2);  // ' ', '!', '"'
    lock->AdoptFont(3, std::make_unique<SCREEN_FONT_SIMPLE>(file.data(), file.size()));
    lock->DrawText(3, 1, 3, 0, "!\"!");  // 3 + 4 fit, the second '!' would pass x = 10
    lock->DrawText(3, 1, 0, 5, "!");     // one row below the screen
    lock->DrawText(3, 1, -1, 0, "!");
    // One record is left: 10 bytes plus one for each of the two characters kept. The text at row 5
    // needs row 6 as well, and the one at x = -1 starts off screen, so neither is recorded.
    ASSERT_EQ(lock->CommandBytes(), 10 + 2);
    lock->Flush();
    EXPECT_EQ(screen.Count(0xFFFFFF), 7 * 2);
    EXPECT_EQ(screen.At(9, 1), 0xFFFFFFu);
}

TEST(ScreenFontSimple, LockManagerDrawsTextThroughTheFont) {
    auto lock = MakeLock();
    SOFT_SCREEN screen(*lock, 16, 4, 2, 0xFF00);
    // An unknown name and an unknown family both give null.
    EXPECT_EQ(W3::FACTORY::Create(SCREEN_FONT::kFamily, "NoSuchFont", nullptr), nullptr);
    EXPECT_EQ(W3::FACTORY::Create("NO_FAMILY", "ScreenFontSimple", nullptr), nullptr);
    lock->LoadFont(2, "FONTS\\missing.fnp");  // an empty font
    // A missing file still leaves a usable slot: its font has height 0 and draws nothing, so all
    // 16 x 4 pixels stay 0.
    EXPECT_EQ(lock->GetFontHeight(2), 0);
    lock->DrawText(2, 1, 0, 0, "abc");
    lock->Flush();
    EXPECT_EQ(screen.Count(0), 64);
}
