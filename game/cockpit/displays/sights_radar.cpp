/*
 * Draws either a bomb sight or a gun sight from a state record filled by the caller, and a
 * heading-up radar in the bottom-right corner. The sights keep nothing between frames. The radar
 * keeps its range: Draw scales everything by the current one, notes the nearest hostile units on
 * the way, and with autoRange on stores a range that takes effect at the next Draw. Positions are
 * in pixels with y down, except for the radar's background quad, which is in -1..1.
 */
#include "cockpit/displays/sights_radar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/text_format.h"
#include "files/game_texts.h"
#include "render/drawing/draw2d.h"
#include "screen2d/managers/screen_manager.h"

namespace COCKPIT {

namespace {

constexpr int kWhite = 15;
constexpr int kRed = 12;
constexpr int kRadarFont = 5;
// The radar square reaches about 400 units times the range from its centre to its edge, so each
// threshold lies a little inside the range it selects: 330 within 400, 730 within 800.
constexpr float kRangeThresholds[kRadarRanges - 1] = {330.0f, 730.0f, 1140.0f, 1540.0f, 1940.0f};

void DrawFixedBombSight(SCREEN_MANAGER& screen, const SIGHT_STATE& s) {
    const int cx = s.width / 2;
    const int h = s.height;
    // Without sweep a horizontal line is broken for 10 pixels either side of the centre: at width
    // 800 it runs 80 to 390 and 410 to 720. At height 600 it lies at 400, with 13 ticks above it,
    // the lowest red and spanning 368 to 384. The limit of 20 keeps the ticks off the top edge.
    if (s.sweep == 0) {
        const int y0 = 2 * h / 3;
        screen.DrawHLine(y0, 80, cx - 90, kWhite);
        screen.DrawHLine(y0, cx + 10, cx - 90, kWhite);
        screen.DrawVLine(cx, y0 + 10, h - y0 - 40, kWhite);
        const int n = std::min(y0 / 24 - 2, 24);
        for (int i = 1; i < n; ++i) {
            const int end = std::max(y0 - 16 - 24 * (i - 1), 20);
            screen.DrawVLine(cx, end - 16, 16, i == 1 ? kRed : kWhite);
        }
    } else {
        // With sweep the ticks start near the bottom edge instead; at height 600 there are 22, the
        // lowest spanning 576 to 584.
        const int n = std::min(h / 24 - 2, 32);
        for (int k = 1; k < n; ++k) {
            const int end = std::max(h - 24 * k + 8, 30);
            screen.DrawVLine(cx, end - 8, 8, kWhite);
        }
    }
    // The cargo text needs both no bombs and a cargo kind; otherwise the bomb count is shown, even
    // when it is 0.
    const bool cargo = s.bombs == 0 && s.cargoKind != 0;
    const CORE::STRING text =
        GAME::FillText(GAME::GameText(cargo ? 252 : 139), {cargo ? s.cargoItems : s.bombs});
    const int y = (screen.GetFontHeight(3) + screen.GetFontHeight(s.infoFont)) * 3 / 2 + 4;
    screen.DrawText(s.infoFont, kWhite, cx - screen.GetTextWidth(s.infoFont, text.c_str()) / 2, y,
                    text.c_str());
}

// Where the gun sight stands: the screen centre in the front view (and the
// turret view for the cross), the convergence point in the cockpit panel.
bool SightPoint(const SIGHT_STATE& s, bool cross, int u, int& x, int& y) {
    if (s.viewMode == kViewModeFront || (cross && s.turret)) {
        x = s.width / 2, y = s.height / 2;
        return true;
    }
    if (!s.cockpitPanel || !s.convergenceVisible)
        return false;
    x = static_cast<int>(std::lround(s.convergenceX));
    y = static_cast<int>(std::lround(s.convergenceY));
    // The whole reticle has to fit on the screen, not just its centre: with a size of 13 and a
    // width of 800, x may run from 6 to 793. Callers use x and y only when the answer is true.
    const int half = u / 2;
    return x - half >= 0 && y - half >= 0 && x + half < s.width && y + half < s.height;
}

// The turret's name, number and guns (and rounds), then its gun's clock
// hour and elevation below, right of the screen's middle.
void DrawTurretText(SCREEN_MANAGER& screen, const SIGHT_STATE& s) {
    constexpr int kTurretFont = 1;
    const TURRET_TEXT& t = s.turretText;
    const CORE::STRING first =
        t.ammunitionLimited
            ? GAME::FillText(GAME::GameText(1466), {t.name.c_str(), t.number, t.guns, t.rounds})
            : GAME::FillText(GAME::GameText(1435), {t.name.c_str(), t.number, t.guns});
    const int elevation = TurretElevation(t.direction);
    const CORE::STRING second = GAME::FillText(
        GAME::GameText(1467), {TurretClockHour(t.direction), elevation >= 1 ? "+" : "", elevation});
    // The text starts below four rows of the info font, and each line is measured on its own so
    // that both end 100 pixels from the right edge.
    int y = 4 * (screen.GetFontHeight(s.infoFont) + 1) + 2;
    for (const CORE::STRING* line : {&first, &second}) {
        const int x = s.width - screen.GetTextWidth(kTurretFont, line->c_str()) - 100;
        screen.DrawText(kTurretFont, kRed, x, y, line->c_str());
        y += screen.GetFontHeight(kTurretFont) + 1;
    }
}

void DrawGunSight(SCREEN_MANAGER& screen, const SIGHT_STATE& s) {
    const int u = ReticleSize(s.width);
    const int half = u / 2;
    // Fixed guns or a turret take precedence over rockets and torpedoes, so the square frame
    // appears only when there is neither.
    const bool cross = s.fixedGuns > 0 || s.turret;
    int x = 0, y = 0;
    if (!cross) {
        if ((s.rockets > 0 || s.torpedoes > 0) && SightPoint(s, false, u, x, y))
            screen.DrawFrame(x - half, y - half, u, u, s.sightColour);
    } else if (SightPoint(s, true, u, x, y)) {
        screen.DrawHLine(y, x - half, u, s.sightColour);
        screen.DrawVLine(x, y - half, u, s.sightColour);
    }
    if (s.turret) {
        screen.DrawCircle(s.width / 2, s.height / 2, u, s.sightColour);
        DrawTurretText(screen, s);
    }
}

}  // namespace

// The angle from atan2 runs anticlockwise from the right, so it is turned round and shifted by a
// quarter to run clockwise from ahead. A direction of (1, 0) becomes a quarter turn and hour 3.
// Rounding can reach 12 just short of a full turn, which the remainder makes 0 and the last line
// shows as 12.
int TurretClockHour(const float direction[3]) {
    constexpr double kTurn = 6.283185307179586;
    double azimuth = kTurn - (std::atan2(direction[1], direction[0]) - kTurn / 4.0);
    azimuth -= std::floor(azimuth / kTurn) * kTurn;
    const int hour = static_cast<int>(std::lround(azimuth * 1.909859317102744)) % 12;
    return hour == 0 ? 12 : hour;
}

// Only the ratio of height to horizontal length counts, so the direction need not be of unit
// length: (0, 1, 1) gives 45, and straight up gives 90.
int TurretElevation(const float direction[3]) {
    const float horizontal = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1]);
    return static_cast<int>(std::lround(std::atan2(direction[2], horizontal) * 57.29578f));
}

// An odd size leaves equal arms either side of the centre pixel: a width of 800 gives 12, raised
// to 13, with 6 pixels each way.
int ReticleSize(int width) {
    const int u = width * 10 / 640;
    return u % 2 == 0 ? u + 1 : u;
}

void DrawSights(SCREEN_MANAGER& screen, const SIGHT_STATE& state) {
    if (state.suppressed || state.timeAcceleration != 0)
        return;
    if (state.viewMode == kViewModeBombardier) {
        // With cargo and no bombs the rotating cargo sight belongs here; the
        // fixed sight stands whenever bombs are left.
        if (state.bombs > 0 || state.cargoItems == 0)
            DrawFixedBombSight(screen, state);
        // The bombardier view never falls through to the gun sight, even when no bomb sight was
        // drawn.
        return;
    }
    DrawGunSight(screen, state);
}

// A distance equal to a threshold still belongs to the smaller range: 330 gives 1, 331 gives 2,
// and beyond 1940 the answer is 6.
int RadarRangeFor(float distance) {
    for (int r = 0; r < kRadarRanges - 1; ++r)
        if (kRangeThresholds[r] >= distance)
            return r + 1;
    return kRadarRanges;
}

float FULL_SCREEN_RADAR::Scale(int range, int width) {
    // The square's side is held to at least 1 pixel so that the division is valid. At width 800 it
    // is 125, which makes range 1 equal to 6.4 units per pixel and range 6 equal to 38.4.
    const int s = std::max(1, width * 100 / 640);
    return static_cast<float>(range) * 800.0f / static_cast<float>(s);
}

void FULL_SCREEN_RADAR::DrawAirfields(SCREEN_MANAGER& screen, const RADAR_VIEW& view, float fx, float fy,
                                      float scale) {
    const int w = view.width, h = view.height;
    const int s = std::max(1, w * 100 / 640);
    const int half = s / 2;
    airfields_ = 0;
    for (const RADAR_AIRFIELD& airfield : view.airfields) {
        if (airfield.radius <= 0.0f ||
            std::sqrt(airfield.dx * airfield.dx + airfield.dy * airfield.dy) > kRadarReach)
            continue;
        SCREEN_CLIPPED_CIRCLE circle;
        // The offset is turned so that forward points up, which needs fx and fy normalised by the
        // caller. With forward (1, 0) and 6.4 units per pixel, an airfield at dx 320 lands 50
        // pixels straight above the centre. The count includes circles that clipping may cut away.
        circle.x = w - half + static_cast<int>((airfield.dx * fy - airfield.dy * fx) / scale);
        circle.y = h - half - static_cast<int>((airfield.dx * fx + airfield.dy * fy) / scale);
        circle.radius = static_cast<int>(airfield.radius / scale);
        circle.color = airfield.colour;
        circle.left = w - s, circle.right = w - 1, circle.top = h - s, circle.bottom = h - 1;
        screen.DrawCircleClipped(circle);
        ++airfields_;
    }
}

void FULL_SCREEN_RADAR::Draw(SCREEN_MANAGER& screen, const RADAR_VIEW& view) {
    const int w = view.width, h = view.height;
    const int s = std::max(1, w * 100 / 640);
    const int half = s / 2;
    const float scale = Scale(range_, w);
    const float uv[2] = {0.0f, 0.0f};
    RENDER::DrawQuad2D(1.0f - 2.0f * static_cast<float>(s) / static_cast<float>(w),
                       2.0f * static_cast<float>(s) / static_cast<float>(h) - 1.0f, 1.0f, -1.0f, nullptr,
                       kRadarBackground, uv, uv, uv, uv, 0, 0.0f, 0, 0, 5, 6, 5);
    const int cx = w - half, cy = h - half;
    if (view.plane) {
        char heading[16];
        std::snprintf(heading, sizeof heading, "%03i", view.heading);
        screen.DrawText(kRadarFont, kWhite, cx - screen.GetTextWidth(kRadarFont, heading) / 2, h - s + 1,
                        heading);
    }
    if (!view.gridPlace.empty())
        screen.DrawText(kRadarFont, kWhite, cx - screen.GetTextWidth(kRadarFont, view.gridPlace.c_str()) / 2,
                        h - 1 - screen.GetFontHeight(kRadarFont), view.gridPlace.c_str());
    if (range_ != kRadarRanges) {
        char label[8];
        std::snprintf(label, sizeof label, "%i", range_);
        screen.DrawText(kRadarFont, kWhite, w - screen.GetTextWidth(kRadarFont, label), h - s + 1, label);
    }
    // The orientation: the forward axis, or row 2 for a plane pointing straight up.
    float fx = view.forwardX, fy = view.forwardY;
    if (std::fabs(fx) < 0.00001f && std::fabs(fy) < 0.00001f)
        fx = view.upX, fy = view.upY;
    const float length = std::sqrt(fx * fx + fy * fy);
    // With no usable direction the vector is left undivided, which avoids a division by zero.
    if (length >= 0.00001f)
        fx /= length, fy /= length;
    const float px = fy, py = -fx;
    DrawAirfields(screen, view, fx, fy, scale);
    float nearest[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::max()};
    for (const RADAR_UNIT& unit : view.units) {
        const float distance = std::sqrt(unit.dx * unit.dx + unit.dy * unit.dy);
        if (distance > kRadarReach)
            continue;
        // Hostile units are noted before the test against the square, so one outside the current
        // range can still widen it. Kind 6 counts here but is not drawn.
        if (unit.hostile) {
            const int slot = unit.kind == 1 ? 0 : unit.kind == 3 ? 1 : unit.kind == 6 ? 2 : -1;
            if (slot >= 0)
                nearest[slot] = std::min(nearest[slot], distance);
        }
        if (unit.kind == 6)
            continue;
        const int ox = static_cast<int>((unit.dx * px + unit.dy * py) / scale);
        const int oy = static_cast<int>((unit.dx * fx + unit.dy * fy) / scale);
        // The margin also keeps the 2 by 2 blocks of wide screens within the square.
        if (std::abs(ox) >= half - 1 || std::abs(oy) >= half - 1)
            continue;
        if (w < 1024)
            screen.PutPixel(cx + ox, cy - oy, unit.colour);
        else
            screen.FillRect(cx + ox, cy - oy, 2, 2, unit.colour);
    }
    if (view.autoRange) {
        // The order of the slots decides, not the smallest distance: a hostile of kind 1 at 1500
        // sets range 4 even with one of kind 3 at 200. With none in reach the range stays.
        for (const float d : nearest)
            if (d != std::numeric_limits<float>::max()) {
                range_ = RadarRangeFor(d);
                break;
            }
    }
    screen.DrawHLine(cy, cx - 1, 3, kWhite);
    screen.DrawVLine(cx, cy - 1, 3, kWhite);
}

}  // namespace COCKPIT
