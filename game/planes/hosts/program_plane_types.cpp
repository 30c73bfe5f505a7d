/*
 * Connects the plane type list and the planes' model requests to the program-wide PRELOADED_MODELS
 * and TRACER_MODEL. PreloadModels and PreloadProjectiles fill them, ReleasePreloads frees both,
 * and the kept-model lookups read from the first.
 */
#include "planes/hosts/program_plane_types.h"

#include <string>
#include <vector>

#include "mission/weapons/preloaded_models.h"
#include "mission/weapons/tracer_draw.h"

namespace PLANES {

void PROGRAM_PLANE_TYPES::PreloadModels(int enabled) {
    std::vector<std::string> models;
    // Types without info or without a model name are left out, so the list can be shorter than
    // PlaneTypeCount().
    for (int i = 0; i < PlaneTypeCount(); ++i)
        if (const PLANES::PLN_INFO* info = ByIndex(i); info != nullptr && info->record.modelName != nullptr)
            models.emplace_back(info->record.modelName);
    // The names are passed even when enabled is 0; the flag travels with them.
    PRELOADED_MODELS::Program().LoadPreloadedModels(enabled != 0, models);
}

void PROGRAM_PLANE_TYPES::PreloadProjectiles() {
    TRACER_MODEL::Program().Load();
}

void PROGRAM_PLANE_TYPES::ReleasePreloads() {
    PRELOADED_MODELS::Program().FreePreloadedModels();
    TRACER_MODEL::Program().Free();
}

const OBJECT* PROGRAM_PLANE_KEPT_MODELS::FireModel(int size) {
    return PRELOADED_MODELS::Program().GetPreloadedFireModel(size);
}

const OBJECT* PROGRAM_PLANE_KEPT_MODELS::StoreModel(PLANES::PLOAD::KIND kind, int row, int column) {
    const PRELOADED_MODELS& kept = PRELOADED_MODELS::Program();
    switch (kind) {
        case PLANES::PLOAD::kBomb:
            return kept.GetPreloadedBombModel(row, column);
        case PLANES::PLOAD::kRocket:
            return kept.GetPreloadedRocketModel(row, column);
        case PLANES::PLOAD::kDropTank:
            return kept.GetPreloadedDropTankModel(row, column);
        case PLANES::PLOAD::kTorpedo:
            return kept.GetPreloadedTorpedoModel(row, column);
    }
    // A kind outside the four cases has no kept model and yields null.
    return nullptr;
}

}  // namespace PLANES
