/*
 * Takes a bomb or drop tank from its release to its end. Update steps the body, then looks for a
 * struck object and after that for ground or water. An impact takes effect at once, or, with a
 * positive fuse state, ArmDelayedFuse sticks the bomb in place and schedules Detonate as a timed
 * event. Detonate then finds the place again, which may have moved with a ship, and delivers the
 * hit and the blast there.
 */
#include "mission/weapons/bomb.h"

#include "base/events/game_clock.h"
#include "scene/objects/scene_object.h"

namespace {

constexpr int kWaterLiveEffect = 34, kWaterEffect = 6, kWaterSound = 8;
constexpr int kAirfieldSurface = 4;
constexpr float kSkimHeight = 25.0f;
constexpr std::uint32_t kStepMs = 20;
// Its address is the key that pairs the timed event's Add with its Remove; the value is not read.
const char kDetonateToken = 0;

// A point of a model's frame in world axes, and back.
VECTOR3 FromFrame(const MATRIX4& m, const VECTOR3& p) {
    return VECTOR3{m.m[3][0] + p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0],
                   m.m[3][1] + p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1],
                   m.m[3][2] + p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2]};
}

// Takes off the origin, then projects on each row. This undoes FromFrame only while the rows are
// perpendicular and of unit length.
VECTOR3 IntoFrame(const MATRIX4& m, const VECTOR3& p) {
    const float d[3] = {p.x - m.m[3][0], p.y - m.m[3][1], p.z - m.m[3][2]};
    float out[3];
    for (int k = 0; k < 3; ++k) out[k] = d[0] * m.m[k][0] + d[1] * m.m[k][1] + d[2] * m.m[k][2];
    return VECTOR3{out[0], out[1], out[2]};
}

}  // namespace

BOMB::BOMB(PROJECTILE_WORLD& world, const PHYS_CYLINDER_BODY& prepared, PROJTILE_OWNER* owner, OBJECT* model,
           int row, int column, bool isDropTank, float groundHeight, int surfaceType)
    : CYLINDER_WEAPON(world, prepared, owner, model, kShooterType, row, column, groundHeight, surfaceType),
      isDropTank_(isDropTank) {}

BOMB::~BOMB() {
    // The timed event's callback holds this, so it must be gone before the bomb is.
    GAME::TIME_EVENTS::RemoveAllOf(this);
}

// The limits are exclusive: 109 gives class 1, 110 class 2 and 510 class 4.
int BOMB::CraterClass(float size) {
    return size < 110.0f ? 1 : (size < 260.0f ? 2 : (size < 510.0f ? 3 : 4));
}

void BOMB::ImpactEffect(float size, int& effect, int& sound) {
    struct STEP {
        float below;
        int effect, sound;
    };
    static constexpr STEP kSteps[] = {{110, 23, 72}, {260, 24, 73}, {510, 25, 74}, {1500, 27, 75}};
    // The first limit above the size wins, so the table must stay in ascending order. Size 300
    // passes 110 and 260 and stops at 510: effect 25, sound 74. From 1500 on the values after the
    // loop apply.
    for (const STEP& s : kSteps)
        if (size < s.below) {
            effect = s.effect, sound = s.sound;
            return;
        }
    effect = 43, sound = 75;
}

void BOMB::OnGroundImpact() {
    if (!IsLiveCharge())
        return;
    int effect = 0, sound = 0;
    ImpactEffect(body_->SizeValue(), effect, sound);
    world_.StartEffect(effect, position_w_, sound);
}

void BOMB::OnWaterImpact() {
    world_.StartEffect(IsLiveCharge() ? kWaterLiveEffect : kWaterEffect, position_w_, kWaterSound);
}

bool BOMB::Update() {
    const bool alive = body_->Step();
    SyncFromBody();
    if (!alive) {
        // The body can end just above the ground; within 25 of the last known height a live charge
        // that is not a dud still shows its impact.
        if (position_w_.z < groundHeight_ + kSkimHeight && IsLiveCharge() && body_->FuseState() >= 0) {
            if (IsWater(world_.SurfaceType(position_w_.x, position_w_.y)))
                OnWaterImpact();
            else
                OnGroundImpact();
        }
        return false;
    }
    RefreshGroundHeight();
    // Above the tallest object there is neither object nor ground to touch, so the searches are
    // skipped.
    if (position_w_.z > groundHeight_ + world_.TallestObjectHeight())
        return true;
    INTERFACE_OBJECT* hitObject = nullptr;
    PROJECTILE_HIT hit;
    if (CELL_TABLE* cells = world_.GroundObjects())
        cells->VisitNeighbours(position_w_.x, position_w_.y, [&](CELL_NODE& node) {
            // Once an object is found the remaining nodes are not tested, so hit keeps describing
            // that object.
            if (hitObject == nullptr && node.owner != nullptr &&
                TestHit(*static_cast<INTERFACE_OBJECT*>(node.owner), hit))
                hitObject = static_cast<INTERFACE_OBJECT*>(node.owner);
        });
    if (hitObject == nullptr)
        hitObject = TestUnits(hit);
    if (hitObject != nullptr) {
        // With a delay running, nothing is delivered now; the point, box and object are kept for
        // Detonate.
        if (body_->FuseState() > 0)
            return ArmDelayedFuse(hit.point, hit.box, hitObject);
        world_.DeliverHit(*hitObject, *this, hit);
        if (owner_ != nullptr) {
            owner_->OnTargetHit(*hitObject);
            if (IsLiveCharge() && !ownerReplica_)
                world_.Blast(*this, hitObject);
        }
        return false;
    }
    if (position_w_.z > groundHeight_)
        return true;
    surfaceType_ = world_.SurfaceType(position_w_.x, position_w_.y);
    if (IsWater(surfaceType_)) {
        OnWaterImpact();
        // The splash is shown either way; the body decides whether the bomb goes on after the
        // contact.
        return body_->WaterContact();
    }
    const int fuse = body_->FuseState();
    if (fuse < 0)
        return false;  // not armed, or a dud: gone without a sound
    if (fuse > 0)
        return ArmDelayedFuse(position_w_, -1, nullptr);
    ExplodeOnLand();
    return false;
}

// Relies on surfaceType_ as Update has just read it. On a friendly airfield the blast is still
// dealt, but there is neither effect nor crater.
void BOMB::ExplodeOnLand() {
    if (owner_ != nullptr && !ownerReplica_)
        world_.Blast(*this, nullptr);
    if (!IsLiveCharge())
        return;
    if (surfaceType_ == kAirfieldSurface && world_.FriendlyAirfieldAt(position_w_, ownerSide_))
        return;
    OnGroundImpact();
    world_.CreateCrater(position_w_, CraterClass(body_->SizeValue()), ownerReplica_);
}

bool BOMB::ArmDelayedFuse(const VECTOR3& point, int box, INTERFACE_OBJECT* object) {
    const int delay = body_->ImpactFuse();
    // The fuse counts steps of 20 ms, so 50 steps are 1000 ms. Widening before the product keeps a
    // large count from overflowing an int.
    const std::int64_t delayMs = static_cast<std::int64_t>(delay) * kStepMs;
    if (delayMs < 1)
        return false;
    GAME::TIME_EVENTS::Add(this, &kDetonateToken, 0,
                           GAME::GAME_TIME::GetFrameTime() + static_cast<std::uint32_t>(delayMs),
                           [this](int) { return Detonate(); });
    stuck_ = true;
    stuckBox_ = box;
    auto* ship = object != nullptr && object->GetObjectType() == kShipType
                     ? dynamic_cast<GAME_OBJECT*>(object)
                     : nullptr;
    if (ship != nullptr && ship->Model() != nullptr) {
        ship_.Set(ship);
        // Remembers that there was a ship, so that Detonate can tell a ship since gone from a bomb
        // that never struck one.
        onShip_ = true;
        // Kept in the ship's own frame, so StuckPoint() follows the ship as it moves and turns.
        stuckPoint_ = IntoFrame(ship->Model()->localMatrix, point);
    } else {
        stuckPoint_ = point;
        // Another kind of object is not kept, and Detonate then goes on as if nothing had been
        // struck directly.
        if (object != nullptr && object->GetObjectType() == kSceneObjectType)
            target_ = object;
    }
    return true;
}

VECTOR3 BOMB::StuckPoint() const {
    const GAME_OBJECT* ship = ship_.Get();
    return ship != nullptr && ship->Model() != nullptr ? FromFrame(ship->Model()->localMatrix, stuckPoint_)
                                                       : stuckPoint_;
}

std::uint32_t BOMB::Detonate() {
    exploded_ = true;
    GAME::TIME_EVENTS::Remove(this, &kDetonateToken, 0);
    if (onShip_ && ship_.Get() == nullptr)
        return 0;  // the ship went down with it
    // Must come before the effect, hit, blast and crater, which all take their place from
    // position_w_.
    position_w_ = StuckPoint();
    if (OBJECT* model = Model()) {
        model->localMatrix.m[3][0] = position_w_.x;
        model->localMatrix.m[3][1] = position_w_.y;
        model->localMatrix.m[3][2] = position_w_.z;
    }
    OnGroundImpact();
    PROJECTILE_HIT hit;
    hit.box = stuckBox_;
    hit.point = position_w_;
    INTERFACE_OBJECT* directHit = ship_.Get() != nullptr ? ship_.Get() : target_;
    if (directHit != nullptr)
        world_.DeliverHit(*directHit, *this, hit);
    if (owner_ != nullptr && !ownerReplica_)
        world_.Blast(*this, directHit);
    // A crater needs bare ground: none is made under a directly hit object or on a friendly
    // airfield.
    if (directHit == nullptr && IsLiveCharge() &&
        !(surfaceType_ == kAirfieldSurface && world_.FriendlyAirfieldAt(position_w_, ownerSide_)))
        world_.CreateCrater(position_w_, CraterClass(body_->SizeValue()), ownerReplica_);
    return 0;
}

void BOMB::TakeFilmValues(WEAPON_FILM_SAMPLE& sample) const {
    // Bombs and drop tanks share this class, so the film's kind is chosen for each weapon here.
    sample.kind = IsDropTank() ? WEAPON_FILM_KIND::DROP_TANK : WEAPON_FILM_KIND::BOMB;
    TakeCylinderFilmValues(sample);
}
