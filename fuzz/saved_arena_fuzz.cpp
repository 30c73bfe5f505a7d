// Saved arena files as the new-arena wizard reads them: the head checks and
// the packed form behind them; a definition read is packed and read again
// (a read past the input, a refused own form or a hang is a finding).

#include <cstdlib>
#include <vector>

#include "arena_setup/wizard/saved_arenas.h"
#include "defs/arena_file.h"
#include "defs/game_def.h"
#include "fuzz_engine.h"
#include "game_definition_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ::StartEngine();
    GAME_DEFINITION_FUZZ::Prepare();
    if (size > static_cast<std::size_t>(ARENA_FILE::kLargestFile))
        return 0;
    // A copy of the exact length, so a read past the file is seen.
    const std::vector<std::uint8_t> bytes(data, data + size);
    UI::SAVED_ARENAS::READ_RESULT result =
        UI::SAVED_ARENAS::FromFileBytes(bytes.data(), static_cast<int>(bytes.size()));
    if ((result.definition != nullptr) == (result.message != 0))
        std::abort();  // a definition, or the reason there is none
    if (result.definition != nullptr) {
        const CORE::ARRAY<std::uint8_t> again = ARENA_FILE::Bytes(*result.definition);
        if (UI::SAVED_ARENAS::FromFileBytes(again.data(), again.Count()).definition == nullptr)
            std::abort();
    }
    return 0;
}
