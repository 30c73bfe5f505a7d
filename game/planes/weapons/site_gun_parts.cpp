/*
 * Ties a site model's named parts to its gun by attaching controllers built on the gun's address,
 * and later removes those controllers by type name. The muzzle fire is loaded once, prepared, then
 * hung under each matching part.
 */
#include "planes/weapons/site_gun_parts.h"

#include "planes/weapons/gun_part_controllers.h"
#include "scene/objects/scene_object.h"

namespace PLANES {
namespace {

constexpr float kFlakFireScale = 4.0f;

template <class CONTROLLER>
int AttachToParts(OBJECT& model, const char* name, AI::GUNBASE& gun) {
    OBJECT::OBJECTS parts;
    model.CollectRenderObjects(name, parts);
    for (OBJECT* part : parts) part->controllers.AddAttached(CONTROLLER(&gun), false, *part);
    return parts.Count();
}

// The rotation rows scaled; the cached matrices go stale.
void ScaleRotation(OBJECT& object, float scale) {
    // Row 3, the translation, is left alone: at scale 4 a fire offset by 2 stays at 2 and only its
    // size grows.
    MATRIX4 local = object.localMatrix;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) local.m[row][column] *= scale;
    object.SetLocalMatrix(local);
}

}  // namespace

SITE_GUN_PARTS AttachSiteGunParts(OBJECT& model, AI::GUNBASE& gun, bool flak,
                                  const std::function<OBJECT*()>& loadFire) {
    SITE_GUN_PARTS attached;
    attached.turning = AttachToParts<GUNROTATEHORZCTRL>(model, "kurs", gun);
    attached.tilting = AttachToParts<GUNROTATEVERTCTRL>(model, "tangag", gun);
    OBJECT::OBJECTS fireParts;
    model.CollectRenderObjects("fire", fireParts);
    if (fireParts.Count() == 0)
        return attached;
    // The holder owns the loaded model, so the early return and the normal end both release it.
    OBJECT_HOLDER fire(loadFire());
    if (fire == nullptr)
        return attached;
    if (flak)
        ScaleRotation(*fire, kFlakFireScale);
    // Scaling and the hiding controller come before the copying, so that the copies under the
    // parts have both.
    fire->controllers.AddAttached(GUNHIDEFIRECTRL(&gun), false, *fire);
    for (OBJECT* part : fireParts) part->AddChild(*fire);
    attached.fires = fireParts.Count();
    return attached;
}

void DetachSiteGunParts(OBJECT& model) {
    model.RemoveControllers("GUNROTATE*");
    model.RemoveControllers(GUNHIDEFIRECTRL::kTypeName);
}

}  // namespace PLANES
