// The pilots' hold on their planes' triggers.

#include "pilots/maneuver_triggers.h"

#include "pilots/maneuver.h"
#include "planes/core/plane.h"

namespace PILOTS {

int MANEUVER_TRIGGERS::HeldTriggers(const AI::UNITI& unit) {
    const PLANES::PLANE* plane = PLANES::AsPlane(const_cast<AI::UNITI*>(&unit));
    if (plane == nullptr)
        return kNone;
    const auto* maneuver = dynamic_cast<const PLNMNVR*>(&plane->Pilot());
    return maneuver != nullptr ? maneuver->HeldTriggers() : kNone;
}

}  // namespace PILOTS
