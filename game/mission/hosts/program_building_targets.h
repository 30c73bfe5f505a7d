#pragma once

// The building target of the running program: the loaded world's scenes
// hostile to the player's sides with their ground objects, the current
// target kept while it still stands within the arena's building padlock
// range, else picked again.

#include "core/maths/vector.h"

class INTERFACE_OBJECT;

namespace MISSION_LOOP {

class PROGRAM_BUILDING_TARGETS {
public:
    // sideMask: bit s set for each side friendly to the player.
    INTERFACE_OBJECT* Target(const VECTOR3& player, int sideMask);
    // The standing object in range after (forwards) or before current in
    // its scene, wrapping once; without current (or its scene no longer
    // hostile) the scene's end or the pick; null when none qualifies.
    INTERFACE_OBJECT* Step(const VECTOR3& player, int sideMask, const INTERFACE_OBJECT* current,
                           bool forwards);
    void Clear() { current_ = nullptr; }

private:
    INTERFACE_OBJECT* Current() const;
    const void* current_ = nullptr;
};

}  // namespace MISSION_LOOP
