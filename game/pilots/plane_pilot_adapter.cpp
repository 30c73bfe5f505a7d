// The computer pilot's view of a program plane.

#include "pilots/plane_pilot_adapter.h"

#include "base/interfaces.h"
#include "pilots/maneuver.h"
#include "planes/core/plane.h"
#include "planes/core/plane_world.h"
#include "planes/core/player_plane.h"
#include "planes/crew/plane_pilot.h"

namespace PILOTS {

namespace {
// A load the airframe of every type carries; the types' own limits are not
// read by the flight model's public face.
constexpr float kLoadLimit = 6.0f;
}  // namespace

bool PlaneOutOfAction(const PLANES::PLANE& plane) {
    const std::uint32_t flags = plane.stateFlags;
    if ((flags & (0x01u | 0x04u | 0x10u | 0x20u)) != 0)
        return true;
    const bool flying = plane.flightState == 1 || plane.flightState == 2;
    return flying && (flags & (0x80u | 0x800000u)) != 0;
}

PLANE_PILOT_ADAPTER::PLANE_PILOT_ADAPTER(PLANES::PLANE& plane) : plane_(plane) {
    ReadState();
}

void PLANE_PILOT_ADAPTER::ReadState() {
    const PLANES::PLANE& p = plane_;
    PILOT_PLANE_STATE& s = state_;
    s.flightState = p.flightState;
    s.outOfAction = PlaneOutOfAction(p);
    s.pilotState = 0;
    s.altitude = p.worldPosition[1];
    s.heightAboveGround = p.heightAboveGround;
    s.groundHeight = p.groundHeight;
    for (int i = 0; i < 3; ++i) s.position[i] = p.worldPosition[i];
    s.velocity = p.groundVelocity;
    s.nose = p.attitude.forward;
    s.up = p.attitude.up;
    s.side = p.attitude.right;
    s.pitch = p.attitude.pitchAngle;
    s.heading = p.attitude.heading;
    s.bank = p.attitude.bank;
    s.angleOfAttack = p.angleOfAttack;
    s.criticalAngleOfAttack = p.stallAnglePos;
    s.leftAngleOfAttack = p.leftWingAngle;
    s.rightAngleOfAttack = p.rightWingAngle;
    s.pitchOffset = 0.0f;
    s.stepCount = p.stepCount;
    s.pitchRate = p.angularVelocity.x;
    s.yawRate = p.angularVelocity.y;
    s.rollRate = p.angularVelocity.z;
    s.pitchAcceleration = p.angularAcceleration.x;
    s.normalAcceleration = p.acceleration.y;
    s.rotationRate = p.rotationRate;
    s.indicatedAirspeed = p.indicatedAirspeed;
    s.trueAirspeed = p.trueAirspeed;
    s.verticalSpeed = p.groundVelocity.y;
    s.stallSpeed = p.stallSpeed;
    s.referenceSpeed = p.cruiseSpeed;
    s.loadLimit = kLoadLimit;
    s.flapSpeedLimit = p.GetSpeedLimit();
    s.hasFlaps = p.flapStageCount > 0;
    s.torqueDirection = 1;
    s.stallWarning1 = p.stallWarning != 0;
    s.stallWarning2 = p.buffeting != 0;
    s.departure1 = p.stalled != 0;
    s.departure2 = false;
    s.rollInput = p.rollInput;
    s.pitchInput = p.pitchInput;
    s.yawInput = p.yawInput;
    s.carriedLoads[0] = p.bombTotal;
    s.carriedLoads[1] = p.torpedoTotal;
}

float PLANE_PILOT_ADAPTER::GroundHeightAt(double x, double z) const {
    const float h =
        GAME::Use<PLANES::PLANE_WORLD>().GroundHeight(static_cast<float>(x), static_cast<float>(z));
    return h > 0.0f ? h : 0.0f;
}

VECTOR3 PLANE_PILOT_ADAPTER::GroundNormalAt(double x, double z) const {
    VECTOR3 n{0.0f, 0.0f, 1.0f};
    GAME::Use<PLANES::PLANE_WORLD>().GroundHeightAndNormal(static_cast<float>(x), static_cast<float>(z), n);
    return VECTOR3{n.x, n.z, n.y};
}

PLANES::PLAYER_CONTROL_VALUES* PLANE_PILOT_ADAPTER::PlayerInputs() {
    if (PLANES::PLAYER_PLANE::Current() != &plane_)
        return nullptr;
    return &PLANES::PlayerControlValues();
}

PLNMNVR* PLANE_PILOT_ADAPTER::CurrentManeuver() const {
    return dynamic_cast<PLNMNVR*>(&plane_.Pilot());
}

const char* PLANE_PILOT_ADAPTER::PilotName() const {
    return plane_.Pilot().GetShortName();
}

bool PLANE_PILOT_ADAPTER::PilotInterruptible() const {
    return plane_.Pilot().IsInterruptible();
}

void PLANE_PILOT_ADAPTER::InstallManeuver(PLNMNVR& maneuver) {
    PLANES::SetPlaneManeuver(plane_, maneuver);
}

void PLANE_PILOT_ADAPTER::ResetManeuver() {
    plane_.ResetManeuver();
}

void PLANE_PILOT_ADAPTER::AutoRoll(float bank) {
    plane_.AutoRoll(bank);
}
void PLANE_PILOT_ADAPTER::AutoBank(float bank) {
    plane_.RollToBank(bank);
}
void PLANE_PILOT_ADAPTER::RollToNearestLevel() {
    plane_.LevelWings();
}
void PLANE_PILOT_ADAPTER::AutoPitchAngle(float pitch) {
    plane_.HoldPitchAngle(pitch);
}
void PLANE_PILOT_ADAPTER::AutoPitchRate(float rate, float pitch) {
    plane_.HoldPitchAngleAndRate(rate, pitch);
}
void PLANE_PILOT_ADAPTER::PullToLoad(float load, bool useGuard) {
    plane_.HoldLoadFactor(load, useGuard ? 1 : 0);
}
void PLANE_PILOT_ADAPTER::AutoPitch() {
    plane_.AutoPitch();
}
void PLANE_PILOT_ADAPTER::AutoAltitude(float altitude) {
    plane_.HoldAltitude(altitude);
}
void PLANE_PILOT_ADAPTER::AutoSteer(float heading, float yawRate) {
    plane_.RudderToHeading(heading, yawRate);
}
void PLANE_PILOT_ADAPTER::AutoYaw(float pitch, float heading, float yawRate) {
    plane_.RudderToDirection(pitch, heading, yawRate);
}
void PLANE_PILOT_ADAPTER::AutoRudder() {
    plane_.AutoRudder();
}
float PLANE_PILOT_ADAPTER::GetLevelFlightPitch() const {
    // Level flight flies the angle of attack that carries the weight.
    return plane_.GetRequiredAngleOfAttack();
}
float PLANE_PILOT_ADAPTER::FilterRollInput(float value) {
    return plane_.FilterRollInput(value, 1);
}
float PLANE_PILOT_ADAPTER::FilterPitchInput(float value) {
    return plane_.FilterPitchInput(value, 1);
}
float PLANE_PILOT_ADAPTER::FilterYawInput(float value) {
    return plane_.FilterYawInput(value, 1);
}
void PLANE_PILOT_ADAPTER::ResetUnheldInputs() {
    plane_.ResetUnheldInputs();
}

void PLANE_PILOT_ADAPTER::SetThrottle(float value) {
    plane_.SetThrottle(value, 0);
}
void PLANE_PILOT_ADAPTER::SetFullThrottle() {
    plane_.SetFullThrottle(0);
}
float PLANE_PILOT_ADAPTER::Throttle() const {
    return plane_.GetThrottle(0);
}
bool PLANE_PILOT_ADAPTER::AreAllEnginesStopped() const {
    return plane_.AreAllEnginesStopped();
}
void PLANE_PILOT_ADAPTER::StartEngines() {
    plane_.StartEngines();
}
void PLANE_PILOT_ADAPTER::SetFlapStage(int stage) {
    plane_.SetFlapStage(stage);
}
int PLANE_PILOT_ADAPTER::FlapStage() const {
    return plane_.GetFlapStage();
}
void PLANE_PILOT_ADAPTER::ExtendFlaps() {
    plane_.ExtendFlaps();
}
void PLANE_PILOT_ADAPTER::RetractFlaps() {
    plane_.RetractFlaps();
}
float PLANE_PILOT_ADAPTER::GearPosition() const {
    return plane_.GetGearPosition();
}
void PLANE_PILOT_ADAPTER::RaiseGear() {
    plane_.RaiseGear();
}
void PLANE_PILOT_ADAPTER::RetractGear() {
    plane_.RaiseGear();
}
void PLANE_PILOT_ADAPTER::ExtendDiveBrakes() {
    plane_.ExtendDiveBrakes();
}
void PLANE_PILOT_ADAPTER::RetractDiveBrakes() {
    plane_.RetractDiveBrakes();
}

}  // namespace PILOTS
