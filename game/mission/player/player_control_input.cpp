/*
 * Once a frame this takes a snapshot of the player's plane and options, works out the pilot's
 * effects, reads the devices into the shared control state and lets SteerControls add the key
 * rates, before the result goes to the plane. The effects come first because lost controls stop
 * the device reading. The lever's last accepted position and the bail-out deadline live on between
 * frames, while the key rates are used up by each one.
 */
#include "mission/player/player_control_input.h"

#include <algorithm>
#include <cmath>

namespace MISSION_LOOP {

PLAYER_CONTROL_PLANE::~PLAYER_CONTROL_PLANE() = default;

namespace {

constexpr std::uint32_t kNoControlFlags = 0x1 | 0x4;
constexpr float kOxygenFadeMs = 60000.0f;
constexpr float kFastSpeed = 4.0f;
constexpr float kAutoRudderSpeed = 10.0f;
constexpr float kLeverMove = 0.01f;
constexpr float kEngineStartThrottle = 0.095f;
constexpr float kEngineStopThrottle = 0.09f;

float FadeSince(std::uint32_t start, std::uint32_t frameTime) {
    // Start time 0 stands for no oxygen loss. The unsigned difference stays right when the frame
    // clock wraps; 15000 ms after the start gives 0.25.
    if (start == 0)
        return 0.0f;
    return std::clamp(static_cast<float>(frameTime - start) / kOxygenFadeMs, 0.0f, 1.0f);
}

}  // namespace

void PLAYER_CONTROL_INPUT::ResetPlayerControls(float throttle) {
    // The trim is the one part of the old state that survives. Parking brake, engine selection and
    // pending engine command fall back to their defaults with the rest.
    const std::array<float, 3> trim = state_.trim;
    state_ = CONTROL_STATE();
    state_.trim = trim;
    state_.throttle = throttle;
    if (const CONTROL_DEVICES devices = plane_.Devices(); devices.throttle)
        lastThrottleAxis_ = devices.throttleAxis;
    effects_ = PILOT_EFFECTS();
    oxygenFade_ = 0.0f;
    bailOutUntil_ = 0;
}

bool PLAYER_CONTROL_INPUT::ReadThrottleAxis(float axis, bool throttleFlag, bool forceFeedbackStick,
                                            float sensitivity, float& delta) {
    // At sensitivity 1 with the flag set and no force feedback, a move from 0.50 to 0.53 is
    // ignored and one to 0.54 is taken. The end stops count however small the step, so a lever
    // going from 0.98 to 1.0 still reaches full throttle.
    const float threshold = (throttleFlag && !forceFeedbackStick ? 0.031f : 0.047f) * sensitivity;
    const bool moved = std::fabs(axis - lastThrottleAxis_) > threshold ||
                       (axis == 1.0f && lastThrottleAxis_ != 1.0f) ||
                       (axis == 0.0f && lastThrottleAxis_ != 0.0f);
    // An ignored move leaves the last value alone, so a slow creep adds up until it passes the
    // threshold.
    if (!moved)
        return false;
    delta = axis - lastThrottleAxis_;
    lastThrottleAxis_ = axis;
    return true;
}

void PLAYER_CONTROL_INPUT::ReadDevices(const CONTROL_PLANE_STATE& plane, const CONTROL_OPTIONS& options,
                                       CONTROL_FRAME& frame) {
    // These defaults stand when the controls are lost or no device steers. The early return also
    // skips the lever, whose travel meanwhile then counts as one move when control comes back.
    frame.keyboardMode = true;
    frame.idle = {true, true, true};
    if (effects_.controlsLost)
        return;
    CONTROL_DEVICES devices = plane_.Devices();
    devices.joystickOff = devices.joystickOff || joystickOff_;
    // Asked at most once a frame: the first input ends accelerated time.
    int cancelled = -1;
    // Stick and pedals share one answer, so the input that ends accelerated time does not also
    // move the plane in that frame.
    const auto cancels = [&] {
        if (cancelled < 0)
            cancelled = plane_.CancelTimeAcceleration() ? 1 : 0;
        return cancelled == 1;
    };
    if (devices.joystick && !devices.joystickOff && devices.stickActive) {
        frame.keyboardMode = false;
        frame.idle[kAileron] = devices.stickX == 0.0f;
        frame.idle[kElevator] = devices.stickY == 0.0f;
        if (!cancels()) {
            state_.deflection[kAileron] = DeviceDeflection(state_.deflection[kAileron], state_.trim[kAileron],
                                                           plane_.ApplyResponseCurve(0, devices.stickX));
            state_.deflection[kElevator] =
                DeviceDeflection(state_.deflection[kElevator], state_.trim[kElevator],
                                 plane_.ApplyResponseCurve(1, devices.stickY));
        } else {
            // The stick only ended accelerated time, so its axes count as idle again and the keys'
            // return to trim applies.
            frame.idle[kAileron] = frame.idle[kElevator] = true;
            frame.keyboardMode = true;
        }
    }
    float pedal = 0.0f;
    if (devices.rudder && !devices.joystickOff && RudderPedalValue(devices.rudderAxis, pedal)) {
        frame.idle[kRudder] = false;
        if (!cancels())
            state_.deflection[kRudder] =
                DeviceDeflection(state_.deflection[kRudder], state_.trim[kRudder], pedal);
    }
    // The joystick switch does not reach the lever, which is read even with stick and pedals off.
    if (devices.throttle)
        ReadThrottleLever(plane, options, devices);
}

// The lever sets the throttle; moved up past 0.095 it starts the engines,
// down below 0.09 it stops them.
void PLAYER_CONTROL_INPUT::ReadThrottleLever(const CONTROL_PLANE_STATE& plane, const CONTROL_OPTIONS& options,
                                             const CONTROL_DEVICES& devices) {
    float delta = 0.0f;
    if (!ReadThrottleAxis(devices.throttleAxis, devices.throttleFlag,
                          devices.joystick && devices.forceFeedback, options.throttleSensitivity, delta))
        return;
    // The throttle follows the lever even when engine changes are not allowed; only the starting,
    // stopping and clearing below depend on that.
    state_.throttle = devices.throttleAxis;
    if (!plane.exists || !plane.plane || !plane.mayChangeEngines)
        return;
    // The gap between the two limits keeps a lever resting near them from switching the engines on
    // and off: at 0.092 it does neither. Engine 0 alone decides whether the engines count as
    // running.
    if (std::fabs(delta) > kLeverMove) {
        if (state_.throttle >= kEngineStartThrottle && delta > 0.0f && plane.mayStartEngines &&
            !plane.engine0Running)
            plane_.StartEngines();
        else if (state_.throttle < kEngineStopThrottle && delta < 0.0f && plane.mayStopEngines &&
                 plane.engine0Running)
            plane_.StopEngines();
    }
    // A lever move speaks for all engines, so a single engine's selection and its pending command
    // end here.
    state_.engineThrottle = 0.0f;
    state_.pendingEngine = -1;
    state_.selectedEngine = 0;
}

bool PLAYER_CONTROL_INPUT::ProcessPlayerControls(std::uint32_t frameTime, std::int32_t tickTime) {
    const CONTROL_PLANE_STATE plane = plane_.State();
    const CONTROL_OPTIONS options = plane_.Options();
    effects_ = PILOT_EFFECTS();
    if (plane.exists && plane.plane) {
        // A newly made plane takes no controls for its first 20 model ticks. The rates are dropped
        // because held keys add to them, and they would otherwise pile up into one large step.
        if (plane.modelTicks < kModelTicksBeforeControl) {
            state_.keyRates = {};
            return false;
        }
        state_.trim = plane.trim;
        state_.returnRate = plane.returnRate;
        // With either flag set only the health redout is left, 0.3 at health 40. Authority stays 1
        // and the oxygen fade keeps its last value.
        if ((plane.modelFlags & kNoControlFlags) != 0) {
            effects_.redout = std::clamp((100.0f - plane.health) * 0.005f, 0.0f, 1.0f);
        } else {
            const bool oxygen = !options.ghost && options.oxygen;
            oxygenFade_ = oxygen ? FadeSince(plane.oxygenLossStart, frameTime) : 0.0f;
            effects_ = PilotEffects(plane.g, plane.health, plane.tolerance, options.blackout, options.redout,
                                    oxygenFade_, oxygen && plane.pilotKilled);
        }
    } else if (plane.exists && plane.removal == 0 && plane.health > 0.0f) {
        // Without a flyable plane g plays no part. Health is above 0 here, so the redout stays
        // below 0.5.
        if (options.oxygen)
            oxygenFade_ = FadeSince(plane.oxygenLossStart, frameTime);
        effects_.redout = std::max(0.0f, (100.0f - plane.health) * 0.005f);
    }

    CONTROL_FRAME frame;
    frame.effects = effects_;
    frame.sensitivity = options.sensitivity;
    frame.returnMode = options.returnMode;
    frame.fast = !plane.plane || plane.speed > kFastSpeed;
    frame.engines = plane.engines;
    // The callbacks hold this object's address, which is fine because the frame does not outlive
    // the call.
    frame.engineThrottleAt = [this](int index) { return plane_.EngineThrottleAt(index); };
    frame.setEngineThrottleAt = [this](int index, float value) { plane_.SetEngineThrottleAt(index, value); };
    ReadDevices(plane, options, frame);
    keyboardMode_ = frame.keyboardMode;
    // Copied now because SteerControls clears the rates, and the automatic rudder below must know
    // whether a rudder key was held.
    const float rudderKey = state_.keyRates[kRudderRate];
    const bool changed = SteerControls(state_, frame);

    // A first press at tick 5000 sets 7000; the wait still holds at 7000 and ends at 7001.
    if (bailOutUntil_ != 0 && tickTime - bailOutUntil_ > 0)
        bailOutUntil_ = 0;
    // The automatic rudder steps in only while neither pedals nor rudder keys are used and the
    // pilot has some authority left.
    if (options.returnMode == 1 && plane.exists && plane.plane && (plane.modelFlags & kNoControlFlags) == 0 &&
        plane.modelMode == 2 && effects_.authority > 0.01f && std::fabs(rudderKey) < 0.00001f &&
        frame.idle[kRudder] && plane.forwardSpeed > kAutoRudderSpeed)
        plane_.AutoRudder();
    plane_.UpdateForceFeedback();
    // A parachutist gets no control values, though the state has been steered and the result is
    // still returned.
    if (plane.exists && plane.plane)
        plane_.SetControls({state_.deflection[kAileron], state_.deflection[kElevator],
                            state_.deflection[kRudder], state_.throttle, state_.brake, changed});
    return changed;
}

}  // namespace MISSION_LOOP
