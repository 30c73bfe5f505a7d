#pragma once

// A fuel tank (type 4): its id's bits name its group (0x1 A, 0x2 B, 0x800 C,
// none D, the main group; 0x4 pins it there when four tanks regroup), its
// param is its capacity in kg. Its build registers it with the flight model.

#include "flight/element.h"

// The flight model's group slots, in its order: A, B, D, C.
enum FUEL_GROUP : int { kFuelGroupA = 0, kFuelGroupB = 1, kFuelGroupD = 2, kFuelGroupC = 3 };

FUEL_GROUP FuelGroupOfId(std::uint16_t id);

class PLN_FUEL : public PLN_ELEM {
public:
    PLN_FUEL(PLN_ELEM* parent, PLN_PHYS* owner);
    PLN_FUEL(const PLN_FUEL& source, PLN_ELEM* parent, PLN_PHYS* owner);
    PLN_ELEM* Clone(PLN_ELEM* parent, PLN_PHYS* owner) const override;
    // The base build, then the tank's limits and its registration: its
    // capacity becomes its group's capacity and content, and it enters the
    // model's tank list while fewer than four are there.
    bool Build(std::int32_t record) override;

    float Capacity() const { return ParamFloat(); }

    FUEL_GROUP group = kFuelGroupD;
    bool mainGroup = true;
    bool burning = false;
    bool leaking = false;
};
