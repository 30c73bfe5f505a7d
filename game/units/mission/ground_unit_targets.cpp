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

std::vector<GROUND_UNIT_TARGETS::FOUND> GROUND_UNIT_TARGETS::Gather() {
    std::vector<FOUND> found;
    std::vector<SHOT_BODY> bodies;
    for (SHOT_TARGET_KIND* kind : kinds_) {
        bodies.clear();
        kind->Bodies(bodies);
        for (const SHOT_BODY& body : bodies)
            if (body.object != nullptr && body.unit != nullptr)
                found.push_back(FOUND{kind, body});
    }
    return found;
}

INTERFACE_OBJECT* GROUND_UNIT_TARGETS::SegmentHit(PROJTILE& shot, const VECTOR3& from, const VECTOR3& to,
                                                  VECTOR3& point) {
    INTERFACE_OBJECT* nearest = nullptr;
    float best = 2.0f;
    const int shooterSide = shot.Owner() != nullptr ? shot.Owner()->GetSide() : -1;
    for (const FOUND& f : Gather()) {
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
    for (const FOUND& f : Gather()) {
        if (f.body.object != &unit)
            continue;
        if (f.kind->Shot(f.body, shot, f.body.unit->PointFromWorld(point)))
            LogHit(*f.kind, f.body, "shot", shot.GetHitEnergy(f.body.unit->GetVelocity()));
        return;
    }
}

void GROUND_UNIT_TARGETS::Blast(BLAST_SOURCE& source, INTERFACE_OBJECT* directHit) {
    auto* projectile = dynamic_cast<PROJTILE*>(&source);
    const VECTOR3 at = source.BlastPosition();
    for (const FOUND& f : Gather()) {
        if (f.body.object == directHit)
            continue;
        const VECTOR3 local = f.body.unit->PointFromWorld(at);
        const float distance = PointDistance(local, NearestBoxPoint(f.body.box, local));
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
