#pragma once

// The program's main window on SDL2: made with an OpenGL surface, its client
// rectangle in screen pixels, moves, show states, the screen saver and the
// cursor; and the window system's events turned into a small set of window
// events. One window, window thread only.

#include <memory>
#include <string>

namespace platform {

struct WINDOW_RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

enum class WINDOW_EVENT_KIND {
    Activated,    // the window got the input focus
    Deactivated,  // it lost it
    Minimised,
    Restored,  // shown again after minimising or maximising
    Moved,     // a, b: new client position
    Resized,   // a, b: new client size
    Close,     // the user asks to close it (also the session's quit)
    DisplayChanged,
    KeyDown,  // a: SDL scancode, b: modifier bits (1 shift, 2 ctrl, 4 alt), repeat: auto-repeat
    KeyUp,
    // a: one byte of typed text in the ANSI code page (0-255). Backspace,
    // Tab, Enter and Escape give 8, 9, 13 and 27 right after their KeyDown.
    Character,
    MouseButtonDown,  // a: 0 left, 1 right, 2 middle
    MouseButtonUp,
    MouseWheel,  // a: notches, positive away from the user (any size: its sign counts)
    MouseMoved,  // a, b: the cursor in client pixels (only while over the client area)
    Other,
};

struct WINDOW_EVENT {
    WINDOW_EVENT_KIND kind = WINDOW_EVENT_KIND::Other;
    int a = 0;
    int b = 0;
    bool repeat = false;
};

class MAIN_WINDOW {
public:
    virtual ~MAIN_WINDOW() = default;
    // The native handle the renderer opens its context on (an SDL_Window*).
    virtual void* Handle() const = 0;
    // The client rectangle in screen coordinates.
    virtual WINDOW_RECT ClientRect() const = 0;
    // The outer rectangle (frame included) in screen coordinates.
    virtual WINDOW_RECT OuterRect() const = 0;
    // Moves and sizes the window so that its outer rectangle is rect.
    virtual void MoveOuter(const WINDOW_RECT& rect) = 0;
    virtual void ShowNormal() = 0;
    virtual void ShowMaximised() = 0;
    // To the task bar; the window system then tells the program (Minimised).
    virtual void Minimise() = 0;
    // Borderless and covering the screen (full-screen display modes).
    virtual void ApplyPopupStyle() = 0;
    // Puts the (hidden) cursor at the client point.
    virtual void WarpCursor(int x, int y) = 0;
};

// Makes the window (hidden until shown) with the title and client size;
// null with the reason when the window system cannot.
std::unique_ptr<MAIN_WINDOW> CreateMainWindow(const std::string& title, int width, int height,
                                              std::string* why);

// The size of the screen the window is on (640 x 480 when unknown).
void GetScreenSize(int& width, int& height);

// Takes the next window event without waiting; false when none waits.
bool PollWindowEvent(WINDOW_EVENT& event);
// Waits for the next window event; false when waiting failed. A stop signal
// (platform/stop_signals.h) during the wait answers a Close event.
bool WaitWindowEvent(WINDOW_EVENT& event);

}  // namespace platform
