/*
 * Turns each event line into one debug log line, with null written as empty.
 */
#include "hud/hosts/debug_log_event_log.h"

#include "core/base/debug_log.h"

namespace HUD {

void DEBUG_LOG_EVENT_LOG::AddLine(const char* line) {
    DebugLogPrintf(nullptr, "Event: %s\n", line != nullptr ? line : "");
}

}  // namespace HUD
