/*
 * Runs towed trailers and the cars that pull them, from hitching and activation through motion,
 * gunfire, damage and network states to removal. A car is its own leader, so code shared with
 * trailers reads speed and remoteness through leader_, and compares it with this where a car must
 * differ. Activation places the car and then its trailers front to back, because each trailer's
 * pose comes from the vehicle ahead; Step moves them in the same order. Local hits and server
 * reports both lower hit points through TakeDamage.
 */
#include "units/roadcars/road_car.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "ai/framework/hostility.h"
#include "ai/framework/task.h"
#include "ai/ground/tank_defence_ring.h"
#include "base/events/game_clock.h"
#include "base/packed_positions.h"
#include "base/text_format.h"
#include "defs/cost_table.h"
#include "files/game_texts.h"
#include "net/session/net_objects.h"
#include "planes/weapons/gun_sound_film.h"
#include "sound/sound_sources.h"
#include "units/roadcars/car_types.h"
#include "units/roadcars/convoy.h"
#include "units/unit_engine_sound.h"
#include "world/objects/smoke_sources.h"

namespace AI {

namespace {

constexpr int kSmokeKind = 2;       // the world's plain smoke: exhaust and wreck
constexpr float kExhaustOn = 5.0f;  // km/h
constexpr float kExhaustOff = 4.0f;
constexpr float kWreckSmokeHeight = 2.5f;
constexpr int kVehicleText = 281;
constexpr std::uint32_t kGunSoundTime = 510;

// Holds plain pointers and owns no car: Activate adds a car, and Deactivate, which the car's
// destructor also calls, takes it out before the pointer can dangle.
std::vector<ROADCAR*>& ActiveCarList() {
    static std::vector<ROADCAR*> list;
    return list;
}

VECTOR3 CarAdd(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x + b.x, a.y + b.y, a.z + b.z};
}
VECTOR3 CarSub(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x - b.x, a.y - b.y, a.z - b.z};
}
VECTOR3 CarScaled(const VECTOR3& v, float s) {
    return VECTOR3{v.x * s, v.y * s, v.z * s};
}
float CarDot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
VECTOR3 CarCross2(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

SMOKE_INTERFACE* MakeCarSmoke(const VECTOR3& point) {
    SMOKE_SOURCES* smokes = RoadCarServices().smokes;
    if (smokes == nullptr)
        return nullptr;
    SMOKE_INTERFACE* smoke = smokes->AddSmoke(nullptr, kSmokeKind, point);
    if (smoke != nullptr)
        smoke->AddToScene();
    return smoke;
}

// Takes the pointer by reference and clears it, so a second call does nothing and the null tests
// behind HasExhaust and Burning turn false.
void EndCarSmoke(SMOKE_INTERFACE*& smoke) {
    if (smoke == nullptr)
        return;
    smoke->RemoveFromScene();
    smoke->Release();
    smoke = nullptr;
}

// Low byte first, keeping only the low 16 bits: 300 is stored as 44, 1 and -1 as 255, 255, which
// GetCarBits reads back as -1.
void PutCarBits(std::uint8_t* out, int at, std::int32_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    out[at] = static_cast<std::uint8_t>(bits & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(bits >> 8);
}

std::int16_t GetCarBits(const std::uint8_t* in, int at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8)));
}

// Truncated toward 0 and held within 16 bits.
std::int32_t CarScaled16(float value, float scale) {
    const float v = value * scale;
    // Both tests are negated so that a NaN, which fails every comparison, returns here and never
    // reaches the cast, where it would be undefined.
    if (!(v > -32768.0f))
        return -32768;
    if (!(v < 32767.0f))
        return 32767;
    return static_cast<std::int32_t>(v);
}

}  // namespace

ROADCAR_SERVICES& RoadCarServices() {
    static ROADCAR_SERVICES services;
    return services;
}

// ---- guns ----

CARGUN::CARGUN(const CAR_GUN_DESCRIPTION& description, GUNOWNER& owner)
    : description_(description), params_(description.Params()) {
    // The parameters are a member, not a local, so the address given here stays valid as long as
    // the gun does.
    SetParams(&params_);
    const VECTOR3 mount = description.MountPoint();
    SetMountPosition(mount.x, mount.y, mount.z);
    AttachToOwner(owner);
    SetAimAngles(description.StartYaw(), description.StartPitch());
}

void CARGUN::CreateRound(const VECTOR3& start, const VECTOR3& direction, const VECTOR3& ownerVelocity,
                         float /*flightTime*/) {
    VECTOR3 from = start;
    const int barrels = description_.BarrelCount();
    if (barrels > 0) {
        // The counter moves before the round is made: with two barrels the first round leaves
        // barrel 1, the next barrel 0.
        barrel_ = (barrel_ + 1) % barrels;
        // Builds the barrel's own frame so that the offsets turn with the gun. At yaw 0 right is
        // the x axis, and crossed with a level barrel along y it gives up along z.
        const VECTOR3 right = LocalDirToWorld(VECTOR3{cosYaw, -sinYaw, 0.0f});
        const VECTOR3 axis = LocalDirToWorld(Barrel());
        const VECTOR3 up = CarCross2(right, axis);
        from = CarAdd(from, CarAdd(CarScaled(right, description_.BarrelRight(barrel_)),
                                   CarScaled(up, description_.BarrelUp(barrel_))));
    }
    lastStart_ = from;
    ++roundsMade_;
    if (CAR_ROUND_MAKER* maker = RoadCarServices().rounds; maker != nullptr && Owner() != nullptr)
        maker->MakeRound(description_, params_.maxRange, from, direction, ownerVelocity, Owner()->GetSide());
}

// An aircraft wins over a ground target even if the latter is nearer, since the ground is searched
// only when the air search finds nothing. Just the ground target must also pass CanHitTarget here.
GUNTARGET* CARGUNNER::FindTarget(GUNBASE& gun) {
    const GUN_PARAMS& p = gun.Params();
    if (GUNTARGET* air = gun.FindAirTarget(VECTOR3{0.0f, 250.0f, 0.0f}, p.maxRange + 250.0f,
                                           p.minRange - 25.0f, p.maxRange, self_))
        return air;
    GUNTARGET* ground = gun.FindGroundTarget(VECTOR3{0.0f, 150.0f, 0.0f}, p.maxRange, self_);
    return ground != nullptr && gun.CanHitTarget(*ground) ? ground : nullptr;
}

// ---- the target ----

float CAR_TARGET::GetRadius() const {
    return vehicle_.GetRadius();
}
float CAR_TARGET::GetArmour() const {
    return vehicle_.Record().Armour();
}
float CAR_TARGET::GetHeight() const {
    return vehicle_.Pose().position.z;
}
// The aim point is raised along the car's own up axis, so on a slope it leans with the body.
// GetHeight, by contrast, gives the bare height of the pose.
VECTOR3 CAR_TARGET::GetPosition() const {
    const CAR_POSE& pose = vehicle_.Pose();
    return CarAdd(pose.position, CarScaled(pose.up, vehicle_.Record().AimHeight()));
}
VECTOR3 CAR_TARGET::GetDirection() const {
    return vehicle_.Pose().forward;
}
VECTOR3 CAR_TARGET::GetVelocity() const {
    return vehicle_.GetVelocity();
}
// One bit per side, so side 3 gives 8. Masking with 31 keeps the shift inside the 32-bit word,
// beyond which it would be undefined.
std::uint32_t CAR_TARGET::GetSideMask() const {
    return 1u << (static_cast<std::uint32_t>(vehicle_.GetSide()) & 31u);
}
int CAR_TARGET::GetValue() const {
    return vehicle_.GetCost();
}
UNITI* CAR_TARGET::AsUnit() const {
    return &vehicle_;
}

// ---- the trailer ----

namespace {
// Object flags of every road vehicle.
constexpr int kVehicleFlags = 256;
}  // namespace

TRAILER::TRAILER(CARINFO& type, ROADCAR* leader)
    : GAME_UNIT("", kVehicleFlags, kNetworkKind), type_(type), target_(*this) {
    SetSide(0);
    hitPoints = Record().HitPoints();
    if (leader != nullptr && leader->AttachTrailer(*this))
        SetSide(leader->GetSide());
}

// Calls DeactivateTrailer directly; for a car it returns at once, as the ROADCAR destructor has
// already deactivated it. A trailer that was inactive is still hitched at this point, so it has to
// be taken from its leader's chain here.
TRAILER::~TRAILER() {
    DeactivateTrailer();
    if (leader_ != nullptr && leader_ != this)
        leader_->DetachTrailer(*this);
    SendEvent0();
    // Gunners go before guns because each gunner was built on a reference to its gun.
    gunners_.clear();
    guns_.clear();
}

const CAR_TYPE_RECORD& TRAILER::Record() const {
    return type_.Record();
}

bool TRAILER::IsReplica() const {
    return leader_ != nullptr ? leader_->IsRemote() : IsRemote();
}

const char* TRAILER::GetName() const {
    return type_.GetName();
}

UNITFACTORYI* TRAILER::GetInfo() const {
    return &type_;
}

std::uint32_t TRAILER::GetEnemyMask() const {
    return HostilityRow(Side());
}

// The AI:: prefix is needed: without it the name would find this method instead of the free
// function. Each vehicle passes its own bridge cursor.
void TRAILER::PlaceOnGround(const VECTOR3& p, const VECTOR3& f) {
    AI::PlaceOnGround(pose_, p, f, RoadCarServices().ground, cursor_);
}

void TRAILER::AttachCarGuns() {
    const CAR_GUN_DESCRIPTION description = Record().Gun();
    for (int i = 0; i < Record().GunCount(); ++i) {
        guns_.push_back(std::make_unique<CARGUN>(description, *this));
        GUNBASE& gun = *guns_.back();
        // Replaces just the crew quality bits and leaves the gun's other flags as they were.
        gun.flags = (gun.flags & ~GUNBASE::kQualityBits) | (GetAIQuality() << GUNBASE::kQualityShift);
        // The fire's sound at the muzzle, held at least 510 ms; it goes when
        // the gun lets go of it.
        gun.AttachRegulatorAtTail(
            *new GUNSOUNDFILMCTRL(description.SoundNumber(), kGunSoundTime, nullptr, 1));
        gunners_.push_back(std::make_unique<CARGUNNER>(gun, &target_));
    }
    SendEvent1();
}

bool TRAILER::ApplyDamage(float damage, int weaponIndex, const CAR_ATTACKER* attacker,
                          PROJECTILE_VIEW* projectile) {
    // Armour is taken off first and at least one whole point must remain: against armour 5, damage
    // 5.9 leaves 0.9 and is refused, while 6 leaves 1 and counts.
    const float d = damage - Record().Armour();
    if (!(d >= 1.0f))
        return false;
    if (projectile != nullptr && !IsFriendlyFire(*projectile, d))
        return false;
    if (attacker != nullptr) {
        lastAttacker_ =
            CAR_LAST_ATTACKER{weaponIndex, attacker->side, attacker->playerNumber, true, attacker->isPlayer};
        ROADCAR_EVENT_LOG* log = RoadCarServices().eventLog;
        if (attacker->isPlayer && log != nullptr)
            LogPlayerHit(*log, Side(), attacker->side, kVehicleText, weaponIndex);
    }
    // A replica's damage is the owner's to take: a local player's hit goes
    // to the server, which reports it back through the kill report.
    ROADCAR_SESSION* session = RoadCarServices().session;
    if (IsReplica() && session != nullptr && session->Online()) {
        if (attacker != nullptr && attacker->isPlayer && attacker->playerNumber >= 0)
            session->ReportDamage(leader_->DamageTarget(*this), attacker->playerNumber, static_cast<int>(d));
        return true;
    }
    TakeDamage(d, false);
    return true;
}

void TRAILER::TakeDamage(float amount, bool quiet) {
    if (!(amount > 0.5f))
        return;
    const std::int32_t old = hitPoints;
    // Worked out in double so that a huge amount cannot overflow the integer; the result is
    // floored at INT32_MIN. The cast cuts toward zero: 10 points less 3.7 gives 6.
    const double next = static_cast<double>(old) - static_cast<double>(amount);
    hitPoints = next < -2147483648.0 ? INT32_MIN : static_cast<std::int32_t>(next);
    // Only the hit that takes the points from above zero to zero or below goes on, so the wreck
    // smoke and the target's removal happen once per death, however many hits follow.
    if (!(old > 0 && hitPoints <= 0))
        return;
    // The server's kill report keeps the attacker it named.
    if (lastAttacker_.weaponIndex < 0 && !lastAttacker_.known)
        lastAttacker_ = CAR_LAST_ATTACKER{0, Side(), -1};
    if (!quiet && wreckSmoke_ == nullptr)
        wreckSmoke_ = MakeCarSmoke(PointToWorld(VECTOR3{0.0f, 0.0f, kWreckSmokeHeight}));
    SendEvent1();
    if (target_.IsRegistered())
        target_.Unregister();
}

void TRAILER::OnKillReport(float damage, const CAR_ATTACKER* attacker, int place) {
    if (attacker == nullptr)
        return;
    // Places count from 1 here, as in DamageTarget, so place 2 is the trailer at index 1. It is
    // passed on with place 0, so the call goes no deeper than one level.
    if (place > 0) {
        ROADCAR* leader = leader_;
        if (leader == nullptr || place > leader->TrailerCount())
            return;
        leader->TrailerAt(place - 1)->OnKillReport(damage, attacker, 0);
        return;
    }
    lastAttacker_ = CAR_LAST_ATTACKER{-1, attacker->side, attacker->playerNumber, true, attacker->isPlayer};
    TakeDamage(damage, false);
}

bool TRAILER::LossAttacker(UNIT_ATTACKER& attacker) const {
    if (!lastAttacker_.known)
        return false;
    attacker = UNIT_ATTACKER{lastAttacker_.side, lastAttacker_.playerNumber, lastAttacker_.playerNumber >= 0};
    return true;
}

void TRAILER::OnUnitEvent(int value, GAME_OBJECT* other, int kind) {
    if (other == nullptr)
        return;
    const bool player = other->Owner() != nullptr;
    const CAR_ATTACKER attacker{other->Side(), player ? other->Client() : -1, player};
    OnKillReport(static_cast<float>(value), &attacker, kind);
}

int TRAILER::DamagePercent() const {
    const std::int32_t most = Record().HitPoints();
    if (most <= 0)
        return 0;
    // Multiplies in 64 bits before dividing, to keep precision without overflow: 150 points left
    // of 200 gives 50 * 100 / 200 = 25.
    return static_cast<int>((static_cast<std::int64_t>(most) - hitPoints) * 100 / most);
}

int TRAILER::GetCost() const {
    return ServerCostOr(Record().ObjectNumber(), Record().Cost());
}

// The gap between the two limits keeps the smoke from flickering: at 4.5 km/h a running exhaust
// goes on and a stopped one stays off. Reversing gives a negative speed, which also ends it. Hit
// points matter only for starting.
void TRAILER::UpdateExhaust() {
    const float kmh = leader_ != nullptr ? leader_->Speed() * 3.6f : 0.0f;
    if (exhaust_ != nullptr) {
        exhaust_->SetPosition(PointToWorld(VECTOR3{0.0f, -Record().RearLength(), 0.0f}));
        if (kmh < kExhaustOff)
            EndCarSmoke(exhaust_);
    } else if (kmh > kExhaustOn && hitPoints > 0) {
        exhaust_ = MakeCarSmoke(PointToWorld(VECTOR3{0.0f, -Record().RearLength(), 0.0f}));
    }
    if (wreckSmoke_ != nullptr)
        wreckSmoke_->SetPosition(PointToWorld(VECTOR3{0.0f, 0.0f, kWreckSmokeHeight}));
}

void TRAILER::RemoveSmokes() {
    EndCarSmoke(exhaust_);
    EndCarSmoke(wreckSmoke_);
}

void TRAILER::Activate() {
    ActivateTrailer();
}

void TRAILER::Deactivate() {
    DeactivateTrailer();
}

// Does nothing on an active vehicle. Every activation refills the hit points from the type's
// record. The vehicle is put on the ground first so that its target is registered at the settled
// position.
void TRAILER::ActivateTrailer() {
    if (active_)
        return;
    PlaceOnGround(pose_.position, pose_.forward);
    if (!target_.IsRegistered())
        target_.Register(pose_.position);
    SendEvent2();
    hitPoints = Record().HitPoints();
    active_ = true;
    EnterGame();
}

void TRAILER::DeactivateTrailer() {
    if (!active_)
        return;
    RemoveSmokes();
    PushTaskOfKind(0, nullptr);
    if (target_.IsRegistered())
        target_.Unregister();
    // Must be worked out before the detach below, which clears leader_ and the chain place that
    // DamageTarget needs. Without a numbered leader it is -1.
    trailerLossNumber_ = leader_ != nullptr && leader_ != this && leader_->Number() >= 0
                             ? static_cast<int>(leader_->DamageTarget(*this))
                             : -1;
    // A trailer leaves the chain only while its leader is active. When the whole car is
    // deactivated the leader is already inactive by now, so its trailers stay hitched and come
    // back with it.
    if (leader_ != nullptr && leader_ != this && leader_->IsActive())
        leader_->DetachTrailer(*this);
    SendEvent1();
    active_ = false;
    LeaveGame(hitPoints > 0 ? kReasonRemoved : kReasonDestroyed);
}

// By the time a trailer's loss number is asked for it may have no leader, so the number saved by
// DeactivateTrailer is returned.
int TRAILER::LossNumber() const {
    return leader_ == this ? GAME_UNIT::LossNumber() : trailerLossNumber_;
}

VECTOR3 TRAILER::GetVelocity() const {
    return leader_ != nullptr && leader_ != this ? leader_->GetVelocity() : VECTOR3{0.0f, 0.0f, 0.0f};
}

VECTOR3 TRAILER::PointToWorld(const VECTOR3& p) const {
    return CarAdd(DirToWorld(p), pose_.position);
}

VECTOR3 TRAILER::PointFromWorld(const VECTOR3& p) const {
    return DirFromWorld(CarSub(p, pose_.position));
}

VECTOR3 TRAILER::DirToWorld(const VECTOR3& d) const {
    return CarAdd(CarAdd(CarScaled(pose_.right, d.x), CarScaled(pose_.forward, d.y)),
                  CarScaled(pose_.up, d.z));
}

// The inverse of DirToWorld by dot products, which holds only while the pose's three axes are of
// unit length and at right angles.
VECTOR3 TRAILER::DirFromWorld(const VECTOR3& d) const {
    return VECTOR3{CarDot(d, pose_.right), CarDot(d, pose_.forward), CarDot(d, pose_.up)};
}

// ---- the road car ----

// The car as the owner of its engine sound: at its position, with its
// velocity, a little quieter than the sound's own level.
struct ROADCAR::ENGINE_SOUND final : UNIT_ENGINE_SOUND {
    explicit ENGINE_SOUND(ROADCAR& c) : UNIT_ENGINE_SOUND(&c.pose_.position), car(c) {}
    VECTOR3 GetVelocity() override { return car.velocity_; }
    float GetLevelOffset(GAME::SOUND::SOURCE*) override { return -0.4f; }
    ROADCAR& car;
};

namespace {
// A source that follows its owner, at the owner's level offset, with Doppler and frequency factor.
constexpr int kEngineSoundFlags = GAME::SOUND::SOURCE_DYNAMIC | GAME::SOUND::kLevelOffset |
                                  GAME::SOUND::kDoppler | GAME::SOUND::kFrequencyFactor;
constexpr float kEngineOn = 1.1111112f;   // 4 km/h
constexpr float kEngineOff = 0.2777778f;  // 1 km/h
}  // namespace

ROADCAR::ROADCAR(CARINFO& type) : TRAILER(type, nullptr) {
    leader_ = this;
}

// Between 1 and 4 km/h nothing changes, so the sound does not stutter around one limit. The
// sound's owner object is made on the first start and kept for later ones.
void ROADCAR::UpdateEngineSound() {
    const float speed = std::fabs(drive_.speed);
    if (speed > kEngineOn && !EngineSounding() && hitPoints > 0) {
        if (engineSound_ == nullptr)
            engineSound_ = std::make_unique<ENGINE_SOUND>(*this);
        GAME::SOUND::CreateSource(engineSound_.get(), kEngineSound, kEngineSound, kEngineSoundFlags, 0,
                                  nullptr);
    } else if (speed < kEngineOff) {
        StopEngineSound();
    }
}

bool ROADCAR::EngineSounding() const {
    return engineSound_ != nullptr && engineSound_->Playing();
}

void ROADCAR::StopEngineSound() {
    if (engineSound_ != nullptr && engineSound_->Playing())
        GAME::SOUND::DeleteObjectSources(engineSound_.get());
}

// Deactivates while the ROADCAR part still exists, since the base destructor could no longer reach
// the convoy, the engine sound or the trailers.
ROADCAR::~ROADCAR() {
    Deactivate();
    PushTaskOfKind(0, nullptr);
    // Deactivate leaves an inactive convoy's list alone, so a car still belonging to one is
    // removed here, before the list would hold a dead pointer.
    if (convoy_ != nullptr)
        convoy_->RemoveCar(*this);
    DestroyTrailers();
}

// Each trailer is detached before it is destroyed: that lowers the count, which ends the loop, and
// leaves the trailer no leader to call back from its destructor.
void ROADCAR::DestroyTrailers() {
    while (trailerCount_ > 0) {
        TRAILER* last = trailers_[trailerCount_ - 1];
        DetachTrailer(*last);
        last->GetInfo()->DestroyUnit(last);
    }
}

bool ROADCAR::AttachTrailer(TRAILER& trailer) {
    // A car has itself as leader from its constructor on, so the last test also keeps one car from
    // being towed by another.
    if (&trailer == this || trailerCount_ >= kMaxTrailers || trailer.leader_ != nullptr)
        return false;
    const int k = trailerCount_;
    trailer.leader_ = this;
    trailers_[k] = &trailer;
    trailer.chainPlace_ = k;
    trailer.SetRemote(IsRemote());
    trailerCount_ = k + 1;
    if (active_) {
        PlaceTrailerBehind(k);
        trailer.ActivateTrailer();
    }
    return true;
}

void ROADCAR::PlaceTrailerBehind(int k) {
    const TRAILER& ahead = k == 0 ? static_cast<const TRAILER&>(*this) : *trailers_[k - 1];
    TRAILER& trailer = *trailers_[k];
    const float d = ahead.Record().RearLength() + trailer.Record().FrontLength() + 0.1f;
    trailer.PlaceOnGround(CarSub(ahead.pose_.position, CarScaled(ahead.pose_.forward, d)),
                          ahead.pose_.forward);
}

void ROADCAR::DetachTrailer(TRAILER& trailer) {
    if (&trailer == this || trailer.leader_ != this)
        return;
    const int k = trailer.chainPlace_;
    if (k < 0 || k >= trailerCount_ || trailers_[k] != &trailer)
        return;
    // Closes the gap and renumbers: with A, B and C hitched, taking A leaves B at place 0 and C at
    // place 1. Their DamageTarget words change with their places.
    for (int i = k; i + 1 < trailerCount_; ++i) {
        trailers_[i] = trailers_[i + 1];
        trailers_[i]->chainPlace_ = i;
    }
    trailers_[trailerCount_ - 1] = nullptr;
    trailer.leader_ = nullptr;
    trailer.chainPlace_ = 0;
    --trailerCount_;
}

// When StepCarSpeeds returns false neither the car nor its trailers move. The car's own pose is
// not put back on the ground here; that is left to SettleOnGround.
void ROADCAR::Step(float dt) {
    const CAR_TYPE_RECORD& r = Record();
    if (!StepCarSpeeds(drive_, pose_.forward.z, r.MaxForwardSpeed(), r.MaxReverseSpeed()))
        return;
    velocity_ = CarScaled(pose_.forward, drive_.speed);
    MoveCarPose(pose_, dt, drive_.speed, drive_.turnRate);
    const CAR_GROUND* ground = RoadCarServices().ground;
    // Front to back, so that each trailer follows the pose its predecessor has just taken and not
    // the one from the step before.
    for (int i = 0; i < trailerCount_; ++i) {
        const TRAILER& ahead = i == 0 ? static_cast<const TRAILER&>(*this) : *trailers_[i - 1];
        TRAILER& t = *trailers_[i];
        FollowVehicle(t.pose_, ahead.pose_, ahead.Record().RearLength(), t.Record().FrontLength(), dt,
                      drive_.speed, ground, t.cursor_);
        if (t.target_.IsRegistered())
            t.target_.Move(t.pose_.position);
    }
}

void ROADCAR::SettleOnGround() {
    PlaceOnGround(pose_.position, pose_.forward);
    if (target_.IsRegistered())
        target_.Move(pose_.position);
    if (convoy_ != nullptr)
        MSNGROUP::MoveMember(*this, *convoy_);
}

// The idle task is passed over, so a car with nothing else on its stack keeps its last throttle
// and steering.
void ROADCAR::Regulate() {
    TASKI* top = TopTask();
    if (top != nullptr && top != &IdleTask())
        top->Factory().UpdateTask(top, this);
}

bool ROADCAR::MovingUpdate() {
    // A remote car moves only on its allowance of extrapolation steps. Once that is spent it
    // stands still until more are granted, and true is returned whatever its hit points.
    if (IsRemote()) {
        if (extrapolation <= 0)
            return true;
        --extrapolation;
    }
    Step(kCarStep);
    SettleOnGround();
    return hitPoints > 0;
}

// The side is cut to three bits and the object number to its low byte. Side 2 gives a first byte
// of 5 + 32 = 37.
std::array<std::uint8_t, ROADCAR::kCreationBytes> ROADCAR::CreationRecord() const {
    return {static_cast<std::uint8_t>(kNetworkKind | ((Side() & 7) << 4)),
            static_cast<std::uint8_t>(Record().ObjectNumber() & 0xFF)};
}

// Position starts at byte 0, direction at byte 7, the leader flag is byte 11, and five 16-bit
// values follow from 12 to 21. ReceiveState reads the same offsets, so the two must change
// together.
std::array<std::uint8_t, ROADCAR::kStateBytes> ROADCAR::PackState() const {
    std::array<std::uint8_t, kStateBytes> r{};
    const float p[3] = {pose_.position.x, pose_.position.y, pose_.position.z};
    const float f[3] = {pose_.forward.x, pose_.forward.y, pose_.forward.z};
    GAME::PackPositionCoarse(r.data(), p);
    GAME::PackDirection(r.data() + 7, f);
    r[11] = leaderFlag_ ? 1 : 0;
    PutCarBits(r.data(), 12, hitPoints);
    PutCarBits(r.data(), 14, CarScaled16(drive_.throttle, 32767.0f));
    PutCarBits(r.data(), 16, CarScaled16(drive_.steering, 32767.0f));
    PutCarBits(r.data(), 18, CarScaled16(drive_.speed, 16383.5f));
    PutCarBits(r.data(), 20, CarScaled16(drive_.turnRate, 52150.3f));
    return r;
}

bool ROADCAR::ReceiveState(const std::uint8_t* record, std::size_t size) {
    if (record == nullptr || size < static_cast<std::size_t>(kStateBytes))
        return false;
    float p[3], f[3];
    GAME::UnpackDirection(record + 7, f);
    // Damaged data unpacks as the zero vector, which no car can face.
    if (!(f[0] * f[0] + f[1] * f[1] + f[2] * f[2] > 0.25f))
        return false;
    GAME::UnpackPositionCoarse(record, p);
    receivedState_ = true;
    hitPoints = static_cast<std::uint16_t>(record[12] | (record[13] << 8));
    // The clamp matters at the bottom end: a stored -32768 unpacks to slightly less than -1.
    drive_.throttle = std::clamp(GetCarBits(record, 14) * 3.051851e-05f, -1.0f, 1.0f);
    drive_.steering = std::clamp(GetCarBits(record, 16) * 3.051851e-05f, -1.0f, 1.0f);
    drive_.speed = GetCarBits(record, 18) * 6.103702e-05f;
    drive_.turnRate = GetCarBits(record, 20) * 1.917534e-05f;
    // The shown position and the first-state flag are taken before PlaceOnGround and Activate
    // overwrite them; the blend below needs both.
    const VECTOR3 shown = pose_.position;
    const bool first = !active_;
    // Comes before Activate, which settles the car and lines up its trailers from this pose.
    PlaceOnGround(VECTOR3{p[0], p[1], p[2]}, VECTOR3{f[0], f[1], f[2]});
    leaderFlag_ = (record[11] & 1) != 0;
    if (first)
        Activate();
    // Shown where it was, then eased onto the state by NetBlend.
    ShiftOnGround(StartNetBlend(shown, pose_.position, record, PACKING::kCoarse, first));
    return true;
}

void ROADCAR::NetBlend() {
    ShiftOnGround(NetBlendShift());
}

// Only x and y are shifted; the height follows from SettleOnGround.
void ROADCAR::ShiftOnGround(const VECTOR3& shift) {
    pose_.position.x += shift.x;
    pose_.position.y += shift.y;
    SettleOnGround();
}

// Makes one long step, not several: five steps move the car by 5 * kCarStep at once, while
// StepCarSpeeds runs a single time.
void ROADCAR::Extrapolate(int steps) {
    if (steps > 0)
        Step(static_cast<float>(steps) * kCarStep);
}

void ROADCAR::SendState(int kind) {
    if (IsRemote() || !IsNetRegistered())
        return;
    const auto state = PackState();
    SendNetState(kind, state.data());
}

bool ROADCAR::StateReportDue() {
    return IsNetRegistered() && IsStateSendDue(GAME::GAME_TIME::GetFrameTime());
}

bool ROADCAR::AnnounceState(int groupValue) {
    SendState(groupValue);
    return Number() >= 0;
}

bool ROADCAR::ApplyNetState(const std::uint8_t* state, int length) {
    return length >= 0 && ReceiveState(state, static_cast<std::size_t>(length));
}

// The number is cut to 10 bits to leave room for the place above it. For car 37 the second
// trailer, at place 1, gives 37 + 2 * 1024 = 2085.
std::uint32_t ROADCAR::DamageTarget(const TRAILER& vehicle) const {
    const auto number = static_cast<std::uint32_t>(Number()) & 0x3FFu;
    if (&vehicle == this)
        return static_cast<std::uint32_t>(Number());
    return number | (static_cast<std::uint32_t>(vehicle.ChainPlace() + 1) << 10);
}

// The car is activated before its trailers, as the first one is placed behind the car's settled
// pose. Only a local car registers with the session; a remote one belongs to another machine.
void ROADCAR::Activate() {
    if (active_)
        return;
    ActiveCarList().push_back(this);
    velocity_ = VECTOR3{0.0f, 0.0f, 0.0f};
    ActivateTrailer();
    for (int i = 0; i < trailerCount_; ++i) {
        PlaceTrailerBehind(i);
        trailers_[i]->ActivateTrailer();
    }
    if (!IsRemote() && !IsNetRegistered()) {
        // The session takes the kind's whole registration length: the
        // record's two bytes, then zeros.
        std::array<std::uint8_t, NET::kFullStateLength[kNetworkKind]> full{};
        const auto record = CreationRecord();
        std::copy(record.begin(), record.end(), full.begin());
        RegisterNetwork(kNetworkKind, full.data());
    }
}

void ROADCAR::Deactivate() {
    if (!active_)
        return;
    StopEngineSound();
    auto& list = ActiveCarList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (convoy_ != nullptr && convoy_->IsActive())
        convoy_->RemoveCar(*this);
    // The car goes first, which clears its active flag. The trailers then do not detach
    // themselves, so the chain keeps its length while the loop runs over it.
    DeactivateTrailer();
    for (int i = trailerCount_ - 1; i >= 0; --i) trailers_[i]->DeactivateTrailer();
}

// Tells the type by class name, so no other unit class may return "CAR", or the casts would be
// undefined. The cast goes through TRAILER, the base that carries the unit part.
ROADCAR* AsRoadCar(UNITI* unit) {
    if (unit == nullptr || std::strcmp(unit->GetClassName(), "CAR") != 0)
        return nullptr;
    return static_cast<ROADCAR*>(static_cast<TRAILER*>(unit));
}

const std::vector<ROADCAR*>& ActiveRoadCars() {
    return ActiveCarList();
}

}  // namespace AI
