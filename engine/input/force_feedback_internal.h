#pragma once

// What the rest of the module calls of the force-feedback code.

namespace platform {
class HAPTIC_SERVICE;
}

namespace PERIPHERALS {
struct DEVICE;
}

namespace PERIPHERALS::detail {

// The service that opens force-feedback devices (SDL unless replaced).
platform::HAPTIC_SERVICE& Haptics();
// Seconds of the force-feedback clock.
double ForceNow();

// The set-up after a role selection, for each role's device: clears the
// device's last button word and hat, and for the joystick with force
// feedback takes the device for effects and builds its state.
void SetUpForceFeedback(DEVICE& device);
// Releases the device's effects, state and force-feedback device.
void ReleaseForceFeedback(DEVICE& device);
// The per-frame step of the slow forces and the vibrations.
void StepForceFeedback(DEVICE& device);
// After the application regained the focus: acquire, re-send the spring,
// mark both force axes and restart the playing vibrations.
void ActivateForceFeedback(DEVICE& device);

}  // namespace PERIPHERALS::detail
