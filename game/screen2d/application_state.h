#pragma once

// What the screens ask of the running application: whether its window is
// the active one, and that window. The shell installs it at start.

struct APPLICATION_STATE {
    static constexpr const char* kInterfaceName = "APPLICATION_STATE";
    static constexpr int kInterfaceVersion = 1;
    virtual ~APPLICATION_STATE();

    virtual bool IsActive() = 0;
    // True while the application holds its frames (the screen drawing of
    // such frames is thrown away).
    virtual bool IsPaused() { return false; }
    // The window the game draws into (null: none, as in the headless mode).
    virtual void* RenderWindow() = 0;
    // Ends an open frame scene, then minimises the main window.
    virtual void Minimise() {}
};
