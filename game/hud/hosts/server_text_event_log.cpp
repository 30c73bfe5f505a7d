/*
 * Adds each server text to the game's event log as a line and ignores the integer passed along
 * with it.
 */
#include "hud/hosts/server_text_event_log.h"

#include "base/interfaces.h"
#include "hud/event_log.h"

namespace HUD {

void EVENT_LOG_SERVER_TEXTS::AddServerText(const char* text, int) {
    GAME::Use<GAME_EVENT_LOG>().AddLine(text);
}

}  // namespace HUD
