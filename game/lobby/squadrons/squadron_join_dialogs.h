#pragma once

// The Squadrons tab's join and quit popups, built in code. The join popup
// names the squadron, asks its password when it is locked and, online,
// sends 209 and waits for the answer (the game client hands it over while
// the popup is on top); offline the squadron becomes the own one at once.
// It keeps the squadron's id and name from its opening, so a new squadron
// list cannot send the join elsewhere: a squadron gone closes it with a
// notice. The refusal popup and the quit question share a three-line frame.

#include <cstdint>
#include <string>

#include "dialogs/static_text.h"
#include "dialogs/timeout_dialog.h"
#include "lobby/chooser/owner_button.h"
#include "lobby/squadrons/squadron_requests.h"
#include "ui/widgets/vex_button_style.h"

namespace UI {

class ENTER_PASSWORD_DIALOG : public TIMEOUT_DIALOG {
public:
    ENTER_PASSWORD_DIALOG(int locked, const std::string& squadronName);

    // 1: the join was sent and the popup waits; 0: the popup is to close.
    int Submit();
    // The server's answer to the join: 0 refused, else the squadron joined.
    void TakeJoinAnswer(std::int32_t squadronId);
    // The refusal popup over the join popup, which answers again.
    void ShowJoinFailure();
    int OnTimeOut() override;
    int OnUncovered() override;

    class PASSWORD_EDIT_BOX : public SQUADRON_PASSWORD_EDIT_BOX {
    public:
        explicit PASSWORD_EDIT_BOX(ENTER_PASSWORD_DIALOG& owner);
        // Enter (the character 13) submits.
        int OnKeyDown(int code, int isKey) override;

    private:
        ENTER_PASSWORD_DIALOG& owner_;
    };
    class CANCEL_BUTTON : public BUTTON_SPEC_100x31 {
    public:
        using BUTTON_SPEC_100x31::BUTTON_SPEC_100x31;
        int OnClick() override { return 0; }
    };

    STATIC_TEXT passwordLabel;
    STATIC_TEXT header;
    LOBBY::OWNER_BUTTON<ENTER_PASSWORD_DIALOG, BUTTON_SPEC_100x31> okButton;
    CANCEL_BUTTON cancelButton;
    PASSWORD_EDIT_BOX passwordEdit{*this};
    int locked = 0;
    std::uint32_t squadronId = 0;
    std::string squadronName;
};

// A plain frame of three centred lines over the lobby's plate.
class ZAGOTOVKA : public BORDERED_DIALOG {
public:
    ZAGOTOVKA();

    STATIC_TEXT firstLine;
    STATIC_TEXT squadronNameLine;
    STATIC_TEXT infoLine;
};

// The join was refused; OK closes it.
class ERROR_SQUADRON_DIALOG : public ZAGOTOVKA {
public:
    ERROR_SQUADRON_DIALOG();

    class OK_BUTTON : public BUTTON_SPEC_100x31 {
    public:
        using BUTTON_SPEC_100x31::BUTTON_SPEC_100x31;
        int OnClick() override { return 0; }
    };
    OK_BUTTON okButton;
};

// Leave the own squadron? Yes leaves at once (online 209 with id 0 is sent,
// no answer awaited); No closes.
class QUIT_SQUADRON_DIALOG : public ZAGOTOVKA {
public:
    QUIT_SQUADRON_DIALOG();
    int Yes();

    class NO_BUTTON : public BUTTON_SPEC_100x31 {
    public:
        using BUTTON_SPEC_100x31::BUTTON_SPEC_100x31;
        int OnClick() override { return 0; }
    };
    LOBBY::OWNER_BUTTON<QUIT_SQUADRON_DIALOG, BUTTON_SPEC_100x31> yesButton;
    NO_BUTTON noButton;
};

}  // namespace UI
