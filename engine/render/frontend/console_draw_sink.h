#pragma once

// The console's drawing on the render front-end: the panel as an untextured
// 2D quad blended by its alpha, the text through the text seam
// (render_text.h) in the named font. The program installs it with
// CONSOLE::SetDrawSink; while no renderer runs it draws nothing.
//
//     CONSOLE::SetDrawSink(&RENDER::ConsoleDrawSink());

#include "console/output/draw_interface.h"

namespace RENDER {

CONSOLE::DRAW_SINK& ConsoleDrawSink();

}  // namespace RENDER
