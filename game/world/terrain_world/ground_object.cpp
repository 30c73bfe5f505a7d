/*
 * Carries a placed ground object from its first hit through burning or collapse to its ruin, its
 * blast and its repair. A hit enters at OnHit or OnProjectileHit, which settle effects and
 * friendly fire, and reaches TakeDamage. That function either queues a report for a network game
 * or adds up damage until Destroy runs, while server states come in through ApplyDamage. Burning
 * and collapse are finished later by OnTimer, through events keyed by the object and one shared
 * token. Damaged objects sit in a shared list that RepairDamaged walks each step until Restore
 * undoes the destruction. Outside effects go through the currently installed
 * GROUND_OBJECT_SERVICES.
 */
#include "world/terrain_world/ground_object.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/events/game_clock.h"
#include "base/events/time_events.h"
#include "core/text/text.h"
#include "files/fatal_report.h"
#include "scene/meshes/texture_frames.h"
#include "scene/objects/scene_object.h"
#include "world/arena/production.h"
#include "world/atmosphere/world_weather.h"
#include "world/engine_effects.h"
#include "world/grids/radar_grid.h"
#include "world/objects/wind_sock.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/vector_ops.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_rules.h"
#include "world/terrain_world/world_tables.h"
#include "world/world_queries.h"

namespace TERRAIN_WORLD {

namespace {

// The token of the objects' timed events (burning over, collapse).
const char kTimerToken = 0;
// The hide key of the model not shown (the intact one or the ruin).
const char kRuinKey = 0;

GROUND_OBJECT_SERVICES& StandIn() {
    static GROUND_OBJECT_SERVICES services;
    return services;
}

// Returned by reference so that SetCurrent can write the pointer in place. The services are not
// owned here: whoever installs them must keep them alive, or set null again before they go.
GROUND_OBJECT_SERVICES*& Installed() {
    static GROUND_OBJECT_SERVICES* services = nullptr;
    return services;
}

// Holds plain pointers without owning them. An object is in the list exactly while its damaged_
// flag is set, and the destructor takes it out, so no entry outlives its object.
CORE::ARRAY<TRN_OBJECT*>& DamagedList() {
    static CORE::ARRAY<TRN_OBJECT*> list;
    return list;
}

constexpr int kSecondsOfSmoke = 60;

}  // namespace

BUILDING_RULES& BuildingRules() {
    static BUILDING_RULES rules;
    return rules;
}

void GROUND_OBJECT_SERVICES::ObjectEffect(int kind, const VECTOR3& point, int parameter) {
    OXLIN_INTERFACE::StartEffectWithParameter(point, parameter, kind);
}

void GROUND_OBJECT_SERVICES::HitEffect(INTERFACE_OBJECT& object, int kind, int hitKind, const VECTOR3& point,
                                       int ownSide) {
    OXLIN_INTERFACE::StartHitEffect(object, kind, hitKind, point, ownSide);
}

namespace {

BURNT_OBJECT_BLAST& BurntObjectBlast() {
    static BURNT_OBJECT_BLAST blast = nullptr;
    return blast;
}

// The identity of the attacker linked to a burning object, credited with
// its blast.
class LINKED_ATTACKER final : public GROUND_ATTACKER {
public:
    // Keeps copies of the id and the player flag, no pointer to the real attacker. TakeHit and
    // OnHitCounted stay the empty base versions, so the blast credits the attacker but sends
    // nothing back to it.
    LINKED_ATTACKER(int id, bool players) : id_(id), players_(players) {}
    int NetworkId() const override { return id_; }
    bool IsPlayers() const override { return players_; }

private:
    int id_;
    bool players_;
};

}  // namespace

void SetBurntObjectBlast(BURNT_OBJECT_BLAST blast) {
    BurntObjectBlast() = blast;
}

void GROUND_OBJECT_SERVICES::ExplodeBurntObject(TRN_OBJECT& object, GROUND_ATTACKER* attacker,
                                                int attackerCamp) {
    if (BURNT_OBJECT_BLAST blast = BurntObjectBlast())
        blast(object, attacker, attackerCamp);
    else
        object.BlastSurroundings(attacker, attackerCamp);
}

// Looked up anew by each method that needs it, so a change of services takes effect from the next
// call on an object.
GROUND_OBJECT_SERVICES& GROUND_OBJECT_SERVICES::Current() {
    return Installed() != nullptr ? *Installed() : StandIn();
}

void GROUND_OBJECT_SERVICES::SetCurrent(GROUND_OBJECT_SERVICES* services) {
    Installed() = services;
}

// The order matters: the bounds need the model built by the base class, and the radar must be in
// place before the closing SetSide, which writes the camp into it.
TRN_OBJECT::TRN_OBJECT(int number, const TRN_OBJECT_RECORD& record, const TRN_OBJECT_TYPE& type,
                       TRN_SCENE* scene)
    : INTERFACE_OBJECT(
          type.model, CollisionDefinitionName(type.model).c_str(), 32,
          INTERFACE_OBJECT::PlacementMatrix(OBJECT_PLACEMENT{record.position, record.forward, record.up})),
      number_(number),
      type_(&type),
      scene_(scene),
      position_(record.position) {
    // Trees are told by the model's name, whatever its case, not by the object class. The flag
    // later lets friendly hits pass without harm.
    tree_ = CORE::MatchWildcardNoCase("*derevo*", type.model);
    OBJECT* model = Model();
    if (type.objectClass == kWindSock && model != nullptr) {
        WIND_SOCK_DRAW_CNTRL::SetWindSource(&WeatherWindAt);  // the weather's wind, not the engine's
        model->controllers.AddAttached(WIND_SOCK_DRAW_CNTRL(), false, *model);
    }
    float lo[3] = {}, hi[3] = {};
    Bounds(lo, hi);
    WORLD_TABLES& tables = WorldTables();
    tables.largestObjectHeight = std::max(tables.largestObjectHeight, hi[2] - lo[2]);
    // Half the height, but at most 5: a box from 0 to 8 gives 4, one from 0 to 30 gives 5 instead
    // of 15.
    aimHeight_ = std::min((lo[2] + hi[2]) / 2.0f, 5.0f);
    // The longer horizontal side picks the effect sizes. A side of 30 gives destruction kind 17 to
    // a burning object, and smoke 36 with destruction 29 to the others; exactly 25 already counts
    // as the larger size.
    const float size = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    if (type.objectClass == kBurns) {
        smokeKind_ = 38;
        destructionKind_ = size < 25.0f ? 16 : 17;
    } else {
        smokeKind_ = size < 25.0f ? 35 : size < 50.0f ? 36 : 37;
        destructionKind_ = size < 25.0f ? 28 : size < 50.0f ? 29 : 30;
    }
    // The loader's waiting radar is taken over; without one a radar is made.
    if (type.radarRange > 0)
        if (VEX_RADAR_GRID* radars = CurrentRadarGrid()) {
            radar_ = radars->GetRadar(position_.x, position_.y, Camp(),
                                      static_cast<float>(type.radarRange) * WorldRules().radarRangeMultiplier,
                                      number, VEX_RADAR::kGround);
            // The grid is remembered with the radar so that the destructor can tell whether the
            // radar still belongs to the current grid.
            radarGrid_ = radars;
        }
    // The kind is the number divided by 1000 in whole numbers: 2999 gives 2 and passes, 3000 gives
    // 3 and is fatal. A negative number means no production and is not checked.
    if (type.production >= 0 && WorldRules().hasGameDefinition && type.production / 1000 > 2)
        GAME::FatalError("Incorrect Production Number %i", type.production);
    // The target check prevents a second registration when the object is already known.
    // Registration still depends on the object being worth targeting, while the obstacle is filed
    // in either case.
    if (GROUND_REGISTRIES* registries = GroundRegistries()) {
        if (!registries->IsTargetRegistered(*this))
            RegisterAsTarget();
        registries->InsertObstacle(*this);
    }
    // Called from a constructor, this runs TRN_OBJECT's own SetSide even when a derived class
    // overrides it.
    SetSide(Camp());
}

TRN_OBJECT::TRN_OBJECT(DECORATION, int number, const TRN_OBJECT_RECORD& record, const TRN_OBJECT_TYPE& type)
    : INTERFACE_OBJECT(type.model, CollisionDefinitionName(type.model).c_str(), 32, DecorationMatrix(record)),
      number_(number),
      type_(&type),
      scene_(nullptr),
      position_(record.position),
      decoration_(true) {
    // The attached model needs the same matrix, or it would not stand where the record puts the
    // main one.
    if (AttachedModel() != nullptr)
        AttachedModel()->localMatrix = DecorationMatrix(record);
}

// The record's forward need not be square to up, because y is rebuilt from up and x. With forward
// (0, 1, 0) and up (0, 0, 1), x becomes (1, 0, 0) and y becomes (0, 1, 0). Forward must not be
// parallel to up, since their cross product would then be zero.
MATRIX4 TRN_OBJECT::DecorationMatrix(const TRN_OBJECT_RECORD& record) {
    VECTOR3 up = record.up;
    VectorNormalizeTo(up, up);
    VECTOR3 x;
    VectorCross(x, record.forward, record.up);
    VectorNormalizeTo(x, x);
    VECTOR3 y;
    VectorCross(y, up, x);
    return RowsMatrix({x, y, up, record.position});
}

// The collision box counts only when it has some height; otherwise corners 0 and 7 of the model
// serve as the lowest and highest. With neither, the box stays all zero, so callers get a size of
// 0 rather than stray values.
void TRN_OBJECT::Bounds(float (&lo)[3], float (&hi)[3]) const {
    std::fill(lo, lo + 3, 0.0f);
    std::fill(hi, hi + 3, 0.0f);
    if (const OBJECT_DEF* def = ActiveDef(); def != nullptr && def->maximum[2] > def->minimum[2]) {
        std::copy(def->minimum, def->minimum + 3, lo);
        std::copy(def->maximum, def->maximum + 3, hi);
    } else if (const OBJECT* model = Model(); model != nullptr) {
        const VECTOR3& a = model->corners[0];
        const VECTOR3& b = model->corners[7];
        lo[0] = a.x, lo[1] = a.y, lo[2] = a.z;
        hi[0] = b.x, hi[1] = b.y, hi[2] = b.z;
    }
}

// Half the diagonal of the box: sides of 6, 8 and 24 give 9 + 16 + 144 = 169, so a radius of 13.
float TRN_OBJECT::TargetRadius() const {
    float lo[3], hi[3];
    Bounds(lo, hi);
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) sum += (hi[i] - lo[i]) * (hi[i] - lo[i]) / 4.0f;
    return std::sqrt(sum);
}

float TRN_OBJECT::TargetArmour() const {
    return static_cast<float>(type_->armour * BuildingRules().armour) / 100.0f;
}

// The height is measured along the model's own up axis, the third row of its matrix, so the point
// stays inside an object that stands tilted. Without a model the world's up is used.
VECTOR3 TRN_OBJECT::AimPoint() const {
    VECTOR3 up{0, 0, 1};
    if (const OBJECT* model = Model())
        up = VECTOR3{model->localMatrix.m[2][0], model->localMatrix.m[2][1], model->localMatrix.m[2][2]};
    return VECTOR3{position_.x + up.x * aimHeight_, position_.y + up.y * aimHeight_,
                   position_.z + up.z * aimHeight_};
}

// One bit for each camp: camp 3 gives 8. The range check keeps camp -1 and anything from 32 up out
// of the shift, where the result would be undefined, and gives them no bit.
unsigned TRN_OBJECT::SideBits() const {
    const int camp = Camp();
    return camp >= 0 && camp < 32 ? 1u << camp : 0u;
}

// Damage raises the number: a scaled value of 200, an antiAircraft of 1 and 40 points of damage
// give 200 + 64 + 10 = 274.
int TRN_OBJECT::Priority() const {
    return static_cast<int>(static_cast<float>(type_->value * BuildingRules().score / 100) +
                            static_cast<float>(type_->antiAircraft * 64) + damage_ * 0.25f);
}

// The model's second row flattened to the ground and brought to length 1. The length check avoids
// dividing by almost nothing when that axis points nearly straight up or down.
VECTOR3 TRN_OBJECT::ObstacleDirection() const {
    VECTOR3 direction{0, 1, 0};
    if (const OBJECT* model = Model())
        direction = VECTOR3{model->localMatrix.m[1][0], model->localMatrix.m[1][1], 0.0f};
    const float length2 = direction.x * direction.x + direction.y * direction.y;
    if (length2 > 0.00001f) {
        const float length = std::sqrt(length2);
        direction.x /= length;
        direction.y /= length;
    }
    return direction;
}

VECTOR3 TRN_OBJECT::ObstacleCentre() const {
    float lo[3], hi[3];
    Bounds(lo, hi);
    return VECTOR3{position_.x + (lo[0] + hi[0]) / 2.0f, position_.y + (lo[1] + hi[1]) / 2.0f, position_.z};
}

VECTOR3 TRN_OBJECT::ObstacleHalfExtents() const {
    float lo[3], hi[3];
    Bounds(lo, hi);
    return VECTOR3{(hi[0] - lo[0]) / 2.0f, (hi[1] - lo[1]) / 2.0f, 0.0f};
}

bool TRN_OBJECT::WorthTargeting() const {
    return type_->value * BuildingRules().score / 100 > 1;
}

// Makes no check for an existing entry. The constructor asks the registry first, and Restore gets
// here after Destroy has taken the entry out.
void TRN_OBJECT::RegisterAsTarget() {
    if (GROUND_REGISTRIES* registries = GroundRegistries(); registries != nullptr && WorthTargeting())
        registries->RegisterTarget(*this, position_);
}

// An object that is not filed stays unfiled, so a change of model never adds an obstacle that was
// left out before.
void TRN_OBJECT::RefileObstacle() {
    if (GROUND_REGISTRIES* registries = GroundRegistries();
        registries != nullptr && registries->IsObstacleRegistered(*this))
        registries->InsertObstacle(*this);
}

// Everything that may still hold this object's address has to let go here: the registries, the
// damaged list and the timed events. A decoration never entered the registries and skips them.
TRN_OBJECT::~TRN_OBJECT() {
    if (GROUND_REGISTRIES* registries = GroundRegistries(); registries != nullptr && !decoration_) {
        registries->UnregisterTarget(*this);
        registries->RemoveObstacle(*this);
    }
    // A grid made since (the world reloaded) holds no radar of this object.
    if (radar_ != nullptr && radarGrid_ == CurrentRadarGrid())
        radarGrid_->RemoveRadar(radar_);
    LeaveDamaged();
    StopBurningSound();
    // The event's callback captures this object, so an event left behind would call into freed
    // memory.
    if (pendingTimer_)
        GAME::TIME_EVENTS::RemoveMatching(this, &kTimerToken, 0);
}

// The flag makes repeated calls harmless, so starts and stops reach the services strictly in turn.
void TRN_OBJECT::StartBurningSound() {
    if (burningSound_)
        return;
    burningSound_ = true;
    GROUND_OBJECT_SERVICES::Current().BurningSound(*this, true);
}

void TRN_OBJECT::StopBurningSound() {
    if (!burningSound_)
        return;
    burningSound_ = false;
    GROUND_OBJECT_SERVICES::Current().BurningSound(*this, false);
}

void TRN_OBJECT::ShowFilmDestroyed(bool destroyed) {
    destroyed_ = destroyed;
    ShowRuin(destroyed);
}

// The camp is not stored in the object: Camp still reads the scene's. A later ShowRuin takes the
// flags' camp from there, so the scene's camp must agree with the one passed here.
void TRN_OBJECT::SetSide(int camp) {
    if (radar_ != nullptr)
        radar_->camp = camp;
    if (PRODUCTION::MEMBER* member = PRODUCTION::Production().MemberOf(number_))
        PRODUCTION::Production().SetCamp(*member, camp);
    if (GROUND_REGISTRIES* registries = GroundRegistries())
        registries->DropWatchers(*this);
    ShowFlags(camp);
}

void TRN_OBJECT::ShowFlags(int camp) {
    // The intact model's flags and the ruin's fallen ones show the camp.
    OBJECT* shown = ruinShown_ ? AttachedModel() : Model();
    if (shown != nullptr)
        SCENE_TEXTURES::SetTextureFrames(*shown, ruinShown_ ? "*flagumer.ifl*" : "*flag.ifl*", camp);
}

int TRN_OBJECT::Camp() const {
    return scene_ != nullptr ? scene_->camp : -1;
}

// In percent of the type's strength: 200 with a life of 50 gives 100. A result of 0 or less makes
// the object indestructible by hits, as TakeDamage refuses them.
int TRN_OBJECT::ScaledStrength() const {
    return type_->strength * BuildingRules().life / 100;
}

void TRN_OBJECT::JoinDamaged() {
    if (damaged_)
        return;
    damaged_ = true;
    DamagedList().Add(this);
}

// Erasing the first match is enough, since JoinDamaged never adds an object twice.
void TRN_OBJECT::LeaveDamaged() {
    if (!damaged_)
        return;
    damaged_ = false;
    auto& list = DamagedList();
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] == this) {
            list.Erase(i);
            break;
        }
}

// Armour is taken off every hit, not off the total. With an armour of 20 and a strength of 100,
// hits of 50 leave 30 each, so the totals run 30, 60, 90 and the fourth hit, at 120, destroys. A
// hit with less than 1 left after armour does nothing.
int TRN_OBJECT::TakeDamage(float damage, GROUND_ATTACKER* attacker, int attackerCamp) {
    const BUILDING_RULES& rules = BuildingRules();
    if (type_->antiAircraft != 0 && rules.invincibleAA)
        return 0;
    if (ScaledStrength() <= 0 || damage < 1.0f)
        return 0;
    damage -= static_cast<float>(type_->armour * rules.armour / 100);
    if (damage < 1.0f)
        return 0;
    GROUND_OBJECT_SERVICES& services = GROUND_OBJECT_SERVICES::Current();
    // In a network game nothing changes here: no damage is added and the object does not join the
    // repair list. The damage reported has the armour already taken off and its fraction dropped.
    if (services.NetworkGame()) {
        if (attacker != nullptr) {
            if (attacker->NetworkId() >= 0)
                services.QueueDamage(attacker->NetworkId(), number_, static_cast<int>(damage));
        } else if (attackerCamp != Camp()) {
            // Shifted by one so that a real camp always gives a negative number, apart from
            // attacker ids: camp 0 is sent as -1 and camp 2 as -3.
            services.QueueDamage(-attackerCamp - 1, number_, static_cast<int>(damage));
        }
        return 1;
    }
    JoinDamaged();
    // A destroyed object goes on collecting damage, and since repair has to work off the whole
    // sum, hits on a ruin delay its return.
    damage_ += damage;
    if (destroyed_ || damage_ < static_cast<float>(ScaledStrength()))
        return 1;
    Destroy(0);
    if (type_->objectClass == kCollapses)
        return 1;
    if (attacker != nullptr && attacker->IsPlayers())
        services.PlayerDestroyed(*this);
    // The big explosion and the long smoke of a burning object wait for OnTimer, so this path must
    // leave before the effects below.
    if (type_->objectClass == kBurns) {
        StartBurning(attacker, attackerCamp);
        return 1;
    }
    if (scene_ != nullptr) {
        services.ObjectEffect(destructionKind_, position_, 43);
        services.SmokeEffect(position_, kSecondsOfSmoke, smokeKind_);
    } else {
        services.ObjectEffect(42, position_, 78);
    }
    return 1;
}

bool TRN_OBJECT::RefusesShooter(const GROUND_HIT& hit) const {
    if (type_->antiAircraft != 0 && BuildingRules().invincibleAA)
        return true;
    return hit.shooterClass >= 3 && hit.shooterClass <= 5 && !hit.hostile;
}

// The matrix turns the point without moving it, so the model's position is added afterwards.
// Without a model the point is taken as a plain offset from the object's position.
VECTOR3 TRN_OBJECT::WorldPoint(const VECTOR3& localPoint) const {
    if (Model() == nullptr)
        return VECTOR3{position_.x + localPoint.x, position_.y + localPoint.y, position_.z + localPoint.z};
    VECTOR3 world;
    TransformByMatrix3(world, localPoint, Model()->localMatrix);
    world.VectorAdd(ModelPosition());
    return world;
}

namespace {

// The explosion of a bomb by its weight: effect kind and parameter.
struct BOMB_EFFECT {
    float belowWeight;
    int kind;
    int parameter;
};
// The rows must stay in rising order of weight, as the first one whose limit lies above the bomb's
// weight is taken. A weight of 250 takes the row of 260, while 1500 is not below the last limit
// and falls to the heaviest effect.
constexpr BOMB_EFFECT kBombEffects[] = {{110, 23, 72}, {260, 24, 73}, {510, 25, 74}, {1500, 27, 75}};
constexpr BOMB_EFFECT kHeaviestBombEffect = {0, 43, 75};

}  // namespace

// The effect is started before the damage rules are applied, so a hit that does no harm can still
// be seen. The result is 0 on every path; whether damage counted is told through OnHitCounted.
int TRN_OBJECT::OnHit(const GROUND_HIT& hit, int hitKind, const VECTOR3& localPoint) {
    if (RefusesShooter(hit))
        return 0;
    GROUND_OBJECT_SERVICES& services = GROUND_OBJECT_SERVICES::Current();
    if (hit.bomb && hit.exploded) {
        BOMB_EFFECT effect = kHeaviestBombEffect;
        for (const BOMB_EFFECT& bomb : kBombEffects)
            if (hit.bombWeight < bomb.belowWeight) {
                effect = bomb;
                break;
            }
        services.ObjectEffect(effect.kind, WorldPoint(localPoint), effect.parameter);
    } else {
        // Friendly hits on trees and collapsing objects end here without an effect. An exploded
        // bomb takes the other branch and shows its explosion, and OnProjectileHit then spares the
        // object.
        if ((type_->objectClass == kCollapses || tree_) && !hit.hostile)
            return 0;
        if (hit.shellOrBullet)
            services.HitEffect(*this, hit.exploded ? 9 : 8, hitKind, localPoint, hit.exploded ? 1 : 0);
        else if (hit.exploded)
            services.HitEffect(*this, 5, hitKind, localPoint, -1);
    }
    if (hit.damage >= 1.0f)
        return OnProjectileHit(hit);
    return 0;
}

int TRN_OBJECT::OnProjectileHit(const GROUND_HIT& hit) {
    const BUILDING_RULES& rules = BuildingRules();
    if (RefusesShooter(hit))
        return 0;
    if (hit.noDamage || ScaledStrength() <= 0 || hit.damage < 1.0f)
        return 0;
    if (hit.owner != nullptr && hit.owner->IsPlayers() && Camp() != -1) {
        // This rule comes before the question of hostility and leaves the object unharmed. With
        // buildingDamage 20, a hit of 50 sends 10 back to the player's plane; less than 1 is
        // dropped.
        if (rules.buildingDamage >= 1) {
            const float back = static_cast<float>(rules.buildingDamage) * hit.damage / 100.0f;
            if (back >= 1.0f)
                hit.owner->TakeHit(back);
            return 0;
        }
        if (!hit.hostile) {
            const bool spared =
                type_->objectClass == kCollapses || tree_ || (hit.shellOrBullet && hit.subKind == 1);
            if (!spared) {
                // Anything but a shell or bullet counts for a quarter. At a friendlyDamage of 50,
                // a hit of 40 returns 20 from a shell and 5 from a bomb.
                const float base = hit.shellOrBullet ? hit.damage : hit.damage / 4.0f;
                const float back = base * static_cast<float>(rules.friendlyDamage) / 100.0f;
                if (back >= 1.0f)
                    hit.owner->TakeHit(back);
            }
            return 0;
        }
    }
    if (TakeDamage(hit.damage, hit.owner, hit.side) != 0 && hit.owner != nullptr)
        hit.owner->OnHitCounted(*this);
    return 0;
}

// Without a ruin model nothing changes and ruinShown_ stays false, even for a destroyed object.
void TRN_OBJECT::ShowRuin(bool on) {
    if (type_->destroyedModel[0] == '\0' || ruinShown_ == on)
        return;
    // The ruin is loaded when first shown and kept after that, so showing it again costs no
    // loading.
    if (on && AttachedModel() == nullptr)
        LoadAttachedModel(type_->destroyedModel, CollisionDefinitionName(type_->destroyedModel).c_str());
    SwitchToAttachedModel(on);
    // The world keeps both models in its scene: the one not shown is hidden.
    if (Model() != nullptr)
        Model()->SetHiddenBy(on, &kRuinKey);
    if (AttachedModel() != nullptr)
        AttachedModel()->SetHiddenBy(!on, &kRuinKey);
    // Must be set before ShowFlags, which reads it to choose both the model and the texture name.
    ruinShown_ = on;
    ShowFlags(Camp());
}

// Answers 1 when this call destroyed the object and 0 when it already was. A non-zero quiet skips
// the collapse delay and its effect and shows the ruin at once.
int TRN_OBJECT::Destroy(int quiet) {
    if (destroyed_)
        return 0;
    destroyed_ = true;
    if (radar_ != nullptr)
        radar_->active = false;
    if (PRODUCTION::MEMBER* member = PRODUCTION::Production().MemberOf(number_)) {
        member->works = false;
        PRODUCTION::Production().Stop(*member);
    }
    if (GROUND_REGISTRIES* registries = GroundRegistries())
        registries->UnregisterTarget(*this);
    GROUND_OBJECT_SERVICES& services = GROUND_OBJECT_SERVICES::Current();
    if (type_->destroyedModel[0] != '\0') {
        if (type_->objectClass == kCollapses && quiet == 0) {
            // Until this event fires the intact model stays in view. The film record and the ruin
            // both wait for OnTimer, so the two change together.
            GAME::TIME_EVENTS::Add(this, &kTimerToken, kCollapse,
                                   GAME::GAME_TIME::GetFrameTime() + kCollapseDelay,
                                   [this](int code) { return OnTimer(code); });
            pendingTimer_ = true;
        } else {
            services.FilmDestroyed(number_, 1);
            ShowRuin(true);
        }
    }
    RefileObstacle();
    if (type_->objectClass == kCollapses && quiet == 0) {
        // The effect sits at 15 percent of the collision height above the object's position: 3 for
        // a height of 20, or at the position itself without a definition.
        VECTOR3 point = position_;
        point.z +=
            0.15f * (ActiveDef() != nullptr ? ActiveDef()->maximum[2] - ActiveDef()->minimum[2] : 0.0f);
        services.ObjectEffect(41, point, -1);
    }
    return 1;
}

// Undoes Destroy, but leaves damage_ alone: RepairStep clears it itself, and after a call from
// ApplyDamage any sum is still there.
int TRN_OBJECT::Restore() {
    if (!destroyed_)
        return 0;
    destroyed_ = false;
    if (radar_ != nullptr)
        radar_->active = true;
    if (PRODUCTION::MEMBER* member = PRODUCTION::Production().MemberOf(number_)) {
        member->works = true;
        PRODUCTION::Production().Restart(*member);
    }
    GROUND_OBJECT_SERVICES& services = GROUND_OBJECT_SERVICES::Current();
    services.FilmDestroyed(number_, 0);
    RegisterAsTarget();
    ShowRuin(false);
    RefileObstacle();
    StopBurningSound();
    if (pendingTimer_) {
        if (type_->objectClass == kBurns)
            services.FilmBurning(number_, 0);
        // The event's code follows from the class, because Destroy sets a timer for collapsing
        // objects and StartBurning is reached for burning ones.
        GAME::TIME_EVENTS::Remove(this, &kTimerToken,
                                  type_->objectClass == kCollapses ? kCollapse : kBurningOver);
        pendingTimer_ = false;
    }
    attackerLinked_ = false;  // a burn cut short blasts nothing
    return 1;
}

void TRN_OBJECT::ApplyDamage(int destroyed, int age, int burning) {
    if (destroyed == 0) {
        Restore();
        return;
    }
    // A repeated state for an object already destroyed must not start its effects or its burn
    // again.
    if (destroyed_)
        return;
    const int elapsed = age * 1024;
    // Age 1 is 1024 ms, fresh enough for the full show; age 2 is 2048 ms and is applied quietly.
    Destroy(elapsed >= 2000 ? 1 : 0);
    if (type_->objectClass == kCollapses)
        return;
    GROUND_OBJECT_SERVICES& services = GROUND_OBJECT_SERVICES::Current();
    if (burning != 0 && type_->objectClass == kBurns) {
        // The state names no attacker, so the player's plane is linked instead. Without one there
        // is no burn, and the effects below are used.
        if (GROUND_ATTACKER* player = services.PlayerAttacker()) {
            StartBurning(player);
            return;
        }
    }
    if (scene_ != nullptr) {
        if (elapsed < 2000)
            services.ObjectEffect(destructionKind_, position_, 43);
        // Smoke lasts for what is left of the minute: age 30 is 30720 ms and leaves 30 seconds,
        // age 59 is 60416 ms and leaves none.
        if (elapsed / 1000 < kSecondsOfSmoke)
            services.SmokeEffect(position_, kSecondsOfSmoke - elapsed / 1000, smokeKind_);
    } else if (elapsed < 2000) {
        services.ObjectEffect(42, position_, 78);
    }
}

void TRN_OBJECT::RepairStep(std::uint32_t frameStep) {
    // The type's rate is damage repaired per minute at 100 percent. With a rate of 10, damage of
    // 30 is gone after three minutes, whatever the frame length.
    damage_ -= static_cast<float>(type_->repairRate) * static_cast<float>(BuildingRules().repairRate) *
               static_cast<float>(frameStep) * 0.01f / 60000.0f;
    if (damage_ > 0.0f)
        return;
    // Does nothing for an object that was damaged but never destroyed; that one just has its
    // damage cleared and leaves the list.
    Restore();
    damage_ = 0.0f;
    LeaveDamaged();
}

void TRN_OBJECT::RepairDamaged(std::uint32_t frameStep) {
    // A copy: repaired objects leave the list while it is walked.
    const CORE::ARRAY<TRN_OBJECT*> damaged = DamagedList();
    // The copy holds plain pointers, so no object may be deleted during the walk.
    for (TRN_OBJECT* object : damaged) object->RepairStep(frameStep);
}

TRN_OBJECT* TRN_OBJECT::Find(int number) {
    for (const auto& object : WorldTables().groundObjects)
        if (object->Number() == number)
            return object.get();
    return nullptr;
}

// The absolute value gives an object with a negative value a blast as strong as its positive twin.
int TRN_OBJECT::BlastStrength() const {
    return BuildingRules().life * std::abs(type_->value) / 100;
}

float TRN_OBJECT::BlastDamage(int strength, float distance) {
    // Written as a negation so that a distance that is not a number also gives no damage. At
    // strength 100 the damage is 1000 at distance 0, 250 at 20 and about 1.5 at 300.
    if (!(distance <= kBlastReach))
        return 0.0f;
    return static_cast<float>(strength) * 10.0f / (1.0f + 0.0075f * distance * distance);
}

// Neighbours take the damage through TakeDamage, so their armour still counts. One that burns
// starts its own timer, which lets explosions spread from object to object with a pause between
// them.
void TRN_OBJECT::BlastSurroundings(GROUND_ATTACKER* attacker, int attackerCamp) {
    const int strength = BlastStrength();
    // A copy: a neighbour destroyed by the blast may change the world's lists.
    std::vector<TRN_OBJECT*> near;
    for (const auto& object : WorldTables().groundObjects) {
        if (object.get() == this)
            continue;
        const VECTOR3 p = object->Position();
        const float dx = p.x - position_.x, dy = p.y - position_.y, dz = p.z - position_.z;
        // Comparing squares spares a square root for the objects out of reach; the distance itself
        // is worked out below for the near ones.
        if (dx * dx + dy * dy + dz * dz <= kBlastReach * kBlastReach)
            near.push_back(object.get());
    }
    for (TRN_OBJECT* object : near) {
        const VECTOR3 p = object->Position();
        const float d =
            std::sqrt((p.x - position_.x) * (p.x - position_.x) + (p.y - position_.y) * (p.y - position_.y) +
                      (p.z - position_.z) * (p.z - position_.z));
        object->TakeDamage(BlastDamage(strength, d), attacker, attackerCamp);
    }
}

int TRN_OBJECT::DamagedCount() {
    return DamagedList().Count();
}

void TRN_OBJECT::StartBurning(GROUND_ATTACKER* attacker, int attackerCamp) {
    GROUND_OBJECT_SERVICES& services = GROUND_OBJECT_SERVICES::Current();
    // What the later blast needs is copied now, since the attacker may be gone when the timer
    // fires. The linked flag is kept apart from the id because a real attacker can have a negative
    // one.
    attackerLinked_ = attacker != nullptr;
    attackerId_ = attacker != nullptr ? attacker->NetworkId() : -1;
    attackerPlayers_ = attacker != nullptr && attacker->IsPlayers();
    attackerCamp_ = attackerCamp;
    const OBJECT_DEF* def = ActiveDef();
    const float size = def != nullptr
                           ? std::max(def->maximum[0] - def->minimum[0], def->maximum[1] - def->minimum[1])
                           : 0.0f;
    // Ten seconds of smoke match the burn time of 10000 ms, after which OnTimer starts the long
    // smoke.
    services.SmokeEffect(position_, 10, size < 25.0f ? 39 : 40);
    GAME::TIME_EVENTS::Add(this, &kTimerToken, kBurningOver, GAME::GAME_TIME::GetFrameTime() + kBurnTime,
                           [this](int code) { return OnTimer(code); });
    pendingTimer_ = true;
    StartBurningSound();
    services.FilmBurning(number_, 1);
}

std::uint32_t TRN_OBJECT::OnTimer(int code) {
    GROUND_OBJECT_SERVICES& services = GROUND_OBJECT_SERVICES::Current();
    if (code == kBurningOver) {
        services.ObjectEffect(destructionKind_, position_, 43);
        services.SmokeEffect(position_, kSecondsOfSmoke, smokeKind_);
        // Lives on the stack for this call, so whatever carries out the blast must not keep its
        // address.
        LINKED_ATTACKER attacker(attackerId_, attackerPlayers_);
        // Copied out before the reset below, so the blast still gets the right camp and link.
        const int camp = attackerCamp_;
        const bool linked = attackerLinked_;
        attackerLinked_ = false;  // unlinked before the blast can reach anything
        attackerId_ = -1, attackerPlayers_ = false, attackerCamp_ = -1;
        services.ExplodeBurntObject(*this, linked ? &attacker : nullptr, camp);
        StopBurningSound();
        services.FilmBurning(number_, 0);
    } else if (code == kCollapse) {
        ShowRuin(true);
        // The obstacle was filed in Destroy with the intact model's box, so it has to be filed
        // again once the ruin is in place.
        RefileObstacle();
        services.FilmDestroyed(number_, 1);
    }
    pendingTimer_ = false;
    GAME::TIME_EVENTS::Remove(this, &kTimerToken, code);
    return 0;
}

}  // namespace TERRAIN_WORLD
