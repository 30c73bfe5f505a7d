/*
 * Sets global texture-loading state around a model load and hands out one replaceable service that
 * loads and steers models. Current answers the installed service or, while none is set, a static
 * fallback whose hooks do nothing. The installed pointer is only borrowed: replacing it deletes
 * nothing.
 */
#include "world/objects/object_models.h"

#include "base/texture_reduction.h"
#include "render/frontend/render_frontend.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"

namespace {

// Being a function-local static, the pointer is ready even when another file's static initialiser
// asks first.
OBJECT_MODELS*& Installed() {
    static OBJECT_MODELS* models = nullptr;
    return models;
}

void ReduceForLoad(int* width, int* height, int /*maximum*/) {
    ReduceTextureSize(*width, *height);
}

}  // namespace

MODEL_LOAD_SCOPE::MODEL_LOAD_SCOPE(int textureCategory) : previous_(TextureLoadCategory()) {
    TextureLoadCategory() = textureCategory;
    RENDER::SetTextureSizeCallback(ReduceForLoad);
}

MODEL_LOAD_SCOPE::~MODEL_LOAD_SCOPE() {
    RENDER::SetTextureSizeCallback(nullptr);
    TextureLoadCategory() = previous_;
}

// The category goes unused here, as the caller's MODEL_LOAD_SCOPE already has it in force.
OBJECT* OBJECT_MODELS::Load(const char* fileName, int /*textureCategory*/) {
    return LoadCorpus(fileName, OBJECT::RootName(), OBJECT::RootIntentionName());
}

void OBJECT_MODELS::ApplyReflections(OBJECT& /*model*/) {}

void OBJECT_MODELS::ApplyGhostMaterial(OBJECT& /*model*/) {}

void OBJECT_MODELS::SetActiveFor(OBJECT& /*model*/, bool /*on*/) {}

bool OBJECT_MODELS::IsActiveFor(const OBJECT& /*model*/) const {
    return false;
}

OBJECT_MODELS& OBJECT_MODELS::Current() {
    static OBJECT_MODELS fallback;
    return Installed() != nullptr ? *Installed() : fallback;
}

void OBJECT_MODELS::SetCurrent(OBJECT_MODELS* models) {
    Installed() = models;
}
