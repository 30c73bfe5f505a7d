/*
 * Checks the text functions behind the wind controls: writing the parameter string of a wind type,
 * reading its values back, splitting a typed speed range and showing a period. The writer and the
 * readers must agree on the form of each type, since that string is what carries the settings.
 * Number formatting and the length of months are checked here too. The functions are called
 * directly, with no page or world.
 */
#include "arena_setup/options/weather_wind_string.h"

#include <gtest/gtest.h>

#include "arena_setup/options/weather_page.h"

namespace {

using UI::kUnsetSpeed;

TEST(WeatherWindString, EachTypeWritesItsFormAndAnUnknownTypeNone) {
    // One set of values serves all types and the type picks its fields: 0 takes the lower speed
    // and the direction, 1 the lower speed and the rotation time, 2 both speeds and both times.
    UI::WIND_SETTINGS s;
    s.lower = 10.0 / 3.6;
    s.upper = 500.0 / 3.6;
    s.direction = -90;
    s.swingTime = 22;
    s.rotationTime = 25;
    EXPECT_EQ(UI::WindSettingsText(0, s), "(Speed=2.77778,Dir=-90)");
    EXPECT_EQ(UI::WindSettingsText(1, s), "(Speed=2.77778,Time=25)");
    EXPECT_EQ(UI::WindSettingsText(2, s), "Speed(Min=2.77778,Max=138.889,Time=22),Rotate(Time=25)");
    EXPECT_FALSE(UI::WindSettingsText(3, s).has_value());
    EXPECT_FALSE(UI::WindSettingsText(-1, s).has_value());
    // No fixed buffer: any numbers fit.
    s.lower = -1.5e300;
    s.upper = 1e-300;
    s.swingTime = INT32_MIN;
    EXPECT_EQ(UI::WindSettingsText(2, s), "Speed(Min=-1.5e+300,Max=1e-300,Time=-2147483648),Rotate(Time=25)");
}

TEST(WeatherWindString, GTextFollowsPrintfsGeneralForm) {
    // Six significant digits are kept, so 1234567 loses its last one. Below 0.0001 the exponent
    // form takes over.
    const struct {
        double value;
        const char* text;
    } cases[] = {{2.3, "2.3"},         {27.77777777777778, "27.7778"}, {0.0, "0"},
                 {100000.0, "100000"}, {1234567.0, "1.23457e+06"},     {0.0001, "0.0001"},
                 {0.00001, "1e-05"}};
    for (const auto& c : cases) EXPECT_EQ(UI::GText(c.value), c.text) << c.value;
}

TEST(WeatherWindString, ReadersTakeTheKeysOfTheirGroupsAsTheWindModelsDo) {
    const char* const constant = "(Speed=2.3,Dir=180)";
    EXPECT_DOUBLE_EQ(UI::ReadWindSpeed(constant), 2.3);
    EXPECT_DOUBLE_EQ(UI::ReadWindDirection(constant), 180.0);
    // The string has no Time key, so the default is returned.
    EXPECT_EQ(UI::ReadWindRotationTime(constant, 1), UI::kDefaultWindTime);

    EXPECT_EQ(UI::ReadWindRotationTime("(Speed=5,Time=27)", 1), 27);
    EXPECT_EQ(UI::ReadWindRotationTime("(Speed=5,Time=010)", 1), 10) << "decimal, not octal";

    const char* const rotate = "Speed(Min=2,Max=8,Time=22),Rotate(Time=25)";
    EXPECT_EQ(UI::ReadWindSpeedRange(rotate).lower, 2.0);
    EXPECT_EQ(UI::ReadWindSpeedRange(rotate).upper, 8.0);
    EXPECT_EQ(UI::ReadWindSwingTime(rotate), 22);
    // Type 2 has two Time keys; the rotation time must come from the Rotate group, not the 22 of
    // the Speed group.
    EXPECT_EQ(UI::ReadWindRotationTime(rotate, 2), 25);

    const UI::SPEED_RANGE noMax = UI::ReadWindSpeedRange("Speed(Min=3,Time=22)");
    EXPECT_EQ(noMax.lower, 3.0);
    // Without Max the range closes on its lower end.
    EXPECT_EQ(noMax.upper, 3.0);
    // Without a speed the model's default 0, never a speed read before.
    EXPECT_EQ(UI::ReadWindSpeed("(Dir=90)"), 0.0);
    EXPECT_EQ(UI::ReadWindSpeed(""), 0.0);
    // A Speed key inside a nameless group is not a Speed group, so the range reader finds nothing.
    EXPECT_EQ(UI::ReadWindSpeedRange(constant).lower, 0.0);
    EXPECT_EQ(UI::ReadWindSpeedRange(constant).upper, 0.0);
    EXPECT_EQ(UI::ReadWindDirection("(Speed=1)"), 0.0);
    EXPECT_EQ(UI::ReadWindSwingTime(nullptr), UI::kDefaultWindTime);
}

TEST(WeatherWindString, TypedRangesSplitAtTheFirstThreeDots) {
    // The ends come back as typed, unsorted, and a part without a number is kUnsetSpeed. The
    // checks below compare with ==, so that marker must not be NaN.
    const struct {
        const char* text;
        double lower, upper;
    } cases[] = {
        {"20...10", 20.0, 10.0},  // "20." must not swallow a dot
        {"15", 15.0, kUnsetSpeed},      {"20.", 20.0, kUnsetSpeed},     {" 7.5 ... 9", 7.5, 9.0},
        {"...5", kUnsetSpeed, 5.0},     {"1e1...x", 10.0, kUnsetSpeed}, {"fast", kUnsetSpeed, kUnsetSpeed},
        {"", kUnsetSpeed, kUnsetSpeed},
    };
    for (const auto& c : cases) {
        const UI::SPEED_RANGE r = UI::ReadTypedSpeedRange(c.text);
        EXPECT_EQ(r.lower, c.lower) << c.text;
        EXPECT_EQ(r.upper, c.upper) << c.text;
    }
}

TEST(WeatherWindString, PeriodTextOfEveryExponentTheSpinsReachAndBeyond) {
    // The period is 2^n milliseconds with the remainder cut off: 2^21 ms is 2097 s, shown as 0h
    // 34m. From 19 on hours are shown, below that minutes and seconds. Exponents are limited to 0
    // to 31, so 40 reads like 31 and -3 like 0.
    const struct {
        int n;
        const char* text;
    } cases[] = {{21, "0h 34m"},   {22, "1h 9m"},    {23, "2h 19m"},   {24, "4h 39m"},
                 {25, "9h 19m"},   {26, "18h 38m"},  {27, "37h 16m"},  {28, "74h 33m"},
                 {29, "149h 7m"},  {30, "298h 15m"}, {19, "0h 8m"},    {18, "4m 22.144s"},
                 {0, "0m 0.001s"}, {31, "596h 31m"}, {40, "596h 31m"}, {-3, "0m 0.001s"}};
    for (const auto& c : cases) EXPECT_EQ(UI::PeriodText(c.n), c.text) << c.n;
}

TEST(WeatherWindString, DaysInMonthFollowTheGregorianCalendar) {
    // Century years are leap years only when divisible by 400, so 2000 has the extra day and 1900
    // has not. The months 0 and 13 get the length of February.
    const struct {
        int month, year, days;
    } cases[] = {{2, 1944, 29}, {2, 1943, 28},  {2, 1900, 28}, {2, 2000, 29}, {4, 1941, 30},
                 {1, 1941, 31}, {12, 1941, 31}, {0, 1944, 29}, {13, 1943, 28}};
    for (const auto& c : cases)
        EXPECT_EQ(UI::DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

}  // namespace
