#include "mission/player/force_feedback_events.h"

#include "mission/player/force_feedback_effects.h"

namespace MISSION_LOOP {

namespace {

// Sound bit 1 drives gun vibration 3, bit 2 vibration 2, bits 4 and 8 vibration 1.
struct GUN_GROUP {
    std::uint32_t bits;
    void (FORCE_FEEDBACK_EFFECTS::*set)(bool);
};
constexpr GUN_GROUP kGunGroups[] = {{1u, &FORCE_FEEDBACK_EFFECTS::SetGunVibration3},
                                    {2u, &FORCE_FEEDBACK_EFFECTS::SetGunVibration2},
                                    {4u | 8u, &FORCE_FEEDBACK_EFFECTS::SetGunVibration1}};
constexpr std::uint32_t kBurstBit = 16u;
constexpr float kTouchdownStrength = 0.99f;
constexpr float kRumbleSpeed = 2.0f;
constexpr int kStopped = 3;

bool Flying(int state) {
    return state == 1 || state == 2;
}

}  // namespace

void FORCE_FEEDBACK_EVENTS::Follow(const FORCE_FEEDBACK_EVENT_STATE* plane) {
    if (plane == nullptr) {
        // The plane left: everything stops and the spring lets go.
        if (following_) {
            effects_.StopAllForceEffects();
            effects_.ResetCentringSpring(0.0f, 0.0f);
        }
        following_ = false;
        return;
    }
    if (!following_) {
        // A plane starts: the spring, without strength yet, round its trims;
        // the frame's update tightens it by the flight model's return rates.
        following_ = true;
        flightState_ = plane->flightState;
        gunBits_ = firedGunMask_ = 0;
        effects_.ResetCentringSpring(plane->aileronTrim, plane->elevatorTrim);
    }
    if (plane->flightState != flightState_)
        FlightStateChanged(flightState_, *plane);
    flightState_ = plane->flightState;
    Guns(*plane);
    GroundRumble(*plane);
}

void FORCE_FEEDBACK_EVENTS::FlightStateChanged(int previous, const FORCE_FEEDBACK_EVENT_STATE& plane) {
    const int state = plane.flightState;
    if (previous == 1 && state == 0) {
        effects_.HitImpulse(kTouchdownStrength, 0.0f);
    } else if (previous == 0 && Flying(state)) {
        effects_.SetEngineVibration(false, 0.0f, 0);
        if (plane.noseLeg)
            effects_.PitchImpulseMinus();
        else
            effects_.PitchImpulsePlus();
    } else if (state >= kStopped) {
        // Everything running stops first so that the shake is felt.
        effects_.StopAllForceEffects();
        effects_.CrashVibration();
    }
}

void FORCE_FEEDBACK_EVENTS::SwitchGuns(std::uint32_t bits, bool on) {
    for (const GUN_GROUP& group : kGunGroups)
        if ((bits & group.bits) != 0)
            (effects_.*group.set)(on);
}

// The vibrations follow the guns' sound bits: a group's vibration starts
// when one of its bits is newly set and stops when all of them are clear;
// the cannon's burst newly set kicks the stick.
void FORCE_FEEDBACK_EVENTS::Guns(const FORCE_FEEDBACK_EVENT_STATE& plane) {
    const std::uint32_t bits = plane.gunBits, previous = gunBits_;
    const std::uint32_t mask = plane.firedGunMask;
    if (firedGunMask_ != 0 && mask == 0 && !plane.gunsActive)
        SwitchGuns(previous, false);
    // What the first shots started is not started again below.
    std::uint32_t started = previous;
    if (firedGunMask_ == 0 && mask != 0 && bits != 0 && plane.gunsActive) {
        SwitchGuns(bits, true);
        if ((bits & kBurstBit) != 0)
            effects_.GunRecoilImpulse();
        started |= bits;
    }
    if (bits == 0 || bits != previous) {
        for (const GUN_GROUP& group : kGunGroups) {
            if ((bits & group.bits) == 0)
                (effects_.*group.set)(false);
            else if ((started & group.bits) == 0)
                (effects_.*group.set)(true);
        }
        if ((bits & kBurstBit) != 0 && (started & kBurstBit) == 0)
            effects_.GunRecoilImpulse();
    }
    gunBits_ = bits;
    firedGunMask_ = mask;
}

// Rolling on the ground the stick rumbles with the wheels' speed, harder off
// the runway; in the water it stops.
void FORCE_FEEDBACK_EVENTS::GroundRumble(const FORCE_FEEDBACK_EVENT_STATE& plane) {
    if (plane.flightState == 0 && !plane.inWater)
        effects_.SetEngineVibration(plane.wheelSpeed > kRumbleSpeed, plane.wheelSpeed,
                                    plane.roughGround ? 1 : 0);
    else if (plane.flightState == kStopped && plane.inWater)
        effects_.SetEngineVibration(false, 0.0f, 0);
}

}  // namespace MISSION_LOOP
