/*
 * Keeps one shared list, built on first use, that callers change in place through a reference, and
 * formats display modes as text.
 */
#include "prefs/render_choices.h"

CORE::ARRAY<RENDER_CHOICE>& RenderChoiceList() {
    static CORE::ARRAY<RENDER_CHOICE> list;
    return list;
}

void ClearRenderChoiceList() {
    RenderChoiceList().Clear();
}

CORE::STRING DisplayModeText(int width, int height, int bits, int refreshRate) {
    CORE::STRING text;
    if (refreshRate != 0)
        text.Format("%dx%dx%d (%d Hz)", width, height, bits, refreshRate);
    else
        text.Format("%dx%dx%d", width, height, bits);
    return text;
}
