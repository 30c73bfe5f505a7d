/*
 * Sets the exit code after CloseAllDialogs, so code run during closing cannot overwrite it.
 */
#include "ui/screens/can_banned_dialogs.h"

#include "dialogs/dialog_stack.h"
#include "ui/screen_session.h"

namespace UI {

void CAN_BANNED_DIALOGS::Receive(NET::EVENT_BANNED_PLAYER&) {
    CloseAllDialogs();
    ScreenSession().screenExitCode = 2;
}

}  // namespace UI
