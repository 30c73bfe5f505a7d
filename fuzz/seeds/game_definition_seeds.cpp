// Seeds of the game definitions (a configuration text and a patch of the
// packed form's name), of the cost table (message 96 bodies) and of the
// mission extra parameters' values.

#include <string>

#include "game_definition_fuzz.h"
#include "seeds.h"

namespace SEEDS {

void WriteGameDefinitionSeeds() {
    using namespace GAME_DEFINITION_FUZZ;
    Save("game_definition", "config", std::string(1, static_cast<char>(kConfig)) + PlainConfig(kBaseConfig));
    // The name's first letter (after the version, three words and "01-34",
    // the two 16-bit indices).
    Save("game_definition", "patched_name",
         std::string(1, static_cast<char>(kPatchedForm)) + std::string("\x17\0X", 3));
    Save("game_definition", "patched_tail",
         std::string(1, static_cast<char>(kPatchedForm)) + std::string("\xF0\0\xFF\xFF", 4));

    // Saved arena files: the head alone, another version, the mark with a
    // form's first byte.
    const std::string head("Custom Arenav\0\0\0", 16);
    Save("saved_arena", "head_only", head);
    Save("saved_arena", "other_version", head.substr(0, 12) + std::string("w\0\0\0", 4) + "v");
    Save("saved_arena", "form_byte", head + "v");

    // Message 96 bodies: a skipped byte, seven values, runs of records.
    std::string body =
        std::string(1, '\0') + std::string("\x01\x00\x02\x00\x03\x00\x04\x00\x05\x00\x06\x00\x07\x00", 14);
    Save("cost_table", "no_runs", body);
    body += std::string("\x0A\x02", 2) + std::string(21, '\x11');
    body += std::string("\xFE\x02", 2) + std::string(21, '\x22');
    Save("cost_table", "runs", body);

    // Extra parameter values: camp lists, named items, count ranges.
    Save("mission_extra_params", "camps", "GE,,SU,");
    Save("mission_extra_params", "named_items", "Tanks:T,Ships:S,:x,Jeep");
    Save("mission_extra_params", "range", "2-5");
    Save("mission_extra_params", "huge_range", "0-2000000000");
}

}  // namespace SEEDS
