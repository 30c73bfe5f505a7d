#pragma once

// Choosing and opening the renderer at engine start. For now the first
// renderer that offers itself is opened in a window (or headless), and the
// choice is saved as the fallback of a video-mode change; the game's full
// rules (preferred render and mode, full-screen picks, adapter rules) take
// this place later.

#include "core/text/strings.h"

struct SAVED_RENDER_CHOICE {
    CORE::STRING name;
    int modeIndex = -1;
};
SAVED_RENDER_CHOICE& SavedRenderChoice();

// 1 when a renderer is open; 0 after a message box said why not.
int ChooseRender();

// Opens the named renderer in the mode on the render window; raises what
// the renderer raises.
void SetupRender(const CORE::STRING& name, int modeIndex);
