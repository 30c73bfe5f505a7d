/*
 * Keeps the list of tank types and builds tanks from them. Load fills the list through Add, and
 * Create looks a type up by name, numbers the new tank within its type and gives it a footprint
 * and a free place. The build count and the model's box live in the type and are shared by its
 * tanks.
 */
#include "units/tanks/tank_types.h"

#include <strings.h>

#include "core/base/debug_log.h"
#include "units/unit_type_files.h"

namespace AI {

int TANK_TYPES::Load(const char* folder) {
    // Pointers got earlier from Find or FindByNumber are dead after this.
    types_.clear();
    ForEachUnitTypeFile(folder, "*.tki",
                        [this](const std::string& stem, const std::uint8_t* data, std::size_t size,
                               const char*) { Add(stem, data, size); });
    return Count();
}

bool TANK_TYPES::Add(const std::string& name, const std::uint8_t* data, std::size_t size) {
    auto type = std::make_unique<TYPE>();
    type->name = name;
    std::string error;
    // A refused file is logged and left out, and loading goes on with the next.
    if (data == nullptr || !type->record.Read(data, size, &error)) {
        DebugLogPrintf(GetDebugLog(), "Tank type \"%s\" refused: %s\n", name.c_str(),
                       data == nullptr ? "no data" : error.c_str());
        return false;
    }
    types_.push_back(std::move(type));
    return true;
}

TANK_TYPES::TYPE* TANK_TYPES::Find(const std::string& name) {
    // Case does not matter, and of two types with one name the first added is found.
    for (const auto& type : types_)
        if (strcasecmp(type->name.c_str(), name.c_str()) == 0)
            return type.get();
    return nullptr;
}

TANK_TYPES::TYPE* TANK_TYPES::FindByNumber(int typeNumber) {
    for (const auto& type : types_)
        if ((type->record.TypeNumber() & 0xFF) == typeNumber)
            return type.get();
    return nullptr;
}

std::unique_ptr<TANK> TANK_TYPES::Create(const std::string& name, const VECTOR3& p, const VECTOR3& d,
                                         int side) {
    TYPE* type = Find(name);
    if (type == nullptr || side < -1 || side >= TANK::kCountries)
        return nullptr;
    // The tank gets the count from before the increment, so the first of a type gets 0.
    auto tank = std::make_unique<TANK>(type->record, p, d, type->built++, side);
    tank->name = type->name;
    // The model is asked once per type; a failure is remembered too and not tried again.
    if (!type->boxAsked) {
        type->boxAsked = true;
        type->boxKnown = TankModelBox(type->record, type->box);
        if (type->boxKnown)
            DebugLogPrintf(GetDebugLog(), "Tank footprint: %s %.1f x %.1f from its model\n",
                           type->name.c_str(), static_cast<double>(2.0f * type->box.halfX),
                           static_cast<double>(2.0f * type->box.halfY));
    }
    if (type->boxKnown)
        tank->SetFootprint(type->box.centreX, type->box.centreY, type->box.halfX, type->box.halfY);
    tank->PlaceAt(p, d);
    // The tank may end up away from p, so callers should read its position back.
    tank->MoveToFreePlace();  // clear of the units and objects already standing
    return tank;
}

}  // namespace AI
