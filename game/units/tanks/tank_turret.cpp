/*
 * Links a tank and the guns on its turret: it converts points and directions between turret, tank
 * and world space, and passes owner events on. Going out, the yaw is applied first, then the
 * mount, then the tank's own transform; coming in, the inverses run in the opposite order. The yaw
 * is the turret gun's current one, so results change as it turns.
 */
#include "units/tanks/tank_turret.h"

#include "units/tanks/tank_vectors.h"

namespace AI {

using namespace TANK_VECTORS;

namespace {

VECTOR3 MountPosition(const GUNBASE& gun) {
    return VECTOR3{gun.mount[3][0], gun.mount[3][1], gun.mount[3][2]};
}

}  // namespace

TANKTURRET::TANKTURRET(const TANK_GUN_RECORD& record, GUNOWNER& tank) : TANKTURRETGUN(record), tank_(tank) {
    AttachToOwner(tank);
}

// With a yaw of 90 degrees (0, 1) becomes (1, 0). UnturnedByYaw is the exact inverse, and the two
// signs must change together.
VECTOR3 TANKTURRET::TurnedByYaw(const VECTOR3& v) const {
    return VECTOR3{cosYaw * v.x + sinYaw * v.y, cosYaw * v.y - sinYaw * v.x, v.z};
}

VECTOR3 TANKTURRET::UnturnedByYaw(const VECTOR3& v) const {
    return VECTOR3{cosYaw * v.x - sinYaw * v.y, cosYaw * v.y + sinYaw * v.x, v.z};
}

VECTOR3 TANKTURRET::PointToWorld(const VECTOR3& p) const {
    return tank_.PointToWorld(Add(RotatedByRows(mount, TurnedByYaw(p)), MountPosition(*this)));
}

VECTOR3 TANKTURRET::PointFromWorld(const VECTOR3& p) const {
    return TankPointToTurret(tank_.PointFromWorld(p));
}

VECTOR3 TANKTURRET::TankPointToTurret(const VECTOR3& p) const {
    return UnturnedByYaw(RotatedByColumns(mount, Sub(p, MountPosition(*this))));
}

VECTOR3 TANKTURRET::DirToWorld(const VECTOR3& d) const {
    // Directions leave out the mount position, which would otherwise bend them.
    return tank_.DirToWorld(RotatedByRows(mount, TurnedByYaw(d)));
}

VECTOR3 TANKTURRET::DirFromWorld(const VECTOR3& d) const {
    return UnturnedByYaw(RotatedByColumns(mount, tank_.DirFromWorld(d)));
}

void TANKTURRET::Receive(GUNOWNEREVENT& event) {
    switch (event.code) {
        case 0:
            SendEvent0();
            break;
        case 1:
            SendEvent1();
            break;
        case 2:
            SendEvent2();
            break;
        case 3:
            GUNOWNER::AssignTarget(event.target);
            break;
        case 4:
            if (event.visitor != nullptr)
                GUNOWNER::VisitGuns(*event.visitor);
            break;
        case 5:
            SendEvent5(event.value != 0);
            break;
        case 6:
            SendEvent6(event.value != 0);
            break;
        default:
            break;
    }
    // Runs for every code, unknown ones included, after the mounted guns were served. The
    // qualified name calls the gun's own handler instead of this override.
    TANKTURRETGUN::Receive(event);
}

}  // namespace AI
