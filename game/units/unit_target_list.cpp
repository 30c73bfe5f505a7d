/*
 * Passes each call on to the added target sets. It keeps only pointers to them, so they must
 * outlive the list.
 */
#include "units/unit_target_list.h"

namespace AI {

INTERFACE_OBJECT* UNIT_TARGET_LIST::SegmentHit(PROJTILE& shot, const VECTOR3& from, const VECTOR3& to,
                                               VECTOR3& point) {
    INTERFACE_OBJECT* nearest = nullptr;
    float best = 0.0f;
    for (MISSION_LOOP::UNIT_TARGETS* kind : kinds_) {
        // Each kind writes its own `at`, so a farther hit cannot overwrite `point`.
        VECTOR3 at{};
        INTERFACE_OBJECT* hit = kind->SegmentHit(shot, from, to, at);
        if (hit == nullptr)
            continue;
        const float dx = at.x - from.x, dy = at.y - from.y, dz = at.z - from.z;
        const float distance = dx * dx + dy * dy + dz * dz;
        // Squared distances order as true ones do. On a tie the kind added first wins.
        if (nearest == nullptr || distance < best) {
            nearest = hit;
            best = distance;
            point = at;
        }
    }
    return nearest;
}

void UNIT_TARGET_LIST::ShotHit(INTERFACE_OBJECT& unit, PROJTILE& shot, const VECTOR3& point) {
    for (MISSION_LOOP::UNIT_TARGETS* kind : kinds_) kind->ShotHit(unit, shot, point);
}

void UNIT_TARGET_LIST::Blast(BLAST_SOURCE& source, INTERFACE_OBJECT* directHit) {
    for (MISSION_LOOP::UNIT_TARGETS* kind : kinds_) kind->Blast(source, directHit);
}

}  // namespace AI
