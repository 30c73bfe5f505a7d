/*
 * Turns crashed planes, destroyed vehicles and dead soldiers into TRUP objects and keeps them in a
 * ring of fixed size. Each maker first checks the place where its kind of wreck needs that, makes
 * room in the ring, builds the wreck and hands it over through Keep; from then on the ring owns
 * it. Models, craters, effects and the object grid come from the installed WRECK_WORLD, and
 * without one wrecks are still made, but with less to show. Shots come back through WreckShotHit,
 * which turns the point into the model's frame before the wreck counts the mark. Returned pointers
 * last only until the ring deletes the wreck, so they must not be kept across later additions.
 */
#include "planes/crew/wreck_ring.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "core/maths/matrix.h"
#include "mission/weapons/projectile.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/plane_world.h"
#include "planes/crew/wreck_world.h"
#include "planes/damage/plane_part.h"
#include "planes/damage/plane_parts.h"
#include "planes/drawing/plane_draw_controller.h"
#include "scene/objects/scene_object.h"
#include "scene/tracks/object_animation.h"
#include "sound/sound_sources.h"

namespace PLANES {

namespace {

constexpr float kWorldMargin = 100.0f;
constexpr float kWreckLift = 0.3f;
// Falling at 350 reaches the limit below (350 * 0.002 = 0.7); a faster fall sinks the wreck no
// deeper.
constexpr float kSinkPerSpeed = 0.002f;
constexpr float kDeepestSink = -0.7f;
// The effects of a destroyed vehicle (its explosion) and of a crash (its
// smoke, medium or big, for 30 s).
constexpr int kVehicleExplosion = 19;
constexpr int kVehicleExplosionSize = 43;
constexpr int kCrashSmokeSeconds = 30;
constexpr int kCrashSmoke = 36;
constexpr int kLargeCrashSmoke = 37;
constexpr int kCrashSound = 41;
// Hit marks.
constexpr int kBulletMark = 8;
constexpr int kExplosiveBulletMark = 9;
constexpr int kOtherHitMark = 5;

// A soldier's body or a vehicle's wreck is refused on these surfaces; the wrecks of planes and the
// bodies of parachutists are not tested for them.
bool IsWaterSurface(int surface) {
    return surface == 1 || surface == 6;
}

// Rows right, forward, up and the place.
MATRIX4 PlaceMatrix(const VECTOR3 axes[3], const VECTOR3& position) {
    MATRIX4 m = MATRIX4::Identity;
    const VECTOR3 rows[4] = {axes[0], axes[1], axes[2], position};
    for (int r = 0; r < 4; ++r) {
        m.m[r][0] = rows[r].x;
        m.m[r][1] = rows[r].y;
        m.m[r][2] = rows[r].z;
    }
    return m;
}

// The order of the arguments matters: forward (0,1,0) by up (0,0,1) gives right (1,0,0), and
// swapping them gives left.
VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

VECTOR3 Unit(const VECTOR3& v) {
    VECTOR3 out;
    VectorNormalizeTo(out, v);
    return out;
}

// A wreck keeping the plane as it stands: its propellers come to rest, and
// the plane's own motion (its draw controller and key tracks) leaves the
// model, so nothing the wreck shows reads the plane once it is deleted.
void StopPlanesMotion(PLANE& plane) {
    OBJECT* model = plane.Model();
    if (model == nullptr)
        return;
    // The parts are stopped through the draw controller, so this comes before the controllers are
    // taken off the model.
    if (PLANE_DRAW_CNTRL* draw = plane.DrawController())
        draw->StopAnimatedParts();
    model->RemoveControllers(PLANE_DRAW_CNTRL::kTypeName);
    model->RemoveControllers(OBJECT_ANIMATION::kTypeName);
}

// The crashed plane lowered (or raised) until its model's lowest point
// touches the ground, where it comes apart.
void SetOntoGround(PLANE& plane, float ground) {
    OBJECT* model = plane.Model();
    VECTOR3 corners[8], centre;
    float radius = 0.0f;
    if (model == nullptr || model->UpdateBounds(corners, radius, centre) == 0)
        return;
    float lowest = corners[0].z;
    for (const VECTOR3& corner : corners) lowest = std::min(lowest, corner.z);
    // With the ground at 10 and the lowest corner at 11.5 the lift is -1.5, and the plane goes
    // down by that much.
    const float lift = ground - lowest;
    MATRIX4 place = model->localMatrix;
    place.m[3][2] += lift;
    model->SetLocalMatrix(place);
    // The plane keeps its height at index 1, while the model's matrix has it in the third column;
    // both move together so that plane and model stay at one place.
    plane.worldPosition[1] += lift;
}

// Hands the new wreck to the ring, which may delete it at any later addition; the makers use the
// pointer only before another wreck is added.
TRUP* Keep(TRUP* wreck) {
    WRECK_RING& ring = WreckRing();
    ring.AddWreck(wreck);
    return wreck;
}

}  // namespace

// Without a model there is nothing to show, so this one neither calls Show nor enters the object
// grid, and shots cannot find it.
TRUP::TRUP(int kind, int type, const VECTOR3& position, int craterIndex, bool burning)
    : INTERFACE_OBJECT(nullptr, "", nullptr, 0, false),
      kind_(kind),
      type_(type),
      position_(position),
      craterIndex_(craterIndex),
      burning_(burning) {}

TRUP::TRUP(PLANE& plane, const VECTOR3& position, bool burning)
    : INTERFACE_OBJECT(plane, plane.TypeInfo().record.secondModelName, 0),
      kind_(kPlaneWreck),
      type_(plane.TypeInfo().record.typeId),
      position_(position),
      craterIndex_(-1),
      burning_(burning) {
    if (OBJECT* model = Model()) {
        // Only the translation row is replaced, so the wreck keeps the attitude in which the plane
        // hit the ground.
        MATRIX4 place = model->localMatrix;
        place.m[3][0] = position.x, place.m[3][1] = position.y, place.m[3][2] = position.z;
        model->SetLocalMatrix(place);
        Show();
    }
    EnterObjectGrid();
}

TRUP::TRUP(int kind, int type, OBJECT* model, const char* modelName, const char* collisionName,
           const VECTOR3& position, const VECTOR3 axes[3], int craterIndex, bool burning)
    : INTERFACE_OBJECT(model, modelName, collisionName, 0, false),
      kind_(kind),
      type_(type),
      position_(position),
      craterIndex_(craterIndex),
      burning_(burning) {
    // A model that failed to load leaves a wreck that still takes its slot in the ring but stays
    // out of the grid.
    if (OBJECT* shown = Model()) {
        shown->SetLocalMatrix(PlaceMatrix(axes, position));
        Show();
    }
    EnterObjectGrid();
}

void TRUP::EnterObjectGrid() {
    // A wreck without a model has no frame for shots to be tested in.
    WRECK_WORLD* world = InstalledWreckWorld();
    CELL_TABLE* grid = world != nullptr ? world->ObjectGrid() : nullptr;
    if (grid == nullptr || Model() == nullptr)
        return;
    // The class bits are set before the node is placed. The cell is chosen from position_ once, so
    // a wreck moved later would have to be placed again.
    cellNode.category = kGridClass;
    grid->Place(cellNode, position_.x, position_.y);
}

// Records the index even when no crater follows, so CraterIndex can name one while Crater is null.
// A second call never replaces a crater already there, and an index of 0 or -1 makes none.
void TRUP::MakeCrater(int craterIndex, const VECTOR3& groundNormal, float heading) {
    craterIndex_ = craterIndex;
    WRECK_WORLD* world = InstalledWreckWorld();
    if (crater_ != nullptr || craterIndex_ < 1 || craterIndex_ > 4 || world == nullptr ||
        !IsInsideWorld(position_))
        return;
    crater_ = world->LoadListedModel(WRECK_WORLD::kCraterModels, craterIndex_);
    if (crater_ == nullptr)
        return;
    // The crater is turned by the heading less 135 degrees (-180 + 45): heading 0 gives the
    // direction (-0.71, -0.71).
    const float angle = heading - std::numbers::pi_v<float> + std::numbers::pi_v<float> / 4.0f;
    const VECTOR3 up = Unit(groundNormal);
    const VECTOR3 turned{std::sin(angle), std::cos(angle), 0.0f};
    const VECTOR3 right = Unit(Cross(turned, up));
    // The forward axis is made anew from up and right, since the level direction is not at right
    // angles to up on a slope. On flat ground it comes out equal to turned.
    const VECTOR3 axes[3] = {right, Cross(up, right), up};
    crater_->SetLocalMatrix(PlaceMatrix(axes, position_));
    // The scene shows the crater from here on, and the destructor takes it back from there.
    if (OBJECT_WORLD* scene = OBJECT_WORLD::Current())
        scene->AddCamDependedObject(crater_);
}

void TRUP::OnHit(bool bullet, bool explosive, int box, const VECTOR3& point) {
    // The explosive flag counts for bullets alone; any other hit leaves the same mark with or
    // without it.
    lastMark_ = bullet ? (explosive ? kExplosiveBulletMark : kBulletMark) : kOtherHitMark;
    ++hitMarks_;
    if (WRECK_WORLD* world = InstalledWreckWorld())
        world->HitEffect(*this, lastMark_, box, point);
}

TRUP::~TRUP() {
    // The grid holds a pointer to the node inside this object, so the node must be out before the
    // wreck's memory goes.
    if (cellNode.table != nullptr)
        cellNode.table->Remove(cellNode);
    if (crater_ != nullptr) {
        // A crater known to the scene is deleted through it, so that the scene keeps no pointer to
        // it; only without a scene is it deleted directly.
        if (OBJECT_WORLD* scene = OBJECT_WORLD::Current())
            scene->DeleteCamDependedObject(crater_, true);
        else
            delete crater_;
    }
    Hide(true);
    for (PLN_PART* part : parts_) delete part;
}

void TRUP::TakeParts(std::vector<PLN_PART*> parts) {
    parts_.insert(parts_.end(), parts.begin(), parts.end());
}

namespace {
// Shared by the whole program and not owned by the ring: a watcher must be replaced or set to null
// before it is destroyed.
WRECK_RING::WATCHER* gWatcher = nullptr;
}  // namespace

void WRECK_RING::SetWatcher(WATCHER* watcher) {
    gWatcher = watcher;
}

WRECK_RING::WATCHER* WRECK_RING::Watcher() {
    return gWatcher;
}

// Emptying an empty slot does nothing, so callers need not check. The counters are left alone;
// MakeRoomForWreck and AddWreck move them.
void WRECK_RING::DeleteSlot(int slot) {
    TRUP*& wreck = slots_[static_cast<std::size_t>(slot)];
    if (wreck == nullptr)
        return;
    // The watcher is told while the wreck still exists, so it can read its slot, kind and place.
    if (gWatcher != nullptr)
        gWatcher->WreckGoing(*wreck);
    DebugLogPrintf(nullptr, "Wreck in slot %d goes: kind %d, type %d, %d hit marks (the last %d)\n", slot,
                   wreck->Kind(), wreck->Type(), wreck->HitMarks(), wreck->LastMark());
    delete wreck;
    wreck = nullptr;
}

// With eight counted and oldest_ at 2, slot 2 is emptied, the count falls to 7 and oldest_ moves
// to 3. The same steps are right when that slot was already emptied by RemoveWreck, since the
// count includes such slots. With fewer than eight nothing happens, so a second call before adding
// costs no further wreck.
void WRECK_RING::MakeRoomForWreck() {
    if (count_ < kSlots)
        return;
    DeleteSlot(oldest_);
    count_ = kSlots - 1;
    oldest_ = (oldest_ + 1) % kSlots;
}

int WRECK_RING::AddWreck(TRUP* wreck) {
    // A caller that skipped making room would otherwise lose the slot's wreck.
    MakeRoomForWreck();
    if (slots_[static_cast<std::size_t>(write_)] != nullptr)
        DeleteSlot(write_);
    // In a full ring write_ and oldest_ name the same slot: the next to be written is the one that
    // must go first.
    slots_[static_cast<std::size_t>(write_)] = wreck;
    wreck->slot_ = write_;
    write_ = (write_ + 1) % kSlots;
    ++count_;
    if (gWatcher != nullptr)
        gWatcher->WreckAdded(*wreck);
    return count_;
}

void WRECK_RING::RemoveWreck(TRUP* wreck) {
    // A wreck that is not in its slot of this ring is left alone. The check reads the wreck
    // itself, so the pointer must still be valid.
    if (wreck == nullptr || wreck->slot_ < 0 || At(wreck->slot_) != wreck)
        return;
    // The count stays as it is because write_ and oldest_ go round the slots in order; lowering it
    // for a gap in the middle would put them out of step.
    DeleteSlot(wreck->slot_);
}

void WRECK_RING::RemoveWrecksWithin(const VECTOR3& point, float distance) {
    for (int slot = 0; slot < kSlots; ++slot) {
        const TRUP* wreck = At(slot);
        if (wreck == nullptr)
            continue;
        const VECTOR3 d{wreck->position_.x - point.x, wreck->position_.y - point.y,
                        wreck->position_.z - point.z};
        // The distance is measured in all three axes and compared squared, which spares the root.
        if (d.VectorLengthSquared() <= distance * distance)
            DeleteSlot(slot);
    }
}

// Only the slots are emptied. The counters keep their values, and the next additions go on from
// write_; ClearWreckRing is what sets them back to zero.
void WRECK_RING::DeleteAllWrecks() {
    for (int slot = 0; slot < kSlots; ++slot) DeleteSlot(slot);
}

// Forgets the pointers without deleting anything, so wrecks still held must go through
// DeleteAllWrecks first.
void WRECK_RING::ClearWreckRing() {
    slots_.fill(nullptr);
    write_ = oldest_ = count_ = 0;
}

int WRECK_RING::Held() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](TRUP* w) { return w != nullptr; }));
}

WRECK_RING& WreckRing() {
    static WRECK_RING ring;
    return ring;
}

// The margin is inclusive: with edges at 0 and 1000, positions from 100 to 900 pass. Height is not
// looked at.
bool IsInsideWorld(const VECTOR3& position) {
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    PlaneWorld().WorldBounds(minX, minY, maxX, maxY);
    return position.x >= minX + kWorldMargin && position.x <= maxX - kWorldMargin &&
           position.y >= minY + kWorldMargin && position.y <= maxY - kWorldMargin;
}

float WreckHeight(float ground, float verticalVelocity) {
    return ground + kWreckLift + std::max(std::min(verticalVelocity, 0.0f) * kSinkPerSpeed, kDeepestSink);
}

int PlaneWreckSizeClass(float mass) {
    // Steps of 7,500 kg; no number (or a negative) is the smallest class.
    const float quarters = std::trunc(mass * 4.0f);
    // Written as a negation so that a mass that is not a number also ends here, before the
    // conversion to int, which would be undefined for it.
    if (!(quarters > 0.0f))
        return 0;
    // A mass of 16,000 gives 64,000 quarters, 2.13 steps and so class 2; from 22,500 on it is
    // class 3, however heavy. The limit is applied before the conversion, so a huge mass cannot
    // overflow the int.
    return static_cast<int>(std::min(std::trunc(quarters / 30000.0f), 3.0f));
}

TRUP* CreatePlaneWreck(PLANE& plane, bool keepModel) {
    // Place, speed, fire and player are read before LeaveWorld, so the wreck describes the plane
    // as it was at the crash.
    VECTOR3 at = plane.GetPosition();
    const float verticalVelocity = plane.GetVelocity().z;
    // It burns (and its film keeps the plane's record) when the plane was on
    // fire or had parts shot off.
    const bool burning = (plane.stateFlags & PLN_STATE::kFires) != 0 || plane.brokenSectionMask != 0;
    const bool player = plane.IsHuman();
    if (plane.InWorld())
        plane.LeaveWorld();
    // Room is made before the new wreck is built, so the oldest one and its models are gone by
    // then. The call inside AddWreck then finds space and does nothing.
    WreckRing().MakeRoomForWreck();
    at.z = WreckHeight(PlaneWorld().GroundHeight(at.x, at.y), verticalVelocity);
    const int size = PlaneWreckSizeClass(plane.mass);
    WRECK_WORLD* world = InstalledWreckWorld();
    TRUP* wreck = nullptr;
    if (keepModel) {
        // The plane as it stands, without a crater.
        StopPlanesMotion(plane);
        wreck = Keep(new TRUP(plane, at, burning));
    } else {
        // The model must be set down while the plane still has it, since the wreck made further on
        // takes it over.
        SetOntoGround(plane, PlaneWorld().GroundHeight(at.x, at.y));
        if (world != nullptr)
            world->PointEffect(kCrashSmokeSeconds, size == 3 ? kLargeCrashSmoke : kCrashSmoke, at);
        GAME::SOUND::CreateStaticSource(at, kCrashSound);
        VECTOR3 normal{0.0f, 0.0f, 1.0f};
        PlaneWorld().GroundHeightAndNormal(at.x, at.y, normal);
        const VECTOR3 forward = plane.GetForward();
        const float heading = std::atan2(forward.x, forward.y);
        if (world != nullptr && world->FarWreckModelWanted(at, player)) {
            // Far from the eye (or without the effects detail) the wreck is
            // the world's model of its size, only inside the world.
            if (!IsInsideWorld(at))
                return nullptr;
            // Only the level part of the nose direction is used, so the world's model lies flat:
            // forward (0,1) gives right (1,0).
            const VECTOR3 axes[3] = {Unit(VECTOR3{forward.y, -forward.x, 0.0f}),
                                     Unit(VECTOR3{forward.x, forward.y, 0.0f}), VECTOR3{0.0f, 0.0f, 1.0f}};
            // The list for wrecks starts at 1, as the craters do, hence class 0 takes entry 1.
            OBJECT* model = world->LoadListedModel(WRECK_WORLD::kWreckModels, size + 1);
            wreck = Keep(new TRUP(TRUP::kPlaneWreck, plane.TypeInfo().record.typeId, model, "", "", at, axes,
                                  size + 1, burning));
        } else {
            // The model comes apart into the wreck's resting pieces; the wreck
            // keeps what is left of it (a human's plane is loaded afresh by its
            // repair before the next flight).
            BeginCollectingParts();
            // The strength runs from 7.5 for class 0 to 30 for class 3. The plane must break up
            // before the wreck is built, while the model is still its own, and between the two
            // collecting calls, so that the pieces can be handed to the wreck.
            plane.BreakUp((5.0f * static_cast<float>(size) + 5.0f) * 1.5f, 1);
            std::vector<PLN_PART*> parts = EndCollectingParts();
            wreck = Keep(new TRUP(plane, at, burning));
            wreck->TakeParts(std::move(parts));
        }
        // Both ways of making the wreck get their crater here; the one that keeps the model whole
        // never comes this far.
        wreck->MakeCrater(size + 1, normal, heading);
    }
    DebugLogPrintf(nullptr, "Plane wreck%s in slot %d (%d kept) at %.1f %.1f %.2f size %d%s%s\n",
                   burning ? " (burning)" : "", wreck->Slot(), WreckRing().Held(), at.x, at.y, at.z, size,
                   wreck->Model() != nullptr ? ", the plane's model shown" : "",
                   wreck->Crater() != nullptr ? ", with its crater" : "");
    return wreck;
}

TRUP* CreateSoldierBody(int type, const VECTOR3& position) {
    PLANE_WORLD& world = PlaneWorld();
    // Checked before room is made, so a refused body pushes no older wreck out of the ring.
    if (IsWaterSurface(world.SurfaceType(position.x, position.y)) || !IsInsideWorld(position))
        return nullptr;
    WreckRing().MakeRoomForWreck();
    VECTOR3 at = position;
    at.z = world.GroundHeight(at.x, at.y);
    // The body has no model, so it stays out of the object grid; it is only a record in the ring,
    // and -1 means no crater.
    return Keep(new TRUP(TRUP::kSoldierBody, type, at, -1, false));
}

// Unlike a soldier's body this one has a model, set upright along the world's axes on the ground,
// and water does not prevent it.
TRUP* CreateParachutistBody(int clientByte, const VECTOR3& position) {
    if (!IsInsideWorld(position))
        return nullptr;
    WreckRing().MakeRoomForWreck();
    VECTOR3 at = position;
    at.z = PlaneWorld().GroundHeight(at.x, at.y);
    WRECK_WORLD* world = InstalledWreckWorld();
    OBJECT* model = world != nullptr ? world->LoadListedModel(WRECK_WORLD::kBodyModels, 0) : nullptr;
    const VECTOR3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    return Keep(new TRUP(TRUP::kParachutistBody, clientByte, model, "", "", at, axes, -1, false));
}

// The effects reach further than the wreck: the explosion comes everywhere, the smoke on land
// only, and the wreck only on land inside the world's margin. The wreck keeps the vehicle's own
// height instead of being set on the ground.
TRUP* CreateVehicleWreck(const WRECK_VEHICLE& vehicle, int craterIndex) {
    WRECK_WORLD* world = InstalledWreckWorld();
    if (world != nullptr)
        world->ObjectEffect(kVehicleExplosion, kVehicleExplosionSize, vehicle.position);
    PLANE_WORLD& ground = PlaneWorld();
    if (IsWaterSurface(ground.SurfaceType(vehicle.position.x, vehicle.position.y)))
        return nullptr;
    if (world != nullptr)
        world->PointEffect(kCrashSmokeSeconds, kCrashSmoke, vehicle.position);
    if (!IsInsideWorld(vehicle.position))
        return nullptr;
    WreckRing().MakeRoomForWreck();
    OBJECT* model = world != nullptr ? world->LoadNamedModel(vehicle.wreckModel) : nullptr;
    // Index 0 still makes a vehicle's wreck, though MakeCrater leaves it without a crater model.
    const int kind = craterIndex >= 0 ? TRUP::kVehicleWreck : TRUP::kSoldierBody;
    TRUP* wreck = Keep(new TRUP(kind, vehicle.type, model, vehicle.wreckModel, vehicle.collisionName,
                                vehicle.position, vehicle.axes, craterIndex, false));
    VECTOR3 normal{0.0f, 0.0f, 1.0f};
    ground.GroundHeightAndNormal(vehicle.position.x, vehicle.position.y, normal);
    wreck->MakeCrater(craterIndex, normal, vehicle.heading);
    DebugLogPrintf(nullptr, "Vehicle wreck of type %d in slot %d (%d kept) at %.1f %.1f %.2f%s%s%s\n",
                   vehicle.type, wreck->Slot(), WreckRing().Held(), vehicle.position.x, vehicle.position.y,
                   vehicle.position.z, wreck->Model() != nullptr ? ", its model " : ", without a model",
                   wreck->Model() != nullptr ? vehicle.wreckModel : "",
                   wreck->InObjectGrid() ? " in the object grid" : "");
    return wreck;
}

void WreckShotHit(INTERFACE_OBJECT& object, PROJTILE& shot, int box, const VECTOR3& point) {
    auto* wreck = dynamic_cast<TRUP*>(&object);
    if (wreck == nullptr || wreck->Model() == nullptr)
        return;
    MATRIX4 toModel;
    // The inverse of the model's matrix brings the world point into its own frame: for an unturned
    // wreck at (100, 200, 0) a hit at (101, 200, 1) becomes (1, 0, 1). The mark then fits the
    // model however the wreck lies.
    MatrixInverse(toModel, wreck->Model()->localMatrix);
    VECTOR3 local;
    TransformPoint(local, point, toModel);
    wreck->OnHit(shot.GetKind() == PROJECTILE::kKind, shot.IsLiveCharge(), box, local);
}

WRECK_WORLD::~WRECK_WORLD() = default;

// A world that does not override this gets the plane's own broken model at every distance.
bool WRECK_WORLD::FarWreckModelWanted(const VECTOR3&, bool) {
    return false;
}

// Null while no wreck world is installed, which callers must test: wrecks are then made without
// effects, craters, loaded models or a place in the grid.
WRECK_WORLD* InstalledWreckWorld() {
    return GAME::IsInstalled<WRECK_WORLD>() ? &GAME::Use<WRECK_WORLD>() : nullptr;
}

}  // namespace PLANES
