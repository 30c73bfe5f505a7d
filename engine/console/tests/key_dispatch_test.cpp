/*
 * Feeds key presses, releases and axis readings to the dispatcher and reads the outcome from three
 * variables that the bound console lines change. A closed input path, a hook, the open console or
 * a GUI that has the input can stop an event before its binding; the tests put these in the way
 * one at a time and check that the variables stay put. Bindings belong to the folder that was
 * current when they were made. A binding that starts with '+' sets its variable on the press and
 * clears it on the release.
 */
#include "console/keys/key_dispatch.h"

#include <gtest/gtest.h>

#include "console/keys/key_codes.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "input_test_support.h"
#include "platform/devices/key_map.h"

namespace {

// Bindings run console lines; these variables show what ran.
int g_fire = 0;
// Raised by "inc t_count", so it shows how many times a line ran, which an on/off variable could
// not.
int g_count = 0;
float g_axis = 0;

class KEY_DISPATCH_TEST : public CONSOLE_INPUT_TEST {
protected:
    // The variables write straight into the globals above and are registered once for the suite.
    // SetUp therefore only has to zero the globals before each test.
    static void SetUpTestSuite() {
        CONSOLE::RegisterVariable("t_fire", "", CONSOLE::BOOL_WRAPPER(&g_fire), 0, 0);
        CONSOLE::RegisterVariable("t_count", "", CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&g_count), 0, 0);
        CONSOLE::RegisterVariable("t_axis", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&g_axis), 0, 0);
    }
    static void TearDownTestSuite() { CONSOLE::UnregisterVariables("t_*"); }

    void SetUp() override {
        CONSOLE_INPUT_TEST::SetUp();
        g_fire = g_count = 0;
        g_axis = 0;
    }

    // The second argument of KeyEvent is 0 for a press and 1 for a release; the modifiers are
    // those held at that moment.
    static void Press(int code, int modifiers = 0) { CONSOLE::KeyEvent(code, 0, modifiers); }
    static void Release(int code, int modifiers = 0) { CONSOLE::KeyEvent(code, 1, modifiers); }
};

TEST_F(KEY_DISPATCH_TEST, ReleaseOfTheKeyEndsAModifiedBindingAfterTheModifierWentUp) {
    CONSOLE::Bind(CONSOLE::ParseKeyName("ctrl+a"), "+t_fire");
    Press(CONSOLE::KEY_LCONTROL_RAW, CONSOLE::KEYMOD_CTRL);
    Press(CONSOLE::KEY_A, CONSOLE::KEYMOD_CTRL);
    EXPECT_EQ(g_fire, 1);
    // Ctrl goes up first, so the later release of A arrives without a modifier. The release is
    // matched by the key alone; if it had to match CTRL+A as well, g_fire would stay at 1.
    Release(CONSOLE::KEY_LCONTROL_RAW);
    EXPECT_EQ(g_fire, 1);
    Release(CONSOLE::KEY_A);
    EXPECT_EQ(g_fire, 0);
    // Plain A does not match the CTRL+A binding.
    Press(CONSOLE::KEY_A);
    EXPECT_EQ(g_fire, 0);
}

TEST_F(KEY_DISPATCH_TEST, OnlyTheCurrentFolderFires) {
    CONSOLE::SetBindFolder("menu");
    // Bind files the binding under the folder current at this moment, here "menu", so the same key
    // does nothing in "game".
    CONSOLE::Bind(CONSOLE::KEY_A, "+t_fire");
    CONSOLE::SetBindFolder("game");
    Press(CONSOLE::KEY_A);
    EXPECT_EQ(g_fire, 0);
    Release(CONSOLE::KEY_A);

    // Pressed in "menu", released in "game": marked released, command not run.
    CONSOLE::SetBindFolder("menu");
    Press(CONSOLE::KEY_A);
    EXPECT_EQ(g_fire, 1);
    CONSOLE::SetBindFolder("game");
    Release(CONSOLE::KEY_A);
    EXPECT_EQ(g_fire, 1);
    // The fixture removed earlier bindings, so the first entry is the one made above. It counts as
    // released although g_fire is still 1.
    EXPECT_EQ(CONSOLE::GetBindings()->First()->value.pressed, 0);
}

TEST_F(KEY_DISPATCH_TEST, CommandsThatChangeTheBindingsRunOncePerEvent) {
    // The line adds a binding while the dispatcher is handling the event. The new binding for B
    // must not run in that same event, so the press of A counts once.
    CONSOLE::Bind(CONSOLE::KEY_A, "bind b \"inc t_count\"; inc t_count");
    CONSOLE::Bind(CONSOLE::KEY_C, "bind c \"inc t_count\"; inc t_count");  // rebinds its own key
    Press(CONSOLE::KEY_A);
    EXPECT_EQ(g_count, 1);
    // C replaces its own binding halfway through the line. The old line still runs to its end and
    // the new one waits for the next press, so the count goes from 1 to 2, not to 3.
    Press(CONSOLE::KEY_C);
    EXPECT_EQ(g_count, 2);
    Press(CONSOLE::KEY_B);
    EXPECT_EQ(g_count, 3);
    Release(CONSOLE::KEY_C);
    Press(CONSOLE::KEY_C);  // now the new command
    EXPECT_EQ(g_count, 4);
}

TEST_F(KEY_DISPATCH_TEST, ModifierKeysBecomeKeysOfTheirOwn) {
    struct CASE {
        int raw;
        int modifier;
        const char* name;
    };
    // The names parse to the codes of the left and right keys, while the events carry the raw or
    // message codes. The bindings fire only if the dispatcher translates one into the other.
    const CASE cases[] = {
        {CONSOLE::KEY_LCONTROL_RAW, CONSOLE::KEYMOD_CTRL, "lctrl"},
        {CONSOLE::KEY_RCONTROL_MESSAGE, CONSOLE::KEYMOD_CTRL, "rctrl"},
        {CONSOLE::KEY_LSHIFT_RAW, CONSOLE::KEYMOD_SHIFT, "lshift"},
        {CONSOLE::KEY_RSHIFT_RAW, CONSOLE::KEYMOD_SHIFT, "rshift"},
        {CONSOLE::KEY_LALT_RAW, CONSOLE::KEYMOD_ALT, "lalt"},
        {CONSOLE::KEY_RALT_MESSAGE, CONSOLE::KEYMOD_ALT, "ralt"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the binding of the previous row, so a wrong match with it cannot set g_fire.
        CONSOLE::UnbindAll();
        CONSOLE::Bind(CONSOLE::ParseKeyName(c.name), "+t_fire");
        Press(c.raw, c.modifier);  // the key's own modifier bit is dropped
        EXPECT_EQ(g_fire, 1);
        Release(c.raw);
        EXPECT_EQ(g_fire, 0);
    }
}

TEST_F(KEY_DISPATCH_TEST, TheOpenConsoleTakesTheKeyboard) {
    CONSOLE::Bind(CONSOLE::KEY_A, "inc t_count");
    CONSOLE::Bind(CONSOLE::KEY_GRAVE, "inc t_count");
    Press(CONSOLE::KEY_GRAVE);  // opens; the console key never runs bindings
    EXPECT_EQ(CONSOLE::IsOpen(), 1);
    Press(CONSOLE::KEY_A);
    // Shift turns the key into a capital in the edit line, giving "aB".
    Press(CONSOLE::KEY_B, CONSOLE::KEYMOD_SHIFT);
    EXPECT_STREQ(CONSOLE::GetEditLine().c_str(), "aB");
    Press(CONSOLE::KEY_GRAVE);  // closes
    EXPECT_EQ(CONSOLE::IsOpen(), 0);
    // Both A and the console key have a binding, yet neither ran while the console opened, took
    // text and closed.
    EXPECT_EQ(g_count, 0);
    Press(CONSOLE::KEY_A);
    EXPECT_EQ(g_count, 1);
}

TEST_F(KEY_DISPATCH_TEST, GuiWithTheInputTakesPressesButNotReleases) {
    // Static so that the hook, which captures nothing, can count in it; reset by hand because it
    // keeps its value between runs.
    static int guiKeys = 0;
    guiKeys = 0;
    GUI::INPUT_HOOKS hooks;
    hooks.hasInput = [] { return 1; };
    // The comma expression counts the call and then answers 1, meaning the GUI took the key.
    hooks.onKey = [](int, int, int) { return ++guiKeys, 1; };
    CONSOLE::Bind(CONSOLE::KEY_F1, "+t_fire");
    Press(CONSOLE::KEY_F1);  // before the GUI: the binding is pressed
    GUI::SetInputHooks(hooks);
    Press(CONSOLE::KEY_F2);
    Release(CONSOLE::KEY_F1);
    // The GUI was offered the press of F2 and also the release of F1. Its answer stops the press,
    // but the release still goes on to the binding, so "+t_fire" cannot stay on when a GUI appears
    // while the key is held.
    EXPECT_EQ(guiKeys, 2);
    EXPECT_EQ(g_fire, 0);  // the release still ran
    Press(CONSOLE::KEY_F1);
    EXPECT_EQ(g_fire, 0);
}

TEST_F(KEY_DISPATCH_TEST, ClosedInputPathAndHooksStopEvents) {
    CONSOLE::Bind(CONSOLE::KEY_A, "inc t_count");
    CONSOLE::Bind(CONSOLE::KEY_JOY_THROTTLE, "t_axis");
    CONSOLE::SetInputPathOpen(0);
    Press(CONSOLE::KEY_A);
    CONSOLE::AxisEvent(CONSOLE::KEY_JOY_THROTTLE, 0.5f);
    // The closed path also stops the console key, which otherwise opens the console before any
    // binding is looked at.
    Press(CONSOLE::KEY_GRAVE);
    EXPECT_EQ(g_count, 0);
    EXPECT_EQ(g_axis, 0.0f);
    EXPECT_EQ(CONSOLE::IsOpen(), 0);

    CONSOLE::SetInputPathOpen(1);
    // A hook that answers 1 has taken the event. The input path is open again here, so only the
    // hooks can be what stops the key and the axis.
    CONSOLE::SetKeyHook([](int, int, int) { return 1; });
    CONSOLE::SetAxisHook([](int, float) { return 1; });
    Press(CONSOLE::KEY_A);
    CONSOLE::AxisEvent(CONSOLE::KEY_JOY_THROTTLE, 0.5f);
    EXPECT_EQ(g_count, 0);
    EXPECT_EQ(g_axis, 0.0f);
}

TEST_F(KEY_DISPATCH_TEST, AxisReadingsAreAppendedToTheirCommands) {
    // The reading is added behind the bound text, so 0.5 runs t_axis with that number as its
    // value.
    CONSOLE::Bind(CONSOLE::KEY_JOY_THROTTLE, "t_axis");
    CONSOLE::SetBindFolder("menu");
    CONSOLE::Bind(CONSOLE::KEY_JOY_THROTTLE, "t_count");
    CONSOLE::SetBindFolder("game");
    CONSOLE::AxisEvent(CONSOLE::KEY_JOY_THROTTLE, 0.5f);
    EXPECT_FLOAT_EQ(g_axis, 0.5f);
    // The same axis is bound to t_count in "menu", but only the binding of the current folder
    // runs.
    EXPECT_EQ(g_count, 0);
    // The rudder has no binding, so its reading changes nothing.
    CONSOLE::AxisEvent(CONSOLE::KEY_JOY_RUDDER, 0.25f);
    EXPECT_FLOAT_EQ(g_axis, 0.5f);
    CONSOLE::Open(1);
    // With the console open the reading is not passed on, and g_axis keeps 0.5.
    CONSOLE::AxisEvent(CONSOLE::KEY_JOY_THROTTLE, 1.0f);
    EXPECT_FLOAT_EQ(g_axis, 0.5f);
}

TEST_F(KEY_DISPATCH_TEST, InputTestModePrintsEventsAndRestoresTheHooks) {
    const CONSOLE::KEY_HOOK own = [](int, int, int) { return 0; };
    CONSOLE::SetKeyHook(own);
    CONSOLE::SetInputTestMode(0);  // off without on: nothing changes
    EXPECT_EQ(CONSOLE::GetKeyHook(), own);

    CONSOLE::Bind(CONSOLE::ParseKeyName("ctrl+a"), "inc t_count");
    // Switching the mode on puts its own hooks in place and remembers the ones before. If the
    // second call remembered again, it would store the mode's hooks and the final switch-off could
    // not bring back `own`.
    CONSOLE::SetInputTestMode(1);
    CONSOLE::SetInputTestMode(1);  // a second on keeps the first remembered hooks
    Press(CONSOLE::KEY_A, CONSOLE::KEYMOD_CTRL);
    // The event is printed and taken, so the CTRL+A binding does not run.
    EXPECT_EQ(g_count, 0);
    EXPECT_STREQ(LastLine().c_str(), "dik=0x0000001E isUp=0 ctrls=0x40000000 [CTRL+A]");
    CONSOLE::AxisEvent(CONSOLE::KEY_JOY_THROTTLE, 0.5f);
    EXPECT_STREQ(LastLine().c_str(), "dik=0x000000FA value=.0.500000 [J_THROTTLE]");
    Release(CONSOLE::KEY_ESCAPE);
    // The fixture left the console closed, so it is the release of Escape that opened it.
    EXPECT_EQ(CONSOLE::IsOpen(), 1);

    CONSOLE::SetInputTestMode(0);
    EXPECT_EQ(CONSOLE::GetKeyHook(), own);
    EXPECT_EQ(CONSOLE::IsInputTestMode(), 0);
}

TEST_F(KEY_DISPATCH_TEST, ErrorsOfBoundCommandsArePrinted) {
    CONSOLE::Bind(CONSOLE::KEY_A, "exec no_such_script.cfg; inc t_count");
    // The error of the missing script ends up as an output line and must not leave KeyEvent as an
    // exception. It also ends the bound line, so the inc after the ';' is skipped.
    EXPECT_NO_THROW(Press(CONSOLE::KEY_A));
    EXPECT_STREQ(LastLine().c_str(), "no_such_script.cfg: script not found");
    EXPECT_EQ(g_count, 0);  // the rest of the line did not run
}

TEST_F(KEY_DISPATCH_TEST, WindowKeysReachTheBindings) {
    CONSOLE::Bind(CONSOLE::ParseKeyName("ctrl+a"), "+t_fire");
    // Takes the window system's scancode, the up flag and then the held modifiers, Ctrl first. The
    // release below comes without Ctrl and still ends the binding.
    CONSOLE::WindowKeyEvent(platform::SCANCODE_A, 0, 1, 0, 0);
    EXPECT_EQ(g_fire, 1);
    CONSOLE::WindowKeyEvent(platform::SCANCODE_A, 1, 0, 0, 0);
    EXPECT_EQ(g_fire, 0);
}

}  // namespace
