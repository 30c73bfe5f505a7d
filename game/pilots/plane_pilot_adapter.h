#pragma once

// The program's plane as its computer pilot sees it: the flight model it
// is, the world under it through the planes' world, its pilot slot and its
// own operations. Made for one call (one Begin, Tick or End).

#include "pilots/flight_model_pilot.h"

namespace PLANES {
class PLANE;
}

namespace PILOTS {

class PLANE_PILOT_ADAPTER final : public FLIGHT_MODEL_PILOT {
public:
    explicit PLANE_PILOT_ADAPTER(PLANES::PLANE& plane);

    float GroundHeightAt(double x, double z) const override;
    VECTOR3 GroundNormalAt(double x, double z) const override;
    PLANES::PLAYER_CONTROL_VALUES* PlayerInputs() override;
    std::size_t GroupMates(std::span<GROUP_MATE> out) const override;

    PLNMNVR* CurrentManeuver() const override;
    const char* PilotName() const override;
    bool PilotInterruptible() const override;
    void InstallManeuver(PLNMNVR& maneuver) override;
    void ResetManeuver() override;

    void StartEngines() override;
    void ExtendFlaps() override;
    void RetractFlaps() override;
    void RetractGear() override;
    void DropBombs() override;
    void FireRockets() override;
    void StopRockets() override;
    void ClearWeaponRelease() override;
    void DropTorpedo() override;
    int TorpedoRecordSpeed() const override;

    TERRAIN_WORLD::AIRFIELD* Airfield() const override;
    void StopEngines() override;
    PLNMNVR* NextMemberManeuver() const override;

private:
    PLANES::PLANE& plane_;
};

}  // namespace PILOTS
