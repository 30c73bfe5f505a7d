/*
 * Formats, reads and draws the weather page's entries that carry a unit. Speeds are held in m/s
 * and converted only for showing and reading. After an edit the text is parsed into the value, and
 * the text is then rebuilt from that value.
 */
#include "arena_setup/options/weather_controls.h"

#include <charconv>
#include <cstring>

#include "arena_setup/options/option_units.h"
#include "dialogs/drawing.h"
#include "files/game_texts.h"

namespace UI {

std::string FixedText(double value, int decimals) {
    char text[400];
    // The buffer holds the longest double, 309 digits before the point, with room for decimals; if
    // the text still does not fit, GText formats it.
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return written.ec == std::errc() ? std::string(text, written.ptr) : GText(value);
}

// 10 m/s shows as 36 km/h or about 22.4 mph.
double ShownSpeed(double v) {
    return MetricUnits() ? v * 3.6 : v * 3.6 * kMilesPerKilometre;
}

double TypedSpeed(double shown) {
    const double v = shown / 3.6;
    return MetricUnits() ? v : v * 1.609344;
}

void UNIT_EDIT::Draw() {
    EDIT_BOX::Draw();
    const RECT r = ScreenRect();
    // A unit text of 0 selects the percent sign.
    const int unit = UnitText();
    DrawText(1, enabled != 0 ? GetTextColorNumber() : 16, r.right + 10, r.top + 10,
             unit != 0 ? GAME::GameText(unit) : "%");
}

int ARENA_OPTION_CONTROLS::KM_PER_HOUR_EDIT::UnitText() const {
    return MetricUnits() ? kKmPerHourText : kMilesPerHourText;
}

void ARENA_OPTION_CONTROLS::KM_PER_HOUR_EDIT::SetSpeedRange(double l, double u) {
    lower = l;
    upper = u;
    // The unset mark passes through unconverted, or it would no longer compare equal to
    // kUnsetSpeed.
    const auto shown = [](double v) { return v == kUnsetSpeed ? v : ShownSpeed(v); };
    std::string text = FixedText(shown(lower), 1);
    if (std::memcmp(&upper, &kUnsetSpeed, sizeof upper) != 0)
        text += "..." + FixedText(shown(upper), 1);
    SetText(text.c_str());
    MoveCaretToEnd();
}

int ARENA_OPTION_CONTROLS::KM_PER_HOUR_EDIT::OnChanged() {
    const SPEED_RANGE typed = ReadTypedSpeedRange(GetText().c_str());
    const auto stored = [](double v) { return v == kUnsetSpeed ? v : TypedSpeed(v); };
    SetSpeedRange(stored(typed.lower), stored(typed.upper));
    return 1;
}

int NUMBER_EDIT::OnChanged() {
    SetValue(ReadNumber(GetText().c_str()).value_or(kNoNumber));
    return 1;
}

void NUMBER_EDIT::SetValue(double v) {
    value = v;
    SetText(GText(v).c_str());
    MoveCaretToEnd();
}

}  // namespace UI
