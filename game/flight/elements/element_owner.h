#pragma once

// What an element of the tree reaches of its owner, the flight model: the
// model's plain fields and realism options, its type data, and the few
// operations an element asks of it (a child made from a record, an engine
// or fuel tank entered in the model's slots, the damage mark, the mounting,
// the wing and cargo losses). PLN_PHYS implements it; the elements include
// this header rather than the model's, so the element tree stands below
// the model that owns it.

#include <cstdint>

#include "flight/data/realism_options.h"
#include "flight/model/plane_fields.h"

class PLN_ELEM;
class PLN_FUEL;
class PLN_MOUNTING;
struct PLN_PHYS_DATA;

class PLN_ELEM_OWNER : public PLN_PHYS_OPTIONS, public PLN_PHYS_FIELDS {
public:
    // The type's physics data; null before the set-up.
    virtual const PLN_PHYS_DATA* TypeData() const = 0;
    // A new element of a record's type (2 to 10) below parent, owned by this
    // model and built by the caller; null for any other type.
    virtual PLN_ELEM* MakeElement(std::int32_t recordType, PLN_ELEM* parent) = 0;
    // An element of the tree took damage.
    virtual void MarkDamaged() = 0;
    virtual PLN_MOUNTING* OwnerMounting() const = 0;
    // How far an undercarriage leg (0 .. 2) is down, 0 .. 1.
    virtual float GetGearLegExtension(int leg) const = 0;
    // Enters an engine in the first empty slot; false when all are taken.
    virtual bool EnterEngine(PLN_ELEM* engine) = 0;
    // A fuel tank's build: its capacity into its group, the tank into the list.
    virtual void RegisterFuelTank(PLN_FUEL* tank) = 0;
    // The inertias after a fuselage's damage; the inertias, ailerons and
    // condition after a wing's.
    virtual void UpdateFuselageDamageEffects() = 0;
    virtual void UpdateWingDamageEffects() = 0;
    // count cargo units lost to a hit.
    virtual void OnCargoLost(int count) = 0;

protected:
    PLN_ELEM_OWNER() = default;
    PLN_ELEM_OWNER(const PLN_ELEM_OWNER&) = default;
    PLN_ELEM_OWNER& operator=(const PLN_ELEM_OWNER&) = default;
    ~PLN_ELEM_OWNER() = default;
};
