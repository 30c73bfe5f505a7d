#pragma once

// The squadron's motto editor ("Squ_dlg.txt"): several lines (Enter breaks
// a line) of at most 1020 characters, with the squadron's password when it
// is locked. Offline the motto is stored at once; online 223 goes (refused
// with a message before sending when it would not fit the message's 2056
// bytes) and the popup waits for the answer events, closing at the next
// idle step once accepted. The popup keeps the squadron's id from its
// opening. Only a hint: the server must check ownership on 223.

#include <cstdint>
#include <string>

#include "base/events/receivers.h"
#include "dialogs/controls/multiline_edit_box.h"
#include "dialogs/static_text.h"
#include "dialogs/timeout_dialog.h"
#include "lobby/chooser/owner_button.h"
#include "lobby/squadrons/squadron_requests.h"
#include "net/client/arena_events.h"
#include "ui/widgets/vex_button_style.h"

namespace UI {

class CHANGE_MOTTO_DIALOG : public TIMEOUT_DIALOG,
                            public GAME::RECEIVER<NET::EVENT_CHANGE_SQUADRON_MOTTO>,
                            public GAME::RECEIVER<NET::EVENT_CANT_CHANGE_SQUADRON_MOTTO> {
public:
    static constexpr int kMottoLength = 1020;

    // The squadron at that place of the table.
    explicit CHANGE_MOTTO_DIALOG(int index);

    using TIMEOUT_DIALOG::Receive;
    void Receive(NET::EVENT_CHANGE_SQUADRON_MOTTO& event) override;
    void Receive(NET::EVENT_CANT_CHANGE_SQUADRON_MOTTO& event) override;
    // 0 closes the popup.
    int Submit();
    // The typed motto stored in the squadron's record, and the tab told.
    void ApplyMotto();
    int OnIdlePost(int x, int y) override;
    int OnTimeOut() override;

    class CANCEL_BUTTON : public BUTTON_SPEC_100x31 {
    public:
        CANCEL_BUTTON() : BUTTON_SPEC_100x31("CANCEL_BUTTON") {}
        int OnClick() override { return 0; }
    };

    STATIC_TEXT squadronNameText{"SQUADRON_NAME_STATIC_TEXT"};
    STATIC_TEXT passwordLabel{"PASSWORD_STATIC_TEXT"};
    EDIT_BOX_ mottoEdit{RECT{150, 100, 480, 370}, 1};
    SQUADRON_PASSWORD_EDIT_BOX passwordEdit{"PASSWORD_EDIT_BOX"};
    LOBBY::OWNER_BUTTON<CHANGE_MOTTO_DIALOG, BUTTON_SPEC_100x31> okButton{"OK_BUTTON", *this,
                                                                          &CHANGE_MOTTO_DIALOG::Submit};
    CANCEL_BUTTON cancelButton;
    int pending = 0;
    int done = 0;
    int index = 0;
    std::uint32_t squadronId = 0;
};

// The motto refusal's text for the server's reason.
int MottoRefusalText(int reason);

}  // namespace UI
