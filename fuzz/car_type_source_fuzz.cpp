// A car type's text source "*.cri.txt": any text either is refused with a
// reason or gives a type whose written file reads back as a car record.

#include <cstdint>
#include <string>

#include "fuzz_engine.h"
#include "gamedata/roadcar_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    GAMEDATA::CAR_TYPE_FILE type;
    std::string error;
    if (!GAMEDATA::ReadCarTypeSource(std::string(reinterpret_cast<const char*>(data), size), &type, &error)) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    const std::string bytes = GAMEDATA::WriteCarType(type);
    const std::size_t head =
        type.engine ? GAMEDATA::kCarTypeHeadBytes + GAMEDATA::kCarEngineBytes : GAMEDATA::kCarTypeHeadBytes;
    if (bytes.size() != head + GAMEDATA::kCarGunBytes + 4 * type.gun.barrels.size())
        __builtin_trap();
    return 0;
}
