#pragma once

// The player's plane as the airfield services see it (SERVICE_PLANE): its
// fuel, ammunition and stores, cost and condition, the airfield it stands
// at and its transport's cargo, read from and written to the plane and its
// flight model.

#include "world/airfield/airfield_player.h"

namespace PLANES {
class PLAYER_PLANE;
}

namespace SHELL {

class PROGRAM_SERVICE_PLANE : public AIRFIELD_SERVICES::SERVICE_PLANE {
public:
    explicit PROGRAM_SERVICE_PLANE(PLANES::PLAYER_PLANE& plane) : plane_(plane) {}

    float CurrentFuel() override;
    float FuelCapacity() override;
    float OrderedFuel() override;
    float FullAmmunition() override;
    float CurrentPayload() override;
    float OrderedPayload() override;
    int Cost() override;
    int HealthPercent() override;
    int Camp() override;
    VECTOR3 Position() override;
    bool Excluded() override;
    int AirfieldScene() override;

    void StopEngines() override;
    void Repair(bool refit) override;
    void SendStateMessage() override;
    void RefitKeepFuelDamage() override;
    void SetFuel(float fuel) override;
    void SetFuelAboveBase(float fuel) override;
    bool FuelDamaged() override;
    void RepairFuelDamage() override;
    void RefitKeepArmamentDamage() override;
    void SetAmmunition(float ammunition) override;
    void AddAmmunition(float ammunition) override;
    bool ArmamentDamaged() override;
    void RepairArmamentDamage() override;
    void MarkRearmed() override;

    int Role() override;
    bool TypeCarriesCargo() override;
    float Speed() override;
    bool LoadCargo() override;
    int CargoType() override;
    int Paratroopers() override;
    void Goods(float amounts[3]) override;
    void UnloadCargo() override;
    void SetGoods(const float amounts[3], float taken[3]) override;
    int SetParatrooperWeight(float weight) override;

private:
    PLANES::PLAYER_PLANE& plane_;
};

}  // namespace SHELL
