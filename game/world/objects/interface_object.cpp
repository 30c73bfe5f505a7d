/*
 * Ties a scene model to a collision definition and keeps the two in step while the object is
 * built, shown, swapped, reloaded and hit. The constructors load or take over a model, then derive
 * size_, which later serves as the radius of the coarse collision test and as the extent measured
 * on screen. Scene work goes through the current OBJECT_WORLD; without one, Show and Hide still
 * track their flags. The mark loader, the collision test and the hit subscribers are shared by the
 * whole program, so replacing one affects every object. Explosion hits are delivered later through
 * time events that hold a raw object pointer, which the destructor must therefore cancel.
 */
#include "world/objects/interface_object.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "base/events/game_clock.h"
#include "base/fast_maths.h"
#include "prefs/game_config.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"
#include "scene/view/intersect_controller.h"
#include "scene/view/lod.h"
#include "world/objects/object_models.h"

namespace {

// Returned by reference so that SetCurrent can assign through it. It stays null until a world is
// installed, and callers test for that.
OBJECT_WORLD*& World() {
    static OBJECT_WORLD* world = nullptr;
    return world;
}

OBJECT* LoadHitMark() {
    return LoadCorpus("objects\\effects\\hit\\hit.o6", OBJECT::RootName(), OBJECT::RootIntentionName());
}

INTERFACE_OBJECT::MARK_LOADER& MarkLoader() {
    static INTERFACE_OBJECT::MARK_LOADER loader = LoadHitMark;
    return loader;
}

// Keys rise with each subscription, so the map's order is the order of subscribing; HitTest walks
// it backwards.
std::map<int, INTERFACE_OBJECT::HIT_SUBSCRIBER>& Subscribers() {
    static std::map<int, INTERFACE_OBJECT::HIT_SUBSCRIBER> subscribers;
    return subscribers;
}

// The definitions decide: the other's contact points in this object's boxes
// (of the mask's parts when one is given).
int ContactTest(INTERFACE_OBJECT& self, INTERFACE_OBJECT& other, const COLLISION_PART_MASK* mask) {
    return self.TouchedBy(other, mask);
}

INTERFACE_OBJECT::COLLISION_TEST& CollisionTest() {
    static INTERFACE_OBJECT::COLLISION_TEST test = &ContactTest;
    return test;
}

// The token of the delayed hit's time events.
const char kExplosionHitToken = 0;

// A point through a projection matrix, divided by w where w is not 0 or 1.
VECTOR3 ProjectPoint(const VECTOR3& p, const MATRIX4& matrix) {
    // Points are row vectors, so the translation is in row 3. The w test avoids dividing by zero
    // and skips a division by 1 that would change nothing.
    const float(*m)[4] = matrix.m;
    float v[4];
    for (int c = 0; c < 4; ++c) v[c] = p.x * m[0][c] + p.y * m[1][c] + p.z * m[2][c] + m[3][c];
    if (v[3] != 0.0f && v[3] != 1.0f)
        v[0] /= v[3], v[1] /= v[3], v[2] /= v[3];
    return VECTOR3{v[0], v[1], v[2]};
}

// A model the world makes in its terrain scene (world texture category).
OBJECT* WorldModel(OBJECT_WORLD& world, const char* name, const MATRIX4& matrix) {
    const MODEL_LOAD_SCOPE scope(INTERFACE_OBJECT::kWorldCategory);
    return world.CreateObjectModel(name, matrix);
}

// A model loaded from its file under the category.
OBJECT* LoadModel(const char* name, int category) {
    const MODEL_LOAD_SCOPE scope(category);
    return OBJECT_MODELS::Current().Load(name, category);
}

}  // namespace

OBJECT_WORLD* OBJECT_WORLD::Current() {
    return World();
}
void OBJECT_WORLD::SetCurrent(OBJECT_WORLD* world) {
    World() = world;
}

// Leaves the link pointing at itself, so unlinking a link that is in no list changes nothing and
// may be repeated.
void HIT_LINK::Unlink() {
    next->prev = prev;
    prev->next = next;
    next = prev = this;
}

// Unlinks first, so a link already in another list moves instead of corrupting it. Inserting right
// behind the head makes the newest member the first.
void HIT_LINK::LinkAfter(HIT_LINK& head) {
    Unlink();
    next = head.next;
    prev = &head;
    head.next->prev = this;
    head.next = this;
}

// The other constructors delegate here, most of them with a null model. The size found here then
// rests on the collision definition alone, which is why they compute it again once the model is
// there.
INTERFACE_OBJECT::INTERFACE_OBJECT(OBJECT* model, const char* modelName, const char* collisionName, int flags,
                                   bool worldPlaced)
    : model_(model), worldPlaced_(worldPlaced), flags_(flags | FLAG_ALWAYS), modelName_(modelName) {
    if (collisionName != nullptr) {
        collisionName_ = collisionName;
        definition_ = AcquireCollisionDef(collisionName);
    }
    cellNode.owner = this;
    ComputeSize();
}

INTERFACE_OBJECT::INTERFACE_OBJECT(const char* modelName, const char* collisionName, int flags,
                                   const OBJECT_PLACEMENT* placement)
    : INTERFACE_OBJECT(nullptr, modelName, collisionName, flags, placement != nullptr) {
    if (placement != nullptr) {
        // Without a world a placed object simply has no model; the methods that use model_ must
        // allow for null.
        if (OBJECT_WORLD* world = OBJECT_WORLD::Current())
            model_ = WorldModel(*world, modelName, PlacementMatrix(*placement));
    } else {
        OBJECT_MODELS& models = OBJECT_MODELS::Current();
        model_ = LoadModel(modelName, kReloadCategory);
        if (model_ != nullptr)
            models.ApplyReflections(*model_);
    }
    FinishConstruction();
}

// Unlike the placement constructor, this one leaves the model's detail distances as they were
// loaded and only computes the size.
INTERFACE_OBJECT::INTERFACE_OBJECT(const char* modelName, const char* collisionName, int flags,
                                   const MATRIX4& matrix)
    : INTERFACE_OBJECT(nullptr, modelName, collisionName, flags, true) {
    if (OBJECT_WORLD* world = OBJECT_WORLD::Current())
        model_ = WorldModel(*world, modelName, matrix);
    ComputeSize();
}

// There is no collision definition, so the size comes from the model's bounding radius. The
// identity matrix starts the model at the origin, whatever placement its file carried.
INTERFACE_OBJECT::INTERFACE_OBJECT(PROJECTILE_MODEL, const char* modelName, int flags)
    : INTERFACE_OBJECT(nullptr, modelName, nullptr, flags, false) {
    OBJECT_MODELS& models = OBJECT_MODELS::Current();
    model_ = LoadModel(modelName, kReloadCategory);
    if (model_ != nullptr) {
        models.ApplyReflections(*model_);
        model_->SetLocalMatrix(MATRIX4::Identity);
    }
    ComputeSize();
}

// Takes the model over from the other object. The shown flag moves with it because the model stays
// in whatever scene list it is in.
INTERFACE_OBJECT::INTERFACE_OBJECT(INTERFACE_OBJECT& other, const char* collisionName, int flags)
    : INTERFACE_OBJECT(other.model_, other.ModelName(), collisionName, flags, other.worldPlaced_) {
    shown_ = other.shown_;
    size_ = other.size_;
    // Only one of the two objects may keep the pointer, or both destructors would delete the same
    // model.
    other.model_ = nullptr;
    other.shown_ = false;
    other.modelName_ = "";
    if (model_ != nullptr)
        OBJECT_MODELS::Current().SetActiveFor(*model_, false);
}

INTERFACE_OBJECT::~INTERFACE_OBJECT() {
    // World-placed models were made by the world, so they are not deleted here.
    if (!worldPlaced_) {
        delete model_;
        delete attached_;
    }
    // Takes the object out of the target list of a pending explosion, which would otherwise keep a
    // link into freed memory.
    pendingLink_.Unlink();
    if (TimeEventCount() != 0)
        GAME::TIME_EVENTS::RemoveAllOf(this);
}

// Builds rows right, forward, up and position. Forward is derived again from up and right, so it
// need not be given square to up: forward (0,1,1) with up (0,0,1) gives right (1,0,0) and forward
// (0,1,0). The two must not be parallel, as right and forward would then vanish.
MATRIX4 INTERFACE_OBJECT::PlacementMatrix(const OBJECT_PLACEMENT& placement) {
    VECTOR3 right, up = placement.up, forward;
    VectorCross(right, placement.forward, placement.up);
    NormaliseUnlessTiny(right);
    NormaliseUnlessTiny(up);
    VectorCross(forward, up, right);
    MATRIX4 matrix = MATRIX4::Identity;
    const VECTOR3* rows[4] = {&right, &forward, &up, &placement.position};
    for (int r = 0; r < 4; ++r) {
        matrix.m[r][0] = rows[r]->x, matrix.m[r][1] = rows[r]->y, matrix.m[r][2] = rows[r]->z;
        matrix.m[r][3] = r == 3 ? 1.0f : 0.0f;
    }
    return matrix;
}

// The distances are scaled in place, so this must run once per loaded model; a second run on the
// same model would scale them again. ReloadModel may call it because it has just loaded a fresh
// one.
void INTERFACE_OBJECT::FinishConstruction() {
    if (OBJECT_WORLD::Current() != nullptr && model_ != nullptr)
        AdjustDetailLevels();
    ComputeSize();
}

void INTERFACE_OBJECT::AdjustDetailLevels() {
    OBJECT::CONTROLLERS found;
    model_->CollectControllers(LODC::kTypeName, found);
    if (found.Count() == 0)
        return;
    // Only the first detail controller found is adjusted, and at most kMaxLevels of its levels,
    // which is what the local array holds.
    auto* lod = static_cast<LODC*>(found[0]);
    float distances[LODC::kMaxLevels];
    const int count = std::min(lod->levels.Count(), LODC::kMaxLevels);
    for (int i = 0; i < count; ++i) distances[i] = lod->levels[i].distance;
    const GAME_CONFIG& config = GameConfig();
    AdjustLevelDistances(distances, count, config.planeDetail, config.objectDetail, config.objectDetailSteps);
    for (int i = 0; i < count; ++i) lod->levels[i].distance = distances[i];
}

void INTERFACE_OBJECT::Show() {
    if (shown_)
        return;
    if (OBJECT_WORLD* world = OBJECT_WORLD::Current()) {
        if ((flags_ & FLAG_SECOND_SCENE) != 0)
            world->AddSecondSceneObject(model_);
        else
            world->AddCamDependedObject(model_);
    }
    shown_ = true;
}

// Must see the same FLAG_SECOND_SCENE setting as Show did, since the flag picks the list the model
// is removed from. With destroy false the models are kept for showing again.
void INTERFACE_OBJECT::Hide(bool destroy) {
    OBJECT_WORLD* world = OBJECT_WORLD::Current();
    if (shown_) {
        if (world != nullptr) {
            if ((flags_ & FLAG_SECOND_SCENE) != 0)
                world->DeleteSecondSceneObject(model_, destroy);
            else
                world->DeleteCamDependedObject(model_, destroy);
            // The world has disposed of the model at this point; clearing the pointer keeps
            // DeleteModel, ReloadModel and the destructor from deleting it again.
            if (destroy)
                model_ = nullptr;
        }
        shown_ = false;
    }
    if (attachedShown_) {
        if (world != nullptr) {
            world->DeleteCamDependedObject(attached_, destroy);
            if (destroy)
                attached_ = nullptr;
            else
                OBJECT_MODELS::Current().SetActiveFor(*attached_, true);
        }
        attachedShown_ = false;
    }
}

// Hide clears model_ only if the model was shown and a world exists. In the other cases the model
// is still here and is deleted now, unless the world made it.
void INTERFACE_OBJECT::DeleteModel() {
    Hide(true);
    if (!worldPlaced_)
        delete model_;
    model_ = nullptr;
}

OBJECT* INTERFACE_OBJECT::LoadAttachedModel(const char* fileName, const char* collisionName) {
    // The first load wins: later calls return the same model and ignore both names.
    if (attached_ != nullptr)
        return attached_;
    if (worldPlaced_) {
        if (OBJECT_WORLD* world = OBJECT_WORLD::Current(); world != nullptr && model_ != nullptr)
            attached_ = WorldModel(*world, fileName, model_->localMatrix);
    } else {
        attached_ = LoadModel(fileName, kAttachedCategory);
        if (attached_ != nullptr && model_ != nullptr)
            attached_->SetLocalMatrix(model_->localMatrix);
    }
    if (attached_ != nullptr)
        OBJECT_MODELS::Current().SetActiveFor(*attached_, true);
    // An empty name makes SwitchToAttachedModel keep the collision definition in force.
    attachedCollisionName_ = collisionName != nullptr ? collisionName : "";
    return attached_;
}

void INTERFACE_OBJECT::SwitchToAttachedModel(bool on) {
    const CORE::STRING& name = on ? attachedCollisionName_ : collisionName_;
    if (!name.IsEmpty()) {
        // Size and cut both depend on the definition, so they are renewed with every replacement.
        ReplaceCollisionDef(definition_, name.c_str());
        DropCut();
        ComputeSize();
    }
    OBJECT_MODELS& models = OBJECT_MODELS::Current();
    // SetActiveFor receives true for the model that is out of use and false for the one in use.
    if (model_ != nullptr)
        models.SetActiveFor(*model_, on);
    if (attached_ != nullptr)
        models.SetActiveFor(*attached_, !on);
    // A world-placed object changes only its collision definition and these flags; its scene
    // entries are left alone. Asking for the state already in force ends here too.
    if (worldPlaced_ || attached_ == nullptr || attachedShown_ == on)
        return;
    OBJECT_WORLD* world = OBJECT_WORLD::Current();
    if (on) {
        // Hide must run before attachedShown_ is set, because it also removes an attached model
        // that is marked as shown.
        Hide(false);
        if (world != nullptr)
            world->AddCamDependedObject(attached_);
        attachedShown_ = true;
    } else {
        Show();
        if (world != nullptr)
            world->DeleteCamDependedObject(attached_, false);
        attachedShown_ = false;
    }
}

void INTERFACE_OBJECT::ReloadModel() {
    if (!collisionName_.IsEmpty())
        ReplaceCollisionDef(definition_, collisionName_.c_str());
    DropCut();
    OBJECT_MODELS& models = OBJECT_MODELS::Current();
    // Both states are read before Hide, which may destroy the model, and are given to the new
    // model at the end.
    const bool stopped = model_ != nullptr && models.IsActiveFor(*model_);
    const bool wasShown = shown_;
    if (shown_)
        Hide(true);
    if (!worldPlaced_)
        delete model_;
    model_ = LoadModel(modelName_.c_str(), kReloadCategory);
    FinishConstruction();
    if (model_ != nullptr)
        models.SetActiveFor(*model_, stopped);
    if (wasShown)
        Show();
}

// Takes the largest absolute coordinate of the definition's bounds: minimum (-4,-9,-1) and maximum
// (4,7,3) give 9. It measures from the model's origin, so an off-centre box counts with its far
// side.
void INTERFACE_OBJECT::ComputeSize() {
    float size = 0.0f;
    if (definition_ != nullptr)
        for (int k = 0; k < 3; ++k)
            size = std::max({size, std::fabs(definition_->minimum[k]), std::fabs(definition_->maximum[k])});
    // Below 0.5 the model's bounding size (not its world corners, which carry
    // its position) stands instead.
    if (size < 0.5f && model_ != nullptr) {
        VECTOR3 corners[8];
        float radius = 0.0f;
        if (model_->GetWorldBoundingBox(corners, radius) != 0)
            size = radius;
    }
    size_ = size;
}

VECTOR3 INTERFACE_OBJECT::ModelPosition() const {
    if (model_ == nullptr)
        return VECTOR3{0, 0, 0};
    const float* row = model_->localMatrix.m[3];
    return VECTOR3{row[0], row[1], row[2]};
}

void INTERFACE_OBJECT::ScheduleExplosionHit(INTERFACE_OBJECT* object, EXPLOSION* explosion, int delay) {
    // An object waits for one explosion at a time; further ones are ignored until the first has
    // been delivered.
    if (object->pendingExplosion_ != nullptr)
        return;
    object->pendingLink_.LinkAfter(explosion->targets);
    object->pendingExplosion_ = explosion;
    GAME::TIME_EVENTS::Add(object, &kExplosionHitToken, 0,
                           GAME::GAME_TIME::GetFrameTime() + static_cast<std::uint32_t>(delay),
                           [object](int argument) { return object->DeliverExplosionHit(argument); });
}

// Runs from the time event. The hit value is taken one unit above the model's position. The
// pending pointer is cleared only after OnExplosionHit, so a hit scheduled from inside that call
// is refused.
std::uint32_t INTERFACE_OBJECT::DeliverExplosionHit(int /*argument*/) {
    if (EXPLOSION* explosion = pendingExplosion_) {
        VECTOR3 point = ModelPosition();
        point.z += 1.0f;
        OnExplosionHit(65000.0f, explosion, explosion->HitValue(point));
    }
    GAME::TIME_EVENTS::Remove(this, &kExplosionHitToken, 0);
    pendingLink_.Unlink();
    pendingExplosion_ = nullptr;
    return 0;
}

// Returns the previous loader so that the caller can put it back. With a null loader HitTest adds
// no mark and informs no subscriber.
INTERFACE_OBJECT::MARK_LOADER INTERFACE_OBJECT::SetMarkLoader(MARK_LOADER loader) {
    const MARK_LOADER previous = MarkLoader();
    MarkLoader() = loader;
    return previous;
}

int INTERFACE_OBJECT::SubscribeHits(HIT_SUBSCRIBER subscriber) {
    static int nextKey = 0;
    // Keys start at 1 and are not reused, so 0 is never a valid key.
    Subscribers()[++nextKey] = std::move(subscriber);
    return nextKey;
}

void INTERFACE_OBJECT::UnsubscribeHits(int key) {
    Subscribers().erase(key);
}

// Gives the rotation that turns the z axis onto the normal, which must have unit length because
// its z is used as a cosine. Normal (1,0,0) gives axis (0,1,0) and a quarter turn. Close to either
// end of the z axis the cross product nearly vanishes and gives no usable axis, so those cases
// return identity or a half turn about x.
MATRIX4 INTERFACE_OBJECT::MarkRotation(const VECTOR3& normal) {
    MATRIX4 rotation = MATRIX4::Identity;
    if (normal.z > 0.999f)
        return rotation;
    if (normal.z < -0.999f) {
        rotation.SetRotation(VECTOR3{1, 0, 0}, std::numbers::pi_v<float>);
        return rotation;
    }
    VECTOR3 axis;
    VectorCross(axis, VECTOR3{0, 0, 1}, normal);
    VectorNormalizeTo(axis, axis);
    rotation.SetRotation(axis, FastArcCos(normal.z));
    return rotation;
}

// Brings the point into the world, finds the surface near it, and fixes a mark there as a child of
// the model so that it moves along. A model without an intersect controller, or a segment that
// misses, leaves no mark.
void INTERFACE_OBJECT::HitTest(const VECTOR3& point, const VECTOR3& direction, float /*value*/, float size) {
    if (model_ == nullptr)
        return;
    OBJECT::CONTROLLERS found;
    model_->CollectControllers(INTERSECT_CONTROLLER::kTypeName, found);
    if (found.Count() == 0)
        return;
    auto* intersect = static_cast<INTERSECT_CONTROLLER*>(found[0]);
    VECTOR3 world;
    TransformByMatrix3(world, point, model_->localMatrix);
    world.VectorAdd(ModelPosition());
    VECTOR3 start, end, back, ahead;
    // The given point need not lie exactly on the surface, so the search runs from 100 direction
    // lengths behind it to 101 ahead. A point at x = 10 with direction (1,0,0) is searched from
    // -90 to 111.
    VectorScaled(back, direction, -100.0f);
    VectorScaled(ahead, direction, 101.0f);
    VectorSum(start, world, back);
    VectorSum(end, world, ahead);
    VECTOR3 hit, normal;
    CORE::STRING texture;
    bool any = false;
    intersect->IntersectSegment(*model_, start, end, hit, normal, texture, 0.00001f, &any);
    if (!any)
        return;
    // Treats size as the area of a circle and takes a tenth of its radius: an area of 12.57 gives
    // a radius of 2 and a scale of 0.2.
    const float scale = 0.1f * std::sqrt(size / std::numbers::pi_v<float>);
    // The inverse is computed once and reused while the flag is set, so a change of localMatrix
    // must clear the flag or marks land by the old placement.
    if (model_->inverseCached == 0) {
        MatrixInverse(model_->inverseLocalMatrix, model_->localMatrix);
        model_->inverseCached = 1;
    }
    VECTOR3 local, localNormal;
    TransformByMatrix3(local, hit, model_->inverseLocalMatrix);
    local.VectorAdd(VECTOR3{model_->inverseLocalMatrix.m[3][0], model_->inverseLocalMatrix.m[3][1],
                            model_->inverseLocalMatrix.m[3][2]});
    // A normal is a direction, so it gets the rotation without the translation; normalising
    // removes any scale in the inverse.
    TransformByMatrix3(localNormal, normal, model_->inverseLocalMatrix);
    NormaliseUnlessTiny(localNormal);
    OBJECT* mark = MarkLoader() != nullptr ? MarkLoader()() : nullptr;
    if (mark == nullptr)
        return;
    MATRIX4 matrix = MATRIX4::Identity;
    for (int k = 0; k < 3; ++k) matrix.m[k][k] = scale;
    MatrixMultiplyBy(matrix, MarkRotation(localNormal));
    // Written after the multiplication so that the position is neither scaled nor rotated.
    matrix.m[3][0] = local.x, matrix.m[3][1] = local.y, matrix.m[3][2] = local.z;
    mark->SetLocalMatrix(matrix);
    OBJECT* child = model_->AddChild(*mark);
    delete mark;
    // The record carries the child that AddChild returned, since the loaded mark is already
    // deleted. Point and direction are passed on as received, not as the surface point found.
    const HIT_RECORD record{point, direction, size, child, this};
    for (auto it = Subscribers().rbegin(); it != Subscribers().rend(); ++it) it->second(record);
}

void INTERFACE_OBJECT::AdjustLevelDistances(float* distances, int count, int planeDetail, int objectDetail,
                                            int objectSteps) {
    // Exactly three levels select the plane setting. With planeDetail 2, distances 100, 200, 400
    // first become 80, 160, 320 and then 1, 120, 240. Settings outside 0 to 2 change nothing.
    if (count == 3) {
        float factor = 0.0f;
        switch (planeDetail) {
            case 0:
                factor = 0.5f;
                break;
            case 1:
                factor = 0.75f;
                break;
            case 2:
                for (int i = 0; i < count; ++i) distances[i] *= 0.8f;
                factor = 0.75f;
                break;
            default:
                return;
        }
        distances[0] = 1.0f;
        for (int i = 1; i < count; ++i) distances[i] *= factor;
        return;
    }
    // Detail 0 replaces the loaded distances by 1, 2, 3 and so on. From objectSteps upwards they
    // stay as loaded.
    if (objectDetail == 0) {
        for (int i = 0; i < count; ++i) distances[i] = static_cast<float>(i + 1);
    } else if (objectDetail < objectSteps) {
        const float factor = 1.0f - static_cast<float>(objectDetail) / static_cast<float>(objectSteps);
        for (int i = 0; i < count; ++i) distances[i] *= factor;
    }
}

INTERFACE_OBJECT::COLLISION_TEST INTERFACE_OBJECT::SetCollisionTest(COLLISION_TEST test) {
    const COLLISION_TEST previous = CollisionTest();
    CollisionTest() = test;
    return previous;
}

// Compares squared distances first, so distant pairs cost no box test: sizes 5 and 3 reach 8, and
// objects 10 apart are dropped since 100 exceeds 64. The partner is recorded only past this check,
// and the part mask comes from this object, if it is a plane.
int INTERFACE_OBJECT::CollidesWith(INTERFACE_OBJECT& other) {
    contactKind_ = -1;
    VECTOR3 d;
    VectorDifference(d, ModelPosition(), other.ModelPosition());
    const float reach = size_ + other.size_;
    if (d.VectorLengthSquared() > reach * reach)
        return 0;
    partner_ = &other;
    INTERFACE_OBJECT* plane = AsPlane();
    const COLLISION_PART_MASK* mask = plane != nullptr ? plane->PartMask() : nullptr;
    if (CollisionTest() == nullptr)
        return 0;
    // A box left by an earlier test must not pass for this one's.
    COLLISION_QUERY& query = Query();
    query.hitBox = nullptr;
    const int touched = CollisionTest()(*this, other, mask);
    // A touch reported without a hit box leaves the contact kind at -1.
    if (touched != 0 && query.hitBox != nullptr)
        contactKind_ = query.hitPart;
    return touched;
}

// Needs an earlier CollidesWith that got past its distance check, as that is what sets the
// partner.
void INTERFACE_OBJECT::TransformPartnerPoint(const VECTOR3& point, int out[3]) const {
    PointFrom(*partner_, point, out);
}

// The result is in hundredths of a unit, cut towards zero: 1.239 becomes 123. Both objects must
// have a model, and this model's matrix must be free of scale, because only then is its transpose
// the inverse.
void INTERFACE_OBJECT::PointFrom(const INTERFACE_OBJECT& other, const VECTOR3& point, int out[3]) const {
    VECTOR3 world;
    TransformByMatrix3(world, point, other.model_->localMatrix);
    world.VectorAdd(other.ModelPosition());
    VECTOR3 d;
    VectorDifference(d, world, ModelPosition());
    const float(*m)[4] = model_->localMatrix.m;
    // The transposed rotation brings the difference into this model's frame.
    const float local[3] = {d.x * m[0][0] + d.y * m[0][1] + d.z * m[0][2],
                            d.x * m[1][0] + d.y * m[1][1] + d.z * m[1][2],
                            d.x * m[2][0] + d.y * m[2][1] + d.z * m[2][2]};
    for (int k = 0; k < 3; ++k) out[k] = static_cast<int>(local[k] * 100.0f);
}

void INTERFACE_OBJECT::MoveContactPoint(const COLLISION_OBJECT& other, const COLLISION_POINT& point,
                                        std::int32_t out[3]) const {
    const auto* object = dynamic_cast<const INTERFACE_OBJECT*>(&other);
    // PointFrom reads both models without checking, so objects of another class or without a model
    // take the base class's way.
    if (object == nullptr || object->model_ == nullptr || model_ == nullptr) {
        COLLISION_OBJECT::MoveContactPoint(other, point, out);
        return;
    }
    int moved[3];
    PointFrom(*object, VECTOR3{point.position[0], point.position[1], point.position[2]}, moved);
    for (int k = 0; k < 3; ++k) out[k] = moved[k];
}

bool INTERFACE_OBJECT::ProjectOnMap(const MATRIX4& mapMatrix, int width, int height, int left, int top,
                                    bool inner) {
    VECTOR3 p = ModelPosition();
    p.z = GetAltitude();
    const VECTOR3 v = ProjectPoint(p, mapMatrix);
    // Maps -1..1 to 0..width, and y downwards: on a 400 by 400 map, v = (0.5, 0.5) gives x = 300
    // and y = 100.
    const int x = static_cast<int>((v.x + 1.0f) * static_cast<float>(width) / 2.0f);
    const int y = static_cast<int>((1.0f - v.y) * static_cast<float>(height) / 2.0f);
    const int h = markHalfSize_;
    // The inner test keeps the whole mark within the middle half of the map. With width 400 and a
    // half size of 8, x passes from 108 to 291.
    const int marginX = inner ? width / 4 : 0, marginY = inner ? height / 4 : 0;
    const bool inside =
        x - h >= marginX && x + h < width - marginX && y - h >= marginY && y + h < height - marginY;
    // Stored even when the mark is outside. The map's own offset is added only now, because the
    // test above works relative to the map.
    mapX_ = x + left;
    mapY_ = y + top;
    return inside;
}

float INTERFACE_OBJECT::UpdateViewData(const VIEW_FRAME* frame) {
    // Computed once per frame stamp; a move within the same frame shows only at the next stamp.
    // viewValid_ covers the first call, when the stamp could match by chance. A null frame returns
    // the last distance.
    if (frame == nullptr || (viewValid_ && frame->stamp == viewStamp_))
        return viewDistance_;
    viewValid_ = true;
    viewStamp_ = frame->stamp;
    const VECTOR3 position = ModelPosition();
    viewPosition_ = ProjectPoint(position, frame->viewProjection);
    VECTOR3 d;
    VectorDifference(d, position, frame->camera);
    viewDistance_ = FastSqrt(d.VectorLengthSquared());
    // Negative sizes are markers: -1 for a projected depth below 0, -0.5 for a centre more than
    // 1.2 off the middle in x or y. Otherwise the size is the projected x distance between the
    // centre and a point size_ away along the frame's side vector.
    if (viewPosition_.z < 0.0f) {
        projectedSize_ = -1.0f;
    } else if (std::fabs(viewPosition_.x) > 1.2f || std::fabs(viewPosition_.y) > 1.2f) {
        projectedSize_ = -0.5f;
    } else {
        VECTOR3 moved, offset;
        VectorScaled(offset, frame->side, size_);
        VectorSum(moved, position, offset);
        projectedSize_ = ProjectPoint(moved, frame->viewProjection).x - viewPosition_.x;
    }
    return viewDistance_;
}
