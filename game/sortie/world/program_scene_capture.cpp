/*
 * Answers the scene capture's questions from the loaded world and carries out its orders on the
 * scenes, the film, the log and the screen. Scenes are named by their index in the world tables,
 * and SceneAt turns an index into a scene or null, so most methods have a plain answer for a bad
 * index. Services that may not be installed are tested before use. A side change enters through
 * the free function SceneSideChanged, which checks the index and hands it to the one shared
 * capture; that capture works back through this host.
 */
#include "sortie/world/program_scene_capture.h"

#include <cstring>

#include "base/interfaces.h"
#include "defs/camp_alliances.h"
#include "files/game_texts.h"
#include "film/writer/film_writer.h"
#include "hud/map_coords.h"
#include "mission/core/mission_runtime.h"
#include "mission/network/arming_selection.h"
#include "mission/player/mission_flight.h"
#include "mission/records/game_log.h"
#include "prefs/start_options.h"
#include "script/script_game.h"
#include "script/script_service.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"

namespace SORTIE {

namespace {

// Null has two causes: an index outside the table, or an empty slot in it. With 5 scenes, 4 is the
// last index looked up, while -1 and 5 give null.
TERRAIN_WORLD::TRN_SCENE* SceneAt(int scene) {
    auto& scenes = TERRAIN_WORLD::WorldTables().scenes;
    if (scene < 0 || scene >= static_cast<int>(scenes.size()))
        return nullptr;
    return scenes[static_cast<std::size_t>(scene)].get();
}

// Gives an empty string when the table or the name is missing, so callers can build a std::string
// from it without a null test.
const char* CampNameOf(int side, bool second) {
    const CAMP_ALLIANCES* camps = CampNameTable();
    const char* name = camps != nullptr ? camps->CampName(side, second) : nullptr;
    return name != nullptr ? name : "";
}

}  // namespace

// -1 stands for no such scene.
int PROGRAM_SCENE_CAPTURE_HOST::SceneSide(int scene) {
    const TERRAIN_WORLD::TRN_SCENE* found = SceneAt(scene);
    return found != nullptr ? found->camp : -1;
}

void PROGRAM_SCENE_CAPTURE_HOST::SetSceneSide(int scene, int side) {
    if (TERRAIN_WORLD::TRN_SCENE* found = SceneAt(scene))
        found->SetCamp(side);
}

std::string PROGRAM_SCENE_CAPTURE_HOST::SceneName(int scene) {
    const TERRAIN_WORLD::TRN_SCENE* found = SceneAt(scene);
    if (found == nullptr || found->type == nullptr)
        return "";
    // The name may fill its 32 characters without a closing zero, so the length is capped: a full
    // field gives 32 characters and a shorter name stops at its zero.
    return std::string(found->type->name, strnlen(found->type->name, 32));
}

std::string PROGRAM_SCENE_CAPTURE_HOST::SceneMapCoords(int scene) {
    const TERRAIN_WORLD::TRN_SCENE* found = SceneAt(scene);
    // Without an assigned map grid the centre can't be put into map text, so the answer is empty
    // even for a good scene.
    return found != nullptr && MapGridAssigned() ? MapCoordToText(found->Centre()) : std::string();
}

std::uint32_t PROGRAM_SCENE_CAPTURE_HOST::SceneHandle(int scene) {
    // 0 is the answer when the script game is not installed.
    return GAME::IsInstalled<SCRIPT_GAME>() ? GAME::Use<SCRIPT_GAME>().SceneByIndex(scene) : 0;
}

// Goes from the airfield to its scene and compares indices, so the scene number itself needs no
// range check.
bool PROGRAM_SCENE_CAPTURE_HOST::AirfieldInScene(int airfield, int scene) {
    const TERRAIN_WORLD::AIRFIELD* found = TERRAIN_WORLD::FindAirfieldById(airfield);
    return found != nullptr && found->scene != nullptr && found->scene->index == scene;
}

bool PROGRAM_SCENE_CAPTURE_HOST::SceneHasAirfield(int scene) {
    const TERRAIN_WORLD::TRN_SCENE* found = SceneAt(scene);
    return found != nullptr && !found->airfields.empty();
}

bool PROGRAM_SCENE_CAPTURE_HOST::MissionRunning() {
    return GAME::IsInstalled<MISSION_RUNTIME>() && GAME::Use<MISSION_RUNTIME>().Exists();
}

bool PROGRAM_SCENE_CAPTURE_HOST::AiHost() {
    return StartOptions().aiHost != 0;
}

void PROGRAM_SCENE_CAPTURE_HOST::FilmSceneSide(int scene, int newSide, int oldSide) {
    if (FILM::WRITER* film = FILM::Recorder())
        film->WriteRec24(scene, newSide, oldSide);
}

std::string PROGRAM_SCENE_CAPTURE_HOST::SideShortName(int side) {
    return CampNameOf(side, false);
}

std::string PROGRAM_SCENE_CAPTURE_HOST::SideName(int side) {
    return CampNameOf(side, true);
}

int PROGRAM_SCENE_CAPTURE_HOST::ArmingAirfield() {
    ARMING_SELECTION* arming = GAME::Installed<ARMING_SELECTION>();
    return arming != nullptr ? arming->SelectedAirfield() : -1;
}

void PROGRAM_SCENE_CAPTURE_HOST::ClearArmingAirfield() {
    if (ARMING_SELECTION* arming = GAME::Installed<ARMING_SELECTION>())
        arming->ClearSelectedAirfield();
}

std::string PROGRAM_SCENE_CAPTURE_HOST::GameText(int number) {
    // The GAME:: is needed: a bare GameText(number) would find this method and call itself without
    // end.
    return GAME::GameText(number);
}

void PROGRAM_SCENE_CAPTURE_HOST::LogEvent(int colour, const std::string& line) {
    // The line goes in as an argument and not as the format, so a percent sign in a scene's name
    // is printed as it stands.
    GAME_LOG::LogGameEvent(colour, "%s", line.c_str());
}

void PROGRAM_SCENE_CAPTURE_HOST::ShowTimedMessage(const std::string& text, std::int32_t ms) {
    if (GAME::IsInstalled<MISSION_LOOP::MISSION_FLIGHT>())
        GAME::Use<MISSION_LOOP::MISSION_FLIGHT>().ShowTimedMessage(text, ms);
}

// Built on the first call and kept until the program ends. The host and the handlers stand before
// the capture because it is constructed from them, and statics are destroyed in reverse order, so
// the capture goes first.
MISSION_LOOP::SCENE_CAPTURE& ProgramSceneCapture() {
    static PROGRAM_SCENE_CAPTURE_HOST host;
    static MISSION_LOOP::SCRIPT_TRIGGER_HANDLERS handlers(SCRIPT::MissionScripts());
    static MISSION_LOOP::SCENE_CAPTURE capture(host, handlers);
    return capture;
}

void SceneSideChanged(int scene, int side) {
    // An index with no scene is dropped here, before the capture is called or even built.
    if (SceneAt(scene) != nullptr)
        ProgramSceneCapture().SceneSideChanged(scene, side);
}

}  // namespace SORTIE
