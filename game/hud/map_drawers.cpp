/*
 * Produces the map's background in stages. CREATE_TEXTURE makes the texture and selects it as
 * render target, a small or big map drawer fills it, PROCESS_SCREEN_MANAGER_BUFFER moves the
 * queued 2D primitives into it, and a PUT_TEXTURE_TO_SCREEN drawer shows the result. The filling
 * and flushing stages work only while their dirty flag is set and clear it when done, whereas the
 * last stage draws at every call. The world, its screen manager and the zoom state are shared
 * through MAP_WORLD::Current and MapState.
 */
#include "hud/map_drawers.h"

#include <cstdio>

#include "base/events/receivers.h"
#include "console/language/console_registry.h"
#include "core/runtime/exception.h"
#include "hud/map_world.h"
#include "platform/display/display_bounds.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_frontend_events.h"
#include "render/frontend/render_variables.h"
#include "render/textures/texture_animation.h"
#include "screen2d/game_picture.h"
#include "screen2d/managers/screen_manager.h"
#include "world/small_map_render.h"

namespace MAPI {

namespace {

MAP_WORLD& World() {
    return MAP_WORLD::Current();
}

// Does nothing when the console variable is not registered.
void SetNoVops(const char* value) {
    if (CONSOLE::REGISTER_VARIABLE* variable = CONSOLE::FindVariable(RENDER::kNovopsAutoEnableVariable))
        variable->Invoke(value);
}

// The callers divide by this, so an unassigned size falls back to 2^18 = 262144 units instead of a
// meaningless 1.
float WorldSize() {
    const int size2 = World().Constants().worldSize2;
    return static_cast<float>(1LL << (size2 > 0 ? size2 : 18));
}

}  // namespace

// Both values become 0 when neither the platform nor a screen manager can answer.
void ReadWorkArea(int& width, int& height) {
    if (platform::GetUsableDisplayBounds(width, height))
        return;
    SCREEN_MANAGER* screen = World().Screen();
    width = screen != nullptr ? screen->GetScreenInfo().width : 0;
    height = screen != nullptr ? screen->GetScreenInfo().height : 0;
}

// Overwrites the size in the screen manager's shared SCREEN_INFO, so code that reads it meanwhile
// works in texture pixels. Keep the object in a narrow scope: the real size returns only with the
// destructor. Width and Height are valid even without a screen manager.
TEXTURE_TARGET_SIZE::TEXTURE_TARGET_SIZE(const MAP& map)
    : width_(map.textureWidth), height_(map.textureHeight) {
    if (SCREEN_MANAGER* screen = World().Screen()) {
        SCREEN_INFO& info = screen->GetScreenInfo();
        savedWidth_ = info.width;
        savedHeight_ = info.height;
        info.width = width_;
        info.height = height_;
    }
}

TEXTURE_TARGET_SIZE::~TEXTURE_TARGET_SIZE() {
    if (SCREEN_MANAGER* screen = World().Screen()) {
        screen->GetScreenInfo().width = savedWidth_;
        screen->GetScreenInfo().height = savedHeight_;
    }
}

// Runs its body once per texture: as soon as the map holds one, later calls return at once.
// NoTextureMemory must not return here, because the texture is used right after it.
void CREATE_TEXTURE::Draw(MAP& map) {
    if (map.Holder() != nullptr)
        return;
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    RENDER::TEXTURE* texture = renderer != nullptr ? renderer->CreateTexture() : nullptr;
    if (texture == nullptr)
        NoTextureMemory();
    texture->LoadEmpty(map.textureWidth, map.textureHeight);
    map.SetTexture(texture);
    RENDER::SetRenderTarget(texture);
}

void DRAW_INTO_TEXTURE_SMALL::Draw(MAP& map) {
    if (IsBigMap() || dirty == 0)
        return;
    map.SetInFlightScreenRect();
    MAP_WORLD& world = World();
    // Fog, the sun switch and the sun light belong to the whole renderer. They are saved here and
    // put back after the map is drawn, or the main view would inherit the map's lighting.
    const int fog = RENDER::IsFogEnabled();
    const int sun = RENDER::IsSunLightEnabled();
    const RENDER::SUN_LIGHT light = RENDER::GetSunLight();
    SetNoVops("0");
    // BeginMapRender gets a local copy, and whatever it leaves there is written back as the scale.
    int height = MapState().scale;
    world.BeginMapRender(height);
    MapState().scale = height;
    RENDER::EnableFog(0);
    world.SetMapRenderSwitch(0);
    RENDER::EnableSunLight(1);
    RENDER::SUN_LIGHT mapLight;
    // A fixed white light of unit length (0.64 + 0.36 = 1) makes the map look the same whatever
    // the mission's own sun is.
    mapLight.direction = {0.0f, 0.8f, -0.6f};
    mapLight.color = {1.0f, 1.0f, 1.0f};
    RENDER::SetSunLight(mapLight);
    world.SetShipsActive(true);
    {
        // Must live through both the clear and the world's rendering; the block ends its effect
        // before the saved state is restored.
        const WORLD_RENDER::SMALL_MAP_DRAWING drawing;
        RENDER::CLEAR_PARAMS clear;
        clear.clearDepth = 1;
        clear.clearTarget = 1;
        RENDER::Clear(&clear);
        // The matrix is kept because the grid drawer projects its lines with it, so the grid fits
        // the picture rendered here.
        MapState().smallMapMatrix = world.RenderWorld();
    }
    SetNoVops("1");
    world.SetShipsActive(false);
    world.SetMapRenderSwitch(1);
    RENDER::SetSunLight(light);
    RENDER::EnableFog(fog);
    RENDER::EnableSunLight(sun);
    world.EndMapRender();
    dirty = 0;
}

std::unique_ptr<TEXTURE_ANIMATION> LoadMapPicture(const char* colour, const char* alpha) {
    return std::unique_ptr<TEXTURE_ANIMATION>(LoadGamePicture(colour, alpha));
}

DRAW_INTO_TEXTURE_BIG::DRAW_INTO_TEXTURE_BIG(MAP&) : BASE_MAP_DRAWER(1) {}

DRAW_INTO_TEXTURE_BIG::~DRAW_INTO_TEXTURE_BIG() = default;

// The view is a square in map fractions. With a world of 262144 units and a region width of 1 the
// span is 1 - 0.0763 = 0.9237; level 4 of 8 halves it to 0.4619, and around 0.5 the view runs from
// 0.269 to 0.731. It is not clamped, so near an edge it can reach past the region.
void DRAW_INTO_TEXTURE_BIG::ZoomAround(MAP& map, float centreU, float centreV) {
    const WORLD_CONSTANTS world = World().Constants();
    // The closest level leaves a 20000-unit margin; a world narrower than
    // that margin (a small test terrain) zooms over its whole region instead
    // of a negative span, which would mirror the map.
    const float span = world.regionWidth - 20000.0f / WorldSize();
    const float w = (span > 0.0f ? span : world.regionWidth) * static_cast<float>(ZoomLevel()) /
                    static_cast<float>(MapState().zoomLevels);
    map.x0 = centreU - w / 2.0f;
    map.x1 = centreU + w / 2.0f;
    map.y0 = centreV - w / 2.0f;
    map.y1 = centreV + w / 2.0f;
}

// Showing the whole region takes precedence over a dragged view; otherwise a set manualView leaves
// the rectangle as the user placed it.
void DRAW_INTO_TEXTURE_BIG::PlaceView(MAP& map, bool whole, const VECTOR3* centre) {
    if (whole) {
        map.ViewWholeRegion();
    } else if (map.manualView == 0) {
        const WORLD_CONSTANTS world = World().Constants();
        // World units become fractions with v growing southwards: in a world of 262144 units the
        // point (65536, 65536) lies at (0.75, 0.25).
        if (centre != nullptr)
            ZoomAround(map, centre->x / WorldSize() + 0.5f, 0.5f - centre->y / WorldSize());
        else
            ZoomAround(map, world.regionLeft + world.regionWidth / 2.0f,
                       world.regionTop + world.regionHeight / 2.0f);
    }
}

void DRAW_INTO_TEXTURE_BIG::DrawPicture(MAP& map) {
    if (!pictureTried_) {
        // Set before loading, so that a missing file is looked for once and not at every draw.
        pictureTried_ = true;
        char path[32];
        // The remainder keeps the number to two digits: terrain 3 reads Trn03\bigmap.bmp.
        std::snprintf(path, sizeof path, "Trn%02i\\bigmap.bmp", World().Constants().terrain % 100);
        picture_ = LoadMapPicture(path, "");  // missing: an empty quad
    }
    // The quad fills the target; panning and zooming come only from the part of the picture that
    // these coordinates select.
    const float uv[4][2] = {{map.x0, map.y0}, {map.x1, map.y0}, {map.x0, map.y1}, {map.x1, map.y1}};
    RENDER::DrawQuad2D(-1.0f, 1.0f, 1.0f, -1.0f, picture_.get(), 0xFFFFFFFF, uv[0], uv[1], uv[2], uv[3], 0,
                       0.0f, 0, 0, 5, 6, 5);
    dirty = 0;
}

void DRAW_INTO_TEXTURE_BIG::Draw(MAP& map) {
    if (!IsBigMap() || dirty == 0)
        return;
    map.SetInFlightScreenRect();
    const WORLD_CONSTANTS world = World().Constants();
    float bounds[4];
    VECTOR3 focus{0, 0, 0};
    const bool hasFocus = World().Focus(focus);
    // The whole region is shown only if the focus is at least 5000 units from each bound. Nearer
    // to the edge the view centres on the focus even at the widest zoom.
    const bool inside = hasFocus && World().Bounds(bounds) && focus.x >= bounds[0] + 5000.0f &&
                        focus.y >= bounds[1] + 5000.0f && focus.x <= bounds[2] - 5000.0f &&
                        focus.y <= bounds[3] - 5000.0f;
    PlaceView(map, ZoomLevel() == MapState().zoomLevels && world.regionWidth == 1.0f && inside,
              hasFocus ? &focus : nullptr);
    DrawPicture(map);
}

// Differs from the in-flight version in its centre, which is the point asked for through
// centreRequest, or else the region's middle. No focus or distance to the bounds is considered.
void DRAW_INTO_TEXTURE_BIG_DLG::Draw(MAP& map) {
    if (!IsBigMap() || dirty == 0)
        return;
    const WORLD_CONSTANTS world = World().Constants();
    const VECTOR3 centre{map.centreX, map.centreY, 0.0f};
    PlaceView(map, ZoomLevel() == MapState().zoomLevels && world.regionWidth == 1.0f,
              map.centreRequest != 0 ? &centre : nullptr);
    DrawPicture(map);
}

void PROCESS_SCREEN_MANAGER_BUFFER::Draw(MAP& map) {
    if (dirty == 0)
        return;
    SCREEN_MANAGER* screen = World().Screen();
    if (screen != nullptr) {
        // The queued primitives are flushed into the texture, so the screen size must be the
        // texture's until the flush is over.
        TEXTURE_TARGET_SIZE target(map);
        if (!screen->NeedsLock()) {
            screen->Flush();
            RENDER_TEXT::FLUSH_BUFFERS flush;
            subscriber2<RENDER_TEXT::FLUSH_BUFFERS>::Send(flush);
        } else {
            RENDER::INTERFACE* renderer = RENDER::GetInterface();
            RENDER::FRAMEBUFFER_INFO frame;
            std::uint8_t* base = renderer != nullptr ? renderer->LockFrameBuffer(frame) : nullptr;
            if (base != nullptr) {
                // Address and pitch hold only for this lock, so they are set before the flush, and
                // the unlock follows it.
                SCREEN_INFO& info = screen->GetScreenInfo();
                info.address = base;
                info.pitch = frame.pitch;
                screen->Flush();
                renderer->UnlockFrameBuffer();
            } else {
                // Without a frame buffer the queue is dropped, so that its primitives do not turn
                // up in a later flush.
                screen->Discard();
            }
        }
    }
    dirty = 0;
}

// Opaque black goes down first and covers whatever the map texture leaves free; the dialog version
// omits it.
void PUT_TEXTURE_TO_SCREEN::Draw(MAP& map) {
    const float uv[2] = {0.0f, 0.0f};
    RENDER::DrawQuad2D(-1.1f, 1.1f, 1.1f, -1.1f, nullptr, 0xFF000000, uv, uv, uv, uv, 0, 0.0f, 0, 0, 5, 6, 5);
    map.PutMapTexture();
}

void PUT_TEXTURE_TO_SCREEN_DLG::Draw(MAP& map) {
    map.PutMapTexture();
}

}  // namespace MAPI
