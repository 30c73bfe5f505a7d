#pragma once

// WIN_CURSOR_MANAGER keeps the window system's cursor of the game window in
// order: the arrow is hidden while the window is active and the pointer is
// over the game's picture and shown elsewhere, the pointer is centred when
// the window is activated other than by a click, and any confinement of the
// cursor is released when the window moves, changes size or is activated.
// It watches the main window's messages as a WINDOWS_MESSAGE_PARSER; one
// program-wide instance registers itself when the program's static objects
// are made (ProgramCursorManager). It reaches the cursor through
// CURSOR_SYSTEM: the program's over platform/, a fake in tests.

#include "console/window/application_window.h"
#include "platform/display/main_window.h"

namespace SHELL {

class CURSOR_SYSTEM {
public:
    virtual ~CURSOR_SYSTEM() = default;
    // Loads the arrow cursor and sets it (shown).
    virtual void LoadArrow() = 0;
    virtual void SetArrowShown(bool shown) = 0;
    virtual bool ArrowShown() const = 0;
    virtual void ReleaseConfinement() = 0;
    virtual void SetCursorPos(int x, int y) = 0;
    // The pointer in screen coordinates; false when not known.
    virtual bool GetCursorPos(int& x, int& y) const = 0;
    // The window's outer rectangle in screen coordinates.
    virtual platform::WINDOW_RECT WindowRect() const = 0;
    // The client area's size (left and top 0).
    virtual platform::WINDOW_RECT ClientRect() const = 0;
    // Whether the renderer's screen rectangle is set (full screen).
    virtual bool ScreenRectSet() const = 0;
};

class WIN_CURSOR_MANAGER : public WINDOWS_MESSAGE_PARSER {
public:
    // Build-time settings: no confinement, the cursor hidden over the picture.
    static constexpr bool kConfine = false;
    static constexpr bool kHideOverPicture = true;

    explicit WIN_CURSOR_MANAGER(CURSOR_SYSTEM& system) : system_(system) {}
    // Passes every message on to the other parsers (answers 0, leaves the word).
    std::intptr_t Process(int& callDefault, const WINDOW_MESSAGE& message) override;

    bool Active() const { return active_; }
    bool Hidden() const { return hidden_; }
    bool Minimised() const { return minimised_; }

private:
    void Release();
    void UpdateVisibility();
    bool OverPicture() const;
    void Show(bool shown);

    CURSOR_SYSTEM& system_;
    WINDOW_HANDLE window_ = nullptr;
    bool active_ = false;
    bool confined_ = false;
    bool minimised_ = false;
    bool hidden_ = false;
    bool initialised_ = false;
};

// The program's cursor manager, registered with the application from start-up to exit.
WIN_CURSOR_MANAGER& ProgramCursorManager();

}  // namespace SHELL
