/*
 * Runs one car of a train through its life: placing it on the line, arming it, taking hits,
 * burning, blowing up, loading and repair. The train moves the car's line position, and
 * PlaceOnRail turns that into axes and a point which the guns, the ground registries and the train
 * world then use. Hits come in through ApplyDamage or OnKillReport and meet in TakeDamage, which
 * on death updates the train's masks and totals and starts a fire timed by the alarm. OnAlarm then
 * ends the fire or sets off the chain of blasts. Activate and Deactivate bracket the time in which
 * the car is listed, registered and shown.
 */
#include "units/trains/rail_car.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ai/framework/ascii_commands.h"
#include "ai/framework/hostility.h"
#include "ai/framework/task.h"
#include "defs/cost_table.h"
#include "units/tanks/tank_vectors.h"
#include "units/trains/train.h"
#include "units/trains/train_world.h"
#include "units/unit_damage_session.h"
#include "units/unit_event_log.h"
#include "world/objects/game_object.h"

namespace AI {

using namespace TANK_VECTORS;

namespace {

// Read afresh through GetAIQuality at each call, so a new value reaches cars that already exist.
int vanAIQ = 1;
int vanUseRes = 0;
STATICASCII_VAR<int> vanAIQCommand("VanAIQ", &vanAIQ);
STATICASCII_VAR<int> vanUseResCommand("VanUseRes", &vanUseRes);
STATICASCII_FBOOLINT damageCommand("damage", &DamageSelectedRailCar);

// Built on first use, so it is ready whenever the first car asks for it. The pointers own nothing:
// Activate adds a car and Deactivate, which the destructor also calls, takes it out.
std::vector<RAILCAR*>& ActiveList() {
    static std::vector<RAILCAR*> list;
    return list;
}

// Not owned; the car's destructor clears it, so the "damage" command never reaches a destroyed
// car.
RAILCAR* selectedCar = nullptr;

// The tank gun record view reads the same gun parameters, mount and angles.
TANK_GUN_RECORD AsGunParameters(const VAN_GUN_RECORD& record) {
    return TANK_GUN_RECORD(record.Bytes());
}

VECTOR3 RailCross(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A vector too short to give a direction comes back unchanged, which avoids dividing by zero.
VECTOR3 RailNormalized(const VECTOR3& v) {
    const float length = std::sqrt(Dot(v, v));
    return length > 0.00001f ? Scaled(v, 1.0f / length) : v;
}

// How long a wreck burns before OnAlarm is due; the locomotive's short time starts the blasts soon
// after its death.
constexpr std::uint32_t kLocomotiveFireMs = 2000;
constexpr std::uint32_t kWagonFireMs = 15000;
constexpr std::uint32_t kBlastSpacingMs = 1000;
// The game text naming a rail car in the hit lines.
constexpr int kRailCarText = 185;

}  // namespace

int VanAIQSetting() {
    return vanAIQ;
}

void SetVanAIQSetting(int value) {
    vanAIQ = value;
}

VANGUN::VANGUN(const VAN_GUN_RECORD& record) : TANKGUN(AsGunParameters(record)) {}

// An aircraft found is returned without the CanHitTarget test. A ground target that fails the test
// gives null, with no second search for another one, until the next call.
GUNTARGET* VANGUNNER1::FindTarget(GUNBASE& gun) {
    GUNTARGET* air = gun.FindAirTarget(VECTOR3{0, 0, 100}, 800.0f, 0.0f, 800.0f, self_);
    if (air != nullptr)
        return air;
    GUNTARGET* ground = gun.FindGroundTarget(VECTOR3{0, 0, 0}, 400.0f, self_);
    return ground != nullptr && gun.CanHitTarget(*ground) ? ground : nullptr;
}

const std::vector<RAILCAR*>& ActiveRailCars() {
    return ActiveList();
}

// The type is kept by reference and must outlive the car. With a front of 8 and a rear of 6 the
// radius is 7; very short cars get 1.
RAILCAR::RAILCAR(const VAN_TYPE& type, const ROADPOS& linePosition) : position(linePosition), type_(type) {
    side = type.record.Side();
    hitPoints = type.record.HitPoints();
    radius_ = std::max(1.0f, 0.5f * (type.record.FrontLength() + type.record.RearLength()));
    SendEvent1();
    for (int i = 0; i < type.record.GunCount(); ++i) {
        auto gun = std::make_unique<VANGUN>(type.record.Gun(i));
        gun->AttachToOwner(*this);
        // The gunner is bound to the gun object itself; moving the unique_ptr into guns_
        // afterwards leaves that object where it is.
        gunners_.push_back(std::make_unique<VANGUNNER1>(*gun, this));
        guns_.push_back(std::move(gun));
    }
    PlaceOnRail();
}

// Deactivate comes first, while the guns still exist, and takes the car out of the active list and
// registries. The gunners go before the guns they were made on.
RAILCAR::~RAILCAR() {
    Deactivate();
    if (selectedCar == this)
        selectedCar = nullptr;
    SendEvent0();
    gunners_.clear();
    guns_.clear();
}

// Worked in 64 bits because a wreck's hit points can be as low as -1e9, which times 100 would
// overflow 32 bits. With 400 at most and 100 left it gives 75; at -400 it gives 200, so the result
// is not capped at 100.
int RAILCAR::DamagePercent() const {
    const int most = Record().HitPoints();
    return most > 0 ? static_cast<int>((static_cast<std::int64_t>(most) - hitPoints) * 100 / most) : 0;
}

// Without a map, or with a line number outside it, the car keeps its last place and axes.
// Otherwise everything that holds the car's position is brought up to date here, so call it after
// each change of the line position.
void RAILCAR::PlaceOnRail() {
    const ROADMAP* map = CurrentRoadMap();
    if (map == nullptr || position.line < 0 || position.line >= static_cast<int>(map->Lines().size()))
        return;
    VECTOR3 dir, lineUp;
    at = map->Locate(position, dir, lineUp);
    up = lineUp;
    right = RailNormalized(RailCross(dir, lineUp));
    // Taken from up and right instead of using dir itself, so that the three axes stay square to
    // each other; DirFromWorld depends on that. A dir of (0,1,0) with up (0,0,1) gives right
    // (1,0,0) and forward (0,1,0).
    forward = RailCross(up, right);
    if (IsRegistered())
        Move(at);
    if (obstacleFiled_)
        FileObstacle();
    if (active_ && CurrentTrainWorld() != nullptr)
        CurrentTrainWorld()->CarPlaced(*this);
}

namespace {
constexpr float kObstacleHalfWidth = 1.5f;
}  // namespace

// The heading flattened to the ground and brought back to length 1, so that a slope does not
// shorten it. A car pointing almost straight up has no usable heading and gets the unscaled
// remainder.
VECTOR3 RAILCAR::ObstacleDirection() const {
    const float d2 = forward.x * forward.x + forward.y * forward.y;
    if (!(d2 > 0.00001f))
        return VECTOR3{forward.x, forward.y, 0.0f};
    const float k = 1.0f / std::sqrt(d2);
    return VECTOR3{forward.x * k, forward.y * k, 0.0f};
}

// The box's middle lies (front - rear) / 2 along the car's own forward (the
// box is turned with the car, so that the centre is where the car is).
VECTOR3 RAILCAR::ObstacleCentre() const {
    // With a front of 8 and a rear of 6 the middle lies 1 ahead of the car's point, and the half
    // length of 7 reaches from -6 to +8.
    const float along = 0.5f * (Record().FrontLength() - Record().RearLength());
    const VECTOR3 f = ObstacleDirection();
    return VECTOR3{at.x + along * f.x, at.y + along * f.y, 0.0f};
}

VECTOR3 RAILCAR::ObstacleHalfExtents() const {
    return VECTOR3{kObstacleHalfWidth, 0.5f * (Record().FrontLength() + Record().RearLength()), 0.0f};
}

void RAILCAR::FileObstacle() {
    // Set even when there are no registries yet, so that the next PlaceOnRail files the car once
    // they exist.
    obstacleFiled_ = true;
    if (GROUND_REGISTRIES* registries = GroundRegistries())
        registries->InsertObstacle(*this);
}

void RAILCAR::DropObstacle() {
    if (!obstacleFiled_)
        return;
    obstacleFiled_ = false;
    if (GROUND_REGISTRIES* registries = GroundRegistries())
        registries->RemoveObstacle(*this);
}

void RAILCAR::TakeDamage(float amount, bool quiet) {
    // Written as a negated comparison so that a NaN amount is refused too.
    if (!(amount > 0.5f))
        return;
    const std::int32_t old = hitPoints;
    // The floor keeps the float within the range of the integer. The cast drops the fraction: 10
    // hit points less 9.5 leave 0.5, which becomes 0, and the car is dead.
    hitPoints = static_cast<std::int32_t>(std::max(-1.0e9f, static_cast<float>(old) - amount));
    // Only the hit that crosses zero goes on, so the train's totals are reduced once per death
    // however often a wreck is hit. A car in no train just loses the points.
    if (!(old > 0 && hitPoints <= 0) || train_ == nullptr)
        return;
    const int kind = Record().CargoKind();
    // The train's totals count living cars only; Repair adds the capacity back, but the lost cargo
    // stays lost.
    train_->capacity[kind] -= Record().Capacity();
    train_->cargo[kind] -= cargo;
    cargo = 0;
    train_->deadMask |= Bit();
    // The server's kill report keeps the attacker it named.
    if (lastAttacker_.weaponIndex < 0 && !lastAttacker_.known)
        lastAttacker_ = UNIT_LAST_ATTACKER{0, side, -1};
    if (active_ && CurrentTrainWorld() != nullptr)
        CurrentTrainWorld()->CarWrecked(*this, true);
    if (!quiet)
        StartWreckEffects();
    SendEvent1();
    if (IsRegistered())
        Unregister();
}

void RAILCAR::StartWreckEffects() {
    if (train_ != nullptr)
        train_->burningMask |= Bit();
    if (TRAIN_WORLD* world = CurrentTrainWorld(); world != nullptr && active_) {
        if (leader)
            world->StartWreck(*this, 21, 44, TRAIN_WORLD::kHeavyWreckSmoke);
        else if (Record().CargoKind() == 1)
            world->StartWreck(*this, 16, 0, TRAIN_WORLD::kHeavyWreckSmoke);
        else
            world->StartWreck(*this, 29, 0, TRAIN_WORLD::kWreckSmoke);
    }
    Schedule(leader ? kLocomotiveFireMs : kWagonFireMs);
}

// Must run while active_ is still true, or the train world is not told to stop the wreck;
// Deactivate therefore calls it first.
void RAILCAR::StopBurning() {
    if (active_ && CurrentTrainWorld() != nullptr)
        CurrentTrainWorld()->StopWreck(*this);
    Cancel();
    doomed = false;
    if (train_ != nullptr)
        train_->burningMask &= ~Bit();
}

// The alarm has two meanings, told apart by doomed: the timed blast if set, otherwise the end of
// the fire. A wagon's fire simply stops, while a first car's fire sets off the train's blasts. A
// remote first car starts none.
void RAILCAR::OnAlarm() {
    if (doomed) {
        doomed = false;
        cargo = 0;
        if (train_ != nullptr && place == 0)
            train_->Destroy();
        else
            Kill();
        return;
    }
    if (train_ == nullptr || place != 0) {
        StopBurning();
        return;
    }
    if (remote)
        return;
    // The locomotive's fire went out: the wagons go one a second, then the
    // train with the locomotive's own blast.
    const int count = train_->CarCount();
    // In a train of four cars the wagons blow at 1000, 2000 and 3000 ms and the first car at 4000
    // ms.
    for (int k = 1; k < count; ++k) {
        RAILCAR* car = train_->CarAt(k);
        car->Schedule(static_cast<std::uint32_t>(k) * kBlastSpacingMs);
        // Set after Schedule because OnUnqueued clears the flag; set before, it could be lost if
        // scheduling takes the alarm off its queue.
        car->doomed = true;
    }
    Schedule(static_cast<std::uint32_t>(count) * kBlastSpacingMs);
    doomed = true;
}

void RAILCAR::Repair() {
    const std::int32_t old = hitPoints;
    hitPoints = Record().HitPoints();
    if (train_ != nullptr)
        train_->deadMask &= ~Bit();
    // A car that was still alive never left the train's totals or the registries, so there is
    // nothing to put back.
    if (old > 0)
        return;
    if (train_ != nullptr)
        train_->capacity[Record().CargoKind()] += Record().Capacity();
    StopBurning();
    if (active_ && CurrentTrainWorld() != nullptr)
        CurrentTrainWorld()->CarWrecked(*this, false);
    SendEvent2();
    if (active_ && !IsRegistered())
        Register(at);
}

// With cargo 30, capacity 100 and a supply of 90, the car takes 70 and 20 is left. With a supply
// of -50 it gives up its 30 and -20 is left for the next car. A dead or doomed car returns 0 and
// leaves the supply as it was.
int RAILCAR::LoadCargo(std::int32_t supply[3]) {
    const int kind = Record().CargoKind();
    if (hitPoints <= 0 || doomed || supply[kind] == 0)
        return 0;
    const std::int64_t wanted = static_cast<std::int64_t>(cargo) + supply[kind];
    const std::int64_t loaded = std::clamp<std::int64_t>(wanted, 0, std::max(0, Record().Capacity()));
    const std::int32_t change = static_cast<std::int32_t>(loaded - cargo);
    cargo = static_cast<std::int32_t>(loaded);
    if (train_ != nullptr)
        train_->cargo[kind] += change;
    supply[kind] -= change;
    return supply[kind];
}

bool RAILCAR::ApplyDamage(float amount, int weaponIndex, const UNIT_ATTACKER* attacker,
                          PROJECTILE_VIEW* projectile) {
    const float excess = amount - Record().Armour();
    // With an armour of 50, a hit of 50.5 leaves 0.5 and does nothing, while 51 gets through.
    if (!(excess >= 1.0f))
        return false;
    if (projectile != nullptr && !GAME_OBJECT::IsFriendlyFireFor(side, *projectile, excess))
        return false;
    if (attacker != nullptr) {
        lastAttacker_ =
            UNIT_LAST_ATTACKER{weaponIndex, attacker->side, attacker->playerNumber, true, attacker->isPlayer};
        if (UNIT_EVENT_LOG* log = TankEventLog(); attacker->isPlayer && log != nullptr)
            LogPlayerHit(*log, side, attacker->side, kRailCarText, weaponIndex);
    }
    // A replica's damage is the owner's to take: a local player's hit goes
    // to the server, which reports it back through the kill report.
    UNIT_DAMAGE_SESSION* session = TankDamageSession();
    // A replica online keeps its hit points here and still answers true, as the hit counted. Only
    // a player's hit is reported, with its fraction dropped. Offline, a replica takes the damage
    // like any other car.
    if (remote && session != nullptr && session->Online()) {
        if (attacker != nullptr && attacker->isPlayer && attacker->playerNumber >= 0 && train_ != nullptr)
            session->ReportDamage(DamageTarget(), attacker->playerNumber, static_cast<int>(excess));
        return true;
    }
    TakeDamage(excess, false);
    return true;
}

std::uint32_t RAILCAR::DamageTarget() const {
    const int number = train_ != nullptr ? train_->Number() : -1;
    if (place <= 0)
        return static_cast<std::uint32_t>(number);
    // Car 3 of train 5 gives 5 + 3 * 1024 = 3077. The first car gives the bare train number.
    return (static_cast<std::uint32_t>(number) & 0x3FFu) | (static_cast<std::uint32_t>(place) << 10);
}

void RAILCAR::OnKillReport(float damage, const UNIT_ATTACKER* attacker, int carsAfterFirst) {
    if (attacker == nullptr)
        return;
    if (carsAfterFirst > 0) {
        // A report naming a place beyond the train's cars is ignored.
        if (RAILCAR* car = train_ != nullptr ? train_->CarAt(carsAfterFirst) : nullptr; car != nullptr)
            car->OnKillReport(damage, attacker, -1);
        return;
    }
    lastAttacker_ = UNIT_LAST_ATTACKER{-1, attacker->side, attacker->playerNumber, true, attacker->isPlayer};
    TakeDamage(damage, false);
}

void RAILCAR::Activate() {
    if (active_)
        return;
    active_ = true;
    ActiveList().push_back(this);
    doomed = false;
    // Placed before Register and FileObstacle, which need the current position. The obstacle is
    // filed last and from then on follows each PlaceOnRail.
    PlaceOnRail();
    if (CurrentTrainWorld() != nullptr)
        CurrentTrainWorld()->CarShown(*this);
    if (!IsRegistered())
        Register(at);
    FileObstacle();
    SendEvent2();
}

// Burning is stopped even for an inactive car, so no timer outlives it. The rest runs once per
// activation, and active_ falls last.
void RAILCAR::Deactivate() {
    StopBurning();
    if (!active_)
        return;
    // A later car is no game object of its own: its train reports it (the
    // first car's loss is the train's own).
    if (train_ != nullptr && place > 0 && !remote)
        train_->ReportPartLoss(place,
                               hitPoints > 0 ? GAME_UNIT::kReasonRemoved : GAME_UNIT::kReasonDestroyed);
    if (IsRegistered())
        Unregister();
    auto& list = ActiveList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    SendEvent1();
    if (CurrentTrainWorld() != nullptr)
        CurrentTrainWorld()->CarHidden(*this);
    DropObstacle();
    active_ = false;
}

std::string RAILCAR::StatusText() const {
    char text[256];
    // A car in no train shows mode 0 and speed 0. Speed is turned from m/s to km/h: 10 becomes 36.
    // The leader shows the whole train's capacity and cargo, other cars their own.
    const int mode = train_ != nullptr ? train_->Mode() : 0;
    const double kmh = train_ != nullptr ? static_cast<double>(train_->speed * 3.6f) : 0.0;
    if (leader && train_ != nullptr) {
        const int task = train_->TopTask() != nullptr ? train_->TopTask()->Kind() : 0;
        std::snprintf(text, sizeof text,
                      "   \"%s\"(%s) C=%1i DMG=%03i MM=%d VEL=%03.1f TSK=%1d CAP(%d:%d:%d) CARGO(%d:%d:%d)",
                      Name(), "VAN", side, DamagePercent(), mode, kmh, task, train_->capacity[0],
                      train_->capacity[1], train_->capacity[2], train_->cargo[0], train_->cargo[1],
                      train_->cargo[2]);
    } else {
        std::snprintf(text, sizeof text, "   \"%s\"(%s) C=%1i DMG=%03i MM=%d VEL=%03.1f CAP(%d) CARGO(%d)",
                      Name(), "VAN", side, DamagePercent(), mode, kmh, Record().Capacity(), cargo);
    }
    return text;
}

VECTOR3 RAILCAR::PointToWorld(const VECTOR3& p) const {
    return Add(DirToWorld(p), at);
}

VECTOR3 RAILCAR::PointFromWorld(const VECTOR3& p) const {
    return DirFromWorld(Sub(p, at));
}

VECTOR3 RAILCAR::DirToWorld(const VECTOR3& d) const {
    return Add(Add(Scaled(right, d.x), Scaled(forward, d.y)), Scaled(up, d.z));
}

// The dot products undo DirToWorld only because right, forward and up are square to each other and
// of length 1.
VECTOR3 RAILCAR::DirFromWorld(const VECTOR3& d) const {
    return VECTOR3{Dot(d, right), Dot(d, forward), Dot(d, up)};
}

// A car with no side (-1) has no enemies, and the check keeps a negative row from being asked for.
std::uint32_t RAILCAR::GetEnemyMask() const {
    return side >= 0 ? HostilityRow(side) : 0u;
}

VECTOR3 RAILCAR::GetPosition() const {
    return Add(at, Scaled(up, Record().AimHeight()));
}

// A cost of 500, two guns and 800 points of hit points and cargo together give 500 + 64 - 100 =
// 464.
int RAILCAR::GetValue() const {
    return ServerCostOr(Record().ObjectNumber(), Record().Cost()) + 32 * Record().GunCount() -
           ((hitPoints + cargo) >> 3);
}

void SelectRailCar(RAILCAR* car) {
    selectedCar = car;
}

RAILCAR* SelectedRailCar() {
    return selectedCar;
}

bool DamageSelectedRailCar(int amount) {
    if (selectedCar == nullptr)
        return false;
    if (amount < 1)
        selectedCar->Repair();
    else
        selectedCar->TakeDamage(static_cast<float>(amount), false);
    return true;
}

// Only the first car answers, so a train's state is reported once and not once per car.
bool RAILCAR::StateReportDue() {
    return train_ != nullptr && train_->First() == this && train_->IsNetRegistered();
}

bool RAILCAR::AnnounceState(int groupValue) {
    if (train_ == nullptr || train_->First() != this)
        return false;
    train_->SendState(groupValue);
    return train_->Number() >= 0;
}

}  // namespace AI
