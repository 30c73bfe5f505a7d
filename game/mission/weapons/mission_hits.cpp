/*
 * Spreads explosions over the objects and planes found in the mission's cell grids. Each blast
 * function takes its centre, gathers candidates through Around, measures the distance to each and
 * leaves the damage itself to an AREA_HIT_TARGETS. A burnt-out object uses the same path with
 * targets of its own, which credit ground damage to the attacker and show planes a temporary game
 * object as the source.
 */
#include "mission/weapons/mission_hits.h"

#include <cmath>

#include "mission/core/area_query.h"
#include "mission/core/mission.h"
#include "mission/weapons/world_projectile_world.h"
#include "scene/objects/scene_object.h"
#include "world/objects/game_object.h"
#include "world/objects/interface_object.h"
#include "world/terrain_world/ground_object.h"

namespace {

// Visits every object of the grid within the radius whose class meets the mask.
template <class VISIT>
void Around(const CELL_TABLE& grid, std::uint32_t mask, const VECTOR3& at, float radius, VISIT visit) {
    // Only x and y go into the query, so height plays no part in it; the callers therefore measure
    // each distance again.
    for (AREA_QUERY query(grid, mask, at.x, at.y, radius); query.Valid(); query.Advance())
        visit(*query.Object<INTERFACE_OBJECT>());
}

// The burnt-out object as the planes in its blast see who hit them: a game
// object of the attacker's camp at the object's place, numbered as the
// attacker (-1 without one), never sent and never reported lost. It lives
// for the blast only; a plane copies what it keeps of its attacker.
class BURNT_OBJECT_SOURCE final : public GAME_OBJECT {
public:
    BURNT_OBJECT_SOURCE(const VECTOR3& at, TERRAIN_WORLD::GROUND_ATTACKER* attacker, int camp)
        : GAME_OBJECT(new OBJECT(Placed(at)), "burnt", nullptr, 0, kNetworkClass) {
        SetPendingRecord(true);
        SetSide(camp);
        SetNumber(attacker != nullptr ? attacker->NetworkId() : -1);
    }
    int GetObjectType() const override { return TERRAIN_WORLD::TRN_OBJECT::kObjectKind; }

private:
    // A class of its own: no network walk meets it.
    static constexpr int kNetworkClass = -13;
    // Static because it runs while the base class is still being built, before this object can be
    // used.
    static MATRIX4 Placed(const VECTOR3& at) {
        MATRIX4 m = MATRIX4::Identity;
        m.m[3][0] = at.x, m.m[3][1] = at.y, m.m[3][2] = at.z;
        return m;
    }
};

// The loaded world's objects in a burnt-out object's blast: a ground
// object's damage is credited to who set the object burning; a plane's
// comes from the burnt-out object, of the attacker's camp.
class BURNT_OBJECT_TARGETS final : public WORLD_HIT_TARGETS {
public:
    BURNT_OBJECT_TARGETS(const VECTOR3& at, TERRAIN_WORLD::GROUND_ATTACKER* attacker, int camp)
        : attacker_(attacker), camp_(camp), source_(at, attacker, camp) {}
    // Ground objects take the damage directly, since only that call can carry the attacker; planes
    // and other objects go through the base class, which can ask Destroyer() for the source.
    void ObjectExplosion(INTERFACE_OBJECT& object, float damage, int destroyerSide,
                         const VECTOR3& at) override {
        if (auto* ground = dynamic_cast<TERRAIN_WORLD::TRN_OBJECT*>(&object))
            ground->TakeDamage(damage, attacker_, camp_);
        else
            WORLD_HIT_TARGETS::ObjectExplosion(object, damage, destroyerSide, at);
    }
    // Points into this object, so it must not be kept after the blast.
    GAME_OBJECT* Destroyer() override { return &source_; }

private:
    // Not owned, and null when nobody is credited.
    TERRAIN_WORLD::GROUND_ATTACKER* attacker_;
    int camp_;
    BURNT_OBJECT_SOURCE source_;
};

}  // namespace

VECTOR3 AREA_HIT_TARGETS::PositionOf(INTERFACE_OBJECT& object) {
    return object.ModelPosition();
}

namespace MISSION_HITS {

// Adds up what PlaneBlast returns for the planes in reach and reports a burst when the sum is not
// zero. It passes -1 where ExplosionBlast passes a computed damage.
bool ProjectileAirBurst(const CELL_TABLE& planes, AREA_HIT_TARGETS& targets, BLAST_SOURCE& shell) {
    const VECTOR3 at = shell.BlastPosition();
    float sum = 0.0f;
    Around(planes, AREA_CATEGORY::kPlaneMask, at, kAirBurstRadius, [&](INTERFACE_OBJECT& plane) {
        const float d = PointDistance(at, targets.PositionOf(plane));
        if (d <= kAirBurstRadius)
            sum += targets.PlaneBlast(plane, shell, d, -1.0f);
    });
    return sum != 0.0f;
}

void ExplosionBlast(const CELL_TABLE& ground, const CELL_TABLE& planes, AREA_HIT_TARGETS& targets,
                    BLAST_SOURCE& source, INTERFACE_OBJECT* directHit) {
    const VECTOR3 at = source.BlastPosition();
    Around(ground, AREA_CATEGORY::kBlastMask, at, kBlastRadius, [&](INTERFACE_OBJECT& object) {
        // The object hit directly gets no share of the surrounding blast.
        if (&object == directHit)
            return;
        const float d = PointDistance(at, targets.PositionOf(object));
        // An object exactly at the radius is left out here, while the secondary explosion below
        // still includes it.
        if (d < kBlastRadius)
            targets.ObjectBlast(object, source, d, source.GetBlastDamage(d, false));
    });
    // A direct hit scales the damage to planes only; the ground objects above get the full value.
    const double factor = directHit != nullptr ? kBesideDirectHit : 1.0;
    Around(planes, AREA_CATEGORY::kPlaneMask, at, kBlastRadius, [&](INTERFACE_OBJECT& plane) {
        const float d = PointDistance(at, targets.PositionOf(plane));
        if (d < kBlastRadius)
            targets.PlaneBlast(
                plane, source, d,
                static_cast<float>(static_cast<double>(source.GetBlastDamage(d, false)) * factor));
    });
}

float SecondaryDamage(int strength, float distance) {
    // Uses the ground objects' own formula, so a blast has the same strength by either path.
    return TERRAIN_WORLD::TRN_OBJECT::BlastDamage(strength, distance);
}

// Damages what stands around an exploding object, with a strength that falls to the target's
// distance. The side test applies to the ground pass only; planes are hit whatever their side.
void SceneObjectSecondaryExplosion(const CELL_TABLE& ground, const CELL_TABLE& planes,
                                   AREA_HIT_TARGETS& targets, INTERFACE_OBJECT& object, int strength,
                                   int destroyerSide) {
    const VECTOR3 at = targets.PositionOf(object);
    Around(ground, AREA_CATEGORY::kBlastMask, at, kBlastRadius, [&](INTERFACE_OBJECT& other) {
        if (&other == &object)
            return;
        int side = -1;
        // Side is read only if the first call succeeds. An object without a side is therefore hit,
        // and one whose side is not hostile to the destroyer is spared.
        if (targets.GameObjectSide(other, side) && !targets.AreSidesHostile(side, destroyerSide))
            return;
        const float d = PointDistance(at, targets.PositionOf(other));
        const float damage = SecondaryDamage(strength, d);
        // Damage of 1 or less is dropped: 1.0 does nothing, while 1.5 is delivered.
        if (d <= kBlastRadius && damage > 1.0f)
            targets.ObjectExplosion(other, damage, destroyerSide, at);
    });
    Around(planes, AREA_CATEGORY::kPlaneMask, at, kBlastRadius, [&](INTERFACE_OBJECT& plane) {
        const float d = PointDistance(at, targets.PositionOf(plane));
        const float damage = SecondaryDamage(strength, d);
        if (d <= kBlastRadius && damage > 1.0f)
            targets.PlaneExplosion(plane, damage, destroyerSide, at);
    });
}

void BurntObjectBlast(const CELL_TABLE& ground, const CELL_TABLE& planes, INTERFACE_OBJECT& object,
                      int strength, TERRAIN_WORLD::GROUND_ATTACKER* attacker, int attackerCamp) {
    const MATRIX4 frame = WORLD_PROJECTILE_WORLD::ObjectFrame(object);
    // The targets and the source inside them live on the stack and end with this call. The
    // attacker's camp is given both here and as the destroyer's side below, so the two agree.
    BURNT_OBJECT_TARGETS targets({frame.m[3][0], frame.m[3][1], frame.m[3][2]}, attacker, attackerCamp);
    SceneObjectSecondaryExplosion(ground, planes, targets, object, strength, attackerCamp);
}

void ExplodeBurntObject(TERRAIN_WORLD::TRN_OBJECT& object, TERRAIN_WORLD::GROUND_ATTACKER* attacker,
                        int attackerCamp) {
    MISSION* mission = MISSION::Current();
    // Without a mission there are no grids to search, so the object spreads the blast by its own
    // means.
    if (mission == nullptr) {
        object.BlastSurroundings(attacker, attackerCamp);
        return;
    }
    BurntObjectBlast(mission->GroundCells(), mission->PlaneCells(), object, object.BlastStrength(), attacker,
                     attackerCamp);
}

}  // namespace MISSION_HITS
