#pragma once

// The flight's force-feedback effects in the program: the effects play on
// the joystick through the input devices' force feedback (SDL's haptics
// underneath), and once a frame the player's controls hand them the player's
// plane as its flight model leaves it. Without a joystick with force
// feedback (also headless) the device plays nothing and the frame's update
// leaves the effects at rest.

#include <cstdint>
#include <set>
#include <utility>

#include "mission/player/force_feedback_effects.h"

namespace MISSION_LOOP {
struct CONTROL_STATE;
}
namespace PLANES {
class PLANE;
}

namespace PLANES {

// FORCE_FEEDBACK_DEVICE over PERIPHERALS; counts what it is asked to play.
class PERIPHERALS_FORCE_FEEDBACK : public MISSION_LOOP::FORCE_FEEDBACK_DEVICE {
public:
    bool Present() override;
    void StartVibration(int kind, int id, const double (&p)[8]) override;
    void StopVibration(int kind, int id, double fade) override;
    void SilenceVibrations() override;
    void AddForceImpulse(const POINT* points, int count, int group) override;
    void StopForceImpulse(int group) override;
    void SetCentringSpring(double aileron, double elevator, double aileronCentre,
                           double elevatorCentre) override;
    void ResetForces() override;

    std::uint32_t Calls() const { return calls_; }

private:
    std::set<std::pair<int, int>> running_;
    std::uint32_t calls_ = 0;
};

// What the frame's update reads of the player's plane: its flight model's
// buffet flags and flow angle, speeds and state, the controls' trims and
// the flight model's stick stiffness as the return rates.
MISSION_LOOP::FORCE_FEEDBACK_PLANE ForceFeedbackPlaneOf(const PLANES::PLANE& plane,
                                                        const MISSION_LOOP::CONTROL_STATE* controls);

class PROGRAM_FORCE_FEEDBACK {
public:
    PROGRAM_FORCE_FEEDBACK() = default;
    PROGRAM_FORCE_FEEDBACK(const PROGRAM_FORCE_FEEDBACK&) = delete;
    PROGRAM_FORCE_FEEDBACK& operator=(const PROGRAM_FORCE_FEEDBACK&) = delete;

    MISSION_LOOP::FORCE_FEEDBACK_EFFECTS& Effects() { return effects_; }
    // Once a frame from the player's controls: the player's plane (none:
    // nothing) with the engine's hum; a crash zeroes the controls' trims.
    void Update(MISSION_LOOP::CONTROL_STATE* controls);
    // The player's plane was hit (strength 0..1 from a direction in
    // degrees) or hit hard (the crash jolt).
    void Hit(float strength, float direction);
    void StrongHit();
    // The debug log's line at the mission's end.
    void Log() const;
    // What the device was asked to play so far.
    std::uint32_t DeviceCalls() const { return device_.Calls(); }

private:
    PERIPHERALS_FORCE_FEEDBACK device_;
    MISSION_LOOP::FORCE_FEEDBACK_EFFECTS effects_{&device_};
    std::uint32_t flyingFrames_ = 0;
    std::uint32_t ranFrames_ = 0;
    std::uint32_t hits_ = 0;
    std::uint32_t strongHits_ = 0;
};

}  // namespace PLANES
