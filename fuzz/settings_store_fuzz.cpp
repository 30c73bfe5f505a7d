// The settings store file: read values and keys of the stored text, then
// write one value (which keeps every other line) and read it back.

#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_engine.h"
#include "platform/storage/settings_store.h"

namespace {

const char* const kKeys[] = {
    "Software\\Tiv\\OxlinEngine\\CurrentVersion\\Settings\\Common",
    "Software\\Tiv\\OxlinEngine\\CurrentVersion\\Settings\\Mandatory",
    "Software\\Tiv\\OxlinEngine\\CurrentVersion",
    "a\\b",
};
const char* const kNames[] = {"vfslog", "name", "a", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(platform::SettingsStorePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (const char* key : kKeys) {
        platform::SettingsKeyExists(key);
        for (const char* name : kNames) platform::ReadSettingsValue(key, name);
    }
    const std::string value = " fuzz \\ value = 1 ";
    if (platform::WriteSettingsValue(kKeys[0], "fuzz", value) &&
        platform::ReadSettingsValue(kKeys[0], "fuzz") != value)
        std::abort();  // a write reported done must read back
    return 0;
}
