#pragma once

// A fuel tank (type 4): its id's bits name its group (0x1 A, 0x2 B, 0x800 C,
// none D, the main group; 0x4 pins it there when four tanks regroup), its
// param is its capacity in kg. Its build registers it with the flight model.
// The fuel is kept in the model's groups; the tank mirrors its group every
// step and carries the damage: hits make it leak, burn or explode, a leak or
// a fire drains the group, a broken wing or fuselage takes the tank with it,
// and fires go out by speed, slip and fuel left. Leaks and fires light the
// model's fire and smoke sources.

#include "flight/elements/element.h"

// The flight model's group slots, in its order: A, B, D, C.
enum FUEL_GROUP : int { kFuelGroupA = 0, kFuelGroupB = 1, kFuelGroupD = 2, kFuelGroupC = 3 };

FUEL_GROUP FuelGroupOfId(std::uint16_t id);

class PLN_FUEL : public PLN_ELEM {
public:
    PLN_FUEL(PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_FUEL(const PLN_FUEL& source, PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_ELEM_OWNER* owner) const override;
    // The base build, then the tank's limits and its registration: its
    // capacity becomes its group's capacity and content, and it enters the
    // model's tank list while fewer than four are there.
    bool Build(std::int32_t record) override;

    float Capacity() const { return ParamFloat(); }

    // Repair with refuel fills the tank and its group again.
    void Repair(int refuel) override;
    bool IsHitAt(const VECTOR3* point) const override;
    bool ApplyHit(float damage, int kind, const VECTOR3* point) override;
    void SetLeaking(bool on) override;
    void SetBurning(bool on) override;
    bool IsBurning() const override { return burning; }
    bool IsLeaking() const override { return leaking; }
    void UpdateDamageState() override {}
    // The group's content, the drain of a leak or fire, the fire going out,
    // and the loss with a broken wing or fuselage.
    void Update() override;
    // The fuel's weight on the airframe (with the PayloadWeight option).
    void ApplyLoads() override;

    // Where the tank sits: a left or right wing tank (an inner tank of a
    // four-tank layout is one too) and a fuselage tank.
    bool LeftTank() const;
    bool RightTank() const;
    bool FuselageTank() const;

    float contents = 0.0f;  // kg; the group's content after each update
    FUEL_GROUP group = kFuelGroupD;
    bool mainGroup = true;
    bool burning = false;
    bool leaking = false;

private:
    bool InnerTankLayout() const;
    // Lights a source at the tank, lowered by 0.2 (a wing source) or 0.25.
    void Light(std::uint32_t bit, bool fuselageSource);
    // The drain of a leak or fire; true when it emptied the tank.
    bool Drain();
    bool LostWithWing() const;
    bool LostWithFuselage() const;
    // The fire put out on an empty or lost tank, when the airflow can.
    bool FireBlownOut() const;
};
