/*
 * Loads the model whose file name a game text holds. A missing or empty name gives null silently;
 * a refused or failed load gives null with a log line.
 */
#include "units/unit_model_files.h"

#include <exception>
#include <string>

#include "core/base/debug_log.h"
#include "files/game_texts.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"
#include "units/ships/ship_types.h"

namespace AI {

OBJECT* LoadUnitModelText(std::int32_t text, const char* what) {
    const char* name = text > 0 ? GAME::GameText(text) : nullptr;
    const std::string file = name != nullptr ? name : "";
    if (file.empty())
        return nullptr;
    if (!InsideDataTree(file.c_str())) {
        DebugLogPrintf(GetDebugLog(), "%s %s refused: outside the game data\n", what, file.c_str());
        return nullptr;
    }
    try {
        // A std::exception from the loader ends here, so one bad model file costs the caller only
        // a null.
        return LoadCorpus(file.c_str(), OBJECT::RootName(), OBJECT::RootIntentionName());
    } catch (const std::exception& failure) {
        DebugLogPrintf(GetDebugLog(), "%s %s not loaded: %s\n", what, file.c_str(), failure.what());
        return nullptr;
    }
}

}  // namespace AI
