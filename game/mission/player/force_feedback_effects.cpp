/*
 * Turns requests for gun, engine, buffet and crash effects, and the plane's state each frame, into
 * calls on the stick's device. Vibrations that last go through SetSlot, which keeps a flag for
 * each effect, while short pushes go through Envelope. The frame's update works by change: it
 * holds the last buffet and overspeed conditions and the last spring values sent, and calls the
 * device when one of them differs enough. ResetCentringSpring writes the same sent values, so the
 * two stay in step.
 */
#include "mission/player/force_feedback_effects.h"

#include <cmath>

namespace MISSION_LOOP {

namespace {

using POINT = FORCE_FEEDBACK_DEVICE::POINT;

constexpr double kGun1[8] = {0.5, -0.5, 7.0, 0, 30.0, 0.005, 0, 0};
constexpr double kGun2[8] = {0.25, -0.25, 10.0, 0, 30.0, 0.005, 0, 0};
constexpr double kGun3[8] = {0.15, -0.15, 14.0, 0, 15.0, 0.005, 0, 0};
constexpr double kBuffet[8] = {0.4, 0, 8.0, 0, 45.0, 0.3, 0, 0};
constexpr double kOverspeed[8] = {0.5, 0, 15.0, 0, 45.0, 0.5, 0, 0};
constexpr double kCrash[8] = {0.95, -0.855, 15.0, 0, 30.0, 0.005, 0.4, 0.005};
constexpr double kQuickFade = 0.005;
constexpr double kSlowFade = 0.1;
constexpr int kFewestTicks = 20;
constexpr int kCrashedState = 4;
// 2 degrees in radians, the unit of flowAngle1: 2 * 3.14159265 / 180 = 0.0349.
constexpr float kBuffetAngle = 0.034906585f;
constexpr float kOverspeedShare = 0.95f;
constexpr float kTrimStep = 0.004f;
constexpr float kRateStep = 0.01f;
constexpr float kDegrees = 3.14159265f / 180.0f;

}  // namespace

// A start is sent each time, even when the flag is already set, so callers that run every frame
// must filter repeats themselves. A stop is sent only when the flag is set, which makes repeated
// stops harmless. The flag changes whether or not a device took the call.
void FORCE_FEEDBACK_EFFECTS::SetSlot(int& flag, bool on, int kind, int id, const double (&p)[8],
                                     double fade) {
    if (on) {
        if (FORCE_FEEDBACK_DEVICE* device = Device())
            device->StartVibration(kind, id, p);
        flag = 1;
    } else if (flag != 0) {
        if (FORCE_FEEDBACK_DEVICE* device = Device())
            device->StopVibration(kind, id, fade);
        flag = 0;
    }
}

void FORCE_FEEDBACK_EFFECTS::SetGunVibration1(bool on) {
    SetSlot(gun1_, on, 2, 0, kGun1, kQuickFade);
}

void FORCE_FEEDBACK_EFFECTS::SetGunVibration2(bool on) {
    SetSlot(gun2_, on, 1, 0, kGun2, kQuickFade);
}

void FORCE_FEEDBACK_EFFECTS::SetGunVibration3(bool on) {
    SetSlot(gun3_, on, 1, 1, kGun3, kQuickFade);
}

// A start like the last one (same state and mode, a value less than 1 off)
// leaves the running vibration alone.
void FORCE_FEEDBACK_EFFECTS::SetEngineVibration(bool on, float value, int mode) {
    // engineValue_ is the value of the last start, not of the last call, so slow changes add up:
    // after a start at 20, 20.9 is ignored and 21 starts the vibration again.
    if (on && engine_ != 0 && mode == engineMode_ && std::fabs(value - engineValue_) < 1.0f)
        return;
    // The third parameter grows with the value: 20 gives 2.0 + 0.15 * 20 = 5.0.
    const double p[8] = {mode != 0 ? 0.5 : 0.25, 0, 2.0 + 0.15 * value, 0, 45.0, 0.005, 0, 0};
    SetSlot(engine_, on, 0, 0, p, kQuickFade);
    // A stop clears both, so the remembered pair describes a running vibration or is zero.
    engineMode_ = on ? mode : 0;
    engineValue_ = on ? value : 0.0f;
}

void FORCE_FEEDBACK_EFFECTS::SetBuffetVibration(bool on) {
    SetSlot(buffet_, on, 0, 0, kBuffet, kSlowFade);
}

void FORCE_FEEDBACK_EFFECTS::SetOverspeedVibration(bool on) {
    SetSlot(overspeed_, on, 0, 0, kOverspeed, kSlowFade);
}

// No flag records this vibration, so the single stops in StopAllForceEffects do not cover it;
// SilenceVibrations there does.
void FORCE_FEEDBACK_EFFECTS::CrashVibration() {
    if (FORCE_FEEDBACK_DEVICE* device = Device())
        device->StartVibration(1, 3, kCrash);
}

// The callers pass arrays on their own stack, so the points are valid only until this call
// returns.
void FORCE_FEEDBACK_EFFECTS::Envelope(const POINT* points, int count, int group) {
    if (FORCE_FEEDBACK_DEVICE* device = Device())
        device->AddForceImpulse(points, count, group);
}

void FORCE_FEEDBACK_EFFECTS::GunRecoilImpulse() {
    const POINT points[] = {{0.2, -0.7, 0.2}, {0, 0, 0}};
    Envelope(points, 2, 0);
}

// The direction is split by sine and cosine into x and y, with twice the strength as length:
// strength 0.5 at 90 degrees gives x = 1.0 and y near 0, and 0 degrees puts it all on y.
void FORCE_FEEDBACK_EFFECTS::HitImpulse(float strength, float directionDegrees) {
    const double a = directionDegrees * kDegrees;
    const POINT points[] = {{std::sin(a) * 2.0 * strength, std::cos(a) * 2.0 * strength, 0.2}, {0, 0, 0}};
    Envelope(points, 2, 0);
}

void FORCE_FEEDBACK_EFFECTS::GearBumpDown() {
    // Group 1 is the gear's own: an earlier bump is stopped before the new one is added, while the
    // recoil, hit and pitch impulses in group 0 are left alone.
    if (FORCE_FEEDBACK_DEVICE* device = Device())
        device->StopForceImpulse(1);
    const POINT points[] = {{0, -0.5, 0.5}, {0, -0.5, 0.5}, {0, 0.5, 0.2}, {0, -0.5, 0.2}, {0, 0, 0}};
    Envelope(points, 5, 1);
}

void FORCE_FEEDBACK_EFFECTS::GearBumpUp() {
    if (FORCE_FEEDBACK_DEVICE* device = Device())
        device->StopForceImpulse(1);
    const POINT points[] = {{0, 0.5, 0.5}, {0, 0.5, 0.5}, {0, -0.5, 0.2}, {0, 0.5, 0.2}, {0, 0, 0}};
    Envelope(points, 5, 1);
}

void FORCE_FEEDBACK_EFFECTS::PitchImpulsePlus() {
    const POINT points[] = {{0, 0.7, 1.0}, {0, 0.25, 1.0}, {0, 0, 1.0}};
    Envelope(points, 3, 0);
}

void FORCE_FEEDBACK_EFFECTS::PitchImpulseMinus() {
    const POINT points[] = {{0, -0.7, 1.0}, {0, -0.25, 1.0}, {0, 0, 1.0}};
    Envelope(points, 3, 0);
}

void FORCE_FEEDBACK_EFFECTS::FlapBumpRetract() {
    PitchImpulsePlus();
}

void FORCE_FEEDBACK_EFFECTS::FlapBumpExtend() {
    PitchImpulseMinus();
}

void FORCE_FEEDBACK_EFFECTS::SetCentringSpring(double aileron, double elevator, double aileronCentre,
                                               double elevatorCentre) {
    if (FORCE_FEEDBACK_DEVICE* device = Device())
        device->SetCentringSpring(aileron, elevator, aileronCentre, elevatorCentre);
}

void FORCE_FEEDBACK_EFFECTS::ResetCentringSpring(float aileronTrim, float elevatorTrim) {
    // The aileron centre is sent at 1.1 times the trim, but the plain trim is remembered, because
    // the update compares it with the plane's plain trim.
    SetCentringSpring(0, 0, aileronTrim * 1.1, elevatorTrim);
    sentAileronTrim_ = aileronTrim;
    sentElevatorTrim_ = elevatorTrim;
    // With the rates remembered as 0, the next update that finds a return rate above kRateStep
    // sends the spring with its strength.
    sentAileronRate_ = sentElevatorRate_ = 0.0f;
}

void FORCE_FEEDBACK_EFFECTS::StopAllForceEffects() {
    SetGunVibration1(false);
    SetGunVibration2(false);
    SetGunVibration3(false);
    SetEngineVibration(false, 0.0f, 0);
    SetBuffetVibration(false);
    SetOverspeedVibration(false);
    gun1_ = gun2_ = gun3_ = engine_ = buffet_ = overspeed_ = 0;
    // After the single stops this catches what has no flag here, such as the crash vibration and
    // the force impulses.
    if (FORCE_FEEDBACK_DEVICE* device = Device()) {
        device->SilenceVibrations();
        device->ResetForces();
    }
}

int FORCE_FEEDBACK_EFFECTS::UpdateForceFeedback(FORCE_FEEDBACK_PLANE* plane) {
    // This asks device_ and not Device(), so with the effects switched off the update still runs
    // and keeps the flags current.
    if (plane == nullptr || device_ == nullptr || !device_->Present() ||
        plane->flightModelTicks < kFewestTicks)
        return 0;
    // buffetFlag1 is enough alone; buffetFlag2 counts only with the flow angle above the limit.
    const int buffet = plane->buffetFlag1 || (plane->buffetFlag2 && plane->flowAngle1 > kBuffetAngle) ? 1 : 0;
    // Only a change is passed on, since SetSlot would otherwise start the vibration anew every
    // frame.
    if (buffet != lastBuffet_)
        SetBuffetVibration(buffet != 0);
    lastBuffet_ = buffet;
    // With a speed limit of 600 this turns on above 570.
    const int overspeed = plane->trueAirspeed > kOverspeedShare * plane->speedLimit ? 1 : 0;
    if (overspeed != lastOverspeed_)
        SetOverspeedVibration(overspeed != 0);
    lastOverspeed_ = overspeed;
    if (plane->flightState >= kCrashedState) {
        // Only the first frame of a crash plays the jolt and centres the spring; crashed_ blocks
        // it until the state has dropped below kCrashedState again.
        if (crashed_ == 0) {
            CrashVibration();
            plane->aileronTrim = plane->elevatorTrim = 0.0f;
            plane->aileronReturnRate = plane->elevatorReturnRate = 0.0f;
            // The sent values are zeroed along with the plane's, so that they match the spring
            // centred just below.
            sentAileronTrim_ = sentElevatorTrim_ = sentAileronRate_ = sentElevatorRate_ = 0.0f;
            SetCentringSpring(0, 0, 0, 0);
        }
        crashed_ = 1;
        return 1;
    }
    crashed_ = 0;
    // Each value is compared with what was last sent, not with the last frame, so a slow trim
    // change still gets through once it adds up to more than the step. While spring_ is off the
    // sent values stay as they are.
    if (spring_ && (std::fabs(plane->aileronTrim - sentAileronTrim_) > kTrimStep ||
                    std::fabs(plane->elevatorTrim - sentElevatorTrim_) > kTrimStep ||
                    std::fabs(plane->aileronReturnRate - sentAileronRate_) > kRateStep ||
                    std::fabs(plane->elevatorReturnRate - sentElevatorRate_) > kRateStep)) {
        SetCentringSpring(plane->aileronReturnRate, plane->elevatorReturnRate, plane->aileronTrim * 1.1,
                          plane->elevatorTrim);
        sentAileronTrim_ = plane->aileronTrim;
        sentElevatorTrim_ = plane->elevatorTrim;
        sentAileronRate_ = plane->aileronReturnRate;
        sentElevatorRate_ = plane->elevatorReturnRate;
    }
    return 1;
}

}  // namespace MISSION_LOOP
