#pragma once

// TRN_OBJECT: one placed ground object of a terrain world (a building,
// hangar, depot, bridge, tree, wind sock...). It is a visible interface
// object with its model and shared collision definition; it takes damage,
// burns (class 1), collapses some time after its destruction (class 2), is
// destroyed with its ruin model shown, is repaired over time and comes back.
// Wind socks (class 4) carry the wind-sock controller.
//
// Without a game server the damage is decided here; in a network game every
// hit is only reported (GROUND_OBJECT_SERVICES::QueueDamage) and the object
// changes state when the server's state arrives (ApplyDamage). What the
// object asks of the parts above the world (the session, the effects, the
// film writer, the player) goes through GROUND_OBJECT_SERVICES.

#include <cstdint>

#include "core/maths/vector.h"
#include "world/ground_units/ground_registries.h"
#include "world/objects/interface_object.h"

struct VEX_RADAR;
class VEX_RADAR_GRID;

namespace TERRAIN_WORLD {

class TRN_SCENE;
struct TRN_OBJECT_TYPE;
struct TRN_OBJECT_RECORD;
class TRN_OBJECT;

// The game definition's rules for buildings, in percent, and its switches.
struct BUILDING_RULES {
    int armour = 100;      // BuildingsArmor
    int life = 100;        // BuildingsLife
    int repairRate = 100;  // BuildingsRepairRate
    int score = 100;       // BuildingsScore
    bool invincibleAA = false;
    int buildingDamage = 0;   // share of a friendly hit the player's plane takes instead
    int friendlyDamage = 50;  // share of a friendly hit the player's plane takes
};
BUILDING_RULES& BuildingRules();

// Who fired: a plane, a gun or a unit that owns projectiles.
class GROUND_ATTACKER {
public:
    virtual ~GROUND_ATTACKER() = default;
    // Negative: nothing is reported for it.
    virtual int NetworkId() const = 0;
    virtual bool IsPlayers() const = 0;
    // The attacker itself is hit (friendly fire coming back).
    virtual void TakeHit(float /*damage*/) {}
    // A hit of the attacker counted on the object.
    virtual void OnHitCounted(TRN_OBJECT& /*object*/) {}
};

// A projectile's hit as the ground object sees it.
struct GROUND_HIT {
    float damage = 0;
    GROUND_ATTACKER* owner = nullptr;
    int side = -1;
    bool hostile = true;  // the projectile's side is hostile to the object's camp
    int shooterClass = 0;
    bool noDamage = false;
    bool shellOrBullet = false;
    int subKind = 0;
    // A bomb (with its weight, which picks the size of its explosion) and
    // whether the projectile exploded on the object.
    bool bomb = false;
    float bombWeight = 0;
    bool exploded = false;
};

class GROUND_OBJECT_SERVICES {
public:
    virtual ~GROUND_OBJECT_SERVICES() = default;
    // A game server decides the damage.
    virtual bool NetworkGame() { return false; }
    // The damage report of the game messages' batch (attacker id, or
    // -camp - 1 without an attacker).
    virtual void QueueDamage(int /*attacker*/, int /*objectNumber*/, int /*damage*/) {}
    // An effect of a kind at a point with a parameter, and a smoke point.
    virtual void ObjectEffect(int kind, const VECTOR3& point, int parameter);
    // The hit effect and sound on the object (point in its model's frame).
    virtual void HitEffect(INTERFACE_OBJECT& object, int kind, int hitKind, const VECTOR3& point,
                           int ownSide);
    virtual void SmokeEffect(const VECTOR3& /*point*/, int /*seconds*/, int /*kind*/) {}
    // The film records of a destroyed and of a burning object.
    virtual void FilmDestroyed(int /*number*/, int /*on*/) {}
    virtual void FilmBurning(int /*number*/, int /*on*/) {}
    // The player destroyed the object (score and event log).
    virtual void PlayerDestroyed(TRN_OBJECT& /*object*/) {}
    // The object's looping burning sound starts (on) or stops.
    virtual void BurningSound(TRN_OBJECT& /*object*/, bool /*on*/) {}
    // The player's plane as the attacker of a burning object (null: none).
    virtual GROUND_ATTACKER* PlayerAttacker() { return nullptr; }
    // The blast of a burnt-out object, credited to who set it burning (or
    // to that camp): through the running mission's hook when one is set,
    // else over the world's ground objects (TRN_OBJECT::BlastSurroundings).
    virtual void ExplodeBurntObject(TRN_OBJECT& object, GROUND_ATTACKER* attacker, int attackerCamp);

    // The stand-in until the owner installs its own (local play, effects
    // through the engine's effects).
    static GROUND_OBJECT_SERVICES& Current();
    static void SetCurrent(GROUND_OBJECT_SERVICES* services);
};

// The running mission's blast of a burnt-out object, over its object grids
// (planes too); the shell sets it, null leaves the world's own blast.
using BURNT_OBJECT_BLAST = void (*)(TRN_OBJECT& object, GROUND_ATTACKER* attacker, int attackerCamp);
void SetBurntObjectBlast(BURNT_OBJECT_BLAST blast);

class TRN_OBJECT : public INTERFACE_OBJECT, public GROUND_TARGET, public GROUND_OBSTACLE {
public:
    enum CLASS { kPlain = 0, kBurns = 1, kCollapses = 2, kWindSock = 4 };
    enum TIMER { kBurningOver = 1, kCollapse = 2 };
    static constexpr std::uint32_t kBurnTime = 10000;
    static constexpr std::uint32_t kCollapseDelay = 15000;
    static constexpr int kObjectKind = 13;

    // The model placed at the record, its collision definition from the
    // model's name. A production number of an unknown kind is fatal.
    TRN_OBJECT(int number, const TRN_OBJECT_RECORD& record, const TRN_OBJECT_TYPE& type, TRN_SCENE* scene);
    // Scenery only (a runway's model): placed at the record, in no list and
    // no registry, with no radar, production or side.
    struct DECORATION {};
    TRN_OBJECT(DECORATION, int number, const TRN_OBJECT_RECORD& record, const TRN_OBJECT_TYPE& type);
    ~TRN_OBJECT() override;
    // The decoration's model matrix: x = direction x up, y = up x x, z = up
    // (each normalised), then the position.
    static MATRIX4 DecorationMatrix(const TRN_OBJECT_RECORD& record);
    bool IsDecoration() const { return decoration_; }

    // ---- to the guns: a ground target ----
    float TargetRadius() const override;
    float TargetArmour() const override;
    VECTOR3 AimPoint() const override;
    unsigned SideBits() const override;
    int Priority() const override;
    // ---- to ground movement: an obstacle ----
    VECTOR3 ObstacleDirection() const override;
    VECTOR3 ObstacleCentre() const override;
    VECTOR3 ObstacleHalfExtents() const override;
    // The shown model's box (collision bounds, else the model's own).
    void Bounds(float (&lo)[3], float (&hi)[3]) const;

    int GetObjectType() const override { return kObjectKind; }

    // 1 when the damage counted, 0 when refused.
    int TakeDamage(float damage, GROUND_ATTACKER* attacker, int attackerCamp);
    // A projectile's hit: friendly fire and the projectile's own rules first.
    int OnProjectileHit(const GROUND_HIT& hit);
    // A projectile striking the object at a point of its model's frame: the
    // explosion or hit effect, then the hit's damage (OnProjectileHit).
    int OnHit(const GROUND_HIT& hit, int hitKind, const VECTOR3& localPoint);
    virtual int Destroy(int quiet);
    virtual int Restore();
    // The camp the object now serves: its radar's and production's camp,
    // its gunners told to drop it, its flags showing the camp.
    virtual void SetSide(int camp);
    // The film's word that the object burns or stops burning: its burning
    // sound (one at most).
    void StartBurningSound();
    void StopBurningSound();
    bool BurningSoundPlays() const { return burningSound_; }
    // A played film's word that the object lies in ruins or stands whole:
    // its destroyed state and the ruin model shown or hidden, and nothing
    // of the mission's (no film records, targets, production, radar or
    // timers; a film plays outside any mission).
    void ShowFilmDestroyed(bool destroyed);
    // A state from the server: age in units of 1024 ms.
    void ApplyDamage(int destroyed, int age, int burning);
    // The repair of one frame step (ms); restored and out of the damaged
    // list once the damage is gone.
    void RepairStep(std::uint32_t frameStep);
    // Repairs every damaged object by one frame step.
    static void RepairDamaged(std::uint32_t frameStep);
    static int DamagedCount();
    // The object of a number (its record's index) in the loaded world; null
    // when there is none (the server's messages name objects this way).
    static TRN_OBJECT* Find(int number);

    int Number() const { return number_; }
    int Camp() const;
    TRN_SCENE* Scene() const { return scene_; }
    const TRN_OBJECT_TYPE& Type() const { return *type_; }
    bool IsDestroyed() const { return destroyed_; }
    // The object's radar in the world's radar grid, or null.
    const VEX_RADAR* Radar() const { return radar_; }
    bool IsDamaged() const { return damaged_; }
    bool IsTree() const { return tree_; }
    bool TimerPending() const { return pendingTimer_; }
    bool IsRuinShown() const { return ruinShown_; }
    float Damage() const { return damage_; }
    float AimHeight() const { return aimHeight_; }
    int SmokeKind() const { return smokeKind_; }
    int DestructionKind() const { return destructionKind_; }
    VECTOR3 Position() const { return position_; }
    // The strength after BuildingsLife.
    int ScaledStrength() const;
    // The strength of its blast when burnt out: BuildingsLife x its type's
    // value / 100, in integers.
    int BlastStrength() const;
    // The blast's damage at a distance: strength x 10 / (1 + 0.0075 d^2),
    // none beyond 300.
    static float BlastDamage(int strength, float distance);
    static constexpr float kBlastReach = 300.0f;
    // Every other ground object of the world within the blast's reach takes
    // its damage at its distance, credited to the attacker (or the camp).
    void BlastSurroundings(GROUND_ATTACKER* attacker, int attackerCamp);
    // Who set it burning, kept until the burn is over.
    bool AttackerLinked() const { return attackerLinked_; }

private:
    // The anti-aircraft rule and friendly shooters of classes 3 to 5.
    bool RefusesShooter(const GROUND_HIT& hit) const;
    VECTOR3 WorldPoint(const VECTOR3& localPoint) const;
    void StartBurning(GROUND_ATTACKER* attacker, int attackerCamp = -1);
    std::uint32_t OnTimer(int code);
    // The ruin model shown (on) or the intact one.
    void ShowRuin(bool on);
    // The shown model's flag textures switched to the camp's frame.
    void ShowFlags(int camp);
    void JoinDamaged();
    void LeaveDamaged();
    // Value x BuildingsScore / 100 above 1: the guns may take it as a target.
    bool WorthTargeting() const;
    void RegisterAsTarget();
    // The obstacle's bounds changed (ruin shown or hidden).
    void RefileObstacle();

    int number_;
    const TRN_OBJECT_TYPE* type_;
    TRN_SCENE* scene_;
    VECTOR3 position_;
    bool damaged_ = false;
    bool burningSound_ = false;
    bool tree_ = false;
    int smokeKind_ = 0;
    int destructionKind_ = 0;
    bool destroyed_ = false;
    float damage_ = 0;
    float aimHeight_ = 0;
    bool pendingTimer_ = false;
    bool ruinShown_ = false;
    bool decoration_ = false;
    VEX_RADAR* radar_ = nullptr;
    VEX_RADAR_GRID* radarGrid_ = nullptr;
    // The attacker linked while it burns, as an identity (the plane or gun
    // itself may be gone when the burn ends).
    bool attackerLinked_ = false;
    int attackerId_ = -1;
    bool attackerPlayers_ = false;
    int attackerCamp_ = -1;
};

}  // namespace TERRAIN_WORLD
