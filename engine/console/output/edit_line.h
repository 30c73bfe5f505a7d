#pragma once

// The console's edit line: the open/closed panel, typed characters and edit
// keys, the line history and Tab completion. A typed line runs at the next
// CONSOLE::RunQueue (console_queue.h).

#include "core/text/strings.h"

namespace CONSOLE {

// Lines the history keeps (the oldest is dropped beyond that).
constexpr int HISTORY_LINES = 63;

// The panel's open flag; the console starts closed.
int IsOpen();
void Open(int open);

// A typed character (a character or an edit code, key_codes.h). The grave
// accent opens or closes the console; while the console is open every other
// character goes to EditKey; while it is closed the character is offered to
// the GUI when the GUI has the input. Returns 1 when the character was taken.
int OnChar(int character);

// Edits the line with one character or edit code; returns 1 when handled.
// 32..122 insert, 8 backspace, 9 completion, 13 runs the line, 27 closes the
// console; the arrows, Home, End and Delete move and delete.
int EditKey(int key);

const CORE::STRING& GetEditLine();
int GetCursor();
// Replaces the line; the cursor is clamped to 0 .. length.
void SetEditLine(const CORE::STRING& line, int cursor);

// Stored history lines, oldest first.
int GetHistoryCount();
const CORE::STRING& GetHistoryLine(int index);

// Empties the edit line and the history (part of CONSOLE::Clear).
void ClearEditLine();

}  // namespace CONSOLE
