/*
 * Shows a scene model for each film store that has one and keeps it on the store's path. A film
 * sample's kind, row and column give a model name, Show loads it and files it under the store's
 * kind and number, and Place sets its matrix from the replayed position and velocity. Show files a
 * model only when its object really holds one, and Place and ModelPosition rely on that when they
 * use Model() untested. Taking an entry out of the map hides its model.
 */
#include "mission/weapons/replayed_store_models.h"

#include <cmath>

#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "flight/stores/store_tables.h"
#include "mission/weapons/replayed_stores.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"

namespace {

// Below this speed (metres per second) a store keeps its heading.
constexpr float kTurningSpeed = 0.5f;

const char* NonEmpty(const char* name) {
    return name != nullptr && name[0] != '\0' ? name : nullptr;
}

}  // namespace

const char* ReplayedStoreModelName(const WEAPON_FILM_SAMPLE& w) {
    // A film played outside a mission reads the store tables first.
    if (!LoadMissingStoreTables())
        return nullptr;
    switch (w.kind) {
        case WEAPON_FILM_KIND::ROCKET:
            return NonEmpty(GetRocketFlightModelName(w.row, w.column));
        case WEAPON_FILM_KIND::BOMB:
            return NonEmpty(GetBombModelName(w.row, w.column));
        case WEAPON_FILM_KIND::DROP_TANK:
            return NonEmpty(GetDropTankModelName(w.row, w.column));
        case WEAPON_FILM_KIND::TORPEDO:
            // A running torpedo whose run model has no name falls through to the dropped torpedo's
            // model instead of going unseen.
            if (const char* run = w.running ? NonEmpty(GetTorpedoRunModelName(w.row, w.column)) : nullptr)
                return run;
            return NonEmpty(GetTorpedoModelName(w.row, w.column));
        case WEAPON_FILM_KIND::BULLET:
            break;
    }
    return nullptr;
}

// The heading is kept beside the object because a slow or held store gives none of its own; until
// the first velocity above the turning speed it points along world y.
struct REPLAYED_STORE_MODELS::MODEL {
    explicit MODEL(const char* name) : object(INTERFACE_OBJECT::PROJECTILE_MODEL{}, name, 0) {}
    ~MODEL() { object.Hide(false); }
    INTERFACE_OBJECT object;
    VECTOR3 forward{0.0f, 1.0f, 0.0f};
};

// Defined here, where MODEL is complete: the map's unique_ptr needs the whole type to destroy it.
REPLAYED_STORE_MODELS::REPLAYED_STORE_MODELS() = default;

REPLAYED_STORE_MODELS::~REPLAYED_STORE_MODELS() {
    Clear();
}

bool REPLAYED_STORE_MODELS::Show(WEAPON_FILM_KIND kind, int number, const char* modelName) {
    // Removed before anything can fail, so a null name or a failed load leaves the store with no
    // model, not with its old one.
    Remove(kind, number);
    if (modelName == nullptr)
        return false;
    std::unique_ptr<MODEL> model;
    try {
        model = std::make_unique<MODEL>(modelName);
    } catch (const CORE::Exception& failure) {
        DebugLogPrintf(nullptr, "Film store model %s not loaded: %s\n", modelName, failure.what());
        return false;
    }
    if (model->object.Model() == nullptr)
        return false;
    model->object.Show();
    models_[{kind, number}] = std::move(model);
    return true;
}

void REPLAYED_STORE_MODELS::Remove(WEAPON_FILM_KIND kind, int number) {
    models_.erase({kind, number});
}

void REPLAYED_STORE_MODELS::Clear() {
    models_.clear();
}

void REPLAYED_STORE_MODELS::Place(const std::vector<REPLAYED_STORE>& stores) {
    if (models_.empty())
        return;
    for (const REPLAYED_STORE& store : stores) {
        const auto found = models_.find({store.Kind(), store.Number()});
        if (found == models_.end())
            continue;
        MODEL& model = *found->second;
        const VECTOR3& v = store.WorldVelocity();
        // The speed test also keeps zero out of the division. A velocity of (3, 0, -4) has speed 5
        // and gives the heading (0.6, 0, -0.8).
        const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (speed > kTurningSpeed)
            model.forward = VECTOR3{v.x / speed, v.y / speed, v.z / speed};
        // Straight down a store's up is its old heading's horizontal.
        const VECTOR3 up =
            std::abs(model.forward.z) > 0.99f ? VECTOR3{0.0f, 1.0f, 0.0f} : VECTOR3{0.0f, 0.0f, 1.0f};
        model.object.Model()->SetLocalMatrix(
            INTERFACE_OBJECT::PlacementMatrix(OBJECT_PLACEMENT{store.WorldPosition(), model.forward, up}));
    }
}

bool REPLAYED_STORE_MODELS::ModelPosition(WEAPON_FILM_KIND kind, int number, VECTOR3& position) const {
    const auto found = models_.find({kind, number});
    if (found == models_.end())
        return false;
    // Row 3 of the matrix is the translation, so this is where Place last put the model.
    const MATRIX4& m = found->second->object.Model()->localMatrix;
    position = VECTOR3{m.m[3][0], m.m[3][1], m.m[3][2]};
    return true;
}
