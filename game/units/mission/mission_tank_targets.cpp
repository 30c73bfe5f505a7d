/*
 * World points are moved into each tank's frame, where one fixed box serves every tank whichever
 * way it faces. SegmentHit reports the nearest tank's world object, ShotHit turns that object back
 * into its tank, and both ShotHit and Blast end in Strike, which picks the part hit and applies
 * the damage. A tank without a world object or without hit points is passed over by the segment
 * test and by blasts.
 */
#include "units/mission/mission_tank_targets.h"

#include "core/base/debug_log.h"
#include "mission/weapons/projectile.h"
#include "units/mission/mission_units.h"
#include "units/mission/shot_view.h"
#include "units/tanks/tank_unit.h"
#include "units/unit_box.h"

namespace AI {

namespace MISSION_TANK_TARGETS_LOCAL {

const UNIT_BOX kTankBox{VECTOR3{-1.6f, -3.2f, 0.0f}, VECTOR3{1.6f, 3.2f, 2.6f}};
// Hits above this height strike the turret.
constexpr float kTurretRing = 1.6f;

float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

void LogHit(const TANK& tank, const char* what, float power) {
    DebugLogPrintf(GetDebugLog(), "Tank: %s of side %i hit by a %s of power %.0f: hit points %i\n",
                   tank.name.c_str(), tank.GetSide(), what, static_cast<double>(power), tank.hitPoints);
}

// The part is chosen by height in the tank's frame: z of 2.0 gives 2, while 1.6 exactly still
// gives -1. The result tells the callers whether to log the hit.
bool Strike(TANK& tank, const VECTOR3& local, float power, const TANK::ATTACKER& attacker) {
    return tank.ApplyDamage(local.z > kTurretRing ? 2 : -1, local, power, &attacker);
}

// The shooter: its side, and for the player the local client, which a
// replica's damage report names.
TANK::ATTACKER Attacker(int side, bool player) {
    GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
    return TANK::ATTACKER{side, player, 0, player && services != nullptr ? services->PlayerClient() : -1};
}

}  // namespace MISSION_TANK_TARGETS_LOCAL

using namespace MISSION_TANK_TARGETS_LOCAL;

bool TankBoxEntry(const VECTOR3& from, const VECTOR3& to, float& t) {
    return BoxSegmentEntry(kTankBox, from, to, t);
}

VECTOR3 NearestTankBoxPoint(const VECTOR3& p) {
    return NearestBoxPoint(kTankBox, p);
}

VECTOR3 TankSpacePoint(const TANK& tank, const VECTOR3& world) {
    const TANK_MOTION& m = tank.Motion();
    const VECTOR3 d{world.x - m.position.x, world.y - m.position.y, world.z - m.position.z};
    // The dot products undo the tank's rotation, which holds while its axes are perpendicular and
    // of unit length. For a tank at (100, 200, 0) facing east, the world point (103, 201, 1)
    // becomes (-1, 3, 1): one to the left, three ahead, one up.
    return VECTOR3{Dot(d, m.right), Dot(d, m.forward), Dot(d, m.up)};
}

TANK* MISSION_TANK_TARGETS::TankOf(const INTERFACE_OBJECT& object) const {
    for (const MISSION_UNITS::UNIT& unit : units_.Units())
        if (units_.TankObject(*unit.tank) == &object)
            return unit.tank;
    return nullptr;
}

INTERFACE_OBJECT* MISSION_TANK_TARGETS::SegmentHit(PROJTILE& shot, const VECTOR3& from, const VECTOR3& to,
                                                   VECTOR3& point) {
    INTERFACE_OBJECT* nearest = nullptr;
    float best = 2.0f;
    const int shooterSide = shot.Owner() != nullptr ? shot.Owner()->GetSide() : -1;
    for (const MISSION_UNITS::UNIT& unit : units_.Units()) {
        const TANK& tank = *unit.tank;
        INTERFACE_OBJECT* object = units_.TankObject(tank);
        if (object == nullptr || !tank.HasHitPoints() || tank.GetSide() == shooterSide)
            continue;
        float t = 0.0f;
        if (!TankBoxEntry(TankSpacePoint(tank, from), TankSpacePoint(tank, to), t) || !(t < best))
            continue;
        best = t;
        nearest = object;
        // Moving into the tank's frame keeps proportions, so the part t found there cuts the world
        // segment at the same place: from x 0 to x 10, t of 0.3 gives x 3.
        point =
            VECTOR3{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
    }
    return nearest;
}

void MISSION_TANK_TARGETS::ShotHit(INTERFACE_OBJECT& unit, PROJTILE& shot, const VECTOR3& point) {
    TANK* tank = TankOf(unit);
    if (tank == nullptr)
        return;
    // Taken once, so the log line shows the same power that was applied.
    const float power = shot.GetHitEnergy(tank->GetVelocity());
    const TANK::ATTACKER attacker =
        Attacker(shot.OwnerSide(), shot.Owner() != nullptr && shot.Owner()->IsPlayer());
    if (Strike(*tank, TankSpacePoint(*tank, point), power, attacker))
        LogHit(*tank, "shot", power);
}

void MISSION_TANK_TARGETS::Blast(BLAST_SOURCE& source, INTERFACE_OBJECT* directHit) {
    const VECTOR3 at = source.BlastPosition();
    const TANK::ATTACKER attacker = Attacker(BlastSide(source), BlastFromPlayer(source));
    for (const MISSION_UNITS::UNIT& unit : units_.Units()) {
        TANK& tank = *unit.tank;
        INTERFACE_OBJECT* object = units_.TankObject(tank);
        // Unlike SegmentHit, this compares no sides, so a blast is also applied to tanks of the
        // shooter's side.
        if (object == nullptr || object == directHit || !tank.HasHitPoints())
            continue;
        const VECTOR3 local = TankSpacePoint(tank, at);
        // This point gives both the distance and the part struck. A burst at height 4 right above
        // the tank is brought down to 2.6, over the ring, and strikes the turret; one beside it at
        // height 0.5 does not.
        const VECTOR3 nearest = NearestTankBoxPoint(local);
        const float distance = PointDistance(local, nearest);
        if (!(distance < MISSION_HITS::kBlastRadius))
            continue;
        const float damage = source.GetBlastDamage(distance, false);
        if (damage >= 1.0f && Strike(tank, nearest, damage, attacker))
            LogHit(tank, "blast", damage);
    }
}

}  // namespace AI
