/*
 * Feeds mouse and joystick input into the console's KeyEvent and AxisEvent along two paths.
 * Movement, hat, stick, throttle and rudder arrive in the OnEvent methods, while the button words
 * are compared once per frame through PollInput, which also sends the mouse axes. The handlers
 * remember the last state they sent, so button and hat keys go out only on a change. Both paths
 * test IsInputPathOpen before they touch that state.
 */
#include "input/console_input_handlers.h"

#include <algorithm>
#include <cmath>

#include "console/keys/console_input_variables.h"
#include "console/keys/input_path.h"
#include "console/keys/key_codes.h"
#include "console/keys/key_dispatch.h"
#include "console/keys/key_names.h"
#include "console/output/draw_interface.h"
#include "core/runtime/wakeup.h"
#include "input/peripherals.h"

namespace CONSOLE {

namespace {

WAKEUP<MOUSE_HANDLER, 0> g_mouseHandler;
WAKEUP<JOYSTICK_HANDLER, 0> g_joystickHandler;

// Below this the throttle of the pad emulation counts as centred.
constexpr float kPadThrottleDeadZone = 0.2f;
// Movement differences below this are no movement.
constexpr float kMovementEpsilon = 0.00001f;

float Clamp1(float value) {
    return std::clamp(value, -1.0f, 1.0f);
}

// Key events for every changed bit of the word, first..first + count - 1.
void SendButtonChanges(int& last, int now, int firstKey, int count) {
    // The XOR leaves the bits that differ: last 4 and now 1 send a press (0) for bit 0 and a
    // release (1) for bit 2.
    for (int bit = 0; bit < count; ++bit)
        if (((last ^ now) >> bit) & 1)
            KeyEvent(firstKey + bit, ((now >> bit) & 1) == 0, 0);
    last = now;
}

}  // namespace

void MOUSE_HANDLER::OnEvent(MOUSE_POSITION_EVENT* event) {
    if (!IsInputPathOpen())
        return;
    const INPUT_VARIABLES& v = GetInputVariables();
    const SCREEN_RECT rect = GetScreenRect();
    // Without a screen (zero width or height) the position cannot move on that axis.
    VECTOR3 step{0, 0, 0};
    // The factor 2 matches the span from -1 to 1: at sensitivity 1 an event x of 320 on a width of
    // 1280 adds 0.5.
    if (rect.right != rect.left)
        step.x = v.mouseSensitivity * event->x * 2.0f / static_cast<float>(rect.right - rect.left);
    // When bottom is larger than top the divisor is negative, which flips the sign of y.
    if (rect.top != rect.bottom)
        step.y = v.mouseSensitivity * event->y * 2.0f / static_cast<float>(rect.top - rect.bottom);
    step.z = v.wheelSensitivity * event->wheel * v.mouseSensitivity;

    position.VectorAdd(step);
    // Clamping after each step lets a move back from an edge take effect at once, while position
    // must first undo the overshoot.
    clampedPosition.Vector3Set(Clamp1(clampedPosition.x + step.x), Clamp1(clampedPosition.y + step.y),
                               Clamp1(clampedPosition.z + step.z));
    movement.Vector3Set(event->x * v.mouseAxisSensitivity, event->y * v.mouseAxisSensitivity,
                        v.wheelSensitivity * event->wheel * v.mouseAxisSensitivity);
}

void MOUSE_HANDLER::Poll() {
    SendButtonChanges(lastButtons, PERIPHERALS::g_MouseButtons & 7, KEY_MOUSE_LEFT, 3);
    if (std::fabs(movement.x - previousMovement.x) >= kMovementEpsilon ||
        std::fabs(movement.y - previousMovement.y) >= kMovementEpsilon ||
        std::fabs(movement.z - previousMovement.z) >= kMovementEpsilon) {
        AxisEvent(KEY_MOUSE_MOVEX, movement.x);
        AxisEvent(KEY_MOUSE_MOVEY, movement.y);
        AxisEvent(KEY_MOUSE_MOVEZ, movement.z);
    }
    previousMovement = movement;
    // Clearing makes a frame without a new event compare 0 with the last movement, so one set of
    // zero axis events follows when the mouse stops, and then nothing.
    movement.Vector3Set(0, 0, 0);
}

void JOYSTICK_HANDLER::OnEvent(POV_POSITION_EVENT* event) {
    if (!IsInputPathOpen())
        return;
    // Eight sectors of 45 degrees: 90 gives 720 / 360 = 2 and 315 gives 7. Centred is tested
    // first, because -1 * 8 / 360 would truncate to direction 0.
    const int direction = event->degrees == -1 ? -1 : std::clamp(event->degrees * 8 / 360, 0, 7);
    if (direction == hatDirection)
        return;
    // The old direction is released before the new one is pressed, so two hat keys are not held at
    // once.
    if (hatDirection != -1)
        KeyEvent(KEY_JOY_POV0 + hatDirection, 1, 0);
    if (direction != -1)
        KeyEvent(KEY_JOY_POV0 + direction, 0, 0);
    hatDirection = direction;
}

void JOYSTICK_HANDLER::OnEvent(JOYSTICK_POSITION_EVENT* event) {
    if (!IsInputPathOpen())
        return;
    const float sensitivity = GetInputVariables().joystickSensitivity;
    stick.Vector3Set(sensitivity * event->x, sensitivity * event->y, 0);
    AxisEvent(KEY_JOY_STICKX, stick.x);
    AxisEvent(KEY_JOY_STICKY, stick.y);
}

void JOYSTICK_HANDLER::OnEvent(THROTTLE_POSITION_EVENT* event) {
    if (!IsInputPathOpen())
        return;
    const float sensitivity = GetInputVariables().joystickSensitivity;
    if (!IsPadEmulationOn()) {
        throttle = sensitivity * event->value;
    } else {
        // Turns 0..1 into 1..-1 with 0.5 as the centre. At sensitivity 1 a value of 0.45 gives
        // 0.1, which is under the dead zone and is sent as 0.
        throttle = sensitivity * (1.0f - 2.0f * event->value);
        if (std::fabs(throttle) < kPadThrottleDeadZone)
            throttle = 0;
    }
    AxisEvent(KEY_JOY_THROTTLE, throttle);
}

void JOYSTICK_HANDLER::OnEvent(RUDDER_POSITION_EVENT* event) {
    if (!IsInputPathOpen())
        return;
    rudder = GetInputVariables().joystickSensitivity * event->value;
    AxisEvent(KEY_JOY_RUDDER, rudder);
}

void JOYSTICK_HANDLER::Poll() {
    // The mask and the count must agree: 0x3FF is bits 0 to 9.
    SendButtonChanges(lastButtons, PERIPHERALS::g_ButtonWord & 0x3FF, KEY_JOY_BUTTON0, 10);
}

void PollInput() {
    // lastButtons stays as it was while the path is closed, so a button that still differs when it
    // opens again is sent by the next poll.
    if (!IsInputPathOpen())
        return;
    if (MOUSE_HANDLER* mouse = g_mouseHandler.Get())
        mouse->Poll();
    if (JOYSTICK_HANDLER* joystick = g_joystickHandler.Get())
        joystick->Poll();
}

void GetMousePosition(VECTOR3& out, int clamped) {
    const MOUSE_HANDLER* mouse = g_mouseHandler.Get();
    if (mouse == nullptr)
        out.Vector3Set(0, 0, 0);
    else
        out = clamped ? mouse->clampedPosition : mouse->position;
}

MOUSE_HANDLER* GetMouseHandler() {
    return g_mouseHandler.Get();
}

JOYSTICK_HANDLER* GetJoystickHandler() {
    return g_joystickHandler.Get();
}

}  // namespace CONSOLE
