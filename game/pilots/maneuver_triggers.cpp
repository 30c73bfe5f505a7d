// The pilots' hold on their planes' triggers.

#include "pilots/maneuver_triggers.h"

#include "pilots/maneuver.h"
#include "pilots/tasks/program_task_units.h"
#include "planes/core/plane.h"

namespace PILOTS {

int MANEUVER_TRIGGERS::HeldTriggers(const AI::UNITI& unit) {
    const PLANES::PLANE* plane = PLANES::AsPlane(const_cast<AI::UNITI*>(&unit));
    if (plane == nullptr)
        return kNone;
    const auto* maneuver = dynamic_cast<const PLNMNVR*>(&plane->Pilot());
    const int held = maneuver != nullptr ? maneuver->HeldTriggers() : kNone;
    // Else those its task holds (the air-combat task's guns on target).
    return held != kNone ? held : TaskHeldTriggers(unit);
}

}  // namespace PILOTS
