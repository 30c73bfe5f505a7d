#pragma once

// The notice after a flight whose airfield had no free spot for the
// player's plane: one line of text and CANCEL, which (as Escape does) opens
// the plane-arming page and closes the notice. Opening it clears the
// mission's no-free-place flag, so the next flight's end opens the arming
// page directly unless the flag is set again.

#include "base/events/receivers.h"
#include "dialogs/buttons.h"
#include "dialogs/static_text.h"
#include "dialogs/timeout_dialog.h"
#include "net/client/arena_events.h"
#include "ui/screens/spesial_can_banned_dialogs.h"
#include "ui/screens/terminate_all_dialogs.h"

namespace PLANES {
struct PLN_INFO;
}

namespace UI {

class NOPLACE_AF_DIALOG : public TIMEOUT_DIALOG,
                          public TERMINATE_ALL_DIALOGS,
                          public SPESIAL_CAN_BANNED_DIALOGS,
                          public GAME::RECEIVER<NET::EVENT_GAG_PLAYER> {
public:
    static constexpr int kSpotText = 1700, kOtherText = 1701;

    NOPLACE_AF_DIALOG();

    using SPESIAL_CAN_BANNED_DIALOGS::Receive;
    using TERMINATE_ALL_DIALOGS::Receive;
    using TIMEOUT_DIALOG::Receive;
    void Receive(NET::EVENT_GAG_PLAYER& event) override;
    // Escape without shift opens the arming page and closes the notice.
    int OnKeyDownPre(int code, int isKey) override;
    int OnEscape() override { return 0; }

    class CANCEL_BUTTON : public BUTTON_UP_REACTION {
    public:
        CANCEL_BUTTON() : BUTTON_UP_REACTION("CANCEL_BUTTON") {}
        int OnClick() override;
    };
    CANCEL_BUTTON cancelButton;
    STATIC_TEXT text{"AIRFIELD_TEXT_STRING"};
};

// The notice's text id: 1700 with no player plane (null) or one whose
// type's airfield-spot class (byte 20 of its type record) is 1, else 1701.
int NoPlaceTextId(const PLANES::PLN_INFO* playerType);

}  // namespace UI
