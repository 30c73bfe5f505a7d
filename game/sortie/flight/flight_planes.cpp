#include "sortie/flight/flight_planes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <strings.h>

#include "ai/framework/framework_ticks.h"
#include "ai/framework/hostility.h"
#include "ai/framework/regulable.h"
#include "ai/framework/unit_factory.h"
#include "base/interfaces.h"
#include "cockpit/hosts/program_instruments.h"
#include "cockpit/hosts/program_plane_network.h"
#include "cockpit/score_queue.h"
#include "cockpit/unit_missions.h"
#include "cockpit/view_control.h"
#include "cockpit/view_state.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/console_output.h"
#include "controls/hosts/mission_flight_keys.h"
#include "core/base/byte_order.h"
#include "core/base/debug_log.h"
#include "core/runtime/exception.h"
#include "defs/game_def.h"
#include "flight/elements/effect_sources.h"
#include "flight/stores/gun_element.h"
#include "hud/hosts/mission_chat_log.h"
#include "hud/hosts/mission_screen_messages.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission.h"
#include "mission/core/mission_frame.h"
#include "mission/network/destruction_reports.h"
#include "mission/player/player_control_input.h"
#include "mission/player/start_airfields.h"
#include "mission/weapons/cartridge.h"
#include "mission/weapons/live_projectiles.h"
#include "mission/weapons/preloaded_models.h"
#include "mission/weapons/projectile.h"
#include "net/client/batches.h"
#include "net/client/game_client.h"
#include "net/hooks/airfield_messages.h"
#include "pilots/tasks/plane_orders.h"
#include "planes/core/plane.h"
#include "planes/core/plane_group.h"
#include "planes/core/plane_state_host.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/player_plane.h"
#include "planes/crew/parachutist.h"
#include "planes/crew/wreck_ring.h"
#include "planes/drawing/plane_draw_controller.h"
#include "planes/drawing/plane_sounds.h"
#include "planes/hosts/arena_airfield_messages.h"
#include "planes/hosts/program_flight_groups.h"
#include "planes/hosts/program_force_feedback.h"
#include "planes/hosts/program_plane_stores.h"
#include "planes/hosts/program_start_airfields.h"
#include "planes/hosts/program_wing_parachutists.h"
#include "planes/weapons/gun_manager.h"
#include "planes/weapons/plane_gunners.h"
#include "prefs/game_config.h"
#include "sortie/film/program_film_world.h"
#include "sortie/flight/flight_displays.h"
#include "sortie/flight/plane_breakup_script.h"
#include "sortie/player/program_exit_plane.h"
#include "sortie/player/program_kill_tally.h"
#include "sortie/player/program_view_host.h"
#include "sortie/world/mission_plane_maneuvers.h"
#include "sortie/world/program_parachutists.h"
#include "terrain/terrain.h"
#include "world/airfield/airfield_messages.h"
#include "world/atmosphere/world_weather.h"
#include "world/objects/game_object.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/anti_aircraft_site.h"
#include "world/terrain_world/trn_world.h"
#include "world/terrain_world/world_tables.h"
#include "world/world_queries.h"

namespace SORTIE {

NET::GAME_BATCHES* SessionBatches() {
    NET::VNET* client = NET::VNET::Instance();
    return client != nullptr ? &client->Batches() : nullptr;
}

namespace {

// The flight model's state bit of controls shot away (a crippling damage).
constexpr std::uint32_t kControlsLost = 0x20;
// The camps a computer or player's plane may be given ("camp3").
constexpr int kCamps = 5;

// The loaded terrain's rectangle; without one no point lies inside.
void TerrainBounds(float& minX, float& minY, float& maxX, float& maxY) {
    minX = minY = maxX = maxY = 0.0f;
    const TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    const OTERRAIN* terrain = world != nullptr ? world->Terrain() : nullptr;
    if (terrain == nullptr || terrain->IsEmpty())
        return;
    minX = terrain->min.x;
    minY = terrain->min.y;
    maxX = terrain->max.x;
    maxY = terrain->max.y;
}

struct PLANE_REQUEST {
    std::string type;
    bool air = false;
    bool player = false;
    bool firing = false;
    bool releasing = false;
    bool servicing = false;
    bool smoking = false;
    bool crippled = false;
    int loadout = 0;  // the loadout kind to arm with, 0 none
    // Armed as a group's ship attack arms it: external stations first, the
    // delay fuse on the bombs that take it.
    bool forShip = false;
    bool target = false;
    bool bombSight = false;  // the player's view through the bomb sight (mode 12)
    bool gunners = false;    // the plane's guns worked by its computer gunners
    bool breakWing = false;
    bool ram = false;     // head-on to the player's plane, in its path
    bool ahead = false;   // of the other side, ahead of the player's plane on its heading
    bool beside = false;  // at the player's height, 150 to its right and 30 behind, on its heading
    // 1000 behind the nearest plane of another side and 100 above it, on its
    // heading (a group's further members each 60 further back and across).
    bool behind = false;
    bool runway = false;  // the player's ground start on the runway, not on a spot
    // A crew member of it hangs in the path of the player's plane: at its
    // right wing, its left wing ("left") or its fuselage ("middle"), or of
    // the other side in the fire of its first gun ("guns").
    bool jumper = false;
    int jumperAcross = 1;
    // A computer flight group of that many planes ("group3") in place of one plane.
    int groupCount = 0;
    // Of the other side, 1300 m short of the terrain's first anti-aircraft
    // site and 150 m up, flying over it northwards ("aarun"): in its
    // gunner's reach from about 9 to 15 s on.
    bool antiAircraftRun = false;
    // On the deck of the carrier nearest to its airfield ("deck" in place of
    // air or ground), or in the air 4 km behind it with the deck its airfield
    // ("deckair").
    bool deck = false;
    bool deckAir = false;
    // The manoeuvres it flies in turn, by short name.
    std::vector<std::string> maneuvers;
    // Orders by kind: 'Goto' along the route of x, y pairs ("goto x y ..."),
    // 'Attack' on the nearest hostile plane ("attack"), or on the scene
    // nearest a map point ("attack x y").
    std::vector<float> route;
    bool routeOpen = false;
    bool attack = false;
    std::vector<float> attackAt;
    bool attackOpen = false;
    // 'Defence' at a marker on a map point ("patrol x y").
    std::vector<float> patrolAt;
    bool patrolOpen = false;
    // In the air at a point, level along a heading ("over x y z heading").
    std::vector<float> over;
    bool overOpen = false;
    // The camp it fights for ("camp3", 0 to 4), a group's for every member;
    // its type's country's when not given.
    int camp = -1;
};

void PlaceOver(const std::vector<PLANES::PLANE*>& planes, const std::vector<float>& over,
               bool alreadyStarted);

// The first anti-aircraft site of the terrain, or null.
const TERRAIN_WORLD::ANTIAIRCRAFT* FirstSite() {
    for (const auto& object : TERRAIN_WORLD::WorldTables().groundObjects)
        if (const auto* site = dynamic_cast<const TERRAIN_WORLD::ANTIAIRCRAFT*>(object.get()))
            return site;
    return nullptr;
}

// True when the plane was placed on its run over the site.
bool PlaceOnSiteRun(PLANES::PLANE& plane) {
    const TERRAIN_WORLD::ANTIAIRCRAFT* site = FirstSite();
    if (site == nullptr)
        return false;
    const VECTOR3 at = site->Position();
    // An air start raises the point given by 2000 m at most.
    const VECTOR3 start{at.x, at.y - 1300.0f, at.z + 150.0f - 2000.0f}, north{0.0f, 1.0f, 0.0f};
    plane.SetSide(site->Camp() == 3 ? 0 : 3);
    plane.PlaceForStart(false, &start, &north);
    return true;
}

// The creator of the planes of the groups asked for: a plane reported to it
// (its strategy done with it) is told once in the debug log.
class REQUEST_CREATOR final : public AI::UNITI::CREATOR {
public:
    void UnitReported(AI::UNITI& unit) override {
        if (reported_.insert(unit.Handle()).second)
            DebugLogPrintf(nullptr, "Unit reported to its creator: %s\n", unit.GetName());
    }
    void Forget() { reported_.clear(); }

private:
    std::set<std::uint32_t> reported_;
};

REQUEST_CREATOR& RequestCreator() {
    static REQUEST_CREATOR creator;
    return creator;
}

// The planes asked for with "fire": they hold both triggers all their flight.
std::vector<PLANES::PLANE*>& FiringPlanes() {
    static std::vector<PLANES::PLANE*> planes;
    return planes;
}

// The planes asked for with "release": they fire their rockets, drop their
// bombs, their torpedo and their paratroopers all their flight.
std::vector<PLANES::PLANE*>& ReleasingPlanes() {
    static std::vector<PLANES::PLANE*> planes;
    return planes;
}

// A player's plane asked for with "service": the airfield's answer to a
// service request for totals (60 of fuel, 5 of ammunition) reaches it
// through the program's airfield messages once it stands in the world.
bool& ServicePending() {
    static bool pending = false;
    return pending;
}

void ServicePlayersPlane() {
    PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    if (!ServicePending() || plane == nullptr || !plane->InWorld() || !GAME::IsInstalled<AIRFIELD_MESSAGES>())
        return;
    ServicePending() = false;
    std::uint8_t answer[AIRFIELD_SERVICES::kServiceAnswerSize] = {AIRFIELD_SERVICES::kServiceAnswer};
    answer[3] = AIRFIELD_SERVICES::kFullService;
    CORE::StoreLE16(answer + 4, 60);
    CORE::StoreLE16(answer + 6, 5);
    AIRFIELD_MESSAGES::MESSAGES out;
    GAME::Use<AIRFIELD_MESSAGES>().OnMessage(answer, sizeof answer, 0, out);
    DebugLogPrintf(nullptr, "Plane serviced: %s fuel %.1f ammunition %.2f rearmed %d\n", plane->GetName(),
                   plane->fuel, plane->guns.ammoMass, plane->noAutoReload);
}

void ForgetFiring(PLANES::PLANE* plane) {
    ForgetManeuvers(plane);
    std::erase(FiringPlanes(), plane);
    std::erase(ReleasingPlanes(), plane);
}

void HoldRelease(PLANES::PLANE& plane) {
    if (std::find(ReleasingPlanes().begin(), ReleasingPlanes().end(), &plane) == ReleasingPlanes().end())
        return;
    if (plane.rocketTotal > 0)
        plane.FireRockets();
    if (plane.bombTotal > 0)
        plane.DropBombs(0);
    if (plane.torpedoTotal > 0)
        plane.DropTorpedo();
    // A transport loaded with paratroopers drops them.
    if (plane.cargoKind == 1 && plane.paratrooperCount > 0)
        plane.StartDrop();
}

// The mission's automatic reloads of the player's plane.
void ReloadPlayersOrdnance(PLANES::PLANE& plane) {
    const GAME_DEF* definition = CurrentGameDef();
    if (definition != nullptr && &plane == PLANES::PLAYER_PLANE::Current())
        plane.ReloadExhausted(*definition);
}

void HoldTriggers(PLANES::PLANE& plane) {
    if (std::find(FiringPlanes().begin(), FiringPlanes().end(), &plane) != FiringPlanes().end() &&
        !plane.Guns().AnyFiring())
        plane.Guns().PressTrigger(-1);
}

// Every fixed gun of the plane becomes a gunner position's gun.
void HandGunsToGunners(PLANES::PLANE& plane) {
    for (int i = 0; i < plane.Guns().FixedCount(); ++i) plane.Guns().FixedGun(i).triggerGroup = 0;
    plane.Guns().Build();
    plane.BuildGunners();
}

void LogGunners(const PLANES::PLANE& plane) {
    const PLANES::PLANE_GUNNERS& gunners = plane.Gunners();
    int rounds = 0;
    for (int i = 0; i < gunners.Count(); ++i) rounds += gunners.Gun(i).RoundsFired();
    if (rounds > 0)
        DebugLogPrintf(nullptr, "Plane gunners: %s's %d gunners fired %d rounds\n", plane.GetName(),
                       gunners.Count(), rounds);
    const PLANES::PLNGUN* pilot = gunners.PilotGun();
    if (pilot != nullptr && pilot->RoundsFired() > 0)
        DebugLogPrintf(nullptr, "Plane pilot's guns: %s fired %d rounds\n", plane.GetName(),
                       pilot->RoundsFired());
}

std::vector<PLANE_REQUEST>& Requests() {
    static std::vector<PLANE_REQUEST> requests;
    return requests;
}

// The player's plane asked for with a loadout is armed for it; with
// "release" it lets go of its stores all its flight.
void ArmAndRelease(PLANES::PLANE& plane, const PLANE_REQUEST& request) {
    if (request.loadout != 0 && !plane.ArmForTask(request.loadout, false, request.forShip, request.forShip))
        DebugLogPrintf(nullptr, "Plane %s carries no loadout of kind %d\n", plane.GetName(), request.loadout);
    else if (request.loadout != 0)
        DebugLogPrintf(nullptr, "Plane armed: %s rockets %d bombs %d torpedoes %d\n", plane.GetName(),
                       plane.rocketTotal, plane.bombTotal, plane.torpedoTotal);
    if (request.releasing)
        ReleasingPlanes().push_back(&plane);
}

// A requested plane that was not made: in the debug log and on the console,
// with the reason when one is known.
void TellNotMade(const std::string& type, const std::string& why) {
    if (why.empty()) {
        DebugLogPrintf(nullptr, "Plane of unit type %s not made\n", type.c_str());
        CONSOLE::Printf("mission_plane: no plane of unit type \"%s\" made", type.c_str());
        return;
    }
    DebugLogPrintf(nullptr, "Plane of unit type %s not made: %s\n", type.c_str(), why.c_str());
    CONSOLE::Printf("mission_plane: no plane of unit type \"%s\" made: %s", type.c_str(), why.c_str());
}

// The player's plane of the type through the running mission's player's
// flights (ground or air start, the view on it).
void StartPlayersPlane(const PLANE_REQUEST& request) {
    ServicePending() = ServicePending() || request.servicing;
    PLANES::PLANE_TYPE_TABLE* types = PLANES::PLANE_TYPE_TABLE::Current();
    MISSION_LOOP::PLAYER_FLIGHT* flight = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningPlayerFlight();
    if (types == nullptr || flight == nullptr || PLANES::PLAYER_PLANE::Current() != nullptr)
        return;
    for (int i = 0; i < types->PlaneTypeCount(); ++i) {
        const PLANES::PLN_INFO* info = types->ByIndex(i);
        if (info != nullptr && info->unitName == request.type) {
            PlayerRunwayStartAsked() = request.runway;
            const bool started = flight->StartPlayerFlight(i, -1, request.air);
            PlayerRunwayStartAsked() = false;
            if (!started)
                TellNotMade(request.type, "");
            else if (request.bombSight && PLANES::PLAYER_PLANE::Current() != nullptr)
                COCKPIT::SetViewMode(COCKPIT::VIEW_BOMBSIGHT, PLANES::PLAYER_PLANE::Current(), true);
            // A crippled player's plane: the player gives the bail-out order at once.
            else if (request.crippled && PLANES::PLAYER_PLANE::Current() != nullptr)
                PLANES::PLAYER_PLANE::Current()->BailOut();
            if (PLANES::PLAYER_PLANE* player = PLANES::PLAYER_PLANE::Current(); player != nullptr) {
                if (request.camp >= 0)
                    player->SetSide(request.camp);
                if (request.air && request.over.size() == 4)
                    PlaceOver({player}, request.over, true);
            }
            // Its guns worked from gunner positions, for the turret view.
            if (request.gunners && PLANES::PLAYER_PLANE::Current() != nullptr)
                HandGunsToGunners(*PLANES::PLAYER_PLANE::Current());
            // Its triggers held all its flight, as a firing computer plane's.
            if (request.firing && PLANES::PLAYER_PLANE::Current() != nullptr)
                FiringPlanes().push_back(PLANES::PLAYER_PLANE::Current());
            if (request.breakWing && PLANES::PLAYER_PLANE::Current() != nullptr)
                ScheduleWingBreak(*PLANES::PLAYER_PLANE::Current());
            if (PLANES::PLAYER_PLANE* player = PLANES::PLAYER_PLANE::Current())
                ArmAndRelease(*player, request);
            return;
        }
    }
    TellNotMade(request.type, "");
}

// The plane in the air, level at the cruise speed, placed by another plane:
// ahead of it along its heading (behind for less than 0), to its right and
// above it, flying its way (or against it). False when the other plane has
// no heading.
// The plane in the air at the place, level along the horizontal axis.
void PlaceFlying(PLANES::PLANE& plane, const VECTOR3& place, const VECTOR3& axis, bool alreadyStarted) {
    if (!alreadyStarted)
        plane.PlaceForStart(false, &place, &axis);
    // The air start lifts the plane: back to the height asked.
    const double model[3] = {place.x, place.z, place.y};
    const VECTOR3 heading{axis.x, 0.0f, axis.y};
    plane.PlaceFlightModel(1, model, &heading, nullptr, nullptr, false);
    plane.UpdateModelMatrix();
}

bool PlaceByPlane(PLANES::PLANE& plane, const PLANES::PLANE& by, float ahead, float right, float up,
                  bool against, bool alreadyStarted) {
    const VECTOR3 at = by.GetPosition();
    const VECTOR3 forward = by.GetDirection();
    const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y);
    if (length <= 0.0f)
        return false;
    const VECTOR3 along{forward.x / length, forward.y / length, 0.0f};
    const VECTOR3 axis = against ? VECTOR3{-along.x, -along.y, 0.0f} : along;
    const VECTOR3 place{at.x + ahead * along.x + right * along.y, at.y + ahead * along.y - right * along.x,
                        at.z + up};
    PlaceFlying(plane, place, axis, alreadyStarted);
    return true;
}

// A request's planes in the air at its "over" point, level along its
// heading (degrees clockwise from +y), a group's further members each 60
// further back and across, as behind another plane.
void PlaceOver(const std::vector<PLANES::PLANE*>& planes, const std::vector<float>& over,
               bool alreadyStarted) {
    const float radians = over[3] * 0.017453292519943295f;
    const VECTOR3 along{std::sin(radians), std::cos(radians), 0.0f};
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const float step = 60.0f * static_cast<float>(i);
        const VECTOR3 place{over[0] - step * along.x + step * along.y,
                            over[1] - step * along.y - step * along.x, over[2]};
        PlaceFlying(*planes[i], place, along, alreadyStarted);
    }
}

// The plane in the air at the player's height, the distance ahead of the
// player's plane along its heading, flying along it (or against it). Not
// placed without the player's plane in the world.
void PlaceBeforePlayer(PLANES::PLANE& plane, float distance, bool againstPlayer) {
    const PLANES::PLAYER_PLANE* player = PLANES::PLAYER_PLANE::Current();
    if (player != nullptr && player->InWorld())
        PlaceByPlane(plane, *player, distance, 0.0f, 0.0f, againstPlayer, false);
}

// The plane of another side than the given one nearest to it, or null.
const PLANES::PLANE* NearestOfOtherSide(const PLANES::PLANE& plane) {
    const PLANES::PLANE* nearest = nullptr;
    float best = 0.0f;
    const VECTOR3 at = plane.GetPosition();
    for (const PLANES::PLANE* other : PLANES::PLANE::InWorldPlanes()) {
        if (other == &plane || other->Side() == plane.Side())
            continue;
        const VECTOR3 p = other->GetPosition();
        const float d = std::hypot(p.x - at.x, p.y - at.y, p.z - at.z);
        if (nearest == nullptr || d < best) {
            nearest = other;
            best = d;
        }
    }
    return nearest;
}

// Each plane of a request asking "behind": the first 1000 behind the nearest
// plane of another side and 100 above it, each further one 60 further back
// and 60 to the right, all flying its way; as an attacker's start an
// engagement has, within its reach. False without such a plane.
bool PlaceBehindOtherSide(const std::vector<PLANES::PLANE*>& planes, bool alreadyStarted) {
    if (planes.empty())
        return false;
    const PLANES::PLANE* ahead = NearestOfOtherSide(*planes.front());
    if (ahead == nullptr)
        return false;
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const float step = 60.0f * static_cast<float>(i);
        if (!PlaceByPlane(*planes[i], *ahead, -1000.0f - step, step, 100.0f, false, alreadyStarted))
            return false;
    }
    return true;
}

// A computer plane flying head-on at the player's plane: 200 units ahead of
// it at its height, level and at the cruise speed.
void PlaceHeadOn(PLANES::PLANE& plane) {
    PlaceBeforePlayer(plane, 200.0f, true);
}

// The plane given the floating airfield nearest to its own airfield (or to
// the world's origin) and placed on that deck; false when there is none.
bool PlaceOnNearestDeck(PLANES::PLANE& plane, bool inTheAir) {
    const VECTOR3 from = plane.Airfield() != nullptr ? plane.Airfield()->origin : VECTOR3{0.0f, 0.0f, 0.0f};
    const TERRAIN_WORLD::AIRFIELD* deck = TERRAIN_WORLD::FindNearestAirfield(from, 4, -1);
    if (deck == nullptr || (deck->kind & 4) == 0)
        return false;
    plane.SelectAirfield(deck->id, -1, 4);
    if (!inTheAir) {
        plane.PlaceForStart(true, nullptr, nullptr);
        return true;
    }
    constexpr float kBehind = 4000.0f;
    const VECTOR3 start{deck->origin.x - kBehind * deck->axis.x, deck->origin.y - kBehind * deck->axis.y,
                        deck->origin.z};
    plane.PlaceForStart(false, &start, &deck->axis);
    return true;
}

// The computer units' side hostility from the mission's side relations,
// before the planes asked for take their orders.
void FillUnitHostility() {
    AI::InitHostility(AI::kHostilityRows, [](int a, int b) {
        GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
        return services != nullptr ? services->AreSidesHostile(a, b) : a != b;
    });
}

// The request's orders by kind, told in the debug log with their results;
// the route's points are reached within 300 m.
constexpr float kWaypointRadius = 300.0f;
void GiveOrders(AI::UNITI& unit, const PLANE_REQUEST& request) {
    if (!request.route.empty()) {
        std::vector<VECTOR3> points;
        const float height = unit.GetPosition().z;
        for (std::size_t i = 0; i + 1 < request.route.size(); i += 2)
            points.push_back(VECTOR3{request.route[i], request.route[i + 1], height});
        DebugLogPrintf(nullptr, "Order goto of %zu points: %d\n", points.size(),
                       PILOTS::OrderRoute(unit, points, kWaypointRadius));
    }
    if (request.attack && request.attackAt.size() == 2)
        DebugLogPrintf(nullptr, "Order attack at %.0f %.0f: %d\n", request.attackAt[0], request.attackAt[1],
                       PILOTS::OrderAttackPlace(unit, request.attackAt[0], request.attackAt[1]));
    else if (request.attack)
        DebugLogPrintf(nullptr, "Order attack: %d\n", PILOTS::OrderAttackNearest(unit));
    if (request.patrolAt.size() == 2)
        DebugLogPrintf(nullptr, "Order patrol at %.0f %.0f: %d\n", request.patrolAt[0], request.patrolAt[1],
                       PILOTS::OrderPatrol(unit, request.patrolAt[0], request.patrolAt[1]));
}

void ArmAsRequested(PLANES::PLANE& plane, const PLANE_REQUEST& request) {
    if (!plane.ArmForTask(request.loadout, false, request.forShip, request.forShip))
        DebugLogPrintf(nullptr, "Plane %s carries no loadout of kind %d\n", plane.GetName(), request.loadout);
}

void TellArmed(const PLANES::PLANE& plane) {
    DebugLogPrintf(nullptr, "Plane armed: %s racks %d rockets %d bombs %d torpedoes %d fuse delay %.1f\n",
                   plane.GetName(),
                   (plane.racks[0] != nullptr) + (plane.racks[1] != nullptr) + (plane.racks[2] != nullptr),
                   plane.rocketTotal, plane.bombTotal, plane.torpedoTotal,
                   static_cast<double>(plane.bombFuseDelay));
}

// A computer plane of the type at its camp's airfield: on its spot, or in
// the air over the runway's start (the air start climbs within the game
// definition's oxygen level) heading along the runway.
void StartPlane(const PLANE_REQUEST& request) {
    if (request.player) {
        StartPlayersPlane(request);
        return;
    }
    if (request.groupCount > 0) {
        PLANES::PLNGROUP* group =
            PLANES::StartFlightGroup(request.type.c_str(), request.groupCount, request.air);
        if (group == nullptr)
            return;
        for (AI::UNITI* member = group->GetFirstMember(); member != nullptr && request.loadout != 0;
             member = member->GetNextMember())
            if (PLANES::PLANE* plane = PLANES::AsPlane(member)) {
                ArmAsRequested(*plane, request);
                TellArmed(*plane);
            }
        std::vector<PLANES::PLANE*> members;
        for (AI::UNITI* member = group->GetFirstMember(); member != nullptr; member = member->GetNextMember())
            if (PLANES::PLANE* plane = PLANES::AsPlane(member)) {
                plane->SetCreator(&RequestCreator());
                if (request.camp >= 0)
                    plane->SetSide(request.camp);
                members.push_back(plane);
            }
        if (request.behind) {
            if (!PlaceBehindOtherSide(members, true))
                DebugLogPrintf(nullptr, "Flight group %d: no plane of another side to start behind\n",
                               group->Number());
        } else if (request.over.size() == 4) {
            PlaceOver(members, request.over, true);
        }
        GiveOrders(*group, request);
        return;
    }
    AI::UNITI* unit = nullptr;
    // A type whose model the game data lacks makes no plane.
    try {
        unit = AI::CreateUnitByTypeName(request.type.c_str(), nullptr, 0);
    } catch (const CORE::Exception& error) {
        TellNotMade(request.type, error.Message().c_str());
        return;
    }
    if (unit == nullptr) {
        TellNotMade(request.type, "the game data has no unit type of that name");
        return;
    }
    PLANES::PLANE* plane = PLANES::AsPlane(unit);
    if (plane == nullptr) {
        TellNotMade(request.type, "the unit type is not a plane's");
        delete unit;
        return;
    }
    if (request.loadout != 0)
        ArmAsRequested(*plane, request);
    if (request.deck || request.deckAir) {
        if (!PlaceOnNearestDeck(*plane, request.deckAir)) {
            TellNotMade(request.type, "no carrier's deck in the world");
            delete plane;
            return;
        }
    } else if (request.ram) {
        PlaceHeadOn(*plane);
    } else if (request.ahead && PLANES::PLAYER_PLANE::Current() != nullptr) {
        // In the player's line of fire.
        plane->SetSide(PLANES::PLAYER_PLANE::Current()->Side() == 3 ? 0 : 3);
        PlaceBeforePlayer(*plane, 150.0f, false);
    } else if (request.beside && PLANES::PLAYER_PLANE::Current() != nullptr &&
               PLANES::PLAYER_PLANE::Current()->InWorld()) {
        // At the player's height, 150 to its right and 30 behind.
        PlaceByPlane(*plane, *PLANES::PLAYER_PLANE::Current(), -30.0f, 150.0f, 0.0f, false, false);
    } else if (request.behind && PlaceBehindOtherSide({plane}, false)) {
    } else if (request.over.size() == 4) {
        PlaceOver({plane}, request.over, false);
    } else if (request.antiAircraftRun && PlaceOnSiteRun(*plane)) {
    } else if (request.target && plane->Airfield() != nullptr) {
        // Ahead of the planes that start over the runway, on the other side.
        const TERRAIN_WORLD::AIRFIELD& field = *plane->Airfield();
        const VECTOR3 ahead{field.start.x + 150.0f * field.axis.x, field.start.y + 150.0f * field.axis.y,
                            field.start.z + 150.0f * field.axis.z};
        plane->SetSide(plane->Side() == 3 ? 0 : 3);
        plane->PlaceForStart(false, &ahead, &field.axis);
    } else if (request.air && plane->Airfield() != nullptr) {
        plane->PlaceForStart(false, &plane->Airfield()->start, &plane->Airfield()->axis);
    } else {
        plane->PlaceForStart(!request.air, nullptr, nullptr);
    }
    if (request.camp >= 0)
        plane->SetSide(request.camp);
    if (!plane->InWorld()) {
        DebugLogPrintf(nullptr, "Plane %s has no start\n", plane->GetName());
        CONSOLE::Printf("mission_plane: %s has no start", plane->GetName());
        delete plane;
        return;
    }
    DebugLogPrintf(nullptr, "Plane started: %s\n", PlaneLine(*plane).c_str());
    CONSOLE::Printf("mission_plane: %s started", plane->GetName());
    if (request.loadout != 0)
        TellArmed(*plane);
    if (request.firing)
        FiringPlanes().push_back(plane);
    if (request.gunners)
        HandGunsToGunners(*plane);
    QueueManeuvers(*plane, request.maneuvers);
    GiveOrders(*plane, request);
    if (request.releasing)
        ReleasingPlanes().push_back(plane);
    // A fuel leak in the fuselage from the start: the state checks give it its trail.
    if (request.smoking)
        plane->stateFlags |= FLIGHT::kFuselageLeak;
    // Controls shot away: the state checks find it crippled and its crew bails out.
    if (request.crippled)
        plane->stateFlags |= kControlsLost;
    if (request.breakWing)
        ScheduleWingBreak(*plane);
    if (request.jumper) {
        // In the player's fire the crew member belongs to the other side.
        if (request.jumperAcross == PLANES::kOnGunLine)
            plane->SetSide(plane->Side() == 3 ? 0 : 3);
        PLANES::HangParachutistAhead(*plane, request.jumperAcross);
    }
}

// The player's plane whose flight ended in its step: while flying, or
// wrecked (state 4) in the step that took it out of the air, it is
// destroyed (result 6, it explodes); standing after a crash-landing
// (state 3) or a landing it ends with result 2 or 1, left as a wreck or
// sunk on water; the next plane follows. stateBefore is its flight state
// before the step.
void EndPlayersStep(PLANES::PLAYER_PLANE& plane, int stateBefore) {
    MISSION_LOOP::PLAYER_FLIGHT* flight = MISSION_LOOP::GAME_MISSION_RUNTIME::RunningPlayerFlight();
    // After a bail-out the flight ends with the player's parachutist.
    if (flight == nullptr || PlayerParachutistLive())
        return;
    const int state = plane.flightState;
    const bool wasFlying = stateBefore == 1 || stateBefore == 2;
    if (state <= 2 || (state >= 4 && wasFlying)) {
        flight->EndPlayerFlight(6, nullptr);
        flight->CreatePlayerPlane(0, 1, 0, 0);
        return;
    }
    const int surface = plane.SurfaceTypeUnder();
    const int water = surface == 1 || surface == 6 ? 1 : 0;
    flight->EndPlayerFlight(state == 3 ? 2 : 1, nullptr);
    flight->CreatePlayerPlane(state != 3 ? 1 : 0, 0, water, state == 3 ? 1 : 0);
}

// The loadout kind a word names, as the missions' "Loadout" parameter does
// (compared without regard to case); 0 for any other word.
int LoadoutKind(const char* word) {
    static const std::pair<const char*, int> kKinds[] = {
        {"rockets", 1}, {"bombs", 4}, {"torpedo", 5}, {"paratroopers", 6}};
    for (const auto& [name, kind] : kKinds)
        if (strcasecmp(word, name) == 0)
            return kind;
    return 0;
}

// The word as a finite number.
bool RequestNumber(const std::string& word, float& value) {
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    return end != word.c_str() && *end == '\0' && std::isfinite(value);
}

// Takes one word of a plane request; false for a word it does not know.
bool TakeRequestWord(PLANE_REQUEST& request, const std::string& word) {
    float value = 0.0f;
    const struct {
        bool* open;
        std::vector<float>* point;
        std::size_t size;
    } points[] = {{&request.attackOpen, &request.attackAt, 2},
                  {&request.patrolOpen, &request.patrolAt, 2},
                  {&request.overOpen, &request.over, 4}};
    for (const auto& [open, point, size] : points) {
        if (!*open)
            continue;
        if (RequestNumber(word, value)) {
            point->push_back(value);
            *open = point->size() < size;
            return true;
        }
        *open = false;
        if (!point->empty())
            return false;
    }
    if (request.routeOpen) {
        if (RequestNumber(word, value)) {
            request.route.push_back(value);
            return true;
        }
        request.routeOpen = false;
        // An odd count leaves a point without its second coordinate.
        if (request.route.size() % 2 != 0)
            return false;
    }
    if (word == "goto") {
        request.routeOpen = true;
        return true;
    }
    if (word == "attack") {
        request.attack = true;
        request.attackOpen = true;
        return true;
    }
    if (word == "patrol") {
        request.patrolOpen = true;
        return true;
    }
    if (word == "over") {
        request.overOpen = true;
        return true;
    }
    if (IsManeuverWord(word)) {
        request.maneuvers.push_back(word);
        return true;
    }
    static const std::pair<const char*, bool PLANE_REQUEST::*> kSwitches[] = {
        {"player", &PLANE_REQUEST::player},     {"fire", &PLANE_REQUEST::firing},
        {"release", &PLANE_REQUEST::releasing}, {"service", &PLANE_REQUEST::servicing},
        {"smoking", &PLANE_REQUEST::smoking},   {"crippled", &PLANE_REQUEST::crippled},
        {"target", &PLANE_REQUEST::target},     {"bombsight", &PLANE_REQUEST::bombSight},
        {"gunners", &PLANE_REQUEST::gunners},   {"breakwing", &PLANE_REQUEST::breakWing},
        {"ram", &PLANE_REQUEST::ram},           {"jumper", &PLANE_REQUEST::jumper},
        {"runway", &PLANE_REQUEST::runway},     {"aarun", &PLANE_REQUEST::antiAircraftRun},
        {"ahead", &PLANE_REQUEST::ahead},       {"beside", &PLANE_REQUEST::beside},
        {"behind", &PLANE_REQUEST::behind},
    };
    for (const auto& [name, field] : kSwitches) {
        if (word == name) {
            request.*field = true;
            return true;
        }
    }
    if (word == "left" || word == "middle") {
        request.jumperAcross = word == "left" ? -1 : 0;
        return true;
    }
    if (word == "guns") {
        request.jumperAcross = PLANES::kOnGunLine;
        return true;
    }
    if (const int kind = LoadoutKind(word.c_str())) {
        request.loadout = kind;
        return true;
    }
    // The bomb loadout a group's skip-bombing attack on a ship asks for.
    if (word == "shipbombs") {
        request.loadout = 3;
        request.forShip = true;
        return true;
    }
    int count = 0;
    char rest = 0;
    if (std::sscanf(word.c_str(), "group%d%c", &count, &rest) == 1 && count > 0) {
        request.groupCount = count;
        return true;
    }
    int camp = 0;
    if (std::sscanf(word.c_str(), "camp%d%c", &camp, &rest) == 1 && camp >= 0 && camp < kCamps) {
        request.camp = camp;
        return true;
    }
    return false;
}

// The console tells what was asked for, or why nothing was: a request with
// a word it does not know is refused whole, so a slip of the pen never
// makes another plane than the one meant.
void AskForPlane(const CORE::STRING& text) {
    std::istringstream words(text.c_str());
    std::string type, where;
    if (!(words >> type)) {
        CONSOLE::Printf("mission_plane: no unit type given");
        return;
    }
    words >> where;
    if (!where.empty() && where != "air" && where != "ground" && where != "deck" && where != "deckair") {
        CONSOLE::Printf("mission_plane: \"%s\" is neither air nor ground; no plane asked for", where.c_str());
        return;
    }
    PLANE_REQUEST request;
    request.type = type;
    request.air = where == "air";
    request.deck = where == "deck";
    request.deckAir = where == "deckair";
    for (std::string word; words >> word;) {
        if (!TakeRequestWord(request, word)) {
            CONSOLE::Printf("mission_plane: unknown word \"%s\"; no plane asked for", word.c_str());
            return;
        }
    }
    if (request.route.size() % 2 != 0 || request.attackAt.size() == 1 || request.patrolAt.size() % 2 != 0 ||
        (!request.over.empty() && request.over.size() != 4)) {
        CONSOLE::Printf("mission_plane: a point lacks a coordinate; no plane asked for");
        return;
    }
    Requests().push_back(request);
    CONSOLE::Printf("mission_plane: %s asked for %s", type.c_str(),
                    request.air ? "in the air" : "on the ground");
}

}  // namespace

namespace {

// What the plane's draw controller shows of it: the frames it drew the
// parts in, the first gear leg's and engine 0's propeller state, and where
// the canopy's and the first leg's keyed motions stand (0 closed or down,
// 1 open or up).
void LogDrawnParts(const PLANES::PLANE& plane) {
    const PLANES::PLANE_DRAW_CNTRL* draw = plane.DrawController();
    if (draw == nullptr)
        return;
    DebugLogPrintf(nullptr, "Plane drawn: %s frames %d gear %d propeller %d\n", plane.GetName(),
                   draw->Frames(), draw->GearState(0), draw->PropState(0));
    DebugLogPrintf(nullptr, "Plane keyed parts: %s canopy %.2f gear %.2f\n", plane.GetName(),
                   static_cast<double>(draw->AnimationFraction(1)),
                   static_cast<double>(draw->AnimationFraction(100)));
    int fire = 0;
    for (int g = 1; g <= PLANES::PLANE_DRAW_SETUP::kFireGuns; ++g) fire += draw->GunFire(g).Count();
    DebugLogPrintf(nullptr, "Plane hung: %s fire %d shown in %d frames stores %d of %d\n", plane.GetName(),
                   fire, draw->FireFrames(), draw->StoresHanging(), draw->StoresHung());
}

// What engine 0 of the plane sounds (-1: nothing) and the plane's sources.
void LogSounds(PLANES::PLANE& plane) {
    PLANES::PLANE_SOUNDS& sounds = plane.Sounds();
    const GAME::SOUND::SOURCE* engine = sounds.EngineSound(0);
    DebugLogPrintf(nullptr, "Plane sounds: %s engine 0 plays %d sources %d\n", plane.GetName(),
                   engine != nullptr ? engine->tag : -1, sounds.SourceCount());
}

// The plane's effect sources: the damage trails and the ground effects it
// holds, and of the latter those shown.
void LogEffects(const PLANES::PLANE& plane) {
    const PLANES::PLANE_EFFECT_SLOTS& slots = plane.Checks().effects;
    int trails = 0, ground = 0, shown = 0;
    for (int i = 0; i < PLANES::PLANE_EFFECT_SLOTS::kCount; ++i) {
        if (slots.sources[i] == nullptr)
            continue;
        if (i < PLANES::PLANE_EFFECT_SLOTS::kTrails) {
            ++trails;
        } else {
            ++ground;
            shown += slots.states[i] == 1;
        }
    }
    DebugLogPrintf(nullptr, "Plane effects: %s trails %d ground %d shown %d\n", plane.GetName(), trails,
                   ground, shown);
}

// Where the plane is filed for the computer units and the unit events it posted.
void LogUnits(const PLANES::PLANE& plane) {
    const auto& filed = plane.Checks().registrations;
    DebugLogPrintf(nullptr, "Plane units: %s air %d ground %d obstacle %d events %d\n", plane.GetName(),
                   filed.airTarget ? 1 : 0, filed.groundTarget ? 1 : 0, filed.obstacle ? 1 : 0,
                   static_cast<int>(plane.Checks().unitEventsPosted));
}

}  // namespace

bool& PlayerRunwayStartAsked() {
    static bool asked = false;
    return asked;
}

std::string PlaneLine(const PLANES::PLANE& plane) {
    const VECTOR3 p = plane.GetPosition();
    char line[160];
    std::snprintf(line, sizeof line, "%s at (%.1f, %.1f, %.1f) state %d steps %u ", plane.GetName(),
                  static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z),
                  plane.flightState, plane.stepCount);
    return line + plane.GetDebugLabel();
}

// The free wind of the weather at the point.
bool PROGRAM_PLANE_WORLD::InClouds(const VECTOR3& point) {
    return GAME::Use<WORLD_WEATHER>().InClouds(point);
}

VECTOR3 PROGRAM_PLANE_WORLD::WindAt(const VECTOR3& point) {
    return GAME::Use<WORLD_WEATHER>().WindAt(point);
}

float PROGRAM_PLANE_WORLD::GroundHeight(float x, float y) {
    return GetGroundHeight(VECTOR3{x, y, 0.0f});
}

float PROGRAM_PLANE_WORLD::GroundHeightAndNormal(float x, float y, VECTOR3& normal) {
    return GetGroundHeightAndNormal(VECTOR3{x, y, 0.0f}, normal);
}

int PROGRAM_PLANE_WORLD::SurfaceType(float x, float y) {
    return TERRAIN_WORLD::GetSurfaceTypeAt(VECTOR3{x, y, 0.0f});
}

std::uint32_t PROGRAM_PLANE_WORLD::GameTime() {
    MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    return frame != nullptr ? static_cast<std::uint32_t>(frame->TickTime()) : 0u;
}

bool PROGRAM_PLANE_WORLD::Online() {
    return NET::VNET::Instance() != nullptr;
}

bool PROGRAM_PLANE_WORLD::TerritoryOn() {
    return SideRelationOn();
}

bool PROGRAM_PLANE_WORLD::AreSidesHostile(int a, int b) {
    GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
    return services != nullptr ? services->AreSidesHostile(a, b) : a != b;
}

// A fixed gun's or a gunner's round is shot mode 1, a hand-fired one 3.
void PROGRAM_PLANE_WORLD::MakeRound(PLANES::PLANE& plane, const PHYS_SIMPLE_BODY& body, int shooterKind,
                                    int source) {
    if (!mission_.FirePlaneRound(body, &roundOwners_.Of(plane, shooterKind), shooterKind,
                                 source == 3 ? 3 : 1))
        return;
    if (roundsEntered_++ == 0) {
        const double* p = body.Position();  // (x, up, forward)
        firstMuzzle_ = VECTOR3{static_cast<float>(p[0]), static_cast<float>(p[2]), static_cast<float>(p[1])};
    }
}

void PROGRAM_PLANE_WORLD::NoteCases() {
    if (casesThrown_ == 0)
        return;
    const LIVE_PROJECTILES* live = mission_.Projectiles();
    DebugLogPrintf(nullptr, "Plane cases in the mission: %d thrown, %d falling\n", casesThrown_,
                   live != nullptr ? live->CartridgeCount() : 0);
    casesThrown_ = 0;
}

void PROGRAM_PLANE_WORLD::ThrowCase(PLANES::PLANE& plane, const PLANES::SPENT_CASE& spent) {
    LIVE_PROJECTILES* live = mission_.Projectiles();
    PROJECTILE_WORLD* world = mission_.StoresWorld();
    // Cases are a detail the lowest plane-detail settings leave out, and a
    // slow frame; the viewed plane's are not seen from inside it.
    if (live == nullptr || world == nullptr || GameConfig().planeDetail <= 1)
        return;
    const MISSION_LOOP::MISSION_FRAME* frame = mission_.Frame();
    if ((frame != nullptr && frame->SlowFrame()) || (GAME::IsInstalled<PLANES::PLANE_STATE_HOST>() &&
                                                     GAME::Use<PLANES::PLANE_STATE_HOST>().InsideView(plane)))
        return;
    const VECTOR3 camera = world->CameraPosition();
    const VECTOR3 d{spent.start.x - camera.x, spent.start.z - camera.y, spent.start.y - camera.z};
    const float range = spent.calibre * 200.0f + 30.0f;
    if (d.VectorLengthSquared() > range * range)
        return;
    const OBJECT* preloaded =
        PRELOADED_MODELS::Program().GetPreloadedCartridgeModel(CARTRIDGE::ModelType(spent.size));
    OBJECT* model = preloaded != nullptr ? new OBJECT(*preloaded) : nullptr;
    live->AddCartridge(std::make_unique<CARTRIDGE>(*world, spent.start, spent.direction, spent.velocity,
                                                   spent.size, spent.groundHeight, model));
    ++casesThrown_;
}

void PROGRAM_PLANE_WORLD::NoteRounds() {
    NoteCases();
    NoteTracers();
    if (roundsEntered_ == 0)
        return;
    const LIVE_PROJECTILES* live = mission_.Projectiles();
    const int flying = live != nullptr ? live->Count() : 0;
    float farthest = 0.0f;
    if (live != nullptr)
        for (const auto& round : live->Live()) {
            const VECTOR3& at = round->WorldPosition();
            const VECTOR3 d{at.x - firstMuzzle_.x, at.y - firstMuzzle_.y, at.z - firstMuzzle_.z};
            farthest = std::max(farthest, std::sqrt(d.VectorLengthSquared()));
        }
    DebugLogPrintf(
        nullptr,
        "Plane rounds in the mission: %d entered, %d ended, the farthest %.0f from the first muzzle\n",
        roundsEntered_, roundsEntered_ > flying ? roundsEntered_ - flying : 0, farthest);
    roundsEntered_ = 0;
}

void PROGRAM_PLANE_WORLD::RegisterPlane(PLANES::PLANE& plane) {
    if (MISSION* mission = MISSION::Current())
        mission->Registry().AddPlane(plane, plane.Side(), false);
    FilmPlaneBorn(plane);
}

void PROGRAM_PLANE_WORLD::UnregisterPlane(PLANES::PLANE& plane) {
    COCKPIT::ForgetViewObject(&plane);
    FilmPlaneGone(plane);
    if (MISSION* mission = MISSION::Current())
        mission->Registry().RemovePlane(plane);
}

void PROGRAM_PLANE_WORLD::ReportDestroyed(PLANES::PLANE& plane, int code) {
    DebugLogPrintf(nullptr, "Plane ended (%d): %s\n", code, PlaneLine(plane).c_str());
    TallyPlayersKill(plane, code);
}

void PROGRAM_PLANE_WORLD::WorldBounds(float& minX, float& minY, float& maxX, float& maxY) {
    TerrainBounds(minX, minY, maxX, maxY);
}

void PROGRAM_PLANE_WORLD::QueueSpotRequest(PLANES::PLANE& plane, int airfield, int sizeClass) {
    if (NET::GAME_BATCHES* batches = SessionBatches())
        batches->QueueCode23Record(&plane, airfield, sizeClass);
}

void PROGRAM_PLANE_WORLD::RequestHomeAirfield(PLANES::PLANE& plane, int airfield, int spot) {
    QueueSpotRequest(plane, airfield, plane.SizeClass());
    if (&plane == PLANES::PLAYER_PLANE::Current())
        PLANES::ProgramStartAirfields().SetTargetAirfield(airfield,
                                                          spot >= 0 ? spot : MISSION_LOOP::kNoSpotHeld);
}

void PROGRAM_PLANE_WORLD::QueueSpotRelease(int airfield, int spot, int sizeClass) {
    if (NET::GAME_BATCHES* batches = SessionBatches())
        batches->QueueCode24Record(airfield, spot, sizeClass);
}

void PROGRAM_PLANE_WORLD::SendPlaneStart(int objectNumber, int airfield, int flag) {
    if (NET::GAME_BATCHES* batches = SessionBatches())
        batches->SendPlaneStart(objectNumber, airfield, flag);
}

std::string PROGRAM_PLANE_WORLD::ClockText() {
    return FormatClock(LocalTimeMinutes()).c_str();
}

void PROGRAM_PLANE_WORLD::ResetPlayerControls(float throttle) {
    if (MISSION_LOOP::PLAYER_CONTROL_INPUT* controls = mission_.Controls())
        controls->ResetPlayerControls(throttle);
}

bool PROGRAM_PLANE_WORLD::RequestAirfieldService(PLANES::PLANE& plane) {
    return PLANES::RequestPlayersService(plane, true);
}

void PROGRAM_PLANE_WORLD::SendRepairNotice(int scene) {
    if (NET::GAME_BATCHES* batches = SessionBatches())
        batches->SendCode119(scene);
}

void FLIGHT_TICKS::StepTick() {
    EnsureViewCameras();
    std::vector<PLANE_REQUEST> requests;
    requests.swap(Requests());
    if (!requests.empty())
        FillUnitHostility();
    for (const PLANE_REQUEST& request : requests) StartPlane(request);
    ServicePlayersPlane();
    RunScheduledWingBreaks();
    for (PLANES::PLANE* plane : PLANES::PLANE::InWorldPlanes()) {
        StartQueuedManeuver(*plane);
        HoldTriggers(*plane);
        HoldRelease(*plane);
        ReloadPlayersOrdnance(*plane);
        const int stateBefore = plane->flightState;
        if (plane->Step())
            continue;
        plane->OnStepEnded();
        ForgetFiring(plane);
        ForgetWingBreak(plane);
        if (plane == PLANES::PLAYER_PLANE::Current())
            EndPlayersStep(*PLANES::PLAYER_PLANE::Current(), stateBefore);
        else if (!plane->IsHuman())
            delete plane;
    }
    StepParachutists();
    PLANES::HoldParachutistsAhead();
    StepBrokenOffParts();
    // The computer units' timers, then every regulated object.
    AI::StepFramework();
    PLANES::DeleteEmptyGroups();
    // The unit-bound dynamic missions follow their units' squares.
    COCKPIT::UpdateUnitMissions();
    if (parts_.network != nullptr && parts_.world != nullptr)
        parts_.network->ReplicatePlanes(parts_.world->GameTime());
}

void FLIGHT_TICKS::ResetMission() {
    Requests().clear();
    ForgetAllManeuvers();
    const PLANES::PLANE* player = PLANES::PLAYER_PLANE::Current();
    for (PLANES::PLANE* plane : PLANES::PLANE::InWorldPlanes()) {
        if (plane == player || plane->IsHuman())
            continue;
        DebugLogPrintf(nullptr, "Plane gone with the mission's restart: %s\n", PlaneLine(*plane).c_str());
        // Reported as removed, as a plane leaving the mission is.
        if (PLANES::PLANE_WORLD* world = GAME::Installed<PLANES::PLANE_WORLD>())
            world->ReportDestroyed(*plane, MISSION_LOOP::kReportRemoved);
        ForgetFiring(plane);
        COCKPIT::ForgetViewObject(plane);
        delete plane;
    }
}

void FLIGHT_TICKS::EndMission() {
    Requests().clear();
    ForgetAllManeuvers();
    ServicePending() = false;
    COCKPIT::DeleteUnitMissions();
    FLIGHT_KEYS::DetachMissionFlightKeys();
    if (parts_.world != nullptr)
        parts_.world->NoteRounds();
    if (parts_.stores != nullptr)
        parts_.stores->NoteStores();
    if (parts_.hits != nullptr)
        parts_.hits->NoteHits();
    LogViewCamera("at the mission's end");
    LogCockpitGauges("at the mission's end");
    LogFlightDisplays();
    HUD::ResetMissionScreenMessages();
    HUD::EndMissionChatLog();
    if (parts_.forceFeedback != nullptr) {
        parts_.forceFeedback->Log();
        parts_.forceFeedback->Effects().StopAllForceEffects();
    }
    DropPlayerCockpit();
    PLANES::LogFlightGroups();
    for (PLANES::PLANE* plane : PLANES::PLANE::InWorldPlanes()) {
        if (plane->IsHuman() && plane != PLANES::PLAYER_PLANE::Current())
            continue;
        DebugLogPrintf(nullptr, "Plane at the mission's end: %s\n", PlaneLine(*plane).c_str());
        LogDrawnParts(*plane);
        LogSounds(*plane);
        LogEffects(*plane);
        LogUnits(*plane);
        LogBrokenSections(*plane);
        if (plane->Guns().RoundsMade() > 0)
            DebugLogPrintf(nullptr, "Plane guns: %s fired %d rounds\n", plane->GetName(),
                           plane->Guns().RoundsMade());
        LogGunners(*plane);
        const int* released = plane->storesReleased;
        if (released[0] + released[1] + released[2] + released[3] > 0)
            DebugLogPrintf(nullptr, "Plane released: %s rockets %d bombs %d drop tanks %d torpedoes %d\n",
                           plane->GetName(), released[0], released[1], released[2], released[3]);
        ForgetFiring(plane);
        COCKPIT::ForgetViewObject(plane);
        delete plane;
    }
    PLANES::DeleteAllGroups();
    PLANES::ForgetParachutistsAhead();
    RequestCreator().Forget();
    EndParachutists();
    EndBrokenOffParts();
    // No score message is lost or kept past its mission.
    COCKPIT::ScoreQueue().Flush();
    PLANES::WRECK_RING& wrecks = PLANES::WreckRing();
    DebugLogPrintf(nullptr, "Wrecks at the mission's end: %d\n", wrecks.Held());
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    TerrainBounds(minX, minY, maxX, maxY);
    DebugLogPrintf(nullptr, "World bounds at the mission's end: (%.0f, %.0f) to (%.0f, %.0f)\n", minX, minY,
                   maxX, maxY);
    wrecks.DeleteAllWrecks();
    wrecks.ClearWreckRing();
}

void RegisterPlaneCommands() {
    CONSOLE::RegisterVariable(
        "mission_plane",
        "a computer plane: <unit type> air|ground "
        "[player|fire|release|service|smoking|crippled|target|gunners|breakwing|ram|"
        "ahead|beside|behind|jumper|runway|aarun] "
        "[left|middle|guns] "
        "[rockets|bombs|shipbombs|torpedo|paratroopers|bombsight] [camp<0-4>] [over <x> <y> <z> <heading>] "
        "[<manoeuvre short name>...]",
        CONSOLE::CALL_WRAPPER1(&AskForPlane));
    RegisterFlightDisplayVariables();
    COCKPIT::RegisterInstrumentCommands();
}

void UnregisterPlaneCommands() {
    CONSOLE::UnregisterVariables("mission_plane");
    UnregisterFlightDisplayVariables();
    COCKPIT::UnregisterInstrumentCommands();
}

}  // namespace SORTIE
