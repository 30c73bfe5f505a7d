// Force feedback on the joystick device: set-up and release with the role,
// the per-frame step, activation, the game's direct interface and the two
// game-event subscribers.

#include "input/force_feedback.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/runtime/events.h"
#include "core/runtime/wakeup.h"
#include "input/device.h"
#include "input/force_feedback_internal.h"
#include "input/force_feedback_state.h"
#include "input/peripheral_events.h"
#include "input/peripherals.h"
#include "platform/devices/haptics.h"
#include "platform/system/clock.h"

namespace PERIPHERALS {

namespace {

// The vibration slots every force-feedback joystick gets.
constexpr const char* kVibrationPools = "nSin=1, nSq=4, nSawUp=1";

// Not owned: whoever sets it must keep it alive while it is in use. Null selects the SDL service
// in Haptics().
platform::HAPTIC_SERVICE* g_hapticService = nullptr;
FORCE_CLOCK g_forceClock = nullptr;

double MonotonicSeconds() {
    // The base is fixed at the first call, so the seconds count from there and stay small enough
    // for a double to resolve fine steps.
    static const std::int64_t base = platform::MonotonicNanoseconds();
    return static_cast<double>(platform::MonotonicNanoseconds() - base) * 1e-9;
}

// The joystick's state while force feedback is on, else null.
FORCE_FEEDBACK_STATE* ActiveState() {
    if (!g_ForceFeedbackEnabled)
        return nullptr;
    DEVICE* joystick = GetJoystickDevice();
    return joystick ? joystick->force.get() : nullptr;
}

// Fires: a square vibration while the guns fire.
class FF_FIRE_SUB : public subscriber2<FF_FIRE> {
public:
    void OnEvent(FF_FIRE* event) override {
        // After the type come id 0, magnitude 0.5, offset 0, frequency 10, phase 0, direction 15,
        // attack time 0.005, duration 0 and fade time 0. The stop must name the same type and id
        // as the start.
        if (event->firing)
            StartVibration(VIBRATION_SQUARE, 0, 0.5, 0, 10, 0, 15, 0.005, 0, 0);
        else
            StopVibration(VIBRATION_SQUARE, 0, 0.005);
    }
};

// Hits: a short push.
class FF_HIT_SUB : public subscriber2<FF_HIT> {
public:
    void OnEvent(FF_HIT* event) override { AddForceStep(10.0 * event->x, 10.0 * event->y, 0.1); }
};

WAKEUP<FF_FIRE_SUB, 0> g_fireSubscriber;
WAKEUP<FF_HIT_SUB, 0> g_hitSubscriber;

}  // namespace

DEVICE::DEVICE() = default;

// Defined here, where the force-feedback state is complete.
DEVICE::~DEVICE() = default;

// Drops the sign and caps the gain at 1: -2 gives 1, while 0.3 stays 0.3.
double DeviceGain(const DEVICE& device) {
    return std::min(std::fabs(device.forceGain), 1.0);
}

// 0.005 gives 5000 and a negative time gives 0. The clamp comes before the cast because converting
// a double that does not fit the integer type is undefined.
std::uint32_t Microseconds(double seconds) {
    const double microseconds = std::round(seconds * 1e6);
    return static_cast<std::uint32_t>(std::clamp(microseconds, 0.0, 4294967295.0));
}

int DeviceForce(double force) {
    // Truncation rounds towards zero, so a push and its opposite get the same size.
    const double scaled = std::trunc(force * platform::kHapticFullForce);
    return static_cast<int>(std::clamp(scaled, -10000.0, 10000.0));
}

// Hands back the previous service so that a caller can restore it later.
platform::HAPTIC_SERVICE* SetHapticService(platform::HAPTIC_SERVICE* service) {
    platform::HAPTIC_SERVICE* previous = g_hapticService;
    g_hapticService = service;
    return previous;
}

FORCE_CLOCK SetForceClock(FORCE_CLOCK clock) {
    const FORCE_CLOCK previous = g_forceClock;
    g_forceClock = clock;
    return previous;
}

namespace detail {

platform::HAPTIC_SERVICE& Haptics() {
    return g_hapticService ? *g_hapticService : platform::SdlHapticService();
}

double ForceNow() {
    return g_forceClock ? g_forceClock() : MonotonicSeconds();
}

// Clears the button and hat memory of whichever device it gets, but opens haptics only for the
// joystick role's device, and only if that can play forces. A device that is already open is just
// acquired again, so its effects are not created twice.
void SetUpForceFeedback(DEVICE& device) {
    device.lastButtons = 0;
    device.lastHat = -1;
    if (&device != GetJoystickDevice() || !device.forceFeedback)
        return;
    if (device.haptic) {
        device.haptic->Acquire();
        return;
    }
    device.haptic = Haptics().Open(device.joystickNumber);
    // When opening fails, device.force stays null, and the step and the game's calls do nothing.
    if (!device.haptic)
        return;
    device.haptic->Acquire();
    auto made = std::make_unique<FORCE_FEEDBACK_STATE>();
    // The plain pointer stays valid after the move below, since moving a unique_ptr leaves the
    // object where it is.
    FORCE_FEEDBACK_STATE* state = made.get();
    state->device = &device;
    state->spring.Create(device, 1.0, 1.0, 0, 0);
    state->spring.Update(1.0, 1.0, 0, 0);
    state->slow.Create(device, ForceNow());
    state->vibrations.Create(device, kVibrationPools);
    device.force = std::move(made);
    if (g_ForceFeedbackEnabled)
        state->spring.Update(1.0, 1.0, 0, 0);
}

// The effects are released while the haptic device is still open, and only then is the device
// given up. A second call finds both pointers null and does nothing.
void ReleaseForceFeedback(DEVICE& device) {
    if (FORCE_FEEDBACK_STATE* state = device.force.get()) {
        state->vibrations.Release();
        state->slow.Release();
        state->spring.Release();
        device.force.reset();
    }
    if (device.haptic) {
        device.haptic->Unacquire();
        device.haptic.reset();
    }
}

void StepForceFeedback(DEVICE& device) {
    if (!device.force)
        return;
    // One time reading serves both steps, so they work on the same instant.
    const double now = ForceNow();
    device.force->slow.Step(now);
    device.force->vibrations.AssignAll(now);
}

// Acquires the device again, then has the spring resent, both axes of the slow force marked and
// the vibrations restarted. A device that was never opened is left alone.
void ActivateForceFeedback(DEVICE& device) {
    if (!device.haptic)
        return;
    device.haptic->Acquire();
    if (FORCE_FEEDBACK_STATE* state = device.force.get()) {
        state->spring.Resend();
        state->slow.MarkBothAxes();
        state->vibrations.Restart(ForceNow());
    }
}

}  // namespace detail

// Returns 0 with nothing done when force feedback is off, there is no joystick or it has no force
// state; the calls below report the same way.
int SetCenteringSpring(double stiffnessX, double stiffnessY, double offsetX, double offsetY) {
    FORCE_FEEDBACK_STATE* state = ActiveState();
    if (!state)
        return 0;
    state->spring.Update(stiffnessX, stiffnessY, offsetX, offsetY);
    return 1;
}

int ResetForces(double x, double y, double duration) {
    FORCE_FEEDBACK_STATE* state = ActiveState();
    if (!state)
        return 0;
    state->slow.Reset(x, y, duration, detail::ForceNow());
    return 1;
}

int AddForceStep(double x, double y, double duration) {
    // Two points with the same force, the second with a tenth of the time value: a duration of 0.1
    // gives 0.1 and 0.01.
    const FORCE_POINT points[2] = {{x, y, duration}, {x, y, duration * 0.1}};
    return AddForceImpulse(points, 2, 0);
}

int AddForceImpulse(const FORCE_POINT* points, int count, int id) {
    FORCE_FEEDBACK_STATE* state = ActiveState();
    // Null points are refused here; count is passed on unchecked, so it must match the array.
    if (!state || !points)
        return 0;
    state->slow.AddImpulse(points, count, id, detail::ForceNow());
    return 1;
}

int StopForceImpulse(int id) {
    FORCE_FEEDBACK_STATE* state = ActiveState();
    if (!state)
        return 0;
    state->slow.StopImpulse(id, detail::ForceNow());
    return 1;
}

int StartVibration(int type, int id, double magnitude, double offset, double frequency, double phase,
                   double direction, double attackTime, double duration, double fadeTime) {
    FORCE_FEEDBACK_STATE* state = ActiveState();
    if (!state)
        return 0;
    // Uses the clock that StepForceFeedback reads, so starts, stops and steps share one time base,
    // also after SetForceClock has put in another.
    state->vibrations.Start(type, id, magnitude, offset, frequency, phase, direction, attackTime, duration,
                            fadeTime, detail::ForceNow());
    return 1;
}

int StopVibration(int type, int id, double fadeTime) {
    FORCE_FEEDBACK_STATE* state = ActiveState();
    if (!state)
        return 0;
    state->vibrations.Stop(type, id, fadeTime, detail::ForceNow());
    return 1;
}

}  // namespace PERIPHERALS
