#pragma once

// The render front-end as the setup code sees it: the list of registered
// render interfaces (name, display modes, capabilities), the requested render
// settings, choosing and stopping a renderer, and the three renderer switch
// words that the Video page sets. The render front-end lies above this module,
// so it plugs itself in with SetSetupHooks when it starts; until then the list
// is empty, choosing a renderer fails and stopping does nothing.

#include "core/containers/array.h"
#include "core/text/strings.h"
#include "setup/render_settings.h"

namespace RENDER {

// One registered render interface as the setup pages show it.
struct INTERFACE_ENTRY {
    CORE::STRING name;
    CORE::ARRAY<DISPLAY_MODE> modes;
    CAPS caps;
    int supportsReflectionsAndLightmaps = 0;
};
using INTERFACE_LIST = CORE::ARRAY<INTERFACE_ENTRY*>;

// Sent by EnumerateInterfaces: every renderer registers its interface entry.
struct ENUMERATE_INTERFACES {};

struct SETUP_HOOKS {
    // The registered interfaces (null: none).
    const INTERFACE_LIST* (*getInterfaceList)() = nullptr;
    // Chooses and starts the renderer (mode -1: window mode); 1 on success.
    int (*selectRenderMode)(const CORE::STRING& name, int modeIndex, void* window,
                            const SETTINGS& settings) = nullptr;
    // Stops the renderer started by selectRenderMode.
    void (*shutdownRenderSetup)() = nullptr;
};

// Installs the hooks; answers the previous ones.
SETUP_HOOKS SetSetupHooks(const SETUP_HOOKS& hooks);

// The registered interfaces (an empty list without a render front-end).
const INTERFACE_LIST& GetInterfaceEntries();

// The requested render settings (not valid until EnumerateInterfaces).
SETTINGS& GetSettings();

// Gives the requested settings their defaults when they are not valid yet,
// then sends ENUMERATE_INTERFACES.
void EnumerateInterfaces();

// Chooses and starts the renderer; sets the core's message-box suppression
// flag to 1 for a full-screen mode (index >= 0), else 0. Answers 1 on success.
int SelectRenderMode(const CORE::STRING& name, int modeIndex, void* window, const SETTINGS& settings);
void ShutdownRenderSetup();

// The renderer switch words: gloss maps off, Phong off, highest texture stage.
int& GlossMapsOff();
int& PhongOff();
int& HighestTextureStage();

}  // namespace RENDER
