/*
 * Routes console drawing to the render front-end's sink.
 */
#include "app/engine_parts.h"

#include "console/draw_interface.h"
#include "scene/console_draw_sink.h"

void InstallEngineParts() {
    CONSOLE::SetDrawSink(&RENDER::ConsoleDrawSink());
}
