/*
 * Each call starts from bodies freshly gathered from the registered kinds, so nothing a kind
 * listed for an earlier call is relied on. SegmentHit picks an object and a world point without
 * doing harm; ShotHit finds that object again by its address and passes the point, in the unit's
 * own frame, to the kind. Blast needs no segment test: it measures from the burst to each box and
 * lets the kind decide whether the damage counts.
 */
#include "units/mission/ground_unit_targets.h"

#include "ai/guns/gun_base.h"
#include "core/base/debug_log.h"
#include "mission/weapons/projectile.h"

namespace AI {

namespace {

void LogHit(SHOT_TARGET_KIND& kind, const SHOT_BODY& body, const char* what, float power) {
    DebugLogPrintf(GetDebugLog(), "%s: %s of side %i hit by a %s of power %.0f: hit points %i\n", kind.Word(),
                   body.name, body.side, what, static_cast<double>(power), kind.HitPoints(body));
}

}  // namespace

void GROUND_UNIT_TARGETS::Gather(std::vector<FOUND>& found) {
    found.clear();
    for (SHOT_TARGET_KIND* kind : kinds_) {
        kindBodies_.clear();
        kind->Bodies(kindBodies_);
        for (const SHOT_BODY& body : kindBodies_)
            if (body.object != nullptr && body.unit != nullptr)
                found.push_back(FOUND{kind, body});
    }
}

INTERFACE_OBJECT* GROUND_UNIT_TARGETS::SegmentHit(PROJTILE& shot, const VECTOR3& from, const VECTOR3& to,
                                                  VECTOR3& point) {
    INTERFACE_OBJECT* nearest = nullptr;
    // The entry part t runs from 0 to 1 along the segment, so a start of 2 lets the first box met
    // win. After a box at 0.6, one at 0.3 replaces it and another at 0.6 does not.
    float best = 2.0f;
    const int shooterSide = shot.Owner() != nullptr ? shot.Owner()->GetSide() : -1;
    Gather(segmentBodies_);
    for (const FOUND& f : segmentBodies_) {
        if (f.body.side == shooterSide)
            continue;
        float t = 0.0f;
        if (!BoxSegmentEntry(f.body.box, f.body.unit->PointFromWorld(from), f.body.unit->PointFromWorld(to),
                             t) ||
            !(t < best))
            continue;
        best = t;
        nearest = f.body.object;
        point =
            VECTOR3{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
    }
    return nearest;
}

void GROUND_UNIT_TARGETS::ShotHit(INTERFACE_OBJECT& unit, PROJTILE& shot, const VECTOR3& point) {
    // A hit may end units (and so change the kinds' lists): a list of its own.
    std::vector<FOUND> found;
    Gather(found);
    for (const FOUND& f : found) {
        if (f.body.object != &unit)
            continue;
        if (f.kind->Shot(f.body, shot, f.body.unit->PointFromWorld(point)))
            LogHit(*f.kind, f.body, "shot", shot.GetHitEnergy(f.body.unit->GetVelocity()));
        return;
    }
}

void GROUND_UNIT_TARGETS::Blast(BLAST_SOURCE& source, INTERFACE_OBJECT* directHit) {
    // Null when the blast does not come from a projectile; the units still take damage then, but
    // there is no owner to tell.
    auto* projectile = dynamic_cast<PROJTILE*>(&source);
    const VECTOR3 at = source.BlastPosition();
    std::vector<FOUND> found;
    Gather(found);
    for (const FOUND& f : found) {
        if (f.body.object == directHit)
            continue;
        const VECTOR3 local = f.body.unit->PointFromWorld(at);
        const float distance = PointDistance(local, NearestBoxPoint(f.body.box, local));
        // The negated comparison also skips a distance that is not a number.
        if (!(distance < MISSION_HITS::kBlastRadius))
            continue;
        const float damage = source.GetBlastDamage(distance, false);
        if (!(damage >= 1.0f) || !f.kind->Blasted(f.body, source, damage))
            continue;
        LogHit(*f.kind, f.body, "blast", damage);
        if (projectile != nullptr && projectile->Owner() != nullptr)
            projectile->Owner()->OnTargetHit(*f.body.object);
    }
}

}  // namespace AI
