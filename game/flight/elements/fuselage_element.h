#pragma once

// A fuselage body (type 3): id 0 the main body or, on a twin-boom type, the
// centre nacelle; ids with bit 0x1 or 0x2 the left or right boom. Hits lose
// cargo units (an explosive cargo may blow up) and break off the tail or the
// nose, recorded as moved fuselage ends in the flight model's pending
// sections; a broken tail takes the tail surfaces and may start a fire, a
// broken nose the front engine. It wears down while the plane slides on the
// ground, and a lost tail or nose changes the pitching moment every step.

#include "flight/elements/element.h"

class PLN_FUSEL : public PLN_ELEM {
public:
    PLN_FUSEL(PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_FUSEL(const PLN_FUSEL& source, PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_ELEM_OWNER* owner) const override;
    // The base build, the fuselage's limits (shared between the bodies of a
    // multi-body type) and a default place along the body for a record at z 0.
    bool Build(std::int32_t record) override;
    bool ApplyHit(float damage, int kind, const VECTOR3* point) override;
    // Hits reach a fuselage only through its own rules.
    bool IsHitAt(const VECTOR3*) const override { return false; }
    // Acts on the committed sections only.
    void UpdateDamageState() override;
    void Update() override;
    void ApplyLoads() override;

private:
    int BodyCount() const;
    bool SectionBroken(std::uint16_t bit) const;
    // False when the hit blew the cargo up.
    bool HitCargo(int kind);
    void LoseCargoUnit();
    bool ShouldBreak(float damage) const;
    void BreakFront(float c);
    void BreakRear(float c);
    void LoseTail();
    void StartBoomFire();
    void WearOnGround();
};
