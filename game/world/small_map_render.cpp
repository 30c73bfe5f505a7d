/*
 * Keeps one process-wide flag, false until first set, shared by the setter and getter.
 */
#include "world/small_map_render.h"

namespace WORLD_RENDER {

namespace {

bool& Drawing() {
    static bool drawing = false;
    return drawing;
}

}  // namespace

void SetSmallMapDrawing(bool on) {
    Drawing() = on;
}

bool SmallMapDrawing() {
    return Drawing();
}

}  // namespace WORLD_RENDER
