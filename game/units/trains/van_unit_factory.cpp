/*
 * Turns a request for a van type into cars: an owner that is a train is lengthened in place, while
 * another owner only lends its position for a new train, which the adopter then takes over.
 */
#include "units/trains/van_unit_factory.h"

#include <utility>

namespace AI {

VAN_UNIT_FACTORY::VAN_UNIT_FACTORY(const VAN_TYPES& types, const VAN_TYPE& type, ADOPTER adopter)
    : types_(types), type_(type), adopter_(std::move(adopter)) {}

UNITI* VAN_UNIT_FACTORY::CreateUnit(UNITI* owner, int count, const char* name) {
    if (count < 1 || owner == nullptr)
        return nullptr;
    if (TRAIN* train = AsTrain(owner)) {
        types_.AddCars(*train, type_, count);
        return train;
    }
    const VECTOR3 p = owner->GetPosition();
    std::unique_ptr<TRAIN> train = types_.CreateTrain(type_, p.x, p.y, false, count);
    if (train == nullptr)
        return nullptr;
    // Side 0 is a valid country, so only a negative result leaves the side as CreateTrain made it.
    if (const int side = CountryFromUnitName(name); side >= 0 && train->Locomotive() != nullptr)
        train->SetSide(side);
    return adopter_(std::move(train));
}

}  // namespace AI
