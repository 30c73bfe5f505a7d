/*
 * Two console commands drive the mission script service: one compiles and runs the script named by
 * its argument, the other stops the running scripts.
 */
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "script/script_service.h"

namespace SCRIPT {
namespace {

void RunScript(const CORE::STRING& text) {
    MSN_SCRIPT& service = MissionScripts();
    // While the service is not active the command does nothing.
    if (service.Active())
        service.CompileAndRun(text.c_str());
}

void StopAllScripts() {
    MissionScripts().StopAll();
}

}  // namespace

void RegisterScriptCommands() {
    // Dropping both names first lets this be called again without registering them twice.
    UnregisterScriptCommands();
    CONSOLE::RegisterVariable("RunScript", "compiles and runs a mission script",
                              CONSOLE::CALL_WRAPPER1(&RunScript));
    CONSOLE::RegisterVariable("StopAllScripts", "stops every mission script",
                              CONSOLE::CALL_WRAPPER0(&StopAllScripts));
}

void UnregisterScriptCommands() {
    CONSOLE::UnregisterVariables("RunScript");
    CONSOLE::UnregisterVariables("StopAllScripts");
}

}  // namespace SCRIPT
