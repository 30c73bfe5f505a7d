/*
 * Replaces the loaded terrain world and brings what depends on it into line: the game definition,
 * the pilot's camp and, on request, the map views. The old world goes first, then the new one
 * loads, and questions about its scenes come last because they are answered from the loaded world.
 * The two calls that tests replace go through one shared hooks object.
 */
#include "arena_setup/options/terrain_change.h"

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "defs/mission_extra_params.h"
#include "hud/map_view.h"
#include "mission/core/mission_runtime.h"
#include "mission/records/pilot_records.h"
#include "ui/missions/dynamic_missions.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_worlds.h"

namespace UI {

namespace {

bool WorldHasSceneOf(int camp) {
    return TERRAIN_WORLD::FindNearestScene(VECTOR3{0.0f, 0.0f, 0.0f}, camp) != nullptr;
}

WORLD_RELOAD_HOOKS DefaultHooks() {
    WORLD_RELOAD_HOOKS hooks;
    hooks.campHasScene = &WorldHasSceneOf;
    hooks.resetAllMaps = &MAPI::ResetAllMaps;
    return hooks;
}

WORLD_RELOAD_HOOKS& Hooks() {
    static WORLD_RELOAD_HOOKS hooks = DefaultHooks();
    return hooks;
}

}  // namespace

void SetWorldReloadHooks(const WORLD_RELOAD_HOOKS* hooks) {
    // The struct is copied, so the caller's object may go afterwards. Both pointers must be set,
    // since they are called without a test.
    Hooks() = hooks != nullptr ? *hooks : DefaultHooks();
}

int CampWithScene(int camp, bool (*campHasScene)(int camp)) {
    if (camp < 0 || campHasScene(camp))
        return camp;
    for (int other = 0; other < 5; ++other)
        if (campHasScene(other))
            return other;
    return camp;
}

void ChangeTerrain(int terrain) {
    // Destroying the mission unloads its world with it.
    MISSION_RUNTIME& mission = GAME::Use<MISSION_RUNTIME>();
    if (mission.Exists())
        mission.DestroyMission();
    else
        GAME::Use<TERRAIN_WORLDS>().UnloadWorld();
    if (DynamicMissions() == nullptr)
        MakeDynamicMissions();
    // Stored so that a later ReloadWorld loads the same terrain; LoadWorld below gets the number
    // directly.
    if (GAME_DEF* definition = CurrentGameDef())
        definition->terrain = terrain;
    GAME::Use<TERRAIN_WORLDS>().LoadWorld(terrain);
    // Must follow LoadWorld: before it, the scene test would not see the new terrain.
    if (PILOT_CHOICE* pilot = GAME::Use<PILOT_RECORDS>().CurrentPilot())
        pilot->side = CampWithScene(pilot->side, Hooks().campHasScene);
}

void ReloadWorld(bool resetMaps) {
    const GAME_DEF* definition = CurrentGameDef();
    TERRAIN_WORLDS& worlds = GAME::Use<TERRAIN_WORLDS>();
    worlds.UnloadWorld();
    worlds.LoadWorld(definition != nullptr ? definition->terrain : 0);
    if (resetMaps)
        Hooks().resetAllMaps(1);
}

void ReadMissionExtraParams() {
    if (MissionExtraParams().Fill(CurrentGameDef()))
        ReloadWorld(true);
}

}  // namespace UI
