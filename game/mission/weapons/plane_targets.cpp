/*
 * Looks up the installed plane targets, answering null when the shell installed none.
 */
#include "mission/weapons/plane_targets.h"

#include "base/interfaces.h"

namespace MISSION_LOOP {

PLANE_TARGETS::~PLANE_TARGETS() = default;

PLANE_TARGETS* PlaneTargets() {
    return GAME::IsInstalled<PLANE_TARGETS>() ? &GAME::Use<PLANE_TARGETS>() : nullptr;
}

}  // namespace MISSION_LOOP
