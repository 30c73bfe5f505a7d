/*
 * Starts the world clock from a game definition and refreshes the sky from it on a timer. Init
 * copies the sky values and the refresh period out of the definition, so later calls need only the
 * clock. Until Init has run, SetSkyAt and UpdateTimer do nothing.
 */
#include "mission/core/mission_world_time.h"

#include "defs/game_def.h"
#include "mission/core/mission_timers.h"

WORLD_CLOCK::~WORLD_CLOCK() = default;

namespace MISSION_LOOP {

namespace {
// The clock is refreshed every two game minutes of daylight.
constexpr double kRefreshRealMs = 120000.0;
constexpr float kStandingSpeed = 0.01f;
}  // namespace

std::uint32_t MISSION_WORLD_TIME::CalendarNow() const {
    return calendar_ != nullptr ? calendar_() : GetCalendarTime();
}

void MISSION_WORLD_TIME::InitFromGame(WORLD_CLOCK& clock, const GAME_DEF& definition, bool online) {
    // Only this path keeps an existing clock; Init called directly restarts it every time. Forget
    // clears the flag, so the next online start makes a new clock.
    if (online && made_)
        return;
    Init(clock, definition, CalendarNow());
}

void MISSION_WORLD_TIME::Init(WORLD_CLOCK& clock, const GAME_DEF& definition, std::uint32_t startTick) {
    WORLD_CLOCK_START start;
    start.year = definition.year;
    start.month = definition.month;
    start.day = definition.day;
    start.hour = definition.hour;
    start.minute = definition.minute;
    start.timeSpeed = definition.timeSpeed;
    start.nightSpeed = definition.nightSpeed;
    start.startTick = startTick;
    clock.Init(start);
    latitude_ = definition.latitude;
    longitude_ = definition.longitude;
    // A speed of 4 gives a refresh every 30000 ms. The threshold also keeps a speed of 0 out of
    // the division.
    periodMs_ = definition.timeSpeed > kStandingSpeed
                    ? static_cast<std::uint32_t>(kRefreshRealMs / static_cast<double>(definition.timeSpeed))
                    : 0;
    made_ = true;
}

std::uint32_t MISSION_WORLD_TIME::UpdateTimer(WORLD_CLOCK& clock, std::uint32_t gameNow) {
    if (!made_)
        return 0;
    SetSkyAt(clock, CalendarNow());
    // A standing clock still gets its sky set by this call, but the 0 ends the timer.
    return periodMs_ != 0 ? gameNow + periodMs_ : 0;
}

void MISSION_WORLD_TIME::SetSkyAt(WORLD_CLOCK& clock, std::uint32_t calendarSecond) const {
    if (made_)
        clock.SetSky(latitude_, longitude_, clock.Update(calendarSecond));
}

}  // namespace MISSION_LOOP
