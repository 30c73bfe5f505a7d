/*
 * Edits the date, time, location, wind, clouds and rain of the current game definition, writing
 * accepted changes straight into it. Controls that depend on others reach them through the page:
 * the wind box decides how the wind fields read and write the parameter string, and the clouds box
 * decides which cloud fields are open. LoadValue corrects a stored value where needed and shows
 * it, while the change handlers store a new one. The constructor loads the controls in order of
 * dependence and then takes a snapshot; the destructor compares against it and passes changed
 * weather to the running mission.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "arena_setup/options/arena_options.h"
#include "arena_setup/options/option_units.h"
#include "base/interfaces.h"
#include "defs/game_def.h"
#include "dialogs/controls/list_box.h"
#include "files/fatal_report.h"
#include "files/game_texts.h"
#include "mission/core/mission_runtime.h"
#include "world/atmosphere/world_weather.h"

namespace UI {
namespace {

constexpr int kRowHeight = 27;
// First column: labels 118 wide at x 41, controls 70 wide at three places.
constexpr int kLeftX = 41, kLeftLabelWidth = 118, kSmallWidth = 70, kZoneWidth = 210;
// The boxes join without gaps: 41 + 118 = 159, then 70 more for each of the next two. The time
// zone box is 210 wide and so spans all three.
constexpr int kLeftBox1 = 159, kLeftBox2 = 229, kLeftBox3 = 299;
// Second column: labels and controls 164 wide.
constexpr int kRightX = 417, kRightWidth = 164, kRightBox = 581;
// Rows 34 apart from y 142; the location, clouds and rain 20 further down.
constexpr int Row(int n) {
    return 142 + 34 * n;
}
// The row after Row(4) would be at 312; the extra 20 gives 332.
constexpr int kLatitudeY = 332, kLongitudeY = 366;
// Four cloud rows start at 332, so the next would be at 468; the extra 20 puts rain at 488.
constexpr int kCloudsY = 332, kRainY = 488;

// The first and last year limit single steps. The home and end years are jump targets inside that
// range, not its ends.
constexpr int kFirstYear = 1935, kLastYear = 2005, kHomeYear = 1940, kEndYear = 1945;
constexpr int kHighestHeight = 7000, kLayeredLowestHeight = 1000, kNoNumberHeight = 1000;
constexpr int kNoNumberDensity = 50;
constexpr int kNoClouds = 0, kParticleClouds = 1, kLayeredClouds = 2;

std::string Int(int value) {
    return WholeText(value).c_str();
}

// The box must be filled first, since the index is checked against its list. An index of -1, or
// one past the end, leaves nothing selected.
void SelectIfInList(ARENA_OPTION_CONTROLS::COMBO_BOX_& box, int index) {
    if (index >= 0 && index < box.list->Count())
        box.Select(index, 0);
    else
        box.ClearSelection();
}

// The caller passes its own line, so the report points at the failed check and not at this helper.
// FatalError must not return, as this function is declared noreturn.
[[noreturn]] void WeatherFatal(int line, const char* what, int type) {
    GAME::SetErrorPlace(__FILE__, line, __DATE__);
    GAME::FatalError("OPTIONS_MN_DIALOG::WEATHER::%s : type==%d", what, type);
}

std::int32_t ClampedWhole(double v) {
    // Only NaN differs from itself. It and values beyond 32 bits are handled before the cast,
    // which is undefined for them.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    // The lowest value is written as a difference because 2147483648 does not fit an int literal.
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(v);  // towards zero
}

}  // namespace

int DaysInMonth(int month, int year) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        // February, and also a month number outside 1 to 12. The century rule gives 29 days for
        // 2000 and 28 for 1900.
        default: {
            const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
            return leap ? 29 : 28;
        }
    }
}

// Holds just the values that make up the weather: a change of date, time, speeds or location does
// not count as one. A new weather value has to be added here and in WeatherDiffers, or an edit of
// it would not reach the mission.
WEATHER_SNAPSHOT TakeWeatherSnapshot(const GAME_DEF& d) {
    return {d.windName,        d.windParam,       d.cloudsType, d.cloudsDensity,
            d.cloudsMinHeight, d.cloudsMaxHeight, d.rain};
}

bool WeatherDiffers(const WEATHER_SNAPSHOT& a, const WEATHER_SNAPSHOT& b) {
    return a.windName != b.windName || a.windParam != b.windParam || a.cloudsType != b.cloudsType ||
           a.cloudsDensity != b.cloudsDensity || a.cloudsMinHeight != b.cloudsMinHeight ||
           a.cloudsMaxHeight != b.cloudsMaxHeight || a.rain != b.rain;
}

GAME_DEF& ARENA_OPTIONS::WEATHER::Definition() {
    // Looked up on each call rather than kept, so the controls follow whichever definition is
    // current.
    if (GAME_DEF* current = CurrentGameDef())
        return *current;
    // The dialog opens inside an arena; without one the page edits a default.
    static GAME_DEF fallback;
    // A static object, so edits made without a current definition last from one page to the next.
    return fallback;
}

// --- the page's control kinds ---

ARENA_OPTIONS::WEATHER::LABEL::LABEL(int textId, int x, int y, int width) {
    SetCaption(GAME::GameText(textId));
    MoveTo(x, y);
    SetSize(width, kRowHeight);
}

// Sets only the place and size. The page loads the value later, once its other controls exist,
// because some LoadValue methods use them.
ARENA_OPTIONS::WEATHER::PAGE_SPIN::PAGE_SPIN(WEATHER& p, int x, int y) : page(p) {
    MoveTo(x, y);
    SetSize(kSmallWidth, kRowHeight);
}

// value is a reference into the definition. It may be given a number just outside its range, which
// LoadValue then corrects: the day after 31 is stored as 32 for a moment and wrapped to 1.
int ARENA_OPTIONS::WEATHER::PAGE_SPIN::Stepped(std::int32_t& value, std::int32_t to) {
    value = to;
    LoadValue();
    return 1;
}

ARENA_OPTIONS::WEATHER::PAGE_CHOICE::PAGE_CHOICE(WEATHER& p, int x, int y, int width) : page(p) {
    MoveTo(x, y);
    SetSize(width, kRowHeight);
}

// -1 stands for no selection, also while the box has no list.
int ARENA_OPTIONS::WEATHER::PAGE_CHOICE::Selected() const {
    return list != nullptr ? list->selected : -1;
}

// --- date and time ---

void ARENA_OPTIONS::WEATHER::DateTYPE::LoadValue() {
    GAME_DEF& d = Definition();
    // Wraps instead of clamping, which lets the steps run past either end: 0 becomes the last day
    // of the month, and a day beyond the end becomes 1. Going from 31 March to April therefore
    // shows 1, not 30.
    const int days = DaysInMonth(d.month, d.year);
    if (d.day < 1)
        d.day = days;
    else if (d.day > days)
        d.day = 1;
    SetText(Int(d.day).c_str());
}

int ARENA_OPTIONS::WEATHER::DateTYPE::StepUp() {
    return Stepped(Definition().day, Definition().day + 1);
}
int ARENA_OPTIONS::WEATHER::DateTYPE::StepDown() {
    return Stepped(Definition().day, Definition().day - 1);
}
int ARENA_OPTIONS::WEATHER::DateTYPE::JumpHome() {
    return Stepped(Definition().day, 1);
}
int ARENA_OPTIONS::WEATHER::DateTYPE::JumpEnd() {
    return Stepped(Definition().day, DaysInMonth(Definition().month, Definition().year));
}

void ARENA_OPTIONS::WEATHER::MonthTYPE::LoadValue() {
    std::vector<std::string> names;
    for (int month = 1; month <= 12; ++month) names.emplace_back(GAME::GameText(kMonthTexts + month - 1));
    FillItems(*this, names);
    // Months are stored as 1 to 12, while the list counts from 0.
    SelectIfInList(*this, Definition().month - 1);
}

int ARENA_OPTIONS::WEATHER::MonthTYPE::OnSelChange(int index) {
    Definition().month = index + 1;
    // The new month can be shorter, so the day is checked against it again.
    page.Date.LoadValue();
    return 1;
}

void ARENA_OPTIONS::WEATHER::YearTYPE::LoadValue() {
    SetText(Int(Definition().year).c_str());
}

int ARENA_OPTIONS::WEATHER::YearTYPE::StepUp() {
    const int y = Definition().year;
    // Stops at the last year instead of wrapping: 2005 stays 2005.
    return Stepped(Definition().year, y >= kLastYear ? kLastYear : y + 1);
}
int ARENA_OPTIONS::WEATHER::YearTYPE::StepDown() {
    const int y = Definition().year;
    return Stepped(Definition().year, y <= kFirstYear ? kFirstYear : y - 1);
}
int ARENA_OPTIONS::WEATHER::YearTYPE::JumpHome() {
    return Stepped(Definition().year, kHomeYear);
}
int ARENA_OPTIONS::WEATHER::YearTYPE::JumpEnd() {
    return Stepped(Definition().year, kEndYear);
}

void ARENA_OPTIONS::WEATHER::HoursTYPE::LoadValue() {
    const int h = Definition().hour;
    // Turns the stored 0 to 23 into a twelve-hour clock: 0 shows as 12, 12 as 12 and 15 as 3. The
    // half of the day is shown by the AM_PM box.
    SetText(Int(h == 0 ? 12 : (h <= 12 ? h : h - 12)).c_str());
}

// Each step stays in the half of the day the hour was in.
int ARENA_OPTIONS::WEATHER::HoursTYPE::StepUp() {
    const int h = Definition().hour;
    const bool morning = h < 12;
    int to = h + 1;
    // 11 steps to 0 and 23 steps to 12, so both halves run round their own twelve hours.
    if (morning && to == 12)
        to = 0;
    else if (!morning && to == 24)
        to = 12;
    return Stepped(Definition().hour, to);
}
int ARENA_OPTIONS::WEATHER::HoursTYPE::StepDown() {
    const int h = Definition().hour;
    const bool morning = h < 12;
    int to = h - 1;
    // The reverse: 0 steps to 11 and 12 steps to 23.
    if (morning && to == -1)
        to = 11;
    else if (!morning && to == 11)
        to = 23;
    return Stepped(Definition().hour, to);
}
int ARENA_OPTIONS::WEATHER::HoursTYPE::JumpHome() {
    return Stepped(Definition().hour, 0);
}
int ARENA_OPTIONS::WEATHER::HoursTYPE::JumpEnd() {
    return Stepped(Definition().hour, 6);
}

void ARENA_OPTIONS::WEATHER::MinutesTYPE::LoadValue() {
    GAME_DEF& d = Definition();
    // 60 becomes 0 and -1 becomes 59, with no carry into the hour.
    if (d.minute < 0)
        d.minute = 59;
    else if (d.minute > 59)
        d.minute = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(d.minute));
    SetText(text);
}

int ARENA_OPTIONS::WEATHER::MinutesTYPE::StepUp() {
    return Stepped(Definition().minute, Definition().minute + 1);
}
int ARENA_OPTIONS::WEATHER::MinutesTYPE::StepDown() {
    return Stepped(Definition().minute, Definition().minute - 1);
}
int ARENA_OPTIONS::WEATHER::MinutesTYPE::JumpHome() {
    return Stepped(Definition().minute, 0);
}
int ARENA_OPTIONS::WEATHER::MinutesTYPE::JumpEnd() {
    return Stepped(Definition().minute, 30);
}

void ARENA_OPTIONS::WEATHER::AM_PMTYPE::LoadValue() {
    FillItems(*this, {GAME::GameText(kMorningText), GAME::GameText(kAfternoonText)});
    SelectIfInList(*this, Definition().hour > 11 ? 1 : 0);
}

int ARENA_OPTIONS::WEATHER::AM_PMTYPE::OnSelChange(int index) {
    GAME_DEF& d = Definition();
    // The hour moves only when it lies in the other half, so choosing the shown item again changes
    // nothing. 9 becomes 21 and 12 becomes 0; the hour text reads the same before and after, so
    // the hours need no reload.
    if (index == 1 && d.hour < 12)
        d.hour += 12;
    else if (index == 0 && d.hour > 11)
        d.hour -= 12;
    return 1;
}

// --- time zone and speeds ---

void ARENA_OPTIONS::WEATHER::TimeZoneTYPE::LoadValue() {
    const int zone = Definition().timeZone;
    std::vector<std::string> texts;
    // With no matching text the first item is shown, but the stored zone stays untouched.
    int matched = 0;
    for (int i = 0; i < kTimeZoneCount; ++i) {
        const char* text = GAME::GameText(kTimeZoneTexts + i);
        // An empty text ends the list early, so there may be fewer than kTimeZoneCount items.
        if (*text == '\0')
            break;
        int hours = 0, minutes = 0;
        // The zone is stored in minutes: 330 splits into 5 and 30 and matches "5:30". A text not
        // in that form is listed but cannot match. Because texts are added without gaps, i is also
        // the list index.
        if (std::sscanf(text, "%d:%d", &hours, &minutes) == 2 && hours == zone / 60 && minutes == zone % 60)
            matched = i;
        texts.emplace_back(text);
    }
    FillItems(*this, texts);
    SelectIfInList(*this, matched);
}

// Works from the chosen text, not its index: "5:30" gives 5 * 60 + 30 = 330. Without a colon the
// minutes are 0, and an index outside the list stores 0.
int ARENA_OPTIONS::WEATHER::TimeZoneTYPE::OnSelChange(int index) {
    int hours = 0, minutes = 0;
    if (index >= 0 && index < list->Count()) {
        const CORE::STRING text = list->GetSelectedText();
        if (std::sscanf(text.c_str(), "%d", &hours) == 1)
            if (const char* colon = std::strchr(text.c_str(), ':'))
                std::sscanf(colon + 1, "%d", &minutes);
    }
    Definition().timeZone = hours * 60 + minutes;
    return 1;
}

// The member pointer decides which speed of the definition is edited, so one class serves both
// speeds. The value found when the page opens is remembered, since it may not be among the listed
// speeds.
ARENA_OPTIONS::WEATHER::SPEED_CHOICE::SPEED_CHOICE(WEATHER& p, int y, float GAME_DEF::*s)
    : PAGE_CHOICE(p, kLeftBox1, y, kSmallWidth), speed(s), remembered(Definition().*s) {}

void ARENA_OPTIONS::WEATHER::SPEED_CHOICE::LoadValue() {
    const float value = Definition().*speed;
    std::vector<std::string> texts;
    int selected = -1;
    bool rememberedListed = false;
    for (int i = 1; i <= 10; ++i) {
        texts.push_back(Int(i));
        if (value == static_cast<float>(i))
            selected = i - 1;
        if (remembered == static_cast<float>(i))
            rememberedListed = true;
    }
    // A remembered speed such as 2.5 becomes an eleventh item and stays in the list after another
    // is chosen, so the player can return to it. It is selected when the current speed is none of
    // 1 to 10. If the remembered speed is a listed one, there is no eleventh item.
    if (!rememberedListed) {
        texts.push_back(GText(static_cast<double>(remembered)));
        if (selected < 0)
            selected = 10;
    }
    FillItems(*this, texts);
    SelectIfInList(*this, selected);
}

int ARENA_OPTIONS::WEATHER::SPEED_CHOICE::OnSelChange(int index) {
    // Items 0 to 9 stand for speeds 1 to 10; the item after them gives back the remembered speed
    // exactly, not as read from its rounded text.
    Definition().*speed = index < 10 ? static_cast<float>(index + 1) : remembered;
    return 1;
}

ARENA_OPTIONS::WEATHER::TimeSpeedTYPE::TimeSpeedTYPE(WEATHER& p, int y)
    : SPEED_CHOICE(p, y, &GAME_DEF::timeSpeed) {}
ARENA_OPTIONS::WEATHER::NightSpeedTYPE::NightSpeedTYPE(WEATHER& p, int y)
    : SPEED_CHOICE(p, y, &GAME_DEF::nightSpeed) {}

// --- location ---

ARENA_OPTIONS::WEATHER::ANGLE_EDIT::ANGLE_EDIT(WEATHER& p, int y, float GAME_DEF::*a, bool lon)
    : page(p), angle(a), longitude(lon) {
    MoveTo(kLeftBox1, y);
    SetSize(kSmallWidth, kRowHeight);
}

void ARENA_OPTIONS::WEATHER::ANGLE_EDIT::LoadValue() {
    float& v = Definition().*angle;
    // NaN fails every range test below, so it has to be replaced first.
    if (std::isnan(v))
        v = 0.0f;
    if (longitude) {
        // -180 and 180 name the same meridian, and just the positive form is kept. The allowed
        // range is thus above -180 up to and including 180.
        if (v > 180.0f || v <= -180.0f)
            v = 180.0f;
    } else if (v > 90.0f) {
        v = 90.0f;
    } else if (v < -90.0f) {
        v = -90.0f;
    }
    // The text shows the size alone; the sign appears in the hemisphere box beside it.
    SetText(FixedText(std::fabs(static_cast<double>(v)), 2).c_str());
    MoveCaretToEnd();
}

int ARENA_OPTIONS::WEATHER::ANGLE_EDIT::OnChanged() {
    if (const std::optional<double> typed = ReadNumber(GetText().c_str())) {
        // The sign comes from the hemisphere box, and a typed minus is ignored: "-45" with the
        // first item selected stores 45, and "45" with the second stores -45.
        const HEMISPHERE_CHOICE& side = longitude ? static_cast<HEMISPHERE_CHOICE&>(page.Longitude_)
                                                  : static_cast<HEMISPHERE_CHOICE&>(page.Latitude_);
        const double size = std::fabs(*typed);
        const double limited = size > 1000.0 ? 1000.0 : size;  // beyond any clamp below
        Definition().*angle = static_cast<float>(side.Selected() == 1 ? -limited : limited);
    }
    // Runs without a number too, which puts the stored angle back in the field. After a number it
    // applies the limits, so a latitude of 95 becomes 90.
    LoadValue();
    return 1;
}

ARENA_OPTIONS::WEATHER::LatitudeTYPE::LatitudeTYPE(WEATHER& p, int y)
    : ANGLE_EDIT(p, y, &GAME_DEF::latitude, false) {}
ARENA_OPTIONS::WEATHER::LongitudeTYPE::LongitudeTYPE(WEATHER& p, int y)
    : ANGLE_EDIT(p, y, &GAME_DEF::longitude, true) {}

ARENA_OPTIONS::WEATHER::HEMISPHERE_CHOICE::HEMISPHERE_CHOICE(WEATHER& p, int y, float GAME_DEF::*a, int first)
    : PAGE_CHOICE(p, kLeftBox2, y, kSmallWidth), angle(a), firstText(first) {}

void ARENA_OPTIONS::WEATHER::HEMISPHERE_CHOICE::LoadValue() {
    // The two texts must have consecutive ids, the one for positive angles first.
    FillItems(*this, {GAME::GameText(firstText), GAME::GameText(firstText + 1)});
    const float v = Definition().*angle;
    // An angle of 0 belongs to the first item.
    SelectIfInList(*this, v < 0.0f || std::isnan(v) ? 1 : 0);
}

int ARENA_OPTIONS::WEATHER::HEMISPHERE_CHOICE::OnSelChange(int index) {
    float& v = Definition().*angle;
    // Takes the size first, so choosing the same side twice does not flip the sign. The edit shows
    // sizes only and needs no reload.
    v = index == 1 ? -std::fabs(v) : std::fabs(v);
    return 1;
}

ARENA_OPTIONS::WEATHER::Latitude_TYPE::Latitude_TYPE(WEATHER& p, int y)
    : HEMISPHERE_CHOICE(p, y, &GAME_DEF::latitude, kNorthText) {}
ARENA_OPTIONS::WEATHER::Longitude_TYPE::Longitude_TYPE(WEATHER& p, int y)
    : HEMISPHERE_CHOICE(p, y, &GAME_DEF::longitude, kEastText) {}

// --- wind ---

namespace {
// The order is the order of the list items, and the index must agree with the wind type constants,
// because WindType returns the selected index.
constexpr const char* kWindNames[] = {"Constant", "RotateConstant", "Rotate"};
}

ARENA_OPTIONS::WEATHER::WindTYPE::WindTYPE(WEATHER& p, int y) : PAGE_CHOICE(p, kRightBox, y, kRightWidth) {}

void ARENA_OPTIONS::WEATHER::WindTYPE::LoadValue() {
    FillItems(*this, {GAME::GameText(kConstantWindText), GAME::GameText(kRotateConstantWindText),
                      GAME::GameText(kRotateWindText)});
    // Selected first as the answer for a name not in the table. The name in the definition is left
    // alone in that case.
    SelectIfValid(0);
    const CORE::STRING& name = Definition().windName;
    for (int i = 0; i < 3; ++i)
        if (name == kWindNames[i]) {
            SelectIfValid(i);
            break;
        }
}

// The string takes the new type's form at once, from the values shown, so
// the speed and periods carry over to the new model.
int ARENA_OPTIONS::WEATHER::WindTYPE::OnSelChange(int index) {
    if (index >= 0 && index < 3) {
        Definition().windName = kWindNames[index];
        // Must come before the reloads below, which parse windParam by the type now selected;
        // until it is rewritten, the string still has the old type's form.
        page.WriteWindSettings(index);
    }
    page.WindDir.LoadValue();
    page.WindSpeed.LoadValue();
    page.WindRot.LoadValue();
    page.WindOsc.LoadValue();
    return 1;
}

int ARENA_OPTIONS::WEATHER::WindType() const {
    return Wind.Selected();
}

ARENA_OPTIONS::WEATHER::WindSpeedTYPE::WindSpeedTYPE(WEATHER& p, int y) : page(p) {
    MoveTo(kRightBox, y);
    SetSize(kRightWidth, kRowHeight);
}

void ARENA_OPTIONS::WEATHER::WindSpeedTYPE::LoadValue() {
    const char* parameters = Definition().windParam.c_str();
    const int type = page.WindType();
    // Two types have a single speed, so the upper one is marked unset and the field shows one
    // number. With nothing selected in the wind box the field stays as it was.
    if (type == kConstantWind || type == kRotateConstantWind) {
        SetSpeedRange(ReadWindSpeed(parameters), kUnsetSpeed);
    } else if (type == kRotateWind) {
        const SPEED_RANGE range = ReadWindSpeedRange(parameters);
        SetSpeedRange(range.lower, range.upper);
    }
}

// The base class fills lower and upper in m/s from the text; this then makes them fit the wind
// type. The order of steps matters: limits first, then the rules of the type, then showing, then
// writing, as WriteWindSettings reads the fields that SetSpeedRange sets.
int ARENA_OPTIONS::WEATHER::WindSpeedTYPE::OnChanged() {
    KM_PER_HOUR_EDIT::OnChanged();
    double l = lower, u = upper;
    if (l < 0.0)  // the unset speed too
        l = 0.0;
    // The unset mark is left out here because the type decides below what it means.
    if (u < 0.0 && u != kUnsetSpeed)
        u = l;
    if (l > kMaxWindSpeed)
        l = kMaxWindSpeed;
    if (u > kMaxWindSpeed)
        u = kMaxWindSpeed;
    const int type = page.WindType();
    if (type == kConstantWind || type == kRotateConstantWind) {
        u = kUnsetSpeed;
    } else if (type == kRotateWind) {
        // One typed speed makes a range with equal ends, and a range typed backwards is turned
        // round: "20...10" becomes 10 to 20.
        if (u == kUnsetSpeed)
            u = l;
        if (u < l)
            std::swap(l, u);
    } else {
        GAME::SetErrorPlace(__FILE__, __LINE__, __DATE__);
        GAME::FatalError("OPTIONS_MN_DIALOG::WEATHER::WindSpeedTYPE::ValueChange() : wind type ==%d", type);
    }
    SetSpeedRange(l, u);
    page.WriteWindSettings();
    return 1;
}

ARENA_OPTIONS::WEATHER::WindDirTYPE::WindDirTYPE(WEATHER& p, int y) : page(p) {
    MoveTo(kRightBox, y);
    SetSize(kRightWidth, kRowHeight);
}

void ARENA_OPTIONS::WEATHER::WindDirTYPE::LoadValue() {
    // Just the constant wind has a direction. For the other types the field is blanked, but value
    // is not assigned, so WriteWindSettings can still use the last direction when the constant
    // type is chosen again.
    const bool on = page.WindType() == kConstantWind;
    Enable(on ? 1 : 0);
    if (on)
        SetValue(ReadWindDirection(Definition().windParam.c_str()));
    else
        SetText("");
    page.WindDirPromptTYPE.Enable(on ? 1 : 0);
}

int ARENA_OPTIONS::WEATHER::WindDirTYPE::OnChanged() {
    const double kept = ReadWindDirection(Definition().windParam.c_str());
    DEGREES_EDIT::OnChanged();
    // Text without a number (or beyond any angle) keeps the direction.
    const double typed = value == kNoNumber || !std::isfinite(value) ? kept : value;
    // Drops the fraction and whole turns: 725.9 becomes 5. The sign survives, so -90.5 becomes
    // -90.
    SetValue(std::fmod(std::trunc(typed), 360.0));
    page.WriteWindSettings();
    return 1;
}

// Switching off clears the text but leaves exponent alone, so the period comes back with a wind
// type that uses it.
void ARENA_OPTIONS::WEATHER::EXPONENT_SPIN::Show(bool on, std::int32_t e) {
    Enable(on ? 1 : 0);
    if (on) {
        exponent = e;
        SetText(PeriodText(e).c_str());
    } else {
        SetText("");
    }
}

int ARENA_OPTIONS::WEATHER::EXPONENT_SPIN::Step(std::int32_t to) {
    // The order is needed: WriteWindSettings takes the new exponent into the string, and LoadValue
    // then reads it back from there. Loading first would bring back the old period.
    exponent = to;
    page.WriteWindSettings();
    LoadValue();
    return 1;
}

int ARENA_OPTIONS::WEATHER::EXPONENT_SPIN::StepUp() {
    // Holds at the highest value, unlike the day and minute spins, which wrap.
    return Step(exponent + 1 > kHighestWindTime ? kHighestWindTime : exponent + 1);
}
int ARENA_OPTIONS::WEATHER::EXPONENT_SPIN::StepDown() {
    return Step(exponent - 1 < kLowestWindTime ? kLowestWindTime : exponent - 1);
}
int ARENA_OPTIONS::WEATHER::EXPONENT_SPIN::JumpHome() {
    return Step(kLowestWindTime);
}
int ARENA_OPTIONS::WEATHER::EXPONENT_SPIN::JumpEnd() {
    return Step(kHighestWindTime);
}

void ARENA_OPTIONS::WEATHER::WindRotTYPE::LoadValue() {
    LoadType(page.WindType());
}

void ARENA_OPTIONS::WEATHER::WindRotTYPE::LoadType(int type) {
    // The range test relies on the type constants being in ascending order. It also stops on -1,
    // so a wind type must be selected before this control loads.
    if (type < kConstantWind || type > kRotateWind)
        WeatherFatal(__LINE__, "WindRotTYPE::Init()", type);
    // Both turning types have a rotation time. For the constant wind the control passes its own
    // exponent back and is disabled together with its label.
    const bool on = type != kConstantWind;
    Show(on, on ? ReadWindRotationTime(Definition().windParam.c_str(), type) : exponent);
    page.WindRotPromptTYPE.Enable(on ? 1 : 0);
}

void ARENA_OPTIONS::WEATHER::WindOscTYPE::LoadValue() {
    LoadType(page.WindType());
}

void ARENA_OPTIONS::WEATHER::WindOscTYPE::LoadType(int type) {
    if (type < kConstantWind || type > kRotateWind)
        WeatherFatal(__LINE__, "WindOscTYPE::Init()", type);
    // The swing time belongs to the last wind type alone.
    const bool on = type == kRotateWind;
    Show(on, on ? ReadWindSwingTime(Definition().windParam.c_str()) : exponent);
    page.WindOscPromptTYPE.Enable(on ? 1 : 0);
}

void ARENA_OPTIONS::WEATHER::WriteWindSettings() {
    WriteWindSettings(WindType());
}

// Builds the parameter string from the values in the wind controls, not from the old string, which
// is how they survive a change of type. The type is a parameter so that WindTYPE can pass the
// index it was just given.
void ARENA_OPTIONS::WEATHER::WriteWindSettings(int type) {
    WIND_SETTINGS settings;
    settings.lower = WindSpeed.lower == kUnsetSpeed ? 0.0 : WindSpeed.lower;
    // Without an upper speed the range closes on the lower one: a constant 5 m/s becomes 5 to 5
    // when the type changes to a range.
    settings.upper = WindSpeed.upper == kUnsetSpeed ? settings.lower : WindSpeed.upper;
    // A direction never shown (the edit was off) comes from the string.
    settings.direction = ClampedWhole(
        WindDir.value == kNoNumber ? ReadWindDirection(Definition().windParam.c_str()) : WindDir.value);
    settings.swingTime = WindOsc.exponent;
    settings.rotationTime = WindRot.exponent;
    // No text comes back for a type that cannot be written; that ends the program instead of
    // storing a broken string.
    const std::optional<std::string> text = WindSettingsText(type, settings);
    if (!text.has_value())
        WeatherFatal(__LINE__, "WriteWindSettings()", type);
    Definition().windParam = text->c_str();
}

// --- clouds and rain ---

ARENA_OPTIONS::WEATHER::CloudsTYPE::CloudsTYPE(WEATHER& p, int y)
    : PAGE_CHOICE(p, kRightBox, y, kRightWidth) {}

void ARENA_OPTIONS::WEATHER::CloudsTYPE::LoadValue() {
    FillItems(*this, {GAME::GameText(kNoCloudsText), GAME::GameText(kCloudsText),
                      GAME::GameText(kLayeredCloudsText)});
    GAME_DEF& d = Definition();
    // A type outside the list is changed in the definition as well, so the fields that depend on
    // it see the corrected value.
    if (d.cloudsType < 0 || d.cloudsType >= list->Count())
        d.cloudsType = kNoClouds;
    SelectIfInList(*this, d.cloudsType);
}

int ARENA_OPTIONS::WEATHER::CloudsTYPE::OnSelChange(int index) {
    // Stored before the reloads, because density and rain look at the definition. The lower height
    // reloads before the upper one, which is raised to it if needed.
    Definition().cloudsType = index;
    page.CloudsDens.LoadValue();
    page.CloudsMinH.LoadValue();
    page.CloudsMaxH.LoadValue();
    page.Rain.LoadValue();
    return 1;
}

ARENA_OPTIONS::WEATHER::CloudsDensTYPE::CloudsDensTYPE(WEATHER& p, int y) : page(p) {
    MoveTo(kRightBox, y);
    SetSize(kRightWidth, kRowHeight);
}

void ARENA_OPTIONS::WEATHER::CloudsDensTYPE::LoadValue() {
    GAME_DEF& d = Definition();
    // Only particle clouds have a density to edit. The other types show a fixed 0 or 100 in a
    // disabled field, and the stored density is kept for a later return.
    if (d.cloudsType == kParticleClouds) {
        if (d.cloudsDensity < 0 || d.cloudsDensity > 100)
            d.cloudsDensity = 0;
        SetValue(d.cloudsDensity);
        Enable(1);
    } else {
        SetValue(d.cloudsType < kParticleClouds ? 0.0 : 100.0);
        Enable(0);
    }
}

int ARENA_OPTIONS::WEATHER::CloudsDensTYPE::OnChanged() {
    PERCENT_EDIT::OnChanged();
    // Text without a number stores 50. The definition holds whole percents, so 62.7 is stored as
    // 62.
    double v = value == kNoNumber ? kNoNumberDensity : value;
    if (v < 0.0)
        v = 0.0;
    if (v > 100.0)
        v = 100.0;
    SetValue(v);
    Definition().cloudsDensity = static_cast<std::int32_t>(v);
    return 1;
}

// Keeps a reference to its label so that the two are enabled and disabled together.
ARENA_OPTIONS::WEATHER::HEIGHT_EDIT::HEIGHT_EDIT(WEATHER& p, int y, LABEL& l) : page(p), label(l) {
    MoveTo(kRightBox, y);
    SetSize(kRightWidth, kRowHeight);
}

// More than a test: without clouds it also blanks the field and disables it with its label, so a
// caller that gets true has nothing left to show.
bool ARENA_OPTIONS::WEATHER::HEIGHT_EDIT::NoClouds() {
    if (page.Clouds.Selected() != kNoClouds)
        return false;
    SetText("");
    Enable(0);
    label.Enable(0);
    return true;
}

void ARENA_OPTIONS::WEATHER::HEIGHT_EDIT::ShowHeight(std::int32_t height) {
    SetValue(height);
    Enable(1);
    label.Enable(1);
}

std::int32_t ARENA_OPTIONS::WEATHER::HEIGHT_EDIT::TypedHeight() {
    METERS_EDIT::OnChanged();
    // The limits run from weakest to strongest: no number gives 1000, a negative height 0, layered
    // clouds need at least 1000, and 7000 is the top. With layered clouds 500 becomes 1000, and
    // 9000 becomes 7000.
    double v = noNumber != 0 ? kNoNumberHeight : metres;
    if (v < 0.0)
        v = 0.0;
    if (page.Clouds.Selected() == kLayeredClouds && v < kLayeredLowestHeight)
        v = kLayeredLowestHeight;
    if (v > kHighestHeight)
        v = kHighestHeight;
    SetValue(v);
    return static_cast<std::int32_t>(v);
}

void ARENA_OPTIONS::WEATHER::CloudsMinHTYPE::LoadValue() {
    GAME_DEF& d = Definition();
    // Done before the early return, so a negative height is corrected even when there are no
    // clouds; the other limits wait until there are some.
    if (d.cloudsMinHeight < 0)
        d.cloudsMinHeight = 0;
    if (NoClouds())
        return;
    if (page.Clouds.Selected() == kLayeredClouds && d.cloudsMinHeight < kLayeredLowestHeight)
        d.cloudsMinHeight = kLayeredLowestHeight;
    if (d.cloudsMinHeight > kHighestHeight)
        d.cloudsMinHeight = kHighestHeight;
    ShowHeight(d.cloudsMinHeight);
}

int ARENA_OPTIONS::WEATHER::CloudsMinHTYPE::OnChanged() {
    GAME_DEF& d = Definition();
    d.cloudsMinHeight = TypedHeight();
    // The height just typed wins: a lower height of 3000 above an upper one of 2000 moves both to
    // 3000. The other field is refreshed through LoadValue, not its change handler, so the two do
    // not call each other in turn.
    if (d.cloudsMaxHeight < d.cloudsMinHeight) {
        d.cloudsMaxHeight = d.cloudsMinHeight;
        page.CloudsMaxH.LoadValue();
    }
    return 1;
}

void ARENA_OPTIONS::WEATHER::CloudsMaxHTYPE::LoadValue() {
    if (NoClouds())
        return;
    GAME_DEF& d = Definition();
    if (d.cloudsMaxHeight < 0)
        d.cloudsMaxHeight = 0;
    // Counts on the lower height being corrected already, which is why CloudsMinH loads first;
    // that one is at most 7000, so raising to it stays within the limit below.
    if (d.cloudsMaxHeight < d.cloudsMinHeight)
        d.cloudsMaxHeight = d.cloudsMinHeight;
    if (d.cloudsMaxHeight > kHighestHeight)
        d.cloudsMaxHeight = kHighestHeight;
    ShowHeight(d.cloudsMaxHeight);
}

int ARENA_OPTIONS::WEATHER::CloudsMaxHTYPE::OnChanged() {
    GAME_DEF& d = Definition();
    d.cloudsMaxHeight = TypedHeight();
    // The mirror of the lower field: an upper height of 2000 under a lower one of 3000 moves both
    // to 2000.
    if (d.cloudsMaxHeight < d.cloudsMinHeight) {
        d.cloudsMinHeight = d.cloudsMaxHeight;
        page.CloudsMinH.LoadValue();
    }
    return 1;
}

ARENA_OPTIONS::WEATHER::RainTYPE::RainTYPE(WEATHER& p, int y) : page(p) {
    MoveTo(kRightBox, y);
}

void ARENA_OPTIONS::WEATHER::RainTYPE::LoadValue() {
    const GAME_DEF& d = Definition();
    // Rain can be set only with layered clouds. Under the other types the box shows unchecked, but
    // the stored rain is kept and appears again when layered clouds return.
    const bool on = d.cloudsType == kLayeredClouds;
    Enable(on ? 1 : 0);
    SetChecked(on && d.rain != 0 ? 1 : 0, 0);
}

int ARENA_OPTIONS::WEATHER::RainTYPE::OnCheckChanged(int state) {
    Definition().rain = state != 0 ? 1 : 0;
    return 1;
}

// --- the page ---

ARENA_OPTIONS::WEATHER::WEATHER()
    : PAGE("opt_weather.doc", "The Weather Screen.htm"),
      DatePromptTYPE(2211, kLeftX, Row(0), kLeftLabelWidth),
      Date(*this, kLeftBox1, Row(0)),
      Month(*this, kLeftBox2, Row(0), kSmallWidth),
      Year(*this, kLeftBox3, Row(0)),
      TimePromptTYPE(2212, kLeftX, Row(1), kLeftLabelWidth),
      Hours(*this, kLeftBox1, Row(1)),
      Minutes(*this, kLeftBox2, Row(1)),
      AM_PM(*this, kLeftBox3, Row(1), kSmallWidth),
      TimeZonePromptTYPE(2213, kLeftX, Row(2), kLeftLabelWidth),
      TimeZone(*this, kLeftBox1, Row(2), kZoneWidth),
      TimeSpeedPromptTYPE(2214, kLeftX, Row(3), kLeftLabelWidth),
      TimeSpeed(*this, Row(3)),
      NightSpeedPromptTYPE(2215, kLeftX, Row(4), kLeftLabelWidth),
      NightSpeed(*this, Row(4)),
      LatitudePromptTYPE(2216, kLeftX, kLatitudeY, kLeftLabelWidth),
      Latitude(*this, kLatitudeY),
      Latitude_(*this, kLatitudeY),
      LongitudePromptTYPE(2217, kLeftX, kLongitudeY, kLeftLabelWidth),
      Longitude(*this, kLongitudeY),
      Longitude_(*this, kLongitudeY),
      WindPromptTYPE(1884, kRightX, Row(0), kRightWidth),
      Wind(*this, Row(0)),
      WindSpeedPromptTYPE(1885, kRightX, Row(1), kRightWidth),
      WindSpeed(*this, Row(1)),
      WindDirPromptTYPE(1886, kRightX, Row(2), kRightWidth),
      WindDir(*this, Row(2)),
      WindRotPromptTYPE(1887, kRightX, Row(3), kRightWidth),
      WindRot(*this, kRightBox, Row(3)),
      WindOscPromptTYPE(2190, kRightX, Row(4), kRightWidth),
      WindOsc(*this, kRightBox, Row(4)),
      CloudsPromptTYPE(1888, kRightX, kCloudsY, kRightWidth),
      Clouds(*this, kCloudsY),
      CloudsDensPromptTYPE(1889, kRightX, kCloudsY + 34, kRightWidth),
      CloudsDens(*this, kCloudsY + 34),
      CloudsMinHPromptTYPE(1890, kRightX, kCloudsY + 68, kRightWidth),
      CloudsMinH(*this, kCloudsY + 68, CloudsMinHPromptTYPE),
      CloudsMaxHPromptTYPE(1891, kRightX, kCloudsY + 102, kRightWidth),
      CloudsMaxH(*this, kCloudsY + 102, CloudsMaxHPromptTYPE),
      RainPromptTYPE(1892, kRightX, kRainY, kRightWidth),
      Rain(*this, kRainY) {
    // Every control loads in page order (the wind box before the wind
    // controls, the clouds box before the cloud controls); the snapshot
    // comes after the loading's corrections, so they count as no change.
    for (SUBDIALOGS_RECORDER* control : std::initializer_list<SUBDIALOGS_RECORDER*>{
             &Date,       &Month,      &Year,       &Hours,      &Minutes,   &AM_PM,
             &TimeZone,   &TimeSpeed,  &NightSpeed, &Latitude,   &Latitude_, &Longitude,
             &Longitude_, &Wind,       &WindSpeed,  &WindDir,    &WindRot,   &WindOsc,
             &Clouds,     &CloudsDens, &CloudsMinH, &CloudsMaxH, &Rain})
        control->LoadValue();
    snapshot = TakeWeatherSnapshot(Definition());
}

// The definition already holds the edits; the running mission takes them over only here, once, as
// the page closes. Unchanged weather is not rebuilt.
ARENA_OPTIONS::WEATHER::~WEATHER() {
    if (WeatherChanged())
        ApplyWeatherToMission();
    snapshot = WEATHER_SNAPSHOT();
}

bool ARENA_OPTIONS::WEATHER::WeatherChanged() const {
    return WeatherDiffers(snapshot, TakeWeatherSnapshot(Definition()));
}

void ARENA_OPTIONS::WEATHER::ApplyWeatherToMission() const {
    // Tools and tests without a mission runtime have no mission to change.
    MISSION_RUNTIME* mission = GAME::Installed<MISSION_RUNTIME>();
    WORLD_WEATHER* weather = GAME::Installed<WORLD_WEATHER>();
    // The definition keeps the edits even when there is no running mission or no weather to
    // update.
    if (mission == nullptr || !mission->Exists() || weather == nullptr)
        return;
    const GAME_DEF& d = Definition();
    // Just the wind is handed over, as name and parameter string; RebuildWeather gets no values
    // from here.
    weather->ReplaceWind(d.windName.c_str(), d.windParam.c_str());
    weather->RebuildWeather();
}

}  // namespace UI
