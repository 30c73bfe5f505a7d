#pragma once

// The player's controls once a frame (ProcessPlayerControls): the pilot's
// blackout, redout and oxygen fade from the player's plane, the stick,
// pedals and throttle lever, the flight keys' rates, the engines started
// and stopped by the lever, and the five control values handed to the
// plane's pilot regulator. The plane, the devices and the regulator come
// through PLAYER_CONTROL_PLANE, which the shell installs (a stand-in
// without a plane until the player's plane lands); tests install
// testing/fake_player_control_plane.h.

#include <array>
#include <cstdint>

#include "mission/player/player_controls.h"

namespace MISSION_LOOP {

// The player's object as the controls see it.
struct CONTROL_PLANE_STATE {
    bool exists = false;
    bool plane = false;  // else the parachutist
    int modelTicks = 0;
    std::uint32_t modelFlags = 0;  // 0x1, 0x4: no control
    float g = 1.0f;
    float health = 100.0f;
    G_TOLERANCE tolerance;
    std::uint32_t oxygenLossStart = 0;  // frame time; 0: none
    bool pilotKilled = false;
    int removal = 0;  // the parachutist's removal word
    float speed = 0.0f;
    float forwardSpeed = 0.0f;
    int modelMode = 0;
    int engines = 1;
    bool engine0Running = false;
    // Engine changes allowed: the player's own viewed plane, not paused,
    // no service or cargo request online, its network id confirmed.
    bool mayChangeEngines = false;
    bool mayStartEngines = true;
    bool mayStopEngines = true;
    std::array<float, 3> trim = {};
    std::array<float, 3> returnRate = {1.0f, 1.0f, 1.0f};
};

struct CONTROL_OPTIONS {
    bool blackout = false, redout = false, oxygen = false;
    bool ghost = false;
    int returnMode = 0;
    float sensitivity = 1.0f;
    float throttleSensitivity = 1.0f;
};

struct CONTROL_DEVICES {
    bool joystick = false, joystickOff = false, stickActive = false, forceFeedback = false;
    bool rudder = false, throttle = false, throttleFlag = false;
    float stickX = 0.0f, stickY = 0.0f, rudderAxis = 0.0f, throttleAxis = 0.0f;
};

// The five values the pilot regulator hands to the flight model.
struct CONTROL_VALUES {
    float aileron = 0.0f, elevator = 0.0f, rudder = 0.0f, throttle = 0.0f, brake = 0.0f;
    // The frame's controls changed (a key rate set or a device steering).
    bool changed = false;
};

struct PLAYER_CONTROL_PLANE {
    static constexpr const char* kInterfaceName = "PLAYER_CONTROL_PLANE";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PLAYER_CONTROL_PLANE();

    virtual CONTROL_PLANE_STATE State() = 0;
    virtual CONTROL_OPTIONS Options() = 0;
    virtual CONTROL_DEVICES Devices() = 0;
    // The stick's response curve for axis 0 (x) or 1 (y).
    virtual float ApplyResponseCurve(int axis, float value) = 0;
    // Input while time runs accelerated restores normal time (true: it did).
    virtual bool CancelTimeAcceleration() = 0;
    virtual void StartEngines() = 0;
    virtual void StopEngines() = 0;
    virtual float EngineThrottleAt(int index) = 0;
    virtual void SetEngineThrottleAt(int index, float value) = 0;
    virtual void AutoRudder() = 0;
    virtual void UpdateForceFeedback() = 0;
    virtual void SetControls(const CONTROL_VALUES& values) = 0;
};

class PLAYER_CONTROL_INPUT {
public:
    static constexpr int kModelTicksBeforeControl = 20;
    static constexpr std::uint32_t kBailOutConfirmMs = 2000;

    explicit PLAYER_CONTROL_INPUT(PLAYER_CONTROL_PLANE& plane) : plane_(plane) {}

    // Once a frame before the ticks; true when the controls changed (a key
    // rate or a device steered). frameTime is the frame clock, tickTime the
    // tick clock (milliseconds).
    bool ProcessPlayerControls(std::uint32_t frameTime, std::int32_t tickTime);
    // A plane is placed for its start: deflections, key rates and brake
    // back, the throttle given; with a throttle lever its place now becomes
    // the last one, so that the lever does not jump the throttle.
    void ResetPlayerControls(float throttle);
    // A lever move beyond its threshold, or onto an end stop; updates the
    // last value and gives the move.
    bool ReadThrottleAxis(float axis, bool throttleFlag, bool forceFeedbackStick, float sensitivity,
                          float& delta);

    // The held flight keys add to the frame's key rates.
    void AddKeyRate(KEY_RATE rate, float amount) { state_.keyRates[rate] += amount; }
    // The bail-out key's first press waits 2000 ms of tick time for the second.
    void StartBailOutConfirmation(std::int32_t tickTime) { bailOutUntil_ = tickTime + kBailOutConfirmMs; }
    void ClearBailOutConfirmation() { bailOutUntil_ = 0; }
    bool BailOutPending() const { return bailOutUntil_ != 0; }
    // Pending and its 2000 ms not yet over at the tick time.
    bool BailOutPending(std::int32_t tickTime) const {
        return bailOutUntil_ != 0 && tickTime - bailOutUntil_ <= 0;
    }
    // The joystick key switches the stick and pedals off (the keys steer)
    // and on again.
    void ToggleJoystick() { joystickOff_ = !joystickOff_; }
    bool JoystickOff() const { return joystickOff_; }

    const CONTROL_STATE& State() const { return state_; }
    CONTROL_STATE& State() { return state_; }
    const PILOT_EFFECTS& Effects() const { return effects_; }
    float OxygenFade() const { return oxygenFade_; }
    bool KeyboardMode() const { return keyboardMode_; }

private:
    void ReadDevices(const CONTROL_PLANE_STATE& plane, const CONTROL_OPTIONS& options, CONTROL_FRAME& frame);
    void ReadThrottleLever(const CONTROL_PLANE_STATE& plane, const CONTROL_OPTIONS& options,
                           const CONTROL_DEVICES& devices);

    PLAYER_CONTROL_PLANE& plane_;
    CONTROL_STATE state_;
    PILOT_EFFECTS effects_;
    float oxygenFade_ = 0.0f;
    float lastThrottleAxis_ = 0.0f;
    bool keyboardMode_ = true;
    std::int32_t bailOutUntil_ = 0;
    bool joystickOff_ = false;
};

}  // namespace MISSION_LOOP
