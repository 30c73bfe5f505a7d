/*
 * Gives one owner its debris: a hit becomes a burst queued in a particle system that hangs on a
 * scene object made on demand. The matrix and the wish to be in the scene are held apart from the
 * object, so both may be set before the first hit and MakeObject applies them later. Clear drops
 * the object but keeps both, so a later hit can build it again.
 */
#include "effects/debris_owner.h"

#include <cmath>
#include <memory>

#include "effects/debris_system.h"
#include "files/fatal_report.h"
#include "scene/objects/scene_object.h"
#include "world/objects/interface_object.h"
#include "world/world_queries.h"

namespace EFFECTS {

namespace {

constexpr float kSpeed = 1.0f;
constexpr float kDrag = 0.94f;
// In milliseconds: a fragment lives through about 40 to 60 of the system's 20 ms steps.
constexpr std::int32_t kShortestLife = 800;
constexpr std::int32_t kLongestLife = 1200;

}  // namespace

float DebrisDistanceScale(float distance) {
    if (distance < 100.0f)
        return 1.0f;
    if (distance > 500.0f)
        return 3.0f;
    return 1.0f + (distance - 100.0f) * 0.005f;
}

DEBRIS_OWNER::DEBRIS_OWNER(const OBJECT* model) {
    if (model != nullptr)
        matrix_ = model->localMatrix;
}

DEBRIS_OWNER::~DEBRIS_OWNER() {
    Clear();
}

void DEBRIS_OWNER::MakeObject() {
    auto* render = new VEX_R_DEBRIS_SYSTEM();
    render->SetSystem(std::make_unique<VEX_DEBRIS_SYSTEM>());
    object_ = NewSceneObject(OBJECT());
    object_->SetRenderObject(render);
    object_->SetLocalMatrix(matrix_);
    if (wantsScene_)
        AddToScene();
}

VEX_DEBRIS_SYSTEM* DEBRIS_OWNER::System() const {
    return object_ != nullptr ? DebrisSystemOf(*object_) : nullptr;
}

void DEBRIS_OWNER::AddHit(int type, const VECTOR3& point, OBJECT* /*by*/) {
    if (object_ == nullptr)
        MakeObject();
    const VECTOR3 camera = GetCameraPosition();
    // Row 3 of the matrix holds the position, so the distance is taken from the object and not
    // from the hit point.
    const float dx = object_->localMatrix.m[3][0] - camera.x, dy = object_->localMatrix.m[3][1] - camera.y,
                dz = object_->localMatrix.m[3][2] - camera.z;
    const float k = DebrisDistanceScale(std::sqrt(dx * dx + dy * dy + dz * dz));
    float size = 0.0f;
    int count = 0;
    if (type == 0) {
        size = 0.35f * k, count = 5;
    } else if (type == 1) {
        size = 0.5f * k, count = 10;
    } else {
        GAME::FatalError("Unknown DebrisType in DEBRIS_OWNER::AddHit()");
    }
    // The last 0 marks the point as already in the object's frame.
    if (VEX_DEBRIS_SYSTEM* system = System())
        system->AddBurst(size, count, kSpeed, kDrag, kShortestLife, kLongestLife, point, 0);
}

void DEBRIS_OWNER::AddToScene() {
    wantsScene_ = true;
    if (object_ == nullptr || inScene_)
        return;
    // With no current world inScene_ stays false, so a later call tries again.
    if (OBJECT_WORLD* world = OBJECT_WORLD::Current()) {
        world->AddCamDependedObject(object_);
        inScene_ = true;
    }
}

void DEBRIS_OWNER::SetMatrix(const MATRIX4& matrix) {
    matrix_ = matrix;
    if (object_ != nullptr)
        object_->SetLocalMatrix(matrix);
}

void DEBRIS_OWNER::RemoveAllDebris() {
    if (VEX_DEBRIS_SYSTEM* system = System())
        system->RemoveAll();
}

void DEBRIS_OWNER::Clear() {
    if (object_ == nullptr)
        return;
    // The object leaves the world before it is deleted below.
    if (inScene_)
        if (OBJECT_WORLD* world = OBJECT_WORLD::Current())
            world->DeleteCamDependedObject(object_, false);
    inScene_ = false;
    DeleteSceneObject(object_);
    object_ = nullptr;
}

void DEBRIS_OWNER::Release() {
    Clear();
    // Without the wish, an object made by a later hit would stay out of the scene.
    wantsScene_ = false;
    released_ = true;
}

}  // namespace EFFECTS
