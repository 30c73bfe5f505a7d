/*
 * Finds which ships a mission's shots and blasts strike and passes the damage on to them. Each
 * entry point works from Bodies, a list built afresh that pairs a ship with the object by which it
 * is struck, and moves the shot or blast into that ship's own frame to compare it with a single
 * box. SegmentHit only reports the struck object and the point. ShotHit turns such an object back
 * into its ship and applies the hit, while Blast finds and damages its ships in one call.
 */
#include "units/ships/ship_targets.h"

#include <algorithm>

#include "core/base/debug_log.h"
#include "mission/weapons/projectile.h"
#include "units/ships/ship_group.h"
#include "units/ships/ship_mission_kind.h"
#include "units/ships/ship_types.h"
#include "units/ships/ship_unit.h"
#include "units/unit_box.h"

namespace AI {

namespace SHIP_TARGETS_LOCAL {

// The hull's box: half its length and beam, keel and deck heights.
UNIT_BOX BoxOf(const SHIP_SECTIONS_DESC& hull) {
    const float halfLength = hull.Length() * 0.5f;
    // The wider of deck and keel counts, so neither sticks out of the box. Heights are measured
    // from the waterline at z 0: a hull 12 high with a draught of 5 spans z -5 to 7.
    const float halfBeam = std::max(hull.TopHalfWidth(), hull.KeelHalfWidth());
    return UNIT_BOX{VECTOR3{-halfBeam, -halfLength, -hull.Draught()},
                    VECTOR3{halfBeam, halfLength, hull.Height() - hull.Draught()}};
}

// The box of the hit point's quadrant, as the damage model counts it.
int BoxAt(const VECTOR3& local) {
    // A hit at (3, -40) falls in box 3 and one at (-3, 40) in box 0. On the axes, x 0 counts with
    // the negative side and y 0 with the positive one.
    return (local.x > 0.0f ? 1 : 0) + (local.y < 0.0f ? 2 : 0);
}

void LogHit(const SHIP& ship, const char* what, int kind, float power, const VECTOR3& local) {
    const MY_SHIP_DAMAGE* damage = ship.Damage();
    const int box = BoxAt(local);
    DebugLogPrintf(GetDebugLog(),
                   "Ship: %s hit by a %s of kind %i and power %.0f at (%.1f, %.1f, %.1f): box %i at %i %%\n",
                   ship.name.c_str(), what, kind, static_cast<double>(power), static_cast<double>(local.x),
                   static_cast<double>(local.y), static_cast<double>(local.z), box,
                   damage != nullptr ? damage->Box(box).percent : 0);
}

// The network number of a shooter that scores: the player's plane's, -1 for
// every other shooter (their hits on a copy are no one's to report).
int ScoringHitter(PROJTILE_OWNER* owner) {
    // Blast passes null for a source that is not a projectile, which ends here as a hit nobody
    // scores.
    if (owner == nullptr || !owner->IsPlayer())
        return -1;
    GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
    GAME_OBJECT* player = services != nullptr ? services->PlayerObject() : nullptr;
    return player != nullptr ? player->Number() : -1;
}

}  // namespace SHIP_TARGETS_LOCAL

using namespace SHIP_TARGETS_LOCAL;

bool HullSegmentEntry(const SHIP_SECTIONS_DESC& hull, const VECTOR3& from, const VECTOR3& to, float& t) {
    return BoxSegmentEntry(BoxOf(hull), from, to, t);
}

VECTOR3 NearestHullPoint(const SHIP_SECTIONS_DESC& hull, const VECTOR3& point) {
    return NearestBoxPoint(BoxOf(hull), point);
}

void SHIP_TARGETS::Bodies(std::vector<BODY>& out) const {
    out.clear();
    // A ship without a hull object is left out too, since callers identify a target by that
    // object's address.
    for (const SHIP_MISSION_KIND::UNIT& unit : ships_.Units())
        if (!unit.gone)
            if (INTERFACE_OBJECT* object = ships_.HullObject(*unit.ship))
                out.push_back(BODY{unit.ship, object});
    // The session's copies that still float, struck as their game objects.
    for (GAME_OBJECT* object : GAME_OBJECT::ClassList(SHIP_MEMBER::kNetworkKind).Members())
        if (auto* copy = dynamic_cast<SHIP_MEMBER*>(object);
            copy != nullptr && copy->IsRemote() && copy->IsActive() && !copy->Ship().dead)
            out.push_back(BODY{&copy->Ship(), copy});
}

// Builds its own list, so segmentBodies_ is left alone. An object that is no ship, or whose ship
// has gone, gives null.
SHIP* SHIP_TARGETS::ShipOf(const INTERFACE_OBJECT& object) const {
    std::vector<BODY> bodies;
    Bodies(bodies);
    for (const BODY& body : bodies)
        if (body.object == &object)
            return body.ship;
    return nullptr;
}

INTERFACE_OBJECT* SHIP_TARGETS::SegmentHit(PROJTILE& shot, const VECTOR3& from, const VECTOR3& to,
                                           VECTOR3& point) {
    INTERFACE_OBJECT* nearest = nullptr;
    // Entry parts run from 0 to 1, so 2 lets the first hull met through.
    float best = 2.0f;
    Bodies(segmentBodies_);
    for (const BODY& body : segmentBodies_) {
        const SHIP& ship = *body.ship;
        INTERFACE_OBJECT* object = body.object;
        // Passed over before the box test, so the round can still strike another ship behind this
        // one.
        if (ships_.Rounds().OwnsFor(shot.Owner(), ship.side))
            continue;
        // The part t is the same in the ship's frame and in the world, so it can place the point
        // on the world segment: from x 100 to x 200 with t 0.25 gives x 125.
        float t = 0.0f;
        if (!HullSegmentEntry(ship.Type().sections, ship.PointFromWorld(from), ship.PointFromWorld(to), t) ||
            !(t < best))
            continue;
        // Of two equal parts the earlier ship in the list stays. The point is written only here,
        // so a miss leaves the caller's value as it was.
        best = t;
        nearest = object;
        point =
            VECTOR3{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
    }
    return nearest;
}

void SHIP_TARGETS::ShotHit(INTERFACE_OBJECT& unit, PROJTILE& shot, const VECTOR3& point) {
    SHIP* ship = ShipOf(unit);
    if (ship == nullptr)
        return;
    const VECTOR3 local = ship->PointFromWorld(point);
    const float power = shot.GetHitEnergy(ship->GetVelocity());
    if (ship->Hit(local, power, shot.GetKind(), true, ScoringHitter(shot.Owner())))
        LogHit(*ship, "shot", shot.GetKind(), power, local);
}

void SHIP_TARGETS::Blast(BLAST_SOURCE& source, INTERFACE_OBJECT* directHit) {
    auto* projectile = dynamic_cast<PROJTILE*>(&source);
    const int kind = projectile != nullptr ? projectile->GetKind() : 0;
    const VECTOR3 at = source.BlastPosition();
    const int hitter = ScoringHitter(projectile != nullptr ? projectile->Owner() : nullptr);
    // A hit may end ships: a list of its own.
    std::vector<BODY> bodies;
    Bodies(bodies);
    for (const BODY& body : bodies) {
        SHIP& ship = *body.ship;
        INTERFACE_OBJECT* object = body.object;
        if (object == directHit)
            continue;
        const VECTOR3 local = ship.PointFromWorld(at);
        // Measured to the hull and not to the ship's centre, so a long ship can be reached at one
        // end while its centre lies beyond the radius.
        const VECTOR3 nearest = NearestHullPoint(ship.Type().sections, local);
        const float distance = PointDistance(local, nearest);
        if (!(distance < MISSION_HITS::kBlastRadius))
            continue;
        // Damage below 1 is dropped without calling Hit at all.
        const float damage = source.GetBlastDamage(distance, false);
        if (!(damage >= 1.0f) || !ship.Hit(nearest, damage, kind, false, hitter))
            continue;
        LogHit(ship, "blast", kind, damage, nearest);
        // Reached only when Hit returned true, so the shooter hears nothing of a blast the ship
        // did not take.
        if (projectile != nullptr && projectile->Owner() != nullptr)
            projectile->Owner()->OnTargetHit(*object);
    }
}

}  // namespace AI
