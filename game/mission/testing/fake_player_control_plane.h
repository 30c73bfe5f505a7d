#pragma once

// Test support: the player's plane, devices and pilot regulator as the
// controls see them, with settable values; records the engine starts and
// stops, the auto-rudder calls and the control values handed on. The
// stick's response curve is the identity.

#include <array>
#include <vector>

#include "mission/player/player_control_input.h"

namespace GAME_TESTING {

struct FAKE_PLAYER_CONTROL_PLANE : MISSION_LOOP::PLAYER_CONTROL_PLANE {
    MISSION_LOOP::CONTROL_PLANE_STATE state;
    MISSION_LOOP::CONTROL_OPTIONS options;
    MISSION_LOOP::CONTROL_DEVICES devices;
    bool cancelsAcceleration = false;
    std::array<float, 4> engineThrottles = {};
    int starts = 0, stops = 0, autoRudders = 0, feedbacks = 0;
    std::vector<MISSION_LOOP::CONTROL_VALUES> values;

    FAKE_PLAYER_CONTROL_PLANE() {
        state.exists = state.plane = true;
        state.modelTicks = 100;
        state.speed = 50.0f;
    }
    MISSION_LOOP::CONTROL_PLANE_STATE State() override { return state; }
    MISSION_LOOP::CONTROL_OPTIONS Options() override { return options; }
    MISSION_LOOP::CONTROL_DEVICES Devices() override { return devices; }
    float ApplyResponseCurve(int, float value) override { return value; }
    bool CancelTimeAcceleration() override { return cancelsAcceleration; }
    void StartEngines() override { ++starts; }
    void StopEngines() override { ++stops; }
    float EngineThrottleAt(int index) override { return engineThrottles[static_cast<std::size_t>(index)]; }
    void SetEngineThrottleAt(int index, float value) override {
        engineThrottles[static_cast<std::size_t>(index)] = value;
    }
    void AutoRudder() override { ++autoRudders; }
    void UpdateForceFeedback() override { ++feedbacks; }
    void SetControls(const MISSION_LOOP::CONTROL_VALUES& v) override { values.push_back(v); }
};

}  // namespace GAME_TESTING
