#pragma once

// Plain stand-ins of two boxes of the lobby screens, laid out from
// "Notice_dlg.txt": the cancel box (two text lines and a cancel button whose
// press is remembered program-wide) and the connecting wait box (one text,
// closing itself after its time-out).

#include "dialogs/buttons.h"
#include "dialogs/static_text.h"
#include "dialogs/timeout_dialog.h"

namespace UI {

// Whether the cancel button of a cancel box was pressed (cleared when a
// cancel box opens).
bool& CancelButtonPressed();

class SIMPLE_CANCEL_DIALOG : public BORDERED_DIALOG {
public:
    explicit SIMPLE_CANCEL_DIALOG(int unused);

    STATIC_TEXT line1{"Line1"};
    STATIC_TEXT line2{"Line2"};

private:
    class CANCEL_BUTTON : public BUTTON_UP_REACTION {
    public:
        CANCEL_BUTTON() : BUTTON_UP_REACTION("Cancel") {}
        int OnClick() override;
    };
    CANCEL_BUTTON cancel_;
};

class CONNECT_SERVER_DIALOG : public TIMEOUT_DIALOG {
public:
    CONNECT_SERVER_DIALOG(const char* text, int timeoutMs);
    // The time-out closes the box.
    int OnTimeOut() override { return 0; }

    STATIC_TEXT line{"Text"};
};

}  // namespace UI
