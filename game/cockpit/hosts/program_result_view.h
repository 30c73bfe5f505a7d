#pragma once

// The view after a flight: the outside view (13) circling the place where
// the player's flight ended, or the second view (14) receding from it; the
// end camera kept by the flight's end gives the place, the heading and the
// distance. The next flight's plane takes the view again when it is placed.

#include <cstdint>

namespace MISSION_LOOP {
struct FLIGHT_END_STATE;
}

namespace COCKPIT {

// Mode 13 or 14; another mode changes nothing.
void ShowResultView(int mode, const MISSION_LOOP::FLIGHT_END_STATE& end);

// The result display darkens the picture towards its end: a dark red quad
// over the screen, alpha 0 to 255 (held within them), drawn by the renderer
// under the frame's 2D texts.
std::uint32_t ResultShadeColour(int alpha);
void DarkenResultScreen(int alpha);

}  // namespace COCKPIT
