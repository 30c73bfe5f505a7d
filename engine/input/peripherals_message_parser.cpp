// The input devices' window-message parser: activation of the application's
// window takes the devices again, deactivation lets them go.

#include "console/window/application_window.h"
#include "core/runtime/wakeup.h"
#include "input/peripherals.h"

class PERIPHERALS_WINDOWS_MESSAGE_PARSER final : public WINDOWS_MESSAGE_PARSER {
public:
    PERIPHERALS_WINDOWS_MESSAGE_PARSER() { APPLICATION::RegisterParser(this); }
    ~PERIPHERALS_WINDOWS_MESSAGE_PARSER() override { APPLICATION::UnregisterParser(this); }

    // Leaves the call-default word alone: activation goes on to the others.
    std::intptr_t Process(int&, const WINDOW_MESSAGE& message) override {
        if (message.message == WINDOW_MESSAGES::WM_ACTIVATE) {
            if (message.wParam != 0)
                PERIPHERALS::OnActivate();
            else
                PERIPHERALS::OnDeactivate();
        }
        return 0;
    }
};

namespace {

WAKEUP<PERIPHERALS_WINDOWS_MESSAGE_PARSER, 0> g_messageParser;

}  // namespace
