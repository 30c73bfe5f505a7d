/*
 * Loads a cockpit in two stages, the text description first and then the model picked from it by
 * the plane-detail setting, and finds the draw controller in a loaded model. A failed load comes
 * back as null, which CockpitController accepts, so the two calls can be chained.
 */
#include "sortie/player/cockpit_files.h"

#include <string>

#include "cockpit/cockpit_descr.h"
#include "cockpit/cockpit_draw_controller.h"
#include "cockpit/cockpit_elements.h"
#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "files/text_buffer.h"
#include "prefs/game_config.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"
#include "world/objects/object_models.h"

namespace SORTIE {

OBJECT* LoadCockpitFiles(const char* name, COCKPIT::COCKPIT_DESCR& descr) {
    if (name == nullptr || *name == '\0')
        return nullptr;
    GAME::TEXT_BUFFER buffer;
    if (buffer.LoadFile(name, 1) == 0) {
        DebugLogPrintf(nullptr, "Cockpit description %s not found\n", name);
        return nullptr;
    }
    std::string error;
    if (!COCKPIT::ReadCockpitDescr(buffer.Data(), static_cast<std::size_t>(buffer.Size()), descr, error)) {
        DebugLogPrintf(nullptr, "Cockpit description %s refused: %s\n", name, error.c_str());
        return nullptr;
    }
    const std::string& model = COCKPIT::ChooseCockpitModel(descr, GameConfig().planeDetail);
    OBJECT* loaded = nullptr;
    try {
        // The scope lives inside the try block, so it has ended before the handler or any later
        // step runs.
        MODEL_LOAD_SCOPE scope(INTERFACE_OBJECT::kReloadCategory);
        loaded = OBJECT_MODELS::Current().Load(model.c_str(), INTERFACE_OBJECT::kReloadCategory);
    } catch (const CORE::Exception& failure) {
        DebugLogPrintf(nullptr, "Cockpit model %s not loaded: %s\n", model.c_str(), failure.what());
        return nullptr;
    }
    // By now descr has been filled, so callers must go by the returned pointer and not by descr.
    if (loaded == nullptr)
        return nullptr;
    loaded->clipFlag = 0;
    DebugLogPrintf(nullptr, "Cockpit %s: model %s\n", name, model.c_str());
    return loaded;
}

const COCKPIT::CBN_DRAW_CNTRL* CockpitController(OBJECT* model) {
    if (model == nullptr)
        return nullptr;
    OBJECT::CONTROLLERS found;
    model->CollectControllers(COCKPIT::CBN_DRAW_CNTRL::kTypeName, found);
    // The first controller found is used; the cast relies on the search by type name.
    return found.IsEmpty() ? nullptr : static_cast<const COCKPIT::CBN_DRAW_CNTRL*>(found[0]);
}

}  // namespace SORTIE
