/*
 * Holds a scene's camp, airfields and link to its production part, and answers searches over all
 * scenes in the world tables. A camp change spreads from the scene to production, airfields and
 * ground objects before listeners hear of it. Resource calls go through the production world by
 * scene index and fall back to a neutral result when the scene has no part there. The searches
 * walk the scenes in table order, which settles ties.
 */
#include "world/terrain_world/trn_scene.h"

#include <algorithm>
#include <cstdint>

#include "base/events/game_clock.h"
#include "base/events/receivers.h"
#include "base/interfaces.h"
#include "world/airfield/airfield_events.h"
#include "world/arena/production.h"
#include "world/arena/station_exchange.h"
#include "world/ground_units/scene_sirens.h"
#include "world/ground_units/scene_units.h"

#include "world/terrain_world/airfields.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/vector_ops.h"
#include "world/terrain_world/world_rules.h"
#include "world/terrain_world/world_tables.h"

namespace TERRAIN_WORLD {

// The record and type are kept by address and must outlive the scene. The mask keeps the camp code
// within 0 to 15, so a code of 18 reads entry 2.
TRN_SCENE::TRN_SCENE(int sceneIndex, const SCENE_INSTANCE& sceneRecord, const SCENE_TYPE* sceneType)
    : index(sceneIndex), record(&sceneRecord), type(sceneType) {
    camp = WorldRules().campTranslation[sceneRecord.campCode & 15];
    initialCamp = camp;
    if (GAME::IsInstalled<SCENE_SIRENS>())
        sirenHold = GAME::Use<SCENE_SIRENS>().Now();
    // Done last, so that the units see a scene whose camp is already set. A handle of 0 means none
    // was given, and the destructor then reports nothing.
    if (SCENE_UNITS* units = SceneUnits())
        unitHandle = units->SceneMade(*this);
}

TRN_SCENE::~TRN_SCENE() {
    if (SCENE_UNITS* units = SceneUnits(); units != nullptr && unitHandle != 0)
        units->SceneGone(unitHandle);
    if (sirenSound != 0 && GAME::IsInstalled<SCENE_SIRENS>())
        GAME::Use<SCENE_SIRENS>().DeleteSound(sirenSound);
}

// Setting the camp it already has does nothing, so no capture event is sent twice for one change.
// The new camp is stored before anything else is told, so code called from here already reads it.
void TRN_SCENE::SetCamp(int newCamp) {
    if (newCamp == camp)
        return;
    camp = newCamp;
    if (PRODUCTION::PRODUCTION_SCENE* production = PRODUCTION::Production().SceneOf(index))
        production->SetCamp(newCamp);
    for (STATIC_AF* airfield : airfields)
        if (airfield->camp != newCamp)
            airfield->ChangeCamp(newCamp);
    // The scene keeps no list of its ground objects, so all of the world's are searched for those
    // that point back to it.
    for (const auto& object : WorldTables().groundObjects)
        if (object->Scene() == this)
            object->SetSide(newCamp);
    DropTerritoryGrid();
    UI::EVENT_LOBBY_CAPTURE_SCENE event{index, newCamp};
    GAME::RECEIVER<UI::EVENT_LOBBY_CAPTURE_SCENE>::Send(event);
}

void TRN_SCENE::RemoveAirfield(STATIC_AF* airfield) {
    const auto kept = std::remove(airfields.begin(), airfields.end(), airfield);
    // An airfield that isn't in this scene sends no event.
    if (kept == airfields.end())
        return;
    // The entry is erased before the event goes out, so receivers that ask the scene no longer
    // find the airfield. The object itself must still be alive, as its id is read for the event.
    airfields.erase(kept, airfields.end());
    // The screens drop it as their choice while it still exists.
    EVENT_DELETE_AIRFIELD event{airfield->id};
    GAME::RECEIVER<EVENT_DELETE_AIRFIELD>::Send(event);
}

STATIC_AF* TRN_SCENE::GetAirfield(int n) const {
    return n >= 0 && n < static_cast<int>(airfields.size()) ? airfields[static_cast<std::size_t>(n)]
                                                            : nullptr;
}

// Compares addresses only; the airfield is never dereferenced.
bool TRN_SCENE::HasAirfield(const AIRFIELD* airfield) const {
    return std::find(airfields.begin(), airfields.end(), airfield) != airfields.end();
}

float TRN_SCENE::Radius() const {
    return type != nullptr ? type->radius : 0.0f;
}

// Returns the amount left over. Without a production part nothing is taken and the whole amount
// comes back, so a caller can offer it to another scene.
std::int32_t TRN_SCENE::DeliverResources(int kind, std::int32_t amount) {
    PRODUCTION::PRODUCTION_WORLD& production = PRODUCTION::Production();
    PRODUCTION::PRODUCTION_SCENE* part = production.Loaded() ? production.SceneOf(index) : nullptr;
    return part != nullptr ? part->AddResource(kind, amount, false, GAME::GAME_TIME::Now()) : amount;
}

void TRN_SCENE::ExchangeGoods(const std::int32_t cargo[3], const std::int32_t freeCapacity[3],
                              std::int32_t balance[3]) {
    PRODUCTION::PRODUCTION_WORLD& production = PRODUCTION::Production();
    if (PRODUCTION::PRODUCTION_SCENE* part = production.Loaded() ? production.SceneOf(index) : nullptr)
        PRODUCTION::ExchangeWithVisitor(*part, cargo, freeCapacity, balance, GAME::GAME_TIME::Now());
}

namespace {

PRODUCTION::PRODUCTION_SCENE* ProductionOf(int index) {
    PRODUCTION::PRODUCTION_WORLD& production = PRODUCTION::Production();
    return production.Loaded() ? production.SceneOf(index) : nullptr;
}

bool NeedCountFits(const std::int32_t* needs, int n) {
    // The values are stored one entry higher, at 1 to n, so n has to stay below the column count.
    // Null is accepted only when there is nothing to read.
    return n >= 0 && n < PRODUCTION::kColumns && (n == 0 || needs != nullptr);
}

}  // namespace

bool TRN_SCENE::HasResourceStorage() const {
    const PRODUCTION::PRODUCTION_SCENE* part = ProductionOf(index);
    return part != nullptr && part->HasStorage();
}

std::int32_t TRN_SCENE::RequestForUnit(int item, std::int32_t count, std::int32_t unitsPerItem, bool commit,
                                       const std::int32_t* needs, int n) {
    PRODUCTION::PRODUCTION_SCENE* part = ProductionOf(index);
    if (part == nullptr || !NeedCountFits(needs, n))
        return 0;
    // The shared needs take the values in entries 1 to n, entry 0 holding 0.
    PRODUCTION::AMOUNTS& shared = PRODUCTION::Production().Needs();
    // Cleared first so that no value of an earlier request stays behind. Needs of 5 and 7 give the
    // entries 0, 5, 7 and then zeros. RequestUnits runs right after, before another request can
    // overwrite them.
    shared.fill(0);
    for (int i = 0; i < n; ++i) shared[static_cast<std::size_t>(i + 1)] = needs[i];
    return part->RequestUnits(item, count, unitsPerItem, commit, GAME::GAME_TIME::Now());
}

void TRN_SCENE::OrderUnits(std::int32_t count, const std::int32_t* needs, int n) {
    PRODUCTION::PRODUCTION_SCENE* part = ProductionOf(index);
    if (part == nullptr || !NeedCountFits(needs, n) || count <= 0)
        return;
    PRODUCTION::AMOUNTS wanted{};
    // The product is formed in 64 bits and then limited: 100000 units needing 50000 each would be
    // 5000000000 and becomes 2147483647, while a negative need becomes 0.
    for (int i = 0; i < n; ++i)
        wanted[static_cast<std::size_t>(i + 1)] = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(static_cast<std::int64_t>(count) * needs[i], 0, INT32_MAX));
    part->AddShortfall(wanted, GAME::GAME_TIME::Now());
}

int TRN_SCENE::Kind() const {
    // A scene without a type has kind -1, which InMask rejects, so CountScenes never counts it.
    return type != nullptr ? type->kind : -1;
}

const VECTOR3& TRN_SCENE::Centre() const {
    return record->centre;
}

namespace {

// The nearest scene passing the test; a strictly smaller distance wins, so
// the lowest index wins ties.
template <class TEST>
TRN_SCENE* Nearest(const VECTOR3& p, TEST test) {
    TRN_SCENE* best = nullptr;
    float bestDistance = 0;
    for (const std::unique_ptr<TRN_SCENE>& scene : WorldTables().scenes) {
        if (!test(*scene))
            continue;
        const float d = Distance(p, scene->Centre());
        // The null test lets the first passing scene in at any distance; without it the starting
        // distance of 0 would keep every scene out.
        if (best == nullptr || d < bestDistance) {
            best = scene.get();
            bestDistance = d;
        }
    }
    return best;
}

// Bit n of the mask stands for camp or kind n: mask 6 accepts 1 and 2. Numbers below 0 or above 30
// never match, which also keeps the shift within a positive int.
bool InMask(int mask, int bit) {
    return bit >= 0 && bit < 31 && (mask & (1 << bit)) != 0;
}

}  // namespace

int CountScenes(int campMask, int kindMask) {
    int count = 0;
    for (const std::unique_ptr<TRN_SCENE>& scene : WorldTables().scenes)
        if (InMask(campMask, scene->camp) && InMask(kindMask, scene->Kind()))
            ++count;
    return count;
}

// Returns the first scene in table order whose circle holds the point, not the nearest one; the
// edge counts as inside. A scene without a type has radius 0 and holds only its exact centre.
TRN_SCENE* FindSceneContaining(const VECTOR3& p) {
    for (const std::unique_ptr<TRN_SCENE>& scene : WorldTables().scenes)
        if (scene->Radius() >= Distance(p, scene->Centre()))
            return scene.get();
    return nullptr;
}

// Here and in the two searches below, camp -1 accepts scenes of any camp.
TRN_SCENE* FindNearestScene(const VECTOR3& p, int camp) {
    return Nearest(p, [camp](const TRN_SCENE& s) { return camp == -1 || s.camp == camp; });
}

TRN_SCENE* FindNearestSceneOfKind(const VECTOR3& p, int kind, int camp) {
    return Nearest(
        p, [kind, camp](const TRN_SCENE& s) { return s.Kind() == kind && (camp == -1 || s.camp == camp); });
}

TRN_SCENE* FindNearestSceneOfType(const VECTOR3& p, int type, int camp) {
    return Nearest(p, [type, camp](const TRN_SCENE& s) {
        return s.record != nullptr && s.record->type == type && (camp == -1 || s.camp == camp);
    });
}

namespace {

// The parachute resource radius, truncated as the drops' reach counts it.
float ParachuteReach() {
    // The fraction is cut off, so a radius of 1500.9 reaches 1500.
    return static_cast<float>(static_cast<int>(WorldRules().production.parachuteRadius));
}

}  // namespace

// The points are packed as x, y, z triples, so the array must hold three times count floats. The
// result is the scene with the shortest distance to any of the points, among those with a
// production part and within their radius plus the parachute reach.
TRN_SCENE* NearestProducingScene(const float* points, int count) {
    PRODUCTION::PRODUCTION_WORLD& production = PRODUCTION::Production();
    if (points == nullptr || count <= 0 || !production.Loaded())
        return nullptr;
    const float reach = ParachuteReach();
    TRN_SCENE* nearest = nullptr;
    float nearestDistance = 0;
    for (const std::unique_ptr<TRN_SCENE>& scene : WorldTables().scenes) {
        if (production.SceneOf(scene->index) == nullptr)
            continue;
        for (int i = 0; i < count; ++i) {
            const float d =
                Distance(VECTOR3{points[i * 3], points[i * 3 + 1], points[i * 3 + 2]}, scene->Centre());
            // Reach is judged for each scene by its own radius: with radius 1000 and reach 500, a
            // point 1400 away counts, even if a smaller scene at 1200 is out of reach.
            if (d <= scene->Radius() + reach && (nearest == nullptr || d < nearestDistance)) {
                nearest = scene.get();
                nearestDistance = d;
            }
        }
    }
    return nearest;
}

// Offers the goods to the scenes in reach from near to far and leaves in amounts what none of them
// took. True means that something was offered to a scene, not that it was accepted, so the caller
// has to read amounts for the rest.
bool DeliverToScenes(const VECTOR3& p, std::int32_t amounts[3]) {
    PRODUCTION::PRODUCTION_WORLD& production = PRODUCTION::Production();
    if (!production.Loaded())
        return false;
    const float reach = ParachuteReach();
    bool handed = false;
    // Each pass the next scene farther than the last one taken; a drop at a
    // scene's very centre counts as in reach.
    float beyond = -1.0f;
    while (amounts[0] > 0 || amounts[1] > 0 || amounts[2] > 0) {
        TRN_SCENE* nearest = nullptr;
        float nearestDistance = 0;
        for (const std::unique_ptr<TRN_SCENE>& scene : WorldTables().scenes) {
            if (production.SceneOf(scene->index) == nullptr)
                continue;
            const float d = Distance(p, scene->Centre());
            if (d > beyond && d <= scene->Radius() + reach && (nearest == nullptr || d < nearestDistance)) {
                nearest = scene.get();
                nearestDistance = d;
            }
        }
        // No further scene is in reach, and the remaining goods stay in amounts.
        if (nearest == nullptr)
            break;
        for (int kind = 2; kind >= 0; --kind)
            if (amounts[kind] > 0) {
                // The leftover replaces the amount, so the next scene is offered only what this
                // one didn't take: of 100, with 30 accepted, 70 go on.
                amounts[kind] = nearest->DeliverResources(kind, amounts[kind]);
                handed = true;
            }
        // Moving the limit outward keeps the same scene from being picked again and makes the loop
        // end. After a scene at distance 400 the next one has to lie beyond 401.
        beyond = nearestDistance + 1.0f;
    }
    return handed;
}

}  // namespace TERRAIN_WORLD
