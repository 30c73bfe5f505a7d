#pragma once

// Smoke sources of game objects: a particle system (smoke parameter 30) of
// the kind's effect (kinds 0 to 24: effects 45 to 60, 62 to 69 and 61 for
// kind 24) whose object is kept at a point of its owner's model (or of the
// world, without a model) and turned from its z axis to the emission
// direction. Each frame the source's controller follows the model; once its
// system dies the object goes and the source stays inactive. A released
// source whose object is in the scene keeps it there until the world's next
// DeleteReleasedSmokeObjects; otherwise the object goes at once. The
// debris of an owner is a DEBRIS_OWNER (debris_owner.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "core/maths/matrix.h"
#include "core/runtime/controller.h"
#include "world/objects/smoke_sources.h"

class OBJECT;

namespace EFFECTS {

constexpr int kSmokeParameter = 30;
constexpr int kSmokeKinds = 25;
// The effect of a smoke kind; -1 outside 0..24.
int SmokeEffectId(int kind);

// The rotation that carries (0, 0, 1) onto the direction, given in the
// owner's frame; false (nothing written) for a direction shorter than 1e-5.
bool EmissionRotation(const VECTOR3& direction, MATRIX4& out);

class DEBRIS_OWNER;
class GAME_SMOKE_SOURCES;
class SMOKE_SOURCE;

// What a source and its object's controller share: the object while the
// source has it, and the source until it is released.
struct SMOKE_CELL {
    OBJECT* object = nullptr;
    SMOKE_SOURCE* source = nullptr;
};

class SMOKE_SOURCE : public SMOKE_INTERFACE {
public:
    SMOKE_SOURCE(GAME_SMOKE_SOURCES& maker, OBJECT* model, int kind, const VECTOR3& point);
    ~SMOKE_SOURCE() override;
    void AddToScene() override;
    void RemoveFromScene() override;
    void Release() override;
    void SetPosition(const VECTOR3& point) override;
    void SetDirection(const VECTOR3& direction) override;
    void SetVisible(int hidden) override;

    // Follows the owner's world matrix.
    void Update(const MATRIX4& ownerWorld);
    // The owner's world matrix: its model's, or the identity.
    MATRIX4 OwnerMatrix() const;
    void StopEmission();
    int IsActive() const;
    // The object goes now (the world goes); the source stays inactive.
    void DropObject();

    int Kind() const { return kind_; }
    OBJECT* Object() const { return cell_->object; }
    bool InScene() const { return inScene_; }
    bool Released() const { return released_; }
    const VECTOR3& WorldPosition() const { return worldPosition_; }
    const MATRIX4& Rotation() const { return rotation_; }

private:
    GAME_SMOKE_SOURCES& maker_;
    OBJECT* model_;
    int kind_;
    std::shared_ptr<SMOKE_CELL> cell_;
    bool inScene_ = false;
    bool active_ = true;
    int hidden_ = 0;
    bool released_ = false;
    VECTOR3 localPosition_;
    bool matrixDirty_ = true;
    VECTOR3 newWorldPosition_{0, 0, 0};
    bool positionChanged_ = false;
    VECTOR3 worldPosition_{0, 0, 0};
    VECTOR3 direction_{0, 0, 1};
    MATRIX4 rotation_ = MATRIX4::Identity;
    bool directionChanged_ = false;
    MATRIX4 objectMatrix_ = MATRIX4::Identity;
};

// Steps its source each frame; removes the object when its system died.
class VEX_PS_SMOKE_INTERFACE_CONTROLLER : public OBJECTCONTROLLERQ<VEX_PS_SMOKE_INTERFACE_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "VEX_PS_SMOKE_INTERFACE_CONTROLLER";
    static constexpr const char kTypeName[] = "C_VEX_PS";
    int Process(OBJECT& owner) override;

    std::shared_ptr<SMOKE_CELL> cell;
};

class GAME_SMOKE_SOURCES : public SMOKE_SOURCES {
public:
    GAME_SMOKE_SOURCES();
    ~GAME_SMOKE_SOURCES() override;
    // Null for a kind outside 0..24 or while no effect table is loaded.
    SMOKE_INTERFACE* AddSmoke(OBJECT* model, int kind, const VECTOR3& point) override;
    // The owner's debris; released ones are freed at the next call and
    // with the released smoke objects.
    DEBRIS_INTERFACE* MakeDebris(OBJECT* model) override;

    // Deletes the objects of released sources that were in the scene, last
    // first, and frees the released sources.
    void DeleteReleasedSmokeObjects();
    // Takes every source's object out of the scene and deletes it (the
    // world goes), and every debris object; the sources and debris stay
    // with their owners, the sources inactive.
    void DropAllObjects();
    int Live() const;
    const std::vector<std::unique_ptr<SMOKE_SOURCE>>& Sources() const { return sources_; }
    const std::vector<OBJECT*>& ReleasedObjects() const { return released_; }
    const std::vector<std::unique_ptr<DEBRIS_OWNER>>& Debris() const { return debris_; }

private:
    friend class SMOKE_SOURCE;
    std::vector<std::unique_ptr<SMOKE_SOURCE>> sources_;
    std::vector<OBJECT*> released_;
    std::vector<std::unique_ptr<DEBRIS_OWNER>> debris_;
};

}  // namespace EFFECTS
