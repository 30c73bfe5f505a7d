#pragma once

// The turret of a tank: at once the turret's own turning gun (made from the
// type's turret gun record, the one tasks and the player aim) and the owner
// of the guns mounted on it, which turn with its yaw. Turret space is the
// turret gun's space with the gun's current yaw applied in the ground plane.

#include "ai/guns/gun_base.h"
#include "units/tanks/tank_guns.h"

namespace AI {

class TANKTURRET : public GUNOWNER, public TANKTURRETGUN {
public:
    // The turret gun is attached to the tank (its owner) at once.
    TANKTURRET(const TANK_GUN_RECORD& record, GUNOWNER& tank);

    GUNOWNER& Tank() const { return tank_; }

    // ---- the turret as the owner of its guns ----
    VECTOR3 GetVelocity() const override { return tank_.GetVelocity(); }
    VECTOR3 PointToWorld(const VECTOR3& p) const override;
    VECTOR3 PointFromWorld(const VECTOR3& p) const override;
    VECTOR3 DirToWorld(const VECTOR3& d) const override;
    VECTOR3 DirFromWorld(const VECTOR3& d) const override;
    std::uint32_t GetEnemyMask() const override { return tank_.GetEnemyMask(); }
    int GetSide() const override { return tank_.GetSide(); }
    int GetAIQuality() const override { return tank_.GetAIQuality(); }

    // ---- the turret's own gun ----
    // An owner event goes first to every gun on the turret, then to the gun itself.
    void Receive(GUNOWNEREVENT& event) override;

    // A turret-space direction in the turret gun's mount space (yaw applied).
    VECTOR3 TurnedByYaw(const VECTOR3& v) const;
    VECTOR3 UnturnedByYaw(const VECTOR3& v) const;
    // A point of tank space in turret space.
    VECTOR3 TankPointToTurret(const VECTOR3& p) const;

private:
    GUNOWNER& tank_;
};

}  // namespace AI
