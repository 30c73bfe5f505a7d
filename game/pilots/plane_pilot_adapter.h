#pragma once

// The program's plane as its computer pilot sees it: PILOT_PLANE over a
// PLANES::PLANE and the flight model it is. Made for one call (one Begin,
// Tick or End); it reads the plane's state once when made.

#include "pilots/pilot_plane.h"

namespace PLANES {
class PLANE;
}

namespace PILOTS {

class PLANE_PILOT_ADAPTER final : public PILOT_PLANE {
public:
    explicit PLANE_PILOT_ADAPTER(PLANES::PLANE& plane);

    const PILOT_PLANE_STATE& State() const override { return state_; }
    float GroundHeightAt(double x, double z) const override;
    VECTOR3 GroundNormalAt(double x, double z) const override;
    PLANES::PLAYER_CONTROL_VALUES* PlayerInputs() override;

    PLNMNVR* CurrentManeuver() const override;
    const char* PilotName() const override;
    bool PilotInterruptible() const override;
    void InstallManeuver(PLNMNVR& maneuver) override;
    void ResetManeuver() override;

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
    float GetLevelFlightPitch() const override;
    float FilterRollInput(float value) override;
    float FilterPitchInput(float value) override;
    float FilterYawInput(float value) override;
    void ResetUnheldInputs() override;

    void SetThrottle(float value) override;
    void SetFullThrottle() override;
    float Throttle() const override;
    bool AreAllEnginesStopped() const override;
    void StartEngines() override;
    void SetFlapStage(int stage) override;
    int FlapStage() const override;
    void ExtendFlaps() override;
    void RetractFlaps() override;
    float GearPosition() const override;
    void RaiseGear() override;
    void RetractGear() override;
    void ExtendDiveBrakes() override;
    void RetractDiveBrakes() override;

private:
    void ReadState();

    PLANES::PLANE& plane_;
    PILOT_PLANE_STATE state_;
};

// Whether the plane is out of action for its pilot: out of control, pilot
// dead, flight over, or airframe or elevator lost while flying.
bool PlaneOutOfAction(const PLANES::PLANE& plane);

}  // namespace PILOTS
