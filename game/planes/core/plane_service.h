#pragma once

// A plane as the airfield services see it (PLANE_SERVICE, the services'
// SERVICE_PLANE): its fuel, ammunition, stores and cargo, and the refill
// operations the service answer carries out on it, in the plane's terms
// (re-fitting drop tanks, re-arming ordnance, setting or topping up fuel
// and gun ammunition, the load-state message).

#include "world/airfield/airfield_player.h"

namespace PLANES {

class PLANE;

class PLANE_SERVICE : public AIRFIELD_SERVICES::SERVICE_PLANE {
public:
    explicit PLANE_SERVICE(PLANE& plane) : plane_(plane) {}
    PLANE& Plane() const { return plane_; }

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
    // Full fuel: the drop tanks asked for go back on.
    void RefitKeepFuelDamage() override;
    void SetFuel(float fuel) override;
    void SetFuelAboveBase(float fuel) override;
    // Fuel granted as a total: drop tanks asked for are taken off.
    bool FuelDamaged() override;
    void RepairFuelDamage() override;
    // Full ammunition: the ordnance asked for goes back on.
    void RefitKeepArmamentDamage() override;
    void SetAmmunition(float ammunition) override;
    void AddAmmunition(float ammunition) override;
    // Ammunition granted as a total: ordnance asked for is taken off.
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
    PLANE& plane_;
};

}  // namespace PLANES
