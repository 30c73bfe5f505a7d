#pragma once

// The player's controls as numbers: the pilot's blackout, redout and
// control authority from the g-load and health, the stick and pedal
// deflections, and each frame's steering by the flight keys into the five
// control values (aileron, elevator, rudder -1..1, throttle and wheel
// brake 0..1) that the plane's pilot regulator reads.

#include <array>
#include <functional>

namespace MISSION_LOOP {

// The plane's tolerance of g: its first g-tolerance word, its second flag
// and whether its type is of kind 10.
struct G_TOLERANCE {
    int firstWord = 1;
    bool secondFlag = false;
    bool kind10 = false;
};

struct PILOT_EFFECTS {
    float blackout = 0.0f;
    float redout = 0.0f;
    float authority = 1.0f;  // 0..1
    bool controlsLost = false;
};

// oxygenFade: 0..1 while the oxygen runs out (0 without); pilotKilled: the
// oxygen loss has lasted long enough to kill the pilot.
PILOT_EFFECTS PilotEffects(float g, float health, const G_TOLERANCE& tolerance, bool blackoutOn,
                           bool redoutOn, float oxygenFade, bool pilotKilled);

// The factor an idle axis' deflection keeps under reduced authority.
float IdleAuthorityFactor(float authority);
// The pedals' value for a raw rudder axis; false while it rests (below 0.02).
bool RudderPedalValue(float raw, float& value);
// An axis' new deflection from its curved device value v, averaged with
// the old one (the range is split at the trim).
float DeviceDeflection(float old, float trim, float value);
// Clamped to -1..1; below 0.00002 in magnitude exactly 0.
float SnapDeflection(float deflection);
// The engine a selection 1..4 names among the plane's engines.
int SelectedEngineIndex(int selection, int engines);

enum CONTROL_AXIS : int { kAileron = 0, kElevator = 1, kRudder = 2 };
enum KEY_RATE : int { kAileronRate = 0, kElevatorRate, kRudderRate, kThrottleRate, kBrakeRate, kKeyRates };

struct CONTROL_STATE {
    std::array<float, 3> deflection = {};
    std::array<float, 3> trim = {};
    std::array<float, 3> returnRate = {1.0f, 1.0f, 1.0f};
    float throttle = 0.0f;
    float brake = 0.0f;
    bool parkingBrake = false;
    int selectedEngine = 0;  // 0 all, 1..4 one
    float engineThrottle = 0.0f;
    // The engine word an engine command leaves pending (-1 none); the brake
    // key and a move of the throttle lever clear it.
    int pendingEngine = -1;
    // Added by the held flight keys during the frame.
    std::array<float, kKeyRates> keyRates = {};
};

// What the frame found before steering.
struct CONTROL_FRAME {
    PILOT_EFFECTS effects;
    bool keyboardMode = true;
    std::array<bool, 3> idle = {true, true, true};
    float sensitivity = 1.0f;
    int returnMode = 0;  // keyboard-return mode 0, 1 or 2
    bool fast = true;    // no plane, or faster than 4
    int engines = 1;
    // The throttle of one engine (index, value 0..1); tests record it.
    std::function<float(int)> engineThrottleAt;
    std::function<void(int, float)> setEngineThrottleAt;
};

// Takes and clears the key rates, applies reduced authority, steers the
// axes by the keys, runs the brake and the throttle keys. True when any key
// rate was set or a device steered.
bool SteerControls(CONTROL_STATE& state, const CONTROL_FRAME& frame);

}  // namespace MISSION_LOOP
