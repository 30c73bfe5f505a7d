/*
 * Takes the game from its raw arguments to its first step, and opens the configuration it runs
 * with. ParseGameCommandLine fills the shared start options, mounts the data archives and selects
 * StepInitGame. LinkGameConfiguration opens the config container, loads the record from it and
 * only then binds the screen preferences. What the game cannot do without ends in
 * CORE::FatalError, while a damaged later archive or a config file set aside only gives a message.
 */
#include "shell/frame/game_command_line.h"

#include <cstdio>
#include <string>

#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "core/base/debug_log.h"
#include "core/base/fatal_error.h"
#include "dialogs/dialog_toolkit.h"
#include "files/fatal_report.h"
#include "files/read_file_system.h"
#include "files/write_file_system.h"
#include "platform/display/message_box.h"
#include "platform/storage/whole_files.h"
#include "platform/system/clock.h"
#include "prefs/game_config.h"
#include "prefs/game_data.h"
#include "prefs/start_options.h"
#include "screen2d/keys/ime_parsers.h"
#include "screen2d/managers/stored_screen_preferences.h"
#include "shell/application/chopper_application.h"
#include "shell/application/fatal_log.h"
#include "shell/steps/game_steps.h"

void ParseGameCommandLine(const std::vector<std::string>& arguments) {
    GAME::SetProgramName("Skyrend 3.5");
    // Set before the archives are mounted, so a report made through the hook during mounting
    // already ends in CORE::FatalError.
    GAME::SetReportHook(&ReportFatalToHook);
    AppState().alwaysRun = 1;
    StartOptions().clientKind = 2;
    // Applied after the two values above, so an option that sets the same field wins over them.
    ApplyCommandLineOptions(arguments);
    if (StartOptions().japanese != 0) {
        GAME::Use<DIALOG_TOOLKIT>().CreateImeSubscriber();
        SetCurrentImeParser("MIN");
        GAME::Use<DIALOG_TOOLKIT>().SwitchImeHandling(0, 0);
    }
    char name[32];
    // Gives "Data00.all", the one archive that must be present. It is tested before mounting, so a
    // missing file and a damaged one get different messages.
    std::snprintf(name, sizeof name, "Data%02i.all", 0);
    if (!platform::CanReadFile(name))
        CORE::FatalError("Needed file %s is not exist", name);
    GAME::RFILE_SYSTEM::MountAll("Data%02i.all", 20);
    // The first archive holds what every game needs; a later one refused is
    // left out with a warning.
    if (const std::string why = GAME::RFILE_SYSTEM::Refusal(0); !why.empty())
        CORE::FatalError("The game data %s is damaged and cannot be read: %s", name, why.c_str());
    // Index 0 was handled above, so this covers Data01.all to Data19.all. Only an archive with a
    // stated reason is logged.
    for (int i = 1; i < 20; ++i) {
        if (const std::string why = GAME::RFILE_SYSTEM::Refusal(i); !why.empty())
            DebugLogPrintf(GetDebugLog(), "Warning: the game data Data%02i.all is damaged and left out: %s\n",
                           i, why.c_str());
    }
    currentStep = &StepInitGame;
}

void LinkGameConfiguration() {
    // Seeded from the tick count, so the random table's start varies between runs.
    GAME::TABLE_RANDOM::Reseed(platform::TickCount());
    OpenConfigContainer(GetWritableFolder() + "Configs.cnf");
    GameConfig().Load();
    // The renderer about to open takes the record's driver, mode and details.
    BindStoredScreenPreferences();
}

void OpenConfigContainer(const std::string& path) {
    using GAME::WFILE_SYSTEM;
    // A zero result is fatal only when LastOpen says Unusable; any other zero result returns
    // without a message.
    if (WFILE_SYSTEM::Open(path.c_str()) == 0) {
        if (WFILE_SYSTEM::LastOpen() == WFILE_SYSTEM::OPENED::Unusable)
            CORE::FatalError(
                "The file %s can neither be opened nor made: its folder is missing or not writable, "
                "or the damaged file cannot be renamed aside",
                path.c_str());
        return;
    }
    // The container is open from here on. The player is told only when the old file was put aside,
    // since the preferences then start afresh.
    if (WFILE_SYSTEM::LastOpen() != WFILE_SYSTEM::OPENED::KeptAside)
        return;
    const std::string text = "The file " + path +
                             " was damaged and could not be read. It is kept unchanged as " +
                             WFILE_SYSTEM::KeptAsidePath().c_str() +
                             "; a new one is made, and the preferences start from their defaults.";
    // Headless, the box's text goes to standard error already.
    if (!AppState().headless)
        std::fprintf(stderr, "%s\n", text.c_str());
    platform::ShowWindowMessageBox(GetGameTitle(), text, platform::MESSAGE_BOX_KIND::Error);
}

void ReportFatalToHook(const char* title, const char* message, const char* place) {
    // Title, message and place go on a line each, a null one leaving its line empty. Text beyond
    // 1023 characters is cut off.
    char text[1024];
    std::snprintf(text, sizeof text, "%s\n%s\n%s", title != nullptr ? title : "",
                  message != nullptr ? message : "", place != nullptr ? place : "");
    // Passed as an argument to "%s", so a percent sign in the message is printed and not read as a
    // format.
    CORE::FatalError("%s", text);
}
