#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/base/command_line.h"
#include "core/runtime/events.h"
#include "core/runtime/plugins.h"
#include "core/runtime/reader_description.h"
#include "core/runtime/wakeup.h"
#include "platform/system/process.h"

namespace CORE {

namespace {

constexpr int kEarlyLevelsEnd = -6665;
constexpr int kThunkRegistryLevel = -666666;

CORE_HOOK earlyPluginHook = nullptr;
CORE_HOOK finalShutdownHook = nullptr;

// A process ending through exit() while the engine is up (the display
// library does so when the display connection is lost): what is awake is left
// to the system, since calming it down, and destroying the statics made
// before it, may use what is already gone. The output is flushed and the
// process ends with exit()'s status.
void LeaveAwakeEngineAtExit(int status, void*) {
    if (WAKEUP_REGISTRY::Program().GetAwakeCount() == 0)
        return;
    std::fflush(nullptr);
    platform::ExitImmediately(status);
}

}  // namespace

CORE_HOOK* EarlyPluginHook() {
    return &earlyPluginHook;
}
CORE_HOOK* FinalShutdownHook() {
    return &finalShutdownHook;
}
void WakeUpEarlyLevels() {
    if (WAKEUP_BASE::GetBaseline() != INT_MIN)
        return;
    WAKEUP_BASE::WakeUpAll(kEarlyLevelsEnd);
    WAKEUP_BASE::SetBaseline(kEarlyLevelsEnd);
}

void Startup() {
    GetArgc();
    WakeUpEarlyLevels();
    LoadPlugins();
    WAKEUP_BASE::WakeUpAll(0);
    WAKEUP_BASE::SetBaseline(0);
    WAKEUP_BASE::WakeUpAll(INT_MAX);
    // Runs before the holders (made before this) are destroyed; after a
    // Shutdown nothing is awake and the exit goes on as usual.
    static const bool registered = ::on_exit(&LeaveAwakeEngineAtExit, nullptr) == 0;
    (void)registered;
}

void Shutdown() {
    // The channels live in the thunk registry: nobody can have subscribed
    // when it never woke.
    if (WAKEUP_BASE::GetCurrentLevel() >= kThunkRegistryLevel) {
        GLOBAL_PREPARE_TO_BE_DEAD_EVENT prepare;
        subscriber2<GLOBAL_PREPARE_TO_BE_DEAD_EVENT>::Send(prepare);
        GLOBAL_GOING_TO_BE_DEAD_EVENT going;
        subscriber2<GLOBAL_GOING_TO_BE_DEAD_EVENT>::Send(going);
    }
    WAKEUP_BASE::SetBaseline(INT_MIN);
    WAKEUP_BASE::CalmDownAll(INT_MAX);
    if (finalShutdownHook)
        finalShutdownHook();
    LastImageReaderDescription().Empty();
}

}  // namespace CORE
