#include "sortie/film/film_plane_turrets.h"

#include <string>

#include "film/replay/film_gun.h"
#include "planes/weapons/plane_gunners.h"
#include "scene/objects/scene_object.h"

namespace SORTIE {

namespace {

void CollectNodes(OBJECT& node, int id, CORE::ARRAY<OBJECT*>& found) {
    if (node.id == id)
        found.Add(&node);
    for (OBJECT* child : node.children) CollectNodes(*child, id, found);
}

}  // namespace

// Bytes 0..3 of a gunner position record: its gun number, the elevating
// part's id, the traversing ring's (0: a one-part turret) and the first
// muzzle's.
void FILM_PLANE_TURRETS::Describe(OBJECT& model, const std::vector<unsigned char>& record) {
    turrets_.clear();
    std::vector<PLANES::GUNNER_POSITION> positions;
    std::string error;
    if (!PLANES::ReadGunnerPositions(record.data(), static_cast<int>(record.size()), positions, error) ||
        record.size() < static_cast<std::size_t>(PLANES::kGunnerRecordsOffset +
                                                 PLANES::kGunnerRecordSize * positions.size()))
        return;
    turrets_.resize(positions.size());
    for (std::size_t g = 0; g < positions.size(); ++g) {
        const unsigned char* d = record.data() + PLANES::kGunnerRecordsOffset + PLANES::kGunnerRecordSize * g;
        TURRET& turret = turrets_[g];
        turret.parts.gunNumber = d[0];
        if (d[1] != 0)
            CollectNodes(model, d[1], turret.parts.elevating);
        if (d[2] != 0) {
            CollectNodes(model, d[2], turret.parts.traversing);
            turret.parts.twoParts = true;
        }
        for (int k = 0; k < 3; ++k) {
            turret.parts.rest[k] = turret.parts.lastAim[k] = positions[g].rest[k];
            turret.eye[k] = positions[g].eye[k];
        }
    }
}

const PLANES::PLN_3D_TURRET_DESCR* FILM_PLANE_TURRETS::Turret(int gunner) const {
    return gunner >= 0 && gunner < Count() ? &turrets_[static_cast<std::size_t>(gunner)].parts : nullptr;
}

const float* FILM_PLANE_TURRETS::Eye(int gunner) const {
    return gunner >= 0 && gunner < Count() ? turrets_[static_cast<std::size_t>(gunner)].eye : nullptr;
}

void FILM_PLANE_TURRETS::Aim(int gunner, const FILM::FILM_GUN& gun) {
    if (gunner < 0 || gunner >= Count())
        return;
    const float flat = gun.VerticalCosine();
    const float aim[3] = {gun.HorizontalSine() * flat, gun.HorizontalCosine() * flat, gun.VerticalSine()};
    PLANES::AimTurret(turrets_[static_cast<std::size_t>(gunner)].parts, aim);
}

}  // namespace SORTIE
