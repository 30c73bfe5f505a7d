#pragma once

// The arena options' numbers: lengths kept in metres and speeds in metres
// per second, shown in metric or imperial units by the player's metric
// preference (read at each conversion), whole numbers rounded as the value
// plus 0.499 with the fraction dropped. Numbers are read and written in the
// C locale whatever the language setting.

#include <optional>

#include "core/text/strings.h"

namespace UI {

inline constexpr double kFeetPerMetre = 3.28084;
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kMilesPerKilometre = 0.6213712;
// The value an option edit holds while its text has no number.
inline constexpr double kNoNumber = -123456.0;

// Game texts of the units.
inline constexpr int kMetresText = 2141, kFeetText = 2142;
inline constexpr int kMetresPerSecondText = 2143, kFeetPerMinuteText = 2144;
inline constexpr int kKmPerHourText = 2145, kMilesPerHourText = 2146;

bool MetricUnits();
// value + 0.499, the fraction dropped, within the int range (NaN: 0).
int ShownWhole(double value);
// The number at the start of text ("%lg" in the C locale: blanks, a sign,
// a decimal or exponent form, "inf"); none for text without one or NaN.
std::optional<double> ReadNumber(const char* text);
CORE::STRING WholeText(int value);

// A length as shown: metres or feet.
int ShownLength(double metres);
// A typed whole number of the shown unit in metres.
double TypedLengthMetres(int shown);
// "<n> <unit>": metres per second or feet per minute.
CORE::STRING ClimbSpeedText(double metresPerSecond);
// "<n> <unit>": kilometres or miles per hour.
CORE::STRING TravelSpeedText(double metresPerSecond);

}  // namespace UI
