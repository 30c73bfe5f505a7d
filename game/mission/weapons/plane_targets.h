#pragma once

// How the planes take the mission's hits: a shot whose step met a plane's
// boxes, and a plane reached by an air burst or a blast; and how the wrecks
// the planes keep take a shot that struck them. The planes sit above the
// mission: the shell installs this over them; without it planes and wrecks
// take nothing.

#include "core/maths/vector.h"

class GAME_OBJECT;
class INTERFACE_OBJECT;
class PROJTILE;
class BLAST_SOURCE;

namespace MISSION_LOOP {

struct PLANE_TARGETS {
    static constexpr const char* kInterfaceName = "PLANE_TARGETS";
    static constexpr int kInterfaceVersion = 3;
    virtual ~PLANE_TARGETS();

    // The shot struck the plane at a world point.
    virtual void ShotHit(INTERFACE_OBJECT& plane, PROJTILE& shot, const VECTOR3& point) = 0;
    // A burst or blast at a distance (damage -1: the source's damage at the
    // distance); answers the damage the plane took.
    virtual float BlastHit(INTERFACE_OBJECT& plane, BLAST_SOURCE& source, float distance, float damage) = 0;
    // A destroyed object's secondary explosion of a strength at the point,
    // credited to its destroyer of a camp (null: no game object destroyed
    // it, and the plane takes nothing).
    virtual void ExplosionHit(INTERFACE_OBJECT& plane, float strength, GAME_OBJECT* destroyer, int camp,
                              const VECTOR3& at) = 0;
    // The shot or store struck a wreck (an object of the wreck class) on
    // its box (-1 none) at a world point.
    virtual void WreckHit(INTERFACE_OBJECT& wreck, PROJTILE& shot, int box, const VECTOR3& point) = 0;
};

// The installed targets, null when none.
PLANE_TARGETS* PlaneTargets();

}  // namespace MISSION_LOOP
