/*
 * Draws the scenes, ranges, highlighted areas and airfields of the map views and records a hover
 * zone for scenes and airfields. The Draw methods redraw only while dirty is set; DrawScenes then
 * empties zones_, takes the texture size, runs its passes in order and clears dirty. Drawing works
 * in texture pixels, while the zones are scaled to the screen rectangle for HitZone. The big map's
 * icons come from a separate drawer, DRAW_ICONS_IN_BIG, which shares the visibility helpers and
 * keeps its own atlas.
 */
#include "hud/map_scenes.h"

#include <algorithm>
#include <cmath>

#include "core/runtime/exception.h"
#include "hud/map_drawers.h"
#include "hud/map_world.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "screen2d/managers/screen_manager.h"

namespace MAPI {

namespace {

MAP_WORLD& World() {
    return MAP_WORLD::Current();
}

struct PX {
    int x, y;
};

// The big map goes through WorldToView and the small one through Project; both results are scaled
// to a w by h texture, not to the screen rectangle.
PX ToPixel(const MAP& map, int big, const VECTOR3& point, int w, int h) {
    VECTOR3 view;
    if (big != 0)
        view = map.WorldToView(point);
    else
        view = map.Project(point);
    return {ViewToPixelX(view.x, w), ViewToPixelY(view.y, h)};
}

bool Touches(int x0, int y0, int x1, int y1, int w, int h) {
    return x1 >= 0 && x0 < w && y1 >= 0 && y0 < h;
}

// Without a player camp nobody is hostile here, so the hiding rules for hostile carriers and areas
// do not apply. MAP_MARKER::Draw takes the opposite default for its colours.
bool IsHostile(int camp) {
    const int player = World().PlayerCamp();
    return player >= 0 && World().AreSidesHostile(camp, player);
}

bool PassesShipRules(int camp, int showRange, int mapShips) {
    if (World().PlayerCamp() < 0 || (showRange == 3 && mapShips == 3))
        return true;
    // A 1 in either rule is tested first and limits the ranges to camps that are not hostile:
    // showRange 2 with mapShips 1 shows those, showRange 2 with mapShips 3 the hostile ones.
    // DrawRanges has to reject zeros beforehand, as they could fall through to the hostile case.
    if (showRange == 1 || mapShips == 1)
        return !IsHostile(camp);
    return IsHostile(camp);
}

// The airfield's rectangle in texture pixels.
void AirfieldRect(const MAP& map, int big, const MAP_AIRFIELD& airfield, int w, int h, int r[4]) {
    if (airfield.hasRunway) {
        const PX a = ToPixel(map, big, airfield.runway[0], w, h),
                 b = ToPixel(map, big, airfield.runway[1], w, h);
        r[0] = std::min(a.x, b.x) - 4;
        r[1] = std::min(a.y, b.y) - 4;
        r[2] = std::max(a.x, b.x) + 4;
        r[3] = std::max(a.y, b.y) + 4;
        // A short kind 4 box is widened to 12 pixels about its middle: edges 100 and 108 have the
        // middle 104 and become 98 and 110.
        if (airfield.kind == 4) {
            const int cx = (r[0] + r[2]) / 2, cy = (r[1] + r[3]) / 2;
            if (r[2] - r[0] < 12)
                r[0] = cx - 6, r[2] = r[0] + 12;
            if (r[3] - r[1] < 12)
                r[1] = cy - 6, r[3] = r[1] + 12;
        }
        return;
    }
    const PX p = ToPixel(map, big, airfield.position, w, h);
    // The small map uses three pixels per size class within limits: class 2 gives 6, raised to 8,
    // or to 12 for kind 4; class 9 gives 27, cut to 24.
    const int side = big != 0 ? 10 : std::clamp(3 * airfield.sizeClass, airfield.kind == 4 ? 12 : 8, 24);
    r[0] = p.x - 4;
    r[1] = p.y - 4;
    r[2] = r[0] + side;
    r[3] = r[1] + side;
}

bool AirfieldShown(const MAP_AIRFIELD& airfield, const MAP_RULES& rules, bool skipCarriers) {
    if (!PassesCampRule(rules.map, airfield.camp))
        return false;
    if (airfield.kind != 4)
        return true;
    // Only kind 4 gets this far. A hostile one needs carrierVisible; with skipCarriers, which the
    // icon drawer passes, the others need it too, so a friendly one can have a zone without an
    // icon.
    if (IsHostile(airfield.camp) && !airfield.carrierVisible)
        return false;
    if (skipCarriers && !airfield.carrierVisible)
        return false;
    return PassesCampRule(rules.mapShips, airfield.camp);
}

bool AreaShown(const MAP_AREA& area) {
    return !(area.kind == 4 && IsHostile(area.camp) && !area.discovered);
}

}  // namespace

int SceneColour(int camp) {
    return World().CampColour(World().Rules().singleColour != 0 ? 5 : camp);
}

void DrawRangeMark(const MAP& map, const VECTOR3& centre, const VECTOR3& edge, int colour, int w, int h) {
    SCREEN_MANAGER* screen = World().Screen();
    if (screen == nullptr)
        return;
    const PX c = ToPixel(map, IsBigMap() ? 1 : 0, centre, w, h),
             e = ToPixel(map, IsBigMap() ? 1 : 0, edge, w, h);
    const int radius =
        static_cast<int>(std::hypot(static_cast<double>(e.x - c.x), static_cast<double>(e.y - c.y)));
    if (Touches(c.x - radius, c.y - radius, c.x + radius, c.y + radius, w, h))
        screen->DrawDashedCircle(c.x, c.y, radius, 5, 5, colour);
}

void DRAW_SCENES::DrawScenes(int big, MAP& map) {
    SCREEN_MANAGER* screen = World().Screen();
    // hovered_ points into zones_, so it is dropped together with them.
    zones_.clear();
    hovered_ = nullptr;
    if (screen != nullptr) {
        TEXTURE_TARGET_SIZE target(map);
        w_ = target.Width();
        h_ = target.Height();
        // The passes read w_ and h_, so these are set first.
        DrawSceneZones(big, map);
        DrawRanges(map);
        if (big == 0 && MapState().highlightAirfields != 0)
            DrawAreas(map);
        DrawAirfields(big, map);
    }
    dirty = 0;
    hovered_ = nullptr;
}

void DRAW_SCENES::DrawSceneZones(int big, MAP& map) {
    MAP_WORLD& world = World();
    SCREEN_MANAGER& screen = *world.Screen();
    const MAP_RULES rules = world.Rules();
    const MAP_PREFERENCES preferences = world.Preferences();
    for (const MAP_SCENE& scene : world.Scenes()) {
        if (scene.typeRadius <= 0.0f || scene.typeKind == 6)
            continue;
        const PX c = ToPixel(map, big, scene.position, w_, h_);
        const PX edge =
            ToPixel(map, big, {scene.position.x + scene.typeRadius, scene.position.y, 0.0f}, w_, h_);
        const PX supply =
            ToPixel(map, big, {scene.position.x + scene.supplyRadius, scene.position.y, 0.0f}, w_, h_);
        // Big map scenes have a fixed radius of 8, half the 16-pixel icon that DrawIcon centres on
        // the same point.
        const int radius = big != 0 ? 8 : std::abs(edge.x - c.x);
        if (!Touches(c.x - radius, c.y - radius, c.x + radius, c.y + radius, w_, h_))
            continue;
        if (big == 0)
            screen.DrawCircle(c.x, c.y, radius, SceneColour(scene.camp));
        // A scene failing this rule is still drawn but gets no zone, so HitZone and FindSceneZone
        // cannot return it.
        if (PassesCampRule(rules.sceneDetail, scene.camp)) {
            const int l = std::max(0, c.x - radius), t = std::max(0, c.y - radius);
            const int r = std::min(w_ - 1, c.x + radius), b = std::min(h_ - 1, c.y + radius);
            // Scales a texture pixel to the screen: with left 10, width 512 and w_ 1024, x 200
            // gives 110. The max keeps a zero size from dividing.
            auto sx = [&](int x) { return map.left + map.width * x / std::max(1, w_); };
            auto sy = [&](int y) { return map.top + map.height * y / std::max(1, h_); };
            // The zone keeps the address of the world's scene entry, so that list must stay in
            // place until the zones are rebuilt.
            zones_.push_back(std::make_unique<MAP_ZONE>(&scene, sx(l), sy(t), sx(r) - sx(l), sy(b) - sy(t),
                                                        big == 0, sx(c.x), sy(c.y), sx(supply.x) - sx(c.x),
                                                        nullptr));
        }
        if (preferences.linkLines && scene.linked) {
            const PX link = ToPixel(map, big, scene.linkPoint, w_, h_);
            screen.DrawLine(c.x, c.y, link.x, link.y, SceneColour(scene.camp));
        }
    }
}

void DRAW_SCENES::DrawRanges(MAP& map) {
    MAP_WORLD& world = World();
    const MAP_RULES rules = world.Rules();
    if (!world.Preferences().ranges || rules.showRange == 0 || rules.singleColour != 0)
        return;
    for (const MAP_RANGE& range : world.Ranges()) {
        if (range.source == MAP_RANGE::SHIP) {
            if (rules.mapShips == 0 || !PassesShipRules(range.camp, rules.showRange, rules.mapShips))
                continue;
        } else {
            if (range.source == MAP_RANGE::SITE && IsHostile(range.camp) && !range.discovered)
                continue;
            if (!PassesCampRule(rules.showRange, range.camp))
                continue;
        }
        const int colour = range.active ? world.CampColour(range.camp) : 7;
        DrawRangeMark(map, range.position, {range.position.x + range.range, range.position.y, 0.0f}, colour,
                      w_, h_);
    }
}

void DRAW_SCENES::DrawAreas(MAP& map) {
    SCREEN_MANAGER& screen = *World().Screen();
    for (const MAP_AREA& area : World().HighlightAreas()) {
        if (!AreaShown(area))
            continue;
        PX p[4];
        for (int i = 0; i < 4; ++i) p[i] = ToPixel(map, 0, area.corners[i], w_, h_);
        const int colour = SceneColour(area.camp);
        if (area.outlined) {
            for (int i = 0; i < 4; ++i)
                screen.DrawLine(p[i].x, p[i].y, p[(i + 1) % 4].x, p[(i + 1) % 4].y, colour);
            continue;
        }
        // An area without an outline becomes a circle about the mean of its corners, plus one
        // diagonal. The farthest corner sets the radius, at least 5: a square of 20 pixels gives
        // 14.
        const int cx = (p[0].x + p[1].x + p[2].x + p[3].x) / 4, cy = (p[0].y + p[1].y + p[2].y + p[3].y) / 4;
        int radius = 5;
        for (const PX& corner : p)
            radius = std::max(radius, static_cast<int>(std::hypot(static_cast<double>(corner.x - cx),
                                                                  static_cast<double>(corner.y - cy))));
        screen.DrawCircle(cx, cy, radius, colour);
        screen.DrawLine(p[0].x, p[0].y, p[2].x, p[2].y, colour);
    }
}

void DRAW_SCENES::DrawAirfields(int big, MAP& map) {
    MAP_WORLD& world = World();
    SCREEN_MANAGER& screen = *world.Screen();
    const MAP_RULES rules = world.Rules();
    const bool links = world.Preferences().airfieldLinks;
    // Kind 4 airfields wait for the second round, so they are queued after the others and their
    // zones land ahead of theirs.
    for (int round = 0; round < 2; ++round)
        for (const MAP_AIRFIELD& airfield : world.Airfields()) {
            if ((airfield.kind == 4) != (round == 1) || !AirfieldShown(airfield, rules, false))
                continue;
            int r[4];
            AirfieldRect(map, big, airfield, w_, h_, r);
            if (!Touches(r[0], r[1], r[2], r[3], w_, h_))
                continue;
            // The shorter side grows to the right or down: 16 by 12 becomes 16 by 16 from the same
            // top left corner.
            if (airfield.kind == 4) {
                const int side = std::max(r[2] - r[0], r[3] - r[1]);
                r[2] = r[0] + side;
                r[3] = r[1] + side;
            }
            const int colour = world.CampColour(airfield.camp);
            const int cx = (r[0] + r[2]) / 2, cy = (r[1] + r[3]) / 2;
            if (airfield.linked && links) {
                const PX p = ToPixel(map, big, airfield.position, w_, h_);
                screen.DrawLine(cx, cy, p.x, p.y, colour + 33);
            }
            if (big == 0) {
                // A box reaching over an edge is drawn as four lines whatever its kind; the frame
                // and the dashed circle need it fully inside.
                if (r[0] < 0 || r[1] < 0 || r[2] >= w_ || r[3] >= h_) {
                    screen.DrawLine(r[0], r[1], r[2], r[1], colour);
                    screen.DrawLine(r[2], r[1], r[2], r[3], colour);
                    screen.DrawLine(r[2], r[3], r[0], r[3], colour);
                    screen.DrawLine(r[0], r[3], r[0], r[1], colour);
                } else if (airfield.kind == 4) {
                    screen.DrawDashedCircle(cx, cy, (r[2] - r[0]) / 2, 1, 2, colour);
                } else {
                    screen.DrawFrame(r[0], r[1], r[2] - r[0], r[3] - r[1], colour);
                }
            }
            const int l = std::max(0, r[0]), t = std::max(0, r[1]);
            const int rr = std::min(w_ - 1, r[2]), b = std::min(h_ - 1, r[3]);
            auto sx = [&](int x) { return map.left + map.width * x / std::max(1, w_); };
            auto sy = [&](int y) { return map.top + map.height * y / std::max(1, h_); };
            // Pushing to the front puts airfields ahead of scenes, so HitZone finds an airfield
            // lying inside a scene first.
            zones_.push_front(std::make_unique<MAP_ZONE>(nullptr, sx(l), sy(t), sx(rr) - sx(l), sy(b) - sy(t),
                                                         false, 0, 0, 0, &airfield));
        }
}

void DRAW_SCENES::HitZone(int x, int y) {
    hovered_ = nullptr;
    // With shift held scenes are tried first; if none contains the point, the search over all
    // zones still runs.
    if (World().ShiftHeld())
        for (auto& zone : zones_)
            if (zone->scene != nullptr && zone->Contains(x, y)) {
                hovered_ = zone.get();
                return;
            }
    for (auto& zone : zones_)
        if (zone->Contains(x, y)) {
            hovered_ = zone.get();
            return;
        }
}

MAP_ZONE* DRAW_SCENES::FindSceneZone(int sceneNumber) {
    for (auto& zone : zones_)
        if (zone->scene != nullptr && zone->scene->number == sceneNumber)
            return zone.get();
    return nullptr;
}

void DRAW_SCENES_SMALL::Draw(MAP& map) {
    if (IsBigMap() || dirty == 0)
        return;
    map.hoveredScenes = this;
    DrawScenes(0, map);
}

void DRAW_SCENES_BIG::Draw(MAP& map) {
    if (!IsBigMap() || dirty == 0)
        return;
    map.hoveredScenes = this;
    DrawScenes(1, map);
}

void DRAW_SCENES_BIG_DLG::Draw(MAP& map) {
    // Draws the big layout whatever IsBigMap says, unlike the two drawers above.
    if (dirty == 0)
        return;
    map.hoveredScenes = this;
    DrawScenes(1, map);
}

DRAW_ICONS_IN_BIG::DRAW_ICONS_IN_BIG() : BASE_MAP_DRAWER(1) {}

DRAW_ICONS_IN_BIG::~DRAW_ICONS_IN_BIG() = default;

void DRAW_ICONS_IN_BIG::DrawIcon(int column, int row, float px, float py, int colour, int w, int h) {
    // Turns the 16-pixel square around the point into -1 to 1 coordinates with y up: at w 1024 and
    // px 512, x runs from -0.015625 to 0.015625.
    const float x0 = (px - 8.0f) / static_cast<float>(w) * 2.0f - 1.0f;
    const float x1 = (px + 8.0f) / static_cast<float>(w) * 2.0f - 1.0f;
    const float y0 = 1.0f - (py - 8.0f) / static_cast<float>(h) * 2.0f;
    const float y1 = 1.0f - (py + 8.0f) / static_cast<float>(h) * 2.0f;
    // The atlas has four by four cells, each 0.25 wide: column 2, row 1 covers u 0.5 to 0.75 and v
    // 0.25 to 0.5.
    const float u0 = static_cast<float>(column) * 0.25f, v0 = static_cast<float>(row) * 0.25f;
    const float uv[4][2] = {{u0, v0}, {u0 + 0.25f, v0}, {u0, v0 + 0.25f}, {u0 + 0.25f, v0 + 0.25f}};
    RENDER::DrawQuad2D(x0, y0, x1, y1, atlas_.get(), World().PaletteColour(colour), uv[0], uv[1], uv[2],
                       uv[3], 0, 0.0f, 0, 0, 5, 6, 5);
}

void DRAW_ICONS_IN_BIG::Draw(MAP& map) {
    if (!IsBigMap()) {
        RENDER::SetRenderTarget(nullptr);
        return;
    }
    if (dirty == 0)
        return;
    if (!atlasTried_) {
        // Set before loading, so a failed load is not tried again at each redraw.
        atlasTried_ = true;
        atlas_ = LoadMapPicture("JPG\\MapIcons.bmp", "JPG\\MapIconsAlpha.bmp");
    }
    MAP_WORLD& world = World();
    const int w = map.textureWidth, h = map.textureHeight;
    for (const MAP_SCENE& scene : world.Scenes()) {
        if (scene.typeRadius <= 0.0f || scene.typeKind == 6)
            continue;
        const PX p = ToPixel(map, 1, scene.position, w, h);
        if (p.x < -8 || p.y < -8 || p.x >= w + 8 || p.y >= h + 8)
            continue;
        DrawIcon(scene.typeKind % 4, scene.typeKind / 4, static_cast<float>(p.x), static_cast<float>(p.y),
                 SceneColour(scene.camp), w, h);
    }
    if (MapState().highlightAirfields != 0)
        for (const MAP_AREA& area : world.HighlightAreas()) {
            if (!AreaShown(area))
                continue;
            float x = 0, y = 0;
            for (const VECTOR3& corner : area.corners) {
                const PX p = ToPixel(map, 1, corner, w, h);
                x += static_cast<float>(p.x) / 4.0f;
                y += static_cast<float>(p.y) / 4.0f;
            }
            // Scene kinds fill the atlas by number, kind 5 taking column 1 of row 1. Areas use
            // columns 2 and 3 of that row; column 2 is the cell of scene kind 6, which the loop
            // above skips.
            DrawIcon(area.flag != 0 ? 3 : 2, 1, x, y, SceneColour(area.camp), w, h);
        }
    const MAP_RULES rules = world.Rules();
    for (int round = 0; round < 2; ++round)
        for (const MAP_AIRFIELD& airfield : world.Airfields()) {
            if ((airfield.kind == 4) != (round == 1) || !AirfieldShown(airfield, rules, true))
                continue;
            PX p = ToPixel(map, 1, airfield.position, w, h);
            if (airfield.hasRunway) {
                const PX a = ToPixel(map, 1, airfield.runway[0], w, h),
                         b = ToPixel(map, 1, airfield.runway[1], w, h);
                p = {(a.x + b.x) / 2, (a.y + b.y) / 2};
            }
            // Airfield cells begin in row 2: kind 1 takes column 0, kind 4 column 3, and kind 5
            // starts row 3. Kind 0 is treated as 1, and the grid has room up to kind 8.
            const int kind = std::max(1, airfield.kind);
            DrawIcon((kind - 1) % 4, (kind - 1) / 4 + 2, static_cast<float>(p.x), static_cast<float>(p.y),
                     world.CampColour(airfield.camp), w, h);
        }
    RENDER::SetRenderTarget(nullptr);
    dirty = 0;
}

}  // namespace MAPI
