/*
 * Puts models into the main scene of the current terrain world and records the ones it loaded
 * itself, so they can be taken out and deleted together. The world is looked up anew on each call.
 * When there is none, additions do nothing, while removals still drop the record and delete on
 * request.
 */
#include "world/terrain_world/terrain_object_world.h"

#include <algorithm>

#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "scene/objects/scene_object.h"
#include "scene/view/scene.h"
#include "world/objects/object_models.h"
#include "world/terrain_world/trn_world.h"

namespace TERRAIN_WORLD {

namespace {

SCENE* MainScene() {
    TRN_WORLD* world = TRN_WORLD::Current();
    return world != nullptr ? &world->MainScene() : nullptr;
}

}  // namespace

TERRAIN_OBJECT_WORLD::~TERRAIN_OBJECT_WORLD() {
    Clear();
}

// The model is not recorded in placed_, so Clear neither removes nor deletes it.
void TERRAIN_OBJECT_WORLD::AddCamDependedObject(OBJECT* model) {
    if (model != nullptr && MainScene() != nullptr)
        MainScene()->AddObject(model);
}

void TERRAIN_OBJECT_WORLD::DeleteCamDependedObject(OBJECT* model, bool destroy) {
    if (model == nullptr)
        return;
    if (SCENE* scene = MainScene())
        scene->RemoveObject(model);
    // The record goes before the delete, or Clear would later delete the same pointer again. With
    // destroy false a model loaded here leaves placed_ too, so from then on the caller has to
    // delete it.
    const auto kept = std::find(placed_.begin(), placed_.end(), model);
    if (kept != placed_.end())
        placed_.erase(kept);
    if (destroy)
        delete model;
}

void TERRAIN_OBJECT_WORLD::AddSecondSceneObject(OBJECT* model) {
    if (TRN_WORLD* world = TRN_WORLD::Current(); world != nullptr && model != nullptr)
        world->AddObjectsSceneObject(model);
}

void TERRAIN_OBJECT_WORLD::DeleteSecondSceneObject(OBJECT* model, bool destroy) {
    if (TRN_WORLD* world = TRN_WORLD::Current(); world != nullptr && model != nullptr)
        world->RemoveObjectsSceneObject(model);
    if (destroy)
        delete model;
}

OBJECT* TERRAIN_OBJECT_WORLD::CreateObjectModel(const char* modelName, const MATRIX4& matrix) {
    SCENE* scene = MainScene();
    // Checked before loading, so that no model is loaded without a scene to hold it.
    if (scene == nullptr)
        return nullptr;
    OBJECT* model = nullptr;
    try {
        model = OBJECT_MODELS::Current().Load(modelName, INTERFACE_OBJECT::kWorldCategory);
    } catch (const CORE::Exception& error) {
        // A missing or broken model leaves its object without one.
        DebugLogPrintf(nullptr, "Model %s not placed: %s\n", modelName, error.Message().c_str());
        return nullptr;
    }
    if (model == nullptr)
        return nullptr;
    model->SetLocalMatrix(matrix);
    scene->AddObject(model);
    placed_.push_back(model);
    return model;
}

void TERRAIN_OBJECT_WORLD::Clear() {
    if (placed_.empty())
        return;
    SCENE* scene = MainScene();
    for (OBJECT* model : placed_) {
        // Without a scene the models are still deleted, since placed_ owns them either way.
        if (scene != nullptr)
            scene->RemoveObject(model);
        delete model;
    }
    placed_.clear();
}

}  // namespace TERRAIN_WORLD
