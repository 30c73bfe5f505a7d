#pragma once

// Input-method text on SDL2: opening and closing the input method, placing
// its candidate window, and the composition (editing) and result (text)
// events handed to one listener before the main window turns typed text
// into Character events. Window thread only.

#include <functional>
#include <string>

namespace platform {

struct TEXT_INPUT_EVENT {
    enum class KIND {
        Editing,  // the composition string changed (empty: composition cancelled)
        Text,     // text arrived: a composition's result or a plain typed character
    };
    KIND kind = KIND::Text;
    std::string text;  // UTF-8
    int cursor = 0;    // Editing: the cursor, in characters of text
};

// The input method: while closed, plain typed text still arrives.
bool OpenInputMethod();
void CloseInputMethod();
bool IsInputMethodOpen();
// Where the candidate window goes, in client pixels.
void SetInputMethodRect(int x, int y, int width, int height);

// The listener answers true when it takes the event (a result text it took
// makes no Character events). Empty: nothing is taken.
using TEXT_INPUT_LISTENER = std::function<bool(const TEXT_INPUT_EVENT&)>;
void SetTextInputListener(TEXT_INPUT_LISTENER listener);
// Hands one event to the listener (the main window's event translation, and tests).
bool OfferTextInput(const TEXT_INPUT_EVENT& event);

}  // namespace platform
