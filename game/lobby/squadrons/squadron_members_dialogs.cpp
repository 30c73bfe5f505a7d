/*
 * Shows a squadron's members in name order and lets its owner remove one. Rows enter through
 * AddMember, both the placeholders and the server's names. A removal runs from AskRemove to
 * OnUncovered, which reads the answer to the question, and from there either straight to
 * RemoveMemberByName or over the server to TakeRemovalAnswer. Whatever changes the rows or the
 * selection must be followed by UpdateRemoveButton, as the button depends on the selected row.
 */
#include "lobby/squadrons/squadron_members_dialogs.h"

#include "core/text/text.h"
#include "dialogs/message_dialog.h"
#include "files/game_texts.h"
#include "lobby/squadrons/squadron_requests.h"
#include "net/client/game_client.h"
#include "ui/widgets/lobby_variable_dialog.h"
#include "ui/widgets/vex_scrollers.h"

namespace UI {
namespace {

constexpr int kRemoveQuestionText = 1557;
constexpr int kRemovalRefusedText = 1649;

}  // namespace

DISPLAY_MEMBERS_SQUADRON_DIALOG::DISPLAY_MEMBERS_SQUADRON_DIALOG(int owner, std::uint32_t id)
    : TIMEOUT_DIALOG("DISPLAY_MEMBERS_SQUADRON_DIALOG"), ownerIndex(owner), squadronId(id) {
    LoadFromFile("Squ_dlg.txt");
    // Set after the file is loaded, so these values win over any it gives for the border.
    borderColour = 0xFF000000u;
    thickness = 1;
    borderOffset = 0;
    membersList.SetScroller(new LOBBY_VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1), SQUADRONS::kScrollerWidth);
    // The placeholders are sorted as text like real names, so row 10 comes after row 1 and before
    // row 2.
    if (SQUADRONS::Client() == nullptr)
        for (int i = 1; i <= kPlaceholderRows; ++i)
            AddMember("member member member member " + std::to_string(i));
    MoveCursorToControl(&cancelButton);
}

void DISPLAY_MEMBERS_SQUADRON_DIALOG::SetSquadronName(const std::string& squadronName) {
    squadronNameText.SetText(SQUADRONS::Quoted(squadronName).c_str());
}

// The place the exchange sort would give: after every row not greater
// (the rows are kept in order, so a binary search finds it).
void DISPLAY_MEMBERS_SQUADRON_DIALOG::AddMember(const std::string& memberName) {
    // The place lies between low and high, and equal names move low on, so a duplicate goes after
    // those present. With Anna, Boris, Clara and a new "boris": middle 1 is equal, low becomes 2;
    // middle 2 is greater, high becomes 2; the row goes in at 2. An empty list gives 0.
    int low = 0;
    int high = membersList.Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (CORE::StrICmp(memberName.c_str(), SQUADRONS::CellText(membersList.elements[middle], 0)) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    membersList.AddElem(low, memberName.c_str(), membersList.backColour, membersList.selectedBackColour,
                        membersList.textColour, membersList.selectedTextColour, 0, 1, membersList.alignment,
                        0);
}

void DISPLAY_MEMBERS_SQUADRON_DIALOG::TakeMembers(const std::vector<std::string>& names) {
    membersList.Clear();
    for (const std::string& member : names) AddMember(member);
    // The old selection belonged to the cleared rows, so the button is worked out again; in the
    // plain members popup this call does nothing.
    UpdateRemoveButton();
}

int DISPLAY_MEMBERS_SQUADRON_DIALOG::MEMBERS_LIST_BOX::OnSelChange(int) {
    owner_.UpdateRemoveButton();
    return 1;
}

LAST_REMOVE_MEMBERS_SQUADRON_DIALOG::LAST_REMOVE_MEMBERS_SQUADRON_DIALOG(int owner, std::uint32_t id)
    : DISPLAY_MEMBERS_SQUADRON_DIALOG(owner, id) {
    // The base constructor loaded the file under its own name. It is loaded again under this one,
    // now that removeButton exists.
    name = "LAST_REMOVE_MEMBERS_SQUADRON_DIALOG";
    LoadFromFile("Squ_dlg.txt");
    UpdateRemoveButton();
    MoveCursorToControl(&cancelButton);
}

void LAST_REMOVE_MEMBERS_SQUADRON_DIALOG::UpdateRemoveButton() {
    const LIST_BOX_ELEM* row = membersList.GetSelectedElem();
    const std::string pilot = SQUADRONS::PilotName();
    // Offline the player owns every squadron, as on the tab. A hint only:
    // the server must check ownership on 219.
    const bool owner = SQUADRONS::Client() == nullptr || ownerIndex == SQUADRONS::PlayerIndex();
    // All of it must hold: the player owns the squadron, a row is selected, the pilot's name is
    // known and it is not the selected one. An empty pilot name disables the button, since the
    // owner's own row could not be told apart.
    removeButton.Enable(
        owner && row != nullptr && !pilot.empty() && pilot != SQUADRONS::CellText(*row, 0) ? 1 : 0);
}

int LAST_REMOVE_MEMBERS_SQUADRON_DIALOG::AskRemove() {
    if (membersList.GetSelectedElem() == nullptr)
        return 1;
    // Marks that the next uncovering brings the answer to this question; other messages over the
    // popup uncover it too.
    confirmPending = 1;
    new LOBBY_VARIABLE_DIALOG(GAME::GameText(kRemoveQuestionText), GAME::GameText(SQUADRONS::kYesText),
                              GAME::GameText(SQUADRONS::kNoText));
    return 1;
}

int LAST_REMOVE_MEMBERS_SQUADRON_DIALOG::OnUncovered() {
    if (confirmPending == 0)
        return 1;
    // Cleared before anything else, so a message opened further down does not count as a second
    // answer when it closes.
    confirmPending = 0;
    const LIST_BOX_ELEM* row = membersList.GetSelectedElem();
    if (MessageDialogAnswer() != 1 || row == nullptr)
        return 1;
    // The name is copied out of the row because the row itself may be removed below.
    const std::string member = SQUADRONS::CellText(*row, 0);
    NET::VNET* client = SQUADRONS::Client();
    if (client == nullptr) {
        RemoveMemberByName(member);
        return 1;
    }
    // Checked only when online; the offline removal above works on the list alone. A squadron gone
    // from the table yields the notice and 0.
    if (SQUADRONS::FindById(squadronId) == nullptr)
        return SQUADRONS::NoticeSquadronGone();
    client->SendRemoveMember(static_cast<std::int32_t>(squadronId), member.c_str());
    SQUADRONS::StartRequestWait(*this);
    return 1;
}

int LAST_REMOVE_MEMBERS_SQUADRON_DIALOG::OnTimeOut() {
    SQUADRONS::RequestTimedOut(*this);
    return 1;
}

void LAST_REMOVE_MEMBERS_SQUADRON_DIALOG::TakeRemovalAnswer(std::int32_t result) {
    SQUADRONS::EndRequestWait(*this);
    if (result != 0)
        RemoveSelectedMember();
    else
        SQUADRONS::MessageBox(GAME::GameText(kRemovalRefusedText));
}

void LAST_REMOVE_MEMBERS_SQUADRON_DIALOG::RemoveSelectedMember() {
    // A negative selection means no row is selected, and the list stays as it is.
    if (membersList.selected < 0)
        return;
    membersList.RemoveElem(membersList.selected);
    UpdateRemoveButton();
}

void LAST_REMOVE_MEMBERS_SQUADRON_DIALOG::RemoveMemberByName(const std::string& memberName) {
    // A name not in the list gives a negative row: nothing is removed, but the button is still
    // brought up to date.
    const int row = membersList.FindElemByText(memberName.c_str(), 0);
    if (row >= 0)
        membersList.RemoveElem(row);
    UpdateRemoveButton();
}

}  // namespace UI
