/*
 * Keeps a map from film numbers to world objects, each holding a pose that its own Place turns
 * into its model's local matrix. Create poses an object before showing it, and later position
 * records replace the whole pose. Objects leave the map through Destroy, which Create, Clear and
 * the destructor all use, so a view forgets an object before it is freed.
 */
#include "sortie/film/film_parachuter_models.h"

#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "planes/hosts/program_parachute_models.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"

namespace SORTIE {

namespace {

VECTOR3 PoseVector(const std::array<float, 3>& v) {
    return VECTOR3{v[0], v[1], v[2]};
}

}  // namespace

// A film parachuter in the world: its kind's model and its last pose.
struct FILM_PARACHUTER_MODELS::PARACHUTER : INTERFACE_OBJECT {
    explicit PARACHUTER(const char* modelName) : INTERFACE_OBJECT(modelName, nullptr, 0, nullptr) {}
    // Used when the model did not load: the pose is still kept, so Position answers for an undrawn
    // parachuter.
    PARACHUTER() : INTERFACE_OBJECT(nullptr, "", nullptr, 0, false) {}
    // The pose fields change nothing on screen until this writes them into the matrix, so call it
    // after setting them.
    void Place() {
        if (Model() != nullptr)
            Model()->SetLocalMatrix(
                PlacementMatrix(OBJECT_PLACEMENT{PoseVector(position), PoseVector(forward), PoseVector(up)}));
    }
    std::array<float, 3> position{};
    // Create gives a position only; these perpendicular axes make a valid upright pose until the
    // first Place.
    std::array<float, 3> forward{1.0f, 0.0f, 0.0f};
    std::array<float, 3> up{0.0f, 0.0f, 1.0f};
};

FILM_PARACHUTER_MODELS::FILM_PARACHUTER_MODELS() = default;

FILM_PARACHUTER_MODELS::~FILM_PARACHUTER_MODELS() {
    Clear();
}

void FILM_PARACHUTER_MODELS::Create(int number, int kind, const std::array<float, 3>& position) {
    // A number used again must drop its old object here: the assignment at the end would free it
    // while a view could still hold it.
    Destroy(number);
    // A game without the model replays the parachuter undrawn.
    std::unique_ptr<PARACHUTER> parachuter;
    const char* model = PLANES::ParachuteModelName(kind);
    try {
        parachuter = std::make_unique<PARACHUTER>(model);
    } catch (const CORE::Exception& failure) {
        DebugLogPrintf(nullptr, "Film parachuter model %s not loaded: %s\n", model, failure.what());
        parachuter = std::make_unique<PARACHUTER>();
    }
    parachuter->position = position;
    parachuter->Place();
    if (parachuter->Model() != nullptr)
        parachuter->Show();
    parachuters_[number] = std::move(parachuter);
}

void FILM_PARACHUTER_MODELS::Destroy(int number) {
    const auto found = parachuters_.find(number);
    if (found == parachuters_.end())
        return;
    // The object must still be alive while the view forgets it and it is hidden; the erase then
    // frees it.
    COCKPIT::ForgetViewObject(found->second.get());
    found->second->Hide(false);
    parachuters_.erase(found);
}

void FILM_PARACHUTER_MODELS::Place(int number, const std::array<float, 3>& position,
                                   const std::array<float, 3>& forward, const std::array<float, 3>& up) {
    const auto found = parachuters_.find(number);
    if (found == parachuters_.end())
        return;
    PARACHUTER& parachuter = *found->second;
    parachuter.position = position;
    parachuter.forward = forward;
    parachuter.up = up;
    parachuter.Place();
}

void FILM_PARACHUTER_MODELS::Clear() {
    while (!parachuters_.empty()) Destroy(parachuters_.begin()->first);
}

INTERFACE_OBJECT* FILM_PARACHUTER_MODELS::Object(int number) const {
    const auto found = parachuters_.find(number);
    return found != parachuters_.end() && found->second->Model() != nullptr ? found->second.get() : nullptr;
}

std::array<float, 3> FILM_PARACHUTER_MODELS::Position(int number) const {
    const auto found = parachuters_.find(number);
    // An unknown number gives zeros, the same answer as a parachuter at the origin.
    return found != parachuters_.end() ? found->second->position : std::array<float, 3>{};
}

}  // namespace SORTIE
