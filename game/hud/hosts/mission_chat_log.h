#pragma once

// The running mission's message log, the page of screen mode 5: a CHAT_LOG
// of the mission's event and chat lines. It is made by the mission's first
// line or its first drawing, built again from the old one (its lines kept)
// whenever the log-screen setting asks for another number of line lists (two
// or three) or the screen's size changed, and ended with the mission.

class CHAT_LOG;

namespace HUD {

// The mission's log, made when missing (laid out for the current screen).
CHAT_LOG& MissionChatLog();
// Null until made, or after the mission ended it.
CHAT_LOG* MissionChatLogIfMade();
// A line of the mission's log window: list 0 events, 1 and 2 chat;
// minutes the local time of day.
void AddMissionLogLine(int minutes, int list, int colour, const char* text);
// The page over the frame (the log rebuilt first when the setting changed).
void DrawMissionChatLog();
// The mission ended: the log and its lines go.
void EndMissionChatLog();

}  // namespace HUD
