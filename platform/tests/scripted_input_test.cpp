/*
 * Feeds small text scripts to the scripted input and checks the window events, cursor position,
 * virtual controller and system mouse that come out of them. Each script line starts with the
 * frame at which it falls due. A test loads a script, then advances the frame and drains the
 * events due by then; cursor, joystick and pointer reads reflect what has been drained so far. The
 * script and the cursor are shared by the whole process, so the fixture clears both after each
 * test.
 */
#include "platform/devices/scripted_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devices/input_devices.h"
#include "platform/devices/mouse_cursor.h"
#include "testing/scratch_folder.h"

namespace {

using platform::WINDOW_EVENT;
using platform::WINDOW_EVENT_KIND;

class ScriptedInput : public ::testing::Test {
protected:
    void TearDown() override {
        platform::ClearScriptedInput();
        platform::ForgetScriptedCursor();
    }
    // The loader takes a path, so the text goes through a file; loading again within a test
    // overwrites that same file.
    bool Load(const std::string& text, std::string* why = nullptr) {
        scratch_.Put("input.txt", text);
        return platform::LoadScriptedInput(scratch_.Path() + "/input.txt", why);
    }
    // Sets the frame first, then takes events until none is left. Events of skipped frames come
    // out as well: Due(10) after Due(2) returns those of frames 3 and 4.
    std::vector<WINDOW_EVENT> Due(int frame) {
        platform::SetScriptedFrame(frame);
        std::vector<WINDOW_EVENT> out;
        WINDOW_EVENT event;
        while (platform::TakeScriptedEvent(event)) out.push_back(event);
        return out;
    }
    TESTING::SCRATCH_FOLDER scratch_{"scripted-input"};
};

TEST_F(ScriptedInput, EventsComeOutFrameByFrame) {
    ASSERT_TRUE(
        Load("# a comment\n\n2 move 30 40\n2 press 0\n3 release 0\n3 key 40\n3 keyup 40\n4 char 13\n"
             "4 wheel -2\n"));
    EXPECT_TRUE(Due(1).empty());
    int x = 0, y = 0;
    // There is no cursor position to report until the first move line has come due.
    EXPECT_FALSE(platform::GetWindowCursor(nullptr, &x, &y));
    const std::vector<WINDOW_EVENT> second = Due(2);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1].kind, WINDOW_EVENT_KIND::MouseButtonDown);
    ASSERT_TRUE(platform::GetWindowCursor(nullptr, &x, &y));
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    // Frame 3 gives release, key and keyup, frame 4 gives char and wheel: five events, in the
    // order of the script.
    const std::vector<WINDOW_EVENT> rest = Due(10);
    ASSERT_EQ(rest.size(), 5u);
    const WINDOW_EVENT_KIND kinds[] = {WINDOW_EVENT_KIND::MouseButtonUp, WINDOW_EVENT_KIND::KeyDown,
                                       WINDOW_EVENT_KIND::KeyUp, WINDOW_EVENT_KIND::Character,
                                       WINDOW_EVENT_KIND::MouseWheel};
    for (std::size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(rest[i].kind, kinds[i]) << i;
    EXPECT_EQ(rest[3].a, 13);
    EXPECT_EQ(rest[4].a, -2);
}

TEST_F(ScriptedInput, JoystickLinesAttachAVirtualControllerAndMoveIt) {
    // Each bad line is loaded as a script of its own, so the refusal of one cannot hide that
    // another was accepted.
    for (const char* bad :
         {"1 axis 9 0", "1 axis 0 70000", "1 button 0 2", "1 joystick 4 2", "1 joystick 7 0 X"})
        EXPECT_FALSE(Load(std::string(bad) + "\n")) << bad;
    // The controller's name runs to the end of the line, spaces included, and the carriage return
    // is not part of it.
    ASSERT_TRUE(Load("1 joystick 4 2 Scripted Pad\r\n2 axis 3 1000\n2 button 1 1\n"));
    ASSERT_TRUE(platform::OpenJoystickService());
    platform::UseOnlyVirtualJoysticks(true);
    // The frame must reach 1 before the enumeration below, because the controller is attached when
    // its line falls due.
    EXPECT_EQ(Due(1).size(), 1u);
    std::vector<platform::JOYSTICK_DESCRIPTION> sticks = platform::EnumerateJoysticks();
    ASSERT_EQ(sticks.size(), 1u);
    EXPECT_EQ(sticks[0].name, "Scripted Pad");
    EXPECT_EQ(sticks[0].buttonCount, 2);
    Due(2);
    platform::JOYSTICK_READING reading;
    ASSERT_EQ(platform::ReadJoystick(sticks[0].port, reading), platform::kJoystickOk);
    EXPECT_EQ(reading.axes[platform::AxisForSlot(3)], 1000);
    // Button 1 is bit 1, hence 2.
    EXPECT_EQ(reading.buttons, 2u);
    // The script owns the controller, so clearing it unplugs the device; this runs while the
    // service is still open so that the enumeration can show it.
    platform::ClearScriptedInput();
    EXPECT_TRUE(platform::EnumerateJoysticks().empty()) << "detached with the script";
    platform::UseOnlyVirtualJoysticks(false);
    platform::CloseJoystickService();
}

// Without a window only a script with a "mouse" line gives the program a
// system mouse; its reads are the moves, buttons and notches since the last.
TEST_F(ScriptedInput, AMouseLineGivesTheHeadlessProgramItsSystemMouse) {
    ASSERT_TRUE(Load("2 move 30 40\n"));
    EXPECT_TRUE(platform::EnumeratePointers().empty());
    platform::POINTER_CAPS caps;
    EXPECT_FALSE(platform::OpenPointer(0, false, caps));

    ASSERT_TRUE(
        Load("0 mouse\n2 move 30 40\n3 move 35 32\n3 press 0\n3 press 1\n3 wheel 2\n4 release 0\n"
             "4 move 30 32\n"));
    // The pointer is listed right after loading, before this script has been given a frame.
    ASSERT_EQ(platform::EnumeratePointers(), std::vector<std::string>{"System mouse"});
    ASSERT_TRUE(platform::OpenPointer(0, true, caps));
    platform::POINTER_READING reading;
    Due(2);
    ASSERT_EQ(platform::ReadPointer(reading), platform::kPointerOk);
    EXPECT_EQ(reading.dx, 0);  // the first move only places the cursor
    EXPECT_EQ(reading.buttons, 0u);
    // From 30,40 to 35,32 is +5 and -8. Two notches of 120 make 240, and buttons 0 and 1 give 1 +
    // 2 = 3.
    Due(3);
    ASSERT_EQ(platform::ReadPointer(reading), platform::kPointerOk);
    EXPECT_EQ(reading.dx, 5);
    EXPECT_EQ(reading.dy, -8);
    EXPECT_EQ(reading.wheel, 240);
    EXPECT_EQ(reading.buttons, 3u);
    // The read before this one used up the earlier movement and notches, so the move counts from
    // 35,32 and the wheel is back at 0. Button state is not used up: button 1 is still down, hence
    // 2.
    Due(4);
    ASSERT_EQ(platform::ReadPointer(reading), platform::kPointerOk);
    EXPECT_EQ(reading.dx, -5);
    EXPECT_EQ(reading.dy, 0);
    EXPECT_EQ(reading.wheel, 0);
    EXPECT_EQ(reading.buttons, 2u);
    platform::ClosePointer();
}

TEST_F(ScriptedInput, BadLinesAreRefusedWithTheirNumber) {
    // These cover an unknown word, a frame that is no number or is negative, values out of range
    // and missing operands.
    const char* bad[] = {"1 jump 3", "x press 0", "1 press 3", "1 char 300", "1 move 5", "-1 key 4", "1 key"};
    for (const char* line : bad) {
        std::string why;
        EXPECT_FALSE(Load(std::string("1 press 0\n") + line + "\n", &why)) << line;
        EXPECT_NE(why.find("input.txt:2: not an input event"), std::string::npos) << why;
    }
    std::string why;
    EXPECT_FALSE(platform::LoadScriptedInput("/nonexistent/input.txt", &why));
    EXPECT_NE(why.find("cannot read"), std::string::npos);
}

}  // namespace
