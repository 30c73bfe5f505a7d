#pragma once

// A van type as a unit type of the program's registry, found by its name
// ("loc-su" finds "loc"): a new train of count cars at the railway point
// nearest the owner (of the side the name's country ending gives, when the
// type is a locomotive), or count more cars for the owner when it is a
// train. The trains made go to the adopter, which owns and steps them.

#include <functional>
#include <memory>

#include "ai/framework/unit_factory.h"
#include "units/trains/van_types.h"

namespace AI {

class VAN_UNIT_FACTORY final : public UNITFACTORYI {
public:
    using ADOPTER = std::function<TRAIN*(std::unique_ptr<TRAIN>)>;
    VAN_UNIT_FACTORY(const VAN_TYPES& types, const VAN_TYPE& type, ADOPTER adopter);

    // Null for a count below 1, without an owner, or where no train can be made.
    UNITI* CreateUnit(UNITI* owner, int count, const char* name) override;
    const char* GetName() const override { return type_.name.c_str(); }

private:
    const VAN_TYPES& types_;
    const VAN_TYPE& type_;
    ADOPTER adopter_;
};

}  // namespace AI
