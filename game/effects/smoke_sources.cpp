/*
 * Keeps particle objects attached to game objects and settles who deletes them. GAME_SMOKE_SOURCES
 * owns the sources and hands out plain pointers; a source and the controller on its particle
 * object share one SMOKE_CELL, through which each learns whether the other is still there. Setters
 * store world-space changes, and the next Update converts them to the owner's frame and writes the
 * object's matrix. An object is deleted by its source, through its controller once the system is
 * dead, or from the released list; clearing the cell's object pointer keeps these paths from
 * deleting it twice.
 */
#include "effects/smoke_sources.h"

#include <algorithm>
#include <cmath>

#include "core/base/debug_log.h"
#include "effects/debris_owner.h"
#include "effects/effect_table.h"
#include "effects/particle_objects.h"
#include "scene/objects/scene_object.h"
#include "scene/view/scene.h"
#include "world/objects/interface_object.h"

namespace EFFECTS {

namespace {

// Indexed by kind, so the order matters. Adding 45 to the kind works only up to kind 15: kind 16
// is effect 62, and 61 comes last.
constexpr int kSmokeEffects[kSmokeKinds] = {45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57,
                                            58, 59, 60, 62, 63, 64, 65, 66, 67, 68, 69, 61};
constexpr float kTiny = 0.00001f;

float Length(const VECTOR3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A vector too short to normalise comes back unchanged, so callers check the length themselves.
VECTOR3 Normalised(const VECTOR3& v) {
    const float l = Length(v);
    return l >= kTiny ? VECTOR3{v.x / l, v.y / l, v.z / l} : v;
}

// Matrices here act on row vectors: a positive angle turns +y towards +z, and in RotationZ +x
// towards +y.
MATRIX4 RotationX(float t) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[1][1] = std::cos(t), m.m[1][2] = std::sin(t);
    m.m[2][1] = -std::sin(t), m.m[2][2] = std::cos(t);
    return m;
}

MATRIX4 RotationZ(float t) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[0][0] = std::cos(t), m.m[0][1] = std::sin(t);
    m.m[1][0] = -std::sin(t), m.m[1][1] = std::cos(t);
    return m;
}

// Applies the upper three rows only, so a direction is not shifted by the matrix's translation.
VECTOR3 Turn(const VECTOR3& v, const MATRIX4& m) {
    return VECTOR3{v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
                   v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
                   v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

MATRIX4 Translation(const VECTOR3& p) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[3][0] = p.x, m.m[3][1] = p.y, m.m[3][2] = p.z;
    return m;
}

OBJECT_WORLD* World() {
    return OBJECT_WORLD::Current();
}

}  // namespace

int SmokeEffectId(int kind) {
    return kind >= 0 && kind < kSmokeKinds ? kSmokeEffects[kind] : -1;
}

bool EmissionRotation(const VECTOR3& direction, MATRIX4& out) {
    // Written as a negated comparison so that a NaN length is rejected too.
    if (!(Length(direction) >= kTiny))
        return false;
    const VECTOR3 l = Normalised(direction);
    // Directions within about 18 degrees of the z axis are snapped to straight up or straight
    // down; (0.1, 0, 0.995) gives the identity.
    if (std::fabs(l.z) >= 0.95f) {
        out = l.z > 0 ? MATRIX4::Identity : RotationX(3.14159265358979f);
        return true;
    }
    const VECTOR3 h = Normalised(VECTOR3{l.x, l.y, 0});
    const float h2 = h.x * h.x + h.y * h.y;
    if (!(h2 > 0.99f && h2 < 1.01f))
        return false;
    // The clamp matters because rounding can push a unit component just past 1, where acos returns
    // NaN.
    const float a = std::acos(std::clamp(h.y, -1.0f, 1.0f));
    const MATRIX4 rz = RotationZ(h.x > 0 ? -a : a);
    // Turns the direction back into the y-z plane, to find which way the tilt about x has to go.
    const VECTOR3 turned = Turn(l, RotationZ(h.x > 0 ? a : -a));
    const float b = std::acos(std::clamp(l.z, -1.0f, 1.0f));
    const MATRIX4 rx = RotationX(turned.y > 0 ? -b : b);
    // The tilt is applied first, then the heading. For (1, 0, 0) both angles are 90 degrees: rx
    // takes +z to +y, and rz takes +y to +x.
    out = MultiplyMatrices(rx, rz);
    return true;
}

// ---- SMOKE_SOURCE ----

SMOKE_SOURCE::SMOKE_SOURCE(GAME_SMOKE_SOURCES& maker, OBJECT* model, int kind, const VECTOR3& point)
    : maker_(maker),
      model_(model),
      kind_(kind),
      cell_(std::make_shared<SMOKE_CELL>()),
      localPosition_(point) {
    cell_->source = this;
    // When no object can be created, cell_->object stays null, and the methods that use the object
    // check for that.
    OBJECT* object = CreateParticleSystemObject(SmokeEffectId(kind), kSmokeParameter);
    if (object != nullptr) {
        object->controllers.RemoveAll(*object);
        VEX_PS_SMOKE_INTERFACE_CONTROLLER controller;
        controller.cell = cell_;
        object->controllers.AddAttached(controller, false, *object);
        cell_->object = object;
    }
}

// The controller may outlive the source through the shared cell; clearing the pointer stops it
// from calling a destroyed source.
SMOKE_SOURCE::~SMOKE_SOURCE() {
    cell_->source = nullptr;
}

// The model is not owned and is read on each controller step, so it has to live until the source
// is released.
MATRIX4 SMOKE_SOURCE::OwnerMatrix() const {
    MATRIX4 world = MATRIX4::Identity;
    if (model_ != nullptr)
        model_->GetWorldMatrix(world);
    return world;
}

void SMOKE_SOURCE::AddToScene() {
    if (cell_->object == nullptr || inScene_)
        return;
    if (OBJECT_WORLD* world = World()) {
        // Places the object before the world gets it, so it does not first appear at an old
        // position.
        Update(OwnerMatrix());
        world->AddCamDependedObject(cell_->object);
        inScene_ = true;
    }
}

void SMOKE_SOURCE::RemoveFromScene() {
    if (cell_->object == nullptr || !inScene_)
        return;
    if (OBJECT_WORLD* world = World())
        world->DeleteCamDependedObject(cell_->object, false);
    inScene_ = false;
}

// A second call does nothing. Afterwards the owner must drop its pointer, because the next
// AddSmoke or DeleteReleasedSmokeObjects frees the source.
void SMOKE_SOURCE::Release() {
    if (released_)
        return;
    if (OBJECT* object = cell_->object) {
        if (inScene_)
            maker_.released_.push_back(object);
        else
            DeleteSceneObject(object);
    }
    // With this cleared, the controller leaves an object on the released list alone until the list
    // is emptied.
    cell_->object = nullptr;
    cell_->source = nullptr;
    released_ = true;
}

void SMOKE_SOURCE::DropObject() {
    RemoveFromScene();
    if (OBJECT* object = cell_->object)
        DeleteSceneObject(object);
    cell_->object = nullptr;
    active_ = false;
}

// The point is in world space and is only stored here; converting it needs the owner's matrix,
// which Update receives.
void SMOKE_SOURCE::SetPosition(const VECTOR3& point) {
    newWorldPosition_ = point;
    positionChanged_ = true;
}

void SMOKE_SOURCE::SetDirection(const VECTOR3& direction) {
    // Too short a direction keeps the rotation the source has.
    if (!(Length(direction) >= kTiny))
        return;
    direction_ = Normalised(direction);
    directionChanged_ = true;
}

// A nonzero argument hides. The flag goes to both the streams and the object; without an object
// nothing is recorded.
void SMOKE_SOURCE::SetVisible(int hidden) {
    OBJECT* object = cell_->object;
    if (object == nullptr)
        return;
    if (PARTICLE_SYSTEM_INSTANCE* system = SystemOf(*object))
        for (const auto& stream : system->Streams()) stream->SetHidden(hidden);
    object->SetHiddenBy(hidden != 0, nullptr);
    hidden_ = hidden;
}

void SMOKE_SOURCE::Update(const MATRIX4& world) {
    if (matrixDirty_ || positionChanged_ || directionChanged_) {
        MATRIX4 inverse;
        if (positionChanged_ || directionChanged_)
            MatrixInverse(inverse, world);
        if (positionChanged_) {
            // From here on the point moves with the owner: with an unrotated model at x 100, a
            // point at 103 is stored as 3, and once the model is at 200 the source is at 203.
            localPosition_ = TransformPoint(newWorldPosition_, inverse);
            positionChanged_ = false;
        }
        if (directionChanged_) {
            MATRIX4 rotation;
            // When no rotation can be made, the previous one stays.
            if (EmissionRotation(Turn(direction_, inverse), rotation))
                rotation_ = rotation;
            directionChanged_ = false;
        }
        // Rotation comes before translation, so the object turns about its own origin and not
        // about the owner's.
        objectMatrix_ = MultiplyMatrices(rotation_, Translation(localPosition_));
        matrixDirty_ = false;
    }
    const MATRIX4 placed = MultiplyMatrices(Translation(localPosition_), world);
    worldPosition_ = VECTOR3{placed.m[3][0], placed.m[3][1], placed.m[3][2]};
    if (OBJECT* object = cell_->object)
        object->SetLocalMatrix(MultiplyMatrices(objectMatrix_, world));
}

// Turns off generation without removing the object, so the system can run out; the controller
// deletes the object once the system is no longer alive.
void SMOKE_SOURCE::StopEmission() {
    active_ = false;
    if (cell_->object != nullptr)
        if (PARTICLE_SYSTEM_INSTANCE* system = SystemOf(*cell_->object))
            for (const auto& stream : system->Streams()) stream->SetGenerating(0);
}

int SMOKE_SOURCE::IsActive() const {
    if (active_)
        return 1;
    // Once active_ is cleared, the particle system itself decides, so a stopped source still
    // counts as active while its system is alive.
    if (cell_->object == nullptr)
        return 0;
    const PARTICLE_SYSTEM_INSTANCE* system = SystemOf(*cell_->object);
    return system != nullptr ? system->IsAlive() : 0;
}

// ---- the controller ----

int VEX_PS_SMOKE_INTERFACE_CONTROLLER::Process(OBJECT& owner) {
    // A released source's object waits on the released list.
    if (!cell || cell->object != &owner)
        return 1;
    // The source is null after a release or its destruction; otherwise the object is moved to its
    // owner before the system is checked.
    if (cell->source != nullptr)
        cell->source->Update(cell->source->OwnerMatrix());
    const PARTICLE_SYSTEM_INSTANCE* system = SystemOf(owner);
    if (system != nullptr && system->IsAlive() != 0)
        return 1;
    // The deletion is queued because this object is still running its controller.
    SCENE::QueueDeleteObject(&owner);
    // The source now sees no object, so a later Release or DropObject does not delete it again.
    cell->object = nullptr;
    return 0;
}

// ---- GAME_SMOKE_SOURCES ----

GAME_SMOKE_SOURCES::GAME_SMOKE_SOURCES() = default;

GAME_SMOKE_SOURCES::~GAME_SMOKE_SOURCES() {
    // Needed here because a source's destructor does not delete its particle object.
    DropAllObjects();
}

// The returned pointer stays owned by this class. Sources are held through unique_ptr, so growing
// the vector does not move them and earlier pointers stay valid.
SMOKE_INTERFACE* GAME_SMOKE_SOURCES::AddSmoke(OBJECT* model, int kind, const VECTOR3& point) {
    if (SmokeEffectId(kind) < 0 || !ParticleEffectsLoaded())
        return nullptr;
    // Freeing a released source leaves its waiting object untouched, since released_ holds that
    // pointer separately.
    std::erase_if(sources_, [](const std::unique_ptr<SMOKE_SOURCE>& s) { return s->Released(); });
    DebugLogPrintf(nullptr, "Smoke source: kind %d at (%.1f, %.1f, %.1f)%s\n", kind,
                   static_cast<double>(point.x), static_cast<double>(point.y), static_cast<double>(point.z),
                   model != nullptr ? " on its model" : "");
    sources_.push_back(std::make_unique<SMOKE_SOURCE>(*this, model, kind, point));
    return sources_.back().get();
}

void GAME_SMOKE_SOURCES::DeleteReleasedSmokeObjects() {
    for (auto it = released_.rbegin(); it != released_.rend(); ++it) {
        // These objects were in the scene when released, so they are taken out of the world's list
        // before being deleted.
        if (OBJECT_WORLD* world = World())
            world->DeleteCamDependedObject(*it, false);
        DeleteSceneObject(*it);
    }
    released_.clear();
    std::erase_if(sources_, [](const std::unique_ptr<SMOKE_SOURCE>& s) { return s->Released(); });
    std::erase_if(debris_, [](const std::unique_ptr<DEBRIS_OWNER>& d) { return d->Released(); });
}

DEBRIS_INTERFACE* GAME_SMOKE_SOURCES::MakeDebris(OBJECT* model) {
    std::erase_if(debris_, [](const std::unique_ptr<DEBRIS_OWNER>& d) { return d->Released(); });
    debris_.push_back(std::make_unique<DEBRIS_OWNER>(model));
    return debris_.back().get();
}

void GAME_SMOKE_SOURCES::DropAllObjects() {
    // Handles the objects whose sources have already let go; the loops below then deal with
    // sources and debris still in use, which are not erased because their owners hold pointers to
    // them.
    DeleteReleasedSmokeObjects();
    for (const auto& source : sources_) source->DropObject();
    for (const auto& debris : debris_) debris->Clear();
}

// Released sources can remain in sources_ until the next purge, so the vector's size would count
// too many.
int GAME_SMOKE_SOURCES::Live() const {
    return static_cast<int>(
        std::count_if(sources_.begin(), sources_.end(),
                      [](const std::unique_ptr<SMOKE_SOURCE>& s) { return !s->Released(); }));
}

}  // namespace EFFECTS
