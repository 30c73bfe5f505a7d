// The text sources of a ship type's files, each read as every kind of
// source: an accepted source writes a record of its kind's size (the type,
// box and sections records) or at least a hull header.

#include <cstdint>
#include <string>

#include "fuzz_engine.h"
#include "gamedata/ship_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const struct {
        const char* name;
        std::size_t bytes;
    } kinds[] = {
        {"a.spd.txt", 56}, {"a.box.txt", 44}, {"a.sec.txt", 76}, {"a.hul.txt", 0}, {"a.wak.txt", 28}};
    for (const auto& kind : kinds) {
        std::string name, stored, error;
        if (!GAMEDATA::PrepareShipSource(kind.name, text, &name, &stored, &error))
            continue;
        if (kind.bytes != 0 ? stored.size() != kind.bytes : stored.size() < 60)
            __builtin_trap();
    }
    return 0;
}
