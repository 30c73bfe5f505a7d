#pragma once

// The force-feedback effects that follow the player's plane from frame to
// frame: the gun vibrations by the guns' sound bits, the recoil of the
// cannon's burst, the touchdown kick, the ground rumble, the take-off's pitch
// impulse, the crash shake, and the centring spring set when the plane
// starts and taken off when it goes.

#include <cstdint>

namespace MISSION_LOOP {

class FORCE_FEEDBACK_EFFECTS;

// What the player's plane shows the events each frame.
struct FORCE_FEEDBACK_EVENT_STATE {
    // The guns' sound bits: 1, 2, and 4 or 8 the three gun vibrations, 16
    // the cannon's burst (the recoil); 0 while the pilot is out or the plane
    // a wreck.
    std::uint32_t gunBits = 0;
    std::uint32_t firedGunMask = 0;
    // Some gun position fires or the gunner fires by hand.
    bool gunsActive = false;
    int flightState = 0;
    float wheelSpeed = 0.0f;
    // Off an airfield's runway area.
    bool roughGround = false;
    bool inWater = false;
    // The type stands on a nose leg: the take-off pulls the stick back.
    bool noseLeg = false;
    float aileronTrim = 0.0f;
    float elevatorTrim = 0.0f;
};

class FORCE_FEEDBACK_EVENTS {
public:
    explicit FORCE_FEEDBACK_EVENTS(FORCE_FEEDBACK_EFFECTS& effects) : effects_(effects) {}

    // Once a frame: the player's plane (null while there is none in the world).
    void Follow(const FORCE_FEEDBACK_EVENT_STATE* plane);

private:
    void FlightStateChanged(int previous, const FORCE_FEEDBACK_EVENT_STATE& plane);
    void Guns(const FORCE_FEEDBACK_EVENT_STATE& plane);
    void SwitchGuns(std::uint32_t bits, bool on);
    void GroundRumble(const FORCE_FEEDBACK_EVENT_STATE& plane);

    FORCE_FEEDBACK_EFFECTS& effects_;
    bool following_ = false;
    int flightState_ = 0;
    std::uint32_t gunBits_ = 0;
    std::uint32_t firedGunMask_ = 0;
};

}  // namespace MISSION_LOOP
