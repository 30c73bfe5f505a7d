/*
 * Checks the weather page of the arena options: date and clock, time zone, time speeds, position,
 * wind and clouds. Its controls write to the current game definition at once, so a test sets
 * fields there, opens the page, works a control and reads the fields back. Opening can itself
 * correct values outside their range. A field changed behind an open page is shown again after the
 * control's LoadValue. The last group closes the dialog with a mission running and compares the
 * weather operations that this asks for.
 */
#include "arena_setup/options/weather_page.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "arena_setup/tests/arena_setup_fixture.h"
#include "arena_setup/tests/options_window.h"
#include "dialogs/controls/list_box.h"
#include "mission/testing/fake_mission_runtime.h"
#include "testing/fatal_throws.h"
#include "world/atmosphere/world_weather.h"

namespace {

using ARENA_SETUP_TESTS::ARENA_SETUP_FIXTURE;
using ARENA_SETUP_TESTS::OpenOptions;
using WEATHER = UI::ARENA_OPTIONS::WEATHER;

// The weather operations the page's apply step asks for, in order.
struct RECORDING_WEATHER : WORLD_WEATHER {
    void FreeWind(float& x, float& north) override { x = north = 0.0f; }
    float WindStrengthLimit() override { return 0.0f; }
    VECTOR3 WindAt(const VECTOR3&) override { return VECTOR3{0, 0, 0}; }
    void SetWindClock(std::uint32_t) override {}
    bool InClouds(const VECTOR3&) override { return false; }
    float ViewRangeFactor() override { return 6.0f; }
    void ReplaceWind(const char* name, const char* parameters) override {
        // Both texts are joined as C strings, so neither may be null.
        calls.push_back(std::string("wind ") + name + " " + parameters);
    }
    void RebuildWeather() override { calls.push_back("rebuild"); }
    void SetCloudsVisible(bool) override {}
    std::vector<std::string> calls;
};

class WeatherPage : public ARENA_SETUP_FIXTURE {
protected:
    void SetUp() override {
        ARENA_SETUP_FIXTURE::SetUp();
        // Shown, so the controls' enabling is their own, not the hidden page's.
        UI::ArenaOptionsState().lastPageType = std::type_index(typeid(WEATHER));
    }
    static GAME_DEF& Def() { return *CurrentGameDef(); }
    // Opens a new dialog and returns a reference into it, so a page must be fetched again after
    // CloseAllDialogs.
    static WEATHER& Open() { return OpenOptions().body.weather; }
    static int Selected(const UI::ARENA_OPTION_CONTROLS::COMBO_BOX_& box) { return box.list->selected; }
    // Stands for typing: the control takes the text over in OnChanged, not in SetText.
    static void Type(UI::EDIT_BOX& edit, const char* text) {
        edit.SetText(text);
        edit.OnChanged();
    }
    // The real texts in place of the numbered ones (the time-zone pairs).
    static void UseRealTexts() {
        GAME::FreeGameTexts();
        GAME::LoadGameTexts();
    }
};

TEST_F(WeatherPage, TheCalendarWrapsDaysStepsYearsAndShowsTwelveHours) {
    // A day past the end of its month becomes 1 and day 0 becomes the last day. April has 30 days,
    // so 31 gives 1; 1900 is no leap year, so 29 February gives 1 as well.
    const struct {
        int day, month, year;
        const char* shown;
    } days[] = {{31, 4, 1941, "1"}, {0, 2, 1944, "29"}, {0, 2, 1943, "28"}, {29, 2, 1900, "1"}};
    for (const auto& c : days) {
        Def().day = c.day, Def().month = c.month, Def().year = c.year;
        EXPECT_EQ(Open().Date.GetText(), c.shown) << c.day << "/" << c.month << "/" << c.year;
        UI::CloseAllDialogs();
    }

    Def().day = 31, Def().month = 1, Def().year = 1943;
    WEATHER& w = Open();
    // Item 1 is February. Day 31 does not exist there and wraps to 1; it is not cut to 28.
    w.Month.Select(1, 1);
    EXPECT_EQ(Def().month, 2);
    EXPECT_EQ(Def().day, 1);
    EXPECT_EQ(w.Date.GetText(), "1");
    w.Date.JumpEnd();
    EXPECT_EQ(w.Date.GetText(), "28");

    // A year beyond the list is left alone by a step, while the jumps go to the ends of the list,
    // 1940 and 1945.
    Def().year = 2005;
    w.Year.StepUp();
    EXPECT_EQ(Def().year, 2005);
    w.Year.JumpEnd();
    EXPECT_EQ(w.Year.GetText(), "1945");
    w.Year.JumpHome();
    EXPECT_EQ(Def().year, 1940);
    UI::CloseAllDialogs();

    // Hours 0 and 12 both show as 12, so just the AM/PM box tells midnight from noon.
    const struct {
        int hour;
        const char* shown;
        int afternoon;
    } hours[] = {{0, "12", 0}, {12, "12", 1}, {23, "11", 1}, {5, "5", 0}};
    for (const auto& c : hours) {
        Def().hour = c.hour;
        WEATHER& page = Open();
        EXPECT_EQ(page.Hours.GetText(), c.shown) << c.hour;
        EXPECT_EQ(Selected(page.AM_PM), c.afternoon) << c.hour;
        UI::CloseAllDialogs();
    }
}

TEST_F(WeatherPage, HourAndMinuteStepsStayInTheirHalfAndWrap) {
    // The hour wraps inside its half of the day: 11 goes up to 0 and 23 up to 12, so stepping
    // never switches AM and PM.
    const struct {
        int from;
        bool up;
        int to;
    } steps[] = {{11, true, 0}, {23, true, 12}, {12, false, 23}, {0, false, 11}, {5, true, 6}};
    WEATHER& w = Open();
    for (const auto& s : steps) {
        Def().hour = s.from;
        s.up ? w.Hours.StepUp() : w.Hours.StepDown();
        EXPECT_EQ(Def().hour, s.to) << s.from << (s.up ? " up" : " down");
    }
    Def().hour = 5;
    // The hour was set behind the page, so the box must load it before it is used. Choosing PM
    // then adds 12 to the hour, and choosing AM takes them off again.
    w.AM_PM.LoadValue();
    w.AM_PM.Select(1, 1);
    EXPECT_EQ(Def().hour, 17);
    w.AM_PM.Select(0, 1);
    EXPECT_EQ(Def().hour, 5);

    Def().minute = 0;
    // Single steps use all sixty minutes and wrap between 0 and 59, but JumpEnd goes to 30.
    w.Minutes.StepDown();
    EXPECT_EQ(Def().minute, 59);
    w.Minutes.StepUp();
    EXPECT_EQ(Def().minute, 0);
    EXPECT_EQ(w.Minutes.GetText(), "00");
    w.Minutes.JumpEnd();
    EXPECT_EQ(w.Minutes.GetText(), "30");
}

TEST_F(WeatherPage, TheSpinsStepByTheirKeysAndButtons) {
    Def().day = 10, Def().month = 3, Def().year = 1941;
    WEATHER& w = Open();
    // The rows build on each other, starting from day 10. The first three codes step up and the
    // next two step down; 0x47 goes to day 1, 0x4F to the month's last day, and 0xBF leads from 31
    // to 1.
    const struct {
        int code;
        int day;
    } keys[] = {{0x48, 11}, {0xC0, 12}, {0x4D, 13}, {0x50, 12}, {0xC2, 11}, {0x47, 1}, {0x4F, 31}, {0xBF, 1}};
    for (const auto& k : keys) {
        w.Date.OnKeyDown(k.code, 1);
        EXPECT_EQ(Def().day, k.day) << k.code;
    }
    w.Date.OnKeyDown(0x48, 0);
    EXPECT_EQ(Def().day, 1) << "a key-up does not step";
    // The buttons are placed at the right edge by the draw.
    w.Date.Draw();
    const UI::RECT up = w.Date.up.ScreenRect(), down = w.Date.down.ScreenRect();
    w.Date.OnLeftButtonDown(up.left + 2, up.top + 2);
    w.Date.OnLeftButtonUp(up.left + 2, up.top + 2);
    EXPECT_EQ(Def().day, 2);
    // No release follows this press, and the day has already changed: the step belongs to the
    // press. The release above added no second step.
    w.Date.OnLeftButtonDown(down.left + 2, down.bottom - 2);
    EXPECT_EQ(Def().day, 1);
}

TEST_F(WeatherPage, TimeZonesMatchTheirTextsPairsAndStoreTheChosenOne) {
    UseRealTexts();
    // Zones are minutes, split by division and remainder, both of which keep the sign: -210 / 60
    // is -3 and the remainder is -30, which gives "-3:-30".
    const struct {
        int zone;
        const char* begins;
    } zones[] = {{180, "3:00"}, {30, "0:30"}, {-210, "-3:-30"}, {0, "0:00"}};
    for (const auto& z : zones) {
        Def().timeZone = z.zone;
        WEATHER& w = Open();
        // The real texts go on after the time, so just their beginning is compared.
        EXPECT_EQ(w.TimeZone.GetText().Left(static_cast<int>(std::string(z.begins).size())), z.begins)
            << z.zone;
        UI::CloseAllDialogs();
    }
    Def().timeZone = 7;
    WEATHER& w = Open();
    EXPECT_EQ(w.TimeZone.list->Count(), 74);
    // A zone that matches no item shows the first one.
    EXPECT_EQ(Selected(w.TimeZone), 0);
    EXPECT_EQ(Def().timeZone, 7) << "loading keeps an unmatched zone";
    // Goes through the whole list, because the zone stored by Select must lead LoadValue back to
    // the same item.
    for (int i = 0; i < w.TimeZone.list->Count(); ++i) {
        w.TimeZone.Select(i, 1);
        const int chosen = Def().timeZone;
        w.TimeZone.LoadValue();
        EXPECT_EQ(Selected(w.TimeZone), i) << "each item comes back to itself, zone " << chosen;
    }
}

TEST_F(WeatherPage, AnOtherSpeedGetsAnEleventhItemTakenAtEachBuild) {
    Def().timeSpeed = 2.5f;
    Def().nightSpeed = 2.0f;
    {
        WEATHER& w = Open();
        // The ten fixed items do not contain 2.5, so it is added as item 10. The night speed 2.0
        // is among them and adds nothing.
        ASSERT_EQ(w.TimeSpeed.list->Count(), 11);
        EXPECT_EQ(Selected(w.TimeSpeed), 10);
        EXPECT_EQ(w.TimeSpeed.GetText(), "2.5");
        EXPECT_EQ(w.NightSpeed.list->Count(), 10);
        EXPECT_EQ(Selected(w.NightSpeed), 1);
        w.TimeSpeed.Select(2, 1);
        EXPECT_EQ(Def().timeSpeed, 3.0f);
        // The extra item keeps its own speed, so 2.5 returns although the definition holds 3 by
        // now.
        w.TimeSpeed.Select(10, 1);
        EXPECT_EQ(Def().timeSpeed, 2.5f);
        UI::CloseAllDialogs();
    }
    Def().timeSpeed = 7.25f;
    WEATHER& w = Open();
    EXPECT_EQ(w.TimeSpeed.GetText(), "7.25") << "another arena's speed, not the first one's";
    w.TimeSpeed.Select(0, 1);
    w.TimeSpeed.Select(10, 1);
    EXPECT_EQ(Def().timeSpeed, 7.25f);
}

TEST_F(WeatherPage, LatitudeAndLongitudeTakeTheirSignFromTheHemisphere) {
    WEATHER& w = Open();
    // Item 0 is the positive hemisphere and item 1 the negative one. The box shows the size
    // without a sign, so a typed minus is ignored and -45 is stored as 45.
    w.Latitude_.Select(0, 1);
    Type(w.Latitude, "-45");
    EXPECT_EQ(Def().latitude, 45.0f);
    EXPECT_EQ(w.Latitude.GetText(), "45.00");
    w.Latitude_.Select(1, 1);
    EXPECT_EQ(Def().latitude, -45.0f);
    // The size is limited to 90 before the hemisphere gives it the sign, hence -90.
    Type(w.Latitude, "100");
    EXPECT_EQ(Def().latitude, -90.0f);
    EXPECT_EQ(w.Latitude.GetText(), "90.00");
    Type(w.Latitude, "north");
    EXPECT_EQ(Def().latitude, -90.0f) << "text without a number keeps the value";
    UI::CloseAllDialogs();

    // -180 and 180 are the same meridian; opening the page stores the positive form, which belongs
    // to item 0.
    Def().longitude = -180.0f;
    WEATHER& again = Open();
    EXPECT_EQ(Def().longitude, 180.0f);
    EXPECT_EQ(again.Longitude.GetText(), "180.00");
    EXPECT_EQ(Selected(again.Longitude_), 0);
}

TEST_F(WeatherPage, TheDefaultWindShowsItsConstantSpeedAndDirection) {
    for (int metric : {1, 0}) {
        GameConfig().metric = metric;
        UseDefinition({});
        WEATHER& w = Open();
        EXPECT_EQ(w.Wind.GetText(), "T1893");
        // The default speed of 2.3 m/s is 8.28 km/h or 5.14 mph, shown with one decimal.
        EXPECT_EQ(w.WindSpeed.GetText(), metric != 0 ? "8.3" : "5.1");
        EXPECT_EQ(w.WindDir.GetText(), "180");
        // The two spins have different types, so they are cast to their common base to share one
        // loop. A constant wind has no periods, so both are disabled and empty.
        for (WEATHER::EXPONENT_SPIN* spin : {static_cast<WEATHER::EXPONENT_SPIN*>(&w.WindRot),
                                             static_cast<WEATHER::EXPONENT_SPIN*>(&w.WindOsc)}) {
            EXPECT_EQ(spin->enabled, 0);
            EXPECT_EQ(spin->GetText(), "");
        }
        UI::CloseAllDialogs();
    }
}

TEST_F(WeatherPage, TypedSpeedsAndDirectionsWriteTheParameterString) {
    WEATHER& w = Open();
    // Speeds are typed in km/h and written in m/s: 10 / 3.6 is 2.77778. The limit of 100 applies
    // to the shown unit, so 500 is written as 27.7778.
    Type(w.WindSpeed, "10");
    EXPECT_EQ(Def().windParam, "(Speed=2.77778,Dir=180)");
    EXPECT_EQ(w.WindSpeed.GetText(), "10.0");
    Type(w.WindSpeed, "500");
    EXPECT_EQ(w.WindSpeed.GetText(), "100.0");
    EXPECT_EQ(Def().windParam, "(Speed=27.7778,Dir=180)");
    Type(w.WindSpeed, "20...10");
    EXPECT_EQ(w.WindSpeed.GetText(), "20.0") << "type 0 keeps the lower speed only";
    // Text without a number sets the speed to 0, whereas the directions below keep their old
    // value.
    Type(w.WindSpeed, "gale");
    EXPECT_EQ(Def().windParam, "(Speed=0,Dir=180)");

    const struct {
        const char* typed;
        const char* written;
    } directions[] = {{"370", "Dir=10"},
                      {"-90", "Dir=-90"},
                      {"-400", "Dir=-40"},
                      {"east", "Dir=-40"},
                      {"1e400", "Dir=-40"}};
    for (const auto& d : directions) {
        Type(w.WindDir, d.typed);
        EXPECT_NE(std::string(Def().windParam.c_str()).find(d.written), std::string::npos)
            << d.typed << " gave " << Def().windParam.c_str();
    }
}

TEST_F(WeatherPage, TheRotatingWindTakesASpeedRangeAndBothPeriods) {
    Def().windName = "Rotate";
    // The times are exponents of two in milliseconds. 2^22 ms is about 4194 s, shown as 1h 9m, and
    // 2^25 ms is 9h 19m. The speeds 2 and 8 m/s appear as 7.2 and 28.8 km/h.
    Def().windParam = "Speed(Min=2,Max=8,Time=22),Rotate(Time=25)";
    WEATHER& w = Open();
    EXPECT_EQ(Selected(w.Wind), 2);
    EXPECT_EQ(w.WindSpeed.GetText(), "7.2...28.8");
    EXPECT_EQ(w.WindOsc.GetText(), "1h 9m");
    EXPECT_EQ(w.WindRot.GetText(), "9h 19m");
    EXPECT_EQ(w.WindDir.enabled, 0);
    EXPECT_EQ(w.WindDir.GetText(), "");

    // Here both speeds count, so they are put in order before they are written.
    Type(w.WindSpeed, "20...10");
    EXPECT_EQ(w.WindSpeed.GetText(), "10.0...20.0");
    EXPECT_EQ(Def().windParam, "Speed(Min=2.77778,Max=5.55556,Time=22),Rotate(Time=25)");
    // A single speed serves as both ends of the range.
    Type(w.WindSpeed, "15");
    EXPECT_EQ(w.WindSpeed.GetText(), "15.0...15.0");

    // The type with one speed takes over the lower end, 15 / 3.6 = 4.16667, and has no swing
    // period.
    w.Wind.Select(1, 1);
    EXPECT_EQ(Def().windName, "RotateConstant");
    w.WindRot.JumpEnd();
    EXPECT_EQ(Def().windParam, "(Speed=4.16667,Time=30)");
    EXPECT_EQ(w.WindRot.GetText(), "298h 15m");
    w.WindRot.JumpHome();
    // A further step down at the low end leaves 21 and does not wrap to 30.
    w.WindRot.StepDown();
    EXPECT_EQ(w.WindRot.exponent, 21);
    EXPECT_EQ(w.WindOsc.enabled, 0);
}

TEST_F(WeatherPage, TheFatalPathsNameTheirPlaceAndType) {
    WEATHER& w = Open();
    // While this object lives, a fatal error is thrown as FATAL_RAISED, so it must exist before
    // the calls below. The message texts are compared literally and do not follow the class names
    // used here.
    TESTING::FATAL_THROWS fatal;
    try {
        w.WriteWindSettings(3);
        FAIL() << "no fatal error";
    } catch (const TESTING::FATAL_RAISED& e) {
        EXPECT_NE(std::string(e.what()).find("OPTIONS_MN_DIALOG::WEATHER::WriteWindSettings() : type==3"),
                  std::string::npos)
            << e.what();
    }
    try {
        w.WindRot.LoadType(5);
        FAIL() << "no fatal error";
    } catch (const TESTING::FATAL_RAISED& e) {
        EXPECT_NE(std::string(e.what()).find("OPTIONS_MN_DIALOG::WEATHER::WindRotTYPE::Init() : type==5"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(WeatherPage, CloudTypesEnableAndLimitDensityHeightsAndRain) {
    Def().cloudsType = 1;
    Def().cloudsDensity = 150;
    Def().cloudsMinHeight = 500;
    Def().cloudsMaxHeight = 800;
    Def().rain = 1;
    WEATHER& w = Open();
    // A density outside 0 to 100 found while loading becomes 0; when typed, 150 is cut to 100 and
    // text without a number gives 50.
    EXPECT_EQ(Def().cloudsDensity, 0);
    EXPECT_EQ(w.CloudsDens.GetText(), "0");
    EXPECT_EQ(w.Rain.enabled, 0);
    EXPECT_EQ(w.Rain.checked, 0);
    Type(w.CloudsDens, "150");
    EXPECT_EQ(Def().cloudsDensity, 100);
    Type(w.CloudsDens, "thick");
    EXPECT_EQ(Def().cloudsDensity, 50);

    // Type 2 shows full density and locks it, and raises the heights 500 and 800 to 1000. The rain
    // box is enabled again and shows the flag that the definition kept all along.
    w.Clouds.Select(2, 1);
    EXPECT_EQ(w.CloudsDens.GetText(), "100");
    EXPECT_EQ(w.CloudsDens.enabled, 0);
    EXPECT_EQ(Def().cloudsMinHeight, 1000);
    EXPECT_EQ(Def().cloudsMaxHeight, 1000);
    EXPECT_EQ(w.Rain.enabled, 1);
    EXPECT_EQ(w.Rain.checked, 1);

    w.Clouds.Select(0, 1);
    EXPECT_EQ(w.CloudsMinH.GetText(), "");
    EXPECT_EQ(w.CloudsMaxH.enabled, 0);
    EXPECT_EQ(w.CloudsMinHPromptTYPE.enabled, 0);
    EXPECT_EQ(w.CloudsDens.GetText(), "0");
    EXPECT_EQ(w.Rain.enabled, 0);
    EXPECT_EQ(w.Rain.checked, 0);
    EXPECT_EQ(Def().rain, 1) << "the flag is kept";

    w.Clouds.Select(1, 1);
    Def().cloudsMinHeight = 2000;
    w.CloudsMinH.LoadValue();
    // The height just typed wins: a maximum of 300 pulls the minimum down from 2000 to 300.
    Type(w.CloudsMaxH, "300");
    EXPECT_EQ(Def().cloudsMaxHeight, 300);
    EXPECT_EQ(Def().cloudsMinHeight, 300);
    EXPECT_EQ(w.CloudsMinH.GetText(), "300");
    // Text without a number gives 1000, and the maximum of 300 has to rise with it.
    Type(w.CloudsMinH, "high");
    EXPECT_EQ(Def().cloudsMinHeight, 1000);
    EXPECT_EQ(Def().cloudsMaxHeight, 1000);
    // The box uses the unit in force when it is read: 10000 ft is stored as 3048 m.
    GameConfig().metric = 0;
    Type(w.CloudsMaxH, "10000");
    EXPECT_EQ(Def().cloudsMaxHeight, 3048);
    EXPECT_EQ(w.CloudsMaxH.GetText(), "10000");
}

class WeatherApply : public WeatherPage {
protected:
    void SetUp() override {
        WeatherPage::SetUp();
        // The flag is read at each question, so a test can end the mission by clearing it.
        mission.missionExists = [this] { return missionRuns; };
    }
    bool missionRuns = true;
    RECORDING_WEATHER weather;
    GAME_TESTING::FAKE_MISSION_RUNTIME mission;
    GAME_TESTING::SCOPED_INTERFACE<WORLD_WEATHER> weatherScope{weather};
    GAME_TESTING::SCOPED_INTERFACE<MISSION_RUNTIME> missionScope{mission};
};

TEST_F(WeatherApply, OnlyAChangedWindOrCloudCoverReachesTheRunningMission) {
    Open().Date.StepUp();
    UI::CloseAllDialogs();
    EXPECT_TRUE(weather.calls.empty()) << "a date alone";

    Def().cloudsType = 1;
    Def().cloudsDensity = 150;  // corrected while loading: no change
    Open();
    UI::CloseAllDialogs();
    EXPECT_TRUE(weather.calls.empty());

    // A changed cloud density sends the unchanged wind too: the wind is replaced first and the
    // weather rebuilt after it.
    Type(Open().CloudsDens, "40");
    UI::CloseAllDialogs();
    EXPECT_EQ(weather.calls, (std::vector<std::string>{"wind Constant (Speed=2.3,Dir=180)", "rebuild"}));

    weather.calls.clear();
    Def().windName = "Nothing";  // no model of that name: stored as none
    Type(Open().WindSpeed, "36");
    UI::CloseAllDialogs();
    // The name goes out as the definition holds it, though no wind model bears it; 36 km/h is
    // written as 10.
    EXPECT_EQ(weather.calls, (std::vector<std::string>{"wind Nothing (Speed=10,Dir=180)", "rebuild"}));

    weather.calls.clear();
    missionRuns = false;
    Type(Open().WindSpeed, "72");
    UI::CloseAllDialogs();
    EXPECT_TRUE(weather.calls.empty()) << "without a mission";
}

}  // namespace
