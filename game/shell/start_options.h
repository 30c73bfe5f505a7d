#pragma once

// The game's start-up options from the command line, the frame object's set-up
// (random generator, writable-file container, preferences) and the game's
// fatal-report hook.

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

// The frame object's command line: the report hook and program name, the
// always-run flag, the options, then "Data00.all" checked (fatal: "Needed
// file %s is not exist"), "Data%02i.all" mounted and StepInitGame as the first step.
void ParseGameCommandLine(const std::vector<std::string>& arguments);

// The frame object's set-up: reseeds the random table, opens "Configs.cnf"
// in the writable folder and loads the preferences.
void LinkGameConfiguration();

// The game's report hook: the three texts on three lines (cut at 1,023
// bytes) to the core's fatal path.
[[noreturn]] void ReportFatalToHook(const char* title, const char* message, const char* place);
