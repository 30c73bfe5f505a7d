#pragma once

// The locked arena's password prompt over the Arenas tab. The typed text is
// drawn as one '*' a character, offers no copy-out, is never logged and is
// emptied when the prompt closes. The comparison here is a user-interface
// hint only (message 200 carries no password): the server must check access
// on message 200. The right password sets the session's screenExitCode to 10
// and closes the prompt, so the uncovered tab starts the join; the prompt
// goes without a join when its arena is deleted.

#include <cstdint>

#include "base/events/receivers.h"
#include "dialogs/controls/edit_boxes.h"
#include "dialogs/static_text.h"
#include "dialogs/timeout_dialog.h"
#include "lobby/chooser/owner_button.h"
#include "ui/lobby_events.h"
#include "ui/widgets/vex_button_style.h"

namespace UI {

class ARENA_PASSWORD_DIALOG : public TIMEOUT_DIALOG,
                              public GAME::RECEIVER<EVENT_LOBBY_DELETE_ONE_GAME_ARENA_DIALOG> {
public:
    explicit ARENA_PASSWORD_DIALOG(std::uint32_t arenaId);
    ~ARENA_PASSWORD_DIALOG() override;

    using TIMEOUT_DIALOG::Receive;
    void Receive(EVENT_LOBBY_DELETE_ONE_GAME_ARENA_DIALOG& event) override;
    // 0 (close) with the right password, else the refusal box and 1.
    int Accept();
    int OnUncovered() override;

    class PASSWORD_EDIT_BOX : public EDIT_BOX {
    public:
        PASSWORD_EDIT_BOX() : EDIT_BOX("PASSWORD_EDIT_BOX") {}
        ~PASSWORD_EDIT_BOX() override { Forget(); }
        // The text as stars.
        void Draw() override;
        // The typed text and the kept copy for Escape emptied.
        void Forget();
    };
    class CANCEL_BUTTON : public BUTTON_SPEC_100x31 {
    public:
        CANCEL_BUTTON() : BUTTON_SPEC_100x31("CANCEL_BUTTON") {}
        int OnClick() override { return 0; }
    };

    PASSWORD_EDIT_BOX passwordEdit;
    LOBBY::OWNER_BUTTON<ARENA_PASSWORD_DIALOG, BUTTON_SPEC_100x31> okButton{"OK_BUTTON", *this,
                                                                            &ARENA_PASSWORD_DIALOG::Accept};
    CANCEL_BUTTON cancelButton;
    STATIC_TEXT header{"HEADER_STATIC_TEXT"};
    std::uint32_t arenaId = 0;
};

}  // namespace UI
