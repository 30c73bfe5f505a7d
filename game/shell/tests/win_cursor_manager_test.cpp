/*
 * Drives the cursor manager with window messages against a fake cursor system and checks when the
 * arrow is shown, hidden or moved. The fake holds the pointer position and arrow state, which the
 * tests set directly and read back after each message. Messages go through one helper that also
 * checks they stay available to other parsers. State carries over between sends, so the order of
 * steps within a test matters.
 */
#include <gtest/gtest.h>

#include "shell/application/win_cursor_manager.h"
#include "shell/application/window_messages.h"

namespace {

using namespace WINDOW_MESSAGES;

// A window at (100, 50) of 808 x 634 pixels around a client area of
// 800 x 600: borders of 4, a title bar of 30.
struct FAKE_CURSOR : SHELL::CURSOR_SYSTEM {
    bool loaded = false, shown = false, screenRect = false;
    int releases = 0, x = 0, y = 0, warps = 0;
    // Loading also shows the arrow, so a later hidden state must come from a SetArrowShown(false)
    // call.
    void LoadArrow() override { loaded = shown = true; }
    void SetArrowShown(bool s) override { shown = s; }
    bool ArrowShown() const override { return shown; }
    void ReleaseConfinement() override { ++releases; }
    void SetCursorPos(int px, int py) override { x = px, y = py, ++warps; }
    bool GetCursorPos(int& px, int& py) const override { return px = x, py = y, true; }
    platform::WINDOW_RECT WindowRect() const override { return {100, 50, 908, 684}; }
    platform::WINDOW_RECT ClientRect() const override { return {0, 0, 800, 600}; }
    bool ScreenRectSet() const override { return screenRect; }
};

// The message's last field is 0, so it carries no pointer position; the manager has to ask the
// cursor system for it.
std::intptr_t Send(SHELL::WIN_CURSOR_MANAGER& manager, unsigned code, std::uintptr_t wParam = 0) {
    int callDefault = 1;
    const std::intptr_t result = manager.Process(callDefault, WINDOW_MESSAGE{nullptr, code, wParam, 0});
    EXPECT_EQ(callDefault, 1) << "the message goes on to the other parsers";
    return result;
}

TEST(WinCursorManager, KeyboardActivationCentresThePointerAClickDoesNot) {
    FAKE_CURSOR cursor;
    SHELL::WIN_CURSOR_MANAGER manager(cursor);
    cursor.x = 10, cursor.y = 10;
    EXPECT_EQ(Send(manager, WM_ACTIVATE, WA_CLICKACTIVE), 0);
    EXPECT_TRUE(cursor.loaded);
    EXPECT_EQ(cursor.warps, 0);
    EXPECT_TRUE(cursor.shown) << "outside the window";
    Send(manager, WM_ACTIVATE, WA_ACTIVE);
    // The centre is that of the whole window, not the client area: (100 + 908) / 2 = 504 and (50 +
    // 684) / 2 = 367.
    EXPECT_EQ(cursor.x, 504);
    EXPECT_EQ(cursor.y, 367);
    EXPECT_TRUE(manager.Active());
    EXPECT_FALSE(cursor.shown) << "centred over the picture: hidden";
    EXPECT_GE(cursor.releases, 2) << "activation releases the confinement";
}

TEST(WinCursorManager, TheArrowShowsOverTheFrameAndWhileInactive) {
    FAKE_CURSOR cursor;
    SHELL::WIN_CURSOR_MANAGER manager(cursor);
    Send(manager, WM_ACTIVATE, WA_ACTIVE);
    struct CASE {
        int x, y;
        bool shown;
    };
    // On screen the client area covers x 104 to 903 and y 80 to 679, so these points test both
    // sides of its edges.
    const CASE cases[] = {
        {104, 80, false},                      // the client area's top-left pixel
        {103, 80, true},                       // the left border
        {500, 79, true},                       // the title bar
        {500, 680, true},                      // the bottom border
        {907, 300, true},                      // the right border
        {903, 679, false}, {2000, 300, true},  // off the window
    };
    for (const CASE& c : cases) {
        cursor.x = c.x, cursor.y = c.y;
        Send(manager, WM_NCMOUSEMOVE);
        EXPECT_EQ(cursor.shown, c.shown) << c.x << ", " << c.y;
        EXPECT_EQ(manager.Hidden(), !c.shown);
    }
    cursor.x = 2000;
    cursor.screenRect = true;
    Send(manager, WM_MOUSEMOVE);
    EXPECT_FALSE(cursor.shown) << "with the screen rectangle set the arrow is hidden anywhere";
    Send(manager, WM_ACTIVATE, WA_INACTIVE);
    EXPECT_TRUE(cursor.shown);
    // This point is over the client area and screenRect is still set; either would hide the arrow
    // if the window were active.
    cursor.x = 500, cursor.y = 300;
    Send(manager, WM_MOUSEMOVE);
    EXPECT_TRUE(cursor.shown) << "inactive: always shown";
    Send(manager, WM_SIZE, SIZE_MINIMIZED);
    EXPECT_TRUE(manager.Minimised());
}

}  // namespace

namespace {

// The program's manager is in the application's parser chain from start-up.
TEST(WinCursorManager, TheProgramsManagerIsRegisteredAtStartUp) {
    // The lookup is by address, and the test registers nothing itself.
    EXPECT_NE(APPLICATION::IsParserRegistered(&SHELL::ProgramCursorManager()), 0);
}

}  // namespace
