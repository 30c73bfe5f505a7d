#pragma once

// The wind parameter string of the weather page, written and read as pure
// functions: the three forms by wind type, the speeds in metres per second
// with "%g", the direction in whole degrees, the exponents of the periods
// (2^n ms). Reading follows GAME::PARAM_STRING's groups and keys, so the
// page reads a string as the wind models do; numbers are read and written
// in the C locale, exponents as decimal whole numbers.

#include <cstdint>
#include <optional>
#include <string>

namespace UI {

// Wind types, the wind box's item indexes.
inline constexpr int kConstantWind = 0, kRotateConstantWind = 1, kRotateWind = 2;
// A speed that was not given.
inline constexpr double kUnsetSpeed = -1203400506.0;
// The highest speed the page takes (100 km/h).
inline constexpr double kMaxWindSpeed = 27.77777777777778;
// The exponent the spins start from and their range.
inline constexpr int kDefaultWindTime = 23, kLowestWindTime = 21, kHighestWindTime = 30;

struct WIND_SETTINGS {
    double lower = 0.0;
    double upper = kUnsetSpeed;
    std::int32_t direction = 0;
    std::int32_t swingTime = kDefaultWindTime;
    std::int32_t rotationTime = kDefaultWindTime;
};

struct SPEED_RANGE {
    double lower = kUnsetSpeed;
    double upper = kUnsetSpeed;
};

// "%g" in the C locale.
std::string GText(double value);
// The string of a wind type; none for a type outside 0..2.
std::optional<std::string> WindSettingsText(int type, const WIND_SETTINGS& settings);

// Speed of the first group (types 0 and 1); 0 without one.
double ReadWindSpeed(const char* parameters);
// Min and Max of the "Speed" group (type 2); Max missing gives Min, Min
// missing gives 0 to 0.
SPEED_RANGE ReadWindSpeedRange(const char* parameters);
// Dir of the first group; 0 without one.
double ReadWindDirection(const char* parameters);
// The rotation exponent: Time of the first group for type 1, of the
// "Rotate" group for type 2; kDefaultWindTime without one.
std::int32_t ReadWindRotationTime(const char* parameters, int type);
// The swing exponent: Time of the "Speed" group; kDefaultWindTime without one.
std::int32_t ReadWindSwingTime(const char* parameters);

// A typed speed or range "a...b" in the shown unit: the parts before and
// after the first "...", each a number or unset.
SPEED_RANGE ReadTypedSpeedRange(const char* text);

// 2^n ms as "%dh %dm", or "%dm %.3fs" below five minutes; n is clamped to 0..31.
std::string PeriodText(std::int32_t n);

}  // namespace UI
