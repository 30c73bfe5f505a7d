#pragma once

// The frame object's command line and set-up, and the game's fatal-report
// hook.

#include <string>
#include <vector>

// The frame object's command line: the report hook and program name, the
// dialogs' input-method subscriber, the always-run flag, the options (with
// "/Japan" the input method "MIN"), then "Data00.all" checked (fatal: "Needed
// file %s is not exist"), "Data%02i.all" mounted and StepInitGame as the first step.
void ParseGameCommandLine(const std::vector<std::string>& arguments);
// The frame object's set-up: reseeds the random table, opens "Configs.cnf"
// in the writable folder and loads the preferences.
void LinkGameConfiguration();
// Opens the container at path. One that can neither be opened nor made is a
// fatal error naming the file; a damaged one kept aside is told to the user
// once (standard error and a message box, whose text goes to standard
// error in a headless run).
void OpenConfigContainer(const std::string& path);
// The game's report hook: the three texts on three lines (cut at 1,023
// bytes) to the core's fatal path.
[[noreturn]] void ReportFatalToHook(const char* title, const char* message, const char* place);
