/*
 * Answers the arena's shut-down event by emptying the dialog stack, then recording the exit code.
 */
#include "ui/screens/terminate_all_dialogs.h"

#include "dialogs/dialog_stack.h"
#include "ui/screen_session.h"

namespace UI {

void TERMINATE_ALL_DIALOGS::Receive(NET::EVENT_MISSION_SHUT_DOWN&) {
    CloseAllDialogs();
    ScreenSession().screenExitCode = kShutDownExitCode;
}

}  // namespace UI
