#pragma once

// A torpedo (TORPEDO) over a cylinder body of the flight model: dropped, it
// meets the water (lost outside its body's entry limits, skipping, or
// starting its run), runs until it hits an object (whose damage is the
// object's own: no blast) or runs into rising ground at the shore, where a
// live one explodes.

#include "mission/weapons/cylinder_weapon.h"

class TORPEDO : public CYLINDER_WEAPON {
public:
    static constexpr int kKind = 10;
    static constexpr int kShooterType = 13;

    TORPEDO(PROJECTILE_WORLD& world, const PHYS_CYLINDER_BODY& prepared, PROJTILE_OWNER* owner, OBJECT* model,
            int row, int column, float groundHeight, int surfaceType);

    bool Update() override;
    int GetKind() const override { return kKind; }
    void TakeFilmValues(WEAPON_FILM_SAMPLE& sample) const override;
    // The fall-off flag is always the square one.
    float GetBlastDamage(float distance, bool) const override {
        return body_->GetImpactDamage(distance, false);
    }
    bool Running() const { return body_->IsInWater(); }
};
