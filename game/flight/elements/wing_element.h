#pragma once

// A wing (type 2): its id says its side (0x1 left, 0x2 right). Hits break
// its outer part, recorded as a moved wing end in the flight model's
// pending sections, which cuts the wing's area, destroys the engines beyond
// the break and loses the airframe below half the span. It wears down while
// the plane slides on the ground, and a plane short of wing sinks.

#include "flight/elements/element.h"

class PLN_WING : public PLN_ELEM {
public:
    PLN_WING(PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_WING(const PLN_WING& source, PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_ELEM_OWNER* owner) const override;
    // The base build, then the wing's limits of damage weight, hit points
    // and hit chance (the last shared between the wings of a biplane).
    bool Build(std::int32_t record) override;
    bool ApplyHit(float damage, int kind, const VECTOR3* point) override;
    // A blast goes to one child not beyond the break, then to the wing.
    bool ApplyBlast(float damage, int kind, const VECTOR3* point) override;
    // Hits reach a wing only through its own rules.
    bool IsHitAt(const VECTOR3*) const override { return false; }
    void UpdateDamageState() override;
    void Update() override;

    bool IsLeft() const { return (id & 0x1) != 0; }
    // How far out the pending wing end lies: 102 for an intact wing.
    float BreakPercentage() const;

private:
    bool OwnSectionBroken() const;
    float& OwnArea() const;
    std::uint16_t OwnBit() const { return IsLeft() ? 0x1 : 0x2; }
    bool ShouldBreak(float damage) const;
    void Break();
    void DestroyOutboardEngines();
    void WearOnGround();
    void SinkShortOfWing();
};
