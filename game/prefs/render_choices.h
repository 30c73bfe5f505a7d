#pragma once

// The renderers and display modes the video preferences offer: what the
// start-up step's adapter rules left of the front-end's renderers, filled by
// the shell when it chooses the renderer and read by the video page.

#include "core/containers/array.h"
#include "core/text/strings.h"

struct RENDER_CHOICE_MODE {
    int width, height, bits, refreshRate;
};
struct RENDER_CHOICE {
    CORE::STRING name;
    CORE::ARRAY<RENDER_CHOICE_MODE> modes;
};
CORE::ARRAY<RENDER_CHOICE>& RenderChoiceList();
void ClearRenderChoiceList();

// "%dx%dx%d (%d Hz)", or "%dx%dx%d" at the default refresh rate (0).
CORE::STRING DisplayModeText(int width, int height, int bits, int refreshRate);
