#pragma once

// Test support: the film recorder around the mission, with the player's
// parts, folder and clock a test sets; it notes every call ("begin <path>
// <parachutist>", "step", "end") and answers BeginFilm with opens and
// FilmFailed with failed.

#include <string>
#include <vector>

#include "mission/records/film_recorder.h"

namespace GAME_TESTING {

struct FAKE_FILM_RECORDER : FILM_RECORDER {
    bool player = true;
    FILM_NAME_PARTS parts{"Allies", "Pilot", "Spit", false};
    std::string gameName = "Arena";
    std::string folder;
    std::time_t now = 0;
    bool opens = true;
    bool failed = false;
    std::vector<std::string> calls;

    bool PlayerNameParts(FILM_NAME_PARTS& out) override {
        out = parts;
        return player;
    }
    std::string GameName() override { return gameName; }
    std::string FilmFolder() override { return folder; }
    std::time_t Now() override { return now; }
    bool BeginFilm(const std::string& path, bool parachutist) override {
        calls.push_back("begin " + path + " " + std::to_string(parachutist ? 1 : 0));
        return opens;
    }
    void StepFilm() override { calls.push_back("step"); }
    bool FilmFailed() override { return failed; }
    void EndFilm() override { calls.push_back("end"); }
};

}  // namespace GAME_TESTING
