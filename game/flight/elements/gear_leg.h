#pragma once

// An undercarriage leg's damage (type 10): a hit or a broken wing or
// fuselage section jams the leg or tears it off, marked in the model's
// state flags, which the mounting and the undercarriage commands read. Its
// id names the leg: 0x1 the left main leg, 0x2 the right, neither the tail
// or nose leg. It does not move the leg.

#include "flight/elements/element.h"

class PLN_GEAR : public PLN_ELEM {
public:
    PLN_GEAR(PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_GEAR(const PLN_GEAR& source, PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_ELEM_OWNER* owner) const override;

    bool ApplyHit(float damage, int kind, const VECTOR3* point) override;
    bool IsHitAt(const VECTOR3* point) const override;
    void UpdateDamageState() override;
    void Update() override;
    void ApplyLoads() override {}

    // 0 left main, 1 right main, 2 the third leg.
    int Leg() const;

private:
    std::uint32_t JammedBit() const;
    std::uint32_t LostBit() const;
    void MarkLost();
    bool FixedUndercarriage() const;
};
