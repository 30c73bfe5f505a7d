/*
 * Maps a film plane's number to debris made lazily at its first hit and moved with the plane's
 * model. The map holds plain pointers, so PlaneGone must release each one; Clear and the
 * destructor go through it.
 */
#include "sortie/film/film_plane_debris.h"

#include "base/interfaces.h"
#include "scene/objects/scene_object.h"
#include "world/objects/smoke_sources.h"

namespace SORTIE {

FILM_PLANE_DEBRIS::~FILM_PLANE_DEBRIS() {
    Clear();
}

void FILM_PLANE_DEBRIS::AddHit(int number, OBJECT& model, bool withObject,
                               const std::array<float, 3>& point) {
    auto found = debris_.find(number);
    if (found == debris_.end()) {
        SMOKE_SOURCES* sources = GAME::Installed<SMOKE_SOURCES>();
        DEBRIS_INTERFACE* made = sources != nullptr ? sources->MakeDebris(&model) : nullptr;
        // Nothing is stored on failure, so the plane's next hit tries again.
        if (made == nullptr)
            return;
        // Placed before it enters the scene, since the hit point below is in the model's axes.
        made->SetMatrix(model.localMatrix);
        made->AddToScene();
        found = debris_.emplace(number, made).first;
    }
    found->second->AddHit(withObject ? 1 : 0, VECTOR3{point[0], point[1], point[2]}, nullptr);
}

void FILM_PLANE_DEBRIS::Follow(DEBRIS_INTERFACE& debris, const OBJECT& model) {
    debris.SetMatrix(model.localMatrix);
}

void FILM_PLANE_DEBRIS::RemoveAllDebris() {
    for (auto& [number, debris] : debris_) debris->RemoveAllDebris();
}

void FILM_PLANE_DEBRIS::PlaneGone(int number) {
    if (const auto found = debris_.find(number); found != debris_.end()) {
        // Erasing the entry alone would not release the object.
        found->second->Release();
        debris_.erase(found);
    }
}

void FILM_PLANE_DEBRIS::Clear() {
    while (!debris_.empty()) PlaneGone(debris_.begin()->first);
}

}  // namespace SORTIE
