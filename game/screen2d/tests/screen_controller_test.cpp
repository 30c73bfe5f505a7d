/*
 * Tests how the controller holds one on-screen window and how that window is copied into a locked
 * frame. An attached window counts as shown while it is visible and the switch is on; it then
 * paints itself into a bitmap section, and LOCK_PROCESSOR copies the part that overlaps the frame.
 * FAKE_WINDOW counts its paints and closes, so a test can tell whether the controller closed a
 * window or just let go of it. Window, switch and processor are global and are put back by the
 * fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "screen2d/managers/lock_processor.h"
#include "screen2d/managers/screen_controller.h"
#include "screen2d/managers/screen_manager.h"

namespace {

namespace SC = SCREEN_CONTROLLER;

// A window that paints each pixel's bytes as its row and column.
class FAKE_WINDOW : public ON_SCREEN_WINDOW {
public:
    explicit FAKE_WINDOW(ON_SCREEN_RECT rect) : rect_(rect) {}
    bool IsAlive() const override { return alive; }
    bool IsVisible() const override { return visible; }
    ON_SCREEN_RECT GetRect() const override { return rect_; }
    bool Paint(BITMAP_SECTION& section) override {
        ++paints;
        // The section's pixel size: four bytes for this format, two for the others used here.
        const int bytes = section.GetFormat() == BMP_SECTION_POOL::kX8R8G8B8 ? 4 : 2;
        for (int y = 0; y < rect_.Height(); ++y)
            for (int x = 0; x < rect_.Width(); ++x) {
                std::uint8_t* p = section.GetPixels() + y * section.GetPitch() + x * bytes;
                // One byte each is enough for column and row, because the windows here are smaller
                // than 256 pixels a side. In a four-byte pixel the other two bytes stay as they
                // were.
                p[0] = static_cast<std::uint8_t>(x);
                p[1] = static_cast<std::uint8_t>(y);
            }
        return true;
    }
    // Only marks the window dead. The object lives as long as a shared pointer holds it, so a test
    // can still read closes.
    void Close() override {
        ++closes;
        alive = false;
    }
    bool alive = true;
    bool visible = true;
    int paints = 0;
    int closes = 0;

private:
    ON_SCREEN_RECT rect_;
};

class ScreenController : public ::testing::Test {
protected:
    // Also runs when a fatal assertion ends a test early, so the next test starts without a window
    // or processor.
    ~ScreenController() override {
        SC::CloseScreenWindow();
        SC::SetEnabled(0);
        SC::Release();
    }
    static std::shared_ptr<FAKE_WINDOW> Window(ON_SCREEN_RECT rect = {10, 10, 50, 40}) {
        return std::make_shared<FAKE_WINDOW>(rect);
    }
};

TEST_F(ScreenController, ShownNeedsAVisibleWindowAndTheSwitch) {
    SC::SetEnabled(1);
    EXPECT_FALSE(SC::IsScreenWindowShown());
    // Without a window the rectangle is a default one.
    EXPECT_EQ(SC::GetScreenWindowRect(), ON_SCREEN_RECT());
    auto window = Window();
    SC::AttachScreenWindow(window);
    EXPECT_TRUE(SC::IsScreenWindowShown());
    EXPECT_EQ(SC::GetScreenWindowRect(), (ON_SCREEN_RECT{10, 10, 50, 40}));
    // The left and top edges belong to the window, the right and bottom ones do not: it covers x
    // from 10 to 49 and y from 10 to 39.
    EXPECT_TRUE(SC::IsPointOverChildWindow(10, 39));
    EXPECT_FALSE(SC::IsPointOverChildWindow(50, 20));
    window->visible = false;
    EXPECT_FALSE(SC::IsScreenWindowShown());
    window->visible = true;
    SC::SetEnabled(0);
    EXPECT_FALSE(SC::IsScreenWindowShown());
    // Visible asks about the window alone; shown needs the switch too.
    EXPECT_TRUE(SC::IsScreenWindowVisible());
}

TEST_F(ScreenController, AttachingReplacesOnlyWithALiveWindow) {
    auto first = Window();
    SC::AttachScreenWindow(first);
    auto dead = Window();
    dead->alive = false;
    // Neither a dead window nor null takes over, and the held window is not closed on their
    // account.
    SC::AttachScreenWindow(dead);
    SC::AttachScreenWindow(nullptr);
    EXPECT_EQ(SC::GetScreenWindow(), first.get());
    EXPECT_EQ(first->closes, 0);
    auto second = Window();
    SC::AttachScreenWindow(second);
    EXPECT_EQ(SC::GetScreenWindow(), second.get());
    // A takeover closes the window held before, once.
    EXPECT_EQ(first->closes, 1);
    // The caller names the window it means. Null, or a window that is no longer the held one,
    // changes nothing even when closing is asked for.
    SC::DetachScreenWindow(nullptr, true);
    SC::DetachScreenWindow(first.get(), true);
    EXPECT_EQ(SC::GetScreenWindow(), second.get());
    // The second argument decides about closing: with false the window is let go but stays alive.
    SC::DetachScreenWindow(second.get(), false);
    EXPECT_EQ(SC::GetScreenWindow(), nullptr);
    EXPECT_EQ(second->closes, 0);
}

TEST_F(ScreenController, AWindowClosedByItsUserIsDroppedAtTheNextPaint) {
    auto window = Window();
    SC::AttachScreenWindow(window);
    window->alive = false;
    // Asking for the window does not drop a dead one; that is left to the paint below.
    EXPECT_EQ(SC::GetScreenWindow(), window.get());
    BITMAP_SECTION section(BMP_SECTION_POOL::kX8R8G8B8, {64, 64});
    EXPECT_FALSE(SC::PaintScreenWindow(section, true));
    EXPECT_EQ(SC::GetScreenWindow(), nullptr);
    // The window was dead already, so it is dropped without a call to Close.
    EXPECT_EQ(window->closes, 0);
}

TEST_F(ScreenController, InitMatchesTheMethodNameExactly) {
    SC::Init("lock");
    EXPECT_EQ(SC::GetProcessor(), nullptr);
    SC::Init("Lock");
    ASSERT_NE(SC::GetProcessor(), nullptr);
    EXPECT_STREQ(SC::GetProcessor()->GetName(), "LOCK_PROCESSOR");
    SC::Release();
    EXPECT_EQ(SC::GetProcessor(), nullptr);
    SC::ProcessNoLock();  // no processor: nothing happens
}

TEST_F(ScreenController, TheLockSwitchIgnoresCaseAndTheProgramName) {
    EXPECT_TRUE(SC::IsLockAccessDisabledIn({"vexgame", "/Japan", "-disablelockaccess"}));
    EXPECT_TRUE(SC::IsLockAccessDisabledIn({"vexgame", "-DISABLELOCKACCESS"}));
    // The first entry is skipped as the program's name, so a switch in that place does not count.
    EXPECT_FALSE(SC::IsLockAccessDisabledIn({"-DisableLockAccess"}));
    EXPECT_FALSE(SC::IsLockAccessDisabledIn({"vexgame", "-DisableLockAccess2"}));
}

TEST_F(ScreenController, NextPowerOfTwo) {
    // Exact powers are kept and other sizes round up, so 64 stays and 100 becomes 128. Zero stays
    // zero, while a negative size gives 2.
    const int cases[][2] = {{0, 0}, {-5, 2}, {1, 1}, {3, 4}, {64, 64}, {100, 128}, {300, 512}, {200, 256}};
    for (const auto& c : cases) EXPECT_EQ(SC::NextPowerOfTwo(c[0]), c[1]) << c[0];
}

// The lock processor copies only where the window overlaps the frame.
TEST_F(ScreenController, TheLockProcessorCopiesTheOverlapAtTheFramesPixelSize) {
    struct CASE {
        ITF format;
        int bytes;
    } cases[] = {
        {BMP_SECTION_POOL::kX1R5G5B5, 2}, {BMP_SECTION_POOL::kR5G6B5, 2}, {BMP_SECTION_POOL::kX8R8G8B8, 4}};
    for (const CASE& c : cases) {
        constexpr int kWidth = 40, kHeight = 30;
        // Eight bytes of padding make the pitch differ from the pixel bytes, 88 against 80 at two
        // bytes a pixel, so mixing up the two would show.
        const int pitch = kWidth * c.bytes + 8;
        // 0xEE marks bytes not written. The window's own values stay below 20 and cannot be
        // mistaken for it.
        std::vector<std::uint8_t> frame(static_cast<std::size_t>(pitch) * kHeight, 0xEE);
        auto window = Window({30, -5, 50, 10});  // 20 x 15, over the right and top edges
        // From the second round on, this also closes the window of the round before.
        SC::AttachScreenWindow(window);
        SC::SetEnabled(1);
        SC::LOCK_PROCESSOR processor;
        SC::LOCK_SCREEN_PROCESSOR_CONTEXT context;
        context.format = c.format;
        context.first = frame.data();
        context.width = kWidth;
        context.height = kHeight;
        context.pitch = pitch;
        processor.Process(context);
        // Columns 30 to 50 are cut at the frame's width of 40 and rows -5 to 10 at its top, which
        // leaves 10 by 10 pixels.
        EXPECT_EQ(processor.LastCopied(), (ON_SCREEN_RECT{30, 0, 40, 10}));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* p = frame.data() + y * pitch + x * c.bytes;
                if (x >= 30 && y < 10) {
                    // The copy starts inside the window, not at its corner: frame column 30 shows
                    // window column 0, but frame row 0 shows window row 5, since five rows lie
                    // above the frame.
                    EXPECT_EQ(p[0], x - 30) << x << "," << y;
                    EXPECT_EQ(p[1], y + 5) << x << "," << y;
                } else {
                    ASSERT_EQ(p[0], 0xEE) << x << "," << y;
                }
            }
        for (int y = 0; y < kHeight; ++y)  // the row padding is never written
            for (int b = kWidth * c.bytes; b < pitch; ++b) ASSERT_EQ(frame[y * pitch + b], 0xEE);
        // A frame layout the pool does not hold draws nothing.
        context.format = 0x18283848u;
        // The first Process painted this window, so the count is cleared to show that the second
        // does not.
        window->paints = 0;
        processor.Process(context);
        EXPECT_EQ(window->paints, 0);
    }
}

TEST_F(ScreenController, TheLockingManagerRunsTheProcessorAfterItsFlush) {
    std::vector<std::uint16_t> frame(64 * 48, 0);
    SC::Init(SC::kLock);
    auto window = Window({0, 0, 8, 8});
    SC::AttachScreenWindow(window);
    SC::SetEnabled(1);
    SCREEN_INFO info;
    info.address = reinterpret_cast<std::uint8_t*>(frame.data());
    info.width = 64;
    info.height = 48;
    // 64 pixels of two bytes each, with no padding.
    info.pitch = 128;
    SC::ProcessLockedScreen(info);
    EXPECT_EQ(window->paints, 1);
    // The last pixel of the 8 x 8 window. Its column and row are both 7, so the value is the same
    // in either byte order.
    EXPECT_EQ(frame[64 * 7 + 7], 0x0707);
}

}  // namespace
