#pragma once

// Replacing the loaded world from the arena screens: another terrain chosen
// on the settings page (the terrain-change popup's second frame) and the
// mission extra parameters read on arena entry, whose camp takes effect
// only by loading the world again. The whole reload runs in the calling
// frame.

namespace UI {

// What the reloads ask beside the installed interfaces: whether the loaded
// world has a scene of the camp near the origin, and resetting every map
// view. The defaults use the terrain world and the map views; tests record.
struct WORLD_RELOAD_HOOKS {
    bool (*campHasScene)(int camp) = nullptr;
    void (*resetAllMaps)(int recentre) = nullptr;
};
// Null restores the defaults.
void SetWorldReloadHooks(const WORLD_RELOAD_HOOKS* hooks);

// The camp a pilot of camp flies for on the loaded world: a camp below 0,
// or one with a scene, stays; else the first of camps 0 to 4 with a scene,
// else it stays.
int CampWithScene(int camp, bool (*campHasScene)(int camp));

// Ends the running mission (or unloads the world), makes the dynamic-missions
// list when there is none, sets the current definition's terrain, loads its
// world and moves the current pilot to a camp with a scene there.
void ChangeTerrain(int terrain);

// Unloads and loads the current definition's terrain again; the map views
// are reset when asked.
void ReloadWorld(bool resetMaps);

// Fills the program's mission extra parameters from the current definition
// and, when it names a camp, reloads the world with the map views reset.
void ReadMissionExtraParams();

}  // namespace UI
