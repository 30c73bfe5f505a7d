/*
 * Keeps one program-wide pointer to the installed model handler and supplies the default behaviour
 * behind it. Current() falls back to a static default object while nothing is installed.
 */
#include "app/object_models.h"

#include "app/texture_reduction.h"
#include "scene/corpus_loader.h"
#include "scene/scene_object.h"

namespace {

OBJECT_MODELS*& Installed() {
    static OBJECT_MODELS* models = nullptr;
    return models;
}

// The texture category in force while one model loads.
class CATEGORY_SCOPE {
public:
    // The old category is saved before the body overwrites it, so nested scopes unwind correctly.
    explicit CATEGORY_SCOPE(int category) : previous_(TextureLoadCategory()) {
        TextureLoadCategory() = category;
    }
    ~CATEGORY_SCOPE() { TextureLoadCategory() = previous_; }
    CATEGORY_SCOPE(const CATEGORY_SCOPE&) = delete;
    CATEGORY_SCOPE& operator=(const CATEGORY_SCOPE&) = delete;

private:
    int previous_;
};

}  // namespace

OBJECT* OBJECT_MODELS::Load(const char* fileName, int textureCategory) {
    // The scope ends after LoadCorpus has returned, or thrown, so the category never leaks into
    // later loads.
    const CATEGORY_SCOPE scope(textureCategory);
    return LoadCorpus(fileName, OBJECT::RootName(), OBJECT::RootIntentionName());
}

void OBJECT_MODELS::ApplyReflections(OBJECT& /*model*/) {}

void OBJECT_MODELS::SetActiveFor(OBJECT& /*model*/, bool /*on*/) {}

bool OBJECT_MODELS::IsActiveFor(const OBJECT& /*model*/) const {
    return false;
}

OBJECT_MODELS& OBJECT_MODELS::Current() {
    static OBJECT_MODELS fallback;
    return Installed() != nullptr ? *Installed() : fallback;
}

// Only the pointer is kept: the caller owns the object and must withdraw it before destroying it.
void OBJECT_MODELS::SetCurrent(OBJECT_MODELS* models) {
    Installed() = models;
}
