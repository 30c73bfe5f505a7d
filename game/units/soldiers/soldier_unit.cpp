/*
 * Runs one foot soldier from creation to removal: movement over the ground, shooting, damage and
 * network exchange. Activate enters it in the active list, the targets and the game, and
 * Deactivate takes it out again, with active_ guarding both against repeats. Tick ages a local
 * soldier, steps the motion under the accepted throttle and steering, and sets the result on the
 * ground through Place. The owning side sends State and a remote copy takes it in ReceiveState;
 * IsRemote separates the two. The ground, the body maker and the round maker are shared by all
 * soldiers.
 */
#include "units/soldiers/soldier_unit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "ai/framework/hostility.h"
#include "ai/guns/gun_scatter.h"
#include "defs/cost_table.h"
#include "net/client/game_client.h"
#include "planes/core/player_plane.h"
#include "planes/weapons/gun_sound_film.h"
#include "units/soldiers/legion.h"
#include "units/soldiers/soldier_tasks.h"
#include "units/soldiers/soldier_types.h"
#include "units/tanks/world_tank_ground.h"
#include "units/unit_damage_session.h"
#include "units/unit_event_log.h"

namespace AI {

namespace {

constexpr int kObjectFlags = 4096;
const TANK_GROUND* installedGround = nullptr;
SOLDIER_BODY_MAKER bodyMaker = nullptr;
SOLDIER_ROUND_MAKER* roundMaker = nullptr;
// The least time a shot's sound plays (milliseconds).
constexpr std::uint32_t kGunSoundTime = 200;

VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero vector has no direction and becomes +y, so Place can take a facing with no level part
// without dividing by zero.
VECTOR3 Normalised(const VECTOR3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? VECTOR3{v.x / length, v.y / length, v.z / length} : VECTOR3{0, 1, 0};
}

float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

// Only the pointer is kept, so the ground must outlive its use here. The same holds for the round
// maker.
void SetSoldierGround(const TANK_GROUND* ground) {
    installedGround = ground;
}

const TANK_GROUND& SoldierGround() {
    static const WORLD_TANK_GROUND world;
    return installedGround != nullptr ? *installedGround : world;
}

void SetSoldierBodyMaker(SOLDIER_BODY_MAKER maker) {
    bodyMaker = maker;
}

void SetSoldierRoundMaker(SOLDIER_ROUND_MAKER* maker) {
    roundMaker = maker;
}

SOLDIER_ROUND_MAKER* SoldierRoundMaker() {
    return roundMaker;
}

void SOLDIER::CreateRound(const VECTOR3& start, const VECTOR3& direction, const VECTOR3& ownerVelocity,
                          float /*flightTime*/) {
    ++roundsMade_;
    if (roundMaker != nullptr)
        roundMaker->MakeRound(Params(), start, direction, ownerVelocity, GetSide());
}

GUNTARGET* SOLDIERGUNNER::FindTarget(GUNBASE& gun) {
    // The aircraft search runs only when no ground target is found, so a ground target wins when
    // both are in reach. Both searches are given self_, the soldier's own target entry.
    if (GUNTARGET* ground = gun.FindGroundTarget(VECTOR3{0.0f, 50.0f, 0.0f}, 850.0f, self_))
        return ground;
    return gun.FindAirTarget(VECTOR3{0.0f, 100.0f, 0.0f}, 400.0f, -1.0f, 400.0f, self_);
}

namespace {

GUN_MOUNT MountOf(const SOLDIER_TYPE& type) {
    GUN_MOUNT mount;
    mount.position = type.Record().GunPosition();
    // The mount points at the parameters inside the type's record, so the type must outlive the
    // use of this mount.
    mount.params = &type.Record().GunParams();
    return mount;
}

}  // namespace

SOLDIER::SOLDIER(SOLDIER_TYPE& type, const VECTOR3& position, bool remote)
    : GAME_UNIT("", kObjectFlags, kSoldierRecordKind), GUNBASE(MountOf(type)), type_(type), target_(*this) {
    SetRemote(remote);
    // A side outside 0..4 becomes 0, so later uses such as the shift in GetSideMask start from a
    // valid number. The base is called directly because the soldier's own SetSide would ignore a
    // bad side and not replace it.
    const int side = type.Record().DefaultSide();
    GAME_UNIT::SetSide(side >= 0 && side < SOLDIER_TYPE_RECORD::kSides ? side : 0);
    hitPoints_ = type.Record().HitPoints();
    // The shift and mask keep seven bits, 0 to 127, which spreads the end of soldiers made
    // together. 45000 ticks of 20 ms are 15 minutes; the extra is at most 2.54 seconds.
    lifetime_ = kLifetimeTicks + static_cast<std::int32_t>((GUN_SCATTER::Next() >> 8) & 0x7F);
    AttachToOwner(*this);
    // The shot's sound at the muzzle (it goes when the gun lets go of it).
    AttachRegulatorAtTail(*new GUNSOUNDFILMCTRL(type.Record().GunSound(), kGunSoundTime, nullptr, 0));
    if (bodyMaker != nullptr)
        body_ = bodyMaker(type);
    if (body_ != nullptr)
        body_->AttachGun(*this);
    // The body must exist before this, since Place moves it along with the soldier; the animation
    // then takes its tracks from the same body.
    Place(position, VECTOR3{0, 1, 0});
    animation_.Attach(body_ != nullptr ? body_->Tracks() : nullptr);
    // A copy gets its network gunner here, while a local soldier gets its own gunner in Activate.
    if (remote)
        netGunner_ = std::make_unique<NETGUNNER>(Gun());
}

SOLDIER::~SOLDIER() {
    // Does nothing if the soldier is already inactive. Deactivate passes over a legion that is not
    // active, so the call below covers that case.
    Deactivate();
    if (legion_ != nullptr)
        legion_->RemoveSoldier(this);
    // The gunners go before the guns hear the owner is gone (a network
    // gunner would delete itself at that event).
    gunner_.reset();
    netGunner_.reset();
    SendEvent0();
    // The gun's regulators stop while the soldier is still whole: the gun
    // part's own destructor runs after the soldier's members are gone.
    StopRegulators();
}

void SOLDIER::SetSide(int side) {
    if (side >= 0 && side < SOLDIER_TYPE_RECORD::kSides)
        GAME_UNIT::SetSide(side);
}

// The whole percentage lost: 30 of 40 hit points left gives 10 * 100 / 40 = 25. Hit points can
// fall below zero, so a dead soldier may show more than 100; a type without hit points gives 0.
int SOLDIER::DamagePercent() const {
    const int most = type_.Record().HitPoints();
    return most > 0 ? (most - hitPoints_) * 100 / most : 0;
}

const char* SOLDIER::GetName() const {
    return legion_ != nullptr ? legion_->GetName() : type_.GetName();
}

std::uint32_t SOLDIER::GetEnemyMask() const {
    return HostilityRow(Side());
}

UNITFACTORYI* SOLDIER::GetInfo() const {
    return &type_;
}

UNITI* SOLDIER::GetGroup() const {
    return legion_;
}

UNITI* SOLDIER::GetNextMember() const {
    return legion_ != nullptr ? legion_->NextOf(this) : nullptr;
}

UNITI* SOLDIER::GetPrevMember() const {
    return legion_ != nullptr ? legion_->PrevOf(this) : nullptr;
}

void SOLDIER::Activate() {
    if (active_)
        return;
    active_ = true;
    ActiveSoldiers().push_back(this);
    // Comes before the target's registration, which then uses the height that Place has just
    // found.
    Place(motion_.position, motion_.forward);
    if (!target_.IsRegistered())
        target_.Register(motion_.position);
    SendEvent2();
    // A soldier activated again starts at rest and with full hit points. Values that must survive
    // have to be set after Activate, as ReceiveState does.
    motion_.speed = motion_.turnRate = motion_.speedStep = motion_.turnStep = 0;
    motion_.velocity = VECTOR3{0, 0, 0};
    motion_.throttle = motion_.steering = 0;
    hitPoints_ = type_.Record().HitPoints();
    indexInLegion = -1;
    // Deactivate leaves the gunner in place, so a second activation reuses it.
    if (!IsRemote() && gunner_ == nullptr)
        gunner_ = std::make_unique<SOLDIERGUNNER>(Gun(), &target_);
    EnterGame();
    sinceSent = 0;
    if (!IsRemote() && !IsNetRegistered()) {
        // The creation record carries the legion's number, so the soldier must already belong to
        // its legion here for the record to name it.
        const auto record = PackSoldierCreation(Creation());
        RegisterNetwork(kSoldierRecordKind, record.data());
    }
}

// Counts as destroyed only with no hit points left and a hostile attacker known. A soldier whose
// lifetime ran out still has hit points and so counts as removed, as does one that died with no
// such attacker noted.
int SOLDIER::LossReason() const {
    return hitPoints_ > 0 || (lastAttacker_ == nullptr && !lossAttackerKnown_) ? kReasonRemoved
                                                                               : kReasonDestroyed;
}

void SOLDIER::Deactivate() {
    if (!active_)
        return;
    LeaveGame(LossReason());
    PushTaskOfKind(0, nullptr);
    if (target_.IsRegistered())
        target_.Unregister();
    if (legion_ != nullptr && legion_->IsActive())
        legion_->RemoveSoldier(this);
    std::vector<SOLDIER*>& list = ActiveSoldiers();
    // The list holds bare pointers, so the soldier must leave it before it is deleted; the
    // destructor ensures this by calling Deactivate first.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    SendEvent1();
    active_ = false;
    indexInLegion = -1;
}

VECTOR3 SOLDIER::DirToWorld(const VECTOR3& d) const {
    // In a local vector x is right, y ahead and z up. Facing +y with up at +z, forward cross up
    // gives +x, so the local and world axes then coincide.
    const VECTOR3 right = Cross(motion_.forward, motion_.up);
    return VECTOR3{right.x * d.x + motion_.forward.x * d.y + motion_.up.x * d.z,
                   right.y * d.x + motion_.forward.y * d.y + motion_.up.y * d.z,
                   right.z * d.x + motion_.forward.z * d.y + motion_.up.z * d.z};
}

VECTOR3 SOLDIER::DirFromWorld(const VECTOR3& d) const {
    const VECTOR3 right = Cross(motion_.forward, motion_.up);
    return VECTOR3{Dot(d, right), Dot(d, motion_.forward), Dot(d, motion_.up)};
}

VECTOR3 SOLDIER::PointToWorld(const VECTOR3& p) const {
    const VECTOR3 d = DirToWorld(p);
    return VECTOR3{d.x + motion_.position.x, d.y + motion_.position.y, d.z + motion_.position.z};
}

VECTOR3 SOLDIER::PointFromWorld(const VECTOR3& p) const {
    return DirFromWorld(
        VECTOR3{p.x - motion_.position.x, p.y - motion_.position.y, p.z - motion_.position.z});
}

void SOLDIER::Place(const VECTOR3& position, const VECTOR3& facing) {
    VECTOR3 normal{0, 0, 1};
    VECTOR3 at = position;
    // The caller's z is dropped: the ground decides the height, and the same call supplies the
    // normal used for the slope below.
    at.z = SoldierGround().HeightAt(position.x, position.y, normal);
    if (const ROADMAP* roads = CurrentRoadMap()) {
        // Starts as the ground height and replaces it only when the bridge test answers true.
        float deck = at.z;
        if (roads->TestBridge(bridge_, at.x, at.y, deck))
            at.z = deck;
    }
    motion_.position = at;
    // Upright, facing along the ground: the facing's heading laid in the
    // ground's plane, so that it points up a slope it climbs.
    motion_.up = VECTOR3{0, 0, 1};
    const VECTOR3 level = Normalised(VECTOR3{facing.x, facing.y, 0.0f});
    // Chosen so that the facing is perpendicular to the normal. With normal (0, -0.6, 0.8) and a
    // facing of +y, climb is 0.6 / 0.8 = 0.75 and the facing becomes (0, 0.8, 0.6). A normal that
    // is nearly level or points down gives no climb, which avoids dividing by a tiny number.
    const float climb = normal.z > 0.1f ? -(level.x * normal.x + level.y * normal.y) / normal.z : 0.0f;
    motion_.forward = Normalised(VECTOR3{level.x, level.y, climb});
    if (body_ != nullptr)
        body_->Place(motion_.position, motion_.forward, motion_.up);
}

void SOLDIER::Move(float dt) {
    StepSoldierMotion(motion_, type_.Record().ForwardSpeed(), type_.Record().TurnRate(), dt);
}

void SOLDIER::FollowGround() {
    Place(motion_.position, motion_.forward);
    if (target_.IsRegistered())
        target_.Move(motion_.position);
    if (legion_ != nullptr && !IsRemote())
        MSNGROUP::MoveMember(*this, *legion_);
}

bool SOLDIER::Tick() {
    // Copies also come through here, from NetStep, so ageing, reporting and sending are kept to
    // local soldiers. The count drops before the test, so a lifetime of 1 ends at once without
    // another move.
    if (!IsRemote() && --lifetime_ <= 0)
        return false;
    Move(kStep);
    FollowGround();
    // Held at the longest interval, which is enough because StateReportDue waits no longer than
    // that, and the counter cannot overflow.
    if (!IsRemote())
        sinceReport = std::min(sinceReport + kStepMilliseconds, GAME_OBJECT::kMaxSendInterval);
    if (!IsRemote() && IsNetRegistered()) {
        sinceSent += kStepMilliseconds;
        // SendState clears sinceSent itself. With an interval of 100 ms the state goes on every
        // fifth tick.
        if (sinceSent >= std::min(SendInterval(), GAME_OBJECT::kMaxSendInterval))
            SendState();
    }
    // Tested last, so a soldier without hit points still finishes this step and may send that
    // state.
    return hitPoints_ > 0;
}

void SOLDIER::RegulateUnit() {
    if (TASKI* top = TopTask(); top != nullptr && top != &IdleTask())
        top->Factory().UpdateTask(top, this);
    animation_.Step(motion_.speed);
}

float SOLDIER::SetThrottle(float throttle) {
    motion_.throttle = AcceptedCommand(motion_.throttle, throttle);
    return motion_.throttle;
}

float SOLDIER::SetSteering(float steering) {
    motion_.steering = AcceptedCommand(motion_.steering, steering);
    return motion_.steering;
}

bool SOLDIER::SteerTo(float x, float y, float arriveRadius, float arriveSpeed, float maxThrottle) {
    // Works in x and y alone. The facing and the direction to the goal are made unit vectors, so
    // that their products below are the cosine and sine of the heading error; lengths near zero
    // are left undivided.
    float fx = motion_.forward.x, fy = motion_.forward.y;
    const float f2 = fx * fx + fy * fy;
    if (f2 > 0.00001f) {
        const float fl = std::sqrt(f2);
        fx /= fl, fy /= fl;
    }
    float ux = x - motion_.position.x, uy = y - motion_.position.y;
    const float d2 = ux * ux + uy * uy;
    const float distance = std::sqrt(d2);
    if (d2 > 0.00001f)
        ux /= distance, uy /= distance;
    if (distance < arriveRadius) {
        SetThrottle(0.0f);
        SetSteering(0.0f);
        return true;
    }
    // Scales both commands by distance: 0 at the goal, 1 at 5 metres, 2 from 10 metres on. The
    // pieces meet without a jump, as 0.04 * 25 = 0.2 * 5 = 1 and 0.2 * 10 = 2.
    const float gain = distance < 5.0f ? 0.04f * d2 : distance < 10.0f ? 0.2f * distance : 2.0f;
    const float cosine = fx * ux + fy * uy;
    // Positive when the goal lies to the right: facing +y with the goal towards +x gives 1 * 1 - 0
    // * 0 = 1.
    const float sine = fy * ux - fx * uy;
    float turn;
    // More than about 45 degrees off, the sine alone no longer tells how far to turn, since it
    // shrinks again behind the soldier. The cosine is used instead: about 2.5 at 90 degrees and
    // 4.9 straight behind, where a sine of 0 counts as right.
    if (cosine < 0.707f) {
        const float k = 0.707f - cosine;
        turn = sine >= 0 ? 2.0f + k * k : -2.0f - k * k;
    } else {
        // A cubic approximation of the arcsine, scaled so that 45 degrees gives about 2 and meets
        // the other branch. At 30 degrees it is 0.5 * (0.9902 + 0.059) * 2.546, about 1.34.
        turn = sine * (0.9902f + 0.2361f * sine * sine) * 2.546479f;
    }
    const float steering = turn * gain;
    // Steering takes throttle away. A goal 20 metres straight ahead gives 2 + 0.001 before the
    // cap; one at 90 degrees has cosine 0 and sine 1, which leaves 0.001, so the soldier turns
    // with next to no forward drive.
    float throttle = cosine * gain + 0.001f - std::fabs((1.0f - sine * sine) * steering * 0.5f);
    // Inside 5 metres the gap between arriveSpeed and the present speed is blended in, with a
    // weight of 0 at 5 metres, 0.84 at 2 metres and nearly 1 at the goal.
    if (distance < 5.0f)
        throttle += (1.0f - 0.04f * d2) * (arriveSpeed - motion_.speed) * ArrivalSpeedGain();
    throttle = std::min(throttle, maxThrottle);
    SetThrottle(throttle);
    SetSteering(steering);
    return false;
}

bool SOLDIER::ApplyDamage(float energy, UNITI* attacker) {
    const float damage = energy - static_cast<float>(type_.Record().Armour());
    // The negated comparison also turns away a NaN.
    if (!(damage >= 1.0f))
        return false;
    // A hit without an attacking unit is accepted but takes no hit points; damage from no unit
    // goes through TakeHit.
    if (attacker == nullptr)
        return true;
    if (attacker->GetSide() >= 0 && AreHostile(attacker->GetSide(), Side())) {
        lastAttacker_ = attacker;
        NoteLossAttacker(UNIT_ATTACKER{attacker->GetSide(), -1, false});
    }
    if (IsRemote())
        return true;  // the owner applies it and sends the hit points back
    // The fraction is dropped: energy 12.9 against armour 2 takes 10 hit points.
    hitPoints_ -= static_cast<std::int32_t>(damage);
    Gun().ReportHit(attacker);
    return true;
}

bool SOLDIER::TakeHit(float energy, PROJECTILE_VIEW* projectile, const UNIT_ATTACKER* attacker) {
    const float damage = energy - static_cast<float>(type_.Record().Armour());
    if (!(damage >= 1.0f))
        return false;
    // It is the answer false that refuses the hit. A blast has no projectile and skips this test.
    if (projectile != nullptr && !IsFriendlyFire(*projectile, damage))
        return false;
    if (attacker != nullptr) {
        if (attacker->side >= 0 && AreHostile(attacker->side, Side()))
            NoteLossAttacker(*attacker);
        if (attacker->isPlayer && TankEventLog() != nullptr)
            LogPlayerHit(*TankEventLog(), Side(), attacker->side, type_.Record().NameText(), 0);
        // The player's plane keeps its hits on each target for its report,
        // a copy's included: the owner takes the damage, the player the hit.
        if (attacker->isPlayer && PLANES::PLAYER_PLANE::Current() != nullptr)
            PLANES::PLAYER_PLANE::Current()->AddHit(*this, damage);
    }
    if (IsRemote()) {
        // The owner takes it: the server reports it back as a unit event.
        UNIT_DAMAGE_SESSION* session = TankDamageSession();
        // The report needs an online session, a numbered player and a numbered soldier. Without
        // them nothing is sent, yet the hit still answers true, because it got through the armour.
        if (session != nullptr && session->Online() && attacker != nullptr && attacker->isPlayer &&
            attacker->playerNumber >= 0 && Number() >= 0)
            session->ReportDamage(static_cast<std::uint32_t>(Number()), attacker->playerNumber,
                                  static_cast<int>(damage));
        return true;
    }
    hitPoints_ -= static_cast<std::int32_t>(damage);
    return true;
}

void SOLDIER::OnUnitEvent(int value, GAME_OBJECT* other, int /*kind*/) {
    auto* attacker = dynamic_cast<UNITI*>(other);
    if (other == nullptr || (attacker != nullptr && !attacker->IsAlive()))
        return;
    // Comes off without subtracting armour: TakeHit has already done so before it reports damage.
    hitPoints_ -= value;
    if (attacker != nullptr && attacker->GetSide() >= 0 && AreHostile(attacker->GetSide(), Side()))
        lastAttacker_ = attacker;
    // The sender may be a game object that is not a unit, so the loss is noted from the object's
    // own side. One with an owner is noted as a player's, with its client number; otherwise the
    // number is -1.
    if (other->Side() >= 0 && AreHostile(other->Side(), Side())) {
        const bool player = other->Owner() != nullptr;
        NoteLossAttacker(UNIT_ATTACKER{other->Side(), player ? other->Client() : -1, player});
    }
}

void SOLDIER::NoteLossAttacker(const UNIT_ATTACKER& attacker) {
    lossAttacker_ = attacker;
    lossAttackerKnown_ = true;
}

bool SOLDIER::LossAttacker(UNIT_ATTACKER& attacker) const {
    if (!lossAttackerKnown_)
        return false;
    attacker = lossAttacker_;
    return true;
}

SOLDIER_STATE SOLDIER::State() const {
    SOLDIER_STATE s;
    s.position = motion_.position;
    s.forward = motion_.forward;
    s.leader = leader;
    s.gunBit0 = (Gun().flags & 1) != 0;
    s.firing = (Gun().flags & GUNBASE::kTriggerHeld) != 0;
    s.throttle = motion_.throttle;
    s.steering = motion_.steering;
    s.hitPoints = hitPoints_;
    s.speed = motion_.speed;
    s.turnRate = motion_.turnRate;
    // Sent as a world direction, which ReceiveState turns back into the copy's own gun frame.
    s.gunDirection = Gun().LocalDirToWorld(Gun().Barrel());
    return s;
}

void SOLDIER::ReceiveState(const SOLDIER_STATE& s) {
    // Activated first: the activation's reset would undo the first state's values.
    if (!active_)
        Activate();
    motion_.throttle = s.throttle;
    motion_.steering = s.steering;
    hitPoints_ = s.hitPoints;
    motion_.speed = s.speed;
    motion_.turnRate = s.turnRate;
    Place(s.position, s.forward);
    // Must follow Place, because the gun is fixed to the soldier and its local frame turns with
    // the new facing.
    const VECTOR3 d = Gun().WorldDirToLocal(s.gunDirection);
    Gun().SetAimDirection(d.x, d.y, d.z);
    if (s.firing)
        Gun().Fire(Gun().Params().maxRange, 20, true);
    leader = s.leader;
}

bool SOLDIER::ApplyNetState(const std::uint8_t* state, int length) {
    SOLDIER_STATE received;
    if (!IsRemote() || length < 0 || !UnpackSoldierState(state, static_cast<std::size_t>(length), &received))
        return false;
    // Both values must be read before ReceiveState, which moves the soldier and activates it.
    const VECTOR3 shown = motion_.position;
    const bool first = !active_;
    ReceiveState(received);
    // Shown where it was, then eased onto the state by NetBlend.
    ShiftOnGround(StartNetBlend(shown, motion_.position, state, PACKING::kCoarse, first));
    return true;
}

void SOLDIER::NetBlend() {
    ShiftOnGround(NetBlendShift());
}

void SOLDIER::ShiftOnGround(const VECTOR3& shift) {
    // The shift's own z is not used, since Place finds the height anew.
    Place(VECTOR3{motion_.position.x + shift.x, motion_.position.y + shift.y, motion_.position.z},
          motion_.forward);
}

bool SOLDIER::SendState(int kind) {
    // Cleared even when sending is switched off, so Tick tries again after another full interval
    // and not on every tick.
    sinceSent = 0;
    if (SendAICoordSetting() == 0)
        return false;
    const auto bytes = PackSoldierState(State());
    SendNetState(kind, bytes.data());
    return true;
}

bool SOLDIER::StateReportDue() {
    if (sinceReport < std::min(SendInterval(), GAME_OBJECT::kMaxSendInterval))
        return false;
    sinceReport = 0;
    return true;
}

bool SOLDIER::AnnounceState(int groupValue) {
    if (!IsNetRegistered())
        return false;
    // The answer of SendState is not passed on: the result tells whether the soldier has a number,
    // not whether a state went out.
    SendState(groupValue);
    return Number() >= 0;
}

void SOLDIER::OnNetConfirmed() {
    NET::VNET* client = NET::VNET::Instance();
    if (client == nullptr || client->StopSending() || dispatchKey[0] < 0 || dispatchKey[1] <= 0 ||
        Number() < 0)
        return;
    // Only the low 16 bits of the number are queued, so 65541 would go as 5.
    client->Batches().QueueSceneObject(Number() & 0xFFFF, dispatchKey[0], dispatchKey[1]);
}

SOLDIER_CREATION SOLDIER::Creation() const {
    SOLDIER_CREATION c;
    c.side = Side();
    c.typeNumber = type_.Record().TypeNumber();
    c.group = legion_ != nullptr ? legion_->Number() : -1;
    return c;
}

std::string SOLDIER::StatusText() const {
    char text[320];
    const int task = TopTask() != nullptr ? TopTask()->Kind() : 0;
    const int throttle = static_cast<int>(motion_.throttle * 100.0f);
    const int steering = static_cast<int>(motion_.steering * 100.0f);
    // Metres a second to kilometres an hour: 2 becomes 7.2.
    const double kmh = static_cast<double>(motion_.speed) * 3.6;
    const double omega = static_cast<double>(motion_.turnRate) * 0.017453292519943295;
    if (legion_ != nullptr) {
        const int groupTask = legion_->TopTask() != nullptr ? legion_->TopTask()->Kind() : 0;
        const VECTOR3 c = legion_->Centre();
        // A text longer than the buffer is cut, so a long name shortens the line without
        // overrunning it. The last figures are the soldier's offset from the legion's centre and
        // the legion's radius.
        std::snprintf(text, sizeof text,
                      "   \"%s\" C=%1i EP=%03i CTRL=%03i DMG=%03i VEL=%03.1f OMG=%03.1f TSK=%1d(%1d) "
                      "(%5.1f,%5.1f):(%5.1f)",
                      GetName(), Side(), throttle, steering, DamagePercent(), kmh, omega, task, groupTask,
                      static_cast<double>(motion_.position.x - c.x),
                      static_cast<double>(motion_.position.y - c.y), static_cast<double>(legion_->Radius()));
    } else {
        std::snprintf(text, sizeof text,
                      "   \"%s\" C=%1i EP=%03i CTRL=%03i DMG=%03i VEL=%03.1f OMG=%03.1f TSK=%1d", GetName(),
                      Side(), throttle, steering, DamagePercent(), kmh, omega, task);
    }
    return text;
}

float SOLDIER::TARGET::GetArmour() const {
    return static_cast<float>(soldier.type_.Record().Armour());
}

// The target point lies halfHeight_ above the feet: standing upright at height 5, it is at 5.9.
// GetHeight, in contrast, gives the feet.
VECTOR3 SOLDIER::TARGET::GetPosition() const {
    const SOLDIER_MOTION& m = soldier.motion_;
    return VECTOR3{m.position.x + m.up.x * soldier.halfHeight_, m.position.y + m.up.y * soldier.halfHeight_,
                   m.position.z + m.up.z * soldier.halfHeight_};
}

std::uint32_t SOLDIER::TARGET::GetSideMask() const {
    // One bit for each side: side 3 gives 8.
    return 1u << static_cast<std::uint32_t>(soldier.Side());
}

int SOLDIER::TARGET::GetValue() const {
    return ServerCostOr(soldier.type_.Record().TypeNumber(), soldier.type_.Record().Value());
}

SOLDIER* AsSoldier(UNITI* unit) {
    // Compares the text of the names and not their addresses. The cast below relies on no other
    // class answering with this name.
    if (unit == nullptr || std::string_view(unit->GetClassName()) != "SOLDIER")
        return nullptr;
    return static_cast<SOLDIER*>(unit);
}

}  // namespace AI
