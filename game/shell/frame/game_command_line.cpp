#include "shell/frame/game_command_line.h"

#include <cstdio>

#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "core/base/fatal_error.h"
#include "dialogs/dialog_toolkit.h"
#include "files/fatal_report.h"
#include "files/read_file_system.h"
#include "files/write_file_system.h"
#include "platform/clock.h"
#include "platform/whole_files.h"
#include "prefs/game_config.h"
#include "prefs/game_data.h"
#include "prefs/start_options.h"
#include "screen2d/keys/ime_parsers.h"
#include "shell/application/chopper_application.h"
#include "shell/steps/game_steps.h"

void ParseGameCommandLine(const std::vector<std::string>& arguments) {
    GAME::SetProgramName("Skyrend 3.5");
    GAME::SetReportHook(&ReportFatalToHook);
    GAME::Use<DIALOG_TOOLKIT>().CreateImeSubscriber();
    AppState().alwaysRun = 1;
    StartOptions().clientKind = 2;
    ApplyCommandLineOptions(arguments);
    if (StartOptions().japanese != 0) {
        SetCurrentImeParser("MIN");
        GAME::Use<DIALOG_TOOLKIT>().SwitchImeHandling(0, 0);
    }
    char name[32];
    std::snprintf(name, sizeof name, "Data%02i.all", 0);
    if (!platform::CanReadFile(name))
        CORE::FatalError("Needed file %s is not exist", name);
    GAME::RFILE_SYSTEM::MountAll("Data%02i.all", 20);
    currentStep = &StepInitGame;
}

void LinkGameConfiguration() {
    GAME::TABLE_RANDOM::Reseed(platform::TickCount());
    GAME::WFILE_SYSTEM::Open((GetWritableFolder() + "Configs.cnf").c_str());
    GameConfig().Load();
}

void ReportFatalToHook(const char* title, const char* message, const char* place) {
    char text[1024];
    std::snprintf(text, sizeof text, "%s\n%s\n%s", title != nullptr ? title : "",
                  message != nullptr ? message : "", place != nullptr ? place : "");
    CORE::FatalError("%s", text);
}
