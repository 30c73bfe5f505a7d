#pragma once

// What the flight-data, tags and visual-aids pages read and set beyond the
// preferences records: the switches with no other home yet (altimeter and
// airspeed kinds, the full-screen radar, the film's altimeter and radar,
// the tags shown and the target brackets), kept for the run as the chat
// page keeps its own; the current pilot record; the arena's permissions;
// the program's on-screen instruments.

#include <cstdint>

struct PILOT_FILE;

namespace COCKPIT {
class ON_SCREEN_INSTRUMENTS;
}

namespace UI {

struct FLIGHT_PAGE_SETTINGS {
    // 0 above the start point, 1 above the ground, 2 above sea level; -1 none.
    std::int32_t altimeterMode = 0;
    // 0 the density-corrected speed, 1 the true speed.
    std::int32_t airspeedType = 1;
    std::int32_t fullScreenRadar = 0;
    // The film's altimeter: 2 sea level, 1 ground, -1 none.
    std::int32_t filmAltimeterMode = 2;
    std::int32_t filmFullScreenRadar = 0;
    std::int32_t tagsShown = 1;
    std::int32_t targetBracketsShown = 1;
};
FLIGHT_PAGE_SETTINGS& FlightPageSettings();

// The current pilot's whole record (null: none).
PILOT_FILE* CurrentPilotRecord();

// The program's on-screen instruments (null while none fly); a test sets
// its own with SetPageInstruments (null: back to the program's).
COCKPIT::ON_SCREEN_INSTRUMENTS* PageInstruments();
void SetPageInstruments(COCKPIT::ON_SCREEN_INSTRUMENTS* instruments);

// The arena's permissions from the current game definition (all allowed
// without one).
bool ArenaRadarOff();
bool ArenaAllowsTargetBrackets();
bool ArenaAllowsHighlightAirfields();

// The preferences' current colour set, set 0 when the stored one lies
// outside 0..2 (a damaged record), as the visual-aids page shows it.
int CurrentColourSet();

// The map views' airfield highlighting.
std::int32_t HighlightAirfields();
void SetHighlightAirfields(std::int32_t on);

}  // namespace UI
