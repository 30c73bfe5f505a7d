#pragma once

// The debris of one owner (a plane): one scene object, made at the first
// hit, whose render object is a VEX_R_DEBRIS_SYSTEM. Each hit queues a
// burst whose fragments grow with the distance to the camera (1 up to 100,
// 3 beyond 500, linear between) so that far hits stay visible: type 0
// throws 5 fragments of 0.35, type 1 ten of 0.5, any other type is a fatal
// error. The object follows the owner's model matrix and goes with the
// owner.

#include <cstdint>

#include "core/maths/matrix.h"
#include "world/objects/smoke_sources.h"

class OBJECT;

namespace EFFECTS {

class VEX_DEBRIS_SYSTEM;

// The fragments' scale at a distance from the camera.
float DebrisDistanceScale(float distance);

class DEBRIS_OWNER : public DEBRIS_INTERFACE {
public:
    // The model's matrix places the object until the owner moves it.
    explicit DEBRIS_OWNER(const OBJECT* model);
    ~DEBRIS_OWNER() override;
    DEBRIS_OWNER(const DEBRIS_OWNER&) = delete;
    DEBRIS_OWNER& operator=(const DEBRIS_OWNER&) = delete;

    void AddHit(int type, const VECTOR3& point, OBJECT* by) override;
    void AddToScene() override;
    void SetMatrix(const MATRIX4& matrix) override;
    // Takes the object out of the scene and deletes it; the maker frees
    // the owner.
    void Release() override;
    // Every fragment gone (a jump in time); queued bursts stay.
    void RemoveAllDebris() override;
    // The object out of the scene and deleted (the world goes).
    void Clear();

    OBJECT* Object() const { return object_; }
    VEX_DEBRIS_SYSTEM* System() const;
    bool InScene() const { return inScene_; }
    bool Released() const { return released_; }

private:
    void MakeObject();

    OBJECT* object_ = nullptr;
    MATRIX4 matrix_ = MATRIX4::Identity;
    bool wantsScene_ = false;
    bool inScene_ = false;
    bool released_ = false;
};

}  // namespace EFFECTS
