#pragma once

// What the session's connection wait asks of the dialogs and the window
// while the library blocks in a connect: the wait box kept alive, and the
// dialogs closed when the wait ends. The shell installs it.

struct CONNECTION_WAIT {
    static constexpr const char* kInterfaceName = "CONNECTION_WAIT";
    static constexpr int kInterfaceVersion = 1;
    virtual ~CONNECTION_WAIT();

    // The loading progress bar goes once the wait box takes over.
    virtual void DeleteProgressBar() = 0;
    // True while the application window is active and not minimised.
    virtual bool WindowActive() = 0;
    // One pass of the wait box: opened (empty text) when no dialog is open,
    // keys and input hooks run, the dialog pass run and the frame shown.
    // True while a dialog is still open afterwards.
    virtual bool RunWaitBox() = 0;
    virtual void CloseAllDialogs() = 0;
};
