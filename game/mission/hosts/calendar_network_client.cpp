/*
 * Lends the session clock to the calendar only after the base client has started, and takes back
 * only that clock on Close, so one set elsewhere survives.
 */
#include "mission/hosts/calendar_network_client.h"

#include "defs/game_def.h"
#include "net/session/session.h"

namespace MISSION_LOOP {

bool CALENDAR_NETWORK_CLIENT::Start() {
    if (!GAME_NETWORK_CLIENT::Start())
        return false;
    if (CalendarClock() == nullptr)
        SetCalendarClock(&NET::SessionClockSeconds);
    return true;
}

void CALENDAR_NETWORK_CLIENT::Close() {
    GAME_NETWORK_CLIENT::Close();
    if (CalendarClock() == &NET::SessionClockSeconds)
        SetCalendarClock(nullptr);
}

}  // namespace MISSION_LOOP
