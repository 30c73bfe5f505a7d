#include "console/keys/key_dispatch.h"

#include "console/keys/bindings.h"
#include "console/keys/gui_hooks.h"
#include "console/keys/input_path.h"
#include "console/keys/key_codes.h"
#include "console/keys/key_names.h"
#include "console/language/command_language.h"
#include "console/output/console_output.h"
#include "console/output/edit_line.h"
#include "core/containers/array.h"
#include "core/runtime/exception.h"
#include "platform/devices/key_map.h"

namespace CONSOLE {

namespace {

int NoKeyHook(int, int, int) {
    return 0;
}
int NoAxisHook(int, float) {
    return 0;
}

KEY_HOOK g_keyHook = NoKeyHook;
AXIS_HOOK g_axisHook = NoAxisHook;

// The raw scan codes of the modifier keys and the keys of their own they
// become; the modifier's own bit is cleared for them.
struct MODIFIER_KEY {
    int raw;
    int key;
    int bit;
};
constexpr MODIFIER_KEY kModifierKeys[] = {
    {KEY_LCONTROL_RAW, KEY_LCTRL, KEYMOD_CTRL}, {KEY_RCONTROL_MESSAGE, KEY_RCTRL, KEYMOD_CTRL},
    {KEY_LSHIFT_RAW, KEY_LSHIFT, KEYMOD_SHIFT}, {KEY_RSHIFT_RAW, KEY_RSHIFT, KEYMOD_SHIFT},
    {KEY_LALT_RAW, KEY_LALT, KEYMOD_ALT},       {KEY_RALT_MESSAGE, KEY_RALT, KEYMOD_ALT},
};

// Runs a bound command; an engine error of the command is printed, so that
// it never escapes into the window system's event handling.
void RunCommand(const CORE::STRING& command, int activate) {
    try {
        Execute(command, activate);
    } catch (const CORE::Exception& error) {
        Printf("%s", error.Message().c_str());
    }
}

// Walks the bindings and runs those that `step` selects (it marks them and
// answers true). A command that changed the list restarts the walk from the
// head; the pressed marks keep any command from running twice.
template <class STEP>
void ScanBindings(int activate, STEP step) {
    BINDING_LIST* list = GetBindings();
    if (list == nullptr) {
        return;
    }
    SetBindingsChanged(0);
    for (BINDING_LIST::NODE* node = list->First(); node != nullptr;) {
        if (step(node->value)) {
            const CORE::STRING command = node->value.command;
            RunCommand(command, activate);
            if (GetBindingsChanged()) {
                SetBindingsChanged(0);
                node = list->First();
                continue;
            }
        }
        node = node->Next();
    }
}

void RunReleases(int key) {
    ScanBindings(0, [key](KEYBINDING& b) {
        if (!b.pressed || KeyOf(b.key) != key) {
            return false;
        }
        b.pressed = 0;
        return b.folder == GetBindFolder();
    });
}

void RunPresses(int code) {
    ScanBindings(1, [code](KEYBINDING& b) {
        if (b.pressed || b.key != code || !(b.folder == GetBindFolder())) {
            return false;
        }
        b.pressed = 1;
        return true;
    });
}

// The character a press types: none while CTRL or ALT is held.
int CharacterOf(int code, int modifiers) {
    if (modifiers & (KEYMOD_CTRL | KEYMOD_ALT)) {
        return 0;
    }
    return KeyToChar(code, modifiers & KEYMOD_SHIFT);
}

// ---- input test mode ----

int TestKeyHook(int code, int isUp, int modifiers) {
    Printf("dik=0x%08X isUp=%d ctrls=0x%08X [%s]", static_cast<unsigned>(code), isUp ? 1 : 0,
           static_cast<unsigned>(modifiers), KeyName(modifiers | (code & 0xFF)).c_str());
    if (isUp && (code & 0xFF) == KEY_ESCAPE) {
        Open(1);
    }
    return 1;
}

int TestAxisHook(int code, float value) {
    Printf("dik=0x%08X value=.%5f [%s]", static_cast<unsigned>(code), static_cast<double>(value),
           KeyName(code).c_str());
    return 1;
}

struct SAVED_HOOKS {
    bool saved = false;
    KEY_HOOK key = NoKeyHook;
    AXIS_HOOK axis = NoAxisHook;
};
SAVED_HOOKS g_savedHooks;

}  // namespace

KEY_HOOK GetKeyHook() {
    return g_keyHook;
}

void SetKeyHook(KEY_HOOK hook) {
    g_keyHook = hook != nullptr ? hook : NoKeyHook;
}

AXIS_HOOK GetAxisHook() {
    return g_axisHook;
}

void SetAxisHook(AXIS_HOOK hook) {
    g_axisHook = hook != nullptr ? hook : NoAxisHook;
}

void KeyEvent(int code, int isUp, int modifiers) {
    if (!IsInputPathOpen()) {
        return;
    }
    for (const MODIFIER_KEY& m : kModifierKeys) {
        if (code == m.raw) {
            KeyEvent(m.key, isUp, modifiers & ~m.bit);
            return;
        }
    }
    if (!IsOpen() && g_keyHook(code, isUp, modifiers) != 0) {
        return;
    }
    int taken = 0;
    if (!isUp) {
        const int character = CharacterOf(code, modifiers);
        taken = character != 0 ? OnChar(character) : 0;
    }
    if (IsOpen()) {
        return;  // the console has the keyboard
    }
    if (!taken && GUI::HasInput() && GUI::OnKey(code, isUp, modifiers) != 0 && !isUp) {
        taken = 1;
    }
    if (isUp) {
        RunReleases(KeyOf(code));
    } else if (!taken) {
        RunPresses(code | modifiers);
    }
}

void AxisEvent(int code, float value) {
    if (!IsInputPathOpen() || IsOpen() || g_axisHook(code, value) != 0) {
        return;
    }
    const BINDING_LIST* list = GetBindings();
    if (list == nullptr) {
        return;
    }
    // The lines are collected first: a command may change the list, and an
    // axis binding has no pressed mark that would stop a second run.
    const CORE::STRING folder = GetBindFolder();
    const CORE::STRING suffix = CORE::STRING().Format(" %g", static_cast<double>(value));
    CORE::ARRAY<CORE::STRING> lines;
    for (const BINDING_LIST::NODE* node = list->First(); node != nullptr; node = node->Next()) {
        const KEYBINDING& b = node->value;
        if (b.key == code && !b.pressed && b.folder == folder) {
            lines.Add(b.command + suffix);
        }
    }
    for (const CORE::STRING& line : lines) {
        RunCommand(line, 1);
    }
}

void WindowKeyEvent(int scancode, int isUp, int ctrlHeld, int shiftHeld, int altHeld) {
    const int code = platform::KeyCodeFromScancode(scancode);
    if (code != 0) {
        KeyEvent(code, isUp, platform::KeyModifierBits(ctrlHeld, shiftHeld, altHeld));
    }
}

void SetInputTestMode(int on) {
    if (on) {
        if (!g_savedHooks.saved) {
            g_savedHooks = SAVED_HOOKS{true, g_keyHook, g_axisHook};
        }
        g_keyHook = TestKeyHook;
        g_axisHook = TestAxisHook;
    } else if (g_savedHooks.saved) {
        g_keyHook = g_savedHooks.key;
        g_axisHook = g_savedHooks.axis;
        g_savedHooks = SAVED_HOOKS{};
    }
}

int IsInputTestMode() {
    return g_savedHooks.saved ? 1 : 0;
}

}  // namespace CONSOLE
