#pragma once

// A bomb or drop tank in flight (BOMB) over a cylinder body of the flight
// model. Near the ground it tests the ground objects of the 3 x 3 cells
// around it: without a delay a hit is delivered at once (with the blast of
// an owner that is no replica); with a delay fuse it sticks where it hit
// (a ship carries it along in its own frame) and explodes when the fuse
// has run, as a timed event. On water it may skip; on land it explodes, is
// a dud, or sticks with its fuse. A live bomb leaves an impact effect and a
// crater of its size class, but none on a friendly airfield.

#include "mission/weapons/cylinder_weapon.h"
#include "world/objects/game_object.h"

class BOMB : public CYLINDER_WEAPON {
public:
    static constexpr int kKind = 7;
    static constexpr int kShooterType = 12;
    static constexpr int kShipType = 15;
    static constexpr int kSceneObjectType = 13;

    // The releasing plane's last known ground height and surface type under it.
    BOMB(PROJECTILE_WORLD& world, const PHYS_CYLINDER_BODY& prepared, PROJTILE_OWNER* owner, OBJECT* model,
         int row, int column, bool isDropTank, float groundHeight, int surfaceType);
    ~BOMB() override;

    bool Update() override;
    int GetKind() const override { return kKind; }
    float GetBlastDamage(float distance, bool flag) const override {
        return body_->GetImpactDamage(distance, flag);
    }

    // Crater class of a size value: below 110 1, below 260 2, below 510 3, else 4.
    static int CraterClass(float size);
    // The impact effect and sound of a size value.
    static void ImpactEffect(float size, int& effect, int& sound);

    bool Parked() const override { return stuck_; }
    bool Finished() const override { return exploded_; }
    void TakeFilmValues(WEAPON_FILM_SAMPLE& sample) const override;
    bool IsDropTank() const { return isDropTank_; }
    // Stuck with a pending fuse: no longer stepped, still alive.
    bool IsStuck() const { return stuck_; }
    // The fuse has fired: the mission may delete it.
    bool Exploded() const { return exploded_; }

private:
    // true: stuck, waiting for its fuse; false: ended without an explosion.
    bool ArmDelayedFuse(const VECTOR3& point, int box, INTERFACE_OBJECT* object);
    std::uint32_t Detonate();
    void OnGroundImpact();
    void OnWaterImpact();
    // The blast, the airfield rule and the crater of a live bomb on land.
    void ExplodeOnLand();
    VECTOR3 StuckPoint() const;

    bool isDropTank_;
    bool stuck_ = false;
    bool exploded_ = false;
    VECTOR3 stuckPoint_{0, 0, 0};  // world axes, or the ship's frame
    int stuckBox_ = -1;
    GAME_OBJECT_HANDLE ship_;  // forgets a ship that goes first
    bool onShip_ = false;
    INTERFACE_OBJECT* target_ = nullptr;  // a scene object it sticks to (the world's)
};
