#pragma once

// A spent cartridge case (CARTRIDGE) falling from a gun near the camera: it
// lives type x 10 + 50 steps, only within 30 units of the camera, falls
// with a little drag and ends at the ground. Its model is a camera-dependent
// object of the world while it falls.

#include <cstdint>

#include "mission/weapons/projectile.h"

class CARTRIDGE : public INTERFACE_OBJECT {
public:
    static constexpr int kKind = 11;
    static constexpr float kGravityPerStep = 0.003924f;
    static constexpr float kDragPerStep = 0.99f;
    static constexpr float kCameraRange = 30.0f;
    static constexpr float kFloorLift = 0.05f;

    // Position and velocity (m/s) in body axes (y up); the horizontal
    // components are spread by the world's chance draws. The model (owned;
    // null: a bare one) goes into the world's camera-dependent objects.
    CARTRIDGE(PROJECTILE_WORLD& world, const VECTOR3& position, const VECTOR3& direction,
              const VECTOR3& velocity, int type, float groundHeight, OBJECT* model);
    ~CARTRIDGE() override;
    CARTRIDGE(const CARTRIDGE&) = delete;
    CARTRIDGE& operator=(const CARTRIDGE&) = delete;

    // One step: false once it has ended.
    bool Update();
    int GetKind() const { return kKind; }
    // The model's type, 0 to 4.
    static int ModelType(int type) { return type < 0 ? 0 : (type > 4 ? 4 : type); }

    int LifeSteps() const { return lifeSteps_; }
    float FloorHeight() const { return floorHeight_; }
    const VECTOR3& Position() const { return position_; }
    const VECTOR3& Velocity() const { return velocity_; }

private:
    void PlaceModel();

    PROJECTILE_WORLD& world_;
    std::int16_t lifeSteps_;
    float floorHeight_;
    VECTOR3 position_;  // world axes
    VECTOR3 velocity_;  // per step, world axes
};
