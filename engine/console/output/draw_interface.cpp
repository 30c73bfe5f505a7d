/*
 * Holds the pointer to the one installed sink, which it neither creates nor deletes, and forwards
 * the screen rectangle query to it.
 */
#include "console/output/draw_interface.h"

namespace CONSOLE {

namespace {
DRAW_SINK* g_sink = nullptr;
}  // namespace

DRAW_SINK* SetDrawSink(DRAW_SINK* sink) {
    DRAW_SINK* previous = g_sink;
    g_sink = sink;
    return previous;
}

DRAW_SINK* GetDrawSink() {
    return g_sink;
}

SCREEN_RECT GetScreenRect() {
    return g_sink != nullptr ? g_sink->GetScreenRect() : SCREEN_RECT{};
}

}  // namespace CONSOLE
