#pragma once

// The game's start-up options from the command line. "/Japan" switches the
// game texts and the code page; the shell then selects the input method.

#include <cstdint>
#include <string>
#include <vector>

#include "core/text/strings.h"

struct START_OPTIONS {
    std::int32_t aiHost = 0;  // both AI-host flags, always set together
    std::int32_t aiHost2 = 0;
    CORE::STRING aiGameList;  // empty: none
    bool hasAiGameList = false;
    std::int32_t network = 0;
    std::int32_t screenLockMode = 2;
    std::int32_t drawFps = 1;
    std::int32_t japanese = 0;  // both Japanese flags
    std::int32_t japanese2 = 0;
    std::int32_t preload = 1;
    std::int32_t perfMon = 0;
    std::int32_t exitAfterGame = 0;
    std::int32_t quickStart = 0;
    std::int32_t noCoordinatePacking = 0;
    std::int32_t reconnect = 0;
    std::int32_t notImportant = 0;
    std::int32_t packetsPerSecond = 4;
    CORE::STRING film;  // empty: none
    bool hasFilm = false;
    std::int32_t clientKind = 0;
};

START_OPTIONS& StartOptions();

// The arguments of main as the program was started (argument 0 first).
void SetProgramArguments(int argc, char** argv);
const std::vector<std::string>& ProgramArguments();

// Applies the options among the arguments after argument 0.
void ApplyCommandLineOptions(const std::vector<std::string>& arguments);
