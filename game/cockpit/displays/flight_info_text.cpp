/*
 * Draws the flight information rows in a compact or an expanded layout, followed by the status
 * lines, and also offers a centred two-line message. Each draw resets the row tracking, gathers
 * values, colours and engine order into one context, and passes it to the chosen layout. Both
 * layouts take their x positions from the screen layout's column tables and send their text
 * through one routine that hides, shifts or drops it. The last known flap stage and the fuel
 * consumption samples persist from one draw to the next.
 */
#include "cockpit/displays/flight_info_text.h"
#include "cockpit/displays/info_text_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "base/text_format.h"
#include "files/game_texts.h"
#include "prefs/game_config.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace COCKPIT {

namespace {

// The layout's column tables.
enum COLUMNS {
    // These values index the layout's columns and columnCounts directly, so their order must match
    // the order of those tables.
    kCompact0Single,
    kCompact0Other,
    kCompact1,
    kCompact2,
    kCompact3,
    kExpanded0,
    kExpanded1,
    kExpanded2,
    kExpanded3Single,
    kExpanded3Several,
};

using INFO_TEXT::kStaleColour;
using INFO_TEXT::kStatusColour;
using INFO_TEXT::Text;
constexpr int kMovingGearColour = 4;
constexpr int kMarkedColour = 14;
// Lies just above 1 so that full throttle, even with a tiny rounding excess, still prints as 100%
// and not as the emergency text.
constexpr float kEmergencyThrottle = 1.00001f;

// The format must take exactly one int. Output beyond 63 characters is cut.
std::string Printed(const char* format, int a) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a);
    return buffer;
}

// Answers -1 for an item that has no column. DrawInfoText skips negative positions, so callers can
// pass the result on without a check.
int Column(int table, int item) {
    const SCREEN_LAYOUT& layout = ScreenLayout();
    // Items past the table's columns are not shown.
    if (item < 0 || item >= layout.columnCounts[table] || item >= 11)
        return -1;
    return layout.columns[table][item];
}

int Percent(float fraction) {
    return static_cast<int>(std::lround(fraction * 100.0f));
}

// g with one decimal, leading spaces removed.
std::string LoadFactorText(float g) {
    // The width of 4 pads 1.5 to " 1.5", and the loop below skips that space. A value such as -2.5
    // fills the width and has nothing to skip.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%4.1f", static_cast<double>(g));
    const char* p = buffer;
    while (*p == ' ') ++p;
    return p;
}

}  // namespace

// Rounds to the nearest 1/n. With n = 2, 1.3 becomes floor(3.1) = 3 and then 3.00001 / 2, about
// 1.5. The small addition keeps a result from falling just under its step, so a rounded 5 still
// passes a test for at least 5.
float RoundToFraction(float value, int n) {
    if (n <= 0)
        return value;
    return (std::floor(static_cast<float>(n) * value + 0.5f) + 0.00001f) / static_cast<float>(n);
}

// Cycles 0, 1, 3 and back to 0. Draw tests bit 0, so the flight values show in modes 1 and 3.
int NextDisplayMode(int mode) {
    switch (mode) {
        case 0:
            return 1;
        case 1:
            return 3;
        default:
            return 0;
    }
}

// Maps an engine index to its place in the row. Three engines appear in the order 2, 1, 3 and four
// in the order 3, 1, 2, 4. Each table is a permutation, so every place is filled exactly once;
// other counts keep their own order.
int EngineDisplayPlace(int engine, int count) {
    static constexpr int kThree[3] = {1, 0, 2};
    static constexpr int kFour[4] = {1, 2, 0, 3};
    if (count == 3 && engine >= 0 && engine < 3)
        return kThree[engine];
    if (count == 4 && engine >= 0 && engine < 4)
        return kFour[engine];
    return engine;
}

// Warnings must differ from the normal text, so 14 stands in when the text itself uses 12.
int WarningColour(int textColour) {
    return textColour == 12 ? 14 : 12;
}

namespace {

// Drops characters from the end until the line fits; when any went, back to
// the last space and the spaces before it. Answers whether any went.
bool FitLine(SCREEN_MANAGER& screen, int font, int width, std::string& line) {
    bool dropped = false;
    while (!line.empty() && screen.GetTextWidth(font, line.c_str()) > width) {
        line.pop_back();
        dropped = true;
    }
    if (dropped) {
        // Cutting "one two three" down to "one two th" leaves "one two". If no space remains, the
        // line becomes empty, so a single word that is too wide is dropped whole.
        const std::size_t space = line.rfind(' ');
        line.resize(space == std::string::npos ? 0 : space);
        while (!line.empty() && line.back() == ' ') line.pop_back();
    }
    return dropped;
}

void DrawCentred(SCREEN_MANAGER& screen, int font, int width, int y, const std::string& line, int colour) {
    screen.DrawText(font, colour, (width - screen.GetTextWidth(font, line.c_str())) / 2, y, line.c_str());
}

}  // namespace

// Shows at most two lines, split at the first line break or, if the first line is too wide, at a
// space. What does not fit on the second line is lost. With a font height of 10 and a centre of
// 100, the lines start at y 80 and 105.
void DrawCentredMessage(SCREEN_MANAGER& screen, int font, int width, int centreY, const char* text,
                        int colour) {
    const std::string whole = text != nullptr ? text : "";
    const int f = screen.GetFontHeight(font);
    std::string first = whole.substr(0, whole.find('\n'));
    // Text with CR LF line ends leaves a carriage return before the break, which must not be
    // measured or drawn.
    if (!first.empty() && first.back() == '\r')
        first.pop_back();
    std::string line = first;
    while (!line.empty() && screen.GetTextWidth(font, line.c_str()) > width) line.pop_back();
    const bool dropped = line.size() < first.size();
    // True when the first line was cut or when text follows a line break; otherwise the message is
    // a single line.
    if (line.size() < whole.size()) {
        if (dropped) {
            // FitLine steps back to a space only when it drops characters itself, so it must start
            // again from the uncut line.
            line = first;
            FitLine(screen, font, width, line);
        }
        // With an empty first line there is no second line either, whether the message began with
        // a break or its first word was too wide.
        if (!line.empty()) {
            std::string rest = whole.substr(line.size());
            const std::size_t lineBreak = rest.find('\n');
            // Only the first remaining break becomes a space, which joins the wrapped tail of the
            // first line to the text after it.
            if (lineBreak != std::string::npos)
                rest[lineBreak] = ' ';
            // Removes the separator at which the text was split, since it would push the second
            // line off centre. If nothing but separators is left, the whole rest is erased.
            rest.erase(0, rest.find_first_not_of(" \r"));
            FitLine(screen, font, width, rest);
            if (!rest.empty())
                DrawCentred(screen, font, width, centreY + f / 2, rest, colour);
        }
    }
    DrawCentred(screen, font, width, centreY - 2 * f, line, colour);
}

// Lives only for one Draw call, as it holds references to that call's arguments. Draw fills it by
// position, so a field added or moved here needs the same change in that initialiser.
struct FLIGHT_INFO_TEXT::ROW_CONTEXT {
    SCREEN_MANAGER& screen;
    const FLIGHT_INFO_SETTINGS& settings;
    const FLIGHT_INFO_VALUES& values;
    int h;
    int text;
    int warning;
    int altitudeColour;
    int damageColour;
    int gColour;
    int flapColour;
    int flapShown;
    // The engines in display order.
    FLIGHT_INFO_ENGINE engines[4];
    // The engine's own number, counted from 1, for each display place. It is kept separately
    // because the display order differs from the engine order.
    int engineNumber[4];
};

// Draws one text unless its column is hidden or it would cross the right or bottom edge. Texts of
// one row must come from left to right, because each is pushed clear of the one before: with a
// column at 100, a previous end at 110 and a gap of 4, it starts at 114.
void FLIGHT_INFO_TEXT::DrawInfoText(SCREEN_MANAGER& screen, int x, int y, int colour, const char* text) {
    const int f = screen.GetFontHeight(font_);
    if (x < 0)
        return;
    if (y == rowY_) {
        const int gap = std::max(2, screen.GetTextWidth(font_, " "));
        x = std::max(x, rowEnd_ + gap);
    }
    const int width = screen.GetTextWidth(font_, text);
    if (y + f >= height_ || x + width >= width_)
        return;
    screen.DrawText(font_, colour, x, y, text);
    // Updated only after drawing, so a text that was skipped takes no room in the row.
    rowY_ = y;
    rowEnd_ = x + width;
    ++texts_;
}

// Averages the last four consumption samples, and each call stores a new one, so it should run
// once per draw. At a steady 0.5 each sample is 5000 and the sum 20000, which is 0.5 per second
// again; 1000 kg then last 2000 seconds, shown as 33 minutes.
int FLIGHT_INFO_TEXT::EnduranceMinutes(float fuelKilograms, float consumption) {
    const float sample = std::floor(10000.0f * consumption);
    // The running sum swaps the oldest sample for the new one. Samples are scaled and floored to
    // whole numbers, which floats add and subtract exactly up to about 16.7 million, so the sum
    // does not drift.
    fuelSum_ += sample - fuelRing_[fuelIndex_];
    fuelRing_[fuelIndex_] = sample;
    fuelIndex_ = (fuelIndex_ + 1) % 4;
    // Engines that burn nothing leave the endurance unbounded: shown as the largest.
    if (fuelSum_ <= 0.0f)
        return 99 * 60 + 59;
    const double seconds = std::floor(static_cast<double>(fuelKilograms) / (0.25 * fuelSum_ * 0.0001));
    // Beyond 99 hours the result is held at 5999 minutes, or 99:59. The comparison is made on the
    // double, before the conversion to int, so a huge value is never converted.
    return seconds > 99.0 * 3600.0 ? 99 * 60 + 59 : static_cast<int>(seconds) / 60;
}

// A negative stage means no current one is given. The last known stage is then shown in the stale
// colour, which is written through the reference.
int FLIGHT_INFO_TEXT::FlapStageShown(const FLIGHT_INFO_VALUES& v, int& colour) const {
    if (v.flapStage < 0) {
        colour = kStaleColour;
        return lastFlapStage_;
    }
    return v.flapStage;
}

void FLIGHT_INFO_TEXT::Draw(SCREEN_MANAGER& screen, const FLIGHT_INFO_SETTINGS& settings,
                            const FLIGHT_INFO_VALUES* values, int fpsTenths, const FLIGHT_INFO_TANK* tank) {
    const SCREEN_LAYOUT& layout = ScreenLayout();
    font_ = layout.fontF;
    width_ = layout.width;
    height_ = layout.height;
    texts_ = 0;
    // No row lies at -1, so the first text of this draw is not shifted by the last row of the
    // previous one.
    rowY_ = -1;
    const int h = screen.GetFontHeight(font_) + 1;
    if (values == nullptr && tank != nullptr)
        DrawTankLines(screen, settings, *tank);
    if (values != nullptr && (settings.displayMode & 1) != 0) {
        const FLIGHT_INFO_VALUES& v = *values;
        const int text = settings.textColour;
        const int warning = WarningColour(text);
        // Changes state every 500 units of frame time: 700 / 500 is 1, so on, and 1200 / 500 is 2,
        // so off.
        const bool blinkOn = (settings.frameTime / 500) % 2 == 1;
        ROW_CONTEXT c{screen, settings, v, h, text, warning, text, text, text, text, 0, {}, {}};
        c.altitudeColour = v.lowWarning && blinkOn ? warning : text;
        c.damageColour = v.recentDamage >= 10 ? warning : text;
        // For anything but a plane, the damage value itself decides, with a warning from 100 up. A
        // plane warns on recent damage instead.
        if (!v.plane)
            c.damageColour = v.damage < 100 ? text : warning;
        const float g = RoundToFraction(v.loadFactor, 2);
        // Tests the value as rounded to halves, so the colour agrees with the printed number. The
        // upper warning therefore begins at 4.75, which rounds to 5.0, and the lower one just
        // below -3.25.
        c.gColour = g < -3.0f || g >= 5.0f ? warning : text;
        c.flapShown = FlapStageShown(v, c.flapColour);
        // Held to 1 to 4, because the context has room for four engines and the loop below writes
        // one entry per engine.
        const int count = v.engineCount < 1 ? 1 : v.engineCount > 4 ? 4 : v.engineCount;
        for (int i = 0; i < count; ++i) {
            const int place = EngineDisplayPlace(i, count);
            c.engines[place] = v.engines[i];
            c.engineNumber[place] = i + 1;
        }
        if (settings.expanded)
            DrawExpanded(c);
        else
            DrawCompact(c);
        // Stored after the rows are drawn, and only for a valid stage, so that FlapStageShown can
        // fall back on it in later draws.
        if (v.flapStage >= 0)
            lastFlapStage_ = v.flapStage;
    }
    // The caller's settings are const, so a copy carries the described mark. Status lines are
    // drawn with or without flight values.
    FLIGHT_INFO_SETTINGS status = settings;
    status.described = values != nullptr;
    DrawStatusLines(screen, status, fpsTenths);
}

// Puts labels and values in separate columns so that a value can change colour alone. The rows
// start at 1, h, 2h and 3h, and anything but a plane gets the first row only.
void FLIGHT_INFO_TEXT::DrawExpanded(const ROW_CONTEXT& c) {
    const FLIGHT_INFO_VALUES& v = c.values;
    const FLIGHT_INFO_SETTINGS& s = c.settings;
    SCREEN_MANAGER& screen = c.screen;
    const int y0 = 1;
    static constexpr int kAltimeterTexts[3] = {1335, 1334, 1336};
    // A type outside 0 to 2 falls back to text 1335, which keeps the table index in range.
    const int altimeter =
        s.altimeterType >= 0 && s.altimeterType < 3 ? kAltimeterTexts[s.altimeterType] : 1335;
    DrawInfoText(screen, Column(kExpanded0, 0), y0, c.text, (Text(1333) + Text(altimeter)).c_str());
    DrawInfoText(screen, Column(kExpanded0, 1), y0, c.altitudeColour,
                 (Printed("%i ", v.altitude) + Text(s.metric ? 1337 : 1338)).c_str());
    DrawInfoText(screen, Column(kExpanded0, 2), y0, c.text,
                 Text(1339, {GAME::GameText(s.airspeedType == 0 ? 1312 : 1311)}).c_str());
    DrawInfoText(screen, Column(kExpanded0, 3), y0, c.text,
                 (Printed("%i ", v.speed) + SpeedUnitText()).c_str());
    DrawInfoText(screen, Column(kExpanded0, 4), y0, c.text, Text(1342).c_str());
    DrawInfoText(screen, Column(kExpanded0, 5), y0, c.damageColour, Printed("%i%%", v.damage).c_str());
    if (!v.plane)
        return;
    // Row 1: controls.
    const int y1 = c.h;
    DrawInfoText(screen, Column(kExpanded1, 0), y1, c.text, Text(1344).c_str());
    DrawInfoText(screen, Column(kExpanded1, 1), y1, c.text, Printed("%i", v.rudderPercent).c_str());
    DrawInfoText(screen, Column(kExpanded1, 2), y1, c.text, Text(1345).c_str());
    // Flaps with stages print as stage and total, such as "2/5". Continuous flaps print one number
    // followed by text 1414.
    const std::string flaps = v.flapsContinuous ? Printed("%i", c.flapShown) + Text(1414)
                                                : Printed("%i/", c.flapShown) + Printed("%i", v.flapStages);
    DrawInfoText(screen, Column(kExpanded1, 3), y1, c.flapColour, flaps.c_str());
    if (!v.freeCamera) {
        DrawInfoText(screen, Column(kExpanded1, 4), y1, c.text, Text(1346).c_str());
        // State 1 has its own colour but shares text 54 with state 0; only state 2 changes the
        // text as well.
        const int gearColour = v.gear == 1 ? kMovingGearColour : v.gear == 2 ? c.warning : c.text;
        const int gearText = v.gear == 2 ? (v.gearKind > 1 ? 1434 : 55) : 54;
        DrawInfoText(screen, Column(kExpanded1, 5), y1, gearColour, Text(gearText).c_str());
        DrawInfoText(screen, Column(kExpanded1, 6), y1, c.text, Text(1347).c_str());
        DrawInfoText(screen, Column(kExpanded1, 7), y1, v.wheelBrakePercent != 0 ? kMarkedColour : c.text,
                     Printed("%i%%", v.wheelBrakePercent).c_str());
    }
    if (v.diveBrakesOut)
        DrawInfoText(screen, Column(kExpanded1, 8), y1, kMarkedColour, Text(1348).c_str());
    if (v.oxygenInUse)
        DrawInfoText(screen, Column(kExpanded1, 9), y1, kStatusColour, Text(1349).c_str());
    if (v.autopilot != 0) {
        const std::string pilot =
            v.autopilot == 2 ? Text(1424, {v.autopilotAltitude, v.autopilotHeading}) : Text(1350);
        DrawInfoText(screen, Column(kExpanded1, 10), y1, kStatusColour, pilot.c_str());
    }
    // Row 2: load, fuel, ammunition and stores.
    const int y2 = 2 * c.h;
    DrawInfoText(screen, Column(kExpanded2, 0), y2, c.text, Text(1351).c_str());
    DrawInfoText(screen, Column(kExpanded2, 1), y2, c.gColour,
                 LoadFactorText(RoundToFraction(v.loadFactor, 2)).c_str());
    if (v.fuelLimited) {
        std::string fuel;
        if (!s.fuelAsEndurance) {
            fuel = Text(1354, {v.fuel, WeightUnitText()});
        } else {
            // Reached only when endurance is chosen, so the consumption samples stand still while
            // fuel is shown by weight.
            const int minutes = EnduranceMinutes(v.fuelKilograms, v.fuelConsumption);
            // From an hour up the time is split, so 135 minutes are passed as 2 and 15.
            fuel = minutes < 60 ? Text(1353, {minutes}) : Text(1352, {minutes / 60, minutes % 60});
        }
        DrawInfoText(screen, Column(kExpanded2, 2), y2, c.text, fuel.c_str());
    }
    if (v.ammunitionLimited) {
        DrawInfoText(screen, Column(kExpanded2, 3), y2, c.text, Text(1355).c_str());
        std::string ammunition = "0%";
        if (v.ammunitionPercent != 0) {
            // Two trigger groups give a text such as "75% (120,300)". With one group, text 1356
            // follows the first count.
            ammunition = Printed("%i%% (", v.ammunitionPercent) + Printed("%i", v.rounds1);
            ammunition += v.secondTriggerGroup ? Printed(",%i)", v.rounds2) : Text(1356);
        }
        DrawInfoText(screen, Column(kExpanded2, 4), y2, c.text, ammunition.c_str());
    }
    // The next free column. It advances only for stores that are shown, so with no rockets (-1)
    // and 4 bombs the bombs move up to column 5. A count of 0 is still shown.
    int item = 5;
    const auto store = [&](int count, int text) {
        if (count >= 0)
            DrawInfoText(screen, Column(kExpanded2, item++), y2, c.text, Text(text, {count}).c_str());
    };
    store(v.rockets, 1357);
    store(v.bombs, 1358);
    store(v.torpedoes, 1359);
    // A count of cargo items takes precedence; the amount by weight is used only when that count
    // is negative.
    if (v.cargoItems >= 0)
        store(v.cargoItems, 1429);
    else if (v.cargoAmount >= 0)
        DrawInfoText(screen, Column(kExpanded2, item++), y2, c.text,
                     Text(1431, {v.cargoAmount, WeightUnitText()}).c_str());
    DrawExpandedEngines(c);
}

void FLIGHT_INFO_TEXT::DrawExpandedEngines(const ROW_CONTEXT& c) {
    const FLIGHT_INFO_VALUES& v = c.values;
    SCREEN_MANAGER& screen = c.screen;
    const int y3 = 3 * c.h;
    // A single engine needs no display order, so its data is read straight from the values.
    if (v.engineCount <= 1) {
        const FLIGHT_INFO_ENGINE& e = v.engines[0];
        const int colour = e.running ? c.text : kStaleColour;
        DrawInfoText(screen, Column(kExpanded3Single, 0), y3, c.text, Text(1360).c_str());
        const std::string throttle =
            e.throttle > kEmergencyThrottle ? Text(1361) : Printed("%i%%", Percent(e.throttle));
        DrawInfoText(screen, Column(kExpanded3Single, 1), y3, colour, throttle.c_str());
        DrawInfoText(screen, Column(kExpanded3Single, 2), y3, c.text, Text(1362).c_str());
        DrawInfoText(screen, Column(kExpanded3Single, 3), y3, colour,
                     Printed("%i%%", e.powerPercent).c_str());
        if (v.stall)
            DrawInfoText(screen, Column(kExpanded3Single, 4), y3, c.warning, Text(1318).c_str());
        return;
    }
    const int count = v.engineCount > 4 ? 4 : v.engineCount;
    DrawInfoText(screen, Column(kExpanded3Several, 0), y3, c.text, Text(1363).c_str());
    // j is both the column, after the label in column 0, and the display place plus one.
    for (int j = 1; j <= count; ++j) {
        const FLIGHT_INFO_ENGINE& e = c.engines[j - 1];
        const int number = c.engineNumber[j - 1];
        // The selected engine keeps its marked colour even when stopped, so the selection stays
        // visible.
        const int colour = number == v.selectedEngine ? kMarkedColour : !e.running ? kStaleColour : c.text;
        const std::string line = e.throttle > kEmergencyThrottle
                                     ? Text(1364, {number, e.powerPercent})
                                     : Text(1365, {number, Percent(e.throttle), e.powerPercent});
        DrawInfoText(screen, Column(kExpanded3Several, j), y3, colour, line.c_str());
    }
    if (v.stall)
        DrawInfoText(screen, Column(kExpanded3Several, count == 2 ? 5 : 6), y3, c.warning,
                     Text(1318).c_str());
}

// Folds label and value into one text per item. Unlike the expanded layout, it gives anything but
// a plane two rows: damage, then speed and altitude.
void FLIGHT_INFO_TEXT::DrawCompact(const ROW_CONTEXT& c) {
    const FLIGHT_INFO_VALUES& v = c.values;
    const FLIGHT_INFO_SETTINGS& s = c.settings;
    SCREEN_MANAGER& screen = c.screen;
    const int y0 = 1;
    if (!v.plane) {
        DrawInfoText(screen, 2, y0, c.damageColour, Text(1309, {v.damage}).c_str());
    } else {
        const int table = v.engineCount <= 1 ? kCompact0Single : kCompact0Other;
        // With several engines, columns 0 and 1 stay empty here and DrawCompactEngines lists the
        // engines in the fourth row.
        if (v.engineCount <= 1) {
            const FLIGHT_INFO_ENGINE& e = v.engines[0];
            const int colour = e.running ? c.text : kStaleColour;
            const std::string throttle =
                e.throttle > kEmergencyThrottle ? Text(1300) : Text(1301, {Percent(e.throttle)});
            DrawInfoText(screen, Column(table, 0), y0, colour, throttle.c_str());
            DrawInfoText(screen, Column(table, 1), y0, colour, Text(1302, {e.powerPercent}).c_str());
        }
        const std::string flaps =
            v.flapsContinuous ? Text(1413, {c.flapShown}) : Text(1303, {c.flapShown, v.flapStages});
        DrawInfoText(screen, Column(table, 2), y0, c.flapColour, flaps.c_str());
        DrawInfoText(screen, Column(table, 3), y0, c.text, Text(1304, {v.rudderPercent}).c_str());
        // Gear state 0 shows nothing at all here, while the expanded layout prints a text for it.
        if (!v.freeCamera && v.gear != 0)
            DrawInfoText(screen, Column(table, 4), y0, v.gear == 1 ? kMovingGearColour : c.warning,
                         Text(v.gearKind > 1 ? 1433 : 1305).c_str());
        if (v.oxygenInUse)
            DrawInfoText(screen, Column(table, 5), y0, kStatusColour, Text(1306).c_str());
        if (v.diveBrakesOut)
            DrawInfoText(screen, Column(table, 6), y0, kMarkedColour, Text(1307).c_str());
        if (!v.freeCamera && v.wheelBrakePercent != 0)
            DrawInfoText(screen, Column(table, 7), y0, kMarkedColour,
                         Text(1308, {v.wheelBrakePercent}).c_str());
        DrawInfoText(screen, Column(table, 8), y0, c.damageColour, Text(1309, {v.damage}).c_str());
    }
    // Row 1: speed and altitude, load factor, stall, autopilot.
    const int y1 = c.h;
    DrawInfoText(screen, Column(kCompact1, 0), y1, c.text,
                 Text(1310, {GAME::GameText(s.airspeedType == 0 ? 1312 : 1311), v.speed}).c_str());
    static constexpr int kAltimeterTexts[3] = {1314, 1313, 1315};
    // An unlisted altimeter type is shown by its number through text 1316, not by a fallback name.
    const std::string altitude =
        s.altimeterType >= 0 && s.altimeterType < 3
            ? Text(kAltimeterTexts[s.altimeterType], {v.altitude, DistanceUnitText()})
            : Text(1316, {s.altimeterType});
    DrawInfoText(screen, Column(kCompact1, 1), y1, c.altitudeColour, altitude.c_str());
    if (!v.plane)
        return;
    DrawInfoText(screen, Column(kCompact1, 2), y1, c.gColour,
                 Text(1317, {LoadFactorText(RoundToFraction(v.loadFactor, 2)).c_str()}).c_str());
    if (v.stall)
        DrawInfoText(screen, Column(kCompact1, 3), y1, c.warning, Text(1318).c_str());
    if (v.autopilot != 0) {
        const std::string pilot =
            v.autopilot == 2 ? Text(1423, {v.autopilotAltitude, v.autopilotHeading}) : Text(1319);
        DrawInfoText(screen, Column(kCompact1, 4), y1, kStatusColour, pilot.c_str());
    }
    // Row 2: fuel, ammunition and stores.
    const int y2 = 2 * c.h;
    if (v.fuelLimited) {
        std::string fuel;
        if (!s.fuelAsEndurance) {
            fuel = Text(1322, {v.fuel, WeightUnitText()});
        } else {
            // Shares its samples with the expanded layout. Draw runs only one of the two, so each
            // draw adds at most one sample.
            const int minutes = EnduranceMinutes(v.fuelKilograms, v.fuelConsumption);
            fuel = minutes < 60 ? Text(1321, {minutes}) : Text(1320, {minutes / 60, minutes % 60});
        }
        DrawInfoText(screen, Column(kCompact2, 0), y2, c.text, fuel.c_str());
    }
    if (v.ammunitionLimited) {
        std::string ammunition = Text(1323);
        if (v.ammunitionPercent != 0)
            ammunition = Text(1324, {v.ammunitionPercent, v.rounds1}) +
                         (v.secondTriggerGroup ? Text(1326, {v.rounds2}) : Text(1325));
        DrawInfoText(screen, Column(kCompact2, 1), y2, c.text, ammunition.c_str());
    }
    // Packs the stores as the expanded layout does, starting from column 2.
    int item = 2;
    const auto store = [&](int count, int text) {
        if (count >= 0)
            DrawInfoText(screen, Column(kCompact2, item++), y2, c.text, Text(text, {count}).c_str());
    };
    store(v.rockets, 1327);
    store(v.bombs, 1328);
    store(v.torpedoes, 1329);
    if (v.cargoItems >= 0)
        store(v.cargoItems, 1428);
    else if (v.cargoAmount >= 0)
        DrawInfoText(screen, Column(kCompact2, item++), y2, c.text,
                     Text(1430, {v.cargoAmount, WeightUnitText()}).c_str());
    DrawCompactEngines(c);
}

void FLIGHT_INFO_TEXT::DrawCompactEngines(const ROW_CONTEXT& c) {
    const FLIGHT_INFO_VALUES& v = c.values;
    // A single engine already has its throttle and power in the first row.
    if (v.engineCount <= 1)
        return;
    const int y3 = 3 * c.h;
    const int count = v.engineCount > 4 ? 4 : v.engineCount;
    DrawInfoText(c.screen, Column(kCompact3, 0), y3, c.text, Text(1330).c_str());
    for (int j = 1; j <= count; ++j) {
        const FLIGHT_INFO_ENGINE& e = c.engines[j - 1];
        const int number = c.engineNumber[j - 1];
        const int colour = number == v.selectedEngine ? kMarkedColour : !e.running ? kStaleColour : c.text;
        const std::string line = e.throttle > kEmergencyThrottle
                                     ? Text(1331, {number, e.powerPercent})
                                     : Text(1332, {number, Percent(e.throttle), e.powerPercent});
        DrawInfoText(c.screen, Column(kCompact3, j), y3, colour, line.c_str());
    }
}

}  // namespace COCKPIT
