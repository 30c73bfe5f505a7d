/*
 * Builds the weather page's wind string from settings and reads such strings back, keeping no
 * state between calls. Each reader parses the whole string afresh, selects one group, then looks
 * up its keys there and falls back when one is missing. Numbers are written through to_chars, so
 * the process locale cannot change the decimal point.
 */
#include "arena_setup/options/weather_wind_string.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "arena_setup/options/option_units.h"
#include "base/param_string.h"

namespace UI {
namespace {

std::string Whole(std::int64_t value) {
    char text[24];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string Fixed(double value, int decimals) {
    // The largest double has 309 digits before the point in fixed notation, so the buffer holds it
    // with three decimals; text that does not fit comes back empty.
    char text[400];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string();
}

// The number of a key in the selected group of a parsed string.
std::optional<double> Number(const GAME::PARAM_STRING& string, const char* key) {
    CORE::STRING value;
    if (!string.GetText(key, value))
        return std::nullopt;
    return ReadNumber(value.c_str());
}

double NumberOr(const GAME::PARAM_STRING& string, const char* key, double fallback) {
    return Number(string, key).value_or(fallback);
}

std::int32_t ExponentOr(const GAME::PARAM_STRING& string, const char* key) {
    CORE::STRING value;
    if (!string.GetText(key, value))
        return kDefaultWindTime;
    return string.GetInt(key, kDefaultWindTime);
}

GAME::PARAM_STRING Parsed(const char* parameters, const char* group) {
    GAME::PARAM_STRING string;
    string.Parse(parameters);
    string.SelectGroup(group);
    return string;
}

}  // namespace

// Six significant digits, so 27.77777777777778 gives 27.7778. NaN and infinity are spelled by hand
// because to_chars may spell a NaN differently from one library to another.
std::string GText(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char text[64];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, written.ptr);
}

std::optional<std::string> WindSettingsText(int type, const WIND_SETTINGS& s) {
    switch (type) {
        case kConstantWind:
            return "(Speed=" + GText(s.lower) + ",Dir=" + Whole(s.direction) + ")";
        case kRotateConstantWind:
            return "(Speed=" + GText(s.lower) + ",Time=" + Whole(s.rotationTime) + ")";
        case kRotateWind:
            return "Speed(Min=" + GText(s.lower) + ",Max=" + GText(s.upper) + ",Time=" + Whole(s.swingTime) +
                   "),Rotate(Time=" + Whole(s.rotationTime) + ")";
        default:
            return std::nullopt;
    }
}

double ReadWindSpeed(const char* parameters) {
    return NumberOr(Parsed(parameters, nullptr), "Speed", 0.0);
}

SPEED_RANGE ReadWindSpeedRange(const char* parameters) {
    const GAME::PARAM_STRING string = Parsed(parameters, "Speed");
    const std::optional<double> lower = Number(string, "Min");
    if (!lower.has_value())
        return {0.0, 0.0};
    return {*lower, NumberOr(string, "Max", *lower)};
}

double ReadWindDirection(const char* parameters) {
    return NumberOr(Parsed(parameters, nullptr), "Dir", 0.0);
}

// Type 2 has a Time in both its groups, so the rotation must be asked for by group name; every
// other type number reads the first group.
std::int32_t ReadWindRotationTime(const char* parameters, int type) {
    return ExponentOr(Parsed(parameters, type == kRotateWind ? "Rotate" : nullptr), "Time");
}

std::int32_t ReadWindSwingTime(const char* parameters) {
    return ExponentOr(Parsed(parameters, "Speed"), "Time");
}

SPEED_RANGE ReadTypedSpeedRange(const char* text) {
    const std::string all = text != nullptr ? text : "";
    // "5...10" splits at index 1 into "5" and "10". Without dots, npos makes the first substr take
    // the whole text and upper stays unset.
    const std::size_t dots = all.find("...");
    SPEED_RANGE range;
    if (std::optional<double> lower = ReadNumber(all.substr(0, dots).c_str()))
        range.lower = *lower;
    if (dots != std::string::npos)
        if (std::optional<double> upper = ReadNumber(all.substr(dots + 3).c_str()))
            range.upper = *upper;
    return range;
}

std::string PeriodText(std::int32_t n) {
    const std::int32_t exponent = n < 0 ? 0 : (n > 31 ? 31 : n);
    // Unsigned, so that 2^31 ms fits. For example, n = 23 is 8388608 ms and shows as "2h 19m", 19
    // is 524288 ms and shows as "0h 8m", and 18 is 262144 ms and shows as "4m 22.144s".
    const std::uint32_t p = std::uint32_t(1) << (static_cast<std::uint32_t>(exponent) & 31u);
    const std::uint32_t hours = p / 3600000u, rest = p % 3600000u, minutes = rest / 60000u;
    if (hours > 0 || minutes > 4)
        return Whole(hours) + "h " + Whole(minutes) + "m";
    return Whole(minutes) + "m " + Fixed((rest % 60000u) * 0.001, 3) + "s";
}

}  // namespace UI
