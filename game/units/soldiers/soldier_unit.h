#pragma once

// One soldier: a computer unit (its task stack and legion), its own gun
// (the soldier is the GUNBASE its gunner works and the owner it is fixed
// to), a ground target of its side, hit points after armour, a lifetime of
// 45000 + r ticks, the motion law under its throttle and steering, standing
// on the ground or a bridge's deck, the walk animation of its model and its
// network records.

#include <cstdint>
#include <memory>
#include <string>

#include "ai/framework/unit.h"
#include "ai/guns/gun_base.h"
#include "ai/guns/gun_target.h"
#include "ai/guns/gunner.h"
#include "mission/core/mission_groups.h"
#include "units/roads/road_map.h"
#include "units/soldiers/soldier_animation.h"
#include "units/soldiers/soldier_motion.h"
#include "units/soldiers/soldier_records.h"
#include "units/tanks/tank_unit.h"
#include "units/unit_attacker.h"
#include "units/unit_life.h"

class INTERFACE_OBJECT;

namespace AI {

class LEGION;
class SOLDIER;
class SOLDIER_TYPE;

// The ground soldiers stand on (the loaded world's by default); null: the
// world's again.
void SetSoldierGround(const TANK_GROUND* ground);
const TANK_GROUND& SoldierGround();

// What a soldier shows of itself in the world: its model placed each step,
// and the key tracks its walk drives (null: none). The program's body is
// its type's model in the world's scene.
class SOLDIER_BODY {
public:
    virtual ~SOLDIER_BODY() = default;
    virtual void Place(const VECTOR3& position, const VECTOR3& forward, const VECTOR3& up) = 0;
    virtual SOLDIER_ANIMATION_TRACKS* Tracks() = 0;
    virtual INTERFACE_OBJECT* Object() = 0;
    // The parts of the model that follow the soldier's gun (its muzzle
    // fire); they live no longer than the body, the gun outlives it.
    virtual void AttachGun(GUNBASE& /*gun*/) {}
};
// Makes the body of a new soldier of the type; none installed: no body.
using SOLDIER_BODY_MAKER = std::unique_ptr<SOLDIER_BODY> (*)(const SOLDIER_TYPE& type);
void SetSoldierBodyMaker(SOLDIER_BODY_MAKER maker);

// Where the soldiers' rounds go: a rifle bullet from the start along the
// direction, of the shooter's side, flying as far as the gun's range.
class SOLDIER_ROUND_MAKER {
public:
    virtual void MakeRound(const GUN_PARAMS& gun, const VECTOR3& start, const VECTOR3& direction,
                           const VECTOR3& ownerVelocity, int side) = 0;

protected:
    ~SOLDIER_ROUND_MAKER() = default;
};
// None installed: rounds are only counted.
void SetSoldierRoundMaker(SOLDIER_ROUND_MAKER* maker);
SOLDIER_ROUND_MAKER* SoldierRoundMaker();

// A local soldier's gunner: a ground target within 850 of a point 50 ahead,
// else an aircraft within 400 of a point 100 ahead.
class SOLDIERGUNNER final : public GUNNER {
public:
    SOLDIERGUNNER(GUNBASE& gun, const GUNTARGET* self) : GUNNER(gun), self_(self) {}
    GUNTARGET* FindTarget(GUNBASE& gun) override;

protected:
    void Dispose() override {}

private:
    const GUNTARGET* self_;
};

// The soldier is its own gun: the GUNBASE part is mounted on the soldier's
// own GUNOWNER part. Its regulation (REGULABLE<GUNBASE>::Regulate) runs the
// gun's gunner and sound from the program-wide list; the soldier's own
// per-frame step is RegulateUnit.
class SOLDIER final : public GAME_UNIT, public GUNOWNER, public MSNGROUPOBJECT, public GUNBASE {
public:
    static constexpr int kGameObjectType = 17;
    static constexpr int kLifetimeTicks = 45000;
    static constexpr float kStep = 0.02f;
    static constexpr int kStepMilliseconds = 20;

    // A soldier of the type at the position facing +y (not yet active);
    // remote: a copy of a soldier simulated elsewhere.
    SOLDIER(SOLDIER_TYPE& type, const VECTOR3& position, bool remote = false);
    ~SOLDIER() override;

    SOLDIER_TYPE& Type() const { return type_; }
    const SOLDIER_MOTION& Motion() const { return motion_; }
    SOLDIER_MOTION& MotionState() { return motion_; }
    // The soldier as its gun (the GUNBASE part).
    GUNBASE& Gun() { return *this; }
    const GUNBASE& Gun() const { return *this; }
    // Rounds the gun made, counted also without a round maker.
    int RoundsMade() const { return roundsMade_; }
    SOLDIER_ANIMATION& Animation() { return animation_; }
    const SOLDIER_ANIMATION& Animation() const { return animation_; }
    SOLDIER_BODY* Body() const { return body_.get(); }
    LEGION* Legion() const { return legion_; }
    bool IsActive() const { return active_; }
    std::int32_t HitPoints() const { return hitPoints_; }
    void SetHitPoints(std::int32_t hitPoints) { hitPoints_ = hitPoints; }
    std::int32_t Lifetime() const { return lifetime_; }
    // A side outside 0..4 is ignored.
    void SetSide(int side) override;
    int DamagePercent() const;

    // ---- the unit ----
    const char* GetName() const override;
    const char* GetClassName() const override { return "SOLDIER"; }
    int GetSide() const override { return Side(); }
    int GetObjectType() const override { return kGameObjectType; }
    VECTOR3 GetPosition() const override { return motion_.position; }
    VECTOR3 GetDirection() const override { return motion_.forward; }
    std::uint32_t GetEnemyMask() const override;
    float GetRadius() const override { return radius_; }
    UNITFACTORYI* GetInfo() const override;
    UNITI* GetGroup() const override;
    UNITI* GetNextMember() const override;
    UNITI* GetPrevMember() const override;
    bool IsAlive() const override { return !IsRemote(); }
    GUNTARGET* GetGunTarget() override { return &target_; }

    // ---- the gun's owner ----
    VECTOR3 GetVelocity() const override { return motion_.velocity; }
    VECTOR3 PointToWorld(const VECTOR3& p) const override;
    VECTOR3 PointFromWorld(const VECTOR3& p) const override;
    VECTOR3 DirToWorld(const VECTOR3& d) const override;
    VECTOR3 DirFromWorld(const VECTOR3& d) const override;
    int GetAIQuality() const override { return 6; }
    // A target given to the soldier goes as the owner's event to its guns
    // (its own gun part, which tells its gunner), as for any gun owner.
    using GUNOWNER::AssignTarget;

    // ---- the gun ----
    // A round goes to the installed maker (none: only counted).
    void CreateRound(const VECTOR3& start, const VECTOR3& direction, const VECTOR3& ownerVelocity,
                     float flightTime) override;

    // Into the game (the life watchers told), a ground target with full
    // hit points; a local soldier registers with the running session under
    // its creation record. Out: the idle task, the loss reported (5 when an
    // enemy's hits killed it, else 16), out of the targets and its legion.
    void Activate() override;
    void Deactivate() override;

    // Puts the soldier at (x, y) on the ground (or a bridge's deck) facing f.
    void Place(const VECTOR3& position, const VECTOR3& facing);
    void Move(float dt);
    // Placed again at its own (x, y) and facing; its ground-target entry
    // follows, and a local member's link moves into its legion's group.
    void FollowGround();
    // Moved across by the shift, on the ground or a bridge deck.
    void ShiftOnGround(const VECTOR3& shift);
    // One 20 ms tick: a local soldier uses a tick of its life; the motion
    // step and the ground. False once it is dead or its life ran out.
    bool Tick();
    // The top task's update, then the walk animation (once a frame). Not
    // named Regulate: that is the gun part's regulation.
    void RegulateUnit();

    // The commands as accepted (AcceptedCommand); the accepted value.
    float SetThrottle(float throttle);
    float SetSteering(float steering);
    // Steers towards (x, y); true (commands 0) inside the arrival radius.
    bool SteerTo(float x, float y, float arriveRadius, float arriveSpeed, float maxThrottle);

    // energy less armour takes hit points (below 1: nothing, false); a copy
    // of a soldier simulated elsewhere takes none here.
    bool ApplyDamage(float energy, UNITI* attacker);
    // A mission shot's (with the friendly-fire test of the game object) or a
    // blast's (projectile null) energy less armour, from no unit: it takes
    // hit points the same way. A hostile shooter counts as the enemy's hit
    // for the loss; the player's hit logs its line in the program's unit
    // event log, and on a copy in an online session goes to the soldier's
    // owner (through the unit damage session) instead of being taken here.
    bool TakeHit(float energy, PROJECTILE_VIEW* projectile, const UNIT_ATTACKER* attacker = nullptr);
    UNITI* LastAttacker() const { return lastAttacker_; }
    bool LossAttacker(UNIT_ATTACKER& attacker) const override;

    // ---- network ----
    SOLDIER_STATE State() const;
    // A received state: placed, commands and values taken, gun turned and
    // fired; activated on the first.
    void ReceiveState(const SOLDIER_STATE& state);
    SOLDIER_CREATION Creation() const;
    // A copy takes a received 24-byte state; false when refused.
    bool ApplyNetState(const std::uint8_t* state, int length) override;
    // The server's direct damage: from an attacker that lives, the value off
    // the hit points; a hostile attacker is remembered.
    void OnUnitEvent(int value, GAME_OBJECT* other, int kind) override;
    // A copy's step between states.
    void NetStep() override { Tick(); }
    // The shown place eased toward the last state, on the ground.
    void NetBlend() override;
    // A local registered soldier's state goes once its send interval has
    // passed in its own 20 ms ticks (nothing while "SendAICoord" is 0);
    // kind < 0: the session's frame packer. Whether it went.
    bool SendState(int kind = -1);
    int sinceSent = 0;  // milliseconds of ticks since the last send
    // ---- as a member of its legion's mission group ----
    // Due once its send interval passed in ticks since the last report.
    bool StateReportDue() override;
    // A registered soldier's state goes with the group value as its kind
    // (-1: the frame's packer); true when it has a network number.
    bool AnnounceState(int groupValue) override;
    // The session confirmed its network object: with a dispatch key (the
    // first 0 or more, the second above 0) its number goes to the server
    // under that key.
    void OnNetConfirmed() override;
    int sinceReport = 0;  // milliseconds of ticks since the last report
    // The loss reason Deactivate reports now.
    int LossReason() const;
    int remoteGroup = -1;
    int dispatchKey[2] = {-1, -1};

    // ---- in its legion ----
    int indexInLegion = -1;
    bool leader = false;
    std::string StatusText() const;

private:
    friend class LEGION;
    void NoteLossAttacker(const UNIT_ATTACKER& attacker);
    struct TARGET final : GUNTARGET, GRDTARGET {
        explicit TARGET(SOLDIER& s) : soldier(s) {}
        float GetRadius() const override { return soldier.radius_; }
        float GetArmour() const override;
        float GetHeight() const override { return soldier.motion_.position.z; }
        VECTOR3 GetPosition() const override;
        VECTOR3 GetDirection() const override { return soldier.motion_.forward; }
        VECTOR3 GetVelocity() const override { return soldier.motion_.velocity; }
        std::uint32_t GetSideMask() const override;
        int GetValue() const override;
        UNITI* AsUnit() const override { return &soldier; }
        GUNTARGET& GetGunTarget() override { return *this; }
        SOLDIER& soldier;
    };

    SOLDIER_TYPE& type_;
    SOLDIER_MOTION motion_;
    TARGET target_;
    std::unique_ptr<SOLDIERGUNNER> gunner_;
    std::unique_ptr<NETGUNNER> netGunner_;
    std::unique_ptr<SOLDIER_BODY> body_;
    SOLDIER_ANIMATION animation_;
    BRIDGE_CURSOR bridge_;
    LEGION* legion_ = nullptr;
    UNITI* lastAttacker_ = nullptr;
    // The last hostile attacker as the loss report names it.
    UNIT_ATTACKER lossAttacker_;
    bool lossAttackerKnown_ = false;
    bool active_ = false;
    std::int32_t hitPoints_ = 0;
    std::int32_t lifetime_ = 0;
    float radius_ = 0.6f;
    float halfHeight_ = 0.9f;
    int roundsMade_ = 0;
};

// The soldier a unit is, by its class name; null for any other unit.
SOLDIER* AsSoldier(UNITI* unit);

}  // namespace AI
