#pragma once

// The wait boxes around connecting: the cancel box (two lines and a cancel
// button, closing itself after its time-out when one is given), the same box
// with a live counter of seconds on one line, and the connecting box (text
// 128 with the counter). Cancel and Escape set the session's
// waitCancelRequested; every new wait box clears it.

#include <cstdint>

#include "core/text/strings.h"
#include "dialogs/buttons.h"
#include "dialogs/static_text.h"
#include "dialogs/timeout_dialog.h"

namespace UI {

class SIMPLE_CANCEL_DIALOG : public TIMEOUT_DIALOG {
public:
    // timeoutMs 0: no time-out.
    explicit SIMPLE_CANCEL_DIALOG(int timeoutMs);

    int OnEscape() override;
    // The time-out closes the box.
    int OnTimeOut() override { return 0; }

    class CANCEL_BUTTON : public BUTTON_UP_REACTION {
    public:
        CANCEL_BUTTON() : BUTTON_UP_REACTION("CANCEL_BUTTON") {}
        int OnClick() override;
    };
    CANCEL_BUTTON cancelButton;
    STATIC_TEXT line1{"STATIC_TEXT_STRING_1"};
    STATIC_TEXT line2{"STATIC_TEXT_STRING_2"};
    int timeout = 0;
};

class SECOND_CANCEL_DIALOG : public SIMPLE_CANCEL_DIALOG {
public:
    // counterLine 1 or 2: the line that shows the counter.
    SECOND_CANCEL_DIALOG(const char* first, const char* second, int timeoutMs, int counterLine);

    // The counter: the remaining seconds of the time-out, or the seconds since
    // the box opened when there is none.
    int OnIdlePre(int x, int y) override;
    int CounterValue() const;

    std::uint32_t startSeconds = 0;
    int counterLine = 1;
    CORE::STRING firstText;
    CORE::STRING secondText;
};

class CONNECT_SERVER_DIALOG : public SECOND_CANCEL_DIALOG {
public:
    // The counter goes on line 2 under a given text, else on line 1.
    CONNECT_SERVER_DIALOG(const char* text, int timeoutMs);
};

}  // namespace UI
