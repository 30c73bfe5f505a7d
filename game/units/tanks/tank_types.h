#pragma once

// The tank types of the game data: every "AIUNITS\*.tki" of the mounted
// archives (each record keeps its own copy of its bytes), known by the
// file's stem ("MediumTank"). A refused file is left
// out with a log line and the others still load. Each type counts the tanks
// built of it, which decides the guns the next one gets.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "units/tanks/tank_models.h"
#include "units/tanks/tank_unit.h"

namespace AI {

class TANK_TYPES {
public:
    struct TYPE {
        std::string name;
        TANK_TYPE_RECORD record;
        std::uint32_t built = 0;
        // Its model's box, asked for at its first tank.
        bool boxAsked = false, boxKnown = false;
        TANK_MODEL_BOX box;
    };

    // Reads the folder's type files (replacing what was loaded); the number loaded.
    int Load(const char* folder = "AIUNITS");
    // A type read from the bytes; false, with a log line, when refused.
    bool Add(const std::string& name, const std::uint8_t* data, std::size_t size);

    int Count() const { return static_cast<int>(types_.size()); }
    // The type of that name (case ignored), or null.
    TYPE* Find(const std::string& name);
    // The first loaded type whose type number's low byte is that, or null.
    TYPE* FindByNumber(int typeNumber);

    // A tank of the named type at p facing d, its footprint its model's box
    // where the model loads, moved clear of the units and objects standing;
    // null for an unknown type or a side outside 0..4 (-1: the type's
    // country).
    std::unique_ptr<TANK> Create(const std::string& name, const VECTOR3& p, const VECTOR3& d, int side = -1);

private:
    std::vector<std::unique_ptr<TYPE>> types_;
};

}  // namespace AI
