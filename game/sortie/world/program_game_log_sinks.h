#pragma once

// The sinks of the game's event and chat lines (GAME_LOG_SINKS): the log
// window's lines go to the screens' event log and, while there is a mission,
// to the mission's message log (screen mode 5); the
// screen's lines go to the mission's message list while there is a mission,
// the film's to the film being recorded, and the file is the arena log.
// The shell installs it.

#include <string>

#include "mission/records/game_log.h"

namespace SORTIE {

class PROGRAM_GAME_LOG_SINKS : public GAME_LOG_SINKS {
public:
    void AddToLogWindow(int minutes, int list, int colour, const std::string& text) override;
    void AddToScreen(int colour, const std::string& text) override;
    void AddWrappedToScreen(const std::string& text) override;
    void AddToFilm(int colour, int list, const std::string& text) override;
    void WriteToFile(const std::string& line) override;
};

}  // namespace SORTIE
