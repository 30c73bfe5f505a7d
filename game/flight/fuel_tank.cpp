/*
 * Builds and clones fuel tanks for the flight model. The build reads the base element's record
 * first, because the group and the limits are worked out from the id and values it leaves.
 */
#include "flight/fuel_tank.h"

#include "flight/plane_physics.h"

FUEL_GROUP FuelGroupOfId(std::uint16_t tankId) {
    // The first matching bit wins: an id with both 0x1 and 0x2 goes to group A.
    if ((tankId & 0x1) != 0)
        return kFuelGroupA;
    if ((tankId & 0x2) != 0)
        return kFuelGroupB;
    if ((tankId & 0x800) != 0)
        return kFuelGroupC;
    return kFuelGroupD;
}

PLN_FUEL::PLN_FUEL(PLN_ELEM* parentElement, PLN_PHYS* ownerModel)
    : PLN_ELEM(parentElement, ownerModel, kElemPlaceholder) {
    type = kElemFuelTank;
}

// Burning and leaking are not copied, so a clone starts with both false.
PLN_FUEL::PLN_FUEL(const PLN_FUEL& source, PLN_ELEM* parentElement, PLN_PHYS* ownerModel)
    : PLN_ELEM(source, parentElement, ownerModel), group(source.group), mainGroup(source.mainGroup) {}

PLN_ELEM* PLN_FUEL::Clone(PLN_ELEM* parentElement, PLN_PHYS* ownerModel) const {
    return new PLN_FUEL(*this, parentElement, ownerModel);
}

namespace {
template <class T>
T Limit(T value, T low, T high) {
    return value < low ? low : (value > high ? high : value);
}
}  // namespace

bool PLN_FUEL::Build(std::int32_t record) {
    if (!PLN_ELEM::Build(record))
        return false;
    group = FuelGroupOfId(id);
    damageWeight = Limit<std::uint8_t>(damageWeight, 5, 60);
    hitPoints = Limit<std::uint16_t>(hitPoints, 5, 500);
    hitChance = Limit<std::uint8_t>(hitChance, 3, 50);
    burning = leaking = false;
    // Registration comes last, when the group is already set.
    if (owner != nullptr)
        owner->RegisterFuelTank(this);
    return true;
}
