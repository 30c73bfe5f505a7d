#pragma once

// Area hits of the mission: who a burst or blast reaches, at what distance
// and with which raw value. The air burst of a spent shell reaches the
// planes within 100 units; the blast of a rocket, bomb or torpedo the
// ground objects and planes within 300 (planes 0.6 of it beside a direct
// hit); the secondary explosion of a destroyed scene object everything
// within 300 that is no game object of the destroyer's side, and every
// plane. Each object computes and applies its damage itself, through
// AREA_HIT_TARGETS. Every query reaches the whole radius of its damage.

#include <cmath>
#include <cstdint>

#include "core/maths/vector.h"

// The straight distance between two points.
inline float PointDistance(const VECTOR3& a, const VECTOR3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

class CELL_TABLE;
class INTERFACE_OBJECT;
namespace TERRAIN_WORLD {
class GROUND_ATTACKER;
class TRN_OBJECT;
}  // namespace TERRAIN_WORLD

// The exploding projectile as the blast sees it.
class BLAST_SOURCE {
public:
    virtual ~BLAST_SOURCE() = default;
    virtual VECTOR3 BlastPosition() const = 0;
    // The damage at a distance (flag: the cubic fall-off).
    virtual float GetBlastDamage(float distance, bool flag) const = 0;
};

// How the reached objects take their hits.
class AREA_HIT_TARGETS {
public:
    virtual ~AREA_HIT_TARGETS() = default;
    virtual VECTOR3 PositionOf(INTERFACE_OBJECT& object);
    // A ground object or unit in a blast.
    virtual void ObjectBlast(INTERFACE_OBJECT& object, BLAST_SOURCE& source, float distance,
                             float damage) = 0;
    // A plane or parachutist in a burst or blast (damage -1: the plane takes
    // the source's damage at the distance); answers the damage it took.
    virtual float PlaneBlast(INTERFACE_OBJECT& plane, BLAST_SOURCE& source, float distance, float damage) = 0;
    // The side of the object's game object; false for an object that is
    // none (a pure scene object).
    virtual bool GameObjectSide(INTERFACE_OBJECT& object, int& side) = 0;
    virtual bool AreSidesHostile(int a, int b) = 0;
    virtual void ObjectExplosion(INTERFACE_OBJECT& object, float damage, int destroyerSide,
                                 const VECTOR3& at) = 0;
    virtual void PlaneExplosion(INTERFACE_OBJECT& plane, float damage, int destroyerSide,
                                const VECTOR3& at) = 0;
};

namespace MISSION_HITS {

inline constexpr float kAirBurstRadius = 100.0f;
inline constexpr float kBlastRadius = 300.0f;
// The single-precision 0.6, widened.
inline constexpr double kBesideDirectHit = static_cast<double>(0.6f);

// The planes within 100 units of the shell; false when none took damage
// (the shell's owner is then told it was spent).
bool ProjectileAirBurst(const CELL_TABLE& planes, AREA_HIT_TARGETS& targets, BLAST_SOURCE& shell);
// The ground objects within 300 but the one hit directly (may be null)
// take the source's damage at their distance; planes within 300 the same,
// times 0.6 beside a direct hit.
void ExplosionBlast(const CELL_TABLE& ground, const CELL_TABLE& planes, AREA_HIT_TARGETS& targets,
                    BLAST_SOURCE& source, INTERFACE_OBJECT* directHit);
// The damage strength x 10 / (1 + 0.0075 d^2) of a secondary explosion at a
// distance; it counts only above 1.
float SecondaryDamage(int strength, float distance);
// The destroyed scene object's secondary explosion of a strength (the
// buildings' life x its type's explosion value / 100).
void SceneObjectSecondaryExplosion(const CELL_TABLE& ground, const CELL_TABLE& planes,
                                   AREA_HIT_TARGETS& targets, INTERFACE_OBJECT& object, int strength,
                                   int destroyerSide);
// A burnt-out object's blast over the grids: its secondary explosion at the
// strength, a ground object's damage credited to the attacker (or its camp),
// a plane's coming from the burnt-out object as a game object of the
// attacker's camp, numbered as the attacker.
void BurntObjectBlast(const CELL_TABLE& ground, const CELL_TABLE& planes, INTERFACE_OBJECT& object,
                      int strength, TERRAIN_WORLD::GROUND_ATTACKER* attacker, int attackerCamp);
// The burnt-out ground object's blast in the running mission: its
// secondary explosion at the object's blast strength over the mission's
// grids, the ground objects' damage credited to the attacker (or its camp);
// without a mission the world's own blast over its ground objects. The
// shell sets it as the world's burnt-object blast.
void ExplodeBurntObject(TERRAIN_WORLD::TRN_OBJECT& object, TERRAIN_WORLD::GROUND_ATTACKER* attacker,
                        int attackerCamp);

}  // namespace MISSION_HITS
