#pragma once

// A line the mission scripts print is a game event line (the scripts' event
// line taker, which the shell fills).

namespace MISSION_LOOP {

void LogScriptLine(const char* line);

}  // namespace MISSION_LOOP
