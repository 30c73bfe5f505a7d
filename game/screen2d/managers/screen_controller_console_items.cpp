// The screen controller's console items: "sc_enable", "sc_create" (the help
// page of the scores screen as the on-screen window) and "sc_close_all".

#include "screen2d/managers/screen_controller_console_items.h"

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/runtime/wakeup.h"
#include "screen2d/managers/screen_controller.h"

namespace {

// The number of living helper objects below: the first one registers the items and the last one
// removes them.
int g_helpers = 0;

int GetEnabled() {
    return SCREEN_CONTROLLER::IsEnabled() ? 1 : 0;
}

void CreateWindow() {
    // Closed before the maker is looked at, so the old window goes even if no new one can be made.
    SCREEN_CONTROLLER::CloseScreenWindow();
    const auto& maker = SCREEN_CONTROLLER::HelpWindowMaker();
    // Calling an empty std::function would throw, hence the test. The rectangle is 400 x 300
    // pixels with its corner at (10, 10), and a null result from the maker is ignored by
    // AttachScreenWindow.
    if (maker)
        SCREEN_CONTROLLER::AttachScreenWindow(maker("VEX.chm", "The Scores Screen.htm", {10, 10, 410, 310}));
}

void CloseAll() {
    SCREEN_CONTROLLER::CloseScreenWindow();
}

}  // namespace

void RegisterScreenControllerConsoleItems() {
    // Removing the names first lets this be called repeatedly without a second set of items.
    UnregisterScreenControllerConsoleItems();
    CONSOLE::RegisterVariable(
        "sc_enable", "Enable vex screen controller",
        CONSOLE::BIFUNCTIONAL_BOOL_WRAPPER(&SCREEN_CONTROLLER::SetEnabled, &GetEnabled));
    CONSOLE::RegisterVariable("sc_create", "Create new window 4 vex screen controller",
                              CONSOLE::CALL_WRAPPER0(&CreateWindow));
    CONSOLE::RegisterVariable("sc_close_all", "Close all windows, attached to vex screen controller",
                              CONSOLE::CALL_WRAPPER0(&CloseAll));
}

void UnregisterScreenControllerConsoleItems() {
    CONSOLE::UnregisterVariables("sc_enable");
    CONSOLE::UnregisterVariables("sc_create");
    CONSOLE::UnregisterVariables("sc_close_all");
}

namespace {

class SCREEN_CONTROLLER_CONSOLE_HELPER {
public:
    SCREEN_CONTROLLER_CONSOLE_HELPER() {
        // Counts up after the test, so only the step from 0 to 1 registers; further helpers just
        // add to the count.
        if (g_helpers++ == 0)
            RegisterScreenControllerConsoleItems();
    }
    ~SCREEN_CONTROLLER_CONSOLE_HELPER() {
        if (--g_helpers == 0)
            UnregisterScreenControllerConsoleItems();
    }
    SCREEN_CONTROLLER_CONSOLE_HELPER(const SCREEN_CONTROLLER_CONSOLE_HELPER&) = delete;
    SCREEN_CONTROLLER_CONSOLE_HELPER& operator=(const SCREEN_CONTROLLER_CONSOLE_HELPER&) = delete;
};

WAKEUP<SCREEN_CONTROLLER_CONSOLE_HELPER, 0> g_screenControllerConsoleHelper;

}  // namespace
