/*
 * Turns command-line arguments into fields of one shared options record. SetProgramArguments only
 * stores the strings; they take effect when a caller passes a list to ApplyCommandLineOptions,
 * which sends each one after argument 0 through a chain of tests where the first match wins. Names
 * match in either case. What no test matches is logged and changes nothing.
 */
#include "prefs/start_options.h"

#include <cstdio>
#include <cstdlib>

#include "base/checksums.h"
#include "core/base/debug_log.h"
#include "core/text/text.h"
#include "files/fatal_report.h"
#include "platform/system/codepage.h"

namespace {

std::vector<std::string>& Arguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

bool Is(const std::string& argument, const char* option) {
    return GAME::EqualNoCase(argument.c_str(), option) != 0;
}

// The length must be that of the prefix, since the cut argument is compared with all of it:
// "/pps:9" cut to 5 gives "/pps:".
bool StartsWith(const std::string& argument, const char* prefix, std::size_t length) {
    return argument.size() >= length && GAME::EqualNoCase(argument.substr(0, length).c_str(), prefix) != 0;
}

void SelectJapanese(START_OPTIONS& options) {
    options.japanese = options.japanese2 = 1;
    GAME::SetJapaneseTexts(true);
    platform::SetAnsiCodePage(platform::kCodePageJapanese);
}

// The flag options that only set their flag.
std::int32_t* FlagOf(START_OPTIONS& o, const std::string& argument) {
    struct FLAG {
        const char* name;
        std::int32_t START_OPTIONS::*field;
    };
    static const FLAG kFlags[] = {
        {"/Net", &START_OPTIONS::network},           {"/DrawFPS", &START_OPTIONS::drawFps},
        {"/PerfMon", &START_OPTIONS::perfMon},       {"/ExitAfterWin", &START_OPTIONS::exitAfterGame},
        {"/QuickStart", &START_OPTIONS::quickStart}, {"/NoCoordPack", &START_OPTIONS::noCoordinatePacking},
        {"/Reconnect", &START_OPTIONS::reconnect},   {"/NotImportant", &START_OPTIONS::notImportant},
    };
    for (const FLAG& flag : kFlags) {
        if (Is(argument, flag.name))
            return &(o.*flag.field);
    }
    // Null tells ApplyOption to go on with its remaining tests.
    return nullptr;
}

// The order of the tests matters: "/AI:a.vex" also fits the film pattern, but becomes the game
// list because that test comes first.
void ApplyOption(START_OPTIONS& o, const std::string& argument) {
    if (StartsWith(argument, "/AI:", 4)) {
        o.aiGameList = argument.substr(4).c_str();
        o.hasAiGameList = true;
        o.aiHost = o.aiHost2 = 1;
    } else if (std::int32_t* flag = FlagOf(o, argument)) {
        *flag = 1;
    } else if (Is(argument, "/NoLock")) {
        o.screenLockMode = 0;
    } else if (Is(argument, "/Japan")) {
        SelectJapanese(o);
    } else if (Is(argument, "/NoPreload")) {
        o.preload = 0;
    } else if (StartsWith(argument, "/PPS:", 5)) {
        // Text without a leading number gives 0, so "/PPS:x" is logged and the earlier rate stays,
        // while "/PPS:9x" gives 9.
        const int n = std::atoi(argument.c_str() + 5);
        if (n >= 1 && n <= 15)
            o.packetsPerSecond = n;
        else
            DebugLogPrintf(GetDebugLog(), "Incorrect Argument: %s", argument.c_str());
    } else if (CORE::MatchWildcardNoCase("*.vex*", argument.c_str())) {
        o.film = argument.c_str();
        o.hasFilm = true;
    } else if (!argument.empty() && argument[0] == '-') {
        // An engine switch.
    } else {
        DebugLogPrintf(GetDebugLog(), "Unknown command line option \"%s\"", argument.c_str());
    }
}

}  // namespace

START_OPTIONS& StartOptions() {
    static START_OPTIONS options;
    return options;
}

void SetProgramArguments(int argc, char** argv) {
    Arguments().clear();
    // A null entry becomes an empty string, so the later arguments keep their positions.
    for (int i = 0; i < argc; ++i) Arguments().emplace_back(argv[i] != nullptr ? argv[i] : "");
}

const std::vector<std::string>& ProgramArguments() {
    return Arguments();
}

void ApplyCommandLineOptions(const std::vector<std::string>& arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) ApplyOption(StartOptions(), arguments[i]);
}
