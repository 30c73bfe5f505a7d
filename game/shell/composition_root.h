#pragma once

// The composition root: the shell builds the program in one written order
// and installs, once, the interface of each subsystem that lower modules call
// up through (GAME::Use<T>(), base/interfaces.h).
//
// The start order (VexMain, program_entry.cpp):
//
//   step  what                                         where
//   1     text message boxes when headless             program_entry.cpp
//   2     build check, plug-in search folders          build_check.h, library_search_path.h
//   3     the game's data mount ("Data.o6")            prefs/game_data.h
//   4     the engine's start-up levels (file system,   core/runtime/wakeup.h
//         console registries, factories, the game's
//         level-0 holders)
//   5     the fatal log's folder                       fatal_log.h
//   6     the game's interfaces, in the order of       InstallGameInterfaces (below)
//         kGameInterfaces
//   6a    the arena options' edited realism sets       arena_setup/options/arena_options_state.h
//   7     the application: window, renderer, engine    chopper_application.h
//         start, the frame object "VEX" with its
//         command line and first step, the loop
//   8     the end: interfaces removed, engine stopped  RemoveGameInterfaces, StopEngineModule
//
// The game definitions are their module's own (defs), the terrain worlds with
// their queries the world's (world/terrain_world), the network client (net) is the
// game client over the network library, the mission runtime (mission) also
// answers what the mission scripts ask of the mission. Each other interface is
// answered by the lowest module above all its answer uses (often that
// module's hosts/ folder, the flying program's in sortie); the shell builds
// and installs them, and implements only the answers over its own parts
// (program_answers.h).

namespace SHELL {

// The interfaces the start order installs, in their order.
// clang-format off
inline constexpr const char* kGameInterfaces[] = {
    "APPLICATION_STATE", "DIALOG_TOOLKIT",  "NETWORK_CLIENT",      "GAME_SCREENS",
    "LOBBY_SCREENS",     "HQ_SCREENS",
    "GAME_DEFINITIONS",  "TERRAIN_WORLDS",  "WORLD_QUERIES",       "WORLD_SKY",  "WORLD_WEATHER",
    "SCENE_SIRENS",      "PILOT_RECORDS",   "PLANE_TYPES",         "FLIGHT_SETUP",
    "FLIGHT_COMMANDS",   "FLIGHT_VIEWS",    "KEY_LAYOUTS",         "MISSION_FLIGHT",
    "CONDITION_WORLD",   "WORLD_CLOCK",     "FLIGHT_TIMER_WORLD", "PLAYER_CONTROL_PLANE",
    "FLIGHT_END_MESSAGES", "MISSION_RUNTIME",
    "GAME_EVENT_LOG",    "GAME_LOG_SINKS",  "FILM_REPLAY",         "FILM_HOST",
    "FILM_PLAYER",       "IN_FLIGHT_MENUS", "PHYSICS_OPTIONS", "SCRIPT_MISSION",      "SCRIPT_GAME", "SCRIPT_TASKS",
    "CONNECTION_WAIT",   "MISSION_EXIT",    "SERVER_TEXT_LOG",     "NETWORK_OBJECT_MAKERS", "SURFACE_OBJECT_MAKERS",
    "ARENA_SCREENS",     "LOBBY_TABS",      "NEW_ARENA_LOBBY", "WORLD_MESSAGES",  "PLANE_SCENE",         "PLANE_WORLD",
    "PLANE_ROUNDS", "PLANE_STORES", "PILOT_TRIGGERS", "AI_COMMAND_HOST", "PLANE_KEPT_MODELS", "PLANE_STATE_HOST", "PLANE_SOUND_SETTINGS", "EFFECT_MAKERS", "SMOKE_SOURCES",
    "PARACHUTIST_HOST", "WRECK_WORLD", "PLANE_GROUP_TASKS", "PLANE_NETWORK",
    "PLANE_HIT_SERVICES", "PLANE_TARGETS",  "SCORE_QUEUE_HOST",    "PLANE_COCKPIT_CUTS",
    "COMBAT_MESSAGES",   "FILM_RECORDER",   "WEAPON_FILM",         "MISSION_NETWORK", "ARMING_SELECTION",
    "MISSION_CHAT_NETWORK", "GROUND_REGISTRIES", "SCENE_UNITS", "AA_SITE_GUN_FILMS", "CRATER_FILM", "AIRFIELD_FILM", "AIRFIELD_MISSION",  "AIRFIELD_MESSAGES", "COLLISION_SUBJECTS", "PLAYER_PLANES", "VIEW_HOST",
    "VIEW_COMMAND_HOST", "AI_UNIT_VIEWS", "TERRAIN_NUMBERS", "PARATROOPER_LANDING",
    "UNIT_TARGETS", "SHIP_FINDER",
};
// clang-format on

// Step 6: installs every interface of kGameInterfaces. Fatal when one is
// installed already.
void InstallGameInterfaces();
// Registers the administrator chat commands under the loaded text table's words.
void RegisterAdminCommands();
// Step 8: removes them again.
void RemoveGameInterfaces();

}  // namespace SHELL
