#include "shell/application/program_entry.h"
#include "core/base/debug_log.h"
#include "prefs/start_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "arena_setup/options/arena_options_state.h"
#include "console/output/line_echo.h"
#include "core/base/command_line.h"
#include "core/base/fatal_error.h"
#include "core/runtime/engine_module.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "platform/display/message_box.h"
#include "platform/system/process.h"
#include "platform/system/stop_signals.h"
#include "prefs/game_data.h"
#include "shell/application/build_check.h"
#include "shell/application/chopper_application.h"
#include "shell/application/engine_parts.h"
#include "shell/application/fatal_log.h"
#include "shell/application/fixed_frame_run.h"
#include "shell/application/library_search_path.h"
#include "shell/composition_root.h"
#include "shell/fatal_notice.h"
#include "shell/steps/shutdown.h"
#include "shell/switch_values.h"

namespace {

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
    static ERROR_OUTPUT_LOG debugLog;
    SetDebugLog(&debugLog);
    CONSOLE::SetLineEcho([](const char* line) { std::fprintf(stderr, "%s\n", line); });
    platform::SetMessageBoxResponder(
        [](const std::string& caption, const std::string& text, platform::MESSAGE_BOX_KIND kind) {
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
            return kind == platform::MESSAGE_BOX_KIND::Error ? platform::MESSAGE_BOX_ANSWER::Ok
                                                             : platform::MESSAGE_BOX_ANSWER::No;
        });
}

// The debug log on standard error, one line per text: asked for with
// VEXGAME_DEBUG_LOG=1 (the log goes nowhere otherwise).
class STDERR_DEBUG_LOG final : public DEBUG_LOG {
public:
    void Write(const char* text) override {
        const std::size_t length = std::strlen(text);
        std::fputs(text, stderr);
        if (length == 0 || text[length - 1] != '\n')
            std::fputc('\n', stderr);
    }
};

void UseDebugLogOutput() {
    static STDERR_DEBUG_LOG log;
    const char* value = std::getenv("VEXGAME_DEBUG_LOG");
    if (value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0)
        SetDebugLog(&log);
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
        // The person reads what went wrong, not where in the sources.
        const auto* engine = dynamic_cast<const CORE::Exception*>(&escaped);
        const char* text = engine != nullptr ? engine->Message().c_str() : escaped.what();
        try {
            CORE::FatalError("Unhandled exception: %s\n", text);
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
    const std::string badSwitch = CheckSwitchValues(argc, argv);
    if (!badSwitch.empty())
        CORE::FatalError("%s", badSwitch.c_str());
    const std::string fixedFrameRefused = CheckFixedFrameRun(IsHeadlessRequested());
    if (!fixedFrameRefused.empty())
        CORE::FatalError("%s", fixedFrameRefused.c_str());
    SetProgramArguments(argc, argv);
    CheckEngineBuilds("executable");
    BuildLibrarySearchPath();
    // The program's folder is that of the real executable, however it was
    // started (through PATH, a symbolic link, another folder); argument 0
    // serves only when the system cannot tell.
    std::string program = platform::ExecutablePath();
    if (program.empty() && argc > 0 && argv[0] != nullptr)
        program = argv[0];
    // Until the writable folder is known (after the start-up), a fatal
    // report is logged in the program's folder.
    PrepareFatalLog(program.substr(0, program.rfind('/') + 1));
    MountGameData(program);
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
    InstallFatalNotice();
    platform::InstallStopSignals();
    InstallEngineParts();
    if (IsHeadlessRequested())
        UseTextOutput();
    UseDebugLogOutput();
    return RunGuarded(
        [&] {
            StartEngineModule(argc, argv);
            PrepareFatalLog(GetWritableFolder());
            SHELL::InstallGameInterfaces();
            UI::InitEditedPhysOptions();
            ArmGameShutdown(true);
        },
        [&] { return RunApplication(JoinCommandLine(argc, argv)); },
        [] {
            StopEngineModule();
            SHELL::RemoveGameInterfaces();
        });
}
