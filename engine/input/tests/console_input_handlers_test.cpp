// The console's input handlers: device events and button words become the
// console's key and axis events, and the mouse position accumulates.

#include "input/console_input_handlers.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/keys/console_input_variables.h"
#include "console/keys/input_path.h"
#include "console/keys/key_codes.h"
#include "console/keys/key_dispatch.h"
#include "console/keys/key_names.h"
#include "console/output/draw_interface.h"
#include "console/testing/recording_draw_sink.h"
#include "core/runtime/events.h"
#include "input/peripherals.h"

namespace {

// Key and axis events share one record type so that a single list also checks the order between
// them. The -1 in isUp keeps an axis event from ever equaling a key event.
struct INPUT_RECORD {
    int code;
    int isUp;  // keys: 1 released; axes: -1
    float value;
    bool operator==(const INPUT_RECORD&) const = default;
};

// The hooks are plain functions with no context argument, so what they record has to live outside
// the fixture.
std::vector<INPUT_RECORD> g_records;

int RecordKey(int code, int isUp, int) {
    g_records.push_back({code, isUp, 0});
    return 1;
}

int RecordAxis(int code, float value) {
    g_records.push_back({code, -1, value});
    return 1;
}

INPUT_RECORD Press(int code) {
    return {code, 0, 0};
}
INPUT_RECORD Release(int code) {
    return {code, 1, 0};
}
INPUT_RECORD Axis(int code, float value) {
    return {code, -1, value};
}

template <class E>
void Send(E event) {
    subscriber2<E>::Send(event);
}

class ConsoleInputHandlersTest : public ::testing::Test {
protected:
    // The handlers, variables, hooks and button words are shared by the whole process, so each
    // test starts by resetting them and TearDown puts the previous hooks and sink back.
    void SetUp() override {
        ASSERT_NE(CONSOLE::GetMouseHandler(), nullptr);
        ASSERT_NE(CONSOLE::GetJoystickHandler(), nullptr);
        *CONSOLE::GetMouseHandler() = CONSOLE::MOUSE_HANDLER();
        CONSOLE::JOYSTICK_HANDLER& joystick = *CONSOLE::GetJoystickHandler();
        joystick.lastButtons = 0;
        // -1 is the centred hat: the first direction sent then gives a press with no release
        // before it.
        joystick.hatDirection = -1;
        CONSOLE::GetInputVariables() = CONSOLE::INPUT_VARIABLES();
        CONSOLE::SetInputPathOpen(1);
        *CONSOLE::PadEmulationFlag() = 0;
        PERIPHERALS::g_MouseButtons = 0;
        PERIPHERALS::g_ButtonWord = 0;
        // Mouse movement is measured against this size; the position test works its numbers out
        // from 800 by 600.
        sink_.screenRect = CONSOLE::SCREEN_RECT{0, 0, 800, 600};
        previousSink_ = CONSOLE::SetDrawSink(&sink_);
        // The old hooks must be read before the recording ones are set, or TearDown would restore
        // the recorders.
        previousKeyHook_ = CONSOLE::GetKeyHook();
        previousAxisHook_ = CONSOLE::GetAxisHook();
        CONSOLE::SetKeyHook(RecordKey);
        CONSOLE::SetAxisHook(RecordAxis);
        g_records.clear();
    }
    void TearDown() override {
        CONSOLE::SetKeyHook(previousKeyHook_);
        CONSOLE::SetAxisHook(previousAxisHook_);
        CONSOLE::SetDrawSink(previousSink_);
        CONSOLE::SetInputPathOpen(1);
        *CONSOLE::PadEmulationFlag() = 0;
        PERIPHERALS::g_MouseButtons = 0;
        PERIPHERALS::g_ButtonWord = 0;
    }

    // Empties the list as it returns it, so each check sees only the events since the last one.
    static std::vector<INPUT_RECORD> Take() { return std::exchange(g_records, {}); }

    CONSOLE::RECORDING_DRAW_SINK sink_;
    CONSOLE::DRAW_SINK* previousSink_ = nullptr;
    CONSOLE::KEY_HOOK previousKeyHook_ = nullptr;
    CONSOLE::AXIS_HOOK previousAxisHook_ = nullptr;
};

using CONSOLE::KEY_JOY_POV0;

TEST_F(ConsoleInputHandlersTest, TheHatPressesAndReleasesItsDirections) {
    const struct {
        int degrees;
        std::vector<INPUT_RECORD> expected;
    } steps[] = {
        {90, {Press(KEY_JOY_POV0 + 2)}},                              // J_POV90
        {100, {}},                                                    // the same direction
        {180, {Release(KEY_JOY_POV0 + 2), Press(KEY_JOY_POV0 + 4)}},  // J_POV180
        {-1, {Release(KEY_JOY_POV0 + 4)}},                            // centred
        {-1, {}},
        {44, {Press(KEY_JOY_POV0)}},
        {359, {Release(KEY_JOY_POV0), Press(KEY_JOY_POV0 + 7)}},
    };
    // The steps share one handler and depend on their order, since each release belongs to the
    // direction before it. The expected key is the angle divided by 45 and rounded down: 100 gives
    // 2, 44 gives 0 and 359 gives 7.
    for (const auto& step : steps) {
        Send(POV_POSITION_EVENT{step.degrees});
        EXPECT_EQ(Take(), step.expected) << step.degrees;
    }
}

TEST_F(ConsoleInputHandlersTest, AStoppedMouseSendsOneSetOfZerosThenNothing) {
    CONSOLE::GetInputVariables().mouseAxisSensitivity = 2.0f;
    CONSOLE::GetInputVariables().wheelSensitivity = 0.5f;
    Send(MOUSE_POSITION_EVENT{1, 9, 9});
    Send(MOUSE_POSITION_EVENT{3, -4, 2});  // replaces the earlier one of the frame
    // Only the second event counts: 3 x 2 = 6 and -4 x 2 = -8. The wheel takes both sensitivities,
    // 2 x 2 x 0.5 = 2.
    CONSOLE::PollInput();
    EXPECT_EQ(Take(), (std::vector<INPUT_RECORD>{Axis(CONSOLE::KEY_MOUSE_MOVEX, 6),
                                                 Axis(CONSOLE::KEY_MOUSE_MOVEY, -8),
                                                 Axis(CONSOLE::KEY_MOUSE_MOVEZ, 2)}));
    // No event came since the last poll, so one set of zeros ends the movement; without it the
    // axes would stay at their last values. Further polls are silent.
    CONSOLE::PollInput();
    EXPECT_EQ(Take(),
              (std::vector<INPUT_RECORD>{Axis(CONSOLE::KEY_MOUSE_MOVEX, 0), Axis(CONSOLE::KEY_MOUSE_MOVEY, 0),
                                         Axis(CONSOLE::KEY_MOUSE_MOVEZ, 0)}));
    CONSOLE::PollInput();
    CONSOLE::PollInput();
    EXPECT_TRUE(Take().empty());

    // The same movement in two frames in a row is reported once.
    Send(MOUSE_POSITION_EVENT{1, 0, 0});
    CONSOLE::PollInput();
    Send(MOUSE_POSITION_EVENT{1, 0, 0});
    CONSOLE::PollInput();
    // Three records are one set of X, Y and Z, although two polls were made.
    EXPECT_EQ(Take().size(), 3u);
}

TEST_F(ConsoleInputHandlersTest, ButtonWordsBecomeKeyEventsOfTheChangedBits) {
    PERIPHERALS::g_MouseButtons = 0b101;
    PERIPHERALS::g_ButtonWord = (1 << 0) | (1 << 9) | (1 << 10);  // bit 10 is beyond the ten keys
    CONSOLE::PollInput();
    EXPECT_EQ(Take(),
              (std::vector<INPUT_RECORD>{Press(CONSOLE::KEY_MOUSE_LEFT), Press(CONSOLE::KEY_MOUSE_CENTER),
                                         Press(CONSOLE::KEY_JOY_BUTTON0), Press(CONSOLE::KEY_JOY_BUTTON9)}));
    // Against 0b101 only bits 0 and 1 differ, so left is released and right pressed while the held
    // centre button is not repeated. Bit 10 of the joystick word is cleared here too and again
    // gives no event.
    PERIPHERALS::g_MouseButtons = 0b110;
    PERIPHERALS::g_ButtonWord = 1 << 9;
    CONSOLE::PollInput();
    EXPECT_EQ(Take(),
              (std::vector<INPUT_RECORD>{Release(CONSOLE::KEY_MOUSE_LEFT), Press(CONSOLE::KEY_MOUSE_RIGHT),
                                         Release(CONSOLE::KEY_JOY_BUTTON0)}));

    // Pressed and released again between two polls: nothing.
    PERIPHERALS::g_MouseButtons = 0b111;
    PERIPHERALS::g_MouseButtons = 0b110;
    // The poll compares with the word seen at the last poll, not with each write, and that word
    // was 0b110 as well.
    CONSOLE::PollInput();
    EXPECT_TRUE(Take().empty());
}

TEST_F(ConsoleInputHandlersTest, StickThrottleAndRudderAreScaledAxes) {
    CONSOLE::GetInputVariables().joystickSensitivity = 0.5f;
    Send(JOYSTICK_POSITION_EVENT{1.0f, -0.5f});
    Send(THROTTLE_POSITION_EVENT{0.8f});
    Send(RUDDER_POSITION_EVENT{-1.0f});
    // These events reach the axis hook as they are sent, with no PollInput, and each is halved by
    // the sensitivity: 0.8 becomes 0.4.
    EXPECT_EQ(Take(), (std::vector<INPUT_RECORD>{
                          Axis(CONSOLE::KEY_JOY_STICKX, 0.5f), Axis(CONSOLE::KEY_JOY_STICKY, -0.25f),
                          Axis(CONSOLE::KEY_JOY_THROTTLE, 0.4f), Axis(CONSOLE::KEY_JOY_RUDDER, -0.5f)}));
    // The handler keeps the scaled value, not the raw 1.0, and neither throttle nor rudder ends up
    // in stick.z.
    EXPECT_FLOAT_EQ(CONSOLE::GetJoystickHandler()->stick.x, 0.5f);
    EXPECT_FLOAT_EQ(CONSOLE::GetJoystickHandler()->stick.z, 0.0f);
}

TEST_F(ConsoleInputHandlersTest, PadEmulationCentresTheThrottleWithADeadZone) {
    *CONSOLE::PadEmulationFlag() = 1;
    const struct {
        float reading;
        float expected;
    } cases[] = {{0.45f, 0.0f}, {0.0f, 1.0f}, {1.0f, -1.0f}, {0.35f, 0.3f}, {0.55f, 0.0f}};
    // The expected value is 1 - 2 x reading, so 0 gives 1 and 1 gives -1. Readings 0.45 and 0.55
    // come out at 0.1 and -0.1 and are flattened to 0, while 0.35 passes as 0.3 without being
    // rescaled for the dead zone.
    for (const auto& c : cases) {
        Send(THROTTLE_POSITION_EVENT{c.reading});
        const std::vector<INPUT_RECORD> got = Take();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].code, CONSOLE::KEY_JOY_THROTTLE);
        EXPECT_NEAR(got[0].value, c.expected, 1e-6) << c.reading;
    }
}

TEST_F(ConsoleInputHandlersTest, TheClampedPositionStaysWithinOneWhileTheOtherGrows) {
    CONSOLE::GetInputVariables().mouseSensitivity = 2.0f;
    // Each event adds 2 to x, -1 to y and 2 to z, so the clamped position is at its limits after
    // the first one and must stay there for the other two.
    for (int i = 0; i < 3; ++i) Send(MOUSE_POSITION_EVENT{400, 150, 1});
    VECTOR3 free{};
    VECTOR3 clamped{};
    CONSOLE::GetMousePosition(free, 0);
    CONSOLE::GetMousePosition(clamped, 1);
    EXPECT_FLOAT_EQ(free.x, 6.0f);   // 3 x 2 x 400 x 2 / 800
    EXPECT_FLOAT_EQ(free.y, -3.0f);  // moving down lowers y: 3 x 2 x 150 x 2 / -600
    EXPECT_FLOAT_EQ(free.z, 6.0f);
    EXPECT_FLOAT_EQ(clamped.x, 1.0f);
    EXPECT_FLOAT_EQ(clamped.y, -1.0f);
    EXPECT_FLOAT_EQ(clamped.z, 1.0f);

    // This moves x by -1. The clamped position goes from 1 to 0 while the free one goes from 6 to
    // 5; clamping the free value on reading would still give 1.
    Send(MOUSE_POSITION_EVENT{-200, 0, 0});
    CONSOLE::GetMousePosition(clamped, 1);
    EXPECT_FLOAT_EQ(clamped.x, 0.0f);  // back from the edge at once

    // Without a screen the position does not move (no division by a zero size).
    sink_.screenRect = CONSOLE::SCREEN_RECT{};
    Send(MOUSE_POSITION_EVENT{50, 50, 0});
    CONSOLE::GetMousePosition(free, 0);
    EXPECT_FLOAT_EQ(free.x, 5.0f);
    EXPECT_FLOAT_EQ(free.y, -3.0f);
}

TEST_F(ConsoleInputHandlersTest, AClosedInputPathSilencesEveryHandler) {
    CONSOLE::SetInputPathOpen(0);
    Send(POV_POSITION_EVENT{90});
    Send(JOYSTICK_POSITION_EVENT{1, 1});
    Send(THROTTLE_POSITION_EVENT{1});
    Send(RUDDER_POSITION_EVENT{1});
    Send(MOUSE_POSITION_EVENT{10, 10, 0});
    PERIPHERALS::g_MouseButtons = 1;
    PERIPHERALS::g_ButtonWord = 1;
    CONSOLE::PollInput();
    EXPECT_TRUE(Take().empty());
    // An event that arrives while the path is closed is dropped, not kept for later, so the hat
    // still counts as centred.
    EXPECT_EQ(CONSOLE::GetJoystickHandler()->hatDirection, -1);
    VECTOR3 position{};
    CONSOLE::GetMousePosition(position, 0);
    EXPECT_FLOAT_EQ(position.x, 0.0f);

    // Open again: the held buttons are reported at the next poll.
    CONSOLE::SetInputPathOpen(1);
    // The poll made while closed did not take the words as seen, so both buttons still differ from
    // the last known state and are pressed now.
    CONSOLE::PollInput();
    EXPECT_EQ(Take(),
              (std::vector<INPUT_RECORD>{Press(CONSOLE::KEY_MOUSE_LEFT), Press(CONSOLE::KEY_JOY_BUTTON0)}));
}

}  // namespace
