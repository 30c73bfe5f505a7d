/*
 * Keeps the requested render settings and the renderer switch words, and forwards renderer calls
 * through a table of hooks. Each hook is tested for null on its own, so a partly filled table
 * works.
 */
#include "setup/render_setup.h"

#include "core/base/fatal_error.h"
#include "core/runtime/events.h"

namespace RENDER {

namespace {

SETUP_HOOKS g_hooks;

SETTINGS MakeUninitialisedSettings() {
    // Before any set-up: no switches, texture size 256, one unit, not valid.
    SETTINGS settings;
    // EnumerateInterfaces looks for this 0 to decide that the record still needs its defaults.
    settings.valid = 0;
    for (int* flag :
         {&settings.tripleBuffering, &settings.vsync, &settings.stencilBuffer, &settings.lockableBackBuffer,
          &settings.s3tc, &settings.reflectionsAndPhong, &settings.glossiness, &settings.eyeDistanceFog})
        *flag = 0;
    settings.maxTextureSize = 256;
    settings.maxTextureUnits = 1;
    settings.maxVertexLights = 0;
    settings.textureFilter = 0;
    return settings;
}

int g_glossMapsOff = 0;
int g_phongOff = 0;
int g_highestTextureStage = 0;

}  // namespace

SETUP_HOOKS SetSetupHooks(const SETUP_HOOKS& hooks) {
    // Copied before the overwrite, so a caller can put the old hooks back later.
    const SETUP_HOOKS previous = g_hooks;
    g_hooks = hooks;
    return previous;
}

const INTERFACE_LIST& GetInterfaceEntries() {
    // Static because the function returns a reference, which must outlive the call.
    static const INTERFACE_LIST empty;
    const INTERFACE_LIST* list = g_hooks.getInterfaceList != nullptr ? g_hooks.getInterfaceList() : nullptr;
    return list != nullptr ? *list : empty;
}

SETTINGS& GetSettings() {
    static SETTINGS settings = MakeUninitialisedSettings();
    return settings;
}

void EnumerateInterfaces() {
    // A record already valid, such as one read from a stream, is kept. Defaults go in before the
    // event, so subscribers find them in place.
    if (!GetSettings().valid)
        GetSettings() = SETTINGS();
    ENUMERATE_INTERFACES event;
    subscriber2<ENUMERATE_INTERFACES>::Send(event);
}

// The flag is set even without a hook: index 0 gives 1, index -1 gives 0.
int SelectRenderMode(const CORE::STRING& name, int modeIndex, void* window, const SETTINGS& settings) {
    *CORE::GetNoMessageBoxFlag() = modeIndex >= 0 ? 1 : 0;
    return g_hooks.selectRenderMode != nullptr ? g_hooks.selectRenderMode(name, modeIndex, window, settings)
                                               : 0;
}

void ShutdownRenderSetup() {
    if (g_hooks.shutdownRenderSetup != nullptr)
        g_hooks.shutdownRenderSetup();
}

int& GlossMapsOff() {
    return g_glossMapsOff;
}
int& PhongOff() {
    return g_phongOff;
}
int& HighestTextureStage() {
    return g_highestTextureStage;
}

}  // namespace RENDER
