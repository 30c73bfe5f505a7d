/*
 * Drives GAME_CURSOR against a fake system cursor by replacing its seams with lambdas, and checks
 * position, motion and warps in flight and pointer mode. MoveTo takes window coordinates, adds the
 * window's origin and runs one Update, so each call stands for one frame. The screen layout is
 * shared by the whole program, so the fixture saves it and puts it back.
 */
#include "screen2d/game_cursor.h"

#include <gtest/gtest.h>

#include "base/interfaces.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace {

// The system cursor, moved by the test and by the game cursor's warps.
struct FAKE_CURSOR {
    int x = 0, y = 0;
    int warps = 0;
    int buttonClears = 0;
    bool active = true;
    // As large as the 800 x 600 layout but away from the origin, so a forgotten offset shows in
    // the results.
    CONSOLE::SCREEN_RECT rect{10, 20, 810, 620};
};

class GameCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = ScreenLayout();
        ScreenLayout().width = 800;
        ScreenLayout().height = 600;
        GAME_CURSOR_SEAMS& seams = GameCursorSeams();
        seams.isActive = [this] { return fake_.active; };
        seams.screenRect = [this] { return fake_.rect; };
        seams.getPosition = [this](int* x, int* y) {
            *x = fake_.x, *y = fake_.y;
            return true;
        };
        seams.setPosition = [this](int x, int y) { fake_.x = x, fake_.y = y, ++fake_.warps; };
        seams.loadPicture = [](const char*, const char*) -> TEXTURE_ANIMATION* { return nullptr; };
        seams.pictureLeft = [this] { ++fake_.buttonClears; };
        cursor_ = std::make_unique<GAME_CURSOR>();
    }
    void TearDown() override {
        cursor_.reset();
        ResetGameCursorState();
        ScreenLayout() = saved_;
    }
    void MoveTo(int x, int y) {
        fake_.x = x + fake_.rect.left;
        fake_.y = y + fake_.rect.top;
        cursor_->Update();
    }

    SCREEN_LAYOUT saved_;
    FAKE_CURSOR fake_;
    std::unique_ptr<GAME_CURSOR> cursor_;
};

TEST_F(GameCursorTest, FlightModeMovesTheCursorBackFromTheEdges) {
    EXPECT_EQ(cursor_->x, -1);
    // Too near the left edge, the cursor jumps half a width to 440; the system cursor lands on 450
    // with the window's offset, and the jump is not reported as motion.
    MoveTo(40, 300);
    EXPECT_EQ(cursor_->x, 440);
    EXPECT_EQ(cursor_->y, 300);
    EXPECT_EQ(fake_.x, 450);
    EXPECT_EQ(fake_.warps, 1);
    EXPECT_EQ(cursor_->dx, 0);
    MoveTo(450, 300);
    EXPECT_EQ(cursor_->dx, 10);
    // Both axes jump back by half the screen, to 380 and 290, but dx is taken before the jump: 780
    // - 450 = 330.
    MoveTo(780, 590);  // beyond 750 and 525
    EXPECT_EQ(cursor_->x, 380);
    EXPECT_EQ(cursor_->y, 290);
    EXPECT_EQ(cursor_->dx, 330);
}

TEST_F(GameCursorTest, PointerModeFollowsWithinTheScreen) {
    // Pointer mode is a count: two entries and one exit leave it on, and the surplus exit further
    // down stops at 0.
    cursor_->EnterPointerMode();
    cursor_->EnterPointerMode();
    cursor_->LeavePointerMode();
    EXPECT_EQ(cursor_->pointerMode, 1);
    // The window is now larger than the layout, so positions beyond 799 and 599 are held there
    // without a warp.
    fake_.rect = CONSOLE::SCREEN_RECT{0, 0, 1000, 700};
    MoveTo(950, 650);
    EXPECT_EQ(cursor_->x, 799);
    EXPECT_EQ(cursor_->y, 599);
    EXPECT_EQ(fake_.warps, 0);
    MoveTo(20, 30);
    // Motion is measured from the clamped 799, not from the 950 asked for.
    EXPECT_EQ(cursor_->dx, 20 - 799);
    cursor_->ClipAndReset();
    EXPECT_EQ(cursor_->dx, 0);
    cursor_->LeavePointerMode();
    cursor_->LeavePointerMode();
    EXPECT_EQ(cursor_->pointerMode, 0);
}

TEST_F(GameCursorTest, LeavingTheWindowClearsButtonsAndReEntryGivesNoMotion) {
    cursor_->EnterPointerMode();
    MoveTo(100, 100);
    // 900 lies past the window's width of 800.
    MoveTo(900, 100);
    EXPECT_EQ(cursor_->inside, 0);
    EXPECT_EQ(fake_.buttonClears, 1);
    MoveTo(300, 200);
    EXPECT_EQ(cursor_->inside, 1);
    // Coming back at 300 after 100 must not count as a move of 200.
    EXPECT_EQ(cursor_->dx, 0);
    EXPECT_EQ(cursor_->x, 300);
    // An inactive application leaves the position as it was.
    fake_.active = false;
    MoveTo(310, 200);
    EXPECT_EQ(cursor_->x, 300);
}

}  // namespace
