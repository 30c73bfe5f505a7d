#pragma once

// The members of a squadron ("Squ_dlg.txt"): online the names the server
// sends for the popup's squadron (217), offline 35 placeholder rows; each
// name goes to its place by name, folding case. The remove popup adds a
// button for the squadron's owner that, after a question, removes the
// selected member (online 219 and the request wait; offline at once); the
// owner cannot remove himself. The popups keep the squadron's id from their
// opening. Only a hint: the server must check ownership on 219.

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/controls/list_box.h"
#include "dialogs/static_text.h"
#include "dialogs/timeout_dialog.h"
#include "lobby/chooser/owner_button.h"
#include "ui/widgets/vex_button_style.h"

namespace UI {

class DISPLAY_MEMBERS_SQUADRON_DIALOG : public TIMEOUT_DIALOG {
public:
    static constexpr int kPlaceholderRows = 35;

    DISPLAY_MEMBERS_SQUADRON_DIALOG(int ownerIndex, std::uint32_t squadronId);

    void SetSquadronName(const std::string& squadronName);
    // A row with the name, in its place by name (folding case).
    void AddMember(const std::string& memberName);
    // The squadron whose members are shown.
    std::uint32_t GetSquadronId() const { return squadronId; }
    // The server's members of the popup's squadron, in place of the rows.
    void TakeMembers(const std::vector<std::string>& names);
    virtual void UpdateRemoveButton() {}

    class MEMBERS_LIST_BOX : public LIST_BOX {
    public:
        explicit MEMBERS_LIST_BOX(DISPLAY_MEMBERS_SQUADRON_DIALOG& owner)
            : LIST_BOX("MEMBERS_LIST_BOX"), owner_(owner) {}
        int OnSelChange(int row) override;

    private:
        DISPLAY_MEMBERS_SQUADRON_DIALOG& owner_;
    };
    class CANCEL_BUTTON : public BUTTON_SPEC_100x31 {
    public:
        CANCEL_BUTTON() : BUTTON_SPEC_100x31("CANCEL_BUTTON") {}
        int OnClick() override { return 0; }
    };

    MEMBERS_LIST_BOX membersList{*this};
    CANCEL_BUTTON cancelButton;
    STATIC_TEXT squadronNameText{"SQUADRON_NAME_STATIC_TEXT"};
    int ownerIndex = 0;
    std::uint32_t squadronId = 0;
};

class LAST_REMOVE_MEMBERS_SQUADRON_DIALOG : public DISPLAY_MEMBERS_SQUADRON_DIALOG {
public:
    LAST_REMOVE_MEMBERS_SQUADRON_DIALOG(int ownerIndex, std::uint32_t squadronId);

    void UpdateRemoveButton() override;
    // The question before a removal; the popup stays.
    int AskRemove();
    // The question's answer: Yes removes the selected member.
    int OnUncovered() override;
    int OnTimeOut() override;
    // The server's answer to the removal: non-zero removed.
    void TakeRemovalAnswer(std::int32_t result);
    void RemoveSelectedMember();
    void RemoveMemberByName(const std::string& memberName);

    LOBBY::OWNER_BUTTON<LAST_REMOVE_MEMBERS_SQUADRON_DIALOG, BUTTON_SPEC_100x31> removeButton{
        "REMOVE_PLAYER_BUTTON", *this, &LAST_REMOVE_MEMBERS_SQUADRON_DIALOG::AskRemove};
    int confirmPending = 0;
};

}  // namespace UI
