#include "planes/weapons/plane_gunners.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/base/byte_order.h"
#include "flight/elements/element_arena.h"
#include "flight/stores/gun_element.h"
#include "planes/core/plane.h"
#include "planes/core/plane_gun_target.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/plane_world.h"
#include "planes/damage/plane_parts.h"
#include "planes/weapons/gun_manager.h"
#include "planes/weapons/plane_air_targets.h"
#include "planes/weapons/plane_rounds.h"
#include "platform/system/fetch_trickle.h"
#include "scene/objects/scene_object.h"
#include "world/terrain_world/airfields.h"

namespace PLANES {

namespace {

// A gun's round slots: one more than a step fires at most, as the firing asks.
constexpr int kRoundSlots = 33;

bool OutOfRounds(const PLN_GUN& gun) {
    return gun.limitedAmmo != 0 && gun.ammo <= 0;
}

bool Unusable(const PLN_GUN& gun) {
    return gun.disabled != 0 || gun.IsDestroyed() || OutOfRounds(gun);
}

std::uint32_t SoundBitOf(const PLN_GUN& gun) {
    const int pos = static_cast<int>(gun.gunWord);
    return pos >= 0 && pos < GUN_MANAGER::kPositions ? 1u << pos : 0u;
}

bool OnHostileAirfield(const PLANE& plane) {
    const VECTOR3 at = plane.GetPosition();
    const TERRAIN_WORLD::AIRFIELD* field = TERRAIN_WORLD::FindAirfieldAt(at);
    return field != nullptr && field->Contains(at) != 0 && field->camp >= 0 &&
           PlaneWorld().AreSidesHostile(field->camp, plane.Side());
}

// The load factor averaged over the last 50 samples of the ring, and the newest one.
void LoadSamples(const PLANE& plane, float& average, float& newest) {
    average = plane.averageLoadFactor;
    newest = plane.loadFactor;
}

GUNNER_READINESS ReadinessOf(const PLANE& plane, int skill) {
    GUNNER_READINESS r;
    r.stateFlags = plane.stateFlags;
    r.flightState = plane.flightState;
    r.damageMask = plane.brokenSectionMask;
    r.crew = plane.crewAlive;
    const VECTOR3 v = plane.groundVelocity;
    r.speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    r.onHostileAirfield = plane.flightState == 0 && r.speed >= 5.0f && OnHostileAirfield(plane);
    const VECTOR3 w = plane.angularVelocity;
    r.angularSpeed = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
    r.bank = std::fabs(plane.attitude.bank);
    r.pitch = std::fabs(plane.attitude.pitchAngle);
    LoadSamples(plane, r.averageLoad, r.newestLoad);
    r.skill = skill;
    return r;
}

VECTOR3 ModelRow(const PLANE& plane, int row) {
    const OBJECT* model = plane.Model();
    if (model == nullptr)
        return row == 0   ? VECTOR3{1, 0, 0}
               : row == 1 ? VECTOR3{0, 1, 0}
               : row == 2 ? VECTOR3{0, 0, 1}
                          : VECTOR3{};
    const MATRIX4& m = model->localMatrix;
    return VECTOR3{m.m[row][0], m.m[row][1], m.m[row][2]};
}

float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The plane as the gunner's target: only while it is filed in the air
// index (flying under control), so its going tells the gunner.
AI::GUNTARGET* FiledTarget(PLANE& plane) {
    auto* target = static_cast<PLANE_GUN_TARGET*>(plane.GetGunTarget());
    return target != nullptr && target->IsRegistered() ? target : nullptr;
}

// The computer gunner's numbers of a gun: the element's muzzle speed, the
// position's traverse (the +x side first) and elevation limits, and the
// reach of the gunner's search. A traverse without limits (or of a whole
// turn) has the cosine -2, which no direction is behind; limits at exactly
// +-pi would hold a barrel along the nose at the rear one.
AI::GUN_PARAMS GunnerParams(const PLN_GUN& element, const GUNNER_POSITION& position) {
    constexpr float kTurn = 6.2831853f;
    AI::GUN_PARAMS p = AI::GUN_PARAMS::Default();
    p.inverseMuzzleSpeed = 1.0f / std::max(element.muzzleVelocity, 100.0f);
    const auto limit = [](float out[2], float angle) {
        out[0] = std::sin(angle);
        out[1] = std::cos(angle);
    };
    const float* traverse = position.traverse;
    if (position.traverseLimited && traverse[1] - traverse[0] < kTurn - 0.001f) {
        limit(p.yawLimitA, traverse[1]);
        limit(p.yawLimitB, traverse[0]);
    } else {
        p.yawLimitA[0] = p.yawLimitB[0] = 0.0f;
        p.yawLimitA[1] = p.yawLimitB[1] = -2.0f;
    }
    const float* elevation = position.elevation;
    limit(p.pitchLimitA, std::min(elevation[1], 1.5707964f));
    limit(p.pitchLimitB, std::max(elevation[0], -1.5707964f));
    p.maxRange = PLNGUNNER::kSearchBox;
    return p;
}

}  // namespace

void PackGunDirection(const AI::GUNBASE& gun, std::uint8_t out[2]) {
    constexpr float kPi = 3.14159265f;
    const float s = std::clamp(gun.sinPitch, -1.0f, 1.0f);
    out[0] = static_cast<std::uint8_t>(std::lround(std::fabs(s) * 63.0f) | (s < 0.0f ? 0x40 : 0) |
                                       (gun.sinYaw < 0.0f ? 0x80 : 0));
    const float c = std::clamp(gun.cosYaw, -1.0f, 1.0f);
    out[1] = static_cast<std::uint8_t>(static_cast<std::int8_t>(c * 127.0f / kPi));
}

void UnpackGunDirection(const std::uint8_t in[2], AI::GUNBASE& gun) {
    constexpr float kStep = 0.02473695f;  // pi / 127
    float s = static_cast<float>(in[0] & 0x3F) / 63.0f;
    if ((in[0] & 0x40) != 0)
        s = -s;
    gun.sinPitch = s;
    gun.cosPitch = std::sqrt(std::max(0.0f, 1.0f - s * s));
    const float c = std::clamp(static_cast<float>(static_cast<std::int8_t>(in[1])) * kStep, -1.0f, 1.0f);
    float a = std::sqrt(std::max(0.0f, 1.0f - c * c));
    if ((in[0] & 0x80) != 0)
        a = -a;
    gun.sinYaw = a;
    gun.cosYaw = c;
}

int GunnerReadiness(const GUNNER_READINESS& r, bool overFixedGuns) {
    const bool flying = r.flightState == 1 || r.flightState == 2;
    if ((r.stateFlags & 0x35u) != 0 || (flying && (r.stateFlags & 0x800080u) != 0) ||
        (r.damageMask & 0x8080u) != 0 || r.flightState >= 4 || r.crew < 1)
        return kGunDisabled;
    if (r.flightState == 0) {
        if (r.speed < 5.0f)
            return 10000;
        if (r.onHostileAirfield)
            return 20000;
    }
    const float g = r.averageLoad, n = r.newestLoad;
    const bool unsteady = overFixedGuns
                              ? r.angularSpeed > 1.6f || g > 3.0f || g < -0.1f || n < -1.0f || n > 4.5f
                              : r.angularSpeed > 0.9f || r.bank > 1.0471976f || r.pitch > 0.9599311f ||
                                    g > 1.9f || g < 0.6f || n < 0.2f || n > 2.2f;
    if (!unsteady)
        return kGunReady;
    // (|n| + |g| + 3) x (1 - 0.1 skill) seconds, in whole tenths of the skill.
    const double pause = (std::fabs(static_cast<double>(n)) + std::fabs(static_cast<double>(g)) + 3.0) *
                         static_cast<double>(10 - r.skill) * 100.0;
    return static_cast<int>(overFixedGuns ? pause * 0.7 : pause);
}

PLNGUN::PLNGUN(PLANE& plane, PLN_GUN& element, const GUNNER_POSITION& position)
    : plane_(plane), element_(element), position_(position) {
    SetStepped();
    ownParams_ = GunnerParams(element, position);
    SetParams(&ownParams_);
    charge = ownParams_.fireInterval;
    flags = static_cast<std::int32_t>((position.skill & 7) << 3);
    // The rest direction (model axes) as the start direction.
    const float* d = position_.rest;
    const float across = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    if (across > 0.00001f) {
        sinYaw = d[0] / across;
        cosYaw = d[1] / across;
    }
    const float length = std::sqrt(across * across + d[2] * d[2]);
    if (length > 0.00001f) {
        sinPitch = d[2] / length;
        cosPitch = across / length;
    }
}

VECTOR3 PLNGUN::LocalPointToWorld(const VECTOR3& point) const {
    // The mounting point in model axes: the element keeps (x, up, forward).
    const VECTOR3 mount{element_.position.x + point.x, element_.position.z + point.y,
                        element_.position.y + point.z};
    const VECTOR3 r = ModelRow(plane_, 0), f = ModelRow(plane_, 1), u = ModelRow(plane_, 2);
    const VECTOR3 at = plane_.GetPosition();
    return VECTOR3{at.x + mount.x * r.x + mount.y * f.x + mount.z * u.x,
                   at.y + mount.x * r.y + mount.y * f.y + mount.z * u.y,
                   at.z + mount.x * r.z + mount.y * f.z + mount.z * u.z};
}

VECTOR3 PLNGUN::LocalDirToWorld(const VECTOR3& d) const {
    const VECTOR3 r = ModelRow(plane_, 0), f = ModelRow(plane_, 1), u = ModelRow(plane_, 2);
    return VECTOR3{d.x * r.x + d.y * f.x + d.z * u.x, d.x * r.y + d.y * f.y + d.z * u.y,
                   d.x * r.z + d.y * f.z + d.z * u.z};
}

VECTOR3 PLNGUN::WorldDirToLocal(const VECTOR3& d) const {
    return VECTOR3{Dot(d, ModelRow(plane_, 0)), Dot(d, ModelRow(plane_, 1)), Dot(d, ModelRow(plane_, 2))};
}

VECTOR3 PLNGUN::WorldPointToLocal(const VECTOR3& p) const {
    const VECTOR3 at = LocalPointToWorld(VECTOR3{0.0f, 0.0f, 0.0f});
    return WorldDirToLocal(VECTOR3{p.x - at.x, p.y - at.y, p.z - at.z});
}

VECTOR3 PLNGUN::GetCarrierVelocity() const {
    return plane_.GetVelocity();
}

VECTOR3 PLNGUN::WorldDirection() const {
    return LocalDirToWorld(Barrel());
}

bool PLNGUN::Fire(float /*range*/, std::uint32_t /*ms*/, bool /*force*/) {
    const int before = roundsFired_;
    Fire(PlaneWorld().GameTime(), false);
    roundsFired += roundsFired_ - before;
    return roundsFired_ != before;
}

GUNNER_POSITION PLNGUN::ComputerPilotPosition() {
    constexpr float kLimit = 0.043633231f;  // 2.5 degrees
    GUNNER_POSITION p;
    p.elevationLimited = p.traverseLimited = true;
    p.elevation[0] = p.traverse[0] = -kLimit;
    p.elevation[1] = p.traverse[1] = kLimit;
    return p;
}

void PLNGUN::Tick(std::uint32_t now) {
    if (ownerDisabled_ || Unusable(element_)) {
        flags |= kDisabled;
        return;
    }
    ApplyReadiness(now, GunnerReadiness(ReadinessOf(plane_, position_.skill), false));
}

void PLNGUN::ApplyReadiness(std::uint32_t now, int answer) {
    if (answer == kGunDisabled) {
        flags |= kDisabled;
        return;
    }
    flags &= ~kDisabled;
    if (answer > 0)
        Suspend(now, answer);
    else
        EndPauseBy(now);  // a gunner asleep on the pause sees it end
}

void PLNGUN::OnOwnerEvent(int code, int argument) {
    constexpr std::int32_t kHoldOf5 = 0x8000, kHoldOf6 = 0x4000;
    switch (code) {
        case 0:
            ownerDisabled_ = true;
            flags |= kDisabled;
            break;
        case 1:
            StopFire();
            ownerDisabled_ = true;
            flags |= kDisabled;
            break;
        case 2:
            ownerDisabled_ = false;
            flags &= ~(kDisabled | kStunned);
            break;
        case 5:
        case 6: {
            const std::int32_t hold = code == 5 ? kHoldOf5 : kHoldOf6;
            flags &= ~hold;
            if (argument != 0) {
                flags |= hold;
                StopFire();
            }
            break;
        }
        default:
            break;
    }
}

bool PLNGUN::CanAct(std::uint32_t now) const {
    return (flags & kDisabled) == 0 && static_cast<std::int32_t>(now - suspendedUntil_) >= 0;
}

void PLNGUN::Suspend(std::uint32_t now, int ms) {
    const std::uint32_t until = now + static_cast<std::uint32_t>(ms);
    if ((flags & kStunned) == 0 || static_cast<std::int32_t>(until - suspendedUntil_) > 0)
        suspendedUntil_ = until;
    flags |= kStunned;
}

void PLNGUN::StopFire() {
    if (element_.firing != 0)
        element_.ReleaseTrigger();
    element_.firing = 0;
    flags &= ~kFired;
}

void PLNGUN::EndPauseBy(std::uint32_t now) {
    if ((flags & kStunned) != 0 && static_cast<std::int32_t>(now - suspendedUntil_) >= 0)
        flags &= ~kStunned;
}

VECTOR3 PLNGUN::AimDirection() const {
    const VECTOR3 world = WorldDirection();
    return VECTOR3{world.x, world.z, world.y};
}

bool PLNGUN::FireElement(PLN_GUN& element, bool handFired, const VECTOR3& aim, bool& failed) {
    GUN_MANAGER& guns = plane_.Guns();
    // A single gun sounds from the first try; a gun of several once it fired.
    if (!soundAfterFire_ && (flags & kStunned) == 0)
        guns.gunSoundBits |= SoundBitOf(element);
    if (element.firing == 0)
        element.PressTrigger();
    const bool wasFiring = element.firing != 0;
    int rounds = 0;
    failed = false;
    if (rounds_ == nullptr)
        rounds_ = std::make_unique<PHYS_SIMPLE_BODY[]>(kRoundSlots);
    if (element.FireStep(rounds_.get(), &rounds, false, &aim) && rounds > 0) {
        if (soundAfterFire_ && (flags & kStunned) == 0)
            guns.gunSoundBits |= SoundBitOf(element);
        flags |= kFired;
        if (element.gunByte >= 1 && element.gunByte <= 32)
            guns.firedGunMask |= 1u << (element.gunByte - 1);
        roundsFired_ += rounds;
        const int shooter = plane_.IsRemote() ? 2 : (plane_.IsFree() != 0 ? 1 : 0);
        PLANE_ROUNDS* maker = PlaneRounds();
        for (int k = 0; k < rounds && k < PLN_GUN::kMaxRoundsPerStep; ++k) {
            if (plane_.IsRemote() && (rounds_[k].KindFlags() & kBodyMarked) == 0)
                continue;
            if (maker != nullptr)
                maker->MakeRound(plane_, rounds_[k], shooter, handFired ? 3 : 1);
        }
        return true;
    }
    failed = element.overheated != 0 || Unusable(element);
    if (!wasFiring)
        guns.gunSoundBits &= ~SoundBitOf(element);
    return false;
}

bool PLNGUN::Fire(std::uint32_t now, bool handFired) {
    if (!handFired && (flags & kHoldFire) != 0)
        return true;
    EndPauseBy(now);
    bool failed = false;
    if (FireElement(element_, handFired, AimDirection(), failed))
        return true;
    if (failed) {
        Suspend(now, 3500);
        StopFire();
    }
    return false;
}

PLNMULTIGUN::PLNMULTIGUN(PLANE& plane, std::vector<PLN_GUN*> elements, const GUNNER_POSITION& position)
    : PLNGUN(plane, *elements.front(), position), elements_(elements.begin(), elements.end()) {
    soundAfterFire_ = true;
}

// No test of the first element alone: the others may still fire.
void PLNMULTIGUN::Tick(std::uint32_t now) {
    if (ownerDisabled_) {
        flags |= kDisabled;
        return;
    }
    ApplyReadiness(now, GunnerReadiness(ReadinessOf(Plane(), Position().skill), true));
}

bool PLNMULTIGUN::Fire(std::uint32_t now, bool handFired) {
    if (!handFired && (flags & kHoldFire) != 0)
        return true;
    EndPauseBy(now);
    const VECTOR3 aim = AimDirection();
    int missed = 0, broken = 0;
    bool any = false;
    for (PLN_GUN* element : elements_) {
        bool failed = false;
        if (FireElement(*element, handFired, aim, failed)) {
            any = true;
        } else {
            ++missed;
            broken += failed ? 1 : 0;
        }
    }
    // Every gun hot, broken or empty: a pause, the triggers left as they are.
    if (!any && missed > 0 && broken == missed)
        Suspend(now, 5000);
    return any;
}

void PLNMULTIGUN::StopFire() {
    for (PLN_GUN* element : elements_) {
        if (element->firing != 0)
            element->ReleaseTrigger();
        element->firing = 0;
    }
    flags &= ~kFired;
}

namespace {

// The planes found lie far apart in memory and far from the searching one:
// what the search reads of each is fetched for all of them first, then
// their models' places, so that their cache misses overlap instead of
// following one another.
void FetchCandidates(const std::vector<PLANE*>& around) {
    if (InWorldList().size() < PLANE::kFetchAheadFrom)
        return;
    for (const PLANE* other : around)
        if (other != nullptr)
            other->PrefetchTargetFields();
    for (const PLANE* other : around)
        if (other != nullptr)
            if (const OBJECT* model = other->Model())
                __builtin_prefetch(&model->localMatrix.m[3][0]);
}

}  // namespace

AI::GUNTARGET* PLNGUNNER::FindTarget(AI::GUNBASE& gun) {
    PLANE* plane = FindTarget(static_cast<const PLNGUN&>(gun));
    return plane != nullptr ? FiledTarget(*plane) : nullptr;
}

// The planes the index answers come in the world list's order, so the first
// of equally near planes in that list is the one found.
PLANE* PLNGUNNER::FindTarget(const PLNGUN& gun) {
    const PLANE& own = gun.Plane();
    const VECTOR3 centre = gun.LocalPointToWorld(VECTOR3{0.0f, 100.0f, 0.0f});
    PLANE_WORLD& world = PlaneWorld();
    NoteGameTime(world.GameTime());
    static std::vector<PLANE*> around;  // reused: searches run on the game thread only
    AirTargetIndex().PlanesAround(centre, kSearchBox, around);
    FetchCandidates(around);
    PLANE* best = nullptr;
    float bestDistance = 0.0f;
    for (PLANE* other : around) {
        // The side first: it rejects about half the planes without a look
        // at the flight model's fields, far along the plane's object.
        if (other == nullptr || other == &own || !world.AreSidesHostile(own.Side(), other->Side()) ||
            other->flightState >= 3)
            continue;
        const VECTOR3 p = other->GetPosition();
        const VECTOR3 d{p.x - centre.x, p.y - centre.y, p.z - centre.z};
        if (std::fabs(d.x) > kSearchBox || std::fabs(d.y) > kSearchBox || std::fabs(d.z) > kSearchBox)
            continue;
        const float distance = Dot(d, d);
        if (best == nullptr || distance < bestDistance)
            best = other, bestDistance = distance;
    }
    return best;
}

bool PLNGUNNER::AimAt(PLNGUN& gun, const PLANE& target) {
    const VECTOR3 muzzle = gun.LocalPointToWorld(VECTOR3{0.0f, 0.0f, 0.0f});
    const VECTOR3 p = target.GetPosition();
    VECTOR3 d{p.x - muzzle.x, p.y - muzzle.y, p.z - muzzle.z};
    // Lead by the rounds' flight time, in the air moving with the gun.
    const float speed = std::max(gun.Element().muzzleVelocity, 100.0f);
    const float t = std::sqrt(Dot(d, d)) / speed;
    const VECTOR3 tv = target.GetVelocity(), ov = gun.GetCarrierVelocity();
    d = VECTOR3{d.x + (tv.x - ov.x) * t, d.y + (tv.y - ov.y) * t, d.z + (tv.z - ov.z) * t};
    const PLANE& own = gun.Plane();
    const float lx = Dot(d, ModelRow(own, 0)), ly = Dot(d, ModelRow(own, 1)), lz = Dot(d, ModelRow(own, 2));
    const float across = std::sqrt(lx * lx + ly * ly);
    const float length = std::sqrt(across * across + lz * lz);
    if (length < 0.001f)
        return false;
    const GUNNER_POSITION& limits = gun.Position();
    const float traverse = std::atan2(lx, ly);
    const float elevation = std::atan2(lz, across);
    if ((limits.traverseLimited && (traverse < limits.traverse[0] || traverse > limits.traverse[1])) ||
        (limits.elevationLimited && (elevation < limits.elevation[0] || elevation > limits.elevation[1])))
        return false;
    if (across > 0.00001f) {
        gun.sinYaw = lx / across;
        gun.cosYaw = ly / across;
    }
    gun.sinPitch = lz / length;
    gun.cosPitch = across / length;
    return true;
}

void PLNPILOTGUNNER::Stop(AI::GUNBASE&) {
    delete this;
}

void PLNPILOTGUNNER::Regulate(AI::GUNBASE& base) {
    auto& gun = static_cast<PLNGUN&>(base);
    const std::uint32_t now = PlaneWorld().GameTime();
    target_ = gun.CanAct(now) ? PLNGUNNER::FindTarget(gun) : nullptr;
    if (target_ != nullptr && PLNGUNNER::AimAt(gun, *target_)) {
        gun.Fire(now, false);
        return;
    }
    if ((gun.flags & AI::GUNBASE::kFired) != 0)
        gun.StopFire();
}

namespace {

// Each gun's step fetches a few lines more of what the planes stepped next
// read (queued by the plane step).
void FetchAheadOfGun() {
    platform::GameFetchTrickle().Fetch(12);
}

}  // namespace

PLANE_GUNNERS::PLANE_GUNNERS() = default;

PLANE_GUNNERS::~PLANE_GUNNERS() = default;

namespace {

// The gunner gun elements in the gun manager's walk order: depth first in
// child order, a gun before its children, the plane's tree then each engine's.
void CollectGunnerGuns(PLN_ELEM& element, std::vector<PLN_GUN*>& out) {
    for (int c = 0; c < element.childCount; ++c) {
        PLN_ELEM* child = element.children[c];
        if (child == nullptr)
            continue;
        if (child->type == kElemGun && static_cast<PLN_GUN*>(child)->triggerGroup == 0)
            out.push_back(static_cast<PLN_GUN*>(child));
        CollectGunnerGuns(*child, out);
    }
}

}  // namespace

void PLANE_GUNNERS::Build(PLANE& plane, const std::vector<GUNNER_POSITION>& positions) {
    gunners_.clear();
    guns_.clear();
    filmOwner_.SetPlane(&plane);
    filmOwner_.gunCount = 0;
    std::vector<PLN_GUN*> elements;
    CollectGunnerGuns(plane, elements);
    for (PLN_ELEM* engine : plane.engines)
        if (engine != nullptr)
            CollectGunnerGuns(*engine, elements);
    guns_.reserve(elements.size());
    gunners_.reserve(elements.size());
    taken_.assign(elements.size(), false);
    for (std::size_t n = 0; n < elements.size(); ++n) {
        const GUNNER_POSITION position = n < positions.size() ? positions[n] : GUNNER_POSITION{};
        guns_.push_back(std::make_unique<PLNGUN>(plane, *elements[n], position));
        // The gunner sleeps until its first wake, then regulates in Step. A
        // network copy's guns fire as their owner's do: no gunner of its own
        // wakes to let go of their triggers.
        if (!plane.IsRemote())
            gunners_.push_back(std::make_unique<PLNGUNNER>(*guns_.back()));
        AttachGunFilm(*guns_.back(), filmOwner_);
        ApplyOwnerState(*guns_.back());
    }
    BuildPilotGun(plane);
}

// A computer-flown plane's fixed guns as one gun its pilot's gunner aims
// and fires: over all of them, or on the one there is.
void PLANE_GUNNERS::BuildPilotGun(PLANE& plane) {
    pilotGun_.reset();
    const GUN_MANAGER& manager = plane.Guns();
    if (plane.IsFree() == 0 || manager.FixedCount() < 1)
        return;
    const GUNNER_POSITION limits = PLNGUN::ComputerPilotPosition();
    if (manager.FixedCount() == 1) {
        pilotGun_ = std::make_unique<PLNGUN>(plane, manager.FixedGun(0), limits);
    } else {
        std::vector<PLN_GUN*> elements;
        for (int i = 0; i < manager.FixedCount(); ++i) elements.push_back(&manager.FixedGun(i));
        pilotGun_ = std::make_unique<PLNMULTIGUN>(plane, std::move(elements), limits);
    }
    pilotGun_->AttachStepped(*new PLNPILOTGUNNER());
    ApplyOwnerState(*pilotGun_);
}

void PLANE_GUNNERS::SendOwnerEvent(int code, int argument) {
    if (code <= 2)
        ownerDisabled_ = code != 2;
    if (code == 5 || code == 6) {
        const std::int32_t hold = code == 5 ? 0x8000 : 0x4000;
        ownerHolds_ = argument != 0 ? (ownerHolds_ | hold) : (ownerHolds_ & ~hold);
    }
    for (auto& gun : guns_) gun->OnOwnerEvent(code, argument);
    if (pilotGun_ != nullptr)
        pilotGun_->OnOwnerEvent(code, argument);
}

void PLANE_GUNNERS::TakeOwnerState(const PLANE_GUNNERS& before) {
    ownerDisabled_ = before.ownerDisabled_;
    ownerHolds_ = before.ownerHolds_;
    for (auto& gun : guns_) ApplyOwnerState(*gun);
    if (pilotGun_ != nullptr)
        ApplyOwnerState(*pilotGun_);
}

void PLANE_GUNNERS::ApplyOwnerState(PLNGUN& gun) const {
    gun.OnOwnerEvent(ownerDisabled_ ? 0 : 2, 0);
    gun.OnOwnerEvent(5, ownerHolds_ & 0x8000);
    gun.OnOwnerEvent(6, ownerHolds_ & 0x4000);
}

void PLANE_GUNNERS::Step(std::uint32_t now) {
    for (std::size_t i = 0; i < guns_.size(); ++i) {
        PLNGUN& gun = *guns_[i];
        FetchAheadOfGun();
        gun.Tick(now);
        // A gun the player fires by hand is not the gunner's.
        const GUN_MANAGER& manager = gun.Plane().Guns();
        if (manager.HandFiring() && manager.HandFiredGun() == static_cast<int>(i))
            continue;
        gun.StepRegulators();
    }
    if (pilotGun_ != nullptr) {
        FetchAheadOfGun();
        pilotGun_->Tick(now);
        pilotGun_->StepRegulators();
    }
}

void PLANE_GUNNERS::TakePosition(int i) {
    if (i < 0 || i >= Count() || taken_[static_cast<std::size_t>(i)])
        return;
    taken_[static_cast<std::size_t>(i)] = true;
    Gun(i).StopFire();
    TellGunner(i, 1);  // it stops and rests, the gun usable by hand
}

void PLANE_GUNNERS::HandBackPosition(int i) {
    if (i < 0 || i >= Count() || !taken_[static_cast<std::size_t>(i)])
        return;
    taken_[static_cast<std::size_t>(i)] = false;
    TellGunner(i, 2);  // it starts again at once
}

// Position i's gunner alone hears the gun event, the gun's flags untouched.
void PLANE_GUNNERS::TellGunner(int i, int code) {
    if (i >= static_cast<int>(gunners_.size()))
        return;
    AI::GUNEVENT event{code};
    event.gun = &Gun(i);
    Gunner(i).Receive(event);
}

bool PLANE_GUNNERS::PositionTaken(int i) const {
    return i >= 0 && i < Count() && taken_[static_cast<std::size_t>(i)];
}

PLN_GUN* PLANE_GUNNERS::ElementForSection(int section) const {
    if (section < kFirstGunnerSection || section > kLastGunnerSection)
        return nullptr;
    for (int n = 0; n < Count(); ++n)
        if (section >= FirstSection(n) && section <= FirstSection(n) + 1)
            return &Gun(n).Element();
    return nullptr;
}

}  // namespace PLANES

namespace PLANES {

// The guns and gunners go to the plane's element arena: the step walks
// them with the tree.
void PLANE::BuildGunners() {
    std::unique_ptr<PLANE_GUNNERS> before = std::move(gunners_);
    const FLIGHT::ARENA_SCOPE arena(ElementArena());
    gunners_ = std::make_unique<PLANE_GUNNERS>();
    std::vector<GUNNER_POSITION> positions;
    std::string error;
    const std::vector<unsigned char>& bytes = typeInfo_->bytes;
    if (!bytes.empty())
        ReadGunnerPositions(bytes.data(), static_cast<int>(bytes.size()), positions, error);
    gunners_->Build(*this, positions);
    if (before != nullptr)
        gunners_->TakeOwnerState(*before);
}

}  // namespace PLANES
