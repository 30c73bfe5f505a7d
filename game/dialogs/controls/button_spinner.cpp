/*
 * Repeats a button's click on a timer while it is held. A press or key-down starts the clock in
 * spinState 1, and OnIdle polls it, clicks when the delay has passed and moves to state 2 for the
 * shorter interval. Release, lost focus, a disabled control or another dialog on top returns it to
 * 0.
 */
#include "dialogs/controls/button_spinner.h"

#include <algorithm>
#include <cstring>

#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/toolkit_host.h"

namespace UI {

int BUTTON_SPINNER::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                            DEFINE_TABLE& defines) {
    // Both times are kept at 0 or more, because OnIdle casts them to unsigned, where a negative
    // one would become a huge delay.
    if (strcasecmp(key, "PressPauseTime") == 0)
        firstDelay = std::max(ArgInt(args[0]), 0);
    else if (strcasecmp(key, "PressRunTime") == 0)
        repeatInterval = std::max(ArgInt(args[0]), 0);
    else
        return BUTTON_TEXTURED_DOWN_REACTION::ReadKey(key, args, reader, defines);
    return 1;
}

int BUTTON_SPINNER::OnPressChange(int state, int, int) {
    spinState = state ? 1 : 0;
    if (state)
        lastTime = Host().Milliseconds();
    return 1;
}

int BUTTON_SPINNER::OnKeyDown(int code, int isKey) {
    if (BUTTON_TEXTURED_DOWN_REACTION::OnKeyDown(code, isKey) == 0)
        return 0;
    // The spinState test keeps further key-downs of a held key from restarting the first delay.
    if (isKey && InTabNavigation() && (code == 28 || code == 57) && spinState == 0) {
        pressed = 1;
        spinState = 1;
        lastTime = Host().Milliseconds();
    }
    return 1;
}

int BUTTON_SPINNER::OnKeyUp(int code, int isKey) {
    if (BUTTON_TEXTURED_DOWN_REACTION::OnKeyUp(code, isKey) == 0)
        return 0;
    if (isKey && InTabNavigation() && (code == 28 || code == 57)) {
        pressed = 0;
        spinState = 0;
    }
    return 1;
}

void BUTTON_SPINNER::Process(int flag) {
    BUTTON_TEXTURED_DOWN_REACTION::Process(flag);
    if (GetDialog() != TopDialog()) {
        pressed = 0;
        spinState = 0;
    }
}

int BUTTON_SPINNER::OnIdle(int x, int y) {
    if (BUTTON_TEXTURED_DOWN_REACTION::OnIdle(x, y) == 0)
        return 0;
    DIALOG* dialog = GetDialog();
    if (dialog == nullptr || dialog != TopDialog() || !dialog->enabled || !enabled || !hasFocus) {
        pressed = 0;
        spinState = 0;
        return 1;
    }
    // Unsigned subtraction stays right when the millisecond counter wraps past zero.
    const std::uint32_t elapsed = Host().Milliseconds() - lastTime;
    const bool due = (spinState == 1 && elapsed > static_cast<std::uint32_t>(firstDelay)) ||
                     (spinState == 2 && elapsed > static_cast<std::uint32_t>(repeatInterval));
    if (!due)
        return 1;
    // Time and state are stored before OnClick, so a handler that resets them is not overwritten.
    // Counting from now means a late frame gives one click, not a burst.
    lastTime = Host().Milliseconds();
    spinState = 2;
    if (OnClick() == 0)
        return 0;
    return OnChanged() == 0 ? 0 : 1;
}

}  // namespace UI
