#pragma once

// Test support: the game log's sinks, recording each line as
// "<sink> <list> <colour> <text>" (the file: the whole line).

#include <string>
#include <vector>

#include "mission/records/game_log.h"

namespace GAME_TESTING {

struct FAKE_GAME_LOG_SINKS : GAME_LOG_SINKS {
    std::vector<std::string> window, screen, film, file, wrapped;
    std::vector<int> windowMinutes;

    void AddToLogWindow(int minutes, int list, int colour, const std::string& text) override {
        windowMinutes.push_back(minutes);
        window.push_back(std::to_string(list) + " " + std::to_string(colour) + " " + text);
    }
    void AddToScreen(int colour, const std::string& text) override {
        screen.push_back(std::to_string(colour) + " " + text);
    }
    void AddWrappedToScreen(const std::string& text) override { wrapped.push_back(text); }
    void AddToFilm(int colour, int list, const std::string& text) override {
        film.push_back(std::to_string(list) + " " + std::to_string(colour) + " " + text);
    }
    void WriteToFile(const std::string& line) override { file.push_back(line); }
};

}  // namespace GAME_TESTING
