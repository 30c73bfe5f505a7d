// The world's settings script as the game data brings it: the input, stored
// as the data tool stores a prepared text, run restricted over a variable and
// a command of the console.

#include <string>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "files/read_file_system.h"
#include "fuzz_engine.h"
#include "gamedata/archive_writer.h"
#include "gamedata/prepared_data.h"
#include "world/world_settings.h"

namespace {

int value;

void RegisterOnce() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    CONSOLE::RegisterVariable("fz_value", "", CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&value));
    CONSOLE::RegisterVariable("fz_command", "", CONSOLE::CALL_WRAPPER1([](const CORE::STRING&) {}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RegisterOnce();
    const std::string input(reinterpret_cast<const char*>(data), size);
    GAMEDATA::ARCHIVE_WRITER archive;
    archive.AddFile(GAME_SETTINGS::kWorldSettingsFile, GAMEDATA::Scrambled(input));
    FUZZ::FreshMemoryFolder();
    const std::string bytes = archive.Write(1);
    FUZZ::PutFile("settings.all", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (GAME::RFILE_SYSTEM::Mount("settings.all") != 0)
        GAME_SETTINGS::RunWorldSettings();
    GAME::RFILE_SYSTEM::UnmountAll();
    GAME_SETTINGS::RunWorldSettingLine(input.c_str());
    return 0;
}
