#pragma once

// The flight's typed overlays in the program: the open choice menu and the
// open chat line, drawn over each flying frame before its screen drawing is
// flushed.

namespace HUD {

void DrawFlightHud();
// "Flight HUD at the mission's end: ..." in the debug log: the frames that
// drew the chat line with the last line drawn, and the frames that drew a
// choice menu with the last list.
void LogFlightHud();

}  // namespace HUD
