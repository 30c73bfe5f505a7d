/*
 * Sets the installed world clock to the game definition's date and speeds when no mission exists,
 * and on each Update turns world time and local time into two display texts. Without an installed
 * clock the world text is filled with an empty date, while the local time still works.
 */
#include "hq/maps/map_clock.h"

#include <ctime>

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "hud/map_world.h"
#include "mission/core/mission_world_time.h"
#include "prefs/game_config.h"

namespace HQ {

namespace {
constexpr int kWorldTimeText = 1708;
constexpr int kLocalTimeText = 1709;
}  // namespace

MAP_CLOCK::MAP_CLOCK() : clock_(GAME::Installed<WORLD_CLOCK>()) {
    const GAME_DEF* definition = CurrentGameDef();
    // An existing mission keeps its clock: Init would set it back to the definition's start. own_
    // becomes true only after an Init made here.
    if (clock_ == nullptr || definition == nullptr || MAPI::MAP_WORLD::Current().MissionExists())
        return;
    WORLD_CLOCK_START start;
    start.year = definition->year;
    start.month = definition->month;
    start.day = definition->day;
    start.hour = definition->hour;
    start.minute = definition->minute;
    start.timeSpeed = definition->timeSpeed;
    start.nightSpeed = definition->nightSpeed;
    start.startTick = definition->creationCalendarTime;
    clock_->Init(start);
    own_ = true;
}

void MAP_CLOCK::Update(unsigned now) {
    std::string date;
    if (clock_ != nullptr) {
        const WORLD_CLOCK_NOW time = clock_->Update(now);
        std::tm tm{};
        // std::tm counts years from 1900 and months from 0, so May 1943 becomes 43 and 4.
        tm.tm_year = time.year - 1900;
        tm.tm_mon = time.month - 1;
        tm.tm_mday = time.day;
        tm.tm_hour = time.hour;
        tm.tm_min = time.minute;
        date = FormatDateTime(&tm).c_str();
    }
    world_ = GAME::FillGameText(kWorldTimeText, {date.c_str()}).c_str();
    local_ = GAME::FillGameText(kLocalTimeText, {FormatClock(LocalTimeMinutes())}).c_str();
}

}  // namespace HQ
