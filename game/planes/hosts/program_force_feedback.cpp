/*
 * Feeds the joystick's force feedback from the player's plane once a frame. Update takes the
 * preferences, reads the plane into an event state and a plane state, and hands these to events_
 * and effects_, whose requests go out through the device class to PERIPHERALS. The device
 * remembers which vibrations run so that they can be silenced together, and counts its calls for
 * the log at the mission's end. Trims travel both ways: they are read from the controls, may be
 * changed by the effects and are written back.
 */
#include "planes/hosts/program_force_feedback.h"

#include <vector>

#include "core/base/debug_log.h"
#include "flight/ground/mounting_element.h"
#include "input/force_feedback.h"
#include "input/peripherals.h"
#include "mission/player/player_controls.h"
#include "planes/core/player_plane.h"
#include "planes/weapons/gun_manager.h"
#include "prefs/game_config.h"

namespace PLANES {

namespace {

// The fade of a vibration silenced with everything else (seconds).
constexpr double kSilenceFade = 0.005;
// The undercarriage with a nose leg.
constexpr int kNoseLegMountingType = 12;
constexpr std::uint32_t kPilotOut = 0x01;
constexpr int kWreck = 4;

bool IsWaterSurface(int surface) {
    return surface == 1 || surface == 6;
}

}  // namespace

bool PERIPHERALS_FORCE_FEEDBACK::Present() {
    return PERIPHERALS::JoystickHasForceFeedback() != 0;
}

// The running set is keyed by kind and id, so starting the same pair twice leaves one entry, and
// one stop removes it. Vibrations started past this method would be missed by SilenceVibrations.
void PERIPHERALS_FORCE_FEEDBACK::StartVibration(int kind, int id, const double (&p)[8]) {
    ++calls_;
    running_.insert({kind, id});
    PERIPHERALS::StartVibration(kind, id, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
}

void PERIPHERALS_FORCE_FEEDBACK::StopVibration(int kind, int id, double fade) {
    ++calls_;
    running_.erase({kind, id});
    PERIPHERALS::StopVibration(kind, id, fade);
}

// Each vibration started and not stopped fades out from where it stands.
void PERIPHERALS_FORCE_FEEDBACK::SilenceVibrations() {
    ++calls_;
    // Goes straight to PERIPHERALS, because this class's StopVibration would erase the entry the
    // loop stands on. The whole silencing counts as one call, however many vibrations fade.
    for (const auto& [kind, id] : running_) PERIPHERALS::StopVibration(kind, id, kSilenceFade);
    running_.clear();
}

void PERIPHERALS_FORCE_FEEDBACK::AddForceImpulse(const POINT* points, int count, int group) {
    ++calls_;
    std::vector<PERIPHERALS::FORCE_POINT> converted;
    // Copied point by point, because the effects' point type and that of PERIPHERALS are separate
    // types. The copy lasts until this method returns.
    for (int i = 0; i < count; ++i) converted.push_back({points[i].x, points[i].y, points[i].time});
    PERIPHERALS::AddForceImpulse(converted.data(), count, group);
}

void PERIPHERALS_FORCE_FEEDBACK::StopForceImpulse(int group) {
    ++calls_;
    PERIPHERALS::StopForceImpulse(group);
}

void PERIPHERALS_FORCE_FEEDBACK::SetCentringSpring(double aileron, double elevator, double aileronCentre,
                                                   double elevatorCentre) {
    ++calls_;
    ++springs_;
    PERIPHERALS::SetCenteringSpring(aileron, elevator, aileronCentre, elevatorCentre);
}

void PERIPHERALS_FORCE_FEEDBACK::ResetForces() {
    ++calls_;
    PERIPHERALS::ResetForces(0.0, 0.0, 0.0);
}

MISSION_LOOP::FORCE_FEEDBACK_PLANE ForceFeedbackPlaneOf(const PLANES::PLANE& plane,
                                                        const MISSION_LOOP::CONTROL_STATE* controls) {
    MISSION_LOOP::FORCE_FEEDBACK_PLANE values;
    values.flightModelTicks = static_cast<int>(plane.stepCount);
    values.buffetFlag1 = plane.buffeting != 0;
    values.buffetFlag2 = plane.stallWarning != 0;
    values.flowAngle1 = plane.angleOfAttack;
    values.trueAirspeed = plane.trueAirspeed;
    values.speedLimit = plane.GetSpeedLimit();
    values.flightState = plane.flightState;
    // The controls' trims take precedence, since they are what Update writes back to; the plane's
    // own serve when no controls are given.
    values.aileronTrim = controls != nullptr ? controls->trim[MISSION_LOOP::kAileron] : plane.aileronTrim;
    values.elevatorTrim = controls != nullptr ? controls->trim[MISSION_LOOP::kElevator] : plane.elevatorTrim;
    values.aileronReturnRate = plane.GetRollStickStiffness();
    values.elevatorReturnRate = plane.GetPitchStickStiffness();
    return values;
}

MISSION_LOOP::FORCE_FEEDBACK_EVENT_STATE ForceFeedbackEventsOf(const PLANES::PLANE& plane,
                                                               const MISSION_LOOP::CONTROL_STATE* controls) {
    MISSION_LOOP::FORCE_FEEDBACK_EVENT_STATE state;
    const GUN_MANAGER& guns = plane.Guns();
    // A wreck, or a plane whose pilot is out, reports no gun bits and no fired guns: both fields
    // keep their defaults. The gunsActive flag below is set from the guns in either case.
    if (plane.flightState != kWreck && (plane.stateFlags & kPilotOut) == 0) {
        state.gunBits = guns.gunSoundBits;
        state.firedGunMask = guns.firedGunMask;
    }
    state.gunsActive = guns.AnyFiring() || guns.HandFiring();
    state.flightState = plane.flightState;
    state.wheelSpeed = plane.groundSpeed;
    // Ground mode 2 marks the runway area of an airfield.
    state.roughGround = (plane.groundFlags & GROUND_FLAG::kPlacedOnDeck) == 0;
    state.inWater = IsWaterSurface(plane.SurfaceTypeUnder());
    // The mounting may be null, so it is tested before its type is read; a plane without one
    // counts as having no nose leg.
    state.noseLeg = plane.Mounting() != nullptr && plane.Mounting()->type == kNoseLegMountingType;
    state.aileronTrim = controls != nullptr ? controls->trim[MISSION_LOOP::kAileron] : plane.aileronTrim;
    state.elevatorTrim = controls != nullptr ? controls->trim[MISSION_LOOP::kElevator] : plane.elevatorTrim;
    return state;
}

void PROGRAM_FORCE_FEEDBACK::Update(MISSION_LOOP::CONTROL_STATE* controls) {
    // The preferences: the effects and the forces (the centring spring).
    effects_.SetEnabled(GameConfig().forceFeedbackEffects != 0);
    effects_.SetSpringEnabled(GameConfig().forceFeedbackForces != 0);
    PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    if (plane == nullptr || !plane->InWorld()) {
        // Forgetting the plane here makes the next one count as new, even if it has the same
        // address. The null states tell events and effects that nothing flies.
        followed_ = nullptr;
        events_.Follow(nullptr);
        effects_.UpdateForceFeedback(nullptr);
        return;
    }
    ++flyingFrames_;
    // Another plane in the player's hands (a relocation) starts afresh.
    if (plane != followed_)
        events_.Follow(nullptr);
    followed_ = plane;
    const MISSION_LOOP::FORCE_FEEDBACK_EVENT_STATE events = ForceFeedbackEventsOf(*plane, controls);
    events_.Follow(&events);
    // Not const, because the effects may change it through the pointer. The trims are copied back
    // after the update for that reason; if the effects left them alone, the controls get back the
    // values they gave.
    MISSION_LOOP::FORCE_FEEDBACK_PLANE values = ForceFeedbackPlaneOf(*plane, controls);
    if (effects_.UpdateForceFeedback(&values) != 0)
        ++ranFrames_;
    if (controls != nullptr) {
        controls->trim[MISSION_LOOP::kAileron] = values.aileronTrim;
        controls->trim[MISSION_LOOP::kElevator] = values.elevatorTrim;
    }
}

// Counted before the effects are asked, so the log's number includes hits that no device played.
void PROGRAM_FORCE_FEEDBACK::Hit(float strength, float direction) {
    ++hits_;
    effects_.HitImpulse(strength, direction);
}

void PROGRAM_FORCE_FEEDBACK::StrongHit() {
    ++strongHits_;
    effects_.CrashVibration();
}

void PROGRAM_FORCE_FEEDBACK::Log() const {
    DebugLogPrintf(
        nullptr,
        "Force feedback at the mission's end: %u flying frames updated the effects, %u played on a "
        "device; buffet %d, overspeed %d, rumble %d; %u device calls; %u hits, %u strong hits; %u "
        "centring springs\n",
        flyingFrames_, ranFrames_, effects_.Buffet() ? 1 : 0, effects_.Overspeed() ? 1 : 0,
        effects_.EngineVibration() ? 1 : 0, device_.Calls(), hits_, strongHits_, device_.Springs());
}

}  // namespace PLANES
