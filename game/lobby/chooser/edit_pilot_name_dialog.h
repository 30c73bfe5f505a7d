#pragma once

// The rename box over the pilot chooser: the old name shown, the new one
// typed (trimmed, refused when empty or equal to any listed name folding
// case, the old one included). Offline it tells the chooser at once and
// closes; online it sends message 231 and waits up to 10 s for the
// server's answer, closing on the frame after a confirmed rename.

#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "dialogs/controls/edit_boxes.h"
#include "dialogs/static_text.h"
#include "dialogs/timeout_dialog.h"
#include "lobby/chooser/owner_button.h"
#include "net/client/arena_events.h"

namespace UI {

class EDIT_PILOT_NAME_DIALOG : public TIMEOUT_DIALOG, public GAME::RECEIVER<NET::EVENT_EDIT_PILOT_NAME> {
public:
    EDIT_PILOT_NAME_DIALOG(const std::string& oldName, std::vector<std::string> allNames);

    using TIMEOUT_DIALOG::Receive;
    void Receive(NET::EVENT_EDIT_PILOT_NAME& event) override;
    int OnIdlePost(int x, int y) override;
    int OnTimeOut() override;

    // OK: 0 when the box closes.
    int Rename();
    int Cancel() { return 0; }

    using BUTTON = LOBBY::OWNER_BUTTON<EDIT_PILOT_NAME_DIALOG>;

    std::string oldName;
    std::vector<std::string> allNames;
    int renamePending = 0;
    int closeRequest = 0;
    STATIC_TEXT oldNameText{"OLD_PILOT_NAME_STATIC_TEXT"};
    EDIT_BOX nameEditBox{"PILOT_NAME_EDIT_BOX"};
    BUTTON okButton{"OK_BUTTON", *this, &EDIT_PILOT_NAME_DIALOG::Rename};
    BUTTON cancelButton{"CANCEL_BUTTON", *this, &EDIT_PILOT_NAME_DIALOG::Cancel};
};

}  // namespace UI
