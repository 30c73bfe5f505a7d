#pragma once

// The parts of a unit's model that follow one of its guns: the parts of the
// traverse name turn with the gun's turn, those of the elevation name tilt
// with its elevation, and those of the fire name get a copy of a muzzle-fire
// model, shown only in the ticks the gun fires. An anti-aircraft site's
// parts are "kurs", "tangag" and "fire", the flak's muzzle fire four times
// the size of its model's; a tank's are named by its gun record.

#include <functional>
#include <string>

#include "ai/guns/gun_base.h"
#include "core/maths/matrix.h"

class OBJECT;

namespace PLANES {

struct GUN_PART_NAMES {
    std::string traverse, elevation, fire;  // "" for none
    MATRIX4 traverseBase = MATRIX4::Identity, elevationBase = MATRIX4::Identity;
    float fireScale = 1.0f;  // of the muzzle fire's rotation rows
};

struct GUN_MODEL_PARTS {
    int turning = 0;  // parts given a turn controller
    int tilting = 0;  // parts given a tilt controller
    int fires = 0;    // parts given a muzzle fire
};

// loadFire answers the muzzle-fire model (deleted here once copied; null
// when it does not load); it is asked only when the model has fire parts.
GUN_MODEL_PARTS AttachGunParts(OBJECT& model, AI::GUNBASE& gun, const GUN_PART_NAMES& names,
                               const std::function<OBJECT*()>& loadFire);
// The names of a site kind's parts.
GUN_PART_NAMES SiteGunPartNames(bool flak);
// The part controllers go (the muzzle fire copies stay, hidden).
void DetachGunParts(OBJECT& model);

}  // namespace PLANES
