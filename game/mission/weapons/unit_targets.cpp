#include "mission/weapons/unit_targets.h"

#include "base/interfaces.h"

namespace MISSION_LOOP {

UNIT_TARGETS::~UNIT_TARGETS() = default;

// A mission without units above it (the tests', a program without them)
// has none: its shots meet no unit.
UNIT_TARGETS* UnitTargets() {
    return GAME::Installed<UNIT_TARGETS>();
}

}  // namespace MISSION_LOOP
