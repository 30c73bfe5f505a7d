#include "shell/composition_root.h"

#include "shell/program_answers.h"

#include "ai/framework/alarm.h"
#include "ai/framework/pilot_triggers.h"
#include "ai/framework/script_task_host.h"
#include "ai/ground/ground_registry.h"
#include "ai/ground/scene_unit.h"
#include "ai/guns/aa_site_gunners.h"
#include "ai/routing/router.h"
#include "base/events/game_clock.h"
#include "cockpit/film_or_live.h"
#include "cockpit/game_flight_views.h"
#include "cockpit/hosts/program_combat_objects.h"
#include "cockpit/hosts/program_plane_network.h"
#include "cockpit/hosts/program_plane_states.h"
#include "cockpit/hosts/program_score_queue.h"
#include "cockpit/hosts/program_victim_reports.h"
#include "cockpit/unit_missions.h"
#include "controls/hosts/perf_monitor_flight_setup.h"
#include "controls/hosts/program_key_layouts.h"
#include "controls/key_layouts.h"
#include "defs/current_definitions.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/game_toolkit_host.h"
#include "effects/particle_effects.h"
#include "effects/reflections.h"
#include "effects/ship_demise.h"
#include "effects/ship_trail.h"
#include "files/quiet_list.h"
#include "film/player/film_playback.h"
#include "film/player/screenshots.h"
#include "film/writer/film_airfield_film.h"
#include "flight/data/realism_option_sets.h"
#include "flight/flight_views.h"
#include "flight/physics_options.h"
#include "flight/stores/store_tables.h"
#include "hq/chat/chat_settings.h"
#include "hq/frames/program_arming_selection.h"
#include "hq/hq_screens.h"
#include "hq/scores/score_messages.h"
#include "hud/hosts/debug_log_event_log.h"
#include "hud/hosts/program_chat_network.h"
#include "hud/hosts/server_text_event_log.h"
#include "hud/hosts/unit_mission_grid.h"
#include "hud/map_coords.h"
#include "inflight/chat/flight_chat_dialog.h"
#include "inflight/help/help_dialog.h"
#include "inflight/menu/program_in_flight_menus.h"
#include "inflight/notices/inflight_screens.h"
#include "lobby/frame/lobby_dialog.h"
#include "lobby/lists/new_arena_lobby_answer.h"
#include "lobby/lobby_screens.h"
#include "lobby/lobby_tabs.h"
#include "mission/core/mission_conditions.h"
#include "mission/hosts/calendar_network_client.h"
#include "mission/hosts/network_flight_end_messages.h"
#include "mission/hosts/network_options.h"
#include "mission/hosts/program_mission_settings.h"
#include "mission/hosts/program_pilot_records.h"
#include "mission/hosts/script_event_line.h"
#include "mission/network/admin_commands.h"
#include "mission/network/chat_entry.h"
#include "mission/network/chat_network.h"
#include "mission/weapons/aa_site_shells.h"
#include "mission/weapons/mission_hits.h"
#include "net/hooks/combat_messages.h"
#include "net/hooks/world_messages.h"
#include "pilots/maneuver_triggers.h"
#include "pilots/tasks/plane_tasks.h"
#include "planes/core/plane_scene.h"
#include "planes/hosts/arena_airfield_messages.h"
#include "planes/hosts/program_condition_world.h"
#include "planes/hosts/program_flight_groups.h"
#include "planes/hosts/program_force_feedback.h"
#include "planes/hosts/program_plane_scene.h"
#include "planes/hosts/program_plane_sounds.h"
#include "planes/hosts/program_plane_stores.h"
#include "planes/hosts/program_plane_types.h"
#include "planes/hosts/program_start_airfields.h"
#include "planes/weapons/plane_gun_film.h"
#include "planes/weapons/site_gun_film.h"
#include "screen2d/game_cursor.h"
#include "script/message_stream.h"
#include "script/script_mission.h"
#include "shell/steps/game_steps.h"
#include "shell/steps/transitions.h"
#include "sky/game_sky.h"
#include "sortie/film/film_unit_watcher.h"
#include "sortie/film/film_world_replay.h"
#include "sortie/film/program_crater_film.h"
#include "sortie/film/program_film_effects.h"
#include "sortie/film/program_film_world.h"
#include "sortie/film/program_weapon_film.h"
#include "sortie/flight/filmed_sounds.h"
#include "sortie/flight/flying_frame.h"
#include "sortie/flight/program_flight_timer_world.h"
#include "sortie/flight/program_in_flight_mouse.h"
#include "sortie/flight/program_small_map_world.h"
#include "sortie/player/player_flight_commands.h"
#include "sortie/player/player_plane_controls.h"
#include "sortie/player/program_collision_subjects.h"
#include "sortie/player/program_plane_targets.h"
#include "sortie/player/program_player_planes.h"
#include "sortie/player/program_view_commands.h"
#include "sortie/world/arena_world_messages.h"
#include "sortie/world/program_ai_command_host.h"
#include "sortie/world/program_arena_screens.h"
#include "sortie/world/program_flight_network.h"
#include "sortie/world/program_game_log_sinks.h"
#include "sortie/world/program_ground_services.h"
#include "sortie/world/program_object_services.h"
#include "sortie/world/program_parachutists.h"
#include "sortie/world/program_scene_sirens.h"
#include "sortie/world/program_script_game.h"
#include "sortie/world/program_tank_group_session.h"
#include "ui/game_box_screens.h"
#include "ui/game_dialog_toolkit.h"
#include "ui/game_screens.h"
#include "ui/hq_screens.h"
#include "ui/lobby_screens.h"
#include "ui/screens/art_hlp_dialog.h"
#include "units/mission/game_unit_event_log.h"
#include "units/mission/mission_tank_targets.h"
#include "units/mission/mission_unit_command.h"
#include "units/mission/mission_units.h"
#include "units/net/surface_unit_makers.h"
#include "units/roadcars/car_shot_targets.h"
#include "units/roadcars/net_roadcar_session.h"
#include "units/roadcars/road_car_kind.h"
#include "units/roads/road_map_builder.h"
#include "units/ships/ship_finder.h"
#include "units/ships/ship_mission_kind.h"
#include "units/ships/ship_targets.h"
#include "units/ships/wake_tint.h"
#include "units/ships/world_ship_effects.h"
#include "units/ships/world_ship_ports.h"
#include "units/soldiers/soldier_mission_kind.h"
#include "units/soldiers/soldier_shot_targets.h"
#include "units/soldiers/world_soldier_body.h"
#include "units/tanks/tank_group_session.h"
#include "units/tanks/world_tank_ground.h"
#include "units/trains/rail_car_shot_targets.h"
#include "units/trains/train_mission_kind.h"
#include "units/unit_target_list.h"
#include "world/atmosphere/world_sky.h"
#include "world/atmosphere/world_weather.h"
#include "world/terrain_world/terrain_world_services.h"
#include "world/terrain_worlds.h"

namespace SHELL {
namespace {

struct PARTS {
    RUNNING_APPLICATION application;
    UI::GAME_DIALOG_TOOLKIT dialogs;
    NET::QLNK_LIBRARY library;
    MISSION_LOOP::CALENDAR_NETWORK_CLIENT network{library, &MISSION_LOOP::NetworkOptions};
    UI::INFLIGHT_SCREENS screens;
    LOBBY::PROGRAM_LOBBY_SCREENS lobbyScreens;
    HQ::PROGRAM_HQ_SCREENS hqScreens;
    HQ::PROGRAM_ARMING_SELECTION armingSelection;
    SORTIE::PROGRAM_SMALL_MAP_WORLD mapWorld;
    CURRENT_GAME_DEFINITIONS definitions;
    TERRAIN_WORLD::TERRAIN_WORLD_LOADER terrains;
    TERRAIN_WORLD::TERRAIN_WORLD_QUERIES worldQueries;
    SKY::GAME_WORLD_SKY sky;
    SKY::GAME_WORLD_WEATHER weather;
    SORTIE::PROGRAM_SCENE_SIRENS sirens;
    MISSION_LOOP::PROGRAM_PILOT_RECORDS pilots;
    PLANES::PROGRAM_PLANE_TYPES planes;
    GAME::PERF_MONITOR_FLIGHT_SETUP flightSetup;
    SORTIE::PLAYER_FLIGHT_COMMANDS flightCommands{mission, chatEntry, viewCommands, &forceFeedback};
    // The player's targets of the old camp cleared when the camp changes.
    SORTIE::CAMP_CHANGE_TARGETS campChangeTargets;
    COCKPIT::GAME_FLIGHT_VIEWS flightViews;
    GAME::PROGRAM_KEY_LAYOUTS keyLayouts;
    SORTIE::FLYING_FRAME missionFlight{
        mission, chatEntry, inFlightMouse, planeWorld, {&DispatchGameKeys, &AfterFlight, &LeaveMission}};
    PLANES::PROGRAM_CONDITION_WORLD conditionWorld;
    SKY::GAME_WORLD_CLOCK worldClock;
    SORTIE::PROGRAM_FLIGHT_TIMER_WORLD flightTimerWorld{mission};
    // The flight's force feedback on the joystick, played each flying frame
    // from the player's controls.
    PLANES::PROGRAM_FORCE_FEEDBACK forceFeedback;
    SORTIE::PLAYER_PLANE_CONTROLS controlPlane{mission, forceFeedback};
    MISSION_LOOP::NETWORK_FLIGHT_END_MESSAGES flightEndMessages;
    // Before the mission, which closes its film through it; the film's
    // world only keeps the mission to walk it while recording.
    SORTIE::PROGRAM_FILM_WORLD filmWorld{mission};
    SORTIE::PROGRAM_FILM_RECORDER filmRecorder{[this](FILM::PLANE_SAMPLE& plane, FILM_NAME_PARTS& parts) {
                                                   return SORTIE::RecordedPlayer(
                                                       pilots.SelectCurrentPilotRecord(), ChosenSide(),
                                                       ChosenPlane(), plane, parts);
                                               },
                                               &filmWorld, &FilmFolder};
    // The tanks entering and leaving the game while a film records.
    SORTIE::FILM_UNIT_WATCHER filmUnits;
    SORTIE::PROGRAM_WEAPON_FILM weaponFilm;
    SORTIE::PROGRAM_FLIGHT_NETWORK missionNetwork;
    // The program's command table of the "##" chat lines, its administrator
    // commands and the in-flight chat entry over the game client.
    GAME::COMMAND_TABLE commandTable;
    MISSION_LOOP::ADMIN_COMMANDS adminCommands{commandTable};
    MISSION_LOOP::CHAT_ENTRY chatEntry{adminCommands};
    HUD::PROGRAM_CHAT_NETWORK chatNetwork{[this] { return pilots.SelectCurrentPilotRecord(); }};
    // The mission's settings with the plane and side the screens chose.
    MISSION_LOOP::GAME_MISSION_RUNTIME mission{
        [] { return MISSION_LOOP::ProgramMissionSettings(ChosenPlane(), ChosenSide()); }};
    HUD::DEBUG_LOG_EVENT_LOG eventLog;
    SORTIE::PROGRAM_GAME_LOG_SINKS logSinks;
    SORTIE::FILM_WORLD_REPLAY filmReplay;
    PROGRAM_FILM_HOST filmHost{filmPlayer};
    FILM::FILM_PLAYBACK filmPlayer;
    // The in-flight and film menus the mission frame and the film loop open.
    UI::PROGRAM_IN_FLIGHT_MENUS inFlightMenus;
    SORTIE::PROGRAM_FILM_EFFECTS filmEffects;
    // The view keys and requests under the arena's rules, which the views call back.
    // The road map the units travel on, built on each loaded terrain.
    AI::ROAD_MAP_BUILDER roadMaps;
    // The copies of the surface units the server announces.
    AI::SURFACE_UNIT_MAKERS surfaceUnitMakers;
    // The tanks the console's "mission_unit" orders, stepped with the mission's ticks.
    AI::MISSION_UNITS missionUnits;
    AI::TRAIN_KIND trains;
    AI::SHIP_MISSION_KIND missionShips;
    // The mission's shots, rockets, bombs and torpedoes strike its ships.
    AI::SHIP_TARGETS shipTargets{missionShips};
    // The pilots find the ships they attack among the mission's.
    AI::MISSION_SHIP_FINDER shipFinder{missionShips};
    AI::MISSION_TANK_TARGETS tankTargets{missionUnits};
    // A player's hits on tanks in the game's event log.
    AI::GAME_UNIT_EVENT_LOG tankEventLog;
    // The running client, to which a player's hits on tank copies go.
    AI::NET_ROADCAR_SESSION tankSession;
    // What the tank groups' long marches tell the session's other machines.
    SORTIE::PROGRAM_TANK_GROUP_SESSION tankGroupSession;
    // The road vehicles, rail cars and soldiers as targets of the shots.
    AI::ROADCAR_SHOT_TARGETS carShotTargets;
    AI::RAILCAR_SHOT_TARGETS railCarShotTargets;
    AI::SOLDIER_SHOT_TARGETS soldierShotTargets;
    AI::GROUND_UNIT_TARGETS groundUnitTargets;
    // The ships', tanks' and other ground units' targets as the mission's one.
    AI::UNIT_TARGET_LIST unitTargets;
    // The ships' wakes in the world.
    AI::WORLD_SHIP_EFFECTS shipEffects;
    // The world's scenes as the harbours ship groups call at.
    AI::WORLD_SHIP_PORTS shipPorts;
    AI::WORLD_TANK_GROUND tankGround;
    AI::ROADCAR_KIND roadCars;
    AI::SOLDIER_MISSION_KIND soldiers{nullptr, &AI::MakeWorldSoldierBody};
    SORTIE::PROGRAM_VIEW_COMMAND_HOST viewCommandHost{[this] { return pilots.SelectCurrentPilotRecord(); }};
    MISSION_LOOP::VIEW_COMMANDS viewCommands{viewCommandHost};
    SORTIE::PROGRAM_IN_FLIGHT_MOUSE inFlightMouse{viewCommands};
    SORTIE::PROGRAM_VIEW_HOST viewHost{filmPlayer, viewCommands,
                                       [this] { return pilots.SelectCurrentPilotRecord(); }};
    REALISM_OPTION_SETS flightModel;
    SORTIE::PROGRAM_SCRIPT_GAME scriptGame{mission};
    AI::SCRIPT_TASK_HOST scriptTasks;
    TOOLKIT_CONNECTION_WAIT connectionWait;
    REPORTED_MISSION_EXIT missionExit{mission};
    HUD::EVENT_LOG_SERVER_TEXTS serverTexts;
    SORTIE::PROGRAM_ARENA_SCREENS arenaScreens{mission.KeptTexts()};
    LOBBY::PROGRAM_LOBBY_TABS lobbyTabs;
    LOBBY::PROGRAM_NEW_ARENA_LOBBY newArenaLobby;
    SORTIE::ARENA_WORLD_MESSAGES worldMessages;
    // The mission's object types report through the program's wording.
    COCKPIT::PROGRAM_VICTIM_REPORTS victimReports;
    COCKPIT::PROGRAM_COMBAT_OBJECTS combatObjects{&mission.ObjectTypes(), &victimReports, &planeNetwork};
    SORTIE::PROGRAM_OBJECT_SERVICES objectServices{mission};
    SORTIE::PROGRAM_GROUND_SERVICES groundServices;
    // The computer units' target and obstacle trees the ground objects file
    // themselves in.
    AI::GROUND_REGISTRY groundRegistry;
    // The scenes as computer units, which scripts hold by handle.
    AI::SCENE_UNIT_REGISTRY sceneUnits;
    // The anti-aircraft sites' crews, and their shells as the mission's projectiles.
    AI::AA_SITE_CREW_LIST aaSiteCrews;
    // Their guns heard and filmed.
    PLANES::PROGRAM_SITE_GUN_FILMS siteGunFilms;
    MISSION_LOOP::MISSION_AA_SITE_SHELLS aaSiteShells{mission};
    SORTIE::PROGRAM_CRATER_FILM craterFilm;
    // Decks recorded on their own and airfields' states into the film.
    FILM::FILM_AIRFIELD_FILM airfieldFilm;
    PLANES::PROGRAM_PLANE_SCENE planeScene{viewCommands};
    PLANES::STANDING_AIRFIELD_MISSION airfieldMission;
    PLANES::ARENA_AIRFIELD_MESSAGES airfieldMessages;
    SORTIE::PROGRAM_PLANE_WORLD planeWorld{mission};
    PLANES::PROGRAM_PLANE_STORES planeStores{mission};
    // Computer planes fire as their current manoeuvre holds the triggers.
    PILOTS::MANEUVER_TRIGGERS pilotTriggers;
    SORTIE::PROGRAM_AI_COMMAND_HOST aiCommandHost{planeWorld};
    PLANES::PROGRAM_PLANE_KEPT_MODELS planeKeptModels;
    COCKPIT::PROGRAM_PLANE_STATE_HOST planeStates{mission, &combatObjects, &SORTIE::RecordFilmSound};
    PLANES::PROGRAM_PLANE_SOUND_SETTINGS planeSoundSettings;
    // The smoke sources of game objects and the effects made over them.
    EFFECTS::GAME_SMOKE_SOURCES smokeSources;
    EFFECTS::PARTICLE_EFFECTS effects{smokeSources};
    // The game objects' models with the reflection picture and the ghost material.
    EFFECTS::REFLECTING_OBJECT_MODELS objectModels;
    SORTIE::PROGRAM_PARACHUTIST_HOST parachutists{&planeHits};
    PLANES::PROGRAM_WRECK_WORLD wreckWorld;
    // The flight groups' tasks and strategies.
    PILOTS::PLANE_TASKS groupTasks;
    // The planes' replication; also the maker of the objects of creation records.
    COCKPIT::PROGRAM_PLANE_NETWORK planeNetwork;
    PLANES::PROGRAM_PLANE_HITS planeHits{mission, &forceFeedback};
    COCKPIT::PROGRAM_SCORE_QUEUE_HOST scoreQueueHost;
    SORTIE::PROGRAM_COCKPIT_CUTS cockpitCuts;
    SORTIE::FLIGHT_TICKS flightTicks{{&planeWorld, &planeStores, &planeHits, &planeNetwork, &forceFeedback}};
    SORTIE::PROGRAM_COLLISION_SUBJECTS collisionSubjects;
    SORTIE::PROGRAM_PLAYER_PLANES playerPlanes{mission};
};

// Never destroyed at exit: the parts are built at start and left to the
// system at the end; a process ending through exit() mid-run (a lost display
// connection) must not take down a running mission from a static destructor,
// after the statics it uses are gone.
PARTS& Parts() {
    static auto* parts = new PARTS;
    return *parts;
}

}  // namespace

void InstallGameInterfaces() {
    PARTS& parts = Parts();
    GAME::Install<APPLICATION_STATE>(parts.application);
    GAME::Install<DIALOG_TOOLKIT>(parts.dialogs);
    GAME::Install<NETWORK_CLIENT>(parts.network);
    GAME::Install<GAME_SCREENS>(parts.screens);
    GAME::Install<LOBBY_SCREENS>(parts.lobbyScreens);
    LOBBY::SetLobbyCommandTable(&parts.commandTable);
    GAME::Install<HQ_SCREENS>(parts.hqScreens);
    // The scores page's log hears every flight message from the start.
    HQ::ScoreMessages();
    UI::SetHelpViewerOpener(&UI::OpenHelpViewer);
    // The arena's chat pages run the same "##" commands and keep their
    // switches in the current pilot's record.
    UI::SetChatCommandTable(&parts.commandTable);
    UI::SetChatPilotSource([] { return Parts().pilots.SelectCurrentPilotRecord(); });
    GAME::Install<GAME_DEFINITIONS>(parts.definitions);
    GAME::Install<TERRAIN_WORLDS>(parts.terrains);
    GAME::Install<WORLD_QUERIES>(parts.worldQueries);
    GAME::Install<WORLD_SKY>(parts.sky);
    GAME::Install<WORLD_WEATHER>(parts.weather);
    GAME::Install<SCENE_SIRENS>(parts.sirens);
    GAME::Install<PILOT_RECORDS>(parts.pilots);
    GAME::Install<PLANE_TYPES>(parts.planes);
    GAME::Install<FLIGHT_SETUP>(parts.flightSetup);
    GAME::Install<FLIGHT_COMMANDS>(parts.flightCommands);
    GAME::Install<FLIGHT_VIEWS>(parts.flightViews);
    GAME::Install<KEY_LAYOUTS>(parts.keyLayouts);
    GAME::Install<MISSION_LOOP::MISSION_FLIGHT>(parts.missionFlight);
    GAME::Install<CONDITION_WORLD>(parts.conditionWorld);
    GAME::Install<WORLD_CLOCK>(parts.worldClock);
    GAME::Install<MISSION_LOOP::FLIGHT_TIMER_WORLD>(parts.flightTimerWorld);
    GAME::Install<MISSION_LOOP::PLAYER_CONTROL_PLANE>(parts.controlPlane);
    GAME::Install<FLIGHT_END_MESSAGES>(parts.flightEndMessages);
    GAME::Install<MISSION_RUNTIME>(parts.mission);
    GAME::Install<GAME_EVENT_LOG>(parts.eventLog);
    GAME::Install<GAME_LOG_SINKS>(parts.logSinks);
    GAME::Install<FILM_REPLAY>(parts.filmReplay);
    GAME::Install<FILM_HOST>(parts.filmHost);
    GAME::Install<FILM_PLAYER>(parts.filmPlayer);
    UI::IN_FLIGHT_MENU_HOOKS menuHooks;
    menuHooks.savePreferences = [] { GameConfig().Save(); };
    parts.inFlightMenus.SetHooks(menuHooks);
    GAME::Install<IN_FLIGHT_MENUS>(parts.inFlightMenus);
    // The chat page's "##" lines run in the program's administrator table.
    UI::FLIGHT_CHAT_DIALOG::SetAdminCommands(&parts.adminCommands);
    GAME::Install<PHYSICS_OPTIONS>(parts.flightModel);
    GAME::Install<SCRIPT_MISSION>(parts.mission);
    GAME::Install<SCRIPT_GAME>(parts.scriptGame);
    GAME::Install<SCRIPT_TASKS>(parts.scriptTasks);
    SCRIPT::LogGameEventCell() = &MISSION_LOOP::LogScriptLine;
    GAME::Install<CONNECTION_WAIT>(parts.connectionWait);
    GAME::Install<MISSION_EXIT>(parts.missionExit);
    GAME::Install<SERVER_TEXT_LOG>(parts.serverTexts);
    GAME::Install<NETWORK_OBJECT_MAKERS>(parts.planeNetwork);
    GAME::Install<SURFACE_OBJECT_MAKERS>(parts.surfaceUnitMakers);
    parts.planeNetwork.SetLossReports(&parts.mission.ObjectTypes(), &parts.victimReports);
    GAME::Install<ARENA_SCREENS>(parts.arenaScreens);
    GAME::Install<LOBBY_TABS>(parts.lobbyTabs);
    GAME::Install<NEW_ARENA_LOBBY>(parts.newArenaLobby);
    GAME::Install<WORLD_MESSAGES>(parts.worldMessages);
    GAME::Install<PLANE_SCENE>(parts.planeScene);
    // The planes reach the world and the mission through the plane world,
    // their guns' rounds the mission's projectiles;
    // every mission's ticks step them.
    GAME::Install<PLANES::PLANE_WORLD>(parts.planeWorld);
    GAME::Install<PLANES::PLANE_ROUNDS>(parts.planeWorld);
    // The stores their racks release, the mission's rockets, bombs and torpedoes.
    GAME::Install<PLANES::PLANE_STORES>(parts.planeStores);
    // Their triggers, as the computer pilots hold them.
    GAME::Install<AI::PILOT_TRIGGERS>(parts.pilotTriggers);
    GAME::Install<AI::AI_COMMAND_HOST>(parts.aiCommandHost);
    // Their models carry copies of the kept muzzle fire and store models.
    GAME::Install<PLANES::PLANE_KEPT_MODELS>(parts.planeKeptModels);
    // Every frame checks their state and the smoke and dust they carry.
    GAME::Install<PLANES::PLANE_STATE_HOST>(parts.planeStates);
    parts.mission.SetObjectTypeReports(&parts.victimReports);
    // An offline mission's creation place is a map grid text.
    parts.mission.SetGridTextReader(&TextToMapCoord);
    // Their sounds follow the audio preferences.
    GAME::Install<PLANES::PLANE_SOUND_SETTINGS>(parts.planeSoundSettings);
    // The effects' makers and the smoke sources, on the game's (or the film's) clock.
    EFFECTS::StartEffects(&COCKPIT::GetGameTime);
    // Their smoke and fire drift with the weather's wind.
    EFFECTS::SetEffectWind(&WeatherWindAt);
    GAME::Install<EFFECT_MAKERS>(parts.effects);
    GAME::Install<SMOKE_SOURCES>(parts.smokeSources);
    OBJECT_MODELS::SetCurrent(&parts.objectModels);
    // The parachutists of bail-outs and drops tell the mission their ends.
    GAME::Install<PLANES::PARACHUTIST_HOST>(parts.parachutists);
    // The wrecks' models, craters and effects; the flight groups' tasks.
    GAME::Install<PLANES::WRECK_WORLD>(parts.wreckWorld);
    GAME::Install<PLANES::PLANE_GROUP_TASKS>(parts.groupTasks);
    parts.groupTasks.Start();
    GAME::Install<PLANES::PLANE_NETWORK>(parts.planeNetwork);
    // The mission's shots and blasts reach the planes' hits.
    GAME::Install<PLANES::PLANE_HIT_SERVICES>(parts.planeHits);
    GAME::Install<MISSION_LOOP::PLANE_TARGETS>(parts.planeHits);
    GAME::Install<COCKPIT::SCORE_QUEUE_HOST>(parts.scoreQueueHost);
    // A broken plane's sections come off the player's cockpit model too.
    GAME::Install<PLANES::PLANE_COCKPIT_CUTS>(parts.cockpitCuts);
    parts.mission.SetTickObjects({&parts.flightTicks, &parts.missionUnits});
    AI::InstallTankGround(&parts.tankGround);
    AI::TankEventLog() = &parts.tankEventLog;
    AI::TankDamageSession() = &parts.tankSession;
    AI::TankGroupSession() = &parts.tankGroupSession;
    AI::RegisterMissionUnitCommand(parts.missionUnits);
    parts.missionUnits.AddKind(&parts.trains);
    parts.missionUnits.AddKind(&parts.roadCars);
    parts.missionUnits.AddKind(&parts.soldiers);
    parts.missionUnits.AddKind(&parts.missionShips);
    AI::InstallShipEffects(&parts.shipEffects);
    AI::InstallShipPorts(&parts.shipPorts);
    // Burning ships smoke and sinking ships' jets smoke through the world's smoke sources.
    parts.shipEffects.SetSmokeSources(&parts.smokeSources);
    EFFECTS::SetDemiseSmokes(&parts.smokeSources);
    // The wakes take the lower clouds' colour of the hour.
    EFFECTS::SetWakeTint(&AI::SkyWakeTint);
    // Long marches ask the router for their routes, answered each frame.
    AI::ROUTERCALCULATOR::Instance().StartRouting();
    // The planes' unit types come from the program's type table.
    PLANES::PLANE_TYPE_TABLE::SetCurrent(&parts.planes);
    // A rack built before its store tables are loaded reads them itself.
    SetStoreTableLoader([](const char* path) { GAME::Use<PLANE_TYPES>().LoadWeaponTable(path); });
    GAME::Install<COMBAT_MESSAGES>(parts.combatObjects);
    GAME::Install<FILM_RECORDER>(parts.filmRecorder);
    GAME::Install<WEAPON_FILM>(parts.weaponFilm);
    // The effects' and guns' records reach the film being recorded.
    EFFECT_SERVICES::SetCurrent(&parts.filmEffects);
    GAME::Install<MISSION_NETWORK>(parts.missionNetwork);
    GAME::Install<ARMING_SELECTION>(parts.armingSelection);
    GAME::Install<MISSION_CHAT_NETWORK>(parts.chatNetwork);
    MISSION_LOOP::CHAT_ENTRY::SetCurrent(&parts.chatEntry);
    parts.chatEntry.SetIgnoreList([] { return GAME::QuietList().get(); });
    parts.chatEntry.SetGhostSource(&MISSION_LOOP::GAME_MISSION_RUNTIME::RunningGhost);
    GAME_OBJECT_SERVICES::SetCurrent(&parts.objectServices);
    // Ground objects report their hits to the server in a network game.
    TERRAIN_WORLD::GROUND_OBJECT_SERVICES::SetCurrent(&parts.groundServices);
    // A burnt-out ground object's blast reaches the running mission's objects.
    TERRAIN_WORLD::SetBurntObjectBlast(&MISSION_HITS::ExplodeBurntObject);
    // They are the computer units' targets and obstacles.
    GAME::Install<GROUND_REGISTRIES>(parts.groundRegistry);
    GAME::Install<SCENE_UNITS>(parts.sceneUnits);
    GAME::Install<AI::AA_SITE_GUN_FILMS>(parts.siteGunFilms);
    // The computer units' timers count the game's system clock (fixed in a fixed-frame run).
    AI::ALARMSYSTEM::SetClock(&GAME::GAME_TIME::SystemNow);
    TERRAIN_WORLD::AA_SITE_CREWS::SetCurrent(&parts.aaSiteCrews);
    TERRAIN_WORLD::AA_SITE_SERVICES::SetCurrent(&parts.aaSiteShells);
    GAME::Install<CRATER_FILM>(parts.craterFilm);
    GAME::Install<AIRFIELD_FILM>(parts.airfieldFilm);
    GAME::Install<AIRFIELD_MISSION>(parts.airfieldMission);
    GAME::Install<AIRFIELD_MESSAGES>(parts.airfieldMessages);
    // Each mission made from now on checks the player's collisions through it.
    GAME::Install<MISSION_LOOP::COLLISION_SUBJECTS>(parts.collisionSubjects);
    GAME::Install<MISSION_LOOP::PLAYER_PLANES>(parts.playerPlanes);
    // The views place the world's cameras from the view state every frame.
    GAME::Install<COCKPIT::VIEW_HOST>(parts.viewHost);
    GAME::Install<MISSION_LOOP::VIEW_COMMAND_HOST>(parts.viewCommandHost);
    // The tags list the computer units of the world through it.
    GAME::Install<AI::UNIT_VIEWS>(parts.missionUnits);
    GAME::Install<TERRAIN_NUMBERS>(parts.roadMaps);
    // Landed paratroopers join the legions of their side.
    GAME::Install<PLANES::PARATROOPER_LANDING>(parts.soldiers);
    parts.unitTargets.Add(parts.shipTargets);
    parts.unitTargets.Add(parts.tankTargets);
    parts.groundUnitTargets.Add(parts.carShotTargets);
    parts.groundUnitTargets.Add(parts.railCarShotTargets);
    parts.groundUnitTargets.Add(parts.soldierShotTargets);
    parts.unitTargets.Add(parts.groundUnitTargets);
    GAME::Install<MISSION_LOOP::UNIT_TARGETS>(parts.unitTargets);
    GAME::Install<AI::SHIP_FINDER>(parts.shipFinder);
    // The world's clocks answer from the film being played.
    SORTIE::InstallFilmTimeSource([] { return Parts().filmPlayer.Playing(); });
    // The planes' gunner guns name their planes by the recording's numbers.
    PLANES::PlaneFilmNumbers() = &SORTIE::FilmNumberOfPlane;
    // A flight starts in the view of the pilot's record.
    COCKPIT::InstallStartView(&parts.viewCommands,
                              [&parts] { return parts.pilots.SelectCurrentPilotRecord(); });
    // The dynamic missions' texts name their targets by the map's grid.
    DYNAMIC_MISSION::SetGridReference(&HUD::UnitMissionReference);
    // The unit-bound ones follow their unit's square of that grid.
    COCKPIT::DYNMISSION2::SetGridSquare(&HUD::UnitMissionSquare);
    // The map views read the loaded world, the game definition and the session through it.
    MAPI::MAP_WORLD::SetCurrent(&parts.mapWorld);
    // The toolkit's host asks the parts above it for the cursor capture
    // and the screenshots.
    UI::GameHostCells().updateCursorCapture = [] { GAME::Use<MISSION_RUNTIME>().UpdateCursorCapture(); };
    UI::GameHostCells().takeScreenshot = [] { SCREENSHOTS::TakeScreenshot(); };
    // The cursor leaving the picture lets go of the flight's mouse buttons.
    GameCursorSeams().pictureLeft = [] { GAME::Use<FLIGHT_COMMANDS>().ReleaseMouseButtons(); };
    // An open choice menu takes its keys through the toolkit's hooks.
    UI::InstallProgramKeyHooks();
}

// The command words are texts of the game text table: registered once the
// table is loaded.
void RegisterAdminCommands() {
    Parts().adminCommands.Register(GAME::GameText);
}

void RemoveGameInterfaces() {
    UI::CloseAllDialogs();
    UI::RemoveProgramKeyHooks();
    UI::GameHostCells() = UI::GAME_HOST_CELLS();
    GameCursorSeams().pictureLeft = nullptr;
    MAPI::MAP_WORLD::SetCurrent(nullptr);
    DYNAMIC_MISSION::SetGridReference(nullptr);
    COCKPIT::DYNMISSION2::SetGridSquare(nullptr);
    GAME::Remove<MISSION_LOOP::PLAYER_PLANES>();
    GAME::Remove<MISSION_LOOP::COLLISION_SUBJECTS>();
    GAME::Remove<MISSION_LOOP::VIEW_COMMAND_HOST>();
    // The map goes with its receiver: it names the world's scenes.
    Parts().roadMaps.TerrainNumber(-1);
    GAME::Remove<AI::SHIP_FINDER>();
    GAME::Remove<MISSION_LOOP::UNIT_TARGETS>();
    AI::InstallShipEffects(nullptr);
    AI::InstallShipPorts(nullptr);
    AI::ROUTERCALCULATOR::Instance().StopRouting();
    EFFECTS::SetWakeTint(nullptr);
    Parts().shipEffects.Clear();
    Parts().shipEffects.SetSmokeSources(nullptr);
    EFFECTS::SetDemiseSmokes(nullptr);
    GAME::Remove<PLANES::PARATROOPER_LANDING>();
    GAME::Remove<TERRAIN_NUMBERS>();
    GAME::Remove<AI::UNIT_VIEWS>();
    SORTIE::InstallFilmTimeSource(nullptr);
    PLANES::PlaneFilmNumbers() = nullptr;
    COCKPIT::InstallStartView(nullptr, nullptr);
    GAME::Remove<COCKPIT::VIEW_HOST>();
    COCKPIT::ResetView();
    GAME::Remove<AIRFIELD_MESSAGES>();
    GAME::Remove<AIRFIELD_MISSION>();
    GAME::Remove<AIRFIELD_FILM>();
    GAME::Remove<CRATER_FILM>();
    TERRAIN_WORLD::AA_SITE_SERVICES::SetCurrent(nullptr);
    TERRAIN_WORLD::AA_SITE_CREWS::SetCurrent(nullptr);
    Parts().aaSiteCrews.Clear();
    AI::ALARMSYSTEM::SetClock(nullptr);
    GAME::Remove<AI::AA_SITE_GUN_FILMS>();
    GAME::Remove<SCENE_UNITS>();
    Parts().sceneUnits.Clear();
    GAME::Remove<GROUND_REGISTRIES>();
    TERRAIN_WORLD::GROUND_OBJECT_SERVICES::SetCurrent(nullptr);
    TERRAIN_WORLD::SetBurntObjectBlast(nullptr);
    GAME_OBJECT_SERVICES::SetCurrent(nullptr);
    MISSION_LOOP::CHAT_ENTRY::SetCurrent(nullptr);
    GAME::Remove<MISSION_CHAT_NETWORK>();
    GAME::Remove<ARMING_SELECTION>();
    GAME::Remove<MISSION_NETWORK>();
    EFFECT_SERVICES::SetCurrent(nullptr);
    GAME::Remove<WEAPON_FILM>();
    GAME::Remove<FILM_RECORDER>();
    GAME::Remove<COMBAT_MESSAGES>();
    SetStoreTableLoader(nullptr);
    PLANES::PLANE_TYPE_TABLE::SetCurrent(nullptr);
    Parts().mission.SetTickObjects(nullptr);
    AI::UnregisterMissionUnitCommand();
    AI::InstallTankGround(nullptr);
    AI::TankEventLog() = nullptr;
    AI::TankDamageSession() = nullptr;
    AI::TankGroupSession() = nullptr;
    GAME::Remove<PLANES::PLANE_COCKPIT_CUTS>();
    GAME::Remove<COCKPIT::SCORE_QUEUE_HOST>();
    GAME::Remove<MISSION_LOOP::PLANE_TARGETS>();
    GAME::Remove<PLANES::PLANE_HIT_SERVICES>();
    GAME::Remove<PLANES::PLANE_NETWORK>();
    GAME::Remove<PLANES::PLANE_GROUP_TASKS>();
    Parts().groupTasks.Stop();
    GAME::Remove<PLANES::WRECK_WORLD>();
    GAME::Remove<PLANES::PARACHUTIST_HOST>();
    OBJECT_MODELS::SetCurrent(nullptr);
    GAME::Remove<SMOKE_SOURCES>();
    GAME::Remove<EFFECT_MAKERS>();
    // The smoke objects and the effect table go before the effects stop.
    Parts().effects.WorldUnloading();
    EFFECTS::StopEffects();
    GAME::Remove<PLANES::PLANE_SOUND_SETTINGS>();
    GAME::Remove<PLANES::PLANE_STATE_HOST>();
    Parts().mission.SetObjectTypeReports(nullptr);
    GAME::Remove<PLANES::PLANE_KEPT_MODELS>();
    GAME::Remove<AI::AI_COMMAND_HOST>();
    GAME::Remove<AI::PILOT_TRIGGERS>();
    GAME::Remove<PLANES::PLANE_STORES>();
    GAME::Remove<PLANES::PLANE_ROUNDS>();
    GAME::Remove<PLANES::PLANE_WORLD>();
    GAME::Remove<PLANE_SCENE>();
    GAME::Remove<WORLD_MESSAGES>();
    GAME::Remove<NEW_ARENA_LOBBY>();
    GAME::Remove<LOBBY_TABS>();
    GAME::Remove<ARENA_SCREENS>();
    GAME::Remove<SURFACE_OBJECT_MAKERS>();
    GAME::Remove<NETWORK_OBJECT_MAKERS>();
    GAME::Remove<SERVER_TEXT_LOG>();
    GAME::Remove<MISSION_EXIT>();
    GAME::Remove<CONNECTION_WAIT>();
    SCRIPT::LogGameEventCell() = nullptr;
    GAME::Remove<SCRIPT_TASKS>();
    GAME::Remove<SCRIPT_GAME>();
    GAME::Remove<SCRIPT_MISSION>();
    GAME::Remove<PHYSICS_OPTIONS>();
    UI::FLIGHT_CHAT_DIALOG::SetAdminCommands(nullptr);
    GAME::Remove<IN_FLIGHT_MENUS>();
    GAME::Remove<FILM_PLAYER>();
    GAME::Remove<FILM_HOST>();
    GAME::Remove<FILM_REPLAY>();
    GAME::Remove<GAME_LOG_SINKS>();
    GAME::Remove<GAME_EVENT_LOG>();
    GAME::Remove<MISSION_RUNTIME>();
    GAME::Remove<FLIGHT_END_MESSAGES>();
    GAME::Remove<MISSION_LOOP::PLAYER_CONTROL_PLANE>();
    GAME::Remove<MISSION_LOOP::FLIGHT_TIMER_WORLD>();
    GAME::Remove<WORLD_CLOCK>();
    GAME::Remove<CONDITION_WORLD>();
    GAME::Remove<MISSION_LOOP::MISSION_FLIGHT>();
    GAME::Remove<KEY_LAYOUTS>();
    GAME::Remove<FLIGHT_VIEWS>();
    GAME::Remove<FLIGHT_COMMANDS>();
    GAME::Remove<FLIGHT_SETUP>();
    GAME::Remove<PLANE_TYPES>();
    GAME::Remove<PILOT_RECORDS>();
    GAME::Remove<SCENE_SIRENS>();
    GAME::Remove<WORLD_WEATHER>();
    GAME::Remove<WORLD_SKY>();
    GAME::Remove<WORLD_QUERIES>();
    GAME::Remove<TERRAIN_WORLDS>();
    GAME::Remove<GAME_DEFINITIONS>();
    UI::SetChatPilotSource(nullptr);
    UI::SetChatCommandTable(nullptr);
    GAME::Remove<HQ_SCREENS>();
    LOBBY::SetLobbyCommandTable(nullptr);
    GAME::Remove<LOBBY_SCREENS>();
    GAME::Remove<GAME_SCREENS>();
    GAME::Remove<NETWORK_CLIENT>();
    GAME::Remove<DIALOG_TOOLKIT>();
    GAME::Remove<APPLICATION_STATE>();
}

}  // namespace SHELL
