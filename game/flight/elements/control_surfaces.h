#pragma once

// The control surfaces' damage: ailerons (type 7) and flaps (type 6). Hits
// lower the aileron areas and the flaps' effectiveness, jam or lose the
// ailerons and flaps through the model's state flags, and a damaged flap
// takes lift away with a roll and yaw moment every step. An id bit 0x1 names
// the left, 0x2 the right surface; a flap with neither is the centre one.

#include "flight/elements/element.h"

class PLN_AILERON : public PLN_ELEM {
public:
    PLN_AILERON(PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_AILERON(const PLN_AILERON& source, PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_ELEM_OWNER* owner) const override;
    bool Build(std::int32_t record) override;
    bool ApplyHit(float damage, int kind, const VECTOR3* point) override;
    bool IsHitAt(const VECTOR3* point) const override;
    void UpdateDamageState() override;
    // Its own state only: the children are not visited.
    void Update() override;
    void ApplyLoads() override {}

private:
    bool Left() const { return (id & 0x1) != 0; }
    std::uint32_t OwnLostBit() const;
    std::uint32_t OtherLostBit() const;
    float& OwnArea() const;
    float AileronEffect() const;
};

class PLN_FLAP : public PLN_ELEM {
public:
    PLN_FLAP(PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_FLAP(const PLN_FLAP& source, PLN_ELEM* parent, PLN_ELEM_OWNER* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_ELEM_OWNER* owner) const override;
    bool Build(std::int32_t record) override;
    bool ApplyHit(float damage, int kind, const VECTOR3* point) override;
    bool IsHitAt(const VECTOR3* point) const override;
    void UpdateDamageState() override;
    // The jam's hold, the loss of a broken flap and the lift it takes.
    void Update() override;
    // The roll and yaw moments of a side flap's lost lift.
    void ApplyLoads() override;

    // The lift the damaged flap removed in this step (N).
    float liftLoss = 0.0f;

private:
    // -1 left, +1 right, 0 centre.
    int Side() const;
    std::uint32_t LostBit() const;
};
