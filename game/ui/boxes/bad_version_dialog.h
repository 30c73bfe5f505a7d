#pragma once

// The notice that the client and the server do not match: the first of the
// product, protocol and build checks that fails names its numbers on the two
// middle lines. OK closes it.

#include "dialogs/buttons.h"
#include "dialogs/dialog.h"
#include "dialogs/static_text.h"
#include "ui/boxes/server_version.h"

namespace UI {

class BAD_VERSION_DIALOG : public BORDERED_DIALOG {
public:
    BAD_VERSION_DIALOG(int product, int protocol, int build, const SERVER_VERSION& server);

    class OK_BUTTON : public BUTTON_UP_REACTION {
    public:
        OK_BUTTON() : BUTTON_UP_REACTION("OK_BUTTON") {}
        int OnClick() override { return 0; }
    };
    OK_BUTTON okButton;
    STATIC_TEXT line1{"STRING_1_STATIC_TEXT"};
    STATIC_TEXT line2{"STRING_2_STATIC_TEXT"};
    STATIC_TEXT line3{"STRING_3_STATIC_TEXT"};
    STATIC_TEXT line4{"STRING_4_STATIC_TEXT"};
};

}  // namespace UI
