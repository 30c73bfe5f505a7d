#pragma once

// One ship or submarine (a type whose name holds "uboat"): a gun owner with
// a gun and gunner per mount of its hull's groups, a ground target of its
// side, its motion from engine and rudder, its cargo, and, when it is
// simulated here, its flooding damage model fed its pose each step: a
// full step when the model asks for one, else the cheap step. Hits take the
// type's armour off and reach the damage model; the boxes' states become
// smokes and burning sounds; a doomed ship is dead (no target, guns off),
// starts sinking and is gone once deeper than its radius + 10. A network
// copy has no damage model and follows the states it receives.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/ground/unit_obstacle.h"
#include "ai/guns/gun_target.h"
#include "units/ships/ship_damage.h"
#include "units/ships/ship_guns.h"
#include "units/ships/ship_motion.h"

class OBJECT;

namespace AI {

struct SHIPINFO;
class SHIP;
class SHIP_DECK;
class SHIP_RADAR;

// "ShipAIQ": the crew quality of every ship's gunners (1 until set).
int ShipAIQSetting();
void SetShipAIQSetting(int value);

// The game clock the ships' damage models run on (the game time unless set).
using SHIP_CLOCK = std::uint32_t (*)();
void SetShipClock(SHIP_CLOCK clock);
std::uint32_t ShipNow();

class MY_SHIP_DAMAGE final : public SHIP_DAMAGE_RODO {
public:
    MY_SHIP_DAMAGE(const SHIP_BOX_PARAMS& params, const SHIP_SECTIONS_DESC& desc, SHIP& ship);
    void OnBoxState(int state, int box, int start, const VECTOR3& point) override;
    void OnSunk() override;

private:
    SHIP& ship_;
};

class SHIP final : public GUNOWNER, public GUNTARGET, public GRDTARGET {
public:
    static constexpr int kCountries = 5;
    static constexpr int kSmokes = 8;
    // The damage boxes, each with its smoke entry the session shares.
    static constexpr int kBoxes = 4;
    static constexpr int kEngineSound = 54;
    static constexpr int kSinkSound = 86;

    // replica: a network copy (no damage model, no guns fire here).
    SHIP(SHIPINFO& type, const VECTOR3& position, const VECTOR3& direction, bool replica = false);
    ~SHIP();
    SHIP(const SHIP&) = delete;
    SHIP& operator=(const SHIP&) = delete;

    SHIPINFO& Type() const { return type_; }
    const SHIP_MOTION& Motion() const { return motion_; }
    SHIP_MOTION& Motion() { return motion_; }
    MY_SHIP_DAMAGE* Damage() const { return damage_.get(); }
    const std::vector<std::unique_ptr<SHIP_GUN_COMMON>>& Guns() const { return guns_; }
    const std::vector<std::unique_ptr<GUNNER>>& Gunners() const { return gunners_; }
    bool IsSubmarine() const { return submarine_; }
    // A carrier's deck, moved with it (null: none, or a network copy).
    SHIP_DECK* Deck() const { return deck_.get(); }
    // A network copy of a deck ship gets its deck under the owner's
    // airfield id (nothing for a local ship, a type without a deck or an id
    // the world refuses).
    void MakeCopyDeck(int airfieldId);
    // Its radar in the world's grid (null: none, or a network copy).
    SHIP_RADAR* Radar() const { return radar_.get(); }
    // A networked ship's radar, filed under its network number: taken when
    // the server confirms a local ship and by a copy's first state (once;
    // off at once for a dead ship; none for a type without radar).
    void TakeNetRadar(int number);
    bool IsReplica() const { return replica_; }

    float SetEngine(float value) { return motion_.SetEngine(value); }
    float SetRudder(float value) { return motion_.SetRudder(value); }
    // The damage model's step (cheap, or full when due), then the motion of
    // dt seconds; false once sunk deeper than radius + 10.
    bool Update(float dt);
    // The motion step alone.
    void Step(float dt);
    void PlaceAt(const VECTOR3& position, const VECTOR3& direction);
    void RotateBy(float dPitch, float dHeading, float dRoll);
    float HeightAboveWater() const { return motion_.position.z; }

    void SumCargo(std::int32_t values[3]) const;
    void SumFreeCargo(std::int32_t values[3]) const;
    void TransferCargo(std::int32_t values[3]);
    const std::int32_t* Cargo() const { return cargo_; }

    // A hit at a ship-space point: the power above the type's armour, from
    // a projectile (only above 100 it reaches the damage model) or not
    // (kind 1 penetrates); false when nothing is left after the armour.
    // hitter: the network number of a hitter that scores (the player's
    // plane), -1 none. A network copy takes no damage here: online a scoring
    // hitter's hit on a numbered copy goes to the ship's owner (message 75).
    bool Hit(const VECTOR3& localPoint, float power, int kind, bool projectile, int hitter = -1);
    // One hit of the network's ship-hit message: only above 100 it reaches
    // the damage model (a copy has none). A penetrating projectile's hole
    // (kind 1) and a network hit's of kind 1 leave a hit mark.
    void ApplyNetHit(int kind, float power, const VECTOR3& localPoint);
    // The damage model's box state changes and its end.
    void OnBoxState(int state, int box, int start, const VECTOR3& localPoint);
    void StartSinking();
    bool dead = false;
    bool sinking = false;
    // The ship's model in the world's scene, which its sinking is shown on
    // (set by whoever draws the ship; null: not drawn).
    OBJECT* sceneObject = nullptr;
    int side = 0;
    std::string name;
    // The smokes of the boxes (entries 0-3) and their dying ones (4-7):
    // effect numbers, 0 none; and whether each box's fire sounds.
    int smokeEffect[kSmokes] = {};
    bool fireSound[4] = {};

    // "   \"name\" C=.. EP=.. CTRL=.. VEL=.. OMG=.. TSK=..(..) CARGO=(..)".
    std::string StatusText(int taskKind = 0, int groupTaskKind = 0) const;

    void RegisterTarget();
    void UnregisterTarget();
    // Its footprint among the ground obstacles (half its top width across,
    // half its length along), filed while its unit is in the world.
    const UNIT_OBSTACLE& Obstacle() const { return obstacle_; }
    void FileObstacle() { obstacle_.File(); }
    void DropObstacle() { obstacle_.Drop(); }
    // Moved to the nearest place where its footprint overlaps no filed
    // obstacle (where a new ship is put), its height kept.
    void MoveToFreePlace();

    // ---- the gun owner ----
    VECTOR3 GetVelocity() const override { return motion_.velocity; }
    VECTOR3 PointToWorld(const VECTOR3& p) const override;
    VECTOR3 PointFromWorld(const VECTOR3& p) const override;
    VECTOR3 DirToWorld(const VECTOR3& d) const override;
    VECTOR3 DirFromWorld(const VECTOR3& d) const override;
    std::uint32_t GetEnemyMask() const override;
    int GetSide() const override { return side; }
    int GetAIQuality() const override { return ShipAIQSetting(); }

    // ---- the gun target ----
    float GetRadius() const override { return radius_; }
    float GetArmour() const override;
    float GetHeight() const override { return motion_.position.z; }
    VECTOR3 GetPosition() const override;
    VECTOR3 GetDirection() const override { return motion_.forward; }
    std::uint32_t GetSideMask() const override { return 1u << (static_cast<std::uint32_t>(side) & 31u); }
    int GetValue() const override;
    // The game unit the ship is (set by it; null: none).
    UNITI* AsUnit() const override { return unit; }
    UNITI* unit = nullptr;
    GUNTARGET& GetGunTarget() override { return *this; }

private:
    void MakeGuns();
    // A penetrating hole's mark through the unit's hit test, from the hit
    // point toward the ship's position (a local ship's, online shared with
    // the copies as its object data).
    void PlaceHitMark(const VECTOR3& localPoint, float area);
    // A copy's hit by a scoring hitter to the ship's owner through the session.
    void SendNetHit(const VECTOR3& localPoint, float power, int kind, int hitter) const;
    void SetSmoke(int entry, int effect, const VECTOR3& localPoint);
    void DropSmoke(int entry);

    SHIPINFO& type_;
    SHIP_HULL_LIMITS hull_;
    SHIP_MOTION motion_;
    std::unique_ptr<MY_SHIP_DAMAGE> damage_;
    std::vector<std::unique_ptr<SHIP_GUN_COMMON>> guns_;
    std::vector<std::unique_ptr<GUNNER>> gunners_;
    std::unique_ptr<SHIP_DECK> deck_;
    std::unique_ptr<SHIP_RADAR> radar_;
    float RadarRange() const;
    int smokeHandle_[kSmokes] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int wake_ = -1;
    std::int32_t cargo_[3] = {};
    float radius_ = 20.0f;
    float centreHeight_ = 2.0f;
    bool submarine_ = false;
    bool replica_ = false;
    UNIT_OBSTACLE obstacle_;
};

}  // namespace AI
