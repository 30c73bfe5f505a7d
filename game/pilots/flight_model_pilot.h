#pragma once

// The part of a plane that its flight model answers, as its computer pilot
// sees it: the state read once when made (flight frame) and the flight
// model's controllers, throttle, flaps, gear and dive brakes. The world,
// the pilot slot and the plane's own operations are left to the plane
// (PLANE_PILOT_ADAPTER) or to a test.

#include "pilots/pilot_plane.h"

class PLN_PHYS;

namespace PILOTS {

class FLIGHT_MODEL_PILOT : public PILOT_PLANE {
public:
    explicit FLIGHT_MODEL_PILOT(PLN_PHYS& model);

    const PILOT_PLANE_STATE& State() const override { return state_; }

    void AutoRoll(float bank) override;
    void AutoBank(float bank) override;
    void RollToNearestLevel() override;
    void AutoPitchAngle(float pitch) override;
    void AutoPitchRate(float rate, float pitch) override;
    void PullToLoad(float load, bool useGuard) override;
    void AutoPitch() override;
    void AutoAltitude(float altitude) override;
    void AutoSteer(float heading, float yawRate) override;
    void AutoYaw(float pitch, float heading, float yawRate) override;
    void AutoRudder() override;
    void AutoClimb(float x) override;
    void AutoYawRate(float rate) override;
    void DampYaw() override;
    void YawToHeading(float heading) override;
    float GetBankForRadius(float radius) const override;
    float GetLevelFlightPitch() const override;
    float FilterRollInput(float value) override;
    float FilterPitchInput(float value) override;
    float FilterYawInput(float value) override;
    void ResetUnheldInputs() override;
    void SteerPitch(float angle) override;
    bool AutoTrim() override;

    void SetThrottle(float value) override;
    void SetFullThrottle() override;
    float Throttle() const override;
    float BombThrow() const override;
    bool AreAllEnginesStopped() const override;
    void SetFlapStage(int stage) override;
    int FlapStage() const override;
    float GearPosition() const override;
    void RaiseGear() override;
    void ExtendDiveBrakes() override;
    void RetractDiveBrakes() override;
    void LowerGear() override;
    void SetLeverPosition(float value) override;
    void SetEngineThrottleAt(float value, int index) override;
    bool IsEngineStopped() const override;
    void ClampPitchInput(float lo, float hi) override;

    void PitchThroughVertical(float loopAngle, float rate) override;
    void RollToBankAtRate(float bank, float rate) override;
    void PitchToAngleFine(float angle) override;
    void DampRotation() override;
    void DampRotationSoft() override;
    void AutoTrimWhenSteady() override;
    void HoldVertical(const VECTOR3& direction) override;
    void HoldVerticalDive(const VECTOR3& direction) override;
    bool PivotVertical(const VECTOR3& direction) override;
    void HammerheadTurn(const VECTOR3& direction) override;
    void SetBombRelease(int salvo, int spacing) override;
    void ClearTorpedoArmed() override;
    int TorpedoRecordSpeed() const override;

protected:
    // The state again from the flight model.
    void ReadState();
    void ReadLandingState();
    PILOT_PLANE_STATE state_;

private:
    PLN_PHYS& model_;
};

// Out of action for its pilot: out of control, pilot dead, flight over, or
// airframe or elevator lost while flying.
bool OutOfAction(const PLN_PHYS& model);

}  // namespace PILOTS
