/*
 * Keeps one borrowed drawer pointer and forwards both text calls to it, answering a plain fallback
 * while it is null.
 */
#include "render/drawing/render_text.h"

namespace RENDER_TEXT {

namespace {

TEXT_DRAWER* g_drawer = nullptr;

}  // namespace

void SetDrawer(TEXT_DRAWER* drawer) {
    g_drawer = drawer;
}

GCPTR<FONT> GetFont(const CORE::STRING& name) {
    return g_drawer ? g_drawer->GetFont(name) : GCPTR<FONT>(new FONT(name));
}

VECTOR3 DrawLayout(const CORE::STRING& text, const RECT& rect, const PARAMS& params) {
    // With nothing drawn, the end position is the rectangle's top-left corner.
    return g_drawer ? g_drawer->DrawLayout(text, rect, params) : VECTOR3{rect.left, rect.top, rect.depth};
}

}  // namespace RENDER_TEXT
