#pragma once

// The notice of a flight's first frame: the game text 970 with the local
// clock, handed to every receiver of chat lines (the flight's chat pages).

namespace MISSION_LOOP {

void AnnounceFlightStart();

}  // namespace MISSION_LOOP
