#pragma once

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "input/peripherals.h"
#include "mission/player/mission_flight.h"
#include "mission/player/player_control_input.h"
#include "mission/player/player_controls.h"
#include "planes/core/player_plane.h"
#include "planes/crew/plane_pilot.h"

namespace MISSION_LOOP {
class GAME_MISSION_RUNTIME;
}
namespace PLANES {
class PROGRAM_FORCE_FEEDBACK;
}

namespace SORTIE {

// The player's controls read the input devices and steer the current
// player's plane through the player's pilot regulator (the stick, pedals
// and throttle as the plane's control values, its engines) and play the
// flight's force feedback on the joystick; input while time runs
// accelerated brings it back to normal speed; the response curves and the
// auto rudder are still to come.
class PLAYER_PLANE_CONTROLS : public MISSION_LOOP::PLAYER_CONTROL_PLANE {
public:
    PLAYER_PLANE_CONTROLS(MISSION_LOOP::GAME_MISSION_RUNTIME& mission,
                          PLANES::PROGRAM_FORCE_FEEDBACK& forceFeedback)
        : mission_(mission), forceFeedback_(forceFeedback) {}
    MISSION_LOOP::CONTROL_PLANE_STATE State() override {
        MISSION_LOOP::CONTROL_PLANE_STATE state;
        const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
        if (plane == nullptr)
            return state;
        state.exists = state.plane = true;
        state.modelTicks = static_cast<int>(plane->stepCount);
        state.modelFlags = plane->stateFlags;
        state.g = plane->loadFactor;
        state.health = plane->pilotHealth;
        state.speed = plane->trueAirspeed;
        state.forwardSpeed = plane->bodyVelocity.z;
        state.engines = plane->engineCount;
        state.engine0Running = !plane->AllEnginesStopped();
        state.mayChangeEngines = !GAME::Use<MISSION_LOOP::MISSION_FLIGHT>().Online();
        state.trim = {plane->aileronTrim, plane->elevatorTrim, plane->rudderTrim};
        return state;
    }
    // The arena's rules say whether the pilot blacks out and reds out.
    MISSION_LOOP::CONTROL_OPTIONS Options() override {
        MISSION_LOOP::CONTROL_OPTIONS options;
        if (const GAME_DEF* definition = CurrentGameDef()) {
            options.blackout = definition->blackout != 0;
            options.redout = definition->redout != 0;
        }
        return options;
    }
    MISSION_LOOP::CONTROL_DEVICES Devices() override {
        MISSION_LOOP::CONTROL_DEVICES devices;
        devices.joystick = PERIPHERALS::IsJoystickConnected() != 0;
        devices.stickActive = PERIPHERALS::IsJoystickActive() != 0;
        devices.forceFeedback = PERIPHERALS::JoystickHasForceFeedback() != 0;
        devices.rudder = PERIPHERALS::IsRudderConnected() != 0;
        devices.throttle = PERIPHERALS::IsThrottleConnected() != 0;
        devices.throttleFlag = PERIPHERALS::IsThrottlePrecise() != 0;
        devices.stickX = PERIPHERALS::g_JoystickX;
        devices.stickY = PERIPHERALS::g_JoystickY;
        devices.rudderAxis = PERIPHERALS::g_Rudder;
        devices.throttleAxis = PERIPHERALS::g_Throttle;
        return devices;
    }
    float ApplyResponseCurve(int, float value) override { return value; }
    // Accelerated time goes back to normal speed and the sounds are
    // unmuted (true); at normal speed nothing changes.
    bool CancelTimeAcceleration() override;
    void StartEngines() override {
        if (PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current())
            plane->StartEngines();
    }
    void StopEngines() override {
        if (PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current())
            plane->StopEngines();
    }
    float EngineThrottleAt(int) override { return PLANES::PlayerControlValues().throttle; }
    void SetEngineThrottleAt(int, float value) override { PLANES::PlayerControlValues().throttle = value; }
    void AutoRudder() override {}
    void UpdateForceFeedback() override;
    // The values the player's pilot regulator hands to the plane each tick;
    // it passes them on while the frame's controls changed (a throttle key
    // among them), the keys' wheel brake moved or a surface is away from zero.
    void SetControls(const MISSION_LOOP::CONTROL_VALUES& values) override {
        PLANES::PLAYER_CONTROL_VALUES& controls = PLANES::PlayerControlValues();
        controls.roll = values.aileron;
        controls.pitch = values.elevator;
        controls.yaw = values.rudder;
        controls.throttle = values.throttle;
        // The wheel brake is the plane's lever; the brake keys' brake is
        // passed on while it moves (also as it bleeds off after the key).
        const bool braking = values.brake != sentBrake_;
        sentBrake_ = values.brake;
        controls.lever = values.brake;
        controls.inputActive = values.changed || braking || values.aileron != 0.0f ||
                               values.elevator != 0.0f || values.rudder != 0.0f;
    }

private:
    MISSION_LOOP::GAME_MISSION_RUNTIME& mission_;
    PLANES::PROGRAM_FORCE_FEEDBACK& forceFeedback_;
    float sentBrake_ = 0.0f;
};

}  // namespace SORTIE
