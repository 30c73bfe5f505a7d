#pragma once

// The flying frame's displays over the picture, in the program: the world's
// passes over the frame (the cockpit among them), the planes'
// tags and distant markers, the in-flight information text and the sights
// of the player's plane from its flight model, the open choice menu and
// chat line; in screen mode 2 the in-flight map in place of the flight, with
// the messages and the chat over it; in screen modes 3 and 4 the key help
// of the flight keys and in 5 the mission's message log in place of the
// texts, the chat line over them. The mission frame calls DrawFlightDisplays once a drawn flying
// frame and flushes the frame's queued screen drawing after its timers and
// pause text.

#include "cockpit/displays/flight_info_text.h"

namespace MISSION_LOOP {
class CHAT_ENTRY;
}
namespace PLANES {
class PLANE;
}

namespace SORTIE {

class PROGRAM_PLANE_WORLD;

// The full-screen radar in the front views: the pilot record's switch (192)
// where the arena offers a radar ("Radar" not n), or the console's
// "full_screen_radar".
bool FullScreenRadarOn();

// The player's preferences and start switches as the information text reads
// them, with the chat entry's channel and flags.
COCKPIT::FLIGHT_INFO_SETTINGS ProgramFlightInfoSettings(const MISSION_LOOP::CHAT_ENTRY& chat);
// What the text shows of a plane, in the settings' units.
COCKPIT::FLIGHT_INFO_VALUES PlaneFlightInfo(const PLANES::PLANE& plane,
                                            const COCKPIT::FLIGHT_INFO_SETTINGS& settings);

// The lines of the tank the camera is on: its mission object online (the
// record of its group's id) and the terrain scene nearest to it; false when
// the camera is on no tank or the server announced no record for it.
bool CameraTankLines(COCKPIT::FLIGHT_INFO_TANK& out);

// The plane world's tracers among the world's passes (none without it).
void DrawFlightDisplays(int fpsTenths, const MISSION_LOOP::CHAT_ENTRY& chat, PROGRAM_PLANE_WORLD* planes);
// "Flight displays at the mission's end: ..." in the debug log: the frames
// that described the player's plane, the texts, tags and damage-report lines
// (-1: no report) of the last one and the
// frames whose screen drawing was drawn and thrown away.
void LogFlightDisplays();

// The display-mode key (Ctrl+S): steps the on-screen display mode of the
// flight preferences 0, 1, 3, 0; false for another command.
bool RunDisplayModeKey(int command);

// "damage_report" and "full_screen_radar": the two settings as console variables.
void RegisterFlightDisplayVariables();
void UnregisterFlightDisplayVariables();

}  // namespace SORTIE
