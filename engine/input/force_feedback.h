#pragma once

// Force feedback on the joystick (only the joystick role gets it): a
// centring spring, a standing force in X and Y that follows piecewise-linear
// paths (ramps, steps and multi-point impulses), and periodic vibrations of
// five wave types played on a small pool of device effects. Forces are unit
// values (-1..1), times seconds, angles degrees.
//
// Each operation does nothing (and returns 0) while force feedback is
// switched off (g_ForceFeedbackEnabled) or the joystick has no force-feedback
// state; otherwise it returns 1.

namespace platform {
class HAPTIC_SERVICE;
}

namespace PERIPHERALS {

// One point of an impulse: the force moves by (x, y) from the impulse's start,
// reached `duration` seconds after the previous point.
struct FORCE_POINT {
    double x;
    double y;
    double duration;
};

// Wave types of StartVibration.
enum VIBRATION_TYPE : int {
    VIBRATION_SINE = 0,
    VIBRATION_SQUARE = 1,  // played as a sine wave: the device layer has no square wave
    VIBRATION_SAWTOOTH_UP = 2,
    VIBRATION_SAWTOOTH_DOWN = 3,  // no effects are made for these two types
    VIBRATION_TRIANGLE = 4,
};

int SetCenteringSpring(double stiffnessX, double stiffnessY, double offsetX, double offsetY);
// Drops every slow force; with a duration the force returns to 0 over it,
// with duration 0 the force becomes (x, y) at once.
int ResetForces(double x, double y, double duration);
// Moves the force by (x, y) over the duration and holds it a tenth of that.
int AddForceStep(double x, double y, double duration);
int AddForceImpulse(const FORCE_POINT* points, int count, int id);
int StopForceImpulse(int id);
// Starts vibration (type, id), or changes the one playing with that id.
// duration 0: until stopped.
int StartVibration(int type, int id, double magnitude, double offset, double frequency, double phase,
                   double direction, double attackTime, double duration, double fadeTime);
int StopVibration(int type, int id, double fadeTime);

// The service that opens force-feedback devices (SDL's unless replaced; tests
// put a recording one in). Returns the previous one (null: SDL's).
platform::HAPTIC_SERVICE* SetHapticService(platform::HAPTIC_SERVICE* service);
// The clock of the force-feedback code in seconds (null: the monotonic clock).
using FORCE_CLOCK = double (*)();
FORCE_CLOCK SetForceClock(FORCE_CLOCK clock);

}  // namespace PERIPHERALS
