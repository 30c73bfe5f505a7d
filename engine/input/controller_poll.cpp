// The per-frame read of the three roles' controllers: axes, hat, buttons,
// hands-on state and the force-feedback step.

#include "core/runtime/events.h"
#include "input/axis_mapping.h"
#include "input/force_feedback_internal.h"
#include "input/peripheral_events.h"
#include "input/peripherals_state.h"
#include "platform/devices/haptics.h"
#include "platform/devices/input_devices.h"

namespace PERIPHERALS {

using namespace detail;

namespace {

constexpr double kRudderDeadZoneFactorWithForce = 2.0;
constexpr float kImpreciseDeadZoneFactor = 2.2f;

void SendButton(int pressed, int button) {
    JOY_BUTTON_EVENT event{pressed, button};
    subscriber2<JOY_BUTTON_EVENT>::Send(event);
}

// Compares the device's buttons with its last word, sends the changes and
// numbers them from `running` on (joystick first, then rudder, then throttle).
void ExamineButtons(DEVICE& device, int buttons, int& running) {
    const int highest = Joystick().highestButton;
    // An unchanged device still uses up its numbers, so the buttons of the devices after it do not
    // shift.
    if (buttons == device.lastButtons) {
        running += device.buttonCount;
        return;
    }
    for (int i = 0; i < device.buttonCount; ++i) {
        if (running > highest)
            break;
        // The remainder keeps the shift within the 32-bit word.
        const int bit = 1 << (running % 32);
        const bool down = (buttons >> i) & 1;
        const bool wasDown = (device.lastButtons >> i) & 1;
        // g_ButtonWord is kept up to date even with button events switched off, since the
        // console's joystick handler polls it.
        if (down && !wasDown) {
            g_ButtonWord |= bit;
            if (g_ButtonEvents)
                SendButton(1, running);
        } else if (!down && wasDown) {
            g_ButtonWord &= ~bit;
            if (g_ButtonEvents)
                SendButton(0, running);
        }
        ++running;
    }
    device.lastButtons = buttons;
}

// Reads one device: axes, hat and buttons. False when it does not answer.
bool ReadDevice(DEVICE& device, int& running, int& buttonWord) {
    platform::JOYSTICK_READING reading;
    // A failed read leaves the axes, lastHat and lastButtons as they were. With connected at 0,
    // PollControllers does not map the axes and the role keeps its last output value.
    if (platform::ReadJoystick(device.joystickNumber, reading) != platform::kJoystickOk) {
        device.connected = 0;
        return false;
    }
    for (int i = 0; i < kAxisCount; ++i) {
        AXIS& axis = device.axes[i];
        axis.raw = reading.axes[i];
        // Subtracts in 64 bits because the difference of two ints may not fit in one. With a
        // calibrated range of 1000 to 5000 a raw 2000 gives 1000 / 4000 = 0.25; an empty range has
        // scale 0 and gives 0. Nothing is clamped here, so a raw value outside the range falls
        // outside 0..1.
        axis.value = static_cast<float>(static_cast<long long>(axis.raw) - axis.minimum) * axis.scale;
    }
    bool hatChanged = false;
    if (device.hatCount > 0) {
        hatChanged = reading.pov != device.lastHat;
        device.lastHat = reading.pov;
        // The first device whose hat is off centre wins; later ones fill g_Hat only while it is
        // still the -1 set at the start of the poll.
        if (g_Hat == -1)
            g_Hat = reading.pov;
    }
    // A hat change holds the buttons back for a frame; their numbers are
    // still counted so that later devices keep theirs.
    if (hatChanged)
        running += device.buttonCount;
    else
        ExamineButtons(device, static_cast<int>(reading.buttons), running);
    // The role's own word is stored even in a frame that holds the button events back.
    buttonWord = static_cast<int>(reading.buttons);
    device.connected = 1;
    return true;
}

// A force wheel takes its hands-on state from bit 3 of the button word read this frame. Other
// joysticks ask the haptic device, at most once per handsOnPollPeriod, and keep the last answer in
// between.
void UpdateHandsOn(DEVICE& joystick) {
    JOYSTICK_CONTEXT& context = Joystick();
    if (!joystick.haptic || !g_HandsOnCheck)
        return;
    if (joystick.forceWheel) {
        joystick.handsOn = (g_JoystickButtons & 8) ? 1 : 0;
        return;
    }
    const double now = ForceNow();
    if (now - context.lastHandsOnPoll < context.handsOnPollPeriod)
        return;
    context.lastHandsOnPoll = now;
    // Only an explicit OFF counts as hands off; any other answer counts as hands on.
    joystick.handsOn = joystick.haptic->GetSafetySwitch() == platform::SAFETY_SWITCH::OFF ? 0 : 1;
}

// A configured 0.1 becomes 0.22 on a device that ApplyDeviceNameTable did not mark as precise.
float JoystickDeadZone(const DEVICE& joystick, float configured) {
    return joystick.precise ? configured : configured * kImpreciseDeadZoneFactor;
}

}  // namespace

namespace detail {

// The roles are read in a fixed order with one running button number: after 4 buttons on the
// joystick and 3 on separate pedals the throttle's first button is 7, if highestButton allows it.
// One device may fill several roles but is read just once, as a second read would count its
// buttons again.
void PollControllers() {
    JOYSTICK_CONTEXT& context = Joystick();
    g_Hat = -1;
    int running = 0;
    if (DEVICE* joystick = context.joystick) {
        if (ReadDevice(*joystick, running, g_JoystickButtons)) {
            g_JoystickX = MapAxis(joystick->axes[context.joystickXAxis].value, g_JoystickXRange,
                                  JoystickDeadZone(*joystick, g_JoystickXDeadZone), g_JoystickXGain);
            g_JoystickY = MapAxis(joystick->axes[context.joystickYAxis].value, g_JoystickYRange,
                                  JoystickDeadZone(*joystick, g_JoystickYDeadZone), g_JoystickYGain);
        }
        UpdateHandsOn(*joystick);
        if (g_ForceFeedbackEnabled && joystick->force)
            StepForceFeedback(*joystick);
    }
    if (DEVICE* rudder = context.rudder) {
        if (rudder != context.joystick)
            ReadDevice(*rudder, running, g_RudderButtons);
        // Tests connected instead of the read's result, because a device shared with the joystick
        // role was read above.
        if (rudder->connected) {
            const float deadZone = rudder->forceFeedback
                                       ? static_cast<float>(g_RudderDeadZone * kRudderDeadZoneFactorWithForce)
                                       : g_RudderDeadZone;
            g_Rudder = MapAxis(rudder->axes[context.rudderAxis].value, g_RudderRange, deadZone, g_RudderGain);
        }
    }
    if (DEVICE* throttle = context.throttle) {
        if (throttle != context.joystick && throttle != context.rudder)
            ReadDevice(*throttle, running, g_ThrottleButtons);
        if (throttle->connected)
            g_Throttle = MapAxis(throttle->axes[context.throttleAxis].value, g_ThrottleRange,
                                 g_ThrottleDeadZone, g_ThrottleGain);
    }
}

}  // namespace detail

}  // namespace PERIPHERALS
