/*
 * Turns the running mission's objects into film samples, by two routes. Gather walks the world's
 * lists and appends a snapshot of them, while the born, gone and wreck functions pass single
 * changes to the recorder as they happen. Both routes build their samples with the same helpers
 * and key an object by the same address, so the two must be changed together. The event functions
 * do nothing while no film is being recorded.
 */
#include "sortie/film/program_film_world.h"

#include <algorithm>

#include "ai/framework/unit_views.h"
#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "film/writer/film_airfield_film.h"
#include "mission/core/game_mission_runtime.h"
#include "mission/core/mission.h"
#include "mission/weapons/filmed_weapons.h"
#include "mission/weapons/live_projectiles.h"
#include "mission/weapons/projectile.h"
#include "mission/weapons/weapon_film.h"
#include "net/client/game_client.h"
#include "planes/core/plane.h"
#include "planes/crew/parachutist.h"
#include "planes/crew/wreck_ring.h"
#include "scene/objects/scene_object.h"
#include "sortie/film/film_trains.h"
#include "sortie/film/film_unit_watcher.h"
#include "units/roadcars/road_car.h"
#include "units/ships/ship_group.h"
#include "world/craters/crater_registry.h"
#include "world/objects/game_object.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace SORTIE {

namespace {

std::array<float, 3> Array(const VECTOR3& v) {
    return {v.x, v.y, v.z};
}

void GatherPlanes(const REGISTRY_LIST& list, std::vector<FILM::LIVE_ENTRY<FILM::PLANE_SAMPLE>>& planes) {
    // The registry holds interface objects, so the cast drops whatever is not a plane. The
    // player's plane is left out because the recorder films it itself.
    for (INTERFACE_OBJECT* object : list.Objects()) {
        const auto* plane = dynamic_cast<const PLANES::PLANE*>(object);
        if (plane != nullptr && !IsPlayersPlane(*plane))
            planes.push_back({plane, FilmPlaneSample(*plane)});
    }
}

void GatherParachuters(std::vector<FILM::LIVE_ENTRY<FILM::PARACHUTER_SAMPLE>>& parachuters) {
    const PLANES::PARACHUTISTS& list = PLANES::Parachutists();
    for (int i = 0; i < list.Count(); ++i)
        parachuters.push_back({list.At(i), FilmParachuterSample(*list.At(i))});
}

// A road car as the film records it, keyed by the car.
FILM::LIVE_UNIT FilmRoadCar(const AI::ROADCAR& car) {
    FILM::LIVE_UNIT unit;
    // The address must match the one UnitLeft later hands to UnitGone, as it is what ties the
    // car's end to its birth.
    unit.key = &car;
    unit.kind = FILM::UNIT_KIND::ROAD_CAR;
    const AI::CAR_POSE& pose = car.Pose();
    // The masks keep eight bits of the type and four of the side: type 300 is filmed as 44, and
    // side -1 as 15.
    unit.sample.typeId = car.Record().ObjectNumber() & 0xFF;
    unit.sample.camp = car.GetSide() & 15;
    unit.sample.speed = car.Speed() * AI::kCarStep;
    unit.sample.position = {pose.position.x, pose.position.y, pose.position.z};
    unit.sample.forward = {pose.forward.x, pose.forward.y, pose.forward.z};
    return unit;
}

// The active road cars (their trailers are not filmed).
void GatherRoadCars(std::vector<FILM::LIVE_UNIT>& units) {
    for (const AI::ROADCAR* car : AI::ActiveRoadCars()) units.push_back(FilmRoadCar(*car));
}

// The computer units of a class (soldiers, tanks), as their units' views show them.
void GatherViewedUnits(AI::UNIT_CLASS unitClass, FILM::UNIT_KIND kind, std::vector<FILM::LIVE_UNIT>& units) {
    // Appends to units without clearing it, since road cars, soldiers and tanks share one list.
    // Without installed unit views nothing is added.
    AI::UNIT_VIEWS* views = GAME::Installed<AI::UNIT_VIEWS>();
    if (views == nullptr)
        return;
    std::vector<AI::UNIT_VIEW> viewed;
    views->ActiveUnits(unitClass, viewed);
    for (const AI::UNIT_VIEW& view : viewed) {
        if (view.object == nullptr)
            continue;
        FILM::UNIT_SAMPLE sample;
        sample.typeId = view.typeNumber & 255;
        sample.camp = view.side & 15;
        sample.speed = view.speed * 0.02f;
        // The position comes from the drawn object, but the facing comes from the view.
        sample.position = Array(view.object->ModelPosition());
        sample.forward = Array(view.forward);
        sample.frameTime = static_cast<std::int32_t>(GAME::GAME_TIME::GetFrameTime());
        // A view without a unit is keyed by its object, which was checked above, so the key is not
        // null.
        units.push_back({view.unit != nullptr ? view.unit : view.object, kind, sample});
    }
}

void GatherShip(const AI::GAME_UNIT* unit, std::vector<FILM::LIVE_ENTRY<FILM::SHIP_SAMPLE>>& ships) {
    FILM::SHIP_SAMPLE sample;
    // A unit that FilmShipSample turns down gets no entry at all, rather than an empty one.
    if (unit != nullptr && FilmShipSample(*unit, sample))
        ships.push_back({unit, sample});
}

// The mission's ships and the session's ship copies in the game, keyed by
// their units as the unit watcher keys them.
void GatherShips(std::vector<FILM::LIVE_ENTRY<FILM::SHIP_SAMPLE>>& ships) {
    // The mission's own ships must be gathered first: the second loop compares each network copy
    // with the list so far, and so keeps a ship found by both from being filmed twice.
    if (AI::UNIT_VIEWS* views = GAME::Installed<AI::UNIT_VIEWS>()) {
        std::vector<AI::UNIT_VIEW> viewed;
        views->ActiveUnits(AI::UNIT_CLASS::SHIP, viewed);
        for (const AI::UNIT_VIEW& view : viewed)
            GatherShip(static_cast<const AI::GAME_UNIT*>(view.unit), ships);
    }
    for (GAME_OBJECT* object : GAME_OBJECT::ClassList(AI::SHIP_MEMBER::kNetworkKind).Members()) {
        const auto* copy = dynamic_cast<const AI::SHIP_MEMBER*>(object);
        if (copy == nullptr || !copy->IsRemote() || !copy->IsActive() ||
            std::any_of(ships.begin(), ships.end(), [copy](const auto& ship) {
                // The keys were stored from GAME_UNIT pointers. The copy is converted to that base
                // before comparing, because a base part can lie at another address than the whole
                // object.
                return ship.key == static_cast<const AI::GAME_UNIT*>(copy);
            }))
            continue;
        GatherShip(copy, ships);
    }
}

// Online the floating airfields exist on their own, bound to the ships
// that carry them.
void GatherFloatAirfields(FILM::LIVE_WORLD& world) {
    // The flag is written offline too, so a reader can tell "no session" from "a session without
    // floating airfields".
    world.network = NET::VNET::Instance() != nullptr;
    if (!world.network)
        return;
    for (const auto& airfield : TERRAIN_WORLD::Airfields())
        if (const auto* deck = dynamic_cast<const TERRAIN_WORLD::FLOAT_AF*>(airfield.get()))
            world.floatAirfields.push_back(FILM::FloatAirfieldSample(*deck));
}

void GatherScenes(std::vector<FILM::LIVE_SCENE>& scenes) {
    // Empty table places are skipped, and each entry carries the scene's own index, so a gap does
    // not shift the numbers after it.
    for (const auto& scene : TERRAIN_WORLD::WorldTables().scenes)
        if (scene != nullptr)
            scenes.push_back({scene->index, scene->camp, scene->initialCamp, scene->sirenCount > 0});
}

void GatherGroundObjects(std::vector<FILM::LIVE_GROUND_OBJECT>& objects) {
    using TERRAIN_WORLD::TRN_OBJECT;
    for (const auto& object : TERRAIN_WORLD::WorldTables().groundObjects) {
        if (object == nullptr)
            continue;
        // A burning object waits for its burning to end.
        const bool burning = object->Type().objectClass == TRN_OBJECT::kBurns && object->TimerPending();
        // Only changed objects are listed; one that is neither destroyed nor burning is left out.
        // An object can carry both flags when its timer still runs after it was destroyed.
        if (object->IsDestroyed() || burning)
            objects.push_back({object->Number(), object->IsDestroyed(), burning});
    }
}

void GatherCraters(std::vector<FILM::LIVE_CRATER>& craters) {
    const CRATER_REGISTRY* registry = CurrentCraterRegistry();
    if (registry == nullptr || registry->ActiveSectorCount() == 0)
        return;
    // Crater kinds keep their low two bits (kind 5 is filmed as 1), and the height is written as 0
    // because only x and y are taken from the registry.
    for (int sector = 0; sector < CRATER_REGISTRY::kSectors; ++sector)
        for (const REGISTERED_CRATER* crater : registry->Craters(sector))
            craters.push_back({crater->kind & 3, {crater->x, crater->y, 0.0f}});
}

// A plane wreck, vehicle wreck or soldier's body in its slot (a
// parachutist's body has no wreck record of its own).
bool FilmWreck(const PLANES::TRUP& wreck, int slot, FILM::LIVE_WRECK& live) {
    using PLANES::TRUP;
    // A negative slot means the wreck has no place to be filmed under. The refusal comes before
    // any write, so live stays as it was.
    if (wreck.Kind() == TRUP::kParachutistBody || slot < 0)
        return false;
    live.slot = slot;
    live.plane = wreck.Kind() == TRUP::kPlaneWreck;
    // Plane and vehicle wrecks share kind 2 and are told apart by the plane flag; a soldier's body
    // is kind 4.
    live.kind = wreck.Kind() == TRUP::kSoldierBody ? 4 : 2;
    live.type = wreck.Type();
    live.position = Array(wreck.Position());
    return true;
}

void GatherWrecks(std::vector<FILM::LIVE_WRECK>& wrecks) {
    const PLANES::WRECK_RING& ring = PLANES::WreckRing();
    // The slot number is part of the record, so the loop goes by slot and passes over the empty
    // ones instead of counting the wrecks found.
    for (int slot = 0; slot < PLANES::WRECK_RING::kSlots; ++slot)
        if (FILM::LIVE_WRECK live; ring.At(slot) != nullptr && FilmWreck(*ring.At(slot), slot, live))
            wrecks.push_back(live);
}

void FilmWreckChange(const PLANES::TRUP& wreck, bool present) {
    PROGRAM_FILM_RECORDER* recorder = PROGRAM_FILM_RECORDER::Recording();
    // The recorder is tested first, so no wreck is sampled while nothing records.
    if (FILM::LIVE_WRECK live; recorder != nullptr && FilmWreck(wreck, wreck.Slot(), live))
        recorder->WreckChanged(live, present);
}

}  // namespace

// Being human is not enough: in a network game another player's plane is human as well, but
// remote. A computer plane fails the first test.
bool IsPlayersPlane(const PLANES::PLANE& plane) {
    return plane.IsHuman() && !plane.IsRemote();
}

FILM::PLANE_SAMPLE FilmPlaneSample(const PLANES::PLANE& plane) {
    FILM::PLANE_SAMPLE sample;
    // Out-of-range types go to the nearest end: 130 becomes 127 and -1 becomes 0.
    sample.typeIndex = std::clamp(plane.GetTypeIndex(), 0, 127);
    // Both camps start from the plane's present side.
    sample.camp = sample.defaultCamp = plane.GetSide();
    sample.ownerName = plane.GetOwnerName();
    sample.position = Array(plane.GetPosition());
    sample.forward = Array(plane.GetDirection());
    // The up axis is the third row of the model's matrix. A plane without a model keeps the
    // sample's default up.
    if (const OBJECT* model = plane.Model()) {
        const MATRIX4& m = model->localMatrix;
        sample.up = {m.m[2][0], m.m[2][1], m.m[2][2]};
    }
    sample.velocity = Array(plane.GetVelocity());
    sample.flightStep = plane.stepCount;
    return sample;
}

void FilmPlaneBorn(const PLANES::PLANE& plane) {
    if (PROGRAM_FILM_RECORDER* recorder = PROGRAM_FILM_RECORDER::Recording();
        recorder != nullptr && !IsPlayersPlane(plane))
        recorder->PlaneBorn(&plane, FilmPlaneSample(plane));
}

int FilmNumberOfPlane(const PLANES::PLANE& plane) {
    const PROGRAM_FILM_RECORDER* recorder = PROGRAM_FILM_RECORDER::Recording();
    if (recorder == nullptr)
        return -1;
    // The player's plane is not among the gathered objects, so its number has to come from the
    // recorder and not from the object table.
    return IsPlayersPlane(plane) ? recorder->PlayerNumber() : recorder->Objects().NumberOf(&plane);
}

void FilmPlaneGone(const PLANES::PLANE& plane) {
    if (PROGRAM_FILM_RECORDER* recorder = PROGRAM_FILM_RECORDER::Recording())
        recorder->PlaneGone(&plane, FilmPlaneSample(plane));
}

void NoteFilmWorldRecord(std::span<const std::uint8_t> record, bool forward) {
    // An empty description means there is nothing to note, and no line is written.
    const std::string note = FILM::DescribeWorldRecord(record, forward);
    if (!note.empty())
        DebugLogPrintf(nullptr, "Film %s\n", note.c_str());
}

FILM::PARACHUTER_SAMPLE FilmParachuterSample(const PLANES::PARACHUTER& parachuter) {
    FILM::PARACHUTER_SAMPLE sample;
    // The player's own parachutist takes the film's number 0.
    sample.playerOwn = parachuter.IsPlayers();
    sample.position = Array(parachuter.Position());
    sample.velocity = Array(parachuter.Velocity());
    // The state stops at its limit while side and kind wrap: a value of 20 becomes 15 here but 4
    // under the masks below.
    sample.state = std::clamp(parachuter.State(), 0, 15);
    sample.strength = parachuter.Health();
    sample.camp = parachuter.Side() & 15;
    sample.kind = parachuter.Kind() & 15;
    sample.ownerName = parachuter.Name();
    return sample;
}

// No test for the player here, unlike FilmPlaneBorn: the player's own parachutist is filmed by
// this same path and marked in its sample.
void FilmParachuterBorn(const PLANES::PARACHUTER& parachuter) {
    if (PROGRAM_FILM_RECORDER* recorder = PROGRAM_FILM_RECORDER::Recording())
        recorder->ParachuterBorn(&parachuter, FilmParachuterSample(parachuter));
}

void FilmParachuterGone(const PLANES::PARACHUTER& parachuter) {
    if (PROGRAM_FILM_RECORDER* recorder = PROGRAM_FILM_RECORDER::Recording())
        recorder->ParachuterGone(&parachuter, FilmParachuterSample(parachuter));
}

// Passes the ring's changes on as present or absent. WreckGoing has to be called while the wreck
// still holds its slot, since FilmWreckChange drops a wreck whose slot is negative.
struct PROGRAM_FILM_WORLD::WRECKS : PLANES::WRECK_RING::WATCHER {
    void WreckAdded(const PLANES::TRUP& wreck) override { FilmWreckChange(wreck, true); }
    void WreckGoing(const PLANES::TRUP& wreck) override { FilmWreckChange(wreck, false); }
};

// Road cars entering and leaving the game while a film records are born
// and die in it.
struct PROGRAM_FILM_WORLD::ROAD_CARS final : AI::UNIT_LIFE_WATCHER {
    // Registration lasts exactly as long as the object. Copying is deleted because the watcher
    // list was given this object's address, and a copy's destructor would withdraw an object that
    // was not registered.
    ROAD_CARS() { AI::AddUnitLifeWatcher(*this); }
    ~ROAD_CARS() { AI::RemoveUnitLifeWatcher(*this); }
    ROAD_CARS(const ROAD_CARS&) = delete;
    ROAD_CARS& operator=(const ROAD_CARS&) = delete;
    void UnitEntered(AI::GAME_UNIT& unit) override {
        // Units of other classes give a null car and are ignored.
        const AI::ROADCAR* car = AI::AsRoadCar(&unit);
        if (PROGRAM_FILM_RECORDER* recorder = PROGRAM_FILM_RECORDER::Recording(); recorder != nullptr && car)
            recorder->UnitBorn(FilmRoadCar(*car));
    }
    void UnitLeft(AI::GAME_UNIT& unit, int) override {
        const AI::ROADCAR* car = AI::AsRoadCar(&unit);
        // A last sample is read from the car, so the call must come while the car is still whole.
        if (PROGRAM_FILM_RECORDER* recorder = PROGRAM_FILM_RECORDER::Recording(); recorder != nullptr && car)
            recorder->UnitGone(car, FilmRoadCar(*car).sample);
    }
};

PROGRAM_FILM_WORLD::PROGRAM_FILM_WORLD(MISSION_LOOP::GAME_MISSION_RUNTIME& mission)
    : mission_(mission), wrecks_(std::make_unique<WRECKS>()), roadCars_(std::make_unique<ROAD_CARS>()) {
    // The ring gets a bare pointer while wrecks_ keeps the ownership, so the destructor has to
    // withdraw it.
    PLANES::WRECK_RING::SetWatcher(wrecks_.get());
}

PROGRAM_FILM_WORLD::~PROGRAM_FILM_WORLD() {
    // Withdraws the watcher only if it is still this world's own; if a newer world has set its
    // watcher meanwhile, that one stays. This runs before the members are destroyed, so the ring
    // is not left pointing at a deleted watcher. The road car watcher withdraws itself when its
    // member goes.
    if (PLANES::WRECK_RING::Watcher() == wrecks_.get())
        PLANES::WRECK_RING::SetWatcher(nullptr);
}

// Fills world by appending, so the caller passes lists it has emptied or wants added to. Without a
// current mission the planes are missing but the rest is still gathered.
void PROGRAM_FILM_WORLD::Gather(FILM::LIVE_WORLD& world, bool movingOnly) {
    GatherParachuters(world.parachuters);
    GatherRoadCars(world.units);
    GatherViewedUnits(AI::UNIT_CLASS::SOLDIER, FILM::UNIT_KIND::SOLDIER, world.units);
    GatherViewedUnits(AI::UNIT_CLASS::TANK, FILM::UNIT_KIND::TANK, world.units);
    GatherShips(world.ships);
    GatherFilmTrains(world.trains);
    if (MISSION* mission = MISSION::Current()) {
        GatherPlanes(mission->Registry().playerSidePlanes, world.planes);
        GatherPlanes(mission->Registry().otherSidePlanes, world.planes);
    }
    // Everything above can move between two calls. What follows changes in place, and is skipped
    // when only the moving things are asked for.
    if (movingOnly)
        return;
    GatherScenes(world.scenes);
    GatherFloatAirfields(world);
    GatherGroundObjects(world.groundObjects);
    GatherCraters(world.craters);
    GatherWrecks(world.wrecks);
}

void PROGRAM_FILM_WORLD::FilmWeaponsInFlight() {
    // Writes a birth for each weapon already flying, so that its later death or burn-out has a
    // filmed weapon to refer to.
    if (LIVE_PROJECTILES* live = mission_.Projectiles())
        for (const auto& weapon : live->Live()) FilmWeaponBirth(*weapon);
}

}  // namespace SORTIE
