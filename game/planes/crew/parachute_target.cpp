/*
 * Shows the parachutist's model for as long as this object lives and answers its altitude from his
 * current position, as world height rather than height above ground.
 */
#include "planes/crew/parachute_target.h"

#include "planes/crew/parachutist.h"

namespace PLANES {

PARACHUTE_TARGET::PARACHUTE_TARGET(PARACHUTER& owner, OBJECT* model, const char* modelName)
    : INTERFACE_OBJECT(model, modelName, kCollisionName, FLAG_ALWAYS, false), owner_(owner) {
    Show();
}

PARACHUTE_TARGET::~PARACHUTE_TARGET() {
    Hide(true);
}

float PARACHUTE_TARGET::GetAltitude() const {
    return owner_.Position().z;
}

}  // namespace PLANES
