// A tank type's text source "*.tki.txt": any text either is refused with a
// reason or gives a type whose written file has the head and 152 bytes a gun.

#include <cstdint>
#include <string>

#include "fuzz_engine.h"
#include "gamedata/tank_type_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    GAMEDATA::TANK_TYPE_FILE type;
    std::string error;
    if (!GAMEDATA::ReadTankTypeSource(std::string(reinterpret_cast<const char*>(data), size), &type,
                                      &error)) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    const std::string bytes = GAMEDATA::WriteTankType(type);
    if (bytes.size() != GAMEDATA::kTankTypeHeadBytes + GAMEDATA::kTankGunRecordBytes * type.guns.size())
        __builtin_trap();
    return 0;
}
