#pragma once

// The lobby's Squadrons tab: the lobby state's squadrons by name (a lock
// picture beside those with a password), the selected one's motto, the
// pilot's name and own squadron, a fixed explanation, and the six buttons
// that open the join, quit, password, motto, members and remove popups. The
// squadron table and the own squadron live in the lobby state; online the
// tab asks for missing mottos (215) and members (217), offline it works on
// the table alone. The game client reaches it as the dialog of identifier 1.

#include <string>

#include "base/events/receivers.h"
#include "dialogs/controls/formatted_list_box.h"
#include "dialogs/static_text.h"
#include "dialogs/texture_desc.h"
#include "lobby/chooser/owner_button.h"
#include "lobby/frame/zak2_dialog.h"
#include "ui/lobby_events.h"

namespace UI {

// A motto was changed in the motto popup; the tab shows it.
struct EVENT_LOBBY_CHANGE_SQUADRON_MOTTO {};

class SQUADRONS_DIALOG : public ZAK2_DIALOG,
                         public GAME::RECEIVER<EVENT_LOBBY_TAKE_SQUADRONS>,
                         public GAME::RECEIVER<EVENT_LOBBY_CHANGE_SQUADRON_MOTTO> {
public:
    static constexpr int kDialogId = 1;
    static constexpr int kInfoText = 1724;

    SQUADRONS_DIALOG();
    ~SQUADRONS_DIALOG() override;

    using ZAK2_DIALOG::Receive;
    void Receive(EVENT_LOBBY_TAKE_SQUADRONS& event) override;
    void Receive(EVENT_LOBBY_CHANGE_SQUADRON_MOTTO& event) override;

    // The own squadron's name and the selected squadron's motto.
    void UpdateTexts();
    void UpdateButtons();
    // The name of the selected row ("" when none).
    std::string GetSelectedName() const;
    // A squadron the table did not hold yet, listed in its sorted place;
    // the selection stays on the squadron it was on.
    void AddSquadron(const std::string& name);

    int Join();
    int Quit();
    int ChangePassword();
    int ChangeMotto();
    int DisplayMembers();
    int RemoveMembers();

    class ACTIVE_SQUADRONS_LIST_BOX : public LIST_BOX {
    public:
        static constexpr int kNameColumn = 1;
        explicit ACTIVE_SQUADRONS_LIST_BOX(SQUADRONS_DIALOG& owner);
        ~ACTIVE_SQUADRONS_LIST_BOX() override;
        // Rows from the table, sorted; the own squadron (else row 0)
        // selected and brought to the top when below the shown rows; with
        // requestMotto online a missing motto of the selected one asked.
        void Refill(int requestMotto);
        void SortByName();
        int OnSelChange(int row) override;
        // The list, then the lock picture over column 0 of locked rows.
        void Process(int flag) override;

        TEXTURE_DESC lockPicture{"GUI_\\Lock.bmp", "GUI_\\LockA.bmp", 0.0f, 0.0f, 1.0f, 1.0f, 255};

    private:
        SQUADRONS_DIALOG& owner_;
    };
    class MOTTO_LIST_BOX : public LIST_BOX_FORMATTED {
    public:
        MOTTO_LIST_BOX() : LIST_BOX_FORMATTED("MOTTO_LIST_BOX") {}
        // One wrapped paragraph for each non-empty line, carriage returns left out.
        void SetMotto(const std::string& motto);
        void AddParagraph(const std::string& text);
    };

    // Online: asks the motto of the selected squadron when it is not known.
    void RequestMissingMotto();

    ACTIVE_SQUADRONS_LIST_BOX squadronsList{*this};
    LOBBY::OWNER_BUTTON<SQUADRONS_DIALOG> joinButton{"JOIN_BUTTON", *this, &SQUADRONS_DIALOG::Join};
    LOBBY::OWNER_BUTTON<SQUADRONS_DIALOG> quitButton{"QUIT_BUTTON", *this, &SQUADRONS_DIALOG::Quit};
    LOBBY::OWNER_BUTTON<SQUADRONS_DIALOG> changePasswordButton{"CHANGE_PASSWORD_BUTTON", *this,
                                                               &SQUADRONS_DIALOG::ChangePassword};
    LOBBY::OWNER_BUTTON<SQUADRONS_DIALOG> changeMottoButton{"CHANGE_MOTTO_BUTTON", *this,
                                                            &SQUADRONS_DIALOG::ChangeMotto};
    LOBBY::OWNER_BUTTON<SQUADRONS_DIALOG> displayMembersButton{"DISPLAY_MEMBERS_BUTTON", *this,
                                                               &SQUADRONS_DIALOG::DisplayMembers};
    LOBBY::OWNER_BUTTON<SQUADRONS_DIALOG> removeMemberButton{"LAST_REMOVE_MEMBER_BUTTON", *this,
                                                             &SQUADRONS_DIALOG::RemoveMembers};
    MOTTO_LIST_BOX mottoList;
    STATIC_TEXT pilotName{"YOUR_ZONE_NAME_STATIC_TEXT"};
    STATIC_TEXT ownSquadronName{"YOUR_SQUADRON_NAME_STATIC_TEXT"};
    LIST_BOX_FORMATTED infoList{"SQU_INFO_LIST_BOX"};
};

}  // namespace UI
