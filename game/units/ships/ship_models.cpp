/*
 * Keeps one world object per ship, keyed by the ship's address, and moves it to the ship's pose.
 * The first placing builds the object from the hull's texts; later ones only set its matrix. A
 * hull that cannot be drawn still gets an entry, so its load is tried and logged once, not on
 * every placing. An entry has to go before its ship is destroyed, or a new ship at the same
 * address would take over the old model.
 */
#include "units/ships/ship_models.h"

#include <string>

#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "files/game_texts.h"
#include "scene/objects/scene_object.h"
#include "units/ships/ship_types.h"
#include "units/ships/ship_unit.h"
#include "world/objects/interface_object.h"

namespace AI {

namespace {

// Built with names it loads a model; built without, it is the empty object MakeShipModel falls
// back on.
struct HULL_MODEL : INTERFACE_OBJECT {
    HULL_MODEL(const char* modelName, const char* collisionName)
        : INTERFACE_OBJECT(modelName, collisionName, 0, nullptr) {}
    HULL_MODEL() : INTERFACE_OBJECT(nullptr, "", nullptr, 0, false) {}
    int GetObjectType() const override { return 15; }
};

// A text number of 0 or below gives an empty string, as does a text that comes back null.
std::string Text(std::int32_t number) {
    const char* text = number > 0 ? GAME::GameText(number) : "";
    return text != nullptr ? text : "";
}

}  // namespace

std::unique_ptr<INTERFACE_OBJECT> MakeShipModel(const SHIP_HULL_RECORD& hull, const std::string& owner) {
    const std::string model = Text(hull.ModelText());
    const std::string collision = Text(hull.CollisionText());
    std::unique_ptr<HULL_MODEL> made;
    // A hull may have no collision name, which reaches the constructor as null; one that is given
    // has to pass the same check as the model's.
    if (!InsideDataTree(model.c_str()) || (!collision.empty() && !InsideDataTree(collision.c_str()))) {
        DebugLogPrintf(GetDebugLog(), "Ship model \"%s\" of %s refused: outside the data\n", model.c_str(),
                       owner.c_str());
    } else {
        try {
            made =
                std::make_unique<HULL_MODEL>(model.c_str(), collision.empty() ? nullptr : collision.c_str());
        } catch (const CORE::Exception& failure) {
            DebugLogPrintf(GetDebugLog(), "Ship model %s of %s not loaded: %s\n", model.c_str(),
                           owner.c_str(), failure.what());
        }
    }
    // The refusal and the failed load both end here, so the caller gets an object in either case.
    if (made == nullptr)
        return std::make_unique<HULL_MODEL>();
    if (made->Model() != nullptr) {
        made->Show();
        DebugLogPrintf(GetDebugLog(), "Ship model: %s shows %s\n", owner.c_str(), model.c_str());
    }
    return made;
}

SHIP_MODELS::SHIP_MODELS() = default;

SHIP_MODELS::~SHIP_MODELS() {
    Clear();
}

void SHIP_MODELS::Place(const SHIP& ship) {
    auto found = models_.find(&ship);
    if (found == models_.end())
        found = models_.emplace(&ship, MakeShipModel(ship.Type().hull, ship.name)).first;
    INTERFACE_OBJECT& model = *found->second;
    if (model.Model() == nullptr)
        return;
    const SHIP_MOTION& pose = ship.Motion();
    model.Model()->SetLocalMatrix(
        INTERFACE_OBJECT::PlacementMatrix(OBJECT_PLACEMENT{pose.position, pose.forward, pose.up}));
}

void SHIP_MODELS::Remove(const SHIP& ship) {
    const auto found = models_.find(&ship);
    if (found == models_.end())
        return;
    // The object leaves the scene before erase destroys it.
    found->second->Hide(false);
    models_.erase(found);
}

void SHIP_MODELS::Clear() {
    for (auto& entry : models_) entry.second->Hide(false);
    models_.clear();
}

INTERFACE_OBJECT* SHIP_MODELS::Object(const SHIP& ship) const {
    const auto found = models_.find(&ship);
    return found != models_.end() && found->second->Model() != nullptr ? found->second.get() : nullptr;
}

INTERFACE_OBJECT* SHIP_MODELS::Entry(const SHIP& ship) const {
    const auto found = models_.find(&ship);
    return found != models_.end() ? found->second.get() : nullptr;
}

}  // namespace AI
