// The computer pilot's view of a flight model.

#include "pilots/flight_model_pilot.h"

#include <algorithm>
#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "flight/stores/store_tables.h"

namespace PILOTS {

namespace {
// A load the airframe of every type carries; the types' own limits are not
// read by the flight model's public face.
constexpr float kLoadLimit = 6.0f;
// The type data's gear speed limit, followed by the flap stages' limits.
constexpr int kGearSpeedLimitField = 760;
// The type data's length and span.
constexpr int kLengthField = 352, kSpanField = 356;
}  // namespace

bool OutOfAction(const PLN_PHYS& plane) {
    const std::uint32_t flags = plane.stateFlags;
    if ((flags & (0x01u | 0x04u | 0x10u | 0x20u)) != 0)
        return true;
    const bool flying = plane.flightState == 1 || plane.flightState == 2;
    return flying && (flags & (0x80u | 0x800000u)) != 0;
}

FLIGHT_MODEL_PILOT::FLIGHT_MODEL_PILOT(PLN_PHYS& model) : model_(model) {
    ReadState();
}

void FLIGHT_MODEL_PILOT::ReadState() {
    const PLN_PHYS& p = model_;
    PILOT_PLANE_STATE& s = state_;
    s.flightState = p.flightState;
    s.outOfAction = OutOfAction(p);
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
    s.liftCoefficient = p.liftCoefficient;
    s.maxLiftCoefficient = 1.0f;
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
    s.torqueDirection = p.TypeData() != nullptr ? p.TypeData()->Int32(PHYS_FIELD::kTorqueDirection) : 1;
    s.stallWarning1 = p.stallWarning != 0;
    s.stallWarning2 = p.buffeting != 0;
    s.departure1 = p.stalled != 0;
    s.departure2 = false;
    s.rollInput = p.rollInput;
    s.pitchInput = p.pitchInput;
    s.yawInput = p.yawInput;
    s.carriedLoads[0] = p.bombTotal;
    s.carriedLoads[1] = p.torpedoTotal;
    s.bombs = p.bombTotal;
    s.rockets = p.rocketTotal;
    s.sideslip = p.sideslip;
    s.yawAcceleration = p.angularAcceleration.y;
    s.realistic = p.realisticModel != 0;
    s.stalled = p.stalled != 0;
    s.outOfControl = (p.stateFlags & PLN_STATE::kOutOfControl) != 0;
    s.nearStall = p.stallWarning != 0;
    s.rollDamping = p.stalled != 0;
    s.torqueOption = p.realisticModel != 0 && p.torque != 0;
    s.controlSurfaceAirspeed = p.airflowSpeed;
    s.rollAcceleration = p.angularAcceleration.z;
    s.loadValue = p.loadFactor;
    s.negativeLoadLimit = -0.5f * kLoadLimit;
    s.drift = 0.0f;
    const float vx = p.groundVelocity.x, vz = p.groundVelocity.z;
    if (vx * vx + vz * vz > 1.0f)
        s.drift = std::remainder(std::atan2(vx, vz) - p.attitude.heading, 6.2831855f);
    s.hasUsableOrdnance = p.bombTotal + p.rocketTotal + p.torpedoTotal > 0;
    s.torpedoes = p.torpedoTotal;
    s.torpedoKind = p.torpedoTotal > 0 ? 1 : 0;

    ReadLandingState();
}

void FLIGHT_MODEL_PILOT::ReadLandingState() {
    const PLN_PHYS& p = model_;
    PILOT_PLANE_STATE& s = state_;
    s.groundSpeed =
        std::sqrt(p.groundVelocity.x * p.groundVelocity.x + p.groundVelocity.z * p.groundVelocity.z);
    // Over the deck and low over it, flying or on its wheels: the landing
    // flies its flare and rolls out over the deck, and a short hop off it
    // is no wave-off.
    s.deckContact = (p.groundFlags & GROUND_FLAG::kOnPlatform) != 0;
    s.deckStop = (p.groundFlags & (GROUND_FLAG::kOnArrester | GROUND_FLAG::kPlacedOnDeck)) != 0;
    s.engineCount = p.engineCount;
    s.statusFlags = p.stateFlags;
    s.cruiseSpeed = p.cruiseSpeed;
    s.inverseStallSpeed = p.inverseStallSpeed;
    // The flight model keeps no approach speed or take-off pitch of its own:
    // a margin over the stall and a ten-degree attitude stand in. The margin
    // is for the landing with full flaps, whose stall lies below the type's
    // clean one: at 1.3 x the clean stall the fighter touched down on a
    // carrier's deck so fast that it flew off it again and, hooked, was
    // blown off the deck's side in the hop.
    s.approachSpeed = 1.1f * p.stallSpeed;
    s.takeoffPitchLimit = 0.17453292f;
    s.flapStageCount = p.flapStageCount;
    // The type's gear limit and, after it, the limit of each flap stage.
    if (const PLN_PHYS_DATA* data = p.TypeData()) {
        s.gearSpeedLimit = data->Float(kGearSpeedLimitField);
        for (int i = 0; i < 4; ++i) s.flapStageLimits[i] = data->Float(kGearSpeedLimitField + 4 * (i + 1));
        s.flapSpeedLimit = s.flapStageLimits[0];
    }
    s.flapFraction = p.flapFraction;
    s.wind = p.windVelocity;
    s.enginePower = p.GetEnginePower(0);
    const float speed = std::max(p.trueAirspeed, 1.0f);
    s.climbAngle = std::asin(std::clamp(p.groundVelocity.y / speed, -1.0f, 1.0f));
    s.bodySpeed = p.bodyVelocity.z;

    s.planeClass = p.planeClass;
    s.engineKind = p.engineKind;
    s.spinning = p.spinDirection != 0;
    s.fuelMassFraction = p.mass > 0.0f ? p.fuelInTanks / p.mass : 0.0f;
    s.brakeLever = p.wheelBrake;
    s.bodyUpSpeed = p.bodyVelocity.y;
    s.engineThrust = p.thrust;
    s.fuelFraction = p.fuelLoad > 0.0f ? p.fuel / p.fuelLoad : 1.0f;
    if (const PLN_PHYS_DATA* data = p.TypeData()) {
        s.length = data->Float(kLengthField);
        s.span = data->Float(kSpanField);
    }
}

void FLIGHT_MODEL_PILOT::AutoRoll(float bank) {
    model_.AutoRoll(bank);
}

void FLIGHT_MODEL_PILOT::AutoBank(float bank) {
    model_.RollToBank(bank);
}

void FLIGHT_MODEL_PILOT::RollToNearestLevel() {
    model_.LevelWings();
}

void FLIGHT_MODEL_PILOT::AutoPitchAngle(float pitch) {
    model_.HoldPitchAngle(pitch);
}

void FLIGHT_MODEL_PILOT::AutoPitchRate(float rate, float pitch) {
    model_.HoldPitchAngleAndRate(rate, pitch);
}

void FLIGHT_MODEL_PILOT::PullToLoad(float load, bool useGuard) {
    model_.HoldLoadFactor(load, useGuard ? 1 : 0);
}

void FLIGHT_MODEL_PILOT::AutoPitch() {
    model_.AutoPitch();
}

void FLIGHT_MODEL_PILOT::AutoAltitude(float altitude) {
    model_.HoldAltitude(altitude);
}

void FLIGHT_MODEL_PILOT::AutoSteer(float heading, float yawRate) {
    model_.RudderToHeading(heading, yawRate);
}

void FLIGHT_MODEL_PILOT::AutoYaw(float pitch, float heading, float yawRate) {
    model_.RudderToDirection(pitch, heading, yawRate);
}

void FLIGHT_MODEL_PILOT::AutoYawRate(float rate) {
    model_.HoldYawRate(rate);
}
void FLIGHT_MODEL_PILOT::DampYaw() {
    model_.DampYaw();
}
void FLIGHT_MODEL_PILOT::AutoClimb(float x) {
    model_.HoldLevelTurn(x);
}
void FLIGHT_MODEL_PILOT::YawToHeading(float heading) {
    model_.PointToHeading(heading);
}
float FLIGHT_MODEL_PILOT::GetBankForRadius(float radius) const {
    return model_.GetBankForTurnRadius(radius);
}
void FLIGHT_MODEL_PILOT::AutoRudder() {
    model_.AutoRudder();
}

float FLIGHT_MODEL_PILOT::GetLevelFlightPitch() const {
    // Level flight flies the angle of attack that carries the weight.
    return model_.GetRequiredAngleOfAttack();
}

float FLIGHT_MODEL_PILOT::FilterRollInput(float value) {
    return model_.FilterRollInput(value, 1);
}

float FLIGHT_MODEL_PILOT::FilterPitchInput(float value) {
    return model_.FilterPitchInput(value, 1);
}

float FLIGHT_MODEL_PILOT::FilterYawInput(float value) {
    return model_.FilterYawInput(value, 1);
}

void FLIGHT_MODEL_PILOT::SteerPitch(float angle) {
    model_.HoldClimbAngle(angle);
}

bool FLIGHT_MODEL_PILOT::AutoTrim() {
    return model_.AutoTrimForAI();
}

void FLIGHT_MODEL_PILOT::ResetUnheldInputs() {
    model_.ResetUnheldInputs();
}

void FLIGHT_MODEL_PILOT::SetThrottle(float value) {
    model_.SetThrottle(value, 0);
}

void FLIGHT_MODEL_PILOT::SetFullThrottle() {
    model_.SetFullThrottle(0);
}

float FLIGHT_MODEL_PILOT::Throttle() const {
    return model_.GetThrottle(0);
}

float FLIGHT_MODEL_PILOT::BombThrow() const {
    return model_.GetBombThrowDistance();
}

bool FLIGHT_MODEL_PILOT::AreAllEnginesStopped() const {
    return model_.AreAllEnginesStopped();
}

void FLIGHT_MODEL_PILOT::SetFlapStage(int stage) {
    model_.SetFlapStage(stage);
}

int FLIGHT_MODEL_PILOT::FlapStage() const {
    return model_.GetFlapStage();
}

float FLIGHT_MODEL_PILOT::GearPosition() const {
    return model_.GetGearPosition();
}

void FLIGHT_MODEL_PILOT::RaiseGear() {
    model_.RaiseGear();
}

void FLIGHT_MODEL_PILOT::ExtendDiveBrakes() {
    model_.ExtendDiveBrakes();
}

void FLIGHT_MODEL_PILOT::RetractDiveBrakes() {
    model_.RetractDiveBrakes();
}

void FLIGHT_MODEL_PILOT::PitchThroughVertical(float loopAngle, float rate) {
    model_.HoldLoopPitch(loopAngle, rate);
}

void FLIGHT_MODEL_PILOT::RollToBankAtRate(float bank, float rate) {
    model_.RollToBankAtRate(bank, rate);
}

void FLIGHT_MODEL_PILOT::PitchToAngleFine(float angle) {
    model_.HoldClimbAngle(angle);
}

// The rotation dampers hold the pitch and yaw rates at 0 and lean the up
// and side axes toward the vertical plane of the flight path.
void FLIGHT_MODEL_PILOT::DampRotation() {
    const PLN_PHYS& p = model_;
    const float q = p.angularVelocity.x, r = p.angularVelocity.y;
    model_.FilterPitchInput(std::clamp(-0.12f * q - 0.05f * p.attitude.up.y, -0.33f, 0.33f), 1);
    model_.FilterYawInput(std::clamp(-0.12f * r + 0.05f * p.attitude.right.y, -0.33f, 0.33f), 1);
}

void FLIGHT_MODEL_PILOT::DampRotationSoft() {
    const PLN_PHYS& p = model_;
    const float q = p.angularVelocity.x, r = p.angularVelocity.y;
    model_.FilterPitchInput(std::clamp(0.002f - 0.06f * q - 0.025f * p.attitude.up.y, -0.33f, 0.33f), 1);
    model_.FilterYawInput(std::clamp(-0.06f * r + 0.025f * p.attitude.right.y, -0.33f, 0.33f), 1);
}

void FLIGHT_MODEL_PILOT::SetBombRelease(int salvo, int spacing) {
    model_.bombSalvo = static_cast<std::uint8_t>(salvo);
    model_.bombInterval = static_cast<std::uint16_t>(spacing);
}

void FLIGHT_MODEL_PILOT::ClearTorpedoArmed() {
    model_.torpedoArmed = 0;
}

int FLIGHT_MODEL_PILOT::TorpedoRecordSpeed() const {
    const TORPEDO_TABLE_RECORD* record = FindTorpedoRecord(state_.torpedoKind, 0);
    return record != nullptr ? static_cast<int>(record->runSpeed) : -1;
}

void FLIGHT_MODEL_PILOT::LowerGear() {
    model_.LowerGear();
}

void FLIGHT_MODEL_PILOT::SetLeverPosition(float value) {
    model_.SetWheelBrake(value);
}

void FLIGHT_MODEL_PILOT::SetEngineThrottleAt(float value, int index) {
    model_.SetEngineThrottleAt(value, index);
}

bool FLIGHT_MODEL_PILOT::IsEngineStopped() const {
    return model_.IsEngineStopped(0);
}

// Trims the three axes at once while the wings are near level and the
// plane turns slowly.
void FLIGHT_MODEL_PILOT::AutoTrimWhenSteady() {
    if (std::fabs(model_.attitude.up.y) >= 0.6f && model_.rotationRate <= 0.5f)
        model_.AutoTrimForAI();
}

void FLIGHT_MODEL_PILOT::ClampPitchInput(float lo, float hi) {
    const float input = model_.pitchInput;
    if (input < lo || input > hi)
        model_.FilterPitchInput(std::clamp(input, lo, hi), 1);
}

void FLIGHT_MODEL_PILOT::HoldVertical(const VECTOR3& direction) {
    model_.HoldVerticalClimb(direction);
}

void FLIGHT_MODEL_PILOT::HoldVerticalDive(const VECTOR3& direction) {
    model_.HoldVerticalDive(direction);
}

bool FLIGHT_MODEL_PILOT::PivotVertical(const VECTOR3& direction) {
    return model_.TurnInVerticalClimb(direction);
}

void FLIGHT_MODEL_PILOT::HammerheadTurn(const VECTOR3& direction) {
    model_.FlyHammerheadTurn(direction);
}

}  // namespace PILOTS
