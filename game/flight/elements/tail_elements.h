#pragma once

// The tail's damage: the horizontal tail halves (type 9) and the fins
// (type 8). Hits lower the stabiliser and fin areas the step's tail forces
// use, break surfaces off at their sections and jam or lose the elevator and
// the rudder through the model's state flags, which the control filters read.
// An id bit 0x1 names a left, 0x2 a right element; a tail half counts as a
// side only on a single fuselage, a fin only with two or three fins.

#include "flight/elements/element.h"

class PLN_HTAIL : public PLN_ELEM {
public:
    PLN_HTAIL(PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_HTAIL(const PLN_HTAIL& source, PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_ELEM_OWNER* owner) const override;
    // The base build with the tail's limits.
    bool Build(std::int32_t record) override;
    bool ApplyHit(float damage, int kind, const VECTOR3* point) override;
    bool IsHitAt(const VECTOR3*) const override { return false; }
    void UpdateDamageState() override;
    void Update() override;
    void ApplyLoads() override {}

private:
    bool IsLeft() const;
    bool IsRight() const;
    // Breaks the half off at its section (left or right).
    void BreakHalf(bool left);
    // The elevator and both halves gone.
    void LoseElevator();
    float BreakScale() const;
};

class PLN_VTAIL : public PLN_ELEM {
public:
    PLN_VTAIL(PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_VTAIL(const PLN_VTAIL& source, PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_ELEM_OWNER* owner) const override;
    bool Build(std::int32_t record) override;
    bool ApplyHit(float damage, int kind, const VECTOR3* point) override;
    bool IsHitAt(const VECTOR3*) const override { return false; }
    void UpdateDamageState() override;
    void Update() override;
    void ApplyLoads() override {}

private:
    // 0 centre, 1 left, 2 right (the order of finAreas).
    int Side() const;
    void LoseRudder();
};

// The lost-parts bits of the fins a tail kind has (1, 2 or 3 fins).
std::uint32_t FinLossBits(int tailKind);
