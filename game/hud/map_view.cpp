/*
 * Runs the map views and the state they share. A MAP holds an ordered chain of drawers, a
 * rectangle on the screen and a window into the world picture given as fractions of the world
 * size. DrawLayer runs the drawers of one pass, with the render texture as target when a dirty
 * view draws its texture pass. A pan, a scale key or the highlight toggle ends in Invalidate,
 * which marks the view and its drawers for redrawing and drops hoveredScenes, the link by which
 * mouse moves and message answers reach the zones. Scale and zoom-level count live in MapState, so
 * building one map also sets them for the others.
 */
#include "hud/map_view.h"

#include <algorithm>
#include <cmath>

#include "base/events/game_clock.h"
#include "base/texture_reduction.h"
#include "files/fatal_report.h"
#include "hud/map_drawers.h"
#include "hud/map_grid.h"
#include "hud/map_markers.h"
#include "hud/map_scenes.h"
#include "hud/map_world.h"
#include "hud/map_zones.h"
#include "net/client/message_codes.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "screen2d/managers/screen_manager.h"

namespace MAPI {

namespace {

constexpr std::uint32_t kUpdateInterval = 30000;

MAP_WORLD& World() {
    return MAP_WORLD::Current();
}

int ScreenHeight() {
    SCREEN_MANAGER* screen = World().Screen();
    return screen != nullptr ? screen->GetScreenInfo().height : 0;
}

// One level per 20000 units of region width beyond the first 40000, or per 40000 units from
// worldSize2 18 up. With worldSize2 18 and a region width of 1 this is (262144 - 40000) / 40000,
// cut to 5 levels. Small regions and an unassigned size give a negative or zero count, which is
// raised to 1.
int InFlightZoomLevels(const WORLD_CONSTANTS& world) {
    const double size = std::ldexp(1.0, world.worldSize2);
    const double step = world.worldSize2 < 18 ? 20000.0 : 40000.0;
    return std::max(1, static_cast<int>((size * world.regionWidth - 40000.0) / step));
}

// A region half the world wide gets 4 levels when worldSize2 is above 17, else 2; a very narrow
// one still gets 1.
int DialogZoomLevels(const WORLD_CONSTANTS& world) {
    const float factor = world.worldSize2 > 17 ? 8.0f : 4.0f;
    return std::max(1, static_cast<int>(world.regionWidth * factor));
}

}  // namespace

MAP_STATE& MapState() {
    static MAP_STATE state;
    return state;
}

void ResetMapState() {
    // Replacing the state also empties the view list, so a view still alive would no longer be
    // reached by ResetAllMaps.
    MapState() = MAP_STATE();
    ClearMarkerArrays();
}

// The film flag counts only in flight; a dialog map stores 0 whatever was passed. Drawers of the
// same pass run in the order they are added here, so moving one changes what is painted over what.
MAP::MAP(int inFlight, int film) : inFlight_(inFlight), film_(inFlight != 0 ? film : 0) {
    const WORLD_CONSTANTS world = World().Constants();
    MAP_STATE& state = MapState();
    ViewWholeRegion();
    state.updateRequest = 1;
    drawers_.push_back(std::make_unique<CREATE_TEXTURE>());
    if (inFlight_ != 0) {
        // With no screen the height reads as 0, which also selects the 256 texture.
        if (ScreenHeight() < 512)
            textureWidth = textureHeight = 256;
        state.scale = 24000;
        state.zoomLevels = InFlightZoomLevels(world);
        drawers_.push_back(std::make_unique<DRAW_INTO_TEXTURE_SMALL>());
        drawers_.push_back(std::make_unique<DRAW_INTO_TEXTURE_BIG>(*this));
        drawers_.push_back(std::make_unique<DRAW_MAP_GRID_SMALL>(20, 15, 1));
        drawers_.push_back(std::make_unique<DRAW_MAP_GRID_BIG>(20, 15, 1));
        drawers_.push_back(std::make_unique<DRAW_SCENES_SMALL>());
        drawers_.push_back(std::make_unique<DRAW_SCENES_BIG>());
        drawers_.push_back(std::make_unique<PROCESS_SCREEN_MANAGER_BUFFER>());
        drawers_.push_back(std::make_unique<DRAW_ICONS_IN_BIG>());
        drawers_.push_back(std::make_unique<PUT_TEXTURE_TO_SCREEN>());
        if (film_ != 0) {
            drawers_.push_back(std::make_unique<DRAW_FILM_OBJECTS_TO_MAP_SCREEN_SMALL>());
            drawers_.push_back(std::make_unique<DRAW_FILM_OBJECTS_TO_MAP_SCREEN_BIG>());
        } else {
            drawers_.push_back(std::make_unique<DRAW_OBJECTS_TO_MAP_SCREEN_SMALL>());
            drawers_.push_back(std::make_unique<DRAW_OBJECTS_TO_MAP_SCREEN_BIG>());
        }
    } else {
        state.zoomLevels = DialogZoomLevels(world);
        // A dialog map opens on the big map at its farthest level, the whole region: with 4 levels
        // the scale is 36004.
        state.scale = state.zoomLevels + kSmallMapLimit;
        drawers_.push_back(std::make_unique<DRAW_INTO_TEXTURE_BIG_DLG>(*this));
        drawers_.push_back(std::make_unique<DRAW_MAP_GRID_BIG_DLG>(20, 15, 1));
        drawers_.push_back(std::make_unique<DRAW_SCENES_BIG_DLG>());
        drawers_.push_back(std::make_unique<PROCESS_SCREEN_MANAGER_BUFFER>());
        drawers_.push_back(std::make_unique<DRAW_ICONS_IN_BIG>());
        drawers_.push_back(std::make_unique<PUT_TEXTURE_TO_SCREEN_DLG>());
        drawers_.push_back(std::make_unique<DRAW_BLINK_AIRFIELD_DLG>());
        // Dialog maps always show the highlights; the old setting is kept so that the destructor
        // can put it back. In-flight maps leave savedHighlight at -1, which means nothing to
        // restore.
        savedHighlight = state.highlightAirfields;
        state.highlightAirfields = 1;
    }
    state.views.push_back(this);
    ReadWorkArea(workWidth, workHeight);
}

MAP::~MAP() {
    MAP_STATE& state = MapState();
    if (savedHighlight != -1)
        state.highlightAirfields = savedHighlight;
    state.views.erase(std::remove(state.views.begin(), state.views.end(), this), state.views.end());
    // The pointer does not own its drawer, so it is cleared before the drawers go. The holder was
    // given the raw texture and is released before the counted reference.
    hoveredScenes = nullptr;
    drawers_.clear();
    holder_.reset();
    texture_ = nullptr;
}

void MAP::SetTexture(RENDER::TEXTURE* texture) {
    texture_ = texture;
    holder_ = std::make_unique<TEXTURE_ANIMATION>();
    holder_->AddFrameTexture(texture);
}

void MAP::SetScreenRect(int l, int t, int w, int h) {
    left = l;
    top = t;
    width = w;
    height = h;
    // The texture size can change only before a texture exists; later calls keep the size and
    // stretch the picture. A 300 x 480 rectangle gets a 256 texture, because one short side is
    // enough.
    if ((w < 384 || h < 384) && !texture_ && !holder_)
        textureWidth = textureHeight = 256;
    Invalidate(0);
}

// With hoveredScenes cleared, hit tests, message answers and the info panel do nothing until it is
// set again. A non-zero recentre also ends manual panning; the other callers pass 0 to keep the
// panned window.
void MAP::Invalidate(int recentre) {
    hoveredScenes = nullptr;
    dirty = 1;
    for (auto& drawer : drawers_) drawer->dirty = 1;
    if (recentre != 0)
        manualView = 0;
}

void MAP::DrawLayer(int passKey) {
    // Before the first texture exists there is nothing to select, so the target is left as it was.
    if (texture_ && dirty != 0 && passKey != 0)
        RENDER::SetRenderTarget(texture_.Get());
    for (std::size_t i = 0; i < drawers_.size(); ++i)
        if (drawers_[i]->PassKey() == passKey)
            drawers_[i]->Draw(*this);
    // updateRequest is not cleared here, so the request is tried again on each pass and the
    // interval in RequestMapUpdate limits what is sent.
    MAP_WORLD& world = World();
    if (world.SessionExists() && !world.FilmPlays() && world.Rules().type == 1 &&
        MapState().updateRequest != 0)
        RequestMapUpdate(0);
    if (passKey != 0 && dirty != 0)
        ++MapState().textureRedraws;
    // Either pass clears the flag, so the texture pass has to come before the screen pass, or the
    // change never reaches the texture.
    dirty = 0;
}

// Leaving the drag mode also forgets the grab point. The cursor is told only of real changes.
void MAP::SetZoomMode(int mode) {
    if (mode == zoomMode)
        return;
    if (mode == 0)
        zoomX = zoomY = -1;
    World().SetCursorZoomMode(mode);
    zoomMode = mode;
}

// A button press on the big map starts a drag unless the whole region is shown; any other button
// event ends it. Moves during a drag shift the window, and every call ends with a hit test if
// zones are still linked.
void MAP::SetZoomPoint(int x, int y, int buttonDown, int buttonEvent) {
    const MAP_STATE& state = MapState();
    const bool whole = ZoomLevel() == state.zoomLevels;
    if (buttonEvent != 0) {
        if (buttonDown != 0 && IsBigMap() && !whole) {
            zoomX = x;
            zoomY = y;
            SetZoomMode(1);
        } else {
            SetZoomMode(0);
        }
    } else if (zoomMode != 0 && !whole && width > 0 && height > 0) {
        // Pixels become fractions of the world. With a 480 pixel wide view showing 0.25 of the
        // world, 48 pixels to the right give -48 * 0.25 / 480 = -0.025, so the window moves left
        // and the map follows the mouse.
        const float dx = static_cast<float>(zoomX - x) * (x1 - x0) / static_cast<float>(width);
        const float dy = static_cast<float>(zoomY - y) * (y1 - y0) / static_cast<float>(height);
        bool moved = false;
        // Each axis moves only while part of the world stays in the window, so a drag blocked on
        // one axis still slides along the other.
        if (x0 + dx < 1.0f && x1 + dx > 0.0f) {
            x0 += dx;
            x1 += dx;
            moved = moved || dx != 0.0f;
        }
        if (y0 + dy < 1.0f && y1 + dy > 0.0f) {
            y0 += dy;
            y1 += dy;
            moved = moved || dy != 0.0f;
        }
        // The grab point follows the mouse, since the next move measures its shift from here.
        zoomX = x;
        zoomY = y;
        if (moved) {
            Invalidate(0);
            manualView = 1;
        }
    }
    if (hoveredScenes != nullptr)
        hoveredScenes->HitZone(x, y);
}

// Answers go to the zones of the linked drawer only. Without one they are dropped, and entries for
// scenes that have no zone are skipped.
void MAP::OnObjectStates(int count, const OBJECT_STATE* entries) {
    if (hoveredScenes == nullptr || entries == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        if (MAP_ZONE* zone = hoveredScenes->FindSceneZone(entries[i].scene))
            zone->SetState(entries[i].state);
}

void MAP::OnObjectPlaces(int count, const OBJECT_PLACE* entries) {
    if (hoveredScenes == nullptr || entries == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        if (MAP_ZONE* zone = hoveredScenes->FindSceneZone(entries[i].scene))
            zone->SetProduction(entries[i]);
}

// World coordinates have their origin in the middle and y pointing up, while the fractions run
// down from the top left corner. With size 262144 and the window 0 to 1, the point (65536, 65536)
// has the fractions 0.75 and 0.25 and the view point (0.5, 0.5). The view runs from -1 to 1 inside
// the window, which must not have zero width or height. An unassigned size counts as 2^18.
VECTOR3 MAP::WorldToView(const VECTOR3& point) const {
    const int size2 = World().Constants().worldSize2;
    const float size = static_cast<float>(std::ldexp(1.0, size2 > 0 ? size2 : 18));
    const float u = point.x / size + 0.5f;
    const float v = 0.5f - point.y / size;
    return {((u - x0) / (x1 - x0) - 0.5f) * 2.0f, (0.5f - (v - y0) / (y1 - y0)) * 2.0f, 0.0f};
}

// The pixel is filled in for outside points too. In a 480 x 480 rectangle at 0, 0 the view point
// (0.5, 0.5) lands on 360, 120. The right and bottom edges count as outside.
float MAP::WorldToScreen(const VECTOR3& point, int& x, int& y) const {
    const VECTOR3 view = WorldToView(point);
    x = static_cast<int>((view.x + 1.0f) * static_cast<float>(width) * 0.5f) + left;
    y = static_cast<int>((1.0f - view.y) * static_cast<float>(height) * 0.5f) + top;
    return x >= left && x < left + width && y >= top && y < top + height ? 1.0f : 0.0f;
}

VECTOR3 MAP::Project(const VECTOR3& point) const {
    if (IsBigMap())
        return WorldToView(point);
    VECTOR3 out;
    return MatrixTransformPoint(out, point, MapState().smallMapMatrix);
}

void MAP::ViewWholeRegion() {
    const WORLD_CONSTANTS world = World().Constants();
    x0 = world.regionLeft;
    y0 = world.regionTop;
    x1 = world.regionLeft + world.regionWidth;
    y1 = world.regionTop + world.regionHeight;
}

// On a 1920 x 1080 screen a 512 texture gives a 1080 square at 420, 0 and a 1024 texture a 1024 x
// 512 rectangle at 448, 284. Without a screen the old rectangle stays.
void MAP::SetInFlightScreenRect() {
    SCREEN_MANAGER* screen = World().Screen();
    if (screen == nullptr)
        return;
    const int screenWidth = screen->GetScreenInfo().width, screenHeight = screen->GetScreenInfo().height;
    width = textureWidth == 1024 ? 1024 : screenHeight;
    height = textureWidth == 1024 ? 512 : screenHeight;
    left = (screenWidth - width) / 2;
    top = (screenHeight - height) / 2;
}

void MAP::PutMapTexture() {
    SCREEN_MANAGER* screen = World().Screen();
    if (screen != nullptr && holder_) {
        const float sw = static_cast<float>(screen->GetScreenInfo().width);
        const float sh = static_cast<float>(screen->GetScreenInfo().height);
        if (sw > 0 && sh > 0) {
            // Screen pixels become -1 to 1 with y up: a left edge of 420 on a 1920 wide screen
            // gives -0.5625.
            const float ax = static_cast<float>(left) / sw * 2.0f - 1.0f;
            const float ay = 1.0f - static_cast<float>(top) / sh * 2.0f;
            const float bx = static_cast<float>(left + width) / sw * 2.0f - 1.0f;
            const float by = 1.0f - static_cast<float>(top + height) / sh * 2.0f;
            const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
            RENDER::DrawQuad2D(ax, ay, bx, by, holder_.get(), 0xFFFFFFFF, uv[0], uv[1], uv[2], uv[3], 0, 0.0f,
                               0, 0, 5, 6, 5);
        }
    }
    // The panel comes after the quad so that it lies on top, and it is drawn even when there is no
    // texture yet.
    if (hoveredScenes != nullptr)
        hoveredScenes->DrawInfoPanel(*this);
}

void ResetAllMaps(int recentre) {
    for (MAP* view : MapState().views) {
        view->Invalidate(recentre);
        // Dragging exists on the big map only, so a change to the small map has to end a drag in
        // progress.
        if (!IsBigMap())
            view->SetZoomMode(0);
    }
}

// Both step functions walk the same heights: 3000, 6000, 9000, 12000, 18000, 24000, 30000, 36000.
// From 36001 one step down gives 36000 and so crosses to the small map; 3000 is the floor.
void ScaleSmaller() {
    int& scale = MapState().scale;
    if (scale > kSmallMapLimit) {
        scale -= 1;
    } else {
        scale -= scale < 18000 ? 3000 : 6000;
        scale = std::max(scale, 3000);
    }
    ResetAllMaps(1);
}

void ScaleLarger() {
    MAP_STATE& state = MapState();
    // At exactly 36000 the next step is zoom level 1 of the big map, hence the test for equality
    // here. Smaller heights are capped at 36000, so no step skips the border.
    if (state.scale >= kSmallMapLimit) {
        state.scale = std::min(state.scale + 1, kSmallMapLimit + state.zoomLevels);
    } else {
        state.scale += state.scale < 12000 ? 3000 : 6000;
        state.scale = std::min(state.scale, kSmallMapLimit);
    }
    ResetAllMaps(1);
}

void ScaleToClosest() {
    MapState().scale = 3000;
    ResetAllMaps(1);
}

void ScaleToWhole() {
    MapState().scale = kSmallMapLimit + MapState().zoomLevels;
    ResetAllMaps(1);
}

void ToggleAirfieldHighlight() {
    if (World().Rules().highlightAirfields == 0)
        return;
    MapState().highlightAirfields = MapState().highlightAirfields != 0 ? 0 : 1;
    // The panned window is kept, since only the colours of the picture change.
    ResetAllMaps(0);
}

void RequestMapUpdate(int force) {
    MAP_WORLD& world = World();
    if (world.StopSending())
        return;
    MAP_STATE& state = MapState();
    const std::uint32_t now = GAME::GAME_TIME::RealNow();
    // The unsigned difference read as signed stays right when the clock wraps: 0x00001000 -
    // 0xFFFFF000 is 8192 ms. updateSent is needed because a time of 0 is a valid stamp.
    if (force == 0 && state.updateSent &&
        static_cast<std::int32_t>(now - state.lastUpdateSent) < static_cast<std::int32_t>(kUpdateInterval))
        return;
    const std::uint8_t code = NET::GAME_MESSAGE::kMissionGroups;
    world.Send(&code, 1);
    // Forced requests restart the interval as well, while one stopped above leaves it untouched
    // and can go out at the next try.
    state.updateSent = true;
    state.lastUpdateSent = now;
}

void NoTextureMemory() {
    // The place must be set first, because FatalError does not return.
    GAME::SetErrorPlace("MNGRS\\Map", 0, "");
    GAME::FatalError("There is no free memory !");
}

}  // namespace MAPI
