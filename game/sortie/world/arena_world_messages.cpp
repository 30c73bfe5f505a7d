#include "sortie/world/arena_world_messages.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "cockpit/unit_missions.h"
#include "defs/camp_alliances.h"
#include "defs/cost_table.h"
#include "defs/game_def.h"
#include "hud/map_coords.h"
#include "hud/map_markers.h"
#include "hud/map_view.h"
#include "mission/core/mission_runtime.h"
#include "mission/network/ground_triggers.h"
#include "net/hooks/mission_exit.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_record.h"
#include "planes/core/player_plane.h"
#include "script/script_game.h"
#include "script/script_service.h"
#include "sortie/world/program_scene_capture.h"
#include "sortie/world/server_ship_places.h"
#include "units/net/unit_net_object.h"
#include "units/soldiers/legion.h"
#include "units/unit_life.h"
#include "world/airfield/airfield_host.h"
#include "world/arena/arena_tables.h"
#include "world/arena/dynamic_missions.h"
#include "world/craters/crater_registry.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace SORTIE {

namespace {

std::vector<ARENA_TABLES::MAP_ENTRY> MapEntries(const WORLD_MESSAGES::MAP_ENTRY* entries, int count) {
    std::vector<ARENA_TABLES::MAP_ENTRY> out;
    for (int i = 0; i < count; ++i) {
        ARENA_TABLES::MAP_ENTRY entry;
        entry.flag = entries[i].flag;
        entry.iconKind = entries[i].flag != 0 ? 2 : 1;
        entry.camp = entries[i].camp;
        for (int axis = 0; axis < 3; ++axis) entry.position[axis] = entries[i].position[axis];
        entry.key = entries[i].key;
        out.push_back(entry);
    }
    return out;
}

// The entries as the maps' marker arrays take them: a contact's flag is its
// cross, an object mark's key its object number.
std::vector<MAPI::MARK_PLACE> MarkPlaces(const WORLD_MESSAGES::MAP_ENTRY* entries, int count) {
    std::vector<MAPI::MARK_PLACE> places;
    for (int i = 0; entries != nullptr && i < count; ++i) {
        MAPI::MARK_PLACE place;
        place.camp = entries[i].camp;
        place.cross = entries[i].flag;
        place.number = entries[i].key;
        place.x = entries[i].position[0];
        place.y = entries[i].position[1];
        place.z = entries[i].position[2];
        places.push_back(place);
    }
    return places;
}

// The object mark standing for the player's plane: the one of its camp and
// its type's object number nearest to it (-1: no plane or none).
int PlayerPlaneMark(const std::vector<MAPI::MARK_PLACE>& places) {
    const PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    if (plane == nullptr)
        return -1;
    return MAPI::NearestMarkOf(static_cast<int>(places.size()), places.data(), plane->Side(),
                               plane->TypeRecord().networkCode, plane->ModelPosition());
}

}  // namespace

bool ARENA_WORLD_MESSAGES::ScenesLoaded() {
    return !TERRAIN_WORLD::WorldTables().scenes.empty();
}

bool ARENA_WORLD_MESSAGES::WorldLoaded() {
    return TERRAIN_WORLD::WorldTables().worldCreated;
}

int ARENA_WORLD_MESSAGES::SceneCount() {
    return static_cast<int>(TERRAIN_WORLD::WorldTables().scenes.size());
}

bool ARENA_WORLD_MESSAGES::MissionExitRequested() {
    return false;
}

bool ARENA_WORLD_MESSAGES::LastIsWinner() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr && definition->lastIsWinner != 0;
}

// The camp's second name of the program's camp-name table; its number
// without one.
std::string ARENA_WORLD_MESSAGES::CampTitle(int camp) {
    const CAMP_ALLIANCES* names = CampNameTable();
    const char* name = names != nullptr ? names->CampName(camp, true) : nullptr;
    return name != nullptr ? std::string(name) : std::to_string(camp);
}

std::string ARENA_WORLD_MESSAGES::SceneLabel(int scene) {
    const auto& scenes = TERRAIN_WORLD::WorldTables().scenes;
    if (scene < 0 || scene >= static_cast<int>(scenes.size()) || !scenes[static_cast<std::size_t>(scene)])
        return "";
    const TERRAIN_WORLD::TRN_SCENE& found = *scenes[static_cast<std::size_t>(scene)];
    const std::string name =
        found.type != nullptr ? std::string(found.type->name, strnlen(found.type->name, 32)) : "";
    return name + " " + MapCoordToText(found.Centre());
}

// A new arena's states come with it; the last one's are not applied.
void ARENA_WORLD_MESSAGES::ClearArena() {
    ArenaTables().ClearArena();
    TERRAIN_WORLD::SetPendingSceneStates(nullptr, 0);
}

void ARENA_WORLD_MESSAGES::SetGameDefinition(const std::uint8_t* bytes, int length) {
    if (std::unique_ptr<GAME_DEF> definition = GAME_DEF::SetFromPacked(bytes, length))
        SetCurrentGameDef(std::move(definition));
}

void ARENA_WORLD_MESSAGES::SetCampWords(int camp, int first, const std::int32_t* words, int count) {
    ArenaTables().SetCampWords(camp, first, words, count);
}

void ARENA_WORLD_MESSAGES::SetMissionGroups(const MISSION_GROUP* groups, int count) {
    std::vector<ARENA_TABLES::MISSION_GROUP>& list = ArenaTables().MissionGroups();
    list.clear();
    for (int i = 0; i < count; ++i) {
        const MISSION_GROUP& from = groups[i];
        ARENA_TABLES::MISSION_GROUP group;
        group.sizeClass = from.sizeClass;
        group.kind = from.kind;
        group.subKind = from.subKind;
        group.values[0] = from.values[0];
        group.values[1] = from.values[1];
        group.type = from.type;
        group.second = from.second;
        for (int point = 0; point < 2; ++point) {
            group.points[point][0] = from.points[point][0];
            group.points[point][1] = from.points[point][1];
        }
        group.group = from.group;
        list.push_back(group);
    }
}

void ARENA_WORLD_MESSAGES::SetMapMarker(int kind, const float position[3]) {
    ArenaTables().SetMapMarker(kind, position);
}

// The scene reaches the scripts' handlers as its unit handle.
void ARENA_WORLD_MESSAGES::SceneScriptEvent(int event, int camp, int scene, const std::string& text) {
    MISSION_LOOP::SCRIPT_TRIGGER_HANDLERS handlers(SCRIPT::MissionScripts());
    const std::uint32_t handle =
        GAME::IsInstalled<SCRIPT_GAME>() ? GAME::Use<SCRIPT_GAME>().SceneByIndex(scene) : 0;
    if (event == 1)
        MISSION_LOOP::DefenseTrigger(handlers, camp, handle, text);
    else
        MISSION_LOOP::AttackTrigger(handlers, camp, handle, text);
}

void ARENA_WORLD_MESSAGES::SceneCaptured(int scene, int camp) {
    SceneSideChanged(scene, camp);
}

void ARENA_WORLD_MESSAGES::SetSceneServerState(int scene, int value) {
    auto& scenes = TERRAIN_WORLD::WorldTables().scenes;
    if (scene >= 0 && scene < static_cast<int>(scenes.size()) && scenes[static_cast<std::size_t>(scene)])
        scenes[static_cast<std::size_t>(scene)]->serverState = value;
}

// The states wait for the scenes when none is loaded; loaded scenes take
// them now, and the maps redraw in the scenes' colours.
void ARENA_WORLD_MESSAGES::SetSceneStates(const std::uint8_t* blob, int length) {
    ArenaTables().SetSceneStates(blob, length);
    TERRAIN_WORLD::SetPendingSceneStates(blob, length);
    TERRAIN_WORLD::ApplyPendingSceneStates();
    TERRAIN_WORLD::DropTerritoryGrid();
    MAPI::ResetAllMaps(0);
}

void ARENA_WORLD_MESSAGES::ReplaceCraters(int sector, std::uint32_t time, const std::uint32_t* words,
                                          int count) {
    if (CRATER_REGISTRY* craters = CurrentCraterRegistry())
        craters->AddBatch(sector, time, count, words);
}

// The planes leave the deck before it goes; it is marked unusable first so
// that none chooses it again.
void ARENA_WORLD_MESSAGES::DeleteFloatAirfield(int airfield) {
    TERRAIN_WORLD::AIRFIELD* found = TERRAIN_WORLD::FindAirfieldById(airfield);
    auto* deck = dynamic_cast<TERRAIN_WORLD::FLOAT_AF*>(found);
    if (deck == nullptr)
        return;
    deck->SetState(0);
    ProgramSceneCapture().AirfieldLost(airfield, true);
    TERRAIN_WORLD::DeleteFloatAirfield(deck);
}

// The small map's contacts.
void ARENA_WORLD_MESSAGES::SetFriendlyObjects(const MAP_ENTRY* entries, int count) {
    ArenaTables().FriendlyObjects() = MapEntries(entries, count);
    const std::vector<MAPI::MARK_PLACE> places = MarkPlaces(entries, count);
    MAPI::FillContactPlaces(static_cast<int>(places.size()), places.data());
}

// The big map's object marks, the player's own flagged (the map draws its
// own cross there instead).
void ARENA_WORLD_MESSAGES::SetObjectPlaces(const MAP_ENTRY* entries, int count) {
    ArenaTables().ObjectPlaces() = MapEntries(entries, count);
    const std::vector<MAPI::MARK_PLACE> places = MarkPlaces(entries, count);
    MAPI::FillObjectPlaces(static_cast<int>(places.size()), places.data(), PlayerPlaneMark(places));
}

void ARENA_WORLD_MESSAGES::PlaceShips(const SHIP_PLACE* ships, int count) {
    PlaceServerShips(ships, count, ships_ != nullptr ? *ships_ : programShips_);
}

// The dialogs' maps take the states from the message's event; the
// in-flight maps here.
void ARENA_WORLD_MESSAGES::ApplyObjectStates(const std::uint8_t* records, int count) {
    if (records == nullptr || count <= 0)
        return;
    std::vector<MAPI::OBJECT_STATE> states;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* record = records + 3 * i;
        states.push_back({record[0] | record[1] << 8, record[2]});
    }
    for (MAPI::MAP* map : MAPI::MapState().views)
        if (map != nullptr && map->IsInFlight())
            map->OnObjectStates(count, states.data());
}

void ARENA_WORLD_MESSAGES::SetPlaneTypes(const std::uint16_t* entries, int count) {
    ArenaTables().SetPlaneTypes(entries, count);
}

// A closed airfield sends the planes that were to start from it elsewhere
// while a mission runs.
bool ARENA_WORLD_MESSAGES::SetAirfieldState(int airfield, int, int state) {
    TERRAIN_WORLD::AIRFIELD* found = TERRAIN_WORLD::FindAirfieldById(airfield);
    if (found == nullptr)
        return false;
    found->SetState(state);
    if (state == 0 && GAME::IsInstalled<MISSION_RUNTIME>() && GAME::Use<MISSION_RUNTIME>().Exists())
        ProgramSceneCapture().AirfieldLost(airfield, false);
    return true;
}

void ARENA_WORLD_MESSAGES::StartScript(const std::string& name) {
    SCRIPT::MSN_SCRIPT& scripts = SCRIPT::MissionScripts();
    if (scripts.Active())
        scripts.CompileAndRunFromServer(name.c_str());
}

void ARENA_WORLD_MESSAGES::ResumeScript(int key, std::int32_t value) {
    SCRIPT::MissionScripts().AnswerScriptRequest(key, value);
}

void ARENA_WORLD_MESSAGES::SetFlightStart(std::uint32_t time) {
    ArenaTables().SetFlightStart(time);
}

void ARENA_WORLD_MESSAGES::ReadCostTable(const std::uint8_t* bytes, int length) {
    std::vector<std::uint8_t> message{COST_TABLE::kMessageCode};
    if (length > 0)
        message.insert(message.end(), bytes, bytes + length);
    ReplaceCostTable(message.data(), static_cast<int>(message.size()));
}

void ARENA_WORLD_MESSAGES::ConfirmDynamicMission(std::uint32_t id) {
    DYNAMIC_MISSION::Confirm(id);
}

int ARENA_WORLD_MESSAGES::SceneStorageState(int) {
    return -1;
}

namespace {

// A live ground unit (tank, car, train, ship, soldier) of the number.
AI::UNITI* GroundUnitNumbered(int number) {
    auto* unit = dynamic_cast<AI::GAME_UNIT*>(AI::GameObjectNumbered(number));
    return unit != nullptr && unit->IsAlive() ? unit : nullptr;
}

}  // namespace

// Message 111 on the AI host: a dynamic mission following one of its own
// computer planes (in the world and free) or live ground units, the text
// the rest of the message up to its end or first zero.
void ARENA_WORLD_MESSAGES::StartUnitMission(int object, bool kindOne, int value, const std::uint8_t* data,
                                            int length) {
    AI::UNITI* unit = nullptr;
    for (PLANES::PLANE* plane : PLANES::PLANE::InWorldPlanes())
        if (plane->Number() == object && plane->IsFree() != 0)
            unit = plane;
    if (unit == nullptr)
        unit = GroundUnitNumbered(object);
    if (unit == nullptr || data == nullptr || length < 0)
        return;
    const auto* text = reinterpret_cast<const char*>(data);
    const std::string format(text, strnlen(text, static_cast<std::size_t>(length)));
    const GAME_DEF* definition = CurrentGameDef();
    COCKPIT::DYNMISSION2::Create(kindOne ? 1 : 0, value,
                                 definition != nullptr ? definition->playerMissionsTime : 0, format.c_str(),
                                 unit);
}

// The server's reinforcements: the legion byte is the side.
void ARENA_WORLD_MESSAGES::SendLegionToPoints(int legion, int value16, std::int32_t value32,
                                              const float* points, int count) {
    if (points == nullptr || count <= 0)
        return;
    std::vector<VECTOR3> places;
    for (int i = 0; i < count; ++i)
        places.push_back(VECTOR3{points[i * 3], points[i * 3 + 1], points[i * 3 + 2]});
    AI::LEGION::SendToPoints(legion, value16, value32, std::move(places));
}

bool ARENA_WORLD_MESSAGES::TakeSceneAnswer(bool) {
    return false;
}

int ARENA_WORLD_MESSAGES::RepairTime() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition ? definition->repairTime : 0;
}

// The scenes' production summary for the server is not built yet.
bool ARENA_WORLD_MESSAGES::SceneProductionSummary(int, float*, int*) {
    return false;
}

// A player's dropped cargo, on the AI host, goes to the producing scenes in
// reach; the amounts keep what none took.
bool ARENA_WORLD_MESSAGES::DeliverCargo(const float position[3], int amounts[3]) {
    std::int32_t left[3] = {amounts[0], amounts[1], amounts[2]};
    const bool handed = TERRAIN_WORLD::DeliverToScenes(VECTOR3{position[0], position[1], position[2]}, left);
    for (int kind = 0; kind < 3; ++kind) amounts[kind] = left[kind];
    return handed;
}

int ARENA_WORLD_MESSAGES::NearestProductionScene(const float* positions, int count) {
    const TERRAIN_WORLD::TRN_SCENE* scene = TERRAIN_WORLD::NearestProducingScene(positions, count);
    return scene != nullptr ? scene->index : -1;
}

void ARENA_WORLD_MESSAGES::DeliveryPercentages(int percents[3]) {
    for (int kind = 0; kind < 3; ++kind) percents[kind] = AIRFIELD_SERVICES::AirfieldHost().Percent(kind);
}

// Kept with the host's own deliveries until the server values it (118).
void ARENA_WORLD_MESSAGES::RememberDelivery(const CARGO_DELIVERY& delivery) {
    AIRFIELD_SERVICES::PENDING_DELIVERY pending;
    pending.sequence = delivery.sequence;
    pending.scene = delivery.scene;
    pending.value = delivery.value;
    for (int kind = 0; kind < 3; ++kind) pending.refused[kind] = delivery.amounts[kind];
    pending.client = delivery.arenaIndex;
    AIRFIELD_SERVICES::AirfieldHost().Remember(pending);
}

// The text's value (a ban's length, a camp's title) goes with its number.
void ARENA_WORLD_MESSAGES::RequestShutDown(int textNumber, const std::string& argument, int, int) {
    GAME::Use<MISSION_EXIT>().RequestMissionExit(nullptr, textNumber, argument);
}

}  // namespace SORTIE
