#pragma once

// Choosing and opening the renderer at engine start: the player's saved
// render and display mode first, then a full-screen 800 x 600 mode of the
// Direct3D 8 interface, then of the Direct3D 7 interface, finally a window.
// Also the adapter rules (quirk flags, the list of renders and modes the
// video page offers, the video preferences copied into the render
// settings), the render-name flags and the math acceleration level.

#include <functional>

#include "core/containers/array.h"
#include "core/text/strings.h"
// The renders and modes the video preferences page offers, filled here.
#include "prefs/render_choices.h"

struct SAVED_RENDER_CHOICE {
    CORE::STRING name;
    int modeIndex = -1;
};
SAVED_RENDER_CHOICE& SavedRenderChoice();

// 1 when a renderer is open; 0 after a message box said why not.
int ChooseRender();

// Opens the named renderer in the mode on the render window; raises what
// the renderer raises. In window mode the screen is sized at once.
void SetupRender(const CORE::STRING& name, int modeIndex);
// In window mode the front-end's screen rectangle (the pixel scale of the
// 2D drawing, the cursor's client points) is the window's client area;
// without a window the headless frame buffer's size stands for it.
void SizeWindowModeScreen();
// How ChooseRender opens a renderer (SetupRender unless replaced).
std::function<void(const CORE::STRING& name, int modeIndex)>& RenderOpener();

void ApplyAdapterRules();
void SetRenderNameFlags(const char* name);

// The usable math acceleration levels' names, best first; and selecting one
// by name (an unknown name is fatal).
void ListAccelerationLevels(CORE::ARRAY<CORE::STRING>& names);
void SelectAccelerationLevel(const char* name);

extern int RenderIsOpenGL;
extern int RenderIsGpu;
extern int RenderIsPure;
