#include "shell/application/program_entry.h"
#include "prefs/start_options.h"

#include <cstdio>
#include <exception>

#include "console/line_echo.h"
#include "core/base/command_line.h"
#include "core/base/fatal_error.h"
#include "core/runtime/engine_module.h"
#include "core/runtime/wakeup.h"
#include "platform/message_box.h"
#include "prefs/game_data.h"
#include "shell/application/build_check.h"
#include "shell/application/chopper_application.h"
#include "shell/application/engine_parts.h"
#include "shell/application/fatal_log.h"
#include "shell/application/library_search_path.h"
#include "shell/composition_root.h"
#include "shell/frame/game_seams.h"
#include "shell/steps/shutdown.h"

namespace {

const char g_instance = 0;
const void* g_instanceHandle = nullptr;

// Headless runs have nobody to click a box or read the console: box texts
// and console lines go to standard error, and a question is answered No.
void UseTextOutput() {
    CONSOLE::SetLineEcho([](const char* line) { std::fprintf(stderr, "%s\n", line); });
    platform::SetMessageBoxResponder(
        [](const std::string& caption, const std::string& text, platform::MESSAGE_BOX_KIND kind) {
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
            return kind == platform::MESSAGE_BOX_KIND::Error ? platform::MESSAGE_BOX_ANSWER::Ok
                                                             : platform::MESSAGE_BOX_ANSWER::No;
        });
}

}  // namespace

int RunGuarded(const std::function<void()>& start, const std::function<int()>& run,
               const std::function<void()>& stop) {
    int result = 13;
    try {
        start();
        result = run();
        stop();
    } catch (const std::exception& escaped) {
        try {
            CORE::FatalError("Unhandled exception: %s\n", escaped.what());
        } catch (const std::exception& reportFailed) {
            std::fprintf(stderr, "\nUnhandled exception: %s\n", reportFailed.what());
        }
        result = 13;
    }
    return result;
}

void StartEngineModule(int argc, char** argv) {
    g_instanceHandle = &g_instance;
    CORE::SetCommandLine(argc, argv);
    SetProgramArguments(argc, argv);
    CheckEngineBuilds("executable");
    BuildLibrarySearchPath();
    MountGameData(argc > 0 && argv[0] != nullptr ? argv[0] : "");
    CORE::Startup();
}

void StopEngineModule() {
    CORE::StopEngineModule();
}

const void* GetAppInstance() {
    return g_instanceHandle;
}

std::string JoinCommandLine(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return line;
}

int VexMain(int argc, char** argv) {
    InstallEngineParts();
    if (IsHeadlessRequested())
        UseTextOutput();
    return RunGuarded(
        [&] {
            StartEngineModule(argc, argv);
            PrepareFatalLog(GetWritableFolder());
            SHELL::InstallGameInterfaces();
            if (!GameSeams().shutdownGame)
                GameSeams().shutdownGame = &ShutdownGame;
        },
        [&] { return RunApplication(JoinCommandLine(argc, argv)); },
        [] {
            StopEngineModule();
            SHELL::RemoveGameInterfaces();
        });
}
