#pragma once

// The mission's on-screen message lines: the game log's event and chat
// lines and the scripts' messages, drawn over the flight's picture. Ten
// lines, fading in over 1 s, out from 3 s and gone at 4 s until a script
// sets other times; each mission starts with a fresh list.

class SCREEN_MESSAGE_MANAGER;

namespace HUD {

SCREEN_MESSAGE_MANAGER& MissionScreenMessages();
// A new, empty list with the first times, colour and layout (the end of a
// mission).
void ResetMissionScreenMessages();

}  // namespace HUD
