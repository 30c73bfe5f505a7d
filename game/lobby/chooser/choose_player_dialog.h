#pragma once

// The pilot-name chooser: the player's pilot names (online the server's,
// asked with message 225; offline the pilot file's), created (226), deleted
// after a question (227, not waited for), renamed in the rename box (231)
// and chosen (228), each online request waiting up to 10 s of game time
// with the chooser disabled. It closes itself with the screens' exit code:
// 0 a pilot chosen, 1 CANCEL, 2 Escape, 3 no account id within 10 s.
// Names are trimmed, cut to 31 characters and compared folding ASCII case.

#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "dialogs/controls/edit_boxes.h"
#include "dialogs/controls/formatted_list_box.h"
#include "dialogs/static_text.h"
#include "dialogs/timeout_dialog.h"
#include "lobby/chooser/owner_button.h"
#include "net/client/arena_events.h"
#include "ui/lobby_events.h"
#include "ui/widgets/vex_scrollers.h"

namespace UI {

class CHOOSE_PLAYER_DIALOG : public TIMEOUT_DIALOG,
                             public GAME::RECEIVER<NET::EVENT_TAKE_PILOT_NAMES>,
                             public GAME::RECEIVER<NET::EVENT_CREATE_NEW_PILOT_NAME>,
                             public GAME::RECEIVER<NET::EVENT_SELECT_PILOT_NAME>,
                             public GAME::RECEIVER<EVENT_LOBBY_CHANGE_PILOT_NAME> {
public:
    static constexpr std::uint32_t kAnswerWaitMs = 10000;

    explicit CHOOSE_PLAYER_DIALOG(int showNotice);

    using TIMEOUT_DIALOG::Receive;
    void Receive(NET::EVENT_TAKE_PILOT_NAMES& event) override;
    void Receive(NET::EVENT_CREATE_NEW_PILOT_NAME& event) override;
    void Receive(NET::EVENT_SELECT_PILOT_NAME& event) override;
    void Receive(EVENT_LOBBY_CHANGE_PILOT_NAME& event) override;

    int OnEscape() override;
    int OnIdlePre(int x, int y) override;
    int OnIdlePost(int x, int y) override;
    int OnUncovered() override;
    int OnTimeOut() override;

    // The buttons' operations (0: the chooser closes).
    int CreateName();
    int AskToDelete();
    int EditName();
    int Cancel();
    int Play();

    void RequestNames();
    void ShowNotice();
    void AddName(const std::string& name);
    void DeleteSelected();
    void SelectStoredName();
    void UpdateButtons();
    void SelectLocalPilot(const std::string& name);
    std::vector<std::string> Names() const;
    // The list entry equal to the name (folding case), or -1.
    int FindName(const std::string& name) const;

    class NEW_NAME_EDIT_BOX : public EDIT_BOX {
    public:
        explicit NEW_NAME_EDIT_BOX(CHOOSE_PLAYER_DIALOG& owner)
            : EDIT_BOX("NEW_NAME_EDIT_BOX"), owner_(owner) {}
        // Enter (the typed character 13) creates the trimmed name when there is one.
        int OnKeyDown(int code, int isKey) override;

    private:
        CHOOSE_PLAYER_DIALOG& owner_;
    };
    class NAMES_LIST_BOX : public LIST_BOX {
    public:
        explicit NAMES_LIST_BOX(CHOOSE_PLAYER_DIALOG& owner) : LIST_BOX("NAMES_LIST_BOX"), owner_(owner) {}
        int OnSelChange(int) override;
        int OnElemDoubleClick(int index) override;

    private:
        CHOOSE_PLAYER_DIALOG& owner_;
    };
    using BUTTON = LOBBY::OWNER_BUTTON<CHOOSE_PLAYER_DIALOG>;

    std::string confirmedName;
    int showNotice = 0;
    STATIC_TEXT waitingText{"WAITING_STATIC_TEXT"};
    VEX_LIST_BOX_FORMATTED introText{"LIST_BOX_FORMATTED_TEXT"};
    NEW_NAME_EDIT_BOX newNameEditBox{*this};
    BUTTON createButton{"CREATE_NAME_BUTTON", *this, &CHOOSE_PLAYER_DIALOG::CreateName};
    NAMES_LIST_BOX namesList{*this};
    BUTTON deleteButton{"DELETE_NAME_BUTTON", *this, &CHOOSE_PLAYER_DIALOG::AskToDelete};
    BUTTON editButton{"EDIT_NAME_BUTTON", *this, &CHOOSE_PLAYER_DIALOG::EditName};
    BUTTON cancelButton{"CANCEL_BUTTON", *this, &CHOOSE_PLAYER_DIALOG::Cancel};
    BUTTON playButton{"PLAY_BUTTON", *this, &CHOOSE_PLAYER_DIALOG::Play};
    int namesPending = 0;
    int createPending = 0;
    int selectPending = 0;
    int namesRequested = 0;
    int deleteConfirmationPending = 0;
    int closeRequest = 0;

private:
    bool QuickStartOnline() const;
    void EndWaitNote();
    void WaitForAnswer(int& pending);
    void StopWaiting(int& pending);
};

}  // namespace UI
