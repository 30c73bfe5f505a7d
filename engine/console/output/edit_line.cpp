/*
 * Routes typed characters to the console or the GUI and edits one line of text with a history.
 * OnChar decides who gets a character; EditKey prepares the history, lets ApplyKey change the line
 * and then brings the cursor back into range. Enter passes the line to RunLine, which stores and
 * queues it without executing it here. All of this shares one EDIT_STATE, which the drawing code
 * reads through the getters.
 */
#include "console/output/edit_line.h"

#include <utility>

#include "console/keys/gui_hooks.h"
#include "console/keys/key_codes.h"
#include "console/language/console_queue.h"
#include "console/language/engine_variables.h"
#include "console/output/completion.h"
#include "console/output/console_output.h"
#include "core/containers/array.h"

namespace CONSOLE {

namespace {

constexpr int kConsoleKey = '`';
// History slots: one more than the lines kept.
constexpr int kHistorySlots = HISTORY_LINES + 1;

struct EDIT_STATE {
    int open = 0;
    CORE::STRING line;
    int cursor = 0;
    CORE::ARRAY<CORE::STRING> history;  // kHistorySlots once the first edit key came
    int historyCount = 0;
    // Index of the history entry last shown; equal to historyCount when past the newest.
    int browse = 0;
};

EDIT_STATE& State() {
    static EDIT_STATE state;
    return state;
}

// Needs the history already sized, which EditKey sees to. With 63 lines stored, the new one goes
// into slot 63, the count reaches 64, everything moves down one slot and the count returns to 63.
// Browsing restarts past the newest line, so the next Up shows the line just stored.
void StoreInHistory(EDIT_STATE& s, const CORE::STRING& line) {
    s.history[s.historyCount++] = line;
    if (s.historyCount == kHistorySlots) {
        for (int i = 0; i + 1 < kHistorySlots; ++i) {
            s.history[i] = std::move(s.history[i + 1]);
        }
        s.history[kHistorySlots - 1].Empty();
        s.historyCount = HISTORY_LINES;
    }
    s.browse = s.historyCount;
}

void ShowHistoryEntry(EDIT_STATE& s) {
    s.line = s.history[s.browse];
    s.cursor = s.line.Length();
}

void RunLine(EDIT_STATE& s) {
    if (s.line.IsEmpty()) {
        return;
    }
    // Storing, echoing and queueing all read the line, so it is emptied only after them.
    StoreInHistory(s, s.line);
    if (IsEchoModeOn()) {
        // Passed as an argument, not as the format, so a percent sign in the typed line prints as
        // it is.
        PrintfText("%s", s.line.c_str());
    }
    Enqueue(s.line, 1);
    s.line.Empty();
    s.cursor = 0;
}

// The key's effect; false when the key is not an edit key.
bool ApplyKey(EDIT_STATE& s, int key) {
    switch (key) {
        case EDIT_BACKSPACE:
            if (s.cursor > 0) {
                // The cursor steps back first, so the index is that of the character before it:
                // with the cursor at 2, index 1 is deleted.
                s.line.Delete(--s.cursor);
            }
            return true;
        case EDIT_TAB:
            CompleteWord(s.line, s.cursor);
            return true;
        case EDIT_ENTER:
            RunLine(s);
            return true;
        case EDIT_ESCAPE:
            s.open = 0;
            return true;
        case EDIT_LEFT:
            // May leave the range here and in the Right case; EditKey clamps afterwards.
            --s.cursor;
            return true;
        case EDIT_RIGHT:
            ++s.cursor;
            return true;
        case EDIT_UP:
            // With three entries the first Up shows entry 2. At the oldest entry the index is put
            // back to 0 and the line stays as it is, edits included.
            if (--s.browse < 0) {
                s.browse = 0;
            } else {
                ShowHistoryEntry(s);
            }
            return true;
        case EDIT_DOWN:
            if (++s.browse < s.historyCount) {
                ShowHistoryEntry(s);
            } else {
                // Stepping past the newest entry does not empty the line; the last shown text
                // remains for editing.
                s.browse = s.historyCount;
            }
            return true;
        case EDIT_END:
            s.cursor = s.line.Length();
            return true;
        case EDIT_HOME:
            s.cursor = 0;
            return true;
        case EDIT_DELETE:
            s.line.Delete(s.cursor);
            return true;
        default:
            // The range ends at 'z', so braces, the vertical bar and the tilde are refused. The
            // grave accent lies inside it but is inserted only when EditKey is called directly,
            // since OnChar takes it first.
            if (key >= 32 && key <= 122) {
                s.line.Insert(s.cursor++, static_cast<char>(key));
                return true;
            }
            return false;
    }
}

}  // namespace

int IsOpen() {
    return State().open;
}

void Open(int open) {
    State().open = open != 0 ? 1 : 0;
}

int OnChar(int character) {
    EDIT_STATE& s = State();
    // Tested before the open flag, so the same key both opens and closes the console.
    if (character == kConsoleKey) {
        s.open = !s.open;
        return 1;
    }
    if (s.open) {
        // The result is ignored on purpose of routing: while the console is open, even a key it
        // cannot use does not reach the GUI.
        EditKey(character);
        return 1;
    }
    return GUI::HasInput() && GUI::OnChar(character) ? 1 : 0;
}

int EditKey(int key) {
    EDIT_STATE& s = State();
    // Must come before ApplyKey, because Enter writes into the history; ClearEditLine leaves the
    // array empty again.
    if (s.history.IsEmpty()) {
        s.history.Resize(kHistorySlots);
    }
    if (!ApplyKey(s, key)) {
        return 0;
    }
    // Left at 0 gives -1 and returns to 0; Right at the end of a three-character line gives 4 and
    // returns to 3.
    if (s.cursor < 0) {
        s.cursor = 0;
    } else if (s.cursor > s.line.Length()) {
        s.cursor = s.line.Length();
    }
    return 1;
}

const CORE::STRING& GetEditLine() {
    return State().line;
}

int GetCursor() {
    return State().cursor;
}

void SetEditLine(const CORE::STRING& line, int cursor) {
    EDIT_STATE& s = State();
    s.line = line;
    s.cursor = cursor < 0 ? 0 : cursor > line.Length() ? line.Length() : cursor;
}

int GetHistoryCount() {
    return State().historyCount;
}

const CORE::STRING& GetHistoryLine(int index) {
    // The index must be below GetHistoryCount; the array has no elements before the first edit
    // key.
    return State().history[index];
}

void ClearEditLine() {
    EDIT_STATE& s = State();
    s.line = CORE::STRING();
    s.cursor = 0;
    // Count and browse index must fall with the array, or Up would read an entry that no longer
    // exists. The open flag is not touched.
    s.history.Resize(0);
    s.historyCount = 0;
    s.browse = 0;
}

}  // namespace CONSOLE
