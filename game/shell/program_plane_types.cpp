/*
 * Passes the model names of the plane type list to the program's preloaded models and has them
 * freed again.
 */
#include "shell/program_plane_types.h"

#include <string>
#include <vector>

#include "mission/preloaded_models.h"

namespace SHELL {

void PROGRAM_PLANE_TYPES::PreloadModels(int enabled) {
    std::vector<std::string> models;
    // Types without an info or a model name are skipped. The names are collected even when
    // preloading is off; the flag goes along with them.
    for (int i = 0; i < PlaneTypeCount(); ++i)
        if (const PLANES::PLN_INFO* info = ByIndex(i); info != nullptr && info->record.modelName != nullptr)
            models.emplace_back(info->record.modelName);
    PRELOADED_MODELS::Program().LoadPreloadedModels(enabled != 0, models);
}

void PROGRAM_PLANE_TYPES::ReleasePreloads() {
    PRELOADED_MODELS::Program().FreePreloadedModels();
}

}  // namespace SHELL
