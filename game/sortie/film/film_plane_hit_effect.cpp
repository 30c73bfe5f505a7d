#include "sortie/film/film_plane_hit_effect.h"

#include "scene/objects/scene_object.h"
#include "sound/sound_sources.h"
#include "world/effect_makers.h"
#include "world/engine_effects.h"
#include "world/objects/interface_object.h"

namespace SORTIE {

namespace {

// A hit filmed without its sound (the plane had no sound owner) is heard
// as the plain hit sound an ownerless object's hit plays.
constexpr int kNoSound = 255;

}  // namespace

FILM_HIT_SHOWN ShowFilmPlaneHit(INTERFACE_OBJECT& plane, int kind, int sound,
                                const std::array<float, 3>& point) {
    FILM_HIT_SHOWN shown;
    EFFECT_MAKERS* makers = CurrentEffectMakers();
    if (makers == nullptr || !makers->Showing() || EFFECT_SERVICES::Current() == nullptr ||
        plane.Model() == nullptr)
        return shown;
    const VECTOR3 local{point[0], point[1], point[2]};
    shown.effect = OXLIN_INTERFACE::ShowHitEffect(plane, kind, local);
    const int number = sound == kNoSound ? OXLIN_INTERFACE::kHitRecordSound : sound;
    VECTOR3 world;
    TransformByMatrix3(world, local, plane.Model()->localMatrix);
    world.VectorAdd(plane.ModelPosition());
    if (GAME::SOUND::CreateStaticSource(world, number) != 0)
        shown.sound = number;
    return shown;
}

}  // namespace SORTIE
