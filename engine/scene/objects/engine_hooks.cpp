#include "scene/objects/engine_hooks.h"

#include <cstdio>
#include <cstdlib>

#include "console/output/console_output.h"
#include "core/runtime/version.h"
#include "core/runtime/wakeup.h"
#include "platform/display/display_mode.h"

namespace ENGINE {

namespace {

int g_installed = 0;
int g_dyingRuns = 0;

void EnginePresent() {}

// Installed by the module's static initialisation, removed (with one run of
// Dying) by its static destruction, each only when the flag says so.
// At static destruction the console's own statics may be gone already, so
// only the display is restored then.
bool g_consoleGone = false;
struct STATIC_HOOKS {
    STATIC_HOOKS() { InstallHooks(); }
    ~STATIC_HOOKS() {
        g_consoleGone = true;
        RemoveHooks();
    }
} g_staticHooks;

WAKEUP<EIHELPER, -6667> g_hooksEarly;
WAKEUP<EIHELPER, -6665> g_hooksLate;
WAKEUP<EIHELPER, 0> g_hooksZero;

constexpr const char* kBuildTime = "Wed Feb 13 13:16:46 2002";
// The engine module is a retail build (the core reports its own variant).
constexpr int kRetailBuild = 2;

}  // namespace

void RestoreDisplay() {
    platform::RestoreDesktopDisplayMode();
}

void Dying() {
    ++g_dyingRuns;
    if (!g_consoleGone)
        CONSOLE::Clear();
    RestoreDisplay();
}

void InstallHooks() {
    if (g_installed)
        return;
    *CORE::EarlyPluginHook() = &EnginePresent;
    *CORE::FinalShutdownHook() = &Dying;
    *CORE::PreFatalHook() = &RestoreDisplay;
    g_installed = 1;
}

void RemoveHooks() {
    if (!g_installed)
        return;
    Dying();
    *CORE::EarlyPluginHook() = nullptr;
    *CORE::FinalShutdownHook() = nullptr;
    *CORE::PreFatalHook() = nullptr;
    g_installed = 0;
}

int AreHooksInstalled() {
    return g_installed;
}

int GetDyingRunCount() {
    return g_dyingRuns;
}

void FormatVersionText(char* out, int size, int major, int minor, int build, int kind, int patchLevel) {
    const char* kindWord = kind == 1 ? " DEBUG" : kind == 2 ? " RETAIL" : "";
    const char* threading = "";              // a single-threaded build
    const char* standAlone = " STANDALONE";  // one engine module linked into the program
    const char* release = "";
    if (patchLevel == 0) {
        std::snprintf(out, static_cast<size_t>(size), "%s %sEngine %s%d.%d.%d%s%s (%s)", "Oxlin", threading,
                      release, major, minor, build, kindWord, standAlone, kBuildTime);
        return;
    }
    std::snprintf(out, static_cast<size_t>(size), "%s %sEngine %s%d.%d.%d%s%d%s%s (%s)", "Oxlin", threading,
                  release, major, minor, build, patchLevel < 0 ? " BETA " : " PATCH ", std::abs(patchLevel),
                  kindWord, standAlone, kBuildTime);
}

const char* GetVersionText() {
    static char text[256] = "";
    if (text[0] == '\0') {
        int major = 0, minor = 0, build = 0, corePatch = 0;
        CORE::GetVersionNumbers(major, minor, build, corePatch);
        FormatVersionText(text, sizeof text, major, minor, build, kRetailBuild, 0);
    }
    return text;
}

}  // namespace ENGINE
