/*
 * Holds the one in-flight map view and keeps the world's screen mode and the mission's cursor in
 * step with it. Opening makes the view and puts the cursor in pointer mode; closing undoes both.
 * In between, moving feeds the cursor's place to the view, and drawing takes the zoom mode back
 * from the view to the cursor. The existence of the view is what marks the map as open, so drawing
 * and moving do nothing without it.
 */
#include "hud/hosts/in_flight_map.h"

#include "hud/hosts/mission_game_cursor.h"
#include "hud/map_scenes.h"
#include "hud/map_view.h"
#include "hud/map_world.h"
#include "hud/map_zones.h"
#include "screen2d/game_cursor.h"
#include "world/terrain_world/world_rules.h"

namespace HUD {

namespace {

constexpr int kMapScreenMode = 2;
constexpr int kFlightScreenMode = 1;

struct OPEN_MAP {
    std::unique_ptr<MAPI::MAP> view;
};

// Kept past the program's end: a view still open then holds a texture of a
// renderer already gone, which is not released after it.
OPEN_MAP& Open() {
    static OPEN_MAP* open = new OPEN_MAP;
    return *open;
}

}  // namespace

std::unique_ptr<MAPI::MAP> MakeInFlightMapView(int film) {
    auto view = std::make_unique<MAPI::MAP>(1, film);
    view->SetInFlightScreenRect();
    return view;
}

void OpenInFlightMap() {
    OPEN_MAP& open = Open();
    // A second open keeps the present view and its zoom.
    if (open.view)
        return;
    open.view = MakeInFlightMapView(0);
    GAME_CURSOR& cursor = MissionGameCursor();
    cursor.EnterPointerMode();
    cursor.ClipAndReset();
    TERRAIN_WORLD::WorldRules().screenMode = kMapScreenMode;
}

void CloseInFlightMap() {
    OPEN_MAP& open = Open();
    // Set before the check for a view, so the flight's screen mode is restored even when no map is
    // open.
    TERRAIN_WORLD::WorldRules().screenMode = kFlightScreenMode;
    if (!open.view)
        return;
    open.view->SetZoomMode(0);
    open.view.reset();
    // Put away, the pointer is held inside the window again without a jump.
    GAME_CURSOR& cursor = MissionGameCursor();
    // The cursor holds its own copy of the zoom mode, last written by the drawing; it is cleared
    // here because the view it came from is gone.
    cursor.zoomMode = 0;
    cursor.LeavePointerMode();
    cursor.ClipAndReset();
}

MAPI::MAP* InFlightMap() {
    return Open().view.get();
}

void DrawInFlightMap() {
    OPEN_MAP& open = Open();
    if (!open.view)
        return;
    // Layer 1 is the texture pass and has to come first, because layer 0 then puts the result on
    // the screen. The cursor is drawn last so that it lies on top.
    open.view->DrawLayer(1);
    open.view->DrawLayer(0);
    GAME_CURSOR& cursor = MissionGameCursor();
    // Copied each frame just before drawing, so the pointer matches the view's present zoom mode.
    cursor.zoomMode = open.view->zoomMode;
    cursor.Draw();
}

void MoveInFlightMapZoomPoint(bool leftDown, bool buttonEvent) {
    OPEN_MAP& open = Open();
    if (!open.view)
        return;
    GAME_CURSOR& cursor = MissionGameCursor();
    cursor.Update();
    if (cursor.inside != 0)
        open.view->SetZoomPoint(cursor.x, cursor.y, leftDown ? 1 : 0, buttonEvent ? 1 : 0);
}

int HoveredMapAirfield() {
    const MAPI::MAP* view = InFlightMap();
    const MAPI::MAP_ZONE* zone =
        view != nullptr && view->hoveredScenes != nullptr ? view->hoveredScenes->Hovered() : nullptr;
    if (zone == nullptr)
        return -1;
    // The zone's own airfield wins; only a zone without one is looked up through its scene.
    if (zone->airfield != nullptr)
        return zone->airfield->number;
    if (zone->scene == nullptr)
        return -1;
    const MAPI::MAP_WORLD& world = MAPI::MAP_WORLD::Current();
    const std::vector<MAPI::MAP_SCENE>& scenes = world.Scenes();
    // A scene is recognised by its address in the world's scene list, not by its contents, so
    // zone->scene must point into that same vector. The index is range-checked before it is used,
    // which passes over airfields with a negative scene number.
    for (const MAPI::MAP_AIRFIELD& airfield : world.Airfields())
        if (airfield.scene >= 0 && airfield.scene < static_cast<int>(scenes.size()) &&
            &scenes[static_cast<std::size_t>(airfield.scene)] == zone->scene)
            return airfield.number;
    return -1;
}

}  // namespace HUD
