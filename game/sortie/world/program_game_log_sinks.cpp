/*
 * Hands finished log lines on to their outlets: the event log, the mission's message log and
 * screen list, the film and the arena log. The event log takes window lines with or without a
 * mission, while InMission guards the mission's own displays. A film line is dropped when nothing
 * is recording.
 */
#include "sortie/world/program_game_log_sinks.h"

#include "base/interfaces.h"
#include "film/writer/film_writer.h"
#include "hud/event_log.h"
#include "hud/hosts/mission_chat_log.h"
#include "hud/hosts/mission_screen_messages.h"
#include "hud/screen_messages.h"
#include "mission/core/mission_runtime.h"
#include "world/world_queries.h"

namespace SORTIE {
namespace {

// The mission runtime is installed before the sinks and removed after them.
bool InMission() {
    return GAME::Use<MISSION_RUNTIME>().Exists();
}

}  // namespace

void PROGRAM_GAME_LOG_SINKS::AddToLogWindow(int minutes, int list, int colour, const std::string& text) {
    GAME::Use<GAME_EVENT_LOG>().AddLine(text.c_str());
    if (InMission())
        HUD::AddMissionLogLine(minutes, list, colour, text.c_str());
}

// The line goes in as the argument of "%s", so percent signs in it are shown as they stand.
void PROGRAM_GAME_LOG_SINKS::AddToScreen(int colour, const std::string& text) {
    if (InMission())
        HUD::MissionScreenMessages().AddMessage(0, colour, "%s", {text.c_str()});
}

void PROGRAM_GAME_LOG_SINKS::AddWrappedToScreen(const std::string& text) {
    if (InMission())
        HUD::MissionScreenMessages().AddWrapped(0, "%s", {text.c_str()});
}

void PROGRAM_GAME_LOG_SINKS::AddToFilm(int colour, int list, const std::string& text) {
    if (FILM::WRITER* film = FILM::Recorder())
        film->WriteEventText(colour, list, text);
}

void PROGRAM_GAME_LOG_SINKS::WriteToFile(const std::string& line) {
    WriteArenaLog(line);
}

}  // namespace SORTIE
