#pragma once

// The parts of an anti-aircraft site's model that follow its gun: every part
// named "kurs" turns with the gun's turn, every "tangag" tilts with its
// elevation, and every "fire" part gets a copy of the kind's muzzle-fire
// model, shown only in the ticks the gun fires. The flak's muzzle fire is
// four times the size of the model's.

#include <functional>

#include "ai/guns/gun_base.h"

class OBJECT;

namespace PLANES {

struct SITE_GUN_PARTS {
    int turning = 0;  // "kurs" parts given a turn controller
    int tilting = 0;  // "tangag" parts given a tilt controller
    int fires = 0;    // "fire" parts given a muzzle fire
};

// loadFire answers the muzzle-fire model (owned by the caller's answer:
// deleted here once copied; null when it does not load); it is asked only
// when the model has "fire" parts.
SITE_GUN_PARTS AttachSiteGunParts(OBJECT& model, AI::GUNBASE& gun, bool flak,
                                  const std::function<OBJECT*()>& loadFire);
// The part controllers go (the muzzle fire copies stay, hidden).
void DetachSiteGunParts(OBJECT& model);

}  // namespace PLANES
