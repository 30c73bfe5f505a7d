#pragma once

// The application as the engine layers below it see it: the application
// pointer, the main window's handle, whether the application is active, and
// the list of window-message parsers. The message loop offers every queued
// message to APPLICATION::PreTranslateMessage and translates and dispatches it
// only when that answers 0; the main window procedure sets a call-default word
// to 1, calls APPLICATION::DispatchWindowMessage and runs the default
// processing while the word is still 1. Until the application installs its
// window there is none and the application counts as active. Main thread only.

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

    // A message taken from the queue, before translation; non-zero consumes it.
    virtual int PreTranslate(const WINDOW_MESSAGE&) { return 0; }
    // A message delivered to the main window. callDefault is the window
    // procedure's call-default word (1 while the message goes on to default
    // processing); a parser that handles the message clears it and answers the
    // window-procedure result.
    virtual std::intptr_t Process(int& callDefault, const WINDOW_MESSAGE& message) = 0;
};

// The running application object (the game's application derives from it)
// and the services the layers below the application reach through it.
class APPLICATION {
public:
    APPLICATION() = default;
    APPLICATION(const APPLICATION&) = delete;
    APPLICATION& operator=(const APPLICATION&) = delete;
    virtual ~APPLICATION() = default;

    // The program-wide application pointer: set after the application object
    // is made, cleared when it is deleted (null otherwise).
    static void SetCurrent(APPLICATION* application);
    static void ClearCurrent();
    static APPLICATION* GetCurrent();

    static void SetApplicationWindow(WINDOW_HANDLE window);
    static WINDOW_HANDLE GetMainWindow();
    static void SetActive(int active);
    // Non-zero while the application is active.
    static int IsActive();

    // Appends the parser at the tail of the list; a parser registered twice
    // is called twice.
    static void RegisterParser(WINDOWS_MESSAGE_PARSER* parser);
    // Removes the first node, from the head, that holds the parser. A parser
    // that is not listed is a fatal error
    // ("APPLICATION::UnregisterParser(%p): parser was not registered\n").
    static void UnregisterParser(WINDOWS_MESSAGE_PARSER* parser);
    static int IsParserRegistered(const WINDOWS_MESSAGE_PARSER* parser);
    // Node blocks (ten nodes each) the parser list holds.
    static int GetParserBlockCount();

    // Every parser's PreTranslate, head to tail; answers their answers ORed.
    static int PreTranslateMessage(const WINDOW_MESSAGE& message);
    // Every parser's Process, head to tail, with the caller's call-default
    // word (which the window procedure sets to 1 first). The answer is that
    // of the last parser after whose call the word was 0, or 0 when the word
    // stayed 1.
    static std::intptr_t DispatchWindowMessage(int& callDefault, const WINDOW_MESSAGE& message);
};
