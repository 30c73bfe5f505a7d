#include "gui/windows/ui_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "console/keys/key_dispatch.h"
#include "core/base/fatal_error.h"
#include "test_window.h"
#include "vfs/exceptions.h"

namespace {

using GUI_TESTING::Log;
using GUI_TESTING::TEST_WINDOW;
using Strings = std::vector<std::string>;

GUI::WNDPARAMS Params(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    GUI::WNDPARAMS params;
    for (const auto& [key, value] : pairs) params.Add(GUI::WNDPARAM{key, GUI::any2(CORE::STRING(value))});
    return params;
}

class WindowTest : public ::testing::Test {
protected:
    WindowTest() { Log().clear(); }
    ~WindowTest() override {
        GUI::ClearKeyboardFocus();
        GUI::SetMouseCapture({});
        GUI::SetRoot({});
        GUI::SetButtonWindow({});
    }
    GUI_TESTING::EVENT_LOGGER events;
};

TEST_F(WindowTest, FocusMovesWithTheOldHolderLosingItFirst) {
    GCPTR<GUI::UIWND> a(new TEST_WINDOW("a", 0, 1));
    GCPTR<GUI::UIWND> b(new TEST_WINDOW("b", 0, 1));
    a->params = b->params = Params({{"onKeyboardFocus", GUI_TESTING::kLogEvent}});
    GUI::SetKeyboardFocus(a);
    Log().clear();

    GUI::SetKeyboardFocus(b);
    EXPECT_EQ(Log(), (Strings{"a: killfocus (still focused)", "event 0", "b: setfocus", "event 1"}));
    EXPECT_EQ(a->hasFocus, 0);
    EXPECT_EQ(b->hasFocus, 1);

    Log().clear();
    GUI::SetKeyboardFocus(b);
    EXPECT_TRUE(Log().empty());
}

TEST_F(WindowTest, PathsResolveFromTheWindowTheRootAndUpwards) {
    GCPTR<GUI::UIWND> root(new TEST_WINDOW(""));
    GCPTR<GUI::UIWND> panel(new TEST_WINDOW("p"));
    GCPTR<GUI::UIWND> first(new TEST_WINDOW("x"));
    GCPTR<GUI::UIWND> second(new TEST_WINDOW("x"));
    root->AddChild(panel);
    panel->AddChild(first);
    panel->AddChild(second);
    GUI::SetRoot(root);

    EXPECT_EQ(panel->Find("").Get(), panel.Get());
    EXPECT_EQ(panel->Find(".").Get(), panel.Get());
    EXPECT_EQ(panel->Find("./x").Get(), second.Get());
    EXPECT_EQ(panel->Find("x").Get(), second.Get());
    EXPECT_EQ(first->Find("/p/x").Get(), second.Get());
    EXPECT_EQ(second->Find("..").Get(), panel.Get());
    EXPECT_EQ(root->GetPathOf(second), "/p/x");

    try {
        panel->Find("y/z");
        ADD_FAILURE() << "a missing step resolved";
    } catch (const VFS::OpeningException& error) {
        EXPECT_STREQ(error.Message().c_str(), "!GUI/p/y/z: cant open file");
    }
}

TEST_F(WindowTest, HitTestsIncludeTheBorderAndSkipInvisibleWindows) {
    GCPTR<GUI::UIWND> button(new TEST_WINDOW("button", 1));
    static_cast<MATRIX4&>(*button) = GUI::RectToMatrix({0, 1, 0}, {1, 0, 0});
    button->visible = 1;
    EXPECT_EQ(button->HitTest({1, 0, 0}).Get(), button.Get());
    EXPECT_EQ(button->HitTest({0.5f, 0.5f, 0}).Get(), button.Get());
    EXPECT_FALSE(button->HitTest({1.01f, 0.5f, 0}));

    GCPTR<GUI::UIWND> panel(new TEST_WINDOW("panel", 0));
    panel->AddChild(button);
    EXPECT_FALSE(panel->HitTest({0.5f, 0.5f, 0}));  // the panel is invisible
    panel->visible = 1;
    EXPECT_EQ(panel->HitTest({0.5f, 0.5f, 0}).Get(), button.Get());
    EXPECT_FALSE(panel->HitTest({-0.5f, 0.5f, 0}));  // the panel itself takes no mouse
}

TEST_F(WindowTest, MouseButtonZeroGoesToTheButtonWindowElseToTheFocus) {
    GCPTR<GUI::UIWND> edit(new TEST_WINDOW("edit", 0, 1));
    GUI::SetKeyboardFocus(edit);
    Log().clear();
    EXPECT_EQ(GUI::RouteKey(224, 0, 0), 1);
    EXPECT_EQ(Log(), Strings{"edit: key 224 down"});

    GCPTR<GUI::UIWND> button(new TEST_WINDOW("button", 1));
    button->params = Params({{"onLButton", GUI_TESTING::kLogEvent}});
    GUI::SetButtonWindow(button);
    Log().clear();
    EXPECT_EQ(GUI::RouteKey(224, 1, 0), 1);  // a release without a press: no click
    EXPECT_EQ(Log(), (Strings{"button: up", "event 0"}));
    Log().clear();
    GUI::RouteKey(224, 0, 0);
    GUI::RouteKey(224, 1, 0);
    EXPECT_EQ(Log(), (Strings{"button: down", "event 1", "button: up", "event 0",
                              "edit: killfocus (still focused)", "button: click"}));
    EXPECT_EQ(button->pressed, 0);
}

TEST_F(WindowTest, TheConsoleHandsKeysOnWhileTheInputFlagIsSet) {
    GCPTR<GUI::UIWND> edit(new TEST_WINDOW("edit", 0, 1));
    GUI::SetKeyboardFocus(edit);
    Log().clear();
    CONSOLE::KeyEvent(225, 0, 0);  // mouse button 1: no character
    EXPECT_TRUE(Log().empty());
    GUI::SetInputActive(1);
    CONSOLE::KeyEvent(225, 0, 0);
    GUI::SetInputActive(0);
    EXPECT_EQ(Log(), Strings{"edit: key 225 down"});
}

TEST_F(WindowTest, CharactersReachOnlyAFocusedWindow) {
    EXPECT_EQ(GUI::RouteChar('a'), 0);
    GCPTR<GUI::UIWND> edit(new TEST_WINDOW("edit", 0, 1));
    edit->params = Params({{"onChar 97", GUI_TESTING::kLogEvent}});
    GUI::SetKeyboardFocus(edit);
    Log().clear();
    EXPECT_EQ(GUI::RouteChar('a'), 1);
    EXPECT_EQ(Log(), (Strings{"event 1", "edit: char 97"}));
}

TEST(WindowParams, TheLastOfEqualNamesCountsWithoutRegardToCase) {
    GUI::WNDPARAMS params = Params({{"Color", "red"}, {"COLOR", "blue"}});
    CORE::STRING text;
    ASSERT_EQ(GUI::GetParam(params, "color", text, 0), 1);
    EXPECT_EQ(text, "blue");
    EXPECT_EQ(GUI::GetParam(params, "size", text, 0), 0);
    EXPECT_EQ(GUI::GetParamDefault(params, "size", "7"), "7");

    const GUI::any2* stored = &params[1].value;
    EXPECT_EQ(GUI::SetParam(params, "color", CORE::STRING("blue")), 0);
    EXPECT_EQ(&params[1].value, stored);
    EXPECT_EQ(GUI::SetParam(params, "color", CORE::STRING("green")), 1);
    EXPECT_EQ(GUI::GetParamDefault(params, "color", ""), "green");
    EXPECT_EQ(GUI::SetParam(params, "size", CORE::STRING("2")), 1);
    EXPECT_EQ(params.Count(), 3);
    EXPECT_EQ(GUI::SetParam(params, "empty", GUI::any2()), 1);
    EXPECT_EQ(GUI::SetParam(params, "empty", GUI::any2()), 0);
}

void ExitWithText(const char* text) {
    std::fputs(text, stderr);
    std::_Exit(3);
}

TEST(WindowParamsDeathTest, AValueOfAnotherTypeOrAMissingRequiredOneStops) {
    GUI::WNDPARAMS params;
    params.Add(GUI::WNDPARAM{"size", GUI::any2(5)});
    CORE::STRING text;
    EXPECT_EXIT(
        {
            CORE::SetFatalHandler(ExitWithText);
            GUI::GetParam(params, "size", text, 0);
        },
        ::testing::ExitedWithCode(3),
        "parameter \"size\" must be of type STRING, not int:\nbad_any2_cast: failed conversion");
    EXPECT_EXIT(
        {
            CORE::SetFatalHandler(ExitWithText);
            GUI::GetParam(params, "font", text, 1);
        },
        ::testing::ExitedWithCode(3), "parameter \"font\" must be specified");
}

TEST(WindowGeometry, RectanglesAndNearlyEqualMatrices) {
    const MATRIX4 m = GUI::RectSizeToMatrix({-1, 1, 0.5f}, {1, 0.5f, 0});
    EXPECT_FLOAT_EQ(m.m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(m.m[1][1], 0.25f);
    EXPECT_FLOAT_EQ(m.m[3][0], -0.5f);
    EXPECT_FLOAT_EQ(m.m[3][1], 0.75f);
    EXPECT_FLOAT_EQ(m.m[3][2], 0.5f);
    MATRIX4 other = m;
    other.m[2][1] += 0.5f;
    EXPECT_EQ(GUI::MatrixNearlyEquals(m, other, 0.6f), 1);
    EXPECT_EQ(GUI::MatrixNearlyEquals(m, other, 0.5f), 0);
}

}  // namespace
