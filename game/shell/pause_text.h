#pragma once

#include <cstdint>

// The paused offline mission's notice: game text 149 in the middle of the
// screen, blinking with the system clock, drawn over the paused frame.

namespace SHELL {

// The notice shows while (system time in ms / 200) is even.
bool PauseTextShown(std::uint32_t systemMs);
// Draws the notice into the paused frame and flushes it with the frame's
// other 2D work (the frame's own flush has already run).
void DrawPauseText();
// "Pause text at the mission's end: ..." in the debug log: the paused frames
// that asked for the notice, those that drew it, those that blinked it off,
// and the last text drawn.
void LogPauseText();

}  // namespace SHELL
