#pragma once

// The world's clock as the mission keeps it: made from the game
// definition's date, time of day and speeds when a mission starts (online
// once a session), advanced on its timer to the calendar second since 1900,
// its five current values handed with the two sky values to the world. The
// clock itself belongs to the weather (WORLD_CLOCK), which the shell
// installs; tests install testing/fake_world_clock.h.

#include <cstdint>

class GAME_DEF;

struct WORLD_CLOCK_START {
    std::int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    float timeSpeed = 0.0f;
    float nightSpeed = 0.0f;
    std::uint32_t startTick = 0;  // the calendar second of the start time
};

struct WORLD_CLOCK_NOW {
    std::int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

struct WORLD_CLOCK {
    static constexpr const char* kInterfaceName = "WORLD_CLOCK";
    static constexpr int kInterfaceVersion = 1;
    virtual ~WORLD_CLOCK();

    // (Re)makes the clock at its start.
    virtual void Init(const WORLD_CLOCK_START& start) = 0;
    // The date and time of day at a calendar second.
    virtual WORLD_CLOCK_NOW Update(std::uint32_t calendarSecond) = 0;
    // The sky record for the world: the definition's two sky values and the
    // clock's current values.
    virtual void SetSky(double latitude, double longitude, const WORLD_CLOCK_NOW& now) = 0;
};

namespace MISSION_LOOP {

class MISSION_WORLD_TIME {
public:
    // The calendar second now (null: the system clock's).
    using CALENDAR = std::uint32_t (*)();

    explicit MISSION_WORLD_TIME(CALENDAR calendar = nullptr) : calendar_(calendar) {}

    // Online the clock of the first mission of the session stays; offline
    // each mission makes its own from the definition.
    void InitFromGame(WORLD_CLOCK& clock, const GAME_DEF& definition, bool online);
    // Makes the clock from the definition, started at the calendar second
    // startTick (a film's clock starts at its recorded start).
    void Init(WORLD_CLOCK& clock, const GAME_DEF& definition, std::uint32_t startTick);
    // Advances the clock to the calendar second and hands the sky record to
    // the world (nothing before the clock was made).
    void SetSkyAt(WORLD_CLOCK& clock, std::uint32_t calendarSecond) const;
    bool Made() const { return made_; }
    void Forget() { made_ = false; }
    // The timed call: SetSkyAt now's calendar second; answers the time of
    // the next call (game clock milliseconds), or 0 when the clock does not
    // run (speed 0.01 or less).
    std::uint32_t UpdateTimer(WORLD_CLOCK& clock, std::uint32_t gameNow);
    std::uint32_t PeriodMs() const { return periodMs_; }
    std::uint32_t CalendarNow() const;

private:
    CALENDAR calendar_;
    bool made_ = false;
    double latitude_ = 0.0;
    double longitude_ = 0.0;
    std::uint32_t periodMs_ = 0;
};

}  // namespace MISSION_LOOP
