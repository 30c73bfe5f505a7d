#pragma once

// The save-name dialog: the player names a saved arena; OK checks the name
// (text 1520 with the name when it is not valid or the file cannot be
// written), asks 1594 / 1595 before replacing a file, writes it and raises
// EVENT_LOBBY_GAME_DEF_SAVE_AS with the name; CANCEL writes nothing. The
// definition belongs to the wizard.

#include <string>

#include "arena_setup/wizard/na_controls.h"
#include "dialogs/controls/edit_boxes.h"
#include "dialogs/timeout_dialog.h"

class GAME_DEF;

namespace UI {

// Raised when the save-name dialog wrote a file (the name, trimmed).
struct EVENT_LOBBY_GAME_DEF_SAVE_AS {
    std::string name;
};

class ARENA_SAVE_FILE_NAME_DIALOG : public TIMEOUT_DIALOG {
public:
    ARENA_SAVE_FILE_NAME_DIALOG(const char* proposedName, GAME_DEF* definition);

    std::string GetFileName() const;
    // True when the dialog may close (written); false keeps it open under a box.
    bool CheckAndSave();
    int OnUncovered() override;
    int Ok() { return CheckAndSave() ? 0 : 1; }
    int Cancel() { return 0; }

    template <int (ARENA_SAVE_FILE_NAME_DIALOG::*ACTION)()>
    class BUTTON : public NA_BUTTON_SPEC_100x31 {
    public:
        BUTTON(const char* controlName, ARENA_SAVE_FILE_NAME_DIALOG& owner)
            : NA_BUTTON_SPEC_100x31(controlName), owner_(owner) {}
        int OnClick() override { return (owner_.*ACTION)(); }

    private:
        ARENA_SAVE_FILE_NAME_DIALOG& owner_;
    };

    int overwritePending = 0;
    GAME_DEF* gameDef = nullptr;
    BUTTON<&ARENA_SAVE_FILE_NAME_DIALOG::Ok> okButton{"OK_BUTTON", *this};
    BUTTON<&ARENA_SAVE_FILE_NAME_DIALOG::Cancel> cancelButton{"CANCEL_BUTTON", *this};
    EDIT_BOX nameEdit{"ARENA_FILE_NAME_EDIT_BOX"};

private:
    // Writes the file and raises the event; false when it failed.
    bool Write();
    void ShowError();
};

}  // namespace UI
