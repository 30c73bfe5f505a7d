/*
 * Hooks a unit's model to one of its guns by finding parts by name and giving them controllers
 * that read the gun. Turn and tilt controllers go on the parts themselves, while a muzzle-fire
 * model with its own hide controller is hung under each fire part. Since the controllers keep a
 * pointer to the gun, DetachGunParts must run before the gun goes if the model outlives it.
 */
#include "planes/weapons/gun_model_parts.h"

#include "planes/weapons/gun_part_controllers.h"
#include "scene/objects/scene_object.h"

namespace PLANES {
namespace {

constexpr float kFlakFireScale = 4.0f;

template <class CONTROLLER>
int AttachToParts(OBJECT& model, const std::string& name, AI::GUNBASE& gun, const MATRIX4& base) {
    if (name.empty())
        return 0;
    OBJECT::OBJECTS parts;
    model.CollectRenderObjects(name.c_str(), parts);
    for (OBJECT* part : parts) part->controllers.AddAttached(CONTROLLER(&gun, base), false, *part);
    return parts.Count();
}

// The rotation rows scaled; the cached matrices go stale.
void ScaleRotation(OBJECT& object, float scale) {
    // Changed in a copy and set back through SetLocalMatrix, as a direct write would leave the
    // cached matrices unrefreshed. Row 3 keeps its values.
    MATRIX4 local = object.localMatrix;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) local.m[row][column] *= scale;
    object.SetLocalMatrix(local);
}

}  // namespace

GUN_MODEL_PARTS AttachGunParts(OBJECT& model, AI::GUNBASE& gun, const GUN_PART_NAMES& names,
                               const std::function<OBJECT*()>& loadFire) {
    GUN_MODEL_PARTS attached;
    attached.turning = AttachToParts<GUNROTATEHORZCTRL>(model, names.traverse, gun, names.traverseBase);
    attached.tilting = AttachToParts<GUNROTATEVERTCTRL>(model, names.elevation, gun, names.elevationBase);
    if (names.fire.empty())
        return attached;
    OBJECT::OBJECTS fireParts;
    model.CollectRenderObjects(names.fire.c_str(), fireParts);
    if (fireParts.Count() == 0)
        return attached;
    // The holder owns the loaded model and frees it on return.
    OBJECT_HOLDER fire(loadFire());
    if (fire == nullptr)
        return attached;
    if (names.fireScale != 1.0f)
        ScaleRotation(*fire, names.fireScale);
    // Scale and controller are put on before the model is handed to the parts, so each fire has
    // both.
    fire->controllers.AddAttached(GUNHIDEFIRECTRL(&gun), false, *fire);
    for (OBJECT* part : fireParts) part->AddChild(*fire);
    attached.fires = fireParts.Count();
    return attached;
}

GUN_PART_NAMES SiteGunPartNames(bool flak) {
    GUN_PART_NAMES names;
    names.traverse = "kurs";
    names.elevation = "tangag";
    names.fire = "fire";
    names.fireScale = flak ? kFlakFireScale : 1.0f;
    return names;
}

void DetachGunParts(OBJECT& model) {
    model.RemoveControllers("GUNROTATE*");
    model.RemoveControllers(GUNHIDEFIRECTRL::kTypeName);
}

}  // namespace PLANES
