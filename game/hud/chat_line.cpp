/*
 * Keeps one chat entry line open over the game: it takes the keyboard, edits the text, recalls
 * earlier texts, works with the input method and draws the result. StartChatLine stores a
 * callback, and that callback being set is what marks the line as open; StopChatLine clears it and
 * gives the keyboard back. In between, ChatLineKeyFilter handles cursor and editing keys, while
 * ChatLineCharacter handles typed characters, Backspace, Tab, Enter and Escape. With Japanese
 * input, CHAT_IME_SUBSCRIBER writes composed text straight into the same line. They share a single
 * static state without locking, so calls must not overlap between threads.
 */
#include "hud/chat_line.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/dialog_toolkit.h"
#include "mission/core/mission_runtime.h"
#include "platform/system/codepage.h"
#include "prefs/start_options.h"
#include "screen2d/keys/keyboard.h"
#include "screen2d/managers/screen_manager.h"
#include "screen2d/managers/vex_screen_manager.h"

namespace {

constexpr int kKeyEscape = 1;
constexpr int kKeyCtrl = 29;
constexpr int kKeyShift = 42;
constexpr int kKeyHome = 191;
constexpr int kKeyLeft = 194;
constexpr int kKeyRight = 195;
constexpr int kKeyEnd = 196;
constexpr int kKeyPageDown = 198;
constexpr int kKeyInsert = 199;
constexpr int kKeyDelete = 200;
// Drawing uses at most 1023 bytes of prompt plus text.
constexpr int kDrawnLineSize = 1024;
constexpr int kCursorColour = 13;

// The line itself outlives a close: StopChatLine clears the callback but leaves text, prompt and
// cursor, which a later start with a null initial text picks up again.
struct CHAT_LINE_STATE {
    CHAT_LINE line;
    std::array<std::vector<std::string>, CHAT_LINE::kHistoryChannels> history;
    // Exists only while a line opened with Japanese input is open; StopChatLine destroys it.
    std::unique_ptr<CHAT_IME_SUBSCRIBER> ime;
    // Not owned. When null, OverlayScreen falls back to the vex manager's screen.
    SCREEN_MANAGER* screen = nullptr;
    // The keyboard's hooks the open line took over, given back when it closes.
    GAME::KEYBOARD::CHAR_HOOK savedCharHook = nullptr;
    GAME::KEYBOARD::KEY_FILTER savedKeyFilter = nullptr;
};

CHAT_LINE_STATE& State() {
    static CHAT_LINE_STATE state;
    return state;
}

CHAT_LINE& Line() {
    return State().line;
}

int Length() {
    return static_cast<int>(Line().text.size());
}

// atEnd is a stored flag, not derived on reading, so an edit that may change whether the cursor
// stands at the end has to refresh it.
void NoteCursorAtEnd() {
    Line().atEnd = Line().cursor == Length() ? 1 : 0;
}

// The first bytes of text that fit in limit - 1, never splitting a double-byte
// character with Japanese input.
std::string Bounded(const char* text, int limit) {
    // Counting up to limit, not limit - 1, is what reveals a cut: with limit 8 and a 10-byte text,
    // length is 8 and cut is 7, so cut < length holds.
    const int length = static_cast<int>(strnlen(text, static_cast<std::size_t>(limit)));
    int cut = std::min(length, limit - 1);
    if (ChatUsesJapaneseInput() && cut < length) {
        int end = 0;
        // Walks whole characters from the start, because a cut may only fall between them. With
        // cut 7 and a two-byte character at bytes 6 and 7, end stops at 6 and that character is
        // dropped entirely.
        while (end < cut) {
            const int size = platform::JapaneseCharSize(text, end, length);
            if (end + size > cut)
                break;
            end += size;
        }
        cut = end;
    }
    return std::string(text, static_cast<std::size_t>(cut));
}

// Without a screen the width is 0, so text then counts as taking no room in the width checks.
int Width(const std::string& text) {
    SCREEN_MANAGER* screen = OverlayScreen();
    return screen != nullptr ? screen->GetTextWidth(ScreenLayout().fontA, text.c_str()) : 0;
}

// Gives 0 at the end of single-byte text; callers that must advance or erase raise the result to
// at least 1.
int CharSizeAt(int at) {
    if (!ChatUsesJapaneseInput())
        return at < Length() ? 1 : 0;
    return platform::JapaneseCharSize(Line().text.c_str(), at, Length());
}

// Needs at > 0; MoveLeft and Backspace return early at cursor 0.
int PreviousCharStart(int at) {
    return ChatUsesJapaneseInput() ? platform::JapanesePreviousChar(Line().text.c_str(), at) : at - 1;
}

char At(int i) {
    return Line().text[static_cast<std::size_t>(i)];
}

// One character left, or with Ctrl and single-byte text, to the next word edge. The Ctrl test
// comes after the first step, so it looks at the character just passed over.
void MoveLeft() {
    CHAT_LINE& line = Line();
    if (line.cursor == 0)
        return;
    if (ChatUsesJapaneseInput()) {
        line.cursor = PreviousCharStart(line.cursor);
    } else {
        --line.cursor;
        if (line.cursor != 0 && GAME::KEYBOARD::IsKeyDown(kKeyCtrl)) {
            if (At(line.cursor) == ' ') {
                while (line.cursor > 0 && At(line.cursor) == ' ') --line.cursor;
                // The loop stopped on the last letter before the gap, so step back onto the gap's
                // first space. In "ab  cd" from 4: 3, 2, 1, then 2.
                ++line.cursor;
            } else {
                while (line.cursor > 0 && At(line.cursor) != ' ') --line.cursor;
                // A single space is itself the stop, but after a wider gap the cursor goes to the
                // word's first letter. From the end, "ab cd" gives 2 and "ab  cd" gives 4.
                if (line.cursor > 0 && At(line.cursor - 1) == ' ')
                    ++line.cursor;
            }
        }
    }
    line.atEnd = 0;
}

void MoveRight() {
    CHAT_LINE& line = Line();
    if (line.atEnd != 0)
        return;
    if (ChatUsesJapaneseInput()) {
        // At least one byte, so the cursor moves on even where the character size comes back as 0.
        line.cursor += std::max(1, CharSizeAt(line.cursor));
    } else {
        ++line.cursor;
        if (GAME::KEYBOARD::IsKeyDown(kKeyCtrl) && line.cursor < Length()) {
            // On a space, runs to the next word; on a letter, runs to the end of this word. In "ab
            // cd", 0 goes to 2, and 2 goes to 4.
            if (At(line.cursor) == ' ') {
                while (line.cursor < Length() && At(line.cursor) == ' ') ++line.cursor;
            } else {
                while (line.cursor < Length() && At(line.cursor) != ' ') ++line.cursor;
            }
        }
    }
    // A multi-byte step may pass the end, and overwriting can leave the cursor at the end with
    // atEnd still 0; the clamp covers both.
    line.cursor = std::min(line.cursor, Length());
    if (line.cursor >= Length())
        line.atEnd = 1;
}

// The cursor stays put and the following text moves up to it, so deleting the last character makes
// this the end of the line.
void DeleteAtCursor() {
    CHAT_LINE& line = Line();
    if (line.atEnd != 0)
        return;
    line.text.erase(static_cast<std::size_t>(line.cursor),
                    static_cast<std::size_t>(std::max(1, CharSizeAt(line.cursor))));
    line.edited = 1;
    NoteCursorAtEnd();
}

void Backspace() {
    CHAT_LINE& line = Line();
    if (ChatUsesJapaneseInput()) {
        if (line.cursor == 0)
            return;
        const int start = PreviousCharStart(line.cursor);
        line.text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(line.cursor - start));
        line.cursor = start;
        line.edited = 1;
        NoteCursorAtEnd();
        return;
    }
    // The single-byte branches leave atEnd alone: text and cursor shrink by the same one byte, so
    // the distance to the end does not change.
    if (line.atEnd != 0) {
        if (line.text.empty())
            return;
        line.text.pop_back();
        line.cursor = std::max(0, line.cursor - 1);
        line.edited = 1;
    } else if (line.cursor != 0) {
        line.text.erase(static_cast<std::size_t>(line.cursor - 1), 1);
        --line.cursor;
        line.edited = 1;
    }
}

// Tab: the next older entry (newer with Shift) after the one equal to the text.
void RecallHistory() {
    CHAT_LINE& line = Line();
    const std::vector<std::string>& channel = State().history[static_cast<std::size_t>(line.channel)];
    // Text the user has edited is not overwritten by a recall; an empty line can start one even if
    // it was edited before.
    if ((!line.text.empty() && line.edited != 0) || channel.empty())
        return;
    const bool fromOldest = GAME::KEYBOARD::IsKeyDown(kKeyShift);
    const int count = static_cast<int>(channel.size());
    // The channel is stored newest first. Shift reads it backwards, so the same search serves both
    // directions.
    auto entry = [&](int i) -> const std::string& {
        return channel[static_cast<std::size_t>(fromOldest ? count - 1 - i : i)];
    };
    if (line.text.empty()) {
        line.text = entry(0);
    } else {
        int found = -1;
        for (int i = 0; i < count && found < 0; ++i)
            if (entry(i) == line.text)
                found = i;
        if (found < 0)
            return;
        // Past the last entry the line becomes empty, and the next Tab begins again. With c, b, a
        // stored, Tab shows c, b, a, empty, c.
        line.text = found + 1 < count ? entry(found + 1) : std::string();
    }
    // Recalled text counts as unedited; otherwise the next Tab would be refused.
    line.edited = 0;
    line.cursor = Length();
    line.atEnd = 1;
}

// Keeps entries unique and newest first. A repeated text moves to the front while the others keep
// their order; a new one pushes out the oldest when the channel is full.
void RememberText(const std::string& text) {
    std::vector<std::string>& channel = State().history[static_cast<std::size_t>(Line().channel)];
    auto equal = std::find(channel.begin(), channel.end(), text);
    if (equal != channel.end()) {
        std::rotate(channel.begin(), equal, equal + 1);
        return;
    }
    if (static_cast<int>(channel.size()) >= CHAT_LINE::kHistoryEntries)
        channel.pop_back();
    channel.insert(channel.begin(), text);
}

// Callback and text are copied first because StopChatLine clears the callback. It runs last, with
// the line already closed, so it may open a new line itself. The text is passed on for Escape too,
// and the character tells the two apart, but only Enter stores it in the history.
void Finish(int character) {
    const CHAT_LINE_CALLBACK callback = Line().callback;
    const std::string text = Line().text;
    StopChatLine();
    if (character == 13 && !text.empty())
        RememberText(text);
    if (callback)
        callback(text.c_str(), character);
}

void Type(int character) {
    CHAT_LINE& line = Line();
    const std::string typed(1, static_cast<char>(character));
    // Prompt, text and the new character must stay under the layout width less 5. At width 800
    // with 7-pixel characters, 113 fit (791 < 795) and a 114th does not (798). The sum also
    // applies to overwriting, where the text would not grow.
    const bool tooWide = Width(line.prompt) + Width(typed) + Width(line.text) >= ScreenLayout().width - 5;
    const std::size_t at = static_cast<std::size_t>(line.cursor);
    if (line.insertMode != 0) {
        if (Length() >= line.maximumLength)
            return;
        line.edited = 1;
        if (tooWide)
            return;
        line.text.insert(at, typed);
    } else {
        if (tooWide)
            return;
        // A cursor after the last character appends even when not marked at end.
        if (line.atEnd != 0 || line.cursor >= Length()) {
            if (Length() >= line.maximumLength)
                return;
            line.text += typed;
        } else {
            line.text[at] = typed[0];
        }
        line.edited = 1;
    }
    // atEnd is not refreshed here, so overwriting the last character leaves the cursor at Length()
    // with atEnd 0; the append test above allows for that.
    ++line.cursor;
}

}  // namespace

const CHAT_LINE& ChatLine() {
    return Line();
}

bool IsChatLineOpen() {
    return static_cast<bool>(Line().callback);
}

// Returns the live list, newest first, so later sends and clears change what the reference shows.
// Channels out of range are clamped to the nearest valid one.
const std::vector<std::string>& ChatHistory(int channel) {
    return State().history[static_cast<std::size_t>(std::clamp(channel, 0, CHAT_LINE::kHistoryChannels - 1))];
}

void SetChatHistoryMenuHandler(CHAT_HISTORY_MENU_HANDLER handler) {
    Line().historyMenu = std::move(handler);
}

bool ChatUsesJapaneseInput() {
    return StartOptions().japanese != 0;
}

void SetOverlayScreen(SCREEN_MANAGER* screen) {
    State().screen = screen;
}

// A screen set through SetOverlayScreen wins. The result can be null, which callers have to
// handle.
SCREEN_MANAGER* OverlayScreen() {
    if (State().screen != nullptr)
        return State().screen;
    VEX_SCREEN_MANAGER* vex = GetVexScreenManager();
    return vex != nullptr ? vex->Processor() : nullptr;
}

// Returns 1 if the line opened, 0 if not. The refusals come before the line is changed, so a
// failed start leaves its text and callback as they were.
int StartChatLine(const char* initialText, const char* prompt, int maximumLength, int row, int colour,
                  int channel, CHAT_LINE_CALLBACK callback) {
    if (IsChatLineOpen() || !callback)
        return 0;
    // The keyboard is free, or held by the dialogs' resting chain (which the
    // line stands in for until it closes); any other holder keeps it.
    const GAME::KEYBOARD::CHAR_HOOK hook = GAME::KEYBOARD::SetCharHook(nullptr);
    GAME::KEYBOARD::SetCharHook(hook);
    if (hook != nullptr && hook != ChatLineCharacter && !UI::IsProgramCharHook(hook))
        return 0;
    const int mode = GAME::Use<MISSION_RUNTIME>().PlayMode();
    if (mode != 1 && mode != 5 && mode != 8)
        return 0;
    CHAT_LINE& line = Line();
    // A null initial text keeps the previous text, prompt, limit, row and colour.
    if (initialText != nullptr) {
        line.text = Bounded(initialText, CHAT_LINE::kTextSize);
        line.prompt = Bounded(prompt != nullptr ? prompt : "", CHAT_LINE::kPromptSize);
        line.maximumLength = std::clamp(maximumLength, 0, CHAT_LINE::kTextSize - 1);
        line.row = row;
        line.colour = colour;
    }
    line.callback = std::move(callback);
    // The line's own hook is not saved as the previous one; restoring it on close would leave the
    // keyboard with a closed line.
    State().savedCharHook = hook != ChatLineCharacter ? hook : nullptr;
    GAME::KEYBOARD::SetCharHook(ChatLineCharacter);
    const GAME::KEYBOARD::KEY_FILTER filter = GAME::KEYBOARD::SetKeyFilter(ChatLineKeyFilter);
    State().savedKeyFilter = filter != ChatLineKeyFilter ? filter : nullptr;
    GAME::KEYBOARD::SetSequencesEnabled(false);
    line.edited = 0;
    line.channel = std::clamp(channel, 0, CHAT_LINE::kHistoryChannels - 1);
    // The first character to arrive after opening is dropped, whatever it is.
    line.skipNextCharacter = 1;
    // The cursor stands after the text it opens with, where typing goes.
    line.cursor = Length();
    line.atEnd = 1;
    if (ChatUsesJapaneseInput()) {
        GAME::Use<DIALOG_TOOLKIT>().OpenInputMethod();
        if (State().ime == nullptr)
            State().ime = std::make_unique<CHAT_IME_SUBSCRIBER>();
    }
    return 1;
}

// Closes without calling the callback; Finish does that itself. Returns 0 when no line was open.
int StopChatLine() {
    if (!IsChatLineOpen())
        return 0;
    Line().callback = nullptr;
    // The saved hooks go back where the line's own still stand (a dialog
    // opened over the line keeps what it installed).
    CHAT_LINE_STATE& state = State();
    const GAME::KEYBOARD::CHAR_HOOK hook =
        GAME::KEYBOARD::SetCharHook(std::exchange(state.savedCharHook, nullptr));
    if (hook != ChatLineCharacter)
        GAME::KEYBOARD::SetCharHook(hook);
    const GAME::KEYBOARD::KEY_FILTER filter =
        GAME::KEYBOARD::SetKeyFilter(std::exchange(state.savedKeyFilter, nullptr));
    if (filter != ChatLineKeyFilter)
        GAME::KEYBOARD::SetKeyFilter(filter);
    GAME::KEYBOARD::SetSequencesEnabled(true);
    if (ChatUsesJapaneseInput())
        GAME::Use<DIALOG_TOOLKIT>().CloseInputMethod();
    State().ime.reset();
    return 1;
}

// Returns 1 for keys the line claims. Key releases are not claimed.
int ChatLineKeyFilter(int code, int down) {
    if (down == 0)
        return 0;
    CHAT_LINE& line = Line();
    const CHAT_IME_SUBSCRIBER* ime = State().ime.get();
    // During a composition the editing keys below are skipped, so the cursor and text stay under
    // the subscriber's control.
    if (ime != nullptr && ime->composing != 0) {
        if (code >= 61 && code <= 68)
            return 1;
    } else {
        switch (code) {
            case kKeyHome:
                line.cursor = 0;
                // In an empty text, position 0 is the start and the end at once.
                line.atEnd = line.text.empty() ? 1 : 0;
                return 1;
            case kKeyEnd:
                line.cursor = Length();
                line.atEnd = 1;
                return 1;
            case kKeyLeft:
                MoveLeft();
                return 1;
            case kKeyRight:
                MoveRight();
                return 1;
            case kKeyDelete:
                DeleteAtCursor();
                break;
            case kKeyInsert:
                line.insertMode = line.insertMode != 0 ? 0 : 1;
                break;
            case kKeyPageDown:
                if (GAME::KEYBOARD::IsKeyDown(kKeyCtrl) && line.historyMenu) {
                    // Copied so that the handler stays alive even if the call replaces or clears
                    // the stored one. A nonzero answer closes the line without sending it.
                    const CHAT_HISTORY_MENU_HANDLER handler = line.historyMenu;
                    if (handler(line.callback, ChatHistory(line.channel), line.colour) != 0)
                        StopChatLine();
                }
                break;
            default:
                break;
        }
    }
    return GAME::KEYBOARD::IsTypingKey(code) || code == kKeyEscape ? 1 : 0;
}

void ChatLineCharacter(int character) {
    CHAT_LINE& line = Line();
    if (!IsChatLineOpen())
        return;
    if (line.skipNextCharacter != 0) {
        line.skipNextCharacter = 0;
        return;
    }
    switch (character) {
        case 8:
            Backspace();
            return;
        case 9:
            RecallHistory();
            return;
        case 13:
        case 27:
            Finish(character);
            return;
        default:
            break;
    }
    // With Japanese input only 32 to 126 are typed directly; other text comes in through the
    // composition events.
    if (character < 32 || character > 255 || (ChatUsesJapaneseInput() && character > 126))
        return;
    Type(character);
}

void DrawChatLine(int row) {
    CHAT_LINE& line = Line();
    SCREEN_MANAGER* screen = OverlayScreen();
    if (!IsChatLineOpen() || screen == nullptr)
        return;
    if (row == -1)
        row = line.row;
    const int font = ScreenLayout().fontA;
    const int screenWidth = ScreenLayout().width;
    std::string drawn = (line.prompt + line.text).substr(0, kDrawnLineSize - 1);
    int width = screen->GetTextWidth(font, drawn.c_str());
    // Only the drawn copy is shortened, from its end, until it is narrower than the screen; the
    // line's text stays whole.
    while (!drawn.empty() && width >= screenWidth) {
        drawn.pop_back();
        width = screen->GetTextWidth(font, drawn.c_str());
    }
    const int x = (screenWidth - width) / 2;
    if (width != 0)
        screen->DrawText(font, line.colour, x, row, drawn.c_str());
    const int fontHeight = screen->GetFontHeight(font);
    const CHAT_IME_SUBSCRIBER* ime = State().ime.get();
    const bool composing = ime != nullptr && ime->composing != 0;
    if (composing) {
        // The underline starts after the prompt and the text left of the composition, and is as
        // wide as the composition. With a font height of 15 it lies 20 below the row.
        const int start = screen->GetTextWidth(font, (line.prompt + ime->left).c_str());
        screen->DrawHLine(row + 4 * fontHeight / 3, x + start,
                          screen->GetTextWidth(font, ime->composition.c_str()), line.colour);
    }
    // The cursor shows in odd periods, blinking slowly for insert and fast for overwrite. At time
    // 1200, insert gives 1200 / 500 = 2, hidden; at 1600 it gives 3, shown.
    const std::uint32_t period = line.insertMode != 0 ? 1000 / 2 : 1000 / 8;
    if ((GAME::GAME_TIME::Now() / period) % 2 == 0)
        return;
    int offset = width;
    if (line.atEnd == 0 || composing) {
        // The cursor index counts from the start of the text, so the prompt's length is added; a
        // shortened line holds the cursor at its drawn end.
        const std::size_t cut =
            std::min(drawn.size(), line.prompt.size() + static_cast<std::size_t>(line.cursor));
        offset = screen->GetTextWidth(font, drawn.substr(0, cut).c_str());
    }
    screen->DrawVLine(x + offset, row, fontHeight, kCursorColour);
}

// Also drops the history menu handler, which must be set again before Ctrl with Page Down can open
// a menu.
void ClearChatHistory() {
    for (std::vector<std::string>& channel : State().history) channel.clear();
    Line().historyMenu = nullptr;
}

// Null when no composition subscriber exists. The pointer is valid only until the line closes.
CHAT_IME_SUBSCRIBER* ChatImeSubscriber() {
    return State().ime.get();
}

void ResetChatLineState() {
    // Must come before the line is replaced: a fresh CHAT_LINE has no callback, so StopChatLine
    // would return at once and leave the hooks installed.
    StopChatLine();
    ClearChatHistory();
    CHAT_LINE_STATE& state = State();
    state.line = CHAT_LINE();
    state.screen = nullptr;
}

void CHAT_IME_SUBSCRIBER::Receive(UI::DLG_IME_EVENT_START_COMPOSITION&) {
    BeginComposition();
}

void CHAT_IME_SUBSCRIBER::Receive(UI::DLG_IME_EVENT_CHANGE_COMPOSITION& event) {
    // Does nothing if a composition is running, so a change event also works without a start event
    // before it.
    BeginComposition();
    UpdateComposition(event.text.c_str(), event.cursor);
}

void CHAT_IME_SUBSCRIBER::Receive(UI::DLG_IME_EVENT_FINISH_COMPOSITION& event) {
    const std::string text = event.text.c_str();
    UpdateComposition(text, static_cast<int>(text.size()));
    EndComposition();
}

void CHAT_IME_SUBSCRIBER::Receive(UI::DLG_IME_EVENT_CANCEL_COMPOSITION&) {
    CancelComposition();
}

// Splits the text at the cursor and remembers both halves. "hello" with the cursor at 2 becomes
// "he" and "llo".
void CHAT_IME_SUBSCRIBER::BeginComposition() {
    if (composing != 0)
        return;
    CHAT_LINE& line = Line();
    composing = 1;
    savedCursor = line.cursor;
    left = line.text.substr(0, static_cast<std::size_t>(line.cursor));
    right = line.text.substr(static_cast<std::size_t>(line.cursor));
}

void CHAT_IME_SUBSCRIBER::UpdateComposition(const std::string& text, int cursor) {
    if (composing == 0)
        return;
    CHAT_LINE& line = Line();
    // Built from the saved halves, not the current text, so each update replaces the previous
    // composition. Between "he" and "llo", "xy" with cursor 1 gives "hexyllo" and line cursor 3.
    const std::string whole = left + text + right;
    // An update that is too long or too wide is ignored whole, leaving the last accepted
    // composition in the line.
    if (static_cast<int>(whole.size()) >= line.maximumLength ||
        Width(line.prompt + whole) >= ScreenLayout().width - 5)
        return;
    composition = text;
    compositionCursor = std::clamp(cursor, 0, static_cast<int>(text.size()));
    line.cursor = savedCursor + compositionCursor;
    line.text = whole;
    line.edited = 1;
    NoteCursorAtEnd();
}

// Puts back the text and cursor from before the composition, then clears the halves so the next
// one splits the line afresh.
void CHAT_IME_SUBSCRIBER::CancelComposition() {
    if (composing == 0)
        return;
    CHAT_LINE& line = Line();
    line.cursor = savedCursor;
    line.text = left + right;
    left.clear();
    right.clear();
    composition.clear();
    compositionCursor = 0;
    composing = 0;
    NoteCursorAtEnd();
}
