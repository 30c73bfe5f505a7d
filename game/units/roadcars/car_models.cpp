/*
 * Keeps a model in the world for each active road car and trailer, in a map keyed by the vehicle's
 * address. Update places the active vehicles, making a model the first time one is seen, and then
 * drops the entries whose vehicle was not among them. Gun parts tie a model to its vehicle's guns,
 * so the life watcher call detaches them as soon as the vehicle leaves, without waiting for the
 * next Update.
 */
#include "units/roadcars/car_models.h"

#include <set>
#include <string>

#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "files/game_texts.h"
#include "planes/weapons/gun_model_parts.h"
#include "scene/objects/scene_object.h"
#include "units/roadcars/road_car.h"
#include "units/unit_model_files.h"
#include "world/objects/interface_object.h"

namespace AI {

struct CAR_MODELS::MODEL : INTERFACE_OBJECT {
    MODEL(const char* modelName, const char* collisionName)
        : INTERFACE_OBJECT(modelName, collisionName, 0, nullptr) {}
    // The empty form, with no model. It still takes a place in the map, so a car whose model is
    // missing or failed to load is not loaded again at each update.
    MODEL() : INTERFACE_OBJECT(nullptr, "", nullptr, 0, false) {}
    int GetObjectType() const override { return 4; }
    bool wrecked = false;
    bool gunParts = false;
};

namespace {

// A number of 0 or below means no text and is not looked up; a null answer becomes an empty string
// too, so callers need only test for empty.
std::string Text(std::int32_t number) {
    const char* text = number > 0 ? GAME::GameText(number) : "";
    return text != nullptr ? text : "";
}

// Each gun's parts of the model follow it; the parts given controllers or
// fires, all guns together.
PLANES::GUN_MODEL_PARTS AttachGuns(OBJECT& model, const TRAILER& vehicle) {
    PLANES::GUN_MODEL_PARTS all;
    const CAR_GUN_DESCRIPTION description = vehicle.Record().Gun();
    PLANES::GUN_PART_NAMES names;
    names.traverse = Text(description.TurnNodeText());
    names.elevation = Text(description.RaiseNodeText());
    names.fire = Text(description.FireNodeText());
    // The counts are summed over the guns: two guns with one turning part each give turning 2.
    for (const auto& gun : vehicle.Guns()) {
        const PLANES::GUN_MODEL_PARTS parts = PLANES::AttachGunParts(model, *gun, names, [&description] {
            return LoadUnitModelText(description.FlashText(), "Road car flash");
        });
        all.turning += parts.turning;
        all.tilting += parts.tilting;
        all.fires += parts.fires;
    }
    return all;
}

}  // namespace

namespace {

std::unique_ptr<CAR_MODELS::MODEL> LoadedCar(const CAR_TYPE_RECORD& type) {
    const std::string model = Text(type.ModelText());
    std::unique_ptr<CAR_MODELS::MODEL> made;
    if (!model.empty()) {
        const std::string collision = Text(type.CollisionText());
        try {
            // A failed load is logged and ends in the empty form below, so one bad model does not
            // stop the caller.
            made = std::make_unique<CAR_MODELS::MODEL>(model.c_str(),
                                                       collision.empty() ? nullptr : collision.c_str());
        } catch (const CORE::Exception& failure) {
            DebugLogPrintf(GetDebugLog(), "Road car model %s not loaded: %s\n", model.c_str(),
                           failure.what());
        }
    }
    if (made == nullptr)
        return std::make_unique<CAR_MODELS::MODEL>();
    if (made->Model() != nullptr)
        made->Show();
    return made;
}

}  // namespace

std::unique_ptr<INTERFACE_OBJECT> MakeCarModel(const CAR_TYPE_RECORD& type) {
    return LoadedCar(type);
}

CAR_MODELS::CAR_MODELS() {
    AddUnitLifeWatcher(*this);
}

// The watcher is taken off the list here, or later unit departures would call a destroyed object.
CAR_MODELS::~CAR_MODELS() {
    Clear();
    RemoveUnitLifeWatcher(*this);
}

void CAR_MODELS::UnitLeft(GAME_UNIT& unit, int /*reason*/) {
    const auto* vehicle = dynamic_cast<const TRAILER*>(&unit);
    const auto found = vehicle != nullptr ? models_.find(vehicle) : models_.end();
    // gunParts is set only where Model() was found non-null, which is why it can be dereferenced
    // below. Clearing the flag makes a second call for the same vehicle do nothing.
    if (found == models_.end() || !found->second->gunParts)
        return;
    PLANES::DetachGunParts(*found->second->Model());
    found->second->gunParts = false;
}

void CAR_MODELS::Place(const TRAILER& vehicle) {
    auto found = models_.find(&vehicle);
    if (found == models_.end()) {
        std::unique_ptr<MODEL> made = LoadedCar(vehicle.Record());
        // Guns are attached only when the entry is made, so guns the vehicle gains later get no
        // parts.
        if (made->Model() != nullptr && !vehicle.Guns().empty()) {
            const PLANES::GUN_MODEL_PARTS parts = AttachGuns(*made->Model(), vehicle);
            made->gunParts = true;
            DebugLogPrintf(GetDebugLog(), "Road car gun parts of %s: %i turning, %i tilting, %i fires\n",
                           Text(vehicle.Record().ModelText()).c_str(), parts.turning, parts.tilting,
                           parts.fires);
        }
        found = models_.emplace(&vehicle, std::move(made)).first;
    }
    MODEL& model = *found->second;
    if (model.Model() == nullptr)
        return;
    // The flag is set before the wreck's texts are looked at, so the switch is tried once. With no
    // wreck model, or one that does not load, the car keeps its intact look.
    if (vehicle.hitPoints <= 0 && !model.wrecked) {
        model.wrecked = true;
        const std::string wreck = Text(vehicle.Record().WreckModelText());
        const std::string collision = Text(vehicle.Record().WreckCollisionText());
        if (!wreck.empty() && model.LoadAttachedModel(wreck.c_str(), collision.c_str()) != nullptr)
            model.SwitchToAttachedModel(true);
    }
    const CAR_POSE& pose = vehicle.Pose();
    const MATRIX4 matrix =
        INTERFACE_OBJECT::PlacementMatrix(OBJECT_PLACEMENT{pose.position, pose.forward, pose.up});
    model.Model()->SetLocalMatrix(matrix);
    // The attached wreck takes the same matrix, so it stands where the car does and follows its
    // pose.
    if (model.AttachedModel() != nullptr)
        model.AttachedModel()->SetLocalMatrix(matrix);
}

void CAR_MODELS::Update() {
    // Addresses seen in this pass: a car with two trailers adds three. A trailer is reached only
    // through its car, so its model goes when the car is no longer active.
    std::set<const TRAILER*> live;
    for (const ROADCAR* car : ActiveRoadCars()) {
        live.insert(car);
        Place(*car);
        for (int i = 0; i < car->TrailerCount(); ++i) {
            live.insert(car->TrailerAt(i));
            Place(*car->TrailerAt(i));
        }
    }
    for (auto it = models_.begin(); it != models_.end();) {
        if (live.count(it->first) != 0) {
            ++it;
            continue;
        }
        it->second->Hide(false);
        // erase returns the following entry, which keeps the walk valid while entries are removed.
        it = models_.erase(it);
    }
}

void CAR_MODELS::Clear() {
    for (auto& entry : models_) entry.second->Hide(false);
    models_.clear();
}

// An entry of the empty form answers null, the same as a vehicle not yet placed.
INTERFACE_OBJECT* CAR_MODELS::Object(const TRAILER& vehicle) const {
    const auto found = models_.find(&vehicle);
    return found != models_.end() && found->second->Model() != nullptr ? found->second.get() : nullptr;
}

}  // namespace AI
