#include "console/window/special_message_parser.h"

#include "console/keys/input_path.h"
#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"

namespace CONSOLE {

namespace {

HOTKEY_REGISTRAR g_registrar = nullptr;

// Hot-key identifiers. The window system keeps no global atom table here; an
// identifier only has to be unique among the program's hot keys, so they are
// numbered from the atom range on.
int g_nextHotKeyId = 0xC000;

WAKEUP<CONSOLE_SPECIAL_WINDOWS_MESSAGE_PARSER, 0> g_parser;

}  // namespace

HOTKEY_REGISTRAR SetHotKeyRegistrar(HOTKEY_REGISTRAR registrar) {
    const HOTKEY_REGISTRAR previous = g_registrar;
    g_registrar = registrar;
    return previous;
}

CONSOLE_SPECIAL_WINDOWS_MESSAGE_PARSER::CONSOLE_SPECIAL_WINDOWS_MESSAGE_PARSER() {
    if (CORE::GetBoolSetting("ocon", 0))
        hotKeyId_ = g_nextHotKeyId++;
    APPLICATION::RegisterParser(this);
}

CONSOLE_SPECIAL_WINDOWS_MESSAGE_PARSER::~CONSOLE_SPECIAL_WINDOWS_MESSAGE_PARSER() {
    hotKeyId_ = 0;
    APPLICATION::UnregisterParser(this);
}

std::intptr_t CONSOLE_SPECIAL_WINDOWS_MESSAGE_PARSER::Process(int&, const WINDOW_MESSAGE& message) {
    if (hotKeyId_ == 0)
        return 0;
    if (message.window != window_) {
        window_ = message.window;
        if (g_registrar != nullptr)
            g_registrar(window_, hotKeyId_, HOTKEY_MOD_WIN, HOTKEY_KEY_Q);
    }
    if (message.message == WINDOW_MESSAGES::WM_HOTKEY &&
        message.wParam == static_cast<std::uintptr_t>(hotKeyId_))
        SetInputPathOpen(!IsInputPathOpen());
    return 0;
}

CONSOLE_SPECIAL_WINDOWS_MESSAGE_PARSER* GetSpecialMessageParser() {
    return g_parser.Get();
}

}  // namespace CONSOLE
