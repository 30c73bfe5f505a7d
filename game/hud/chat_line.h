#pragma once

// The one-line chat editor drawn across the 3D view in flight and while a
// film plays. A flight key command opens it with a prompt; the keyboard's
// character hook and key filter then feed it; Enter or Escape closes it and
// hands the text to the opener's callback. Each kind of line has its own
// history channel of up to 20 texts, recalled with Tab (Shift+Tab from the
// oldest). Text is bytes of the program's code page; with Japanese input the
// cursor moves over whole double-byte characters and the dialog toolkit's
// composition events are shown inside the line.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "core/text/strings.h"
#include "dialogs/text/ime_events.h"

class SCREEN_MANAGER;

// (text, terminating character: 13 Enter, 27 Escape).
using CHAT_LINE_CALLBACK = std::function<void(const char* text, int key)>;
// (completion callback, the channel's texts newest first, colour index) ->
// non-zero when it took over (the line then closes).
using CHAT_HISTORY_MENU_HANDLER = std::function<int(const CHAT_LINE_CALLBACK& callback,
                                                    const std::vector<std::string>& history, int colour)>;

// The line's state, read by the tests and the drawing.
struct CHAT_LINE {
    static constexpr int kTextSize = 256;
    static constexpr int kPromptSize = 100;
    static constexpr int kHistoryChannels = 10;
    static constexpr int kHistoryEntries = 20;

    std::string text;
    std::string prompt;
    int maximumLength = kTextSize - 1;
    int row = 45;
    int colour = 15;
    int cursor = 0;
    int atEnd = 1;
    int edited = 0;
    int insertMode = 1;
    int skipNextCharacter = 0;
    int channel = 0;
    CHAT_LINE_CALLBACK callback;
    CHAT_HISTORY_MENU_HANDLER historyMenu;
};
const CHAT_LINE& ChatLine();
bool IsChatLineOpen();
const std::vector<std::string>& ChatHistory(int channel);
void SetChatHistoryMenuHandler(CHAT_HISTORY_MENU_HANDLER handler);

// initialText null keeps the previous line's text and settings. The texts
// are cut to the line's buffers (a prompt may carry a name from the network).
int StartChatLine(const char* initialText, const char* prompt, int maximumLength, int row, int colour,
                  int channel, CHAT_LINE_CALLBACK callback);
int StopChatLine();
void DrawChatLine(int row = -1);
int ChatLineKeyFilter(int code, int down);
void ChatLineCharacter(int character);
void ClearChatHistory();

// The screen manager the line and the other flight overlays measure and
// draw on: the chosen one, or the game's when none is chosen.
void SetOverlayScreen(SCREEN_MANAGER* screen);
SCREEN_MANAGER* OverlayScreen();

// Whether the line works in whole double-byte characters ("/Japan").
bool ChatUsesJapaneseInput();

// Shows the composition inside the open line.
class CHAT_IME_SUBSCRIBER : public GAME::RECEIVER<UI::DLG_IME_EVENT_START_COMPOSITION>,
                            public GAME::RECEIVER<UI::DLG_IME_EVENT_CHANGE_COMPOSITION>,
                            public GAME::RECEIVER<UI::DLG_IME_EVENT_FINISH_COMPOSITION>,
                            public GAME::RECEIVER<UI::DLG_IME_EVENT_CANCEL_COMPOSITION> {
public:
    void Receive(UI::DLG_IME_EVENT_START_COMPOSITION& event) override;
    void Receive(UI::DLG_IME_EVENT_CHANGE_COMPOSITION& event) override;
    void Receive(UI::DLG_IME_EVENT_FINISH_COMPOSITION& event) override;
    void Receive(UI::DLG_IME_EVENT_CANCEL_COMPOSITION& event) override;

    void BeginComposition();
    void UpdateComposition(const std::string& text, int cursor);
    void EndComposition() { composing = 0; }
    void CancelComposition();

    int composing = 0;
    std::string left, right, composition;
    int savedCursor = 0;
    int compositionCursor = 0;
};
// The subscriber while a Japanese line is open (null otherwise).
CHAT_IME_SUBSCRIBER* ChatImeSubscriber();

// Closes the line, empties the history and forgets the seams (tests, start).
void ResetChatLineState();
