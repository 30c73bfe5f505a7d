#pragma once

// A mission shot of kind 8 with a fixed impact power and blast damage (the
// damage over 1 + the distance), standing at a point; its owner's side is
// taken as the projectile takes it at the shot.

#include "mission/weapons/projectile.h"

class FIXED_SHOT final : public PROJTILE {
public:
    FIXED_SHOT(PROJECTILE_WORLD& world, PROJTILE_OWNER* owner, float power, float blast, VECTOR3 at)
        : PROJTILE(world, nullptr, owner, 0, 0), power_(power), blast_(blast) {
        position_w_ = at;
        if (owner != nullptr)
            TakeOwnerState();
    }
    bool Update() override { return false; }
    int GetKind() const override { return 8; }
    bool IsLiveCharge() const override { return true; }
    float GetHitEnergy(const VECTOR3&) const override { return power_; }
    float GetBlastDamage(float distance, bool) const override { return blast_ / (1.0f + distance); }

private:
    float power_, blast_;
};
