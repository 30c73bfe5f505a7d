/*
 * Fills the squadron list from the lobby state's table, shows the selected squadron's motto and
 * opens the popups that act on it. A row holds only a name, so the actions on a selected squadron
 * go from the row's text back to the table's record and do nothing when the table lacks it. A new
 * table refills the list first; the texts and buttons are then derived again from the selection.
 * An empty motto counts as not received and is asked of the server after a refill or a change of
 * selection.
 */
#include "lobby/squadrons/squadrons_dialog.h"

#include "files/game_texts.h"
#include "lobby/squadrons/change_motto_dialog.h"
#include "lobby/squadrons/change_password_dialog.h"
#include "lobby/squadrons/squadron_join_dialogs.h"
#include "lobby/squadrons/squadron_members_dialogs.h"
#include "lobby/squadrons/squadron_requests.h"
#include "net/client/game_client.h"
#include "net/client/message_codes.h"
#include "ui/widgets/vex_scrollers.h"

namespace UI {
namespace {

// Column 0 keeps this width for the lock picture, which Process draws; the names go into column 1.
constexpr int kNameColumnStart = 20;

using SQUADRONS::Client;

void AddWrapped(LIST_BOX_FORMATTED& list, const char* text) {
    list.AddWrappedText(text, list.backColour, list.selectedBackColour, list.textColour,
                        list.selectedTextColour, 0, -1);
}

// The selected record, null when nothing is selected or the table lacks it.
SQUADRON_STRUCT* SelectedRecord(const SQUADRONS_DIALOG& tab) {
    // Looked up afresh at each use, as a new table from the server replaces the records and a
    // pointer kept from before would dangle.
    const std::string name = tab.GetSelectedName();
    return name.empty() ? nullptr : SQUADRONS::FindByName(name);
}

// The members popup (or the remove popup) of the selected squadron; online
// its members asked for (217).
template <class POPUP>
void OpenMembers(const SQUADRONS_DIALOG& tab) {
    const SQUADRON_STRUCT* selected = SelectedRecord(tab);
    if (selected == nullptr)
        return;
    auto* popup = new POPUP(selected->ownerIndex, selected->id);
    popup->SetSquadronName(selected->name);
    // Offline nothing is sent, and the popup has only the owner index, the id and the name to work
    // with.
    if (NET::VNET* client = Client())
        client->SendCodeValue(NET::GAME_MESSAGE::kSquadronMembers, static_cast<std::int32_t>(selected->id));
}

}  // namespace

SQUADRONS_DIALOG::SQUADRONS_DIALOG() : ZAK2_DIALOG(LOBBY_TAB::Squadrons) {
    name = LobbyTabName(LOBBY_TAB::Squadrons);
    LoadFromFile("Squ_dlg.txt");
    const int starts[] = {kNameColumnStart};
    squadronsList.SetColumns(2, starts);
    squadronsList.SetScroller(new LOBBY_VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1), SQUADRONS::kScrollerWidth);
    mottoList.SetScroller(new LOBBY_VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1), SQUADRONS::kScrollerWidth);
    mottoList.canSelect = 0;
    infoList.canSelect = 0;
    pilotName.SetText(SQUADRONS::PilotName().c_str());
    id = kDialogId;
    // The list comes first: UpdateTexts and UpdateButtons read the selection that Refill makes.
    squadronsList.Refill(Client() != nullptr ? 1 : 0);
    UpdateTexts();
    UpdateButtons();
    AddWrapped(infoList, GAME::GameText(kInfoText));
}

SQUADRONS_DIALOG::~SQUADRONS_DIALOG() = default;

void SQUADRONS_DIALOG::Receive(EVENT_LOBBY_TAKE_SQUADRONS&) {
    squadronsList.Refill(1);
    UpdateTexts();
    UpdateButtons();
}

void SQUADRONS_DIALOG::Receive(EVENT_LOBBY_CHANGE_SQUADRON_MOTTO&) {
    // The buttons do not depend on the motto, so they are left as they are.
    UpdateTexts();
}

std::string SQUADRONS_DIALOG::GetSelectedName() const {
    const int row = squadronsList.selected;
    // The selection can be negative for no row, and a row past the end would read outside the
    // elements.
    if (row < 0 || row >= squadronsList.Count())
        return {};
    return SQUADRONS::CellText(squadronsList.elements[row], ACTIVE_SQUADRONS_LIST_BOX::kNameColumn);
}

void SQUADRONS_DIALOG::UpdateTexts() {
    const LOBBY_SQUADRONS* squadrons = SQUADRONS::Squadrons();
    const SQUADRON_STRUCT* own = squadrons != nullptr ? squadrons->GetOwnSquadron() : nullptr;
    ownSquadronName.SetText(own != nullptr ? own->name.c_str() : "");
    const SQUADRON_STRUCT* selected = SelectedRecord(*this);
    // SetMotto clears its list first, so the empty string given without a selection wipes the
    // motto shown before.
    mottoList.SetMotto(squadronsList.selected >= 0 && selected != nullptr ? selected->motto : std::string());
}

void SQUADRONS_DIALOG::UpdateButtons() {
    const LOBBY_SQUADRONS* squadrons = SQUADRONS::Squadrons();
    // Tested by name alone: an own name set in the lobby state blocks joining and allows quitting,
    // whichever row is selected.
    const bool hasOwn = squadrons != nullptr && !squadrons->ownName.empty();
    const bool rowSelected = squadronsList.selected >= 0;
    const bool online = Client() != nullptr;
    // Online the index is -2 until the server tells it. For a record with ownerIndex 3 the three
    // owner buttons stay off at -2 or 2 and go on at 3; offline the index is ignored and a
    // selected record is enough.
    const int index = SQUADRONS::PlayerIndex();
    const SQUADRON_STRUCT* selected = SelectedRecord(*this);
    // A hint only: the server must check ownership on 216, 219 and 223.
    const bool owner = selected != nullptr && (!online || (index >= 1 && index == selected->ownerIndex));
    joinButton.Enable(!hasOwn && rowSelected ? 1 : 0);
    quitButton.Enable(hasOwn ? 1 : 0);
    for (VEX_BUTTON_SPEC* button : {static_cast<VEX_BUTTON_SPEC*>(&changePasswordButton),
                                    static_cast<VEX_BUTTON_SPEC*>(&removeMemberButton),
                                    static_cast<VEX_BUTTON_SPEC*>(&changeMottoButton)})
        button->Enable(owner ? 1 : 0);
    displayMembersButton.Enable(rowSelected && (!online || index >= 1) ? 1 : 0);
}

void SQUADRONS_DIALOG::AddSquadron(const std::string& squadronName) {
    // Only the row is added here. The record has to be in the table as well, since the lock
    // picture, the motto and the buttons find it by the row's name.
    squadronsList.AddElem(squadronsList.Count(), squadronName.c_str(), squadronsList.backColour,
                          squadronsList.selectedBackColour, squadronsList.textColour,
                          squadronsList.selectedTextColour, 0, 1, squadronsList.alignment,
                          ACTIVE_SQUADRONS_LIST_BOX::kNameColumn);
    squadronsList.SortByName();
    UpdateButtons();
}

void SQUADRONS_DIALOG::RequestMissingMotto() {
    NET::VNET* client = Client();
    const SQUADRON_STRUCT* selected = SelectedRecord(*this);
    // A squadron whose motto really is empty looks the same as one not yet received, so it is
    // asked for again each time it is selected.
    if (client != nullptr && selected != nullptr && selected->motto.empty())
        client->SendCodeValue(NET::GAME_MESSAGE::kSquadronText, static_cast<std::int32_t>(selected->id));
}

int SQUADRONS_DIALOG::Join() {
    // The popup opens for squadrons without a password too; the locked flag goes along with the
    // name.
    if (const SQUADRON_STRUCT* selected = SelectedRecord(*this))
        new ENTER_PASSWORD_DIALOG(selected->locked, selected->name);
    return 1;
}

int SQUADRONS_DIALOG::Quit() {
    const LOBBY_SQUADRONS* squadrons = SQUADRONS::Squadrons();
    // Quitting concerns the player's own squadron, so the selected row plays no part.
    if (squadrons != nullptr && !squadrons->ownName.empty())
        new QUIT_SQUADRON_DIALOG();
    return 1;
}

int SQUADRONS_DIALOG::ChangePassword() {
    if (const SQUADRON_STRUCT* selected = SelectedRecord(*this))
        new CHANGE_PASSWORD_DIALOG(selected->id, selected->name);
    return 1;
}

int SQUADRONS_DIALOG::ChangeMotto() {
    const SQUADRON_STRUCT* selected = SelectedRecord(*this);
    // A record that was found implies a lobby state, so Squadrons() is used without a test. This
    // popup takes the record's index in the table, where the password popup takes its id.
    if (selected != nullptr)
        new CHANGE_MOTTO_DIALOG(SQUADRONS::Squadrons()->FindIndexByName(selected->name));
    return 1;
}

int SQUADRONS_DIALOG::DisplayMembers() {
    OpenMembers<DISPLAY_MEMBERS_SQUADRON_DIALOG>(*this);
    return 1;
}

int SQUADRONS_DIALOG::RemoveMembers() {
    OpenMembers<LAST_REMOVE_MEMBERS_SQUADRON_DIALOG>(*this);
    return 1;
}

SQUADRONS_DIALOG::ACTIVE_SQUADRONS_LIST_BOX::ACTIVE_SQUADRONS_LIST_BOX(SQUADRONS_DIALOG& owner)
    : LIST_BOX("ACTIVE_SQUADRONS_LIST_BOX"), owner_(owner) {}

SQUADRONS_DIALOG::ACTIVE_SQUADRONS_LIST_BOX::~ACTIVE_SQUADRONS_LIST_BOX() {
    lockPicture.Release();
}

void SQUADRONS_DIALOG::ACTIVE_SQUADRONS_LIST_BOX::SortByName() {
    // Refill and AddSquadron write no text into column 0, so the order must come from column 1.
    Sort(&SQUADRONS::LaterNotAfterColumn1);
}

void SQUADRONS_DIALOG::ACTIVE_SQUADRONS_LIST_BOX::Refill(int requestMotto) {
    Clear();
    const LOBBY_SQUADRONS* squadrons = SQUADRONS::Squadrons();
    if (squadrons == nullptr)
        return;
    for (const SQUADRON_STRUCT& squadron : squadrons->table)
        AddElem(Count(), squadron.name.c_str(), backColour, selectedBackColour, textColour,
                selectedTextColour, 0, 1, alignment, kNameColumn);
    // Sorted before anything is selected, because a selection is a row number and the sort moves
    // the rows.
    SortByName();
    if (Count() == 0)
        return;
    // Row 0 is the fallback that stays when the player has no squadron or its name is not in the
    // list.
    Select(0, 0);
    if (!squadrons->ownName.empty()) {
        const int own = FindElemByText(squadrons->ownName.c_str(), kNameColumn);
        if (own >= 0) {
            Select(own, 0);
            if (!IsElemOnScreen(own))
                SetTopIndex(own, 1);
        }
    }
    // Asked last, when the selection is final; earlier the motto of row 0 would be requested
    // instead of the own squadron's.
    if (requestMotto != 0)
        owner_.RequestMissingMotto();
}

int SQUADRONS_DIALOG::ACTIVE_SQUADRONS_LIST_BOX::OnSelChange(int) {
    owner_.UpdateTexts();
    owner_.UpdateButtons();
    owner_.RequestMissingMotto();
    return 1;
}

void SQUADRONS_DIALOG::ACTIVE_SQUADRONS_LIST_BOX::Process(int flag) {
    // The base class goes first, so that the pictures land on top of the rows it has drawn.
    LIST_BOX::Process(flag);
    if (visible == 0)
        return;
    // The loop counts rows on the screen, not elements. With topIndex 5, 10 visible rows and 12
    // elements, shown runs from 0 to 6 and covers elements 5 to 11.
    for (int shown = 0; shown < visibleRows && topIndex + shown < Count(); ++shown) {
        const SQUADRON_STRUCT* squadron =
            SQUADRONS::FindByName(SQUADRONS::CellText(elements[topIndex + shown], kNameColumn));
        // The lobby state stores the server's flag as 0 or 1, so comparing with 1 catches every
        // locked record it entered.
        if (squadron != nullptr && squadron->locked == 1)
            DrawCellTexture(lockPicture, shown, 0, 0);
    }
}

void SQUADRONS_DIALOG::MOTTO_LIST_BOX::AddParagraph(const std::string& paragraph) {
    AddWrapped(*this, paragraph.c_str());
}

void SQUADRONS_DIALOG::MOTTO_LIST_BOX::SetMotto(const std::string& motto) {
    Clear();
    std::size_t at = 0;
    // "Ace\r\n\r\nFly" gives two paragraphs, Ace and Fly: the middle piece is a lone carriage
    // return and is dropped. A motto ending in a line feed leaves at equal to the size, so no
    // empty paragraph follows.
    while (at < motto.size()) {
        const std::size_t feed = motto.find('\n', at);
        if (feed == std::string::npos) {
            AddParagraph(motto.substr(at));
            return;
        }
        // A line of carriage returns alone is as empty as the others.
        std::string piece = motto.substr(at, feed - at);
        std::erase(piece, '\r');
        if (!piece.empty())
            AddParagraph(piece);
        at = feed + 1;
    }
}

}  // namespace UI
