#pragma once

// The running mission's message log, the page of screen mode 5: a CHAT_LOG
// of the mission's event and chat lines. It is made by the mission's first
// line or its first drawing, built again from the old one (its lines kept)
// whenever the log-screen setting asks for another number of line lists (two
// or three) or the screen's size changed, and ended with the mission. While
// the page shows, the mission's game cursor is its pointer: a press on a
// list's scroll bar above or below its thumb pages it, a press on the thumb
// drags it, and a press in a column makes that list the current one.

class CHAT_LOG;

namespace HUD {

// The mission's log, made when missing (laid out for the current screen).
CHAT_LOG& MissionChatLog();
// Null until made, or after the mission ended it.
CHAT_LOG* MissionChatLogIfMade();
// A line of the mission's log window: list 0 events, 1 and 2 chat;
// minutes the local time of day.
void AddMissionLogLine(int minutes, int list, int colour, const char* text);
// The page over the frame (the log rebuilt first when the setting changed),
// the pointer over it while the page is open.
void DrawMissionChatLog();
// Screen mode 5 entered and left: the game cursor in pointer mode while it
// shows; leaving ends a drag of a thumb.
void OpenMissionChatLogPage();
void CloseMissionChatLogPage();
bool MissionChatLogPageOpen();
// The game cursor is read and the log takes its place and the left button
// (buttonEvent: the button changed this frame); nothing while the page is
// not open.
void ScrollMissionChatLog(bool leftDown, bool buttonEvent);
// The mission ended: the log and its lines go.
void EndMissionChatLog();

}  // namespace HUD
