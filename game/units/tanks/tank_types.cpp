#include "units/tanks/tank_types.h"

#include <strings.h>

#include "core/base/debug_log.h"
#include "files/read_file_system.h"

namespace AI {

namespace {

// "AIUNITS\MediumTank.tki" -> "MediumTank".
std::string StemOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = stem.rfind('.');
    if (dot != std::string::npos)
        stem.resize(dot);
    return stem;
}

}  // namespace

int TANK_TYPES::Load(const char* folder) {
    types_.clear();
    GAME::RFILE_FIND find;
    for (const GAME::RFILE_SYSTEM::FILE_ENTRY* file = find.Begin(folder, "*.tki"); file != nullptr;
         file = find.Next()) {
        const auto size = file->size < 0 ? std::size_t{0} : static_cast<std::size_t>(file->size);
        Add(StemOf(file->path.c_str()), file->data, size);
    }
    return Count();
}

bool TANK_TYPES::Add(const std::string& name, const std::uint8_t* data, std::size_t size) {
    auto type = std::make_unique<TYPE>();
    type->name = name;
    std::string error;
    if (data == nullptr || !type->record.Read(data, size, &error)) {
        DebugLogPrintf(GetDebugLog(), "Tank type \"%s\" refused: %s\n", name.c_str(),
                       data == nullptr ? "no data" : error.c_str());
        return false;
    }
    types_.push_back(std::move(type));
    return true;
}

TANK_TYPES::TYPE* TANK_TYPES::Find(const std::string& name) {
    for (const auto& type : types_)
        if (strcasecmp(type->name.c_str(), name.c_str()) == 0)
            return type.get();
    return nullptr;
}

std::unique_ptr<TANK> TANK_TYPES::Create(const std::string& name, const VECTOR3& p, const VECTOR3& d,
                                         int side) {
    TYPE* type = Find(name);
    if (type == nullptr || side < -1 || side >= TANK::kCountries)
        return nullptr;
    auto tank = std::make_unique<TANK>(type->record, p, d, type->built++, side);
    tank->name = type->name;
    tank->PlaceAt(p, d);
    return tank;
}

}  // namespace AI
