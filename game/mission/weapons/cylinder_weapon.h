#pragma once

// What bombs, drop tanks and torpedoes share: a copy of the prepared
// cylinder body of the flight model, the weapon table's row and column (8
// bits each), the ground height and surface type last known under it, its
// live charge, and its model oriented and placed from the body.

#include <memory>

#include "flight/bodies/cylinder_body.h"
#include "mission/weapons/projectile.h"

// A cylinder body's live charge: the charge bit and a charge, its delay run
// out, and armed (a flags value below 17, or by the arming rule its flags
// select).
bool IsLiveCylinderCharge(const PHYS_CYLINDER_BODY& body);

class CYLINDER_WEAPON : public PROJTILE {
public:
    bool IsLiveCharge() const override { return IsLiveCylinderCharge(*body_); }
    float GetHitEnergy(const VECTOR3& targetVelocity) const override {
        return body_->GetHitEnergy(targetVelocity);
    }
    const PHYS_CYLINDER_BODY& Body() const { return *body_; }
    int Row() const { return row_; }
    int Column() const { return column_; }
    int SurfaceType() const { return surfaceType_; }

protected:
    // A bomb's or torpedo's table place, velocity and size value for the film.
    void TakeCylinderFilmValues(WEAPON_FILM_SAMPLE& sample) const;
    // The releasing plane's last known ground height and surface type under it.
    CYLINDER_WEAPON(PROJECTILE_WORLD& world, const PHYS_CYLINDER_BODY& prepared, PROJTILE_OWNER* owner,
                    OBJECT* model, int shooterType, int row, int column, float groundHeight, int surfaceType);
    void SyncFromBody();
    // The ground height again when within 200 of the last one, or every
    // fifth step.
    void RefreshGroundHeight();

    std::unique_ptr<PHYS_CYLINDER_BODY> body_;
    int row_, column_;
    float groundHeight_;
    int surfaceType_;
};
