#pragma once

// The flight's message screens in the program: in-flight screens 6 (score
// sheet), 7 (side statistics), 8 (connection box) and 9 (pilot list) drawn
// over the world darkened by a quad, from the game client's statistics,
// the arena's camp records, the connection status and the remote players.

class SCREEN_MANAGER;

namespace HUD {

class PILOT_LIST;

inline constexpr int kFirstMessageScreen = 6;
inline constexpr int kLastMessageScreen = 9;

// The pilot list of screen 9, which the list keys page.
PILOT_LIST& ProgramPilotList();
// Draws the screen of the in-flight screen mode; false (nothing drawn) for
// another mode.
bool DrawMessageScreen(int mode, SCREEN_MANAGER& screen);
// "Message screens at the mission's end: ..." in the debug log: the frames
// that drew a message screen and the last one's mode (0: none).
void LogMessageScreens();
// The colour of the quad that darkens the world under the screens.
inline constexpr unsigned kScreenDimColour = 0xB0000000u;

}  // namespace HUD
