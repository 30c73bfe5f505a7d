/*
 * Simulates people and cargo under parachutes from leaving the plane to their end, and mirrors
 * those of other clients. StepAll calls Move once a step for each listed object; Move applies the
 * state's forces, integrates, reads the ground and decides the landing. When Move answers false,
 * the object leaves the list and OnFinished reports the result and delivers its load. Hits, blasts
 * and rammings change health between steps, while a local death in the air shows as a state only
 * at the ground. Copies take position, health and landing from ApplyState and never report an end.
 */
#include "planes/crew/parachutist.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/interfaces.h"
#include "base/packed_positions.h"
#include "base/small_utilities.h"
#include "core/base/byte_order.h"
#include "planes/core/plane.h"
#include "planes/core/plane_world.h"
#include "planes/core/player_plane.h"
#include "planes/crew/parachute_target.h"
#include "planes/crew/parachutist_host.h"
#include "planes/crew/paratrooper_landing.h"
#include "planes/crew/paratrooper_traffic.h"
#include "planes/crew/wreck_ring.h"
#include "planes/damage/plane_hits.h"
#include "scene/objects/scene_object.h"
#include "world/terrain_world/trn_scene.h"

namespace PLANES {

PARACHUTIST_HOST::~PARACHUTIST_HOST() = default;

namespace {

constexpr float kGravity = 9.81f;
constexpr float kOpenHeight = 200.0f;
constexpr int kFreeFallSteps = 50;
constexpr int kSwingStep = 37;
constexpr int kOpeningSteps = 150;
constexpr int kDropOpeningSteps = 300;
constexpr int kGroundSteps = 150;
constexpr float kLandingHeight = 0.9f;
constexpr float kDeadlyLandingSpeed = 12.0f;
constexpr int kTornCargoEffect = 42;
constexpr float kExitWidth = 1.0f;

// The host may be absent, as may the world below, so callers test for null and then skip the
// report or the query.
PARACHUTIST_HOST* Host() {
    return GAME::IsInstalled<PARACHUTIST_HOST>() ? &GAME::Use<PARACHUTIST_HOST>() : nullptr;
}

PLANE_WORLD* World() {
    return GAME::IsInstalled<PLANE_WORLD>() ? &GAME::Use<PLANE_WORLD>() : nullptr;
}

bool OnWater(int surface) {
    return surface == 1 || surface == 6;
}

float Length(const VECTOR3& v) {
    return std::sqrt(v.VectorLengthSquared());
}

VECTOR3 Scaled(const VECTOR3& v, float s) {
    return VECTOR3{v.x * s, v.y * s, v.z * s};
}

// A vector too short to have a direction gives world up, which avoids a division by zero but means
// callers must catch such cases themselves if up is wrong for them.
VECTOR3 Normalised(const VECTOR3& v) {
    const float length = Length(v);
    return length > 1e-6f ? Scaled(v, 1.0f / length) : VECTOR3{0.0f, 0.0f, 1.0f};
}

float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    VECTOR3 out{};
    VectorCross(out, a, b);
    return out;
}

// A random size of (r AND 127) times a factor, with a random sign.
float RandomSpin(float factor) {
    // Size and sign are separate draws. With factor 0.06 the size runs from 0 to 7.62.
    const float size = static_cast<float>(GAME::TABLE_RANDOM::Next() & 127u) * factor;
    return (GAME::TABLE_RANDOM::Next() & 1u) != 0 ? size : -size;
}

// ((r AND 127) - centre) times a factor.
float RandomOffset(int centre, float factor) {
    // The cast to int comes before the subtraction, as an unsigned difference would wrap below the
    // centre. Centre 68 with factor 0.02 gives -1.36 to 1.18.
    return static_cast<float>(static_cast<int>(GAME::TABLE_RANDOM::Next() & 127u) - centre) * factor;
}

// A plane's name for its pilot: "(p)" only after a bracketed number.
std::string PilotName(const std::string& plane) {
    // Just the first bracket counts: "A(12)" becomes "A(12)(p)", while "A(x)" and "A" stay as they
    // are. The cast is needed because isdigit is undefined for negative char values.
    const std::size_t open = plane.find('(');
    if (open != std::string::npos && open + 1 < plane.size() &&
        std::isdigit(static_cast<unsigned char>(plane[open + 1])) &&
        plane.find(')', open + 1) != std::string::npos)
        return plane + "(p)";
    return plane;
}

// The client byte its copies carry: the source plane's client, 0 offline.
int PlaneClientByte(const PLANE& plane) {
    return plane.Client() >= 0 ? plane.Client() & 0xFF : 0;
}

// Counting starts at 1 and copies take numbers from the same counter, so a serial identifies an
// object within this program, not across clients.
std::uint32_t NextSerial() {
    static std::uint32_t last = 0;
    return ++last;
}

// Clamped before the cast, since converting a float outside the 16-bit range is undefined. At
// scale 100 a value of 55.5 becomes 5550 and anything above 327.67 stays at 32767.
std::int16_t Scaled16(float value, float scale) {
    const float v = std::clamp(std::nearbyint(value * scale), -32768.0f, 32767.0f);
    return static_cast<std::int16_t>(v);
}

}  // namespace

PARACHUTER::PARACHUTER(int kind, int side, int client)
    : kind_(kind), side_(side), client_(client), serial_(NextSerial()) {}

PARACHUTER::PARACHUTER(PLANE& plane, bool pilot, bool players, const PARACHUTE_DROP* drop)
    : PARACHUTER(drop != nullptr ? drop->kind : kCrewMember, plane.Side(), PlaneClientByte(plane)) {
    plane_ = &plane;
    pilot_ = pilot;
    players_ = players;
    if (drop != nullptr) {
        // Just cargo keeps the two part loads; for a paratrooper they are zero whatever the drop
        // says.
        total_ = drop->total;
        second_ = kind_ == kCargo ? drop->second : 0.0f;
        third_ = kind_ == kCargo ? drop->third : 0.0f;
    }
    if (kind_ == kParatrooper)
        name_ = "p";
    else if (kind_ == kCargo)
        name_ = "c";
    else if (pilot)
        name_ = PilotName(plane.Name());
    else
        name_ = plane.Name() + "(p)";
    // The pilot takes his own health; one dead at birth never opens his canopy.
    if (pilot) {
        health_ = std::clamp(plane.pilotHealth, 0.0f, 100.0f);
        dead_ = health_ <= 0.0f;
    }
    // Comes last because the start position, scatter and first state depend on the kind set above.
    StartFromPlane(plane);
}

PARACHUTER::~PARACHUTER() {
    // The host is told while the target still exists, so it can drop its own references before the
    // target is destroyed. Without a target there is nothing to report.
    if (target_ != nullptr)
        if (PARACHUTIST_HOST* host = Host())
            host->ParachutistGone(*this);
    target_.reset();
}

// Replaces the target in the same order as the destructor: report, then destroy. A null model
// leaves the parachutist without a target, so he is simulated but has no model to place.
void PARACHUTER::SetModel(OBJECT* model, const char* modelName) {
    if (target_ != nullptr)
        if (PARACHUTIST_HOST* host = Host())
            host->ParachutistGone(*this);
    target_.reset();
    if (model != nullptr)
        target_ = std::make_unique<PARACHUTE_TARGET>(*this, model, modelName);
    PlaceModel();
}

// Answers the health really lost, which is 0 for a copy or a refused hit. The blast also adds spin
// along the line away from its centre, even when the damage was refused: damage 5 adds 0.01, and
// from damage 10 on the push stays at 0.02.
float PARACHUTER::OnBlast(float damage, int attackerSide, const VECTOR3& at) {
    const float before = health_;
    TakeDamage(1 << 2, attackerSide, damage);
    VECTOR3 away = position_;
    away.VectorAdd(Scaled(at, -1.0f));
    const float length = Length(away);
    if (length > 1e-4f && damage >= 0.05f)
        spin_.VectorAdd(Scaled(away, std::min(0.002f * damage, 0.02f) / length));
    return before - health_;
}

OBJECT* PARACHUTER::Model() const {
    return target_ != nullptr ? target_->Model() : nullptr;
}

float PARACHUTER::OnProjectileHit(const PLANE_SHOT& shot, const VECTOR3& offset) {
    // The energy depends on the parachutist's own velocity too. Hits below 0.05 end here, before
    // they can turn the body or be reported.
    float damage = shot.HitEnergy(velocity_);
    if (damage < 0.05f)
        return 0.0f;
    damage = HitQualityRule(shot, damage);
    // The number becomes a bit for TakeDamage: explosive bullets give 0x10, other bullets 0x2 and
    // all other shots 0x4. The first two can tear a cargo canopy.
    const int kind = shot.Kind() == SHOT_KIND::kBullet ? (shot.Explosive() ? 4 : 1) : 2;
    const float before = health_;
    // Reported only when the hit counted; the spin below is added either way.
    if (TakeDamage(1 << kind, shot.Camp(), damage))
        ReportHit(shot, damage);
    const float length = Length(offset);
    if (length > 1e-4f)
        spin_.VectorAdd(Scaled(offset, std::min(0.005f * damage, 0.05f) / length));
    return before - health_;
}

// Model rows: right, forward, up, place (the object's axes are forward, right, up).
void PARACHUTER::PlaceModel() {
    OBJECT* model = Model();
    if (model == nullptr)
        return;
    // Starting from identity leaves the fourth column as a plain transform needs it, since the
    // loop writes three columns.
    MATRIX4 local = MATRIX4::Identity;
    const VECTOR3 rows[4] = {axes_[1], axes_[0], axes_[2], position_};
    for (int r = 0; r < 4; ++r) {
        local.m[r][0] = rows[r].x;
        local.m[r][1] = rows[r].y;
        local.m[r][2] = rows[r].z;
    }
    model->SetLocalMatrix(local);
}

void PARACHUTER::StartFromPlane(PLANE& plane) {
    // The body inherits the plane's full velocity, so it first flies along with the plane and then
    // slows down by the damping in ApplyStateRule.
    position_ = plane.GetPosition();
    velocity_ = plane.GetVelocity();
    speed_ = Length(velocity_);
    const VECTOR3 forward = Normalised(plane.GetForward());
    const VECTOR3 side = Normalised(Cross(forward, VECTOR3{0.0f, 0.0f, 1.0f}));
    axes_ = {forward, side, Normalised(Cross(side, forward))};
    // In vertical flight forward and world up are parallel, their cross product vanishes and the
    // axes above are useless, so the world's axes replace them.
    if (Length(Cross(forward, VECTOR3{0.0f, 0.0f, 1.0f})) < 1e-4f)
        axes_ = {VECTOR3{1.0f, 0.0f, 0.0f}, VECTOR3{0.0f, 1.0f, 0.0f}, VECTOR3{0.0f, 0.0f, 1.0f}};
    spin_ = VECTOR3{RandomSpin(0.06f), RandomSpin(0.05f), RandomSpin(0.06f)};
    // A kick to the side, away from the fuselage.
    float kick = 0.5f + 0.2f * kExitWidth;
    if ((GAME::TABLE_RANDOM::Next() & 1u) != 0)
        kick = -kick;
    // The same kick of 0.7 either way moves the start point and adds to the velocity, so the body
    // begins clear of the centre line and keeps drifting outwards.
    position_.VectorAdd(Scaled(axes_[1], kick));
    velocity_.VectorAdd(Scaled(axes_[1], kick));
    velocity_.z -= 0.5f;
    // Crew start 0.65 lower in free fall and open later. Dropped troops and cargo start with the
    // canopy opening, scattered at random so that units of one run don't overlap exactly.
    if (kind_ == kCrewMember) {
        position_.z -= 0.25f * kExitWidth + 0.4f;
        state_ = kFreeFall;
    } else {
        position_.x += RandomOffset(68, 0.02f);
        position_.y += RandomOffset(68, 0.02f);
        position_.z += RandomOffset(75, 0.01f);
        velocity_.x += RandomOffset(68, 0.04f);
        velocity_.y += RandomOffset(68, 0.04f);
        velocity_.z += RandomOffset(68, 0.02f);
        state_ = kOpening;
    }
    // The first height must be known before Move uses it for the automatic opening and the landing
    // test.
    UpdateGround(true);
}

std::unique_ptr<PARACHUTER> PARACHUTER::FromCreationRecord(const std::uint8_t* record, std::size_t length,
                                                           int senderClient) {
    // Longer records pass, since only the leading bytes are read. Null is the answer for a bad
    // record, so callers must test it.
    if (record == nullptr || length < static_cast<std::size_t>(kCreationRecordSize))
        return nullptr;
    const int kind = record[9];
    // Only the sending client may create its own parachutists.
    if (kind > kCargo || record[1] != senderClient)
        return nullptr;
    // The side sits in bits 4 to 6 of byte 0, and the mask drops bit 7, which CreationRecord sets
    // for the player's own. Position and motion are not in this record; they come with the first
    // ApplyState.
    std::unique_ptr<PARACHUTER> copy(new PARACHUTER(kind, (record[0] >> 4) & 7, record[1]));
    copy->remote_ = true;
    copy->name_ = kind == kParatrooper ? "p" : kind == kCargo ? "c" : "(p)";
    copy->heightAbove_ = 1000.0f;
    return copy;
}

void PARACHUTER::SetPosition(const VECTOR3& position) {
    position_ = position;
    // A jump may lead over quite different ground, so the reading is forced instead of waiting for
    // its interval.
    UpdateGround(true);
    PlaceModel();
}

void PARACHUTER::SetAxes(const VECTOR3& forward, const VECTOR3& right, const VECTOR3& up) {
    axes_ = {forward, right, up};
    PlaceModel();
}

void PARACHUTER::SetVelocity(const VECTOR3& velocity) {
    velocity_ = velocity;
    speed_ = Length(velocity_);
}

// One step; false means the object is over and must leave the list. The order matters: velocity is
// settled before the position moves, the ground is read at the new place, and landing is judged on
// that height. A canopy torn between steps is caught by the first test.
bool PARACHUTER::Move() {
    if (state_ >= kFinished)
        return false;
    ++steps_;
    ApplyStateRule();
    if (!remote_ && state_ == kFreeFall && steps_ > kFreeFallSteps && !dead_) {
        // World height counts for everyone, height above ground only for those who are not the
        // player's own. Over ground at 500 a crew member at 650 opens by himself, while the
        // player's parachutist keeps falling until told to open.
        const bool low = position_.z < kOpenHeight || (!players_ && heightAbove_ < kOpenHeight);
        if (low)
            OpenParachute();
    }
    if (!remote_ && state_ == kOpening) {
        const int opening = kind_ == kCrewMember ? kOpeningSteps : kDropOpeningSteps;
        // stateChangeStep_ still marks the opening and is not renewed here. Copies skip this and
        // change state through ApplyState.
        if (steps_ - stateChangeStep_ >= opening)
            state_ = kUnderCanopy;
    }
    // A landed figure stays for its ground steps before it ends, while one killed at touchdown
    // ends in the same step.
    if (state_ == kLanded && steps_ - stateChangeStep_ >= kGroundSteps)
        state_ = kFinished;
    Integrate();
    UpdateGround(false);
    CheckLanding();
    if (state_ >= kLanded) {
        // Fixes the height once down: 0.3 below the surface on water, 0.44 above ground for cargo
        // and 0.9 for people, whose origin lies higher above their feet.
        const float rest = OnWater(surface_) ? -0.3f : kind_ == kCargo ? 0.44f : kLandingHeight;
        position_.z = ground_ + rest;
        if (state_ == kKilledInAir || state_ == kKilledByLanding)
            health_ = 0.0f;
    }
    PlaceModel();
    return state_ < kFinished;
}

void PARACHUTER::ApplyStateRule() {
    switch (state_) {
        case kFreeFall:
            // Each step takes a share of the speed and adds gravity, so the fall settles where the
            // two are equal. Losing 3.3% under the canopy instead of 0.4% here gives a settled
            // speed about eight times lower. Above 50 the loss doubles to 0.8%.
            velocity_.VectorScale(speed_ > 50.0f ? 0.992f : 0.996f);
            velocity_.z -= kGravity * kStepTime;
            spin_.VectorScale(0.999f);
            break;
        case kOpening:
            velocity_.VectorScale(0.983f);
            velocity_.z -= kGravity * kStepTime;
            spin_.VectorScale(0.985f);
            EaseIntoCanopy();
            break;
        case kUnderCanopy:
            velocity_.VectorScale(0.967f);
            velocity_.z -= kGravity * kStepTime;
            RightUnderCanopy();
            break;
        case kLanded:
            velocity_.VectorScale(0.5f);
            velocity_.z = 0.0f;
            TurnIntoWind();
            break;
        default:
            velocity_ = VECTOR3{0.0f, 0.0f, 0.0f};
            spin_ = VECTOR3{0.0f, 0.0f, 0.0f};
            break;
    }
    speed_ = Length(velocity_);
}

// The body swings into the canopy's line: first eased along the motion,
// from step 37 on hanging under it.
void PARACHUTER::EaseIntoCanopy() {
    // Without motion there is no direction to hang along, and the divisions by speed below would
    // fail.
    if (speed_ < 1e-3f)
        return;
    VECTOR3& up = axes_[2];
    if (steps_ - stateChangeStep_ < kSwingStep) {
        // Up moves 4% of the way towards the direction opposite to the motion. Falling straight
        // down with up at (1, 0, 0) gives (0.96, 0, 0.04), and the floor below lifts z to 0.1 so
        // that the figure never hangs head down.
        up = VECTOR3{0.96f * up.x - 0.04f / speed_ * velocity_.x, 0.96f * up.y - 0.04f / speed_ * velocity_.y,
                     0.96f * up.z - 0.04f / speed_ * velocity_.z};
        up.z = std::max(up.z, 0.1f);
    } else {
        // Now a stronger pull of 0.1 against the motion, with a small constant lift that favours
        // upright.
        up.VectorAdd(Scaled(velocity_, -0.1f / speed_));
        up.z += 0.005f;
    }
    RebuildAxesFromUp();
}

void PARACHUTER::RightUnderCanopy() {
    VECTOR3& up = axes_[2];
    // Nearly lying or upside down: up is raised by a fixed 0.1 a step first, because the
    // proportional righting below acts on x and y and could not turn a body over.
    if (up.z < 0.2f) {
        up.z += 0.1f;
        RebuildAxesFromUp();
        spin_.VectorScale(0.95f);
        return;
    }
    if (up.z < 0.999f) {
        // Tilt shrinks by a share each step, and what is removed turns into motion, so the figure
        // swings. A dx of 0.02 adds 0.2 to the sideways speed and 0.05 to the sinking. Copies
        // right themselves at half the rate.
        const float k = kStepTime * (remote_ ? 2.0f : 4.0f);
        const float dx = k * up.x, dy = k * up.y;
        up.x -= dx;
        up.y -= dy;
        velocity_.x += 10.0f * dx;
        velocity_.y += 10.0f * dy;
        velocity_.z -= 2.5f * (std::fabs(dx) + std::fabs(dy));
        RebuildAxesFromUp();
    }
    spin_.VectorScale(0.98f);
}

void PARACHUTER::TurnIntoWind() {
    const float wind = std::sqrt(wind_.x * wind_.x + wind_.y * wind_.y);
    if (wind <= 0.1f)
        return;
    // Cosine-like measure of facing along the wind: 1 with the wind, 0 across it. From 0.97 on no
    // more turn is added.
    const float alignment = (axes_[0].x * wind_.x + axes_[0].y * wind_.y) / wind;
    if (alignment >= 0.97f)
        return;
    // Averaging with the old spin makes the turn build up gradually. In a wind of 2, facing across
    // it and at rest, the first step gives (0 + 2 * 1) / 2 = 1. Wind above 3 turns no faster.
    spin_.z = (spin_.z + std::min(wind, 3.0f) * (1.0f - alignment)) / 2.0f;
}

// Makes the axes unit length and perpendicular again after up was changed. Up keeps its direction
// and forward gives way, keeping its heading as far as it can. If forward lies along up, world x
// stands in for it.
void PARACHUTER::RebuildAxesFromUp() {
    const VECTOR3 up = Normalised(axes_[2]);
    VECTOR3 side = Cross(up, axes_[0]);
    if (Length(side) < 1e-4f)
        side = Cross(up, VECTOR3{1.0f, 0.0f, 0.0f});
    side = Normalised(side);
    axes_ = {Normalised(Cross(side, up)), side, up};
}

void PARACHUTER::Integrate() {
    VECTOR3 motion = velocity_;
    // velocity_ is relative to the air: wind is added just for the movement, so the damping and
    // the landing speed do not include it.
    motion.VectorAdd(wind_);
    position_.VectorAdd(Scaled(motion, kStepTime));
    const VECTOR3 turn = Scaled(spin_, kStepTime);
    // Adding the cross product is a small-angle rotation that slightly stretches and skews the
    // axes, hence the rebuild after it.
    for (VECTOR3& axis : axes_) axis.VectorAdd(Cross(turn, axis));
    RebuildAxesFromUp();
}

// The ground and wind are read seldom high up and often near the ground.
void PARACHUTER::UpdateGround(bool force) {
    PLANE_WORLD* world = World();
    if (world == nullptr)
        return;
    // Uses the height of the step before: above 600 a reading each 250 steps, above 75 each 50,
    // else each 25.
    const int every = heightAbove_ > 600.0f ? 250 : heightAbove_ > 75.0f ? 50 : 25;
    if (force || steps_ - lastGroundCheck_ >= every) {
        lastGroundCheck_ = steps_;
        ground_ = world->GroundHeight(position_.x, position_.y);
        surface_ = world->SurfaceType(position_.x, position_.y);
        wind_ = world->WindAt(position_);
    }
    // Done each step against the last ground read, so the height keeps falling between readings.
    heightAbove_ = position_.z - ground_;
}

// A local object lands at 0.9 above the ground; too fast or already dead it dies.
void PARACHUTER::CheckLanding() {
    // Copies never land by themselves; their owner's state record says when and how.
    if (remote_ || state_ > kUnderCanopy || heightAbove_ > kLandingHeight)
        return;
    stateChangeStep_ = steps_;
    // Death in the air is tested first, so a body that was already dead is not counted as killed
    // by its impact. A speed of exactly 12 is still survived.
    if (dead_)
        state_ = kKilledInAir;
    else if (speed_ > kDeadlyLandingSpeed || health_ <= 0.0f)
        state_ = kKilledByLanding;
    else
        state_ = kLanded;
    velocity_.z = wind_.z;
    spin_ = VECTOR3{0.0f, 0.0f, 0.0f};
    // Cleared only now, after the verdict has used the impact speed.
    speed_ = 0.0f;
    if (players_ && state_ == kLanded)
        if (PARACHUTIST_HOST* host = Host())
            host->PlayerParachutistLanded(*this);
}

// Opens the canopy or carries an opening on; true means it is open or opening. A dead local figure
// is refused, but a copy obeys its owner's record.
bool PARACHUTER::OpenParachute() {
    if (dead_ && !remote_)
        return false;
    if (state_ == kFreeFall) {
        state_ = kOpening;
        stateChangeStep_ = steps_;
        if (speed_ > 1e-3f) {
            VECTOR3& up = axes_[2];
            // Turns up a quarter of the way against the motion at once, as the first jerk of the
            // canopy; EaseIntoCanopy does the rest in smaller steps.
            up = VECTOR3{0.75f * up.x - 0.25f / speed_ * velocity_.x,
                         0.75f * up.y - 0.25f / speed_ * velocity_.y,
                         0.75f * up.z - 0.25f / speed_ * velocity_.z};
            up.z = std::max(up.z, 0.2f);
            RebuildAxesFromUp();
        }
        spin_.VectorScale(0.8f);
        if (PARACHUTIST_HOST* host = Host())
            host->CanopyOpened(*this);
        return true;
    }
    if (state_ == kOpening) {
        spin_.VectorScale(0.975f);
        // A second call completes a copy's opening, which ApplyState uses to bring it to the
        // canopy state. For a local figure the step count in Move decides.
        if (remote_)
            state_ = kUnderCanopy;
        return true;
    }
    return state_ < kLanded;
}

// True means the hit counted, not that health fell: copies and protected figures answer true with
// health unchanged. A negative attacker side skips the test for hostility.
bool PARACHUTER::TakeDamage(int weaponKindBits, int attackerSide, float amount) {
    if (dead_ || amount < 0.05f)
        return false;
    PLANE_WORLD* world = World();
    if (attackerSide >= 0 && world != nullptr && !world->AreSidesHostile(attackerSide, side_))
        return false;
    if (!remote_ && !protected_) {
        health_ = std::max(0.0f, health_ - amount);
        if (health_ <= 0.0f) {
            // The state stays as it is: the body falls on until CheckLanding turns dead_ into a
            // state. dead_ also stops later hits, so a paratrooper's loss is reported here once.
            dead_ = true;
            if (kind_ == kParatrooper)
                if (PARACHUTIST_HOST* host = Host())
                    host->ParatroopersLost(side_, 1);
        }
    }
    // Fire may tear a cargo container's canopy: the weaker, the likelier.
    if (kind_ == kCargo && state_ < kLanded && (weaponKindBits & 0x12) != 0) {
        // The canopy tears when the masked random bits are all 0, so a mask of 15 means one chance
        // in 16. At health 40 the mask is 31; a plain bullet halves it to 15, and a second part
        // above half the load makes it 7, one in 8. At health 0 it tears for certain.
        std::uint32_t mask = health_ <= 0.0f ? 0u : health_ < 25.0f ? 15u : health_ < 50.0f ? 31u : 127u;
        if ((weaponKindBits & 0x2) != 0)
            mask >>= 1;
        if (second_ > total_ * 0.5f)
            mask >>= 1;
        if ((mask & GAME::TABLE_RANDOM::Next()) == 0)
            state_ = kTorn;
    }
    return true;
}

// Kills a local figure outright. For a copy only the host is told and the answer is false, since
// the health belongs to its owner.
bool PARACHUTER::OnRammed(int otherSide) {
    if (dead_ || state_ >= kLanded)
        return false;
    PLANE_WORLD* world = World();
    if (otherSide >= 0 && world != nullptr && !world->AreSidesHostile(otherSide, side_))
        return false;
    if (remote_) {
        if (PARACHUTIST_HOST* host = Host())
            host->CopyRammed(*this);
        return false;
    }
    health_ = 0.0f;
    dead_ = true;
    if (kind_ == kParatrooper)
        if (PARACHUTIST_HOST* host = Host())
            host->ParatroopersLost(side_, 1);
    return true;
}

void PARACHUTER::ReportHit(const PLANE_SHOT& shot, float damage) {
    PARACHUTIST_HOST* host = Host();
    if (host == nullptr)
        return;
    // Two separate reports: a hit on a copy goes to the host for its owner, and the local player's
    // own hits are also credited below.
    if (remote_)
        host->CopyHit(*this, shot.SourceClass(), damage);
    const PLANE* player = PLAYER_PLANE::Current();
    if (players_ || player == nullptr || shot.Shooter() != player)
        return;
    PLANE_WORLD* world = World();
    // Without a world to ask, the target counts as hostile.
    const bool hostile = world == nullptr || world->AreSidesHostile(player->Side(), side_);
    host->PlayerHitParachutist(*this, hostile ? 10 : 4, shot.SourceClass());
}

void PARACHUTER::BounceOff(const VECTOR3& otherPosition, const VECTOR3& otherVelocity) {
    constexpr float kRestitution = 0.5f;
    constexpr float kPushOut = 0.5f;
    constexpr float kSpinPerSpeed = 0.002f;
    if (state_ >= kLanded)
        return;
    VECTOR3 away{position_.x - otherPosition.x, position_.y - otherPosition.y, position_.z - otherPosition.z};
    // Touching at the other's middle: away from it upwards.
    if (Length(away) < 1e-4f)
        away = VECTOR3{0.0f, 0.0f, 1.0f};
    const VECTOR3 normal = Normalised(away);
    const VECTOR3 relative{velocity_.x - otherVelocity.x, velocity_.y - otherVelocity.y,
                           velocity_.z - otherVelocity.z};
    // Bodies already moving apart are left alone, otherwise contact lasting several steps would
    // turn the velocity back again and again.
    if (Dot(relative, normal) > 0.0f || Length(relative) < 1e-4f)
        return;
    // The light body is struck along the motion between the two: its
    // relative velocity turns back at half its speed.
    velocity_ =
        VECTOR3{otherVelocity.x - kRestitution * relative.x, otherVelocity.y - kRestitution * relative.y,
                otherVelocity.z - kRestitution * relative.z};
    speed_ = Length(velocity_);
    // The cross product is zero in a head-on hit, so only a glancing one makes the body turn.
    spin_.VectorAdd(Scaled(Cross(normal, relative), kSpinPerSpeed));
    // Pushed 0.5 out along the normal to end the contact; SetPosition also reads the ground anew
    // and moves the model.
    SetPosition(VECTOR3{position_.x + kPushOut * normal.x, position_.y + kPushOut * normal.y,
                        position_.z + kPushOut * normal.z});
}

// Called by StepAll once the object is off the list. Copies stop here, so that each end is
// reported just by the client that owns it.
void PARACHUTER::OnFinished() {
    if (remote_)
        return;
    if (state_ == kKilledInAir || state_ == kKilledByLanding)
        CreateParachutistBody(client_, position_);
    // A torn canopy shares result 2 with a normal landing.
    const int result = state_ == kKilledInAir ? 5 : state_ == kKilledByLanding ? 1 : 2;
    // A paratrooper who jumped is spent, landed or not.
    if (kind_ == kParatrooper)
        SendParatroopersSpent(side_, 1);
    if (PARACHUTIST_HOST* host = Host()) {
        if (players_)
            host->PlayerParachutistEnded(*this, result, state_ == kKilledByLanding && OnWater(surface_));
        else
            host->ParachutistEnded(*this, result);
    }
    // Comes after the end report, so the host learns the result before any delivery or landing
    // from this object.
    Deliver();
}

// A living unit on land delivers its load; torn cargo only shows its effect.
void PARACHUTER::Deliver() {
    PARACHUTIST_HOST* host = Host();
    if (state_ == kTorn) {
        if (host != nullptr)
            host->ObjectEffect(kTornCargoEffect, position_);
        return;
    }
    // Just those who landed alive and stayed their time get past this; the killed deliver nothing.
    if (state_ != kFinished)
        return;
    // Cargo on water is gone without a report, while a paratrooper there counts as lost although
    // he came down alive.
    if (OnWater(surface_)) {
        if (kind_ == kParatrooper && host != nullptr)
            host->ParatroopersLost(side_, 1);
        return;
    }
    // Damage reduces the load in proportion. With total 1000, second 200, third 300 and health 50
    // the amounts are 250, 150 and 100.
    const float share = health_ / 100.0f;
    if (kind_ == kCargo) {
        // Per resource kind 0 to 2: the rest of the load, then its two parts.
        std::int32_t amounts[3] = {
            static_cast<std::int32_t>(std::lround((total_ - second_ - third_) * share)),
            static_cast<std::int32_t>(std::lround(third_ * share)),
            static_cast<std::int32_t>(std::lround(second_ * share))};
        if (host != nullptr)
            host->CargoDelivered(position_, amounts[0], amounts[1], amounts[2]);
        // Online the server has the AI host store it in the scenes around.
        if (!SendCargoPoint(position_, amounts))
            TERRAIN_WORLD::DeliverToScenes(position_, amounts);
    } else if (kind_ == kParatrooper && host != nullptr) {
        // Online the server has the AI host raise the soldier.
        if (!SendParatrooperPoint(side_, position_))
            if (PARATROOPER_LANDING* landing = GAME::Installed<PARATROOPER_LANDING>())
                landing->ParatrooperLanded(side_, position_);
        host->ParatrooperLanded(*this);
    }
}

PARACHUTER::CREATION_RECORD PARACHUTER::CreationRecord() const {
    CREATION_RECORD record{};
    // Packs three values in one byte: the player's flag in bit 7, the side in bits 4 to 6 and the
    // object kind below. FromCreationRecord relies on these places.
    record[0] = static_cast<std::uint8_t>((players_ ? 0x80 : 0) | ((side_ & 7) << 4) | kObjectKind);
    record[1] = static_cast<std::uint8_t>(client_);
    // The source plane's network number, -1 while it has none.
    const int planeNumber = plane_ != nullptr ? plane_->Number() : -1;
    CORE::StoreLE16(record.data() + 2, static_cast<std::uint16_t>(planeNumber >= 0 ? planeNumber : -1));
    CORE::StoreLEInt32(record.data() + 4, 0);
    record[8] = 0;
    record[9] = static_cast<std::uint8_t>(kind_);
    return record;
}

// Layout: position from byte 0, orientation from 9, state at 18, health at 19, three velocities
// from 20 and three spins from 26. ApplyState reads the same offsets, so both must change
// together.
PARACHUTER::STATE_RECORD PARACHUTER::StateRecord() const {
    STATE_RECORD record{};
    const float position[3] = {position_.x, position_.y, position_.z};
    GAME::PackPositionFine(record.data(), position);
    const float forward[3] = {axes_[0].x, axes_[0].y, axes_[0].z};
    const float up[3] = {axes_[2].x, axes_[2].y, axes_[2].z};
    GAME::PackOrientation(record.data() + 9, forward, up);
    record[18] = static_cast<std::uint8_t>(state_);
    // Sent as a whole number, so a health of 0.3 arrives as 0.
    record[19] = static_cast<std::uint8_t>(std::lround(std::clamp(health_, 0.0f, 100.0f)));
    const float velocity[3] = {velocity_.x, velocity_.y, velocity_.z};
    const float spin[3] = {spin_.x, spin_.y, spin_.z};
    for (int i = 0; i < 3; ++i) {
        CORE::StoreLE16(record.data() + 20 + 2 * i,
                        static_cast<std::uint16_t>(Scaled16(velocity[i], 100.0f)));
        // Spin uses the finer scale of 4000 and is limited to about 8.19, enough for the largest
        // starting spin of 7.62.
        CORE::StoreLE16(record.data() + 26 + 2 * i, static_cast<std::uint16_t>(Scaled16(spin[i], 4000.0f)));
    }
    return record;
}

bool PARACHUTER::ApplyState(const std::uint8_t* record, std::size_t length, int senderClient) {
    // All tests come before the first assignment, so a refused record leaves the object untouched.
    // The length must match exactly, and only the owning client may move its parachutist.
    if (record == nullptr || length != static_cast<std::size_t>(kStateRecordSize) || senderClient != client_)
        return false;
    const int state = record[18];
    const int health = record[19];
    if (state > kTorn || health > 100)
        return false;
    float position[3], forward[3], up[3];
    GAME::UnpackPositionFine(record, position);
    GAME::UnpackOrientation(record + 9, forward, up);
    position_ = VECTOR3{position[0], position[1], position[2]};
    axes_[0] = VECTOR3{forward[0], forward[1], forward[2]};
    axes_[2] = VECTOR3{up[0], up[1], up[2]};
    // The side axis is not sent and is derived from forward and up here.
    RebuildAxesFromUp();
    health_ = static_cast<float>(health);
    float velocity[3], spin[3];
    for (int i = 0; i < 3; ++i) {
        // The cast to a signed 16-bit value brings the sign back: 0xFFFF is -1 and gives -0.01.
        velocity[i] =
            static_cast<float>(static_cast<std::int16_t>(CORE::LoadLE16(record + 20 + 2 * i))) * 0.01f;
        spin[i] =
            static_cast<float>(static_cast<std::int16_t>(CORE::LoadLE16(record + 26 + 2 * i))) * 0.00025f;
    }
    velocity_ = VECTOR3{velocity[0], velocity[1], velocity[2]};
    spin_ = VECTOR3{spin[0], spin[1], spin[2]};
    speed_ = Length(velocity_);
    // States only move forward, so a record with an earlier state cannot close a canopy or raise a
    // landed figure.
    if (state > state_) {
        if (state <= kUnderCanopy) {
            // Walks through OpenParachute instead of setting the state, so the host hears of the
            // opening. From free fall to the canopy state this takes two calls.
            while (state_ < state && OpenParachute()) {
            }
        } else {
            state_ = state;
            // Starts the count of ground steps in Move and the landing pose of the drawing.
            stateChangeStep_ = steps_;
        }
    }
    UpdateGround(true);
    PlaceModel();
    return true;
}

// Takes ownership. The host is told once the object is in the list, so it can already be found
// there. The reference stays valid as the list grows, since the list holds pointers, but ends with
// the object's removal.
PARACHUTER& PARACHUTISTS::Add(std::unique_ptr<PARACHUTER> parachutist) {
    list_.push_back(std::move(parachutist));
    ++made_;
    if (GAME::IsInstalled<PARACHUTIST_HOST>())
        GAME::Use<PARACHUTIST_HOST>().ParachutistMade(*list_.back());
    return *list_.back();
}

void PARACHUTISTS::StepAll() {
    // A finishing one may make others (never in this step): walk by index.
    for (std::size_t i = 0; i < list_.size();) {
        if (list_[i]->Move()) {
            ++i;
            continue;
        }
        std::unique_ptr<PARACHUTER> done = std::move(list_[i]);
        // The next object slides into this place, so the index stays. The finished one is off the
        // list but still alive while OnFinished runs, and is destroyed at the end of this pass.
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
        ++ended_;
        done->OnFinished();
    }
}

PARACHUTER* PARACHUTISTS::Find(std::uint32_t serial) const {
    for (const std::unique_ptr<PARACHUTER>& parachutist : list_)
        if (parachutist->Serial() == serial)
            return parachutist.get();
    return nullptr;
}

// Takes an object away without OnFinished, so no result is reported and nothing is delivered.
bool PARACHUTISTS::Remove(std::uint32_t serial) {
    for (auto it = list_.begin(); it != list_.end(); ++it) {
        if ((*it)->Serial() != serial)
            continue;
        // Out of the list first: its destructor may look the list over.
        std::unique_ptr<PARACHUTER> gone = std::move(*it);
        list_.erase(it);
        ++ended_;
        return true;
    }
    return false;
}

// Must run before a plane is destroyed, since parachutists hold a bare pointer to it that
// CreationRecord follows.
void PARACHUTISTS::ForgetPlane(const PLANE& plane) {
    for (const std::unique_ptr<PARACHUTER>& parachutist : list_)
        if (parachutist->SourcePlane() == &plane)
            parachutist->ForgetPlane();
}

PARACHUTISTS& Parachutists() {
    static PARACHUTISTS list;
    return list;
}

}  // namespace PLANES
