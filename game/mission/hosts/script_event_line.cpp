/*
 * The line is passed as an argument to "%s", so percent signs in a script's text are printed as
 * they are.
 */
#include "mission/hosts/script_event_line.h"

#include "mission/records/game_log.h"

namespace MISSION_LOOP {

void LogScriptLine(const char* line) {
    GAME_LOG::LogGameEvent(0, "%s", line);
}

}  // namespace MISSION_LOOP
