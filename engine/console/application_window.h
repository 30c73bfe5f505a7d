#pragma once

// The application's main window as the engine layers below the application
// see it: the window handle, whether the application is active, and the list
// of window-message parsers that see every message of the window. The
// application installs its window and activity with SetApplicationWindow and
// passes each message to DispatchWindowMessage; until then there is no window
// and the application counts as active.

#include <cstdint>

// An opaque window handle of the window system (null: none).
using WINDOW_HANDLE = void*;

// Window messages the engine's parsers act on.
namespace WINDOW_MESSAGES {
constexpr unsigned WM_ACTIVATE = 0x0006;
constexpr unsigned WM_HOTKEY = 0x0312;
constexpr unsigned MM_MCINOTIFY = 0x03B9;
// wParam of MM_MCINOTIFY when the notified command completed.
constexpr std::uintptr_t MCI_NOTIFY_SUCCESSFUL = 0x0001;
}  // namespace WINDOW_MESSAGES

// One message of the window.
struct WINDOW_MESSAGE {
    WINDOW_HANDLE window = nullptr;
    unsigned message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

// Base of the objects that see every message of the application's window.
class WINDOWS_MESSAGE_PARSER {
public:
    WINDOWS_MESSAGE_PARSER() = default;
    WINDOWS_MESSAGE_PARSER(const WINDOWS_MESSAGE_PARSER&) = delete;
    WINDOWS_MESSAGE_PARSER& operator=(const WINDOWS_MESSAGE_PARSER&) = delete;
    virtual ~WINDOWS_MESSAGE_PARSER() = default;

    // Before translation; non-zero consumes the message.
    virtual int PreTranslate(const WINDOW_MESSAGE&) { return 0; }
    // passOn comes in as 1 (the message goes on to default processing); a
    // handler that clears it makes its answer the message's result.
    virtual std::intptr_t HandleMessage(int& passOn, const WINDOW_MESSAGE& message) = 0;
};

namespace APPLICATION {

void SetApplicationWindow(WINDOW_HANDLE window);
WINDOW_HANDLE GetMainWindow();
void SetActive(int active);
// Non-zero while the application is active.
int IsActive();

// Appends the parser to the list.
void RegisterParser(WINDOWS_MESSAGE_PARSER* parser);
// Removes it; a parser that is not listed is reported to the debugger
// ("APPLICATION::UnregisterParser(%p): parser was not registered\n").
void UnregisterParser(WINDOWS_MESSAGE_PARSER* parser);
int IsParserRegistered(const WINDOWS_MESSAGE_PARSER* parser);

// Runs every parser's pre-translation, in list order, until one consumes the
// message; answers non-zero when one did.
int PreTranslateWindowMessage(const WINDOW_MESSAGE& message);
// Calls every parser's handler, in list order. passOn is 1 unless a handler
// cleared it; the answer is the result of the last handler that cleared it
// (0 when none did).
std::intptr_t DispatchWindowMessage(const WINDOW_MESSAGE& message, int& passOn);

}  // namespace APPLICATION
