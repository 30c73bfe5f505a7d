/*
 * Draws the text overlays for the plane the film's view follows: the flight information and the
 * heading. The plane's values first pass through the same cockpit state the film's instruments
 * use, then are rounded into the text's figures. Rows are counted from the top as they are taken,
 * so the heading sits below the information, and the caller gets the count to place its own line.
 */
#include "sortie/film/film_overlays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cockpit/cockpit_draw_controller.h"
#include "prefs/flight_preferences.h"
#include "prefs/game_config.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace SORTIE {
namespace {

constexpr int kCockpitViewMode = 1;
constexpr int kInformationLevel = 2;
// The information text's rows at the top of the screen.
constexpr int kInformationRows = 3;
// The heading in the radar's white.
constexpr int kHeadingColour = 15;

// One text object is kept for the whole run and shared by each draw.
COCKPIT::FLIGHT_INFO_TEXT& InfoText() {
    static COCKPIT::FLIGHT_INFO_TEXT text;
    return text;
}

COCKPIT::FLIGHT_INFO_SETTINGS FilmInfoSettings() {
    COCKPIT::FLIGHT_INFO_SETTINGS settings;
    const GAME_CONFIG& config = GameConfig();
    settings.metric = config.metric != 0;
    settings.displayMode = 1;  // the flight data only
    settings.expanded = FlightPreferences().ExpandedData();
    // A scheme outside 0 to 2 falls back to the first, keeping the index inside the colour table.
    const int scheme = config.colourScheme >= 0 && config.colourScheme < 3 ? config.colourScheme : 0;
    settings.textColour = config.colourSchemes[scheme][0];
    settings.described = true;
    settings.messageFont = ScreenLayout().loadingFont;
    return settings;
}

}  // namespace

int FilmHeadingDegrees(const FILM::PLANE_TRACK& track) {
    const float degrees = std::atan2(track.forward[0], track.forward[1]) * 57.29578f;
    // Clockwise from the world's forward axis: a nose along -x gives -90, shown as 270. The
    // remainder comes after rounding, so 359.7 becomes 0 and not 360.
    return static_cast<int>(std::lround(degrees < 0.0f ? degrees + 360.0f : degrees)) % 360;
}

COCKPIT::FLIGHT_INFO_VALUES FilmFlightInfo(const FILM_COCKPIT_PLANE& plane, bool metric) {
    COCKPIT::CBN_DRAW_STATE state;
    FillFilmCockpitState(plane, state);
    COCKPIT::FLIGHT_INFO_VALUES v;
    // From metres per second to km/h or mph: 100 reads 360 or 224.
    v.speed = static_cast<int>(std::lround(state.indicatedSpeed * (metric ? 3.6f : 2.236936f)));
    v.altitude = state.altitude;
    v.engineCount = state.engineCount;
    for (int i = 0; i < v.engineCount; ++i) {
        COCKPIT::FLIGHT_INFO_ENGINE& engine = v.engines[i];
        engine.throttle = state.engineThrottle[i];
        engine.running = state.engineRunning[i];
        // A stopped engine shows 0 whatever its throttle says.
        engine.powerPercent = engine.running ? static_cast<int>(std::lround(engine.throttle * 100.0f)) : 0;
    }
    const float* legs = state.gearExtension;
    const float lowest = *std::min_element(legs, legs + COCKPIT::CBN_DRAW_STATE::kLegs);
    const float highest = *std::max_element(legs, legs + COCKPIT::CBN_DRAW_STATE::kLegs);
    // 2 when all legs are fully down, 0 when all are fully up, otherwise 1: legs at 1, 1 and 0.5
    // give 1.
    v.gear = lowest >= 1.0f ? 2 : highest <= 0.0f ? 0 : 1;
    v.flapsContinuous = true;
    v.flapStage = static_cast<int>(std::lround(std::clamp(plane.values.flaps, 0.0f, 1.0f) * 100.0f));
    v.rudderPercent = static_cast<int>(std::lround(plane.values.yaw * 100.0f));
    return v;
}

FILM_OVERLAYS_DRAWN DrawFilmOverlays(SCREEN_MANAGER& screen, const FILM_OVERLAY_SWITCHES& switches,
                                     const FILM_COCKPIT_PLANE* viewed) {
    FILM_OVERLAYS_DRAWN drawn;
    if (viewed == nullptr)
        return drawn;
    const SCREEN_LAYOUT& layout = ScreenLayout();
    // Only this exact level draws the text, not higher ones.
    if (switches.infoLevel == kInformationLevel) {
        const COCKPIT::FLIGHT_INFO_SETTINGS settings = FilmInfoSettings();
        const COCKPIT::FLIGHT_INFO_VALUES values = FilmFlightInfo(*viewed, settings.metric);
        InfoText().Draw(screen, settings, &values, 0);
        drawn.information = true;
        drawn.rows = kInformationRows;
    }
    if (switches.heading && switches.viewMode == kCockpitViewMode) {
        char text[8];
        std::snprintf(text, sizeof text, "%03i", FilmHeadingDegrees(viewed->track));
        const int font = layout.fontA;
        // Rows are spaced by the information text's row font, though the heading is drawn in
        // another. With the information shown the heading starts three rows down, without it at 5.
        const int lineHeight = screen.GetFontHeight(layout.fontF) + 1;
        screen.DrawText(font, kHeadingColour, (layout.width - screen.GetTextWidth(font, text)) / 2,
                        drawn.rows * lineHeight + 5, text);
        drawn.heading = text;
        ++drawn.rows;
    }
    return drawn;
}

}  // namespace SORTIE
