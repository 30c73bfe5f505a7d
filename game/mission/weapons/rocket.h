#pragma once

// A rocket in flight (ROCKET): a round body of the flight model with its
// motor, stepped once a tick. Each step it moves and, near the ground,
// tests the ground objects of the 3 x 3 cells around it, the terrain and
// the water: a direct hit or an impact explodes it (the blast only for an
// owner that is no network replica), a live charge on land leaves its
// impact effect and, for a body larger than 20, a crater, but nothing on a
// friendly airfield. At the end of its life an air-burst rocket bursts.
// The step at which its motor burns out is told to the world (the film's
// record); so is a rocket that ends with its motor still burning.

#include "flight/bodies/round_body.h"
#include "mission/weapons/projectile.h"

class ROCKET : public PROJTILE, public PHYS_ROUND_BODY {
public:
    static constexpr int kKind = 8;
    static constexpr int kShooterType = 11;
    static constexpr float kCraterSize = 20.0f;
    static constexpr float kLargeCraterSize = 100.0f;

    // The prepared body and the rocket's model (owned; null: a bare one),
    // placed at the body; the weapon table's row and column (8 bits each).
    ROCKET(PROJECTILE_WORLD& world, const PHYS_ROUND_BODY& prepared, PROJTILE_OWNER* owner, OBJECT* model,
           int row, int column);

    bool Update() override;
    int GetKind() const override { return kKind; }
    // The charge bit and a charge, and armed: past its arming steps or a
    // flags value of at most 16.
    bool IsLiveCharge() const override;
    float GetHitEnergy(const VECTOR3& targetVelocity) const override {
        return PHYS_ROUND_BODY::GetHitEnergy(targetVelocity);
    }
    float GetBlastDamage(float distance, bool flag) const override { return GetImpactDamage(distance, flag); }
    bool MotorBurning() const override { return StepCount() < BurnSteps(); }
    void TakeFilmValues(WEAPON_FILM_SAMPLE& sample) const override;
    int Row() const { return row_; }
    int Column() const { return column_; }

private:
    // The model oriented and placed from the body (world axes).
    void SyncFromBody();
    // false: the rocket has ended.
    bool ContactCheck();
    void Impact(int surface);

    int row_;
    int column_;
};
