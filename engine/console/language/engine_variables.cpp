/*
 * Registers the console's built-in entries and announces start and end to subscribers through two
 * events. The echo flag and the quit flag live here as plain ints; the first is also reached
 * through the registry, the second only through its three functions. Raising the quit flag stops
 * nothing by itself: the caller has to poll it.
 */
#include "console/language/engine_variables.h"

#include "console/keys/bindings.h"
#include "console/keys/key_names.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "console/output/edit_line.h"
#include "console/output/render_reports.h"
#include "core/runtime/events.h"
#include "core/runtime/version.h"

namespace CONSOLE {

namespace {

int g_echoMode = 1;
int g_quitRequested = 0;

// Serves as the setter of the read-only entries, so setting con_version or render_name changes
// nothing.
void IgnoreText(const CORE::STRING&) {}

CORE::STRING BuildBanner() {
    return CORE::GetBuildBanner();
}

// The console's own entries, removed by name at shut-down.
const char* const kOwnEntries[] = {"xbox_emulation", "bind_dir",     "con_version", "con_open",
                                   "echomode",       "render_state", "render_caps", "render_name"};

}  // namespace

int* EchoModeFlag() {
    return &g_echoMode;
}

int IsQuitRequested() {
    return g_quitRequested;
}

void RequestQuit() {
    g_quitRequested = 1;
}

void ClearQuitRequest() {
    g_quitRequested = 0;
}

void RegisterEngineVariables() {
    RegisterVariable("con_version", "", BIFUNCTIONAL_WRAPPER(IgnoreText, BuildBanner), 0, 0);
    // The panel opened and closed by name, for bindings and scripts.
    RegisterVariable("con_open", "console panel open", BIFUNCTIONAL_BOOL_WRAPPER(Open, IsOpen), 0, 0);
    RegisterVariable("echomode", "", BOOL_WRAPPER(&g_echoMode), 1, 0);
    RegisterVariable("bind_dir", "", BIFUNCTIONAL_WRAPPER(SetBindFolder, GetBindFolder), 1, 0);
    RegisterVariable("render_state", "", CALL_WRAPPER0(PrintRenderState), 0, 0);
    RegisterVariable("render_caps", "", CALL_WRAPPER0(PrintRenderCaps), 0, 0);
    RegisterVariable("render_name", "", BIFUNCTIONAL_WRAPPER(IgnoreText, GetRenderName), 0, 0);
    RegisterVariable("xbox_emulation", "", BOOL_WRAPPER(PadEmulationFlag()), 0, 0);

    // Sent last, so subscribers find the entries above already registered.
    CONSOLE_INITIALIZATION_EVENT event;
    subscriber2<CONSOLE_INITIALIZATION_EVENT>::Send(event);
}

void Shutdown() {
    // Sent before anything is removed, so subscribers can still use the entries while they clean
    // up.
    CONSOLE_FINALIZATION_EVENT event;
    subscriber2<CONSOLE_FINALIZATION_EVENT>::Send(event);
    for (const char* name : kOwnEntries) UnregisterVariables(name);
    UnregisterAllVariables();
}

}  // namespace CONSOLE
