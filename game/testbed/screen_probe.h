#pragma once

// The probe's screen line while a dialog is open: the dialog stack by name,
// top first, and the top dialog's focused control ("" none); and its display
// line.

#include <string>

namespace TESTBED {

// "" while no dialog is open.
std::string ScreenLine(int frame);

// The open renderer (null: "" and mode -2), its display mode (-1 a window),
// the screen rectangle's width and height (the 2D drawing's pixel scale
// follows it), whether its water reflections are on (1) or off (0), and the
// console's notices drawn over the game while it is closed
// ("consoleNotices", "consoleShown" joined by "|").
std::string DisplayLine(int frame);

}  // namespace TESTBED
