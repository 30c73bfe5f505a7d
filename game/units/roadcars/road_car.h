#pragma once

// The road vehicles: a TRAILER has no engine and is towed; a ROADCAR is a
// trailer with an engine, throttle and steering, that tows up to three
// trailers in a chain and may belong to a convoy. Each vehicle is a computer
// unit, a gun owner (its type's guns, each with its gunner, crew quality
// 6) and a ground target of its side with hit points and armour; it sits on
// the ground or a bridge deck, smokes from its exhaust while driving
// forward, burns when it dies and is reported to the session's server when
// hit as another machine's replica. A car moves only in its own motion step,
// by its throttle and steering (written by the player's task) or by its
// owner's network states. Each vehicle is a game unit (object type 4,
// network kind 5): it enters the game at its activation and leaves it, with
// its loss reason, at its deactivation; a local road car registers its
// creation record with the running session and sends its states through
// it; a trailer is never a network object of its own.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ai/framework/unit.h"
#include "ai/guns/gun_base.h"
#include "ai/guns/gun_target.h"
#include "ai/guns/gunner.h"
#include "mission/core/mission_groups.h"
#include "units/roadcars/car_type_record.h"
#include "units/roadcars/road_car_motion.h"
#include "units/unit_attacker.h"
#include "units/unit_damage_session.h"
#include "units/unit_event_log.h"
#include "units/unit_life.h"

class SMOKE_INTERFACE;
struct SMOKE_SOURCES;

namespace AI {

class CARINFO;
class CONVOY;
class ROADCAR;
class TRAILER;

// The session a replica reports its damage to.
using ROADCAR_SESSION = UNIT_DAMAGE_SESSION;

// The game's event log as the kill lines reach it.
using ROADCAR_EVENT_LOG = UNIT_EVENT_LOG;

// Where a vehicle's smokes and projectiles go, and what it stands on; the
// kind sets them (none: flat ground at 0, no smoke, offline, no log).
// Makes a car gun's round in the world, of the gun's round record, its range
// and the car's side; none installed: the round is only counted.
class CAR_ROUND_MAKER {
public:
    virtual void MakeRound(const CAR_GUN_DESCRIPTION& gun, float range, const VECTOR3& start,
                           const VECTOR3& direction, const VECTOR3& ownerVelocity, int side) = 0;

protected:
    ~CAR_ROUND_MAKER() = default;
};

struct ROADCAR_SERVICES {
    const CAR_GROUND* ground = nullptr;
    ROADCAR_SESSION* session = nullptr;
    ROADCAR_EVENT_LOG* eventLog = nullptr;
    SMOKE_SOURCES* smokes = nullptr;
    CAR_ROUND_MAKER* rounds = nullptr;
};
ROADCAR_SERVICES& RoadCarServices();

// Who hit a vehicle.
using CAR_ATTACKER = UNIT_ATTACKER;

// The last-attacker record.
using CAR_LAST_ATTACKER = UNIT_LAST_ATTACKER;

// A vehicle's gun: the type's gun description with its barrels taken in
// turn for the rounds' start points.
class CARGUN final : public GUNBASE {
public:
    CARGUN(const CAR_GUN_DESCRIPTION& description, GUNOWNER& owner);
    void CreateRound(const VECTOR3& start, const VECTOR3& direction, const VECTOR3& ownerVelocity,
                     float flightTime) override;
    int BarrelCounter() const { return barrel_; }
    int RoundsMade() const { return roundsMade_; }
    const VECTOR3& LastStart() const { return lastStart_; }

private:
    CAR_GUN_DESCRIPTION description_;
    GUN_PARAMS params_;
    int barrel_ = 0;
    int roundsMade_ = 0;
    VECTOR3 lastStart_{0.0f, 0.0f, 0.0f};
};

// Looks up for aircraft first, then along the ground ahead.
class CARGUNNER final : public GUNNER {
public:
    CARGUNNER(GUNBASE& gun, const GUNTARGET* self) : GUNNER(gun), self_(self) {}
    GUNTARGET* FindTarget(GUNBASE& gun) override;

protected:
    void Dispose() override {}

private:
    const GUNTARGET* self_;
};

// A vehicle as the gunners of other sides see it.
class CAR_TARGET final : public GUNTARGET, public GRDTARGET {
public:
    explicit CAR_TARGET(TRAILER& vehicle) : vehicle_(vehicle) {}
    float GetRadius() const override;
    float GetArmour() const override;
    float GetHeight() const override;
    VECTOR3 GetPosition() const override;
    VECTOR3 GetDirection() const override;
    VECTOR3 GetVelocity() const override;
    std::uint32_t GetSideMask() const override;
    int GetValue() const override;
    UNITI* AsUnit() const override;
    GUNTARGET& GetGunTarget() override { return *this; }

private:
    TRAILER& vehicle_;
};

class TRAILER : public GAME_UNIT, public GUNOWNER {
public:
    static constexpr int kMaxTrailers = 3;
    static constexpr float kRadius = 4.0f;
    static constexpr int kObjectType = 4;
    static constexpr int kNetworkKind = 5;

    // Hitched to the leader when one is given, taking its side.
    TRAILER(CARINFO& type, ROADCAR* leader);
    ~TRAILER() override;

    CARINFO& Type() const { return type_; }
    const CAR_TYPE_RECORD& Record() const;
    ROADCAR* Leader() const { return leader_; }
    bool IsActive() const { return active_; }
    // Its place in its leader's chain (0..2); a leader's own is 0.
    int ChainPlace() const { return chainPlace_; }
    const CAR_POSE& Pose() const { return pose_; }
    CAR_POSE& Pose() { return pose_; }
    BRIDGE_CURSOR& Cursor() { return cursor_; }
    // A vehicle of another machine's car (a trailer's leader decides).
    bool IsReplica() const;
    const std::vector<std::unique_ptr<CARGUN>>& Guns() const { return guns_; }
    const CAR_TARGET& Target() const { return target_; }
    const CAR_LAST_ATTACKER& LastAttacker() const { return lastAttacker_; }
    bool LossAttacker(UNIT_ATTACKER& attacker) const override;
    // A trailer's loss goes under its leader's number | (place + 1) << 10,
    // as its leader named it when it left.
    int LossNumber() const override;
    bool HasExhaust() const { return exhaust_ != nullptr; }
    bool Burning() const { return wreckSmoke_ != nullptr; }

    std::int32_t hitPoints = 0;

    void PlaceOnGround(const VECTOR3& p, const VECTOR3& f);
    // The type's guns with their gunners (every creation path, once placed).
    void AttachCarGuns();
    // Damage less armour; false when under 1 or refused, and for a
    // projectile's hit the game object's friendly-fire test refuses.
    bool ApplyDamage(float damage, int weaponIndex, const CAR_ATTACKER* attacker,
                     PROJECTILE_VIEW* projectile = nullptr);
    void TakeDamage(float amount, bool quiet);
    // The server's report of damage to this replica (place 0: this
    // vehicle, n > 0: the leader's trailer n). A place beyond the trailers
    // is ignored.
    void OnKillReport(float damage, const CAR_ATTACKER* attacker, int place);
    // The server's unit event: a kill report by the other object (its side,
    // and its client when a player owns it), the kind the place.
    void OnUnitEvent(int value, GAME_OBJECT* other, int kind) override;
    // The lost hit points in percent.
    int DamagePercent() const;
    // The server's cost of the type's object number once its cost table
    // gave that entry; the record's cost otherwise.
    int GetCost() const;
    // Follows the leader's speed: starts above 5 km/h forward, stops below 4.
    void UpdateExhaust();

    // ---- the unit ----
    const char* GetName() const override;
    int GetSide() const override { return Side(); }
    int GetObjectType() const override { return kObjectType; }
    VECTOR3 GetPosition() const override { return pose_.position; }
    VECTOR3 GetDirection() const override { return pose_.forward; }
    const char* GetClassName() const override { return "TRAILER"; }
    void Activate() override;
    void Deactivate() override;
    std::uint32_t GetEnemyMask() const override;
    float GetRadius() const override { return kRadius; }
    UNITFACTORYI* GetInfo() const override;
    int GetAIKind() const override { return kAiKindRoadCar; }
    bool IsAlive() const override { return false; }
    GUNTARGET* GetGunTarget() override { return &target_; }

    // ---- the gun owner ----
    VECTOR3 GetVelocity() const override;
    VECTOR3 PointToWorld(const VECTOR3& p) const override;
    VECTOR3 PointFromWorld(const VECTOR3& p) const override;
    VECTOR3 DirToWorld(const VECTOR3& d) const override;
    VECTOR3 DirFromWorld(const VECTOR3& d) const override;
    int GetAIQuality() const override { return 6; }

protected:
    friend class ROADCAR;
    void ActivateTrailer();
    void DeactivateTrailer();
    void RemoveSmokes();

    CARINFO& type_;
    ROADCAR* leader_ = nullptr;
    bool active_ = false;
    int chainPlace_ = 0;
    CAR_POSE pose_;
    BRIDGE_CURSOR cursor_;
    CAR_TARGET target_;
    CAR_LAST_ATTACKER lastAttacker_;
    int trailerLossNumber_ = -1;
    SMOKE_INTERFACE* exhaust_ = nullptr;
    SMOKE_INTERFACE* wreckSmoke_ = nullptr;
    std::vector<std::unique_ptr<CARGUN>> guns_;
    std::vector<std::unique_ptr<CARGUNNER>> gunners_;
};

class ROADCAR final : public TRAILER, public MSNGROUPOBJECT {
public:
    static constexpr int kStateBytes = 22;
    static constexpr int kCreationBytes = 2;

    explicit ROADCAR(CARINFO& type);
    ~ROADCAR() override;

    CONVOY* Convoy() const { return convoy_; }
    int TrailerCount() const { return trailerCount_; }
    TRAILER* TrailerAt(int i) const { return i >= 0 && i < trailerCount_ ? trailers_[i] : nullptr; }
    const CAR_DRIVE& Drive() const { return drive_; }
    float& throttle() { return drive_.throttle; }
    float& steering() { return drive_.steering; }
    float Speed() const { return drive_.speed; }
    float TurnRate() const { return drive_.turnRate; }
    bool LeaderFlag() const { return leaderFlag_; }
    // The network layer's count of steps a replica may still extrapolate.
    int extrapolation = 0;

    // False for the car itself and a fourth trailer.
    bool AttachTrailer(TRAILER& trailer);
    void DetachTrailer(TRAILER& trailer);
    // Destroys the hitched trailers, the last first.
    void DestroyTrailers();
    // The motion of dt seconds: the speeds, the car along its y axis, the
    // trailers behind it.
    void Step(float dt);
    // Back onto the ground, its target registration moved and, in a convoy,
    // its mission-group link moved into the convoy's group.
    void SettleOnGround();
    // Moved across by the shift (its height from the ground or deck).
    void ShiftOnGround(const VECTOR3& shift);
    // The regulation: the top task updates the car's controls.
    void Regulate();
    // One moving step (0.02 s): false once the car is dead.
    bool MovingUpdate();
    // The engine's running sound (sound 29, following the car) starts above
    // 4 km/h either way and stops below 1 km/h.
    void UpdateEngineSound();
    bool EngineSounding() const;
    static constexpr int kEngineSound = 29;

    // ---- network ----
    // Byte 0: kind 5 | side << 4; byte 1: the type's object number.
    std::array<std::uint8_t, kCreationBytes> CreationRecord() const;
    std::array<std::uint8_t, kStateBytes> PackState() const;
    // False (nothing changed) for a record too short or whose direction is
    // no direction; the controls are held to -1..1.
    bool ReceiveState(const std::uint8_t* record, std::size_t size);
    void Extrapolate(int steps);
    // A local car's state to its session record (kind < 0: the frame packer).
    void SendState(int kind = -1);
    bool ApplyNetState(const std::uint8_t* state, int length) override;
    // ---- the mission-group member ----
    // Due when the car has its session record and its send interval passed
    // (the interval it shares with its own state sends).
    bool StateReportDue() override;
    // Its state to the session with the group value as its kind (-1: the
    // frame's packer); whether it has a network number.
    bool AnnounceState(int groupValue) override;
    void NetStep() override { Step(kCarStep); }
    // The shown place eased toward the last state, on the ground.
    void NetBlend() override;
    // The target word of damage to one of its vehicles: its number, or for
    // a trailer its number | (place + 1) << 10.
    std::uint32_t DamageTarget(const TRAILER& vehicle) const;

    // ---- the unit ----
    const char* GetClassName() const override { return "CAR"; }
    void Activate() override;
    void Deactivate() override;
    bool IsAlive() const override { return !IsRemote(); }
    VECTOR3 GetVelocity() const override { return velocity_; }

private:
    friend class CONVOY;
    void PlaceTrailerBehind(int i);
    void StopEngineSound();
    struct ENGINE_SOUND;
    std::unique_ptr<ENGINE_SOUND> engineSound_;

    CONVOY* convoy_ = nullptr;
    TRAILER* trailers_[kMaxTrailers] = {};
    int trailerCount_ = 0;
    CAR_DRIVE drive_;
    VECTOR3 velocity_{0.0f, 0.0f, 0.0f};
    bool leaderFlag_ = false;
    bool receivedState_ = false;
};

// The road car whose unit part this is (class "CAR"), or null.
ROADCAR* AsRoadCar(UNITI* unit);
// The active road cars, in activation order.
const std::vector<ROADCAR*>& ActiveRoadCars();

}  // namespace AI
