/*
 * Takes the program from its arguments to its exit code. VexMain installs the engine parts, turns
 * output to text for a headless run, and then has RunGuarded start the engine module, run the
 * application and stop it again. The game interfaces are installed after the engine module starts
 * and removed after it has stopped.
 */
#include "shell/program_entry.h"
#include "core/base/debug_log.h"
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
#include "shell/build_check.h"
#include "shell/chopper_application.h"
#include "shell/composition_root.h"
#include "shell/engine_parts.h"
#include "shell/fatal_log.h"
#include "shell/library_search_path.h"
#include "shell/shutdown.h"

namespace {

// Only the address of this object matters: it serves as the instance handle. The handle stays null
// until StartEngineModule sets it.
const char g_instance = 0;
const void* g_instanceHandle = nullptr;

// Headless runs have nobody to click a box or read the console: box texts
// and console lines go to standard error, and a question is answered No.
// The debug log of a run without a desktop: standard error.
class ERROR_OUTPUT_LOG : public DEBUG_LOG {
public:
    void Write(const char* text) override { std::fputs(text, stderr); }
};

void UseTextOutput() {
    // Static because its address is handed over and used after this function has returned.
    static ERROR_OUTPUT_LOG debugLog;
    SetDebugLog(&debugLog);
    CONSOLE::SetLineEcho([](const char* line) { std::fprintf(stderr, "%s\n", line); });
    platform::SetMessageBoxResponder(
        [](const std::string& caption, const std::string& text, platform::MESSAGE_BOX_KIND kind) {
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
            // An error box is answered with Ok, every other kind with No.
            return kind == platform::MESSAGE_BOX_KIND::Error ? platform::MESSAGE_BOX_ANSWER::Ok
                                                             : platform::MESSAGE_BOX_ANSWER::No;
        });
}

}  // namespace

// Calls the three steps in order and returns the result of run. A standard exception in any of
// them gives 13, even when run had already returned 0 and only stop threw. After a throw in start
// or run, stop is not called. Exceptions not derived from std::exception are not caught here.
int RunGuarded(const std::function<void()>& start, const std::function<int()>& run,
               const std::function<void()>& stop) {
    int result = 13;
    try {
        start();
        result = run();
        stop();
    } catch (const std::exception& escaped) {
        // Reporting can itself throw. The inner handler then writes the message to standard error,
        // so that the second exception does not leave this function.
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
    // A program can be started with no arguments at all or with a null first one, so both are
    // tested before the path is used.
    MountGameData(argc > 0 && argv[0] != nullptr ? argv[0] : "");
    CORE::Startup();
}

void StopEngineModule() {
    CORE::StopEngineModule();
}

const void* GetAppInstance() {
    return g_instanceHandle;
}

// The program's name is left out and no quotes are added: the arguments "a b" and "c" become "a b
// c", where the first boundary can no longer be seen.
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
    // Done before the guarded part, so log lines and boxes from the start itself already go to
    // standard error.
    if (IsHeadlessRequested())
        UseTextOutput();
    return RunGuarded(
        [&] {
            StartEngineModule(argc, argv);
            PrepareFatalLog(GetWritableFolder());
            SHELL::InstallGameInterfaces();
            ArmGameShutdown(true);
        },
        [&] { return RunApplication(JoinCommandLine(argc, argv)); },
        [] {
            StopEngineModule();
            SHELL::RemoveGameInterfaces();
        });
}
