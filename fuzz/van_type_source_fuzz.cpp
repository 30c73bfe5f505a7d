// A van type's text source "*.vni.txt": keys, sections and numbers; what it
// accepts the writer turns into a file the units' reader takes.

#include <cstdint>
#include <string>

#include "fuzz_engine.h"
#include "gamedata/train_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    GAMEDATA::VAN_TYPE_FILE type;
    std::string error;
    if (!GAMEDATA::ReadVanTypeSource(std::string(reinterpret_cast<const char*>(data), size), &type, &error))
        return 0;
    const std::string bytes = GAMEDATA::WriteVanType(type);
    if (bytes.size() != static_cast<std::size_t>(GAMEDATA::kVanTypeHeadBytes) +
                            static_cast<std::size_t>(GAMEDATA::kVanGunRecordBytes) * type.guns.size())
        __builtin_trap();
    return 0;
}
