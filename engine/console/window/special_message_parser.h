#pragma once

// The console's special window-message parser: with the engine setting
// "ocon" on, the Windows+Q hot key toggles the console input path
// (con_ipathopen). The parser registers the hot key for each new window it
// sees and toggles the path on WM_HOTKEY with its identifier; it never
// consumes a message. One parser lives from start-up level 0 to the
// calm-down, in the application's parser list.

#include "console/window/application_window.h"

namespace CONSOLE {

// Modifier of the hot key: the Windows key.
constexpr int HOTKEY_MOD_WIN = 0x0008;
constexpr int HOTKEY_KEY_Q = 0x51;

// The window system's hot-key registration (window, identifier, modifiers,
// virtual key; non-zero on success). The window layer installs it; without
// one a registration does nothing.
using HOTKEY_REGISTRAR = int (*)(WINDOW_HANDLE window, int id, int modifiers, int virtualKey);
// Installs the registrar; answers the previous one.
HOTKEY_REGISTRAR SetHotKeyRegistrar(HOTKEY_REGISTRAR registrar);

class CONSOLE_SPECIAL_WINDOWS_MESSAGE_PARSER : public WINDOWS_MESSAGE_PARSER {
public:
    // Reads "ocon" (default off) and registers with the application.
    CONSOLE_SPECIAL_WINDOWS_MESSAGE_PARSER();
    // Frees the identifier and leaves the application's list.
    ~CONSOLE_SPECIAL_WINDOWS_MESSAGE_PARSER() override;

    std::intptr_t Process(int& passOn, const WINDOW_MESSAGE& message) override;

    // The hot-key identifier (0: hot key off) and the window it was last
    // registered for.
    int GetHotKeyId() const { return hotKeyId_; }
    WINDOW_HANDLE GetHotKeyWindow() const { return window_; }

private:
    int hotKeyId_ = 0;
    WINDOW_HANDLE window_ = nullptr;
};

// The parser of the start-up holder (null outside level 0).
CONSOLE_SPECIAL_WINDOWS_MESSAGE_PARSER* GetSpecialMessageParser();

}  // namespace CONSOLE
