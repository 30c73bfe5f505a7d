/*
 * Carries a tank from construction through activation, motion steps and damage to its removal from
 * the world. A step turns throttle and steering into motion, and PlaceAt then settles the result
 * on the ground and moves the target part and footprint with it. Damage only lowers the hit
 * points; the next step finds them gone and silences the tank. Activate has to run before states
 * can be sent, since it makes the network registration that Step checks. The ground pointer and
 * the two settings are shared by all tanks.
 */
#include "units/tanks/tank_unit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ai/framework/ascii_commands.h"
#include "ai/framework/hostility.h"
#include "ai/framework/task.h"
#include "defs/cost_table.h"
#include "units/tanks/tank_group.h"
#include "units/tanks/tank_gunners.h"
#include "units/tanks/tank_net.h"
#include "units/tanks/tank_vectors.h"
#include "units/unit_damage_session.h"
#include "units/unit_event_log.h"

namespace AI {

using namespace TANK_VECTORS;

namespace {

// Borrowed, not owned: the installed ground must outlive its use by the tanks, or be replaced with
// null, which gives flat ground again.
const TANK_GROUND* installedGround = nullptr;
int tankAIQ = 1;
STATICASCII_VAR<int> tankAIQCommand("TankAIQ", &tankAIQ);
int sendAICoord = 1;
STATICASCII_VAR<int> sendAICoordCommand("SendAICoord", &sendAICoord);

// The game object's flags and network class of a tank.
constexpr int kObjectFlags = 64;

constexpr int kCrewQuality = 6;
// A tank's footprint among the ground obstacles until its model's box is
// known: half a hull's width and length.
constexpr float kFootprintHalfWidth = 1.75f;
constexpr float kFootprintHalfLength = 3.5f;
constexpr int kTankText = 41;  // "tank", the kind word of the hit lines

// Built anew at each step, so a changed speed factor acts on tanks already driving.
TANK_MOTION_LIMITS LimitsOf(const TANK_TYPE_RECORD& type) {
    TANK_MOTION_LIMITS limits;
    limits.forwardSpeed = type.ForwardSpeed();
    limits.reverseSpeed = type.ReverseSpeed();
    limits.speedStep = type.SpeedStep();
    limits.turnStep = type.TurnStep();
    limits.speedMultiplier = TankSpeedFactor();
    return limits;
}

// The old quality is cleared before the new one is set, and the mask of 7 keeps it to three bits,
// so the gun's other flags survive. A quality of 9 would be stored as 1.
void SetCrewQuality(GUNBASE& gun, int quality) {
    gun.flags = (gun.flags & ~GUNBASE::kQualityBits) | ((quality & 7) << GUNBASE::kQualityShift);
}

}  // namespace

void InstallTankGround(const TANK_GROUND* ground) {
    installedGround = ground;
}

int TankAIQSetting() {
    return tankAIQ;
}

void SetTankAIQSetting(int value) {
    tankAIQ = value;
}

int SendAICoordSetting() {
    return sendAICoord;
}

void SetSendAICoordSetting(int value) {
    sendAICoord = value;
}

// Keeps a reference to the type record, which must therefore outlive the tank. The tank is not yet
// in the world, a target or a filed obstacle; Activate does that.
TANK::TANK(const TANK_TYPE_RECORD& type, const VECTOR3& position, const VECTOR3& direction,
           std::uint32_t builtSoFar, int side)
    : GAME_UNIT("", kObjectFlags, kNetworkKind),
      type_(type),
      turret_(type.TurretGun(), *this),
      target_(*this),
      obstacle_(kFootprintHalfWidth, kFootprintHalfLength) {
    // Two fallbacks: side 7 with type country 3 gives 3, and if the type's country is also out of
    // range the side becomes 0.
    int country = side >= 0 && side < kCountries ? side : type.Country();
    SetSide(country >= 0 && country < kCountries ? country : 0);
    PlaceTankRows(motion_, position, direction, VECTOR3{0.0f, 0.0f, 1.0f}, false);
    SetCrewQuality(turret_, kCrewQuality);
    hitPoints = type.HitPoints();
    FitGuns(builtSoFar);
}

TANK::TANK(const TANK_TYPE_RECORD& type, const REMOTE& remote)
    : GAME_UNIT("", kObjectFlags, kNetworkKind),
      type_(type),
      turret_(type.TurretGun(), *this),
      target_(*this),
      obstacle_(kFootprintHalfWidth, kFootprintHalfLength) {
    SetSide(remote.side >= 0 && remote.side < kCountries ? remote.side : 0);
    SetRemote(true);
    PlaceTankRows(motion_, VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, VECTOR3{0.0f, 0.0f, 1.0f}, false);
    SetCrewQuality(turret_, kCrewQuality);
    hitPoints = type.HitPoints();
    // The presence flags travel by gun number, so they are read back by it.
    for (int i = 0; i < type_.GunCount(); ++i) {
        // Bits choose the guns here, not the build count: gunNumbers 5 (binary 101) fits the
        // records numbered 0 and 2. The range is tested first because a shift by a negative number
        // is undefined.
        const TANK_GUN_RECORD record = type_.Gun(i);
        const std::int32_t number = record.GunNumber();
        if (number >= 0 && number < 4 && (remote.gunNumbers & (1u << number)) != 0)
            Fit(i, record);
    }
    netGunner_ = std::make_unique<NETGUNNER>(turret_);
    PlaceAt(VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
}

// The order matters: the guns must still exist when the owner's event is sent, and the gunners
// refer to the guns, so they are cleared before them.
TANK::~TANK() {
    Deactivate();
    // The tasks end with the tank (an inactive one keeps its stack).
    while (TopTask() != nullptr && TopTask()->Kind() != kTaskKindNone) PopTask();
    UnregisterTarget();
    // The network gunner goes before the guns hear the owner is gone (it
    // would delete itself at that event).
    netGunner_.reset();
    SendEvent0();
    gunners_.clear();
    guns_.clear();
}

void TANK::FitGuns(std::uint32_t builtSoFar) {
    for (int i = 0; i < type_.GunCount(); ++i) {
        const TANK_GUN_RECORD record = type_.Gun(i);
        if (GunFittedTo(record.MountWord(), builtSoFar))
            Fit(i, record);
    }
}

// Adds one gun and one gunner together, so the two lists stay parallel: gunner i serves gun i.
void TANK::Fit(int, const TANK_GUN_RECORD& record) {
    {
        const int kind = record.MountKind();
        std::unique_ptr<TANKGUN> gun;
        // The owner sets the frame the gun moves in: a hull gun follows the tank's axes, any other
        // kind the turret's.
        if (kind == TANK_GUN_RECORD::kHullGun) {
            gun = std::make_unique<TANKHULLGUN>(record);
            gun->AttachToOwner(*this);
        } else {
            gun = std::make_unique<TANKTURRETGUN>(record);
            gun->AttachToOwner(turret_);
        }
        if (kind == TANK_GUN_RECORD::kTurretGun || kind == TANK_GUN_RECORD::kHullGun)
            SetCrewQuality(*gun, kCrewQuality);
        if (kind == TANK_GUN_RECORD::kHullGun)
            gunners_.push_back(std::make_unique<TANKHULLGUNNER>(*gun, &target_));
        else if (kind == TANK_GUN_RECORD::kTurretGun)
            gunners_.push_back(std::make_unique<TANKTURRETGUNNER>(*gun, &target_));
        else
            gunners_.push_back(std::make_unique<TANKAAGUNNER>(*gun, &target_));
        // Moving the pointer leaves the gun itself where it is, so the reference its gunner has
        // just taken stays valid.
        guns_.push_back(std::move(gun));
    }
}

// The height in p is ignored: z comes from the deck, the ground or 0. Callers need only give a
// good x and y.
void TANK::PlaceAt(const VECTOR3& p, const VECTOR3& d) {
    VECTOR3 normal{0.0f, 0.0f, 1.0f};
    VECTOR3 at = p;
    bool onRoad = false;
    if (installedGround != nullptr) {
        at.z = installedGround->HeightAt(p.x, p.y, normal);
        onRoad = installedGround->OnRoad(p.x, p.y);
        // On a bridge it stands level on the deck.
        float deck = 0.0f;
        // Asked after the ground so that a deck overrides the terrain height and slope beneath it.
        // The cursor is kept between calls as this tank's own search state.
        if (installedGround->DeckAt(bridges_, p.x, p.y, deck)) {
            at.z = deck;
            normal = VECTOR3{0.0f, 0.0f, 1.0f};
            onRoad = true;
        }
    } else {
        at.z = 0.0f;
    }
    PlaceTankRows(motion_, at, d, normal, onRoad);
    // An unregistered target is left alone, but the footprint follows even before it is filed, so
    // filing and the free place search start from the current position.
    if (target_.IsRegistered())
        target_.Move(motion_.position);
    obstacle_.Place(motion_.position, motion_.forward);
}

void TANK::SetFootprint(float centreX, float centreY, float halfAcross, float halfAlong) {
    obstacle_.SetBox(VECTOR3{centreX, centreY, 0.0f}, halfAcross, halfAlong);
}

void TANK::MoveToFreePlace() {
    const VECTOR3 free = obstacle_.FreePlace();
    PlaceAt(VECTOR3{free.x, free.y, motion_.position.z}, motion_.forward);
}

void TANK::SetMotionRates(float speed, float turnRate) {
    motion_.speed = speed;
    motion_.turnRate = turnRate;
}

// Does nothing on an active tank. After a Deactivate it brings the tank back, even a destroyed
// one, with full hit points.
void TANK::Activate() {
    if (active_)
        return;
    active_ = true;
    sendCountdown = 0;
    // Placed again because the ground may have been installed or changed since construction, and
    // before the target is registered at this position.
    PlaceAt(motion_.position, motion_.forward);
    EnterGame();
    RegisterTarget();
    obstacle_.File();
    motion_.velocity = VECTOR3{0, 0, 0};
    hitPoints = type_.HitPoints();
    if (silent_) {
        silent_ = false;  // back with full hit points: its guns too
        SendEvent2();
    }
    // Only the simulating side announces the tank, and only once, so a second activation sends no
    // second creation record. The group number must be set before this point to be in it.
    if (!IsRemote() && !IsNetRegistered()) {
        std::uint8_t record[TANK_CREATION::kBytes];
        WriteTankCreation(CreationOf(*this, groupNumber), record);
        RegisterNetwork(kNetworkKind, record);
    }
}

// A negative length is refused before the cast, which would turn it into a huge size. A refused
// state changes nothing on the tank.
bool TANK::ApplyNetState(const std::uint8_t* state, int length) {
    TANK_STATE received;
    if (length < 0 || !ReadTankState(state, static_cast<std::size_t>(length), &received))
        return false;
    ApplyTankState(*this, received);
    return true;
}

// The flag drops first, so a nested call, or the destructor's after an earlier one, returns at
// once. The hit points decide whether the loss counts as destroyed or removed.
void TANK::Deactivate() {
    if (!active_)
        return;
    active_ = false;
    PushTaskOfKind(0, nullptr);
    UnregisterTarget();
    obstacle_.Drop();
    LeaveGame(HasHitPoints() ? kReasonRemoved : kReasonDestroyed);
}

bool TANK::Step() {
    if (!HasHitPoints()) {
        FallSilent();
        return false;
    }
    const float urgency = StepTankMotion(motion_, throttle, steering, LimitsOf(type_),
                                         (turret_.flags & GUNBASE::kTriggerHeld) != 0);
    // More urgent motion sends sooner: from 15000, a steady urgency of 300 reaches 0 in 50 steps.
    // The cast drops fractions, so an urgency below 1 takes nothing off.
    sendCountdown = std::max(0, sendCountdown - static_cast<std::int32_t>(urgency));
    PlaceAt(motion_.position, motion_.forward);
    if (sendCountdown == 0 && !IsRemote() && IsNetRegistered())
        SendTankState(*this);
    return true;
}

// Whole percent, rounded down: 250 of 400 points left gives 150 * 100 / 400 = 37. Hit points below
// zero give more than 100.
int TANK::DamagePercent() const {
    const int most = type_.HitPoints();
    return most > 0 ? (most - hitPoints) * 100 / most : 0;
}

// Zones -1 to 1 use p unchanged and zone 2 converts it first; the armour then follows from where
// the point lies. Any other zone gets the base armour.
float TANK::ArmourAt(int zone, const VECTOR3& p) const {
    VECTOR3 q = p;
    if (zone == 2) {
        // Relative to the turret gun's mount, in its axes, turned by its yaw.
        q = turret_.TankPointToTurret(p);
    } else if (zone < -1 || zone > 2) {
        return static_cast<float>(type_.Armour(kArmourBase));
    }
    return static_cast<float>(type_.Armour(TankArmourZone(q, type_.ZoneScaleX(), type_.ZoneScaleZ())));
}

// A hit that does not count leaves the last attacker as it was.
bool TANK::ApplyDamage(int zone, const VECTOR3& p, float amount, const ATTACKER* attacker) {
    const float armour = ArmourAt(zone, p);
    if (!TankHitCounts(amount, armour))
        return false;
    if (attacker != nullptr)
        lastAttacker_ = LAST_ATTACKER{true, attacker->weaponIndex, attacker->side, attacker->playerNumber};
    if (attacker != nullptr && attacker->isPlayer && TankEventLog() != nullptr)
        LogPlayerHit(*TankEventLog(), Side(), attacker->side, kTankText, attacker->weaponIndex);
    const float excess = TankHitExcess(amount, armour);
    // A copy's hit points stay untouched here, though the hit still answers true. Without an
    // online session a remote tank loses points like a local one.
    UNIT_DAMAGE_SESSION* session = TankDamageSession();
    if (IsRemote() && session != nullptr && session->Online()) {
        if (attacker != nullptr && attacker->isPlayer && attacker->playerNumber >= 0 && Number() >= 0)
            session->ReportDamage(static_cast<std::uint32_t>(Number()), attacker->playerNumber,
                                  static_cast<int>(excess));
        return true;
    }
    // Fractions are dropped: an excess of 12.8 takes 12 points.
    hitPoints -= static_cast<std::int32_t>(excess);
    return true;
}

// No armour is applied, because the reporting side sends the excess already reduced by it.
void TANK::OnUnitEvent(int value, GAME_OBJECT* other, int /*kind*/) {
    if (other == nullptr || IsRemote() || value <= 0)
        return;
    hitPoints -= value;
    lastAttacker_ = LAST_ATTACKER{true, -1, other->Side(), other->Owner() != nullptr ? other->Client() : -1};
}

bool TANK::LossAttacker(UNIT_ATTACKER& attacker) const {
    if (!lastAttacker_.known)
        return false;
    attacker = UNIT_ATTACKER{lastAttacker_.side, lastAttacker_.playerNumber, lastAttacker_.playerNumber >= 0};
    return true;
}

// Rates are per 0.02 s step, so 50 steps and 3.6 make 180: a speed of 0.1 shows as 18 km/h. A long
// name is cut to fit the buffer.
std::string TANK::StatusText(int taskKind, int groupTaskKind) const {
    char text[256];
    std::snprintf(
        text, sizeof text, "   \"%s\" C=%1i EP=%03i CTRL=%03i DMG=%03i VEL=%03.1f OMG=%03.1f TSK=%1d(%1d)",
        name.c_str(), Side(), static_cast<int>(throttle * 100.0f), static_cast<int>(steering * 100.0f),
        DamagePercent(), static_cast<double>(motion_.speed * 180.0f),
        static_cast<double>(motion_.turnRate * 50.0f), taskKind, groupTaskKind);
    return text;
}

std::string TANK::StatusText() const {
    const auto kind = [](const UNITI* unit) {
        return unit != nullptr && unit->TopTask() != nullptr ? unit->TopTask()->Kind() : 0;
    };
    return StatusText(kind(this), kind(group_));
}

void TANK::RegisterTarget() {
    if (!target_.IsRegistered())
        target_.Register(motion_.position);
}

// The target leaves the list before its holders are told, so one that looks for a new target at
// once cannot find this tank there.
void TANK::UnregisterTarget() {
    if (!target_.IsRegistered())
        return;
    target_.Unregister();
    // The tasks and strategies that hold the tank as their target drop it
    // as its gunners do.
    NotifyGunTargetRemoved();
}

// Runs once per death, however often a dead tank is stepped; Activate clears the flag and sends
// the opposite event.
void TANK::FallSilent() {
    if (silent_)
        return;
    silent_ = true;
    UnregisterTarget();
    SendEvent1();
}

VECTOR3 TANK::PointToWorld(const VECTOR3& p) const {
    return Add(DirToWorld(p), motion_.position);
}

VECTOR3 TANK::PointFromWorld(const VECTOR3& p) const {
    return DirFromWorld(Sub(p, motion_.position));
}

VECTOR3 TANK::DirToWorld(const VECTOR3& d) const {
    return Add(Add(Scaled(motion_.right, d.x), Scaled(motion_.forward, d.y)), Scaled(motion_.up, d.z));
}

// Dot products undo DirToWorld because the three axes are unit length and at right angles. In tank
// space x is right, y forward and z up.
VECTOR3 TANK::DirFromWorld(const VECTOR3& d) const {
    return VECTOR3{Dot(d, motion_.right), Dot(d, motion_.forward), Dot(d, motion_.up)};
}

std::uint32_t TANK::GetEnemyMask() const {
    return HostilityRow(Side());
}

VECTOR3 TANK::AimPoint() const {
    return Add(motion_.position, Scaled(motion_.up, aimHeight_));
}

// One bit per side: side 3 gives 8. The mask of 31 keeps the shift defined for any side value.
std::uint32_t TANK::TARGET::GetSideMask() const {
    return 1u << (static_cast<std::uint32_t>(tank.Side()) & 31u);
}

int TANK::TARGET::GetValue() const {
    return ServerCostOr(tank.type_.TypeNumber(), tank.type_.Value());
}

UNITI* TANK::GetGroup() const {
    return group_;
}

UNITI* TANK::GetNextMember() const {
    return group_ != nullptr ? group_->NextAfter(*this) : nullptr;
}

// Comparing five characters includes the closing zero, so a longer name that merely begins with
// TANK does not match.
TANK* AsTank(UNITI* unit) {
    return unit != nullptr && std::strncmp(unit->GetClassName(), "TANK", 5) == 0 ? static_cast<TANK*>(unit)
                                                                                 : nullptr;
}

}  // namespace AI
