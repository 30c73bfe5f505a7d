#include "units/roadcars/car_models.h"

#include <set>
#include <string>

#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "files/game_texts.h"
#include "scene/objects/scene_object.h"
#include "units/roadcars/road_car.h"
#include "world/objects/interface_object.h"

namespace AI {

struct CAR_MODELS::MODEL : INTERFACE_OBJECT {
    MODEL(const char* modelName, const char* collisionName)
        : INTERFACE_OBJECT(modelName, collisionName, 0, nullptr) {}
    MODEL() : INTERFACE_OBJECT(nullptr, "", nullptr, 0, false) {}
    int GetObjectType() const override { return 4; }
    bool wrecked = false;
};

namespace {

std::string Text(std::int32_t number) {
    const char* text = number > 0 ? GAME::GameText(number) : "";
    return text != nullptr ? text : "";
}

}  // namespace

namespace {

std::unique_ptr<CAR_MODELS::MODEL> LoadedCar(const CAR_TYPE_RECORD& type) {
    const std::string model = Text(type.ModelText());
    std::unique_ptr<CAR_MODELS::MODEL> made;
    if (!model.empty()) {
        const std::string collision = Text(type.CollisionText());
        try {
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

CAR_MODELS::CAR_MODELS() = default;

CAR_MODELS::~CAR_MODELS() {
    Clear();
}

void CAR_MODELS::Place(const TRAILER& vehicle) {
    auto found = models_.find(&vehicle);
    if (found == models_.end())
        found = models_.emplace(&vehicle, LoadedCar(vehicle.Record())).first;
    MODEL& model = *found->second;
    if (model.Model() == nullptr)
        return;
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
    if (model.AttachedModel() != nullptr)
        model.AttachedModel()->SetLocalMatrix(matrix);
}

void CAR_MODELS::Update() {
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
        it = models_.erase(it);
    }
}

void CAR_MODELS::Clear() {
    for (auto& entry : models_) entry.second->Hide(false);
    models_.clear();
}

INTERFACE_OBJECT* CAR_MODELS::Object(const TRAILER& vehicle) const {
    const auto found = models_.find(&vehicle);
    return found != models_.end() && found->second->Model() != nullptr ? found->second.get() : nullptr;
}

}  // namespace AI
