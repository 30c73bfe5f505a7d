/*
 * Answers the airfield services' questions from the world tables, the world rules, the production
 * and, when it is installed, the mission. One static object serves both host interfaces and keeps
 * no data of its own, so its answers follow whatever those sources hold at the time of the call.
 * The camp status job is a static timer event that runs the service on this object and sends the
 * messages it collected through the object services.
 */
#include "world/terrain_world/airfield_world.h"

#include <algorithm>

#include "base/events/game_clock.h"
#include "base/events/time_events.h"
#include "base/interfaces.h"
#include "defs/game_definitions.h"
#include "world/airfield/airfield_mission.h"
#include "world/arena/production.h"
#include "world/objects/game_object.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_rules.h"
#include "world/terrain_world/world_tables.h"

AIRFIELD_MISSION::~AIRFIELD_MISSION() = default;

namespace TERRAIN_WORLD {

namespace {

std::uint32_t OnCampStatus(int) {
    AIRFIELD_SERVICES::MESSAGES out;
    // The messages are collected first and sent after the run has ended. Without object services
    // they are dropped, but the run has still taken place and its result still goes back to the
    // timer.
    const std::uint32_t next =
        AIRFIELD_SERVICES::CampStatus().Run(AirfieldWorld(), true, GAME::GAME_TIME::Now(), out);
    if (GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current())
        for (const AIRFIELD_SERVICES::MESSAGE& message : out) services->Send(message);
    return next;
}

bool campStatusRunning = false;

// Null while the program has not installed the mission's side (tests of
// the world alone): no paratroopers and no units then.
AIRFIELD_MISSION* Mission() {
    return GAME::IsInstalled<AIRFIELD_MISSION>() ? &GAME::Use<AIRFIELD_MISSION>() : nullptr;
}

}  // namespace

TERRAIN_AIRFIELD_WORLD& AirfieldWorld() {
    static TERRAIN_AIRFIELD_WORLD world;
    return world;
}

int TERRAIN_AIRFIELD_WORLD::SceneCount() {
    return static_cast<int>(WorldTables().scenes.size());
}

PRODUCTION::PRODUCTION_SCENE* TERRAIN_AIRFIELD_WORLD::SceneProduction(int scene) {
    // The order matters: SceneOf is reached only with an index inside the scene table and with the
    // production loaded.
    if (scene < 0 || scene >= SceneCount() || !PRODUCTION::Production().Loaded())
        return nullptr;
    return PRODUCTION::Production().SceneOf(scene);
}

int TERRAIN_AIRFIELD_WORLD::ParatrooperLimit(int camp) {
    return Mission() != nullptr ? Mission()->ParatrooperLimit(camp) : 0;
}

int TERRAIN_AIRFIELD_WORLD::ParatroopersInField(int camp) {
    return Mission() != nullptr ? Mission()->ParatroopersInField(camp) : 0;
}

std::uint32_t TERRAIN_AIRFIELD_WORLD::Now() {
    return GAME::GAME_TIME::Now();
}

bool TERRAIN_AIRFIELD_WORLD::HasGameDefinition() {
    return WorldRules().hasGameDefinition;
}

// A camp takes part when a camp code of the definition translates to it.
bool TERRAIN_AIRFIELD_WORLD::CampInGame(int camp) {
    const int* translation = WorldRules().campTranslation;
    return std::find(translation, translation + 8, camp) != translation + 8;
}

void TERRAIN_AIRFIELD_WORLD::CountCampUnits(int camp, std::int32_t values[3]) {
    // Cleared before the mission is asked, so the caller reads three zeros when there is no
    // mission.
    values[0] = values[1] = values[2] = 0;
    if (AIRFIELD_MISSION* mission = Mission())
        mission->CountCampUnits(camp, values);
}

void TERRAIN_AIRFIELD_WORLD::CampScenesAndScore(int camp, std::int32_t& scenes, std::int32_t& score) {
    const WORLD_TABLES& t = WorldTables();
    scenes = static_cast<std::int32_t>(
        std::count_if(t.scenes.begin(), t.scenes.end(),
                      [camp](const std::unique_ptr<TRN_SCENE>& s) { return s->camp == camp; }));
    std::int64_t total = 0;
    for (const TRN_OBJECT_RECORD& record : t.objectRecords) {
        const bool inScene = record.scene >= 0 && static_cast<std::size_t>(record.scene) < t.scenes.size();
        // An object whose scene index is out of range gets camp -1 and so adds nothing to a camp
        // numbered 0 or higher.
        const int objectCamp = inScene ? t.scenes[static_cast<std::size_t>(record.scene)]->camp : -1;
        if (objectCamp != camp || record.type < 0 ||
            static_cast<std::size_t>(record.type) >= t.objectTypes.size())
            continue;
        // The percentage is taken for each object and its fraction dropped: with a buildingsScore
        // of 50, a value of 250 adds 125, while three objects of value 1 add 0. The 64-bit product
        // cannot overflow as a 32-bit one could.
        const std::int64_t value =
            static_cast<std::int64_t>(t.objectTypes[static_cast<std::size_t>(record.type)].value) *
            WorldRules().buildingsScore / 100;
        if (value > 0)
            total += value;
    }
    // Only positive values were added, so capping the top is enough to make the total fit the
    // 32-bit result.
    score = static_cast<std::int32_t>(std::min<std::int64_t>(total, 0x7FFFFFFF));
}

bool TERRAIN_AIRFIELD_WORLD::ServerConnected() {
    GAME_OBJECT_SERVICES* services = GAME_OBJECT_SERVICES::Current();
    return services != nullptr && services->SessionExists();
}

void StartCampStatus(unsigned now) {
    // Stopping first keeps a single event registered; a second start just begins the first delay
    // again from the new time.
    StopCampStatus();
    GAME::TIME_EVENTS::AddStatic(&OnCampStatus, 0, now + AIRFIELD_SERVICES::CAMP_STATUS::kFirstRun);
    campStatusRunning = true;
}

void StopCampStatus() {
    // The flag lets a stop without a start, or a second stop, pass without touching the timer
    // list.
    if (campStatusRunning)
        GAME::TIME_EVENTS::RemoveStatic(&OnCampStatus, 0);
    campStatusRunning = false;
}

}  // namespace TERRAIN_WORLD
