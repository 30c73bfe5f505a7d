#pragma once

// The squadron's password change ("Squ_dlg.txt"): the old password and the
// new one twice. A mismatch is told and nothing is sent; online 216 goes
// with the squadron's id and the popup waits for the answer events, offline
// the lock flag follows the new password at once. The popup keeps the
// squadron's id from its opening; the fields are emptied once sent. Only a
// hint: the server must check ownership and the old password on 216.

#include <cstdint>
#include <string>

#include "base/events/receivers.h"
#include "dialogs/static_text.h"
#include "dialogs/timeout_dialog.h"
#include "lobby/chooser/owner_button.h"
#include "lobby/squadrons/squadron_requests.h"
#include "net/client/arena_events.h"
#include "ui/widgets/vex_button_style.h"

namespace UI {

class CHANGE_PASSWORD_DIALOG : public TIMEOUT_DIALOG,
                               public GAME::RECEIVER<NET::EVENT_CHANGE_SQUADRON_PASSWORD>,
                               public GAME::RECEIVER<NET::EVENT_CANT_CHANGE_SQUADRON_PASSWORD> {
public:
    CHANGE_PASSWORD_DIALOG(std::uint32_t squadronId, const std::string& squadronName);

    using TIMEOUT_DIALOG::Receive;
    void Receive(NET::EVENT_CHANGE_SQUADRON_PASSWORD& event) override;
    void Receive(NET::EVENT_CANT_CHANGE_SQUADRON_PASSWORD& event) override;
    // 0 closes the popup.
    int Submit();
    // The squadron's lock flag set when the new password is not empty.
    void ApplyLockFlag(bool newPasswordSet);
    int OnTimeOut() override;

    class CANCEL_BUTTON : public BUTTON_SPEC_100x31 {
    public:
        CANCEL_BUTTON() : BUTTON_SPEC_100x31("CANCEL_BUTTON") {}
        int OnClick() override { return 0; }
    };

    LOBBY::OWNER_BUTTON<CHANGE_PASSWORD_DIALOG, BUTTON_SPEC_100x31> okButton{"OK_BUTTON", *this,
                                                                             &CHANGE_PASSWORD_DIALOG::Submit};
    CANCEL_BUTTON cancelButton;
    STATIC_TEXT squadronNameText{"SQUADRON_NAME_STATIC_TEXT"};
    SQUADRON_PASSWORD_EDIT_BOX oldPassword{"EDIT_OLD_PASSWORD"};
    SQUADRON_PASSWORD_EDIT_BOX newPassword{"EDIT_NEW_PASSWORD"};
    SQUADRON_PASSWORD_EDIT_BOX repeatedPassword{"EDIT_REPEATE_NEW_PASSWORD"};
    std::uint32_t squadronId = 0;
    // A change was sent (its answer is taken, also after the time-out);
    // whether it sets a password.
    int sent = 0;
    bool sentPasswordSet = false;
};

// The password refusal's text for the server's reason.
int PasswordRefusalText(int reason);

}  // namespace UI
