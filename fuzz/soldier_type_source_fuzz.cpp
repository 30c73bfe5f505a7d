// A soldier type's text source "*.sdi.txt": any text either is refused with
// a reason or gives a type whose written file is 152 bytes.

#include <cstdint>
#include <string>

#include "fuzz_engine.h"
#include "gamedata/soldier_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    GAMEDATA::SOLDIER_TYPE_FILE type;
    std::string error;
    if (!GAMEDATA::ReadSoldierTypeSource(std::string(reinterpret_cast<const char*>(data), size), &type,
                                         &error)) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    if (GAMEDATA::WriteSoldierType(type).size() != GAMEDATA::kSoldierTypeBytes)
        __builtin_trap();
    return 0;
}
