#pragma once

// A plane as the computer units' guns see it: a gun target in the air-target
// index while it flies under control, filed by the plane itself.

#include "ai/guns/gun_target.h"

namespace PLANES {

class PLANE;

class PLANE_GUN_TARGET final : public AI::GUNTARGET, public AI::AIRTARGET {
public:
    explicit PLANE_GUN_TARGET(PLANE& plane) : plane_(plane) {}
    // Out of the index, its watchers told.
    ~PLANE_GUN_TARGET();

    AI::GUNTARGET& GetGunTarget() override { return *this; }
    float GetRadius() const override { return kRadius; }
    float GetArmour() const override { return 0.0f; }
    float GetHeight() const override;
    VECTOR3 GetPosition() const override;
    VECTOR3 GetDirection() const override;
    VECTOR3 GetVelocity() const override;
    std::uint32_t GetSideMask() const override;
    int GetValue() const override { return 0; }
    AI::UNITI* AsUnit() const override;

    static constexpr float kRadius = 8.0f;

private:
    PLANE& plane_;
};

}  // namespace PLANES
