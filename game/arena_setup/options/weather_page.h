#pragma once

// The weather page of the arena options dialog: the date, the 12-hour time,
// the time zone, day and night time speeds, latitude and longitude, the
// wind model with its speed or speed range, direction and periods, and the
// clouds with density, heights and rain. Every control reads and writes the
// current game definition directly; the wind is kept as the model name and
// the parameter string (weather_wind_string.h). The page takes a snapshot
// of the wind and clouds when built; destroyed with a change of them while
// a mission runs, it replaces the mission's wind and rebuilds the clouds.
// Included by arena_options.h after ARENA_OPTIONS.

#include <cstdint>
#include <string>

#include "arena_setup/options/weather_controls.h"
#include "core/text/strings.h"

struct GAME_DEF;

namespace UI {

// The wind and clouds of a definition, as the apply step compares them.
struct WEATHER_SNAPSHOT {
    CORE::STRING windName, windParam;
    std::int32_t cloudsType = 0, cloudsDensity = 0, cloudsMinHeight = 0, cloudsMaxHeight = 0, rain = 0;
};
WEATHER_SNAPSHOT TakeWeatherSnapshot(const GAME_DEF& definition);
bool WeatherDiffers(const WEATHER_SNAPSHOT& a, const WEATHER_SNAPSHOT& b);

// Days of a month (Gregorian leap years; a month outside 1..12 counts as February).
int DaysInMonth(int month, int year);

class ARENA_OPTIONS::WEATHER : public PAGE {
public:
    WEATHER();
    ~WEATHER() override;

    static constexpr int kMonthTexts = 2220, kNoMonthText = 1842;
    static constexpr int kMorningText = 2232, kAfternoonText = 2233;
    static constexpr int kNorthText = 2234, kSouthText = 2235, kEastText = 2236, kWestText = 2237;
    static constexpr int kTimeZoneTexts = 2500, kTimeZoneCount = 74;
    static constexpr int kConstantWindText = 1893, kRotateConstantWindText = 1894, kRotateWindText = 2200;
    static constexpr int kNoCloudsText = 1895, kCloudsText = 1896, kLayeredCloudsText = 1897;

    // The label of a row.
    class LABEL : public SUBDIALOGS<TEXT> {
    public:
        LABEL(int textId, int x, int y, int width);
    };
    // A spin of the page; the option's own loading shows the value.
    class PAGE_SPIN : public SUBDIALOGS<SPIN> {
    public:
        PAGE_SPIN(WEATHER& page, int x, int y);
        // The value changed by a step, then shown again.
        int Stepped(std::int32_t& value, std::int32_t to);
        WEATHER& page;
    };
    class PAGE_CHOICE : public SUBDIALOGS<COMBO_BOX_> {
    public:
        PAGE_CHOICE(WEATHER& page, int x, int y, int width);
        int Selected() const;
        WEATHER& page;
    };

    class DateTYPE : public PAGE_SPIN {
    public:
        using PAGE_SPIN::PAGE_SPIN;
        void LoadValue() override;
        int StepUp() override;
        int StepDown() override;
        int JumpHome() override;
        int JumpEnd() override;
    };
    class MonthTYPE : public PAGE_CHOICE {
    public:
        using PAGE_CHOICE::PAGE_CHOICE;
        void LoadValue() override;
        int OnSelChange(int index) override;
    };
    class YearTYPE : public PAGE_SPIN {
    public:
        using PAGE_SPIN::PAGE_SPIN;
        void LoadValue() override;
        int StepUp() override;
        int StepDown() override;
        int JumpHome() override;
        int JumpEnd() override;
    };
    class HoursTYPE : public PAGE_SPIN {
    public:
        using PAGE_SPIN::PAGE_SPIN;
        void LoadValue() override;
        int StepUp() override;
        int StepDown() override;
        int JumpHome() override;
        int JumpEnd() override;
    };
    class MinutesTYPE : public PAGE_SPIN {
    public:
        using PAGE_SPIN::PAGE_SPIN;
        void LoadValue() override;
        int StepUp() override;
        int StepDown() override;
        int JumpHome() override;
        int JumpEnd() override;
    };
    class AM_PMTYPE : public PAGE_CHOICE {
    public:
        using PAGE_CHOICE::PAGE_CHOICE;
        void LoadValue() override;
        int OnSelChange(int index) override;
    };
    class TimeZoneTYPE : public PAGE_CHOICE {
    public:
        using PAGE_CHOICE::PAGE_CHOICE;
        void LoadValue() override;
        int OnSelChange(int index) override;
    };
    // The day or night time speed: items 1 to 10, and one more for the
    // speed the definition had when the page was built when it is none of them.
    class SPEED_CHOICE : public PAGE_CHOICE {
    public:
        SPEED_CHOICE(WEATHER& page, int y, float GAME_DEF::*speed);
        void LoadValue() override;
        int OnSelChange(int index) override;
        float GAME_DEF::*speed;
        float remembered;
    };
    class TimeSpeedTYPE : public SPEED_CHOICE {
    public:
        TimeSpeedTYPE(WEATHER& page, int y);
    };
    class NightSpeedTYPE : public SPEED_CHOICE {
    public:
        NightSpeedTYPE(WEATHER& page, int y);
    };
    class HEMISPHERE_CHOICE;
    // Latitude or longitude as the absolute value; the sign from the box beside.
    class ANGLE_EDIT : public SUBDIALOGS<EDIT_BOX> {
    public:
        ANGLE_EDIT(WEATHER& page, int y, float GAME_DEF::*angle, bool longitude);
        void LoadValue() override;
        int OnChanged() override;
        WEATHER& page;
        float GAME_DEF::*angle;
        bool longitude;
    };
    class LatitudeTYPE : public ANGLE_EDIT {
    public:
        LatitudeTYPE(WEATHER& page, int y);
    };
    class LongitudeTYPE : public ANGLE_EDIT {
    public:
        LongitudeTYPE(WEATHER& page, int y);
    };
    class HEMISPHERE_CHOICE : public PAGE_CHOICE {
    public:
        HEMISPHERE_CHOICE(WEATHER& page, int y, float GAME_DEF::*angle, int firstText);
        void LoadValue() override;
        int OnSelChange(int index) override;
        float GAME_DEF::*angle;
        int firstText;
    };
    class Latitude_TYPE : public HEMISPHERE_CHOICE {
    public:
        Latitude_TYPE(WEATHER& page, int y);
    };
    class Longitude_TYPE : public HEMISPHERE_CHOICE {
    public:
        Longitude_TYPE(WEATHER& page, int y);
    };

    class WindTYPE : public PAGE_CHOICE {
    public:
        WindTYPE(WEATHER& page, int y);
        void LoadValue() override;
        int OnSelChange(int index) override;
    };
    class WindSpeedTYPE : public SUBDIALOGS<KM_PER_HOUR_EDIT> {
    public:
        WindSpeedTYPE(WEATHER& page, int y);
        void LoadValue() override;
        int OnChanged() override;
        WEATHER& page;
    };
    class WindDirTYPE : public SUBDIALOGS<DEGREES_EDIT> {
    public:
        WindDirTYPE(WEATHER& page, int y);
        void LoadValue() override;
        int OnChanged() override;
        WEATHER& page;
    };
    // The rotation or swing exponent, 21 to 30 by steps.
    class EXPONENT_SPIN : public PAGE_SPIN {
    public:
        using PAGE_SPIN::PAGE_SPIN;
        int StepUp() override;
        int StepDown() override;
        int JumpHome() override;
        int JumpEnd() override;
        void Show(bool on, std::int32_t exponent);
        std::int32_t exponent = kDefaultWindTime;

    private:
        int Step(std::int32_t to);
    };
    class WindRotTYPE : public EXPONENT_SPIN {
    public:
        using EXPONENT_SPIN::EXPONENT_SPIN;
        void LoadValue() override;
        // Loading for a wind type; fatal outside 0..2.
        void LoadType(int type);
    };
    class WindOscTYPE : public EXPONENT_SPIN {
    public:
        using EXPONENT_SPIN::EXPONENT_SPIN;
        void LoadValue() override;
        // Loading for a wind type; fatal outside 0..2.
        void LoadType(int type);
    };

    class CloudsTYPE : public PAGE_CHOICE {
    public:
        CloudsTYPE(WEATHER& page, int y);
        void LoadValue() override;
        int OnSelChange(int index) override;
    };
    class CloudsDensTYPE : public SUBDIALOGS<PERCENT_EDIT> {
    public:
        CloudsDensTYPE(WEATHER& page, int y);
        void LoadValue() override;
        int OnChanged() override;
        WEATHER& page;
    };
    class HEIGHT_EDIT : public SUBDIALOGS<METERS_EDIT> {
    public:
        HEIGHT_EDIT(WEATHER& page, int y, LABEL& label);
        WEATHER& page;
        LABEL& label;

    protected:
        // The typed height kept to 0..7000 (1000 up for layered clouds); 1000 without a number.
        std::int32_t TypedHeight();
        void ShowHeight(std::int32_t metres);
        bool NoClouds();
    };
    class CloudsMinHTYPE : public HEIGHT_EDIT {
    public:
        using HEIGHT_EDIT::HEIGHT_EDIT;
        void LoadValue() override;
        int OnChanged() override;
    };
    class CloudsMaxHTYPE : public HEIGHT_EDIT {
    public:
        using HEIGHT_EDIT::HEIGHT_EDIT;
        void LoadValue() override;
        int OnChanged() override;
    };
    class RainTYPE : public SUBDIALOGS<CHECK_BOX_> {
    public:
        RainTYPE(WEATHER& page, int y);
        void LoadValue() override;
        int OnCheckChanged(int state) override;
        WEATHER& page;
    };

    // The wind box's item: the type every wind control and the writer use.
    int WindType() const;
    // The parameter string of the controls' values for the wind type.
    void WriteWindSettings();
    // Fatal for a type outside 0..2.
    void WriteWindSettings(int type);
    static GAME_DEF& Definition();
    bool WeatherChanged() const;
    void ApplyWeatherToMission() const;

    LABEL DatePromptTYPE;
    DateTYPE Date;
    MonthTYPE Month;
    YearTYPE Year;
    LABEL TimePromptTYPE;
    HoursTYPE Hours;
    MinutesTYPE Minutes;
    AM_PMTYPE AM_PM;
    LABEL TimeZonePromptTYPE;
    TimeZoneTYPE TimeZone;
    LABEL TimeSpeedPromptTYPE;
    TimeSpeedTYPE TimeSpeed;
    LABEL NightSpeedPromptTYPE;
    NightSpeedTYPE NightSpeed;
    LABEL LatitudePromptTYPE;
    LatitudeTYPE Latitude;
    Latitude_TYPE Latitude_;
    LABEL LongitudePromptTYPE;
    LongitudeTYPE Longitude;
    Longitude_TYPE Longitude_;
    LABEL WindPromptTYPE;
    WindTYPE Wind;
    LABEL WindSpeedPromptTYPE;
    WindSpeedTYPE WindSpeed;
    LABEL WindDirPromptTYPE;
    WindDirTYPE WindDir;
    LABEL WindRotPromptTYPE;
    WindRotTYPE WindRot;
    LABEL WindOscPromptTYPE;
    WindOscTYPE WindOsc;
    LABEL CloudsPromptTYPE;
    CloudsTYPE Clouds;
    LABEL CloudsDensPromptTYPE;
    CloudsDensTYPE CloudsDens;
    LABEL CloudsMinHPromptTYPE;
    CloudsMinHTYPE CloudsMinH;
    LABEL CloudsMaxHPromptTYPE;
    CloudsMaxHTYPE CloudsMaxH;
    LABEL RainPromptTYPE;
    RainTYPE Rain;
    SUBDIALOG_END End;

    // Taken when built, after the loading's corrections.
    WEATHER_SNAPSHOT snapshot;
};

}  // namespace UI
