#pragma once

#include <cstdint>

// The paused offline mission's notice: game text 149 in the middle of the
// screen, blinking with the system clock, drawn over the paused frame.

namespace HUD {

// The notice shows while (system time in ms / 200) is even.
bool PauseTextShown(std::uint32_t systemMs);
// Draws the notice into the paused frame's 2D drawing, which the frame
// flushes after it.
void DrawPauseText();
// "Pause text at the mission's end: ..." in the debug log: the paused frames
// that asked for the notice, those that drew it, those that blinked it off,
// and the last text drawn; the counts then start afresh for the next mission.
void LogPauseText();

}  // namespace HUD
