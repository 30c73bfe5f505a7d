/*
 * Converts between stored metric values and the whole numbers shown to the player, and parses
 * typed numbers. Display goes through ShownWhole, which makes any double a valid int, and then
 * WholeText.
 */
#include "arena_setup/options/option_units.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "files/game_texts.h"
#include "prefs/game_config.h"

namespace UI {
namespace {

CORE::STRING SpeedText(double shown, int unitText) {
    std::string text = WholeText(ShownWhole(shown)).c_str();
    text += ' ';
    text += GAME::GameText(unitText);
    return text.c_str();
}

// Whether a number out of range is too large (not too small): the sign of
// its exponent.
bool Overflows(const char* from, const char* to) {
    for (const char* c = from; c < to; ++c)
        if (*c == 'e' || *c == 'E')
            return c + 1 >= to || c[1] != '-';
    return true;
}

}  // namespace

bool MetricUnits() {
    return ::GameConfig().metric != 0;
}

// An exact half goes down: 2.5 becomes 2.999 and gives 2, while 2.6 gives 3. NaN and the int
// limits are handled before the cast, which is undefined for values that do not fit.
int ShownWhole(double value) {
    const double rounded = value + 0.499;
    if (std::isnan(rounded))
        return 0;
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);  // towards zero
}

std::optional<double> ReadNumber(const char* text) {
    if (text == nullptr)
        return std::nullopt;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are consumed here.
    // Text after the number is ignored: "120 km" reads as 120.
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f' || *text == '\v')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    const char* end = text;
    while (*end != '\0') ++end;
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(text, end, value, std::chars_format::general);
    // from_chars leaves value untouched when out of range, so it is set here: "1e999" becomes
    // infinity, "1e-999" zero.
    if (read.ec == std::errc::result_out_of_range)
        value = Overflows(text, read.ptr) ? HUGE_VAL : 0.0;
    else if (read.ec != std::errc() || std::isnan(value))
        return std::nullopt;
    return negative ? -value : value;
}

CORE::STRING WholeText(int value) {
    char text[16];
    // to_chars writes no terminator, so one byte is held back for it. The longest 32-bit int takes
    // 11 characters.
    const std::to_chars_result written = std::to_chars(text, text + sizeof text - 1, value);
    *written.ptr = '\0';
    return text;
}

int ShownLength(double metres) {
    return ShownWhole(MetricUnits() ? metres : metres * kFeetPerMetre);
}

double TypedLengthMetres(int shown) {
    return MetricUnits() ? shown : shown * kMetresPerFoot;
}

// For 5 m/s the imperial text shows 984, from 5 x 3.28084 x 60 = 984.252.
CORE::STRING ClimbSpeedText(double v) {
    return MetricUnits() ? SpeedText(v, kMetresPerSecondText)
                         : SpeedText(v * kFeetPerMetre * 60.0, kFeetPerMinuteText);
}

CORE::STRING TravelSpeedText(double v) {
    return MetricUnits() ? SpeedText(v * 3.6, kKmPerHourText)
                         : SpeedText(v * 3.6 * kMilesPerKilometre, kMilesPerHourText);
}

}  // namespace UI
