#pragma once

// One rail car of a train, a locomotive or a wagon: a gun owner and ground
// target of its side with its type's guns and gunners, hit points and cargo
// of one kind. It never moves by itself: its train adds the same distance to
// every car's position on the line and the car then places itself there.
// A dead car burns; a dead locomotive's fire going out blows the wagons up
// one a second, then the train goes. "damage" (the ai command tree) damages
// or repairs the selected car; "VanAIQ" is every car's crew quality.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/framework/alarm.h"
#include "ai/guns/gun_target.h"
#include "ai/guns/gunner.h"
#include "mission/core/mission_groups.h"
#include "units/roads/road_map.h"
#include "units/tanks/tank_guns.h"
#include "units/trains/van_type_record.h"
#include "units/unit_attacker.h"
#include "world/ground_units/ground_registries.h"

class INTERFACE_OBJECT;
class PROJECTILE_VIEW;

namespace AI {

class TRAIN;

// "VanAIQ" (1 until set) and "VanUseRes" (read by nothing).
int VanAIQSetting();
void SetVanAIQSetting(int value);

// A rail car's gun: rounds go where the tanks' shells go.
class VANGUN : public TANKGUN {
public:
    explicit VANGUN(const VAN_GUN_RECORD& record);
};

// Looks up for an aircraft within 800 (to 800 above) before a ground target
// within 400 that the gun can reach.
class VANGUNNER1 : public GUNNER {
public:
    VANGUNNER1(GUNBASE& gun, const GUNTARGET* self) : GUNNER(gun), self_(self) {}
    GUNTARGET* FindTarget(GUNBASE& gun) override;

protected:
    void Dispose() override {}

private:
    const GUNTARGET* self_;
};

class RAILCAR final : public GUNOWNER,
                      public GUNTARGET,
                      public GRDTARGET,
                      public ALARM,
                      public MSNGROUPOBJECT,
                      public GROUND_OBSTACLE {
public:
    // ---- as mission group member (the first car speaks for its train) ----
    bool StateReportDue() override;
    // The train's state sent with the group value as its kind (-1: the
    // frame's packer); whether the train has a network number.
    bool AnnounceState(int groupValue) override;

    static constexpr int kObjectType = 2;

    // A car of the type at a place on the line (placed there), in no train yet.
    RAILCAR(const VAN_TYPE& type, const ROADPOS& position);
    ~RAILCAR() override;

    const VAN_TYPE& Type() const { return type_; }
    const VAN_TYPE_RECORD& Record() const { return type_.record; }
    TRAIN* Train() const { return train_; }
    const char* Name() const { return type_.name.c_str(); }

    ROADPOS position;
    std::int32_t hitPoints = 0;
    std::int32_t cargo = 0;
    // Waiting for its timed blast after the locomotive died.
    bool doomed = false;
    int place = -1;       // in its train, 0 the first car
    bool leader = false;  // the train's locomotive, or its first car
    bool remote = false;
    int side = -1;
    // The car's rows: right, forward, up, position.
    VECTOR3 right{1, 0, 0}, forward{0, 1, 0}, up{0, 0, 1}, at{0, 0, 0};
    // The world's object of the car (its model), null when none.
    INTERFACE_OBJECT* worldObject = nullptr;

    bool IsActive() const { return active_; }
    bool IsAlive() const { return hitPoints > 0; }
    float CarLength() const { return Record().FrontLength() + Record().RearLength() + 1.0f; }
    int DamagePercent() const;

    // Puts the car where its line position lies on the current map.
    void PlaceOnRail();
    // Damage up to 0.5 does nothing; a car of a train dying loses its cargo,
    // marks itself dead and (unless quiet) starts burning.
    void TakeDamage(float amount, bool quiet);
    void StartWreckEffects();
    void StopBurning();
    void Kill() { TakeDamage(2.0f * static_cast<float>(Record().HitPoints()), false); }
    void Repair();
    // supply: per cargo kind, what the station gives (negative: takes). The
    // car loads its own kind up to its capacity; the supply left of that kind.
    int LoadCargo(std::int32_t supply[3]);
    // A hit of the amount less the armour (false under 1); a projectile's
    // hit the friendly-fire test of the car's side refuses does nothing. An
    // attacker becomes the last attacker (a player's hit is logged); a
    // replica's damage goes online to the server as the car's part of its
    // train, which reports it back to the owner.
    bool ApplyDamage(float amount, int weaponIndex = 0, const UNIT_ATTACKER* attacker = nullptr,
                     PROJECTILE_VIEW* projectile = nullptr);
    // The server's report of damage to the car (0 or less: this car, n > 0:
    // the train's car n after the first; beyond the cars: ignored), nothing
    // without an attacker: the attacker recorded, the damage taken.
    void OnKillReport(float damage, const UNIT_ATTACKER* attacker, int carsAfterFirst);
    const UNIT_LAST_ATTACKER& LastAttacker() const { return lastAttacker_; }
    // The number the server's damage report names the car by: its train's
    // network number, the car's place above its low ten bits.
    std::uint32_t DamageTarget() const;

    void Activate();
    void Deactivate();
    std::string StatusText() const;

    // ---- as gun owner ----
    VECTOR3 GetVelocity() const override { return VECTOR3{0, 0, 0}; }
    VECTOR3 PointToWorld(const VECTOR3& p) const override;
    VECTOR3 PointFromWorld(const VECTOR3& p) const override;
    VECTOR3 DirToWorld(const VECTOR3& d) const override;
    VECTOR3 DirFromWorld(const VECTOR3& d) const override;
    std::uint32_t GetEnemyMask() const override;
    int GetSide() const override { return side; }
    int GetAIQuality() const override { return VanAIQSetting(); }
    const std::vector<std::unique_ptr<VANGUN>>& Guns() const { return guns_; }

    // ---- as gun target ----
    float GetRadius() const override { return radius_; }
    float GetArmour() const override { return Record().Armour(); }
    float GetHeight() const override { return at.z; }
    VECTOR3 GetPosition() const override;
    VECTOR3 GetDirection() const override { return forward; }
    std::uint32_t GetSideMask() const override { return 1u << (static_cast<std::uint32_t>(side) & 31u); }
    int GetValue() const override;
    UNITI* AsUnit() const override { return nullptr; }
    GUNTARGET& GetGunTarget() override { return *this; }

    // ---- as obstacle of ground movement (filed while active, re-filed as
    // it moves): its 3 m wide box from its rear to its front ----
    VECTOR3 ObstacleDirection() const override;
    VECTOR3 ObstacleCentre() const override;
    VECTOR3 ObstacleHalfExtents() const override;
    bool IsObstacleFiled() const { return obstacleFiled_; }

    // ---- as alarm ----
    void OnAlarm() override;
    void OnUnqueued() override { doomed = false; }

private:
    friend class TRAIN;
    std::uint32_t Bit() const { return place >= 0 && place < 32 ? 1u << place : 0u; }
    void FileObstacle();
    void DropObstacle();

    const VAN_TYPE& type_;
    TRAIN* train_ = nullptr;
    bool active_ = false;
    float radius_ = 5.0f;
    bool obstacleFiled_ = false;
    UNIT_LAST_ATTACKER lastAttacker_;
    std::vector<std::unique_ptr<VANGUN>> guns_;
    std::vector<std::unique_ptr<GUNNER>> gunners_;
};

// The active rail cars of the program, in the order they became active.
const std::vector<RAILCAR*>& ActiveRailCars();

// The rail car the "damage" command acts on (null: none selected).
void SelectRailCar(RAILCAR* car);
RAILCAR* SelectedRailCar();
// "damage n": n < 1 repairs the selected car, else damages it by n; false
// when no car is selected.
bool DamageSelectedRailCar(int amount);

}  // namespace AI
