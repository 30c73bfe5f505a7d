#pragma once

// What a plane's per-frame state checks tell the computer units: where the
// plane stands as an air target, a ground target and an obstacle (filed at
// a position, moved by filing again, taken out), and the plane's unit
// event, posted to its group (to the plane itself without one). Units are
// named by their handles in the unit tree. The checks reach it through
// PLANE_STATE_HOST::UnitRegistry; tests hand the host
// testing/recording_plane_unit_registry.h.

#include <cstdint>

#include "core/maths/vector.h"

namespace PLANES {

enum class PLANE_REGISTRATION { AIR_TARGET, GROUND_TARGET, OBSTACLE };

struct PLANE_UNIT_REGISTRY {
    virtual ~PLANE_UNIT_REGISTRY();

    // Files the unit as the kind at the position; a filed one moves there.
    virtual void Place(PLANE_REGISTRATION kind, std::uint32_t unit, const VECTOR3& position) = 0;
    // Takes the unit out as the kind; nothing when not filed.
    virtual void Remove(PLANE_REGISTRATION kind, std::uint32_t unit) = 0;
    // The unit event (the event type registered with value 4) from a unit to another.
    virtual void PostUnitEvent(std::uint32_t from, std::uint32_t to) = 0;
};

}  // namespace PLANES
