#pragma once

// One tank: a game object of the world (object type 3, network class 3),
// a computer unit that takes tasks, a gun owner (its hull guns and its
// turret), a ground target of its side (its target part, `Target()`, the
// unit's gun target), hit points and armour by zone, and the motion law that
// turns the throttle and steering its tasks or the player write into motion
// on the ground. The guns a type fits to this tank (by its place among the tanks
// built of the type) are made with their gunners: mount kind 1 on the hull,
// the others on the turret; hull and turret guns take crew quality 6, the
// anti-aircraft guns the tank's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/framework/unit.h"
#include "ai/ground/unit_obstacle.h"
#include "ai/guns/gun_target.h"
#include "ai/guns/gunner.h"
#include "units/roads/road_map.h"
#include "units/tanks/tank_motion.h"
#include "units/tanks/tank_turret.h"
#include "units/unit_life.h"

namespace AI {

class TANKGROUP;

// The ground a tank stands on: the height and normal under a point,
// whether a road runs there and the bridge deck there (none by default; the
// cursor is the tank's own bridge search). No ground installed: flat at
// height 0.
class TANK_GROUND {
public:
    virtual float HeightAt(float x, float y, VECTOR3& normal) const = 0;
    virtual bool OnRoad(float x, float y) const = 0;
    virtual bool DeckAt(BRIDGE_CURSOR& /*cursor*/, float /*x*/, float /*y*/, float& /*height*/) const {
        return false;
    }

protected:
    ~TANK_GROUND() = default;
};
void InstallTankGround(const TANK_GROUND* ground);

// "TankAIQ": the crew quality every tank reports (1 until set).
int TankAIQSetting();
void SetTankAIQSetting(int value);

// "SendAICoord": 0 keeps tank states from being sent (1 until set).
int SendAICoordSetting();
void SetSendAICoordSetting(int value);

class TANK final : public GAME_UNIT, public GUNOWNER {
public:
    static constexpr int kCountries = 5;  // United States, Great Britain, Soviet Union, Germany, Japan
    static constexpr int kObjectType = 3;
    static constexpr int kNetworkKind = 3;
    static constexpr std::int32_t kSendCountdown = 15000;

    // builtSoFar: how many tanks of the type were built before this one
    // (which guns it gets); side -1: the type's country.
    TANK(const TANK_TYPE_RECORD& type, const VECTOR3& position, const VECTOR3& direction,
         std::uint32_t builtSoFar = 0, int side = -1);
    // A copy of a tank simulated elsewhere: the guns whose gun numbers are
    // set in gunNumbers (bit g for number g) whatever its place in the type.
    struct REMOTE {
        std::uint32_t gunNumbers = 0;
        int side = 0;
    };
    TANK(const TANK_TYPE_RECORD& type, const REMOTE& remote);
    ~TANK() override;
    TANK(const TANK&) = delete;
    TANK& operator=(const TANK&) = delete;

    const TANK_TYPE_RECORD& Type() const { return type_; }
    TANKTURRET& Turret() { return turret_; }
    const TANKTURRET& Turret() const { return turret_; }
    const std::vector<std::unique_ptr<TANKGUN>>& Guns() const { return guns_; }
    const std::vector<std::unique_ptr<GUNNER>>& Gunners() const { return gunners_; }
    const TANK_MOTION& Motion() const { return motion_; }

    // Puts the tank on the ground at p facing d; level on a road.
    void PlaceAt(const VECTOR3& p, const VECTOR3& d);
    // One 0.02 s motion step, then back on the ground; false once dead.
    // The first step of a dead tank takes it out of the ground targets
    // (whoever aims at it drops it) and stops and disables its guns.
    bool Step();

    float throttle = 0;  // -1 full reverse .. 1 full forward
    float steering = 0;  // -1 .. 1, positive clockwise
    std::int32_t hitPoints = 0;
    std::int32_t sendCountdown = 0;  // the network state goes when it reaches 0
    std::string name;                // the unit's name in the status line
    bool leader = false;             // the first tank of its group
    int netGroupNumber = -1;         // the group a remote tank's creation record named
    VECTOR3 lastSentPosition{0, 0, 0};

    // Alive while it has hit points (a remote tank too); IsAlive, the
    // unit's, answers whether it takes tasks.
    bool HasHitPoints() const { return hitPoints > 0; }
    // Writes the motion of a received state (speed and turn rate per step).
    void SetMotionRates(float speed, float turnRate);
    // Hit points lost, in percent of the type's.
    int DamagePercent() const;
    // The armour a hit of the zone meets at p (tank space; zone 2 the turret's).
    float ArmourAt(int zone, const VECTOR3& p) const;
    // Who struck a hit: the shooter's side, whether a player shot, the
    // weapon (numbered from 1; 0 a contact) and the player's number (-1 none).
    struct ATTACKER {
        int side = 0;
        bool isPlayer = false;
        int weaponIndex = 0;
        int playerNumber = -1;
    };
    // The hit's excess over the armour takes hit points; below 1 nothing
    // happens and false is answered. A player's hit that counts logs its
    // line in the tanks' event log. A remote tank in an online session
    // takes nothing itself: a player's hit goes to the session as damage
    // to its network number, which the owner takes as a unit event.
    bool ApplyDamage(int zone, const VECTOR3& p, float amount, const ATTACKER* attacker = nullptr);
    // The server's report of damage done to this tank by another's player.
    void OnUnitEvent(int value, GAME_OBJECT* other, int kind) override;
    // Who struck the last hit that counted (an attacker named with it, or
    // the server's report: weapon -1), for the kill's credit.
    struct LAST_ATTACKER {
        bool known = false;
        int weaponIndex = -1;
        int side = -1;
        int playerNumber = -1;
    };
    const LAST_ATTACKER& LastAttacker() const { return lastAttacker_; }
    bool LossAttacker(UNIT_ATTACKER& attacker) const override;
    // The status line: name, side, throttle, steering, damage, km/h, turn rate, tasks.
    std::string StatusText(int taskKind, int groupTaskKind) const;
    // The same with the kinds of its own and its group's top tasks.
    std::string StatusText() const;

    // Into the ground targets (gunners of other sides may pick it) and out
    // (its gunners and the units' watchers are told).
    void RegisterTarget();
    void UnregisterTarget();

    // ---- the tank as a unit ----
    const char* GetName() const override { return name.c_str(); }
    const char* GetClassName() const override { return "TANK"; }
    VECTOR3 GetPosition() const override { return motion_.position; }
    VECTOR3 GetDirection() const override { return motion_.forward; }
    float GetRadius() const override { return radius_; }
    // A remote tank takes no tasks.
    bool IsAlive() const override { return !IsRemote(); }
    GUNTARGET* GetGunTarget() override { return &target_; }
    UNITI* GetGroup() const override;
    UNITI* GetNextMember() const override;
    TANKGROUP* Group() const { return group_; }
    // Set by the group it joins and leaves.
    void SetGroup(TANKGROUP* group) { group_ = group; }
    GUNTARGET& Target() { return target_; }
    const GUNTARGET& Target() const { return target_; }
    int GetObjectType() const override { return kObjectType; }
    // Into the world: sent at once, placed, a ground target and an obstacle
    // with full hit points; out: the idle task, the loss reported, out of
    // the targets and obstacles.
    void Activate() override;
    void Deactivate() override;
    bool IsActive() const { return active_; }

    // ---- network ----
    // A copy takes a received state; false when refused.
    bool ApplyNetState(const std::uint8_t* state, int length) override;
    void NetStep() override { Step(); }
    // The mission group number the creation record names (-1: none).
    int groupNumber = -1;

    // ---- the tank as the owner of its hull guns and turret ----
    VECTOR3 GetVelocity() const override { return motion_.velocity; }
    VECTOR3 PointToWorld(const VECTOR3& p) const override;
    VECTOR3 PointFromWorld(const VECTOR3& p) const override;
    VECTOR3 DirToWorld(const VECTOR3& d) const override;
    VECTOR3 DirFromWorld(const VECTOR3& d) const override;
    std::uint32_t GetEnemyMask() const override;
    int GetSide() const override { return Side(); }
    int GetAIQuality() const override { return TankAIQSetting(); }

    // The point guns aim at: above the position by the aim height.
    VECTOR3 AimPoint() const;
    // Its footprint among the ground obstacles (filed while active): half
    // its hull's width and length until it is given its model's box.
    const UNIT_OBSTACLE& Obstacle() const { return obstacle_; }
    // The footprint of its model's box (centre in the model's frame, half
    // extents across and along).
    void SetFootprint(float centreX, float centreY, float halfAcross, float halfAlong);
    // Moved to the nearest place where its footprint overlaps no filed
    // obstacle (where a new tank stands).
    void MoveToFreePlace();

private:
    // What guns see of the tank: its aim point, armour, side and value.
    struct TARGET final : GUNTARGET, GRDTARGET {
        explicit TARGET(TANK& t) : tank(t) {}
        float GetRadius() const override { return tank.radius_; }
        float GetArmour() const override { return static_cast<float>(tank.type_.Armour(0)); }
        float GetHeight() const override { return tank.motion_.position.z; }
        VECTOR3 GetPosition() const override { return tank.AimPoint(); }
        VECTOR3 GetDirection() const override { return tank.motion_.forward; }
        VECTOR3 GetVelocity() const override { return tank.motion_.velocity; }
        std::uint32_t GetSideMask() const override;
        int GetValue() const override;
        UNITI* AsUnit() const override { return &tank; }
        GUNTARGET& GetGunTarget() override { return *this; }
        TANK& tank;
    };

    void Fit(int index, const TANK_GUN_RECORD& record);
    void FallSilent();
    void FitGuns(std::uint32_t builtSoFar);

    const TANK_TYPE_RECORD& type_;
    TANK_MOTION motion_;
    TANKTURRET turret_;
    TARGET target_;
    std::vector<std::unique_ptr<TANKGUN>> guns_;
    std::vector<std::unique_ptr<GUNNER>> gunners_;
    std::unique_ptr<NETGUNNER> netGunner_;
    TANKGROUP* group_ = nullptr;
    bool active_ = false;
    bool silent_ = false;  // dead: out of the targets, its guns disabled
    float radius_ = 5.0f;
    LAST_ATTACKER lastAttacker_;
    float aimHeight_ = 1.2f;
    BRIDGE_CURSOR bridges_;
    UNIT_OBSTACLE obstacle_;
};

// The tank a unit is (its class name "TANK"), or null.
TANK* AsTank(UNITI* unit);

}  // namespace AI
