/*
 * Builds the join, refusal and quit popups and carries their result into the lobby's own squadron.
 * A join runs from Submit to the server and back through TakeJoinAnswer, which either takes the
 * squadron as the own one or puts the refusal popup on top; with no client Submit does the last
 * step itself. Quitting changes the local state without waiting. After a change of the own
 * squadron RefreshTab must come last, since the tab is updated from the new state.
 */
#include "lobby/squadrons/squadron_join_dialogs.h"

#include "dialogs/dialog_stack.h"
#include "files/game_texts.h"
#include "lobby/squadrons/squadrons_dialog.h"
#include "net/client/game_client.h"

namespace UI {
namespace {

constexpr int kJoinQuestionText = 1542;
constexpr int kRefusedText = 1543;
constexpr int kWrongPasswordText = 1544;
constexpr int kQuitQuestionText = 1546;
constexpr int kPasswordLabelText = 1580;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

const TEXTURE_DESC kPlate("GUI_\\Vn_Podl.JPG", "", 0.0f, 0.0f, 1.0f, 1.0f, 255);

// The thickness is given in pixels, so thicknessInPixels is set along with it.
void SetBorder(BORDERED_DIALOG& dialog, int pixels, int offset) {
    dialog.borderColour = kOpaqueBlack;
    dialog.thickness = pixels;
    dialog.thicknessInPixels = 1;
    dialog.borderOffset = offset;
}

constexpr int kTextColour = 15;
constexpr std::uint32_t kFieldColour = 0xA0000000u;
constexpr std::uint32_t kFieldBorder = 0xFFC8C8D2u;

// Light text on the plate, no box of its own.
void PlaceText(STATIC_TEXT& text, const RECT& rect, int alignment, const char* value) {
    text.SetRect(rect);
    text.colour = 0;
    text.textColour = kTextColour;
    text.SetAlignment(alignment);
    text.SetText(value);
}

// The tab's texts and buttons after the own squadron changed.
void RefreshTab() {
    // Without an open Squadrons tab there is nothing to refresh, and the callers need not check
    // for it.
    if (SQUADRONS_DIALOG* tab = SQUADRONS::CurrentTab()) {
        tab->UpdateTexts();
        tab->UpdateButtons();
    }
}

}  // namespace

ENTER_PASSWORD_DIALOG::ENTER_PASSWORD_DIALOG(int lockedFlag, const std::string& name)
    : TIMEOUT_DIALOG(RECT{100, 200, 699, 399}),
      passwordLabel(1),
      header(1),
      okButton(RECT{100, 120, 199, 159}, *this, &ENTER_PASSWORD_DIALOG::Submit),
      cancelButton(RECT{400, 120, 499, 159}, 0),
      locked(lockedFlag),
      squadronName(name) {
    // The parameter called name hides the control's own name here, hence this->; plain name below
    // means the squadron's.
    this->name = "ENTER_PASSWORD_DIALOG";
    SetBorder(*this, 2, 2);
    background = kPlate;
    PlaceText(passwordLabel, RECT{10, 60, 95, 90}, kAlignLeft, GAME::GameText(kPasswordLabelText));
    // For a squadron called Hawks the line reads: the question text, a space, "Hawks" in quotes,
    // then a space and a question mark.
    const std::string question =
        std::string(GAME::GameText(kJoinQuestionText)) + " " + SQUADRONS::Quoted(name) + " ?";
    PlaceText(header, RECT{10, 10, 590, 35}, kAlignCenter, question.c_str());
    okButton.SetText(GAME::GameText(SQUADRONS::kOkText));
    okButton.SetAlignment(kAlignCenter);
    cancelButton.SetText(GAME::GameText(SQUADRONS::kCancelText));
    cancelButton.SetAlignment(kAlignCenter);
    passwordEdit.SetRect(RECT{100, 60, 590, 90});
    passwordEdit.colour = kFieldColour;
    passwordEdit.textColour = kTextColour;
    passwordEdit.borderColour = kFieldBorder;
    // The name is turned into an id once, and Submit works from the id only. If the name is not in
    // the table, squadronId stays 0 and Submit's own lookup decides what happens.
    if (const SQUADRON_STRUCT* squadron = SQUADRONS::FindByName(name))
        squadronId = squadron->id;
    if (locked != 0) {
        SetFocus(&passwordEdit);
    } else {
        // An open squadron needs no password, so the field and its label are both hidden and
        // disabled; hiding alone would not say that they take no input.
        for (CONTROL* control :
             {static_cast<CONTROL*>(&passwordEdit), static_cast<CONTROL*>(&passwordLabel)}) {
            control->SetVisible(0);
            control->Enable(0);
        }
    }
    MoveCursorToControl(&okButton);
}

int ENTER_PASSWORD_DIALOG::Submit() {
    // For an open squadron an empty password is sent, whatever the hidden field holds.
    const std::string password = locked != 0 ? passwordEdit.Typed() : std::string();
    // The squadron of the opening, looked up again: a new list may have dropped it.
    const SQUADRON_STRUCT* squadron = SQUADRONS::FindById(squadronId);
    if (squadron == nullptr)
        return SQUADRONS::NoticeSquadronGone();
    if (NET::VNET* client = SQUADRONS::Client()) {
        client->SendSquadronJoin(static_cast<std::int32_t>(squadronId), password.c_str());
        // The field is emptied only after the send; the text sent comes from the local copy. The
        // popup then stays, disabled, until TakeJoinAnswer or the time-out enables it.
        passwordEdit.Forget();
        SQUADRONS::StartRequestWait(*this);
        return 1;
    }
    // With no client there is no answer to wait for: the name is taken from the table's record and
    // the 0 returned closes the popup.
    SQUADRONS::Squadrons()->SetOwnSquadronName(squadron->name);
    RefreshTab();
    return 0;
}

// The wait ends first on both paths, so the timer cannot report a time-out after an answer. An id
// of 0 leaves the own squadron as it was and keeps the popup for another try.
void ENTER_PASSWORD_DIALOG::TakeJoinAnswer(std::int32_t joinedId) {
    SQUADRONS::EndRequestWait(*this);
    if (joinedId == 0) {
        ShowJoinFailure();
        return;
    }
    // The server's id is looked up, not the one kept by the popup. If the table does not hold it,
    // the own name stays unchanged, yet the tab is still refreshed and the popup closed.
    if (const SQUADRON_STRUCT* joined = SQUADRONS::FindById(static_cast<std::uint32_t>(joinedId)))
        SQUADRONS::Squadrons()->SetOwnSquadronName(joined->name);
    RefreshTab();
    CloseDialogsDownTo(1, this);
}

void ENTER_PASSWORD_DIALOG::ShowJoinFailure() {
    Enable(1);
    auto* refusal = new ERROR_SQUADRON_DIALOG();
    refusal->squadronNameLine.SetText(
        (std::string(GAME::GameText(kRefusedText)) + " " + SQUADRONS::Quoted(squadronName)).c_str());
    // The wrong password is suggested only for a locked squadron; for an open one the third line
    // stays empty.
    refusal->infoLine.SetText(locked != 0 ? GAME::GameText(kWrongPasswordText) : "");
}

int ENTER_PASSWORD_DIALOG::OnTimeOut() {
    SQUADRONS::RequestTimedOut(*this);
    return 1;
}

// Runs when the refusal or time-out message above has gone, and puts the typing focus back into
// the password field. An open squadron has that field disabled, so the focus is left alone.
int ENTER_PASSWORD_DIALOG::OnUncovered() {
    if (locked != 0)
        SetFocus(&passwordEdit);
    return 1;
}

ENTER_PASSWORD_DIALOG::PASSWORD_EDIT_BOX::PASSWORD_EDIT_BOX(ENTER_PASSWORD_DIALOG& owner)
    : SQUADRON_PASSWORD_EDIT_BOX(1), owner_(owner) {}

// The base class sees the key first, and its 0 is passed on untouched. Enter counts only as a
// character: code 13 with isKey 0 submits, while 13 with isKey 1 just returns 1. Submit's result
// is returned, so a 0 from it has the same meaning as from the OK button.
int ENTER_PASSWORD_DIALOG::PASSWORD_EDIT_BOX::OnKeyDown(int code, int isKey) {
    if (SQUADRON_PASSWORD_EDIT_BOX::OnKeyDown(code, isKey) == 0)
        return 0;
    if (isKey == 0 && code == 13)
        return owner_.Submit();
    return 1;
}

// The lines start empty and the derived popups fill in those they need; the quit question uses
// just the first.
ZAGOTOVKA::ZAGOTOVKA()
    : BORDERED_DIALOG(RECT{100, 180, 699, 379}), firstLine(1), squadronNameLine(1), infoLine(1) {
    SetBorder(*this, 1, 0);
    background = kPlate;
    PlaceText(firstLine, RECT{10, 20, 580, 40}, kAlignCenter, "");
    PlaceText(squadronNameLine, RECT{10, 50, 580, 70}, kAlignCenter, "");
    PlaceText(infoLine, RECT{10, 80, 580, 100}, kAlignCenter, "");
}

ERROR_SQUADRON_DIALOG::ERROR_SQUADRON_DIALOG() : okButton(RECT{250, 140, 349, 179}, 0) {
    name = "ERROR_SQUADRON_DIALOG";
    // The frame's constructor has already run with a border of 1 and offset 0, so this call
    // replaces those values.
    SetBorder(*this, 2, 2);
    okButton.SetText(GAME::GameText(SQUADRONS::kOkText));
    okButton.SetAlignment(kAlignCenter);
    MoveCursorToControl(&okButton);
    SetFocus(&okButton);
}

QUIT_SQUADRON_DIALOG::QUIT_SQUADRON_DIALOG()
    : yesButton(RECT{150, 140, 249, 179}, *this, &QUIT_SQUADRON_DIALOG::Yes),
      noButton(RECT{350, 140, 449, 179}, 0) {
    name = "QUIT_SQUADRON_DIALOG";
    SetBorder(*this, 2, 2);
    const LOBBY_SQUADRONS* squadrons = SQUADRONS::Squadrons();
    // Without lobby data the name is empty and the question shows a pair of quotes with nothing
    // between them.
    const std::string own = squadrons != nullptr ? squadrons->ownName : std::string();
    firstLine.SetText(
        (std::string(GAME::GameText(kQuitQuestionText)) + " " + SQUADRONS::Quoted(own) + " ?").c_str());
    yesButton.SetText(GAME::GameText(SQUADRONS::kYesText));
    yesButton.SetAlignment(kAlignCenter);
    noButton.SetText(GAME::GameText(SQUADRONS::kNoText));
    noButton.SetAlignment(kAlignCenter);
    // Both the cursor and the focus start on No, so confirming without moving keeps the squadron.
    MoveCursorToControl(&noButton);
    SetFocus(&noButton);
}

int QUIT_SQUADRON_DIALOG::Yes() {
    LOBBY_SQUADRONS* squadrons = SQUADRONS::Squadrons();
    if (squadrons == nullptr)
        return 0;
    NET::VNET* client = SQUADRONS::Client();
    // The name must be tested before it is cleared below. With no own squadron nothing is sent,
    // but the local state is still reset.
    if (client != nullptr && !squadrons->ownName.empty())
        client->SendSquadronQuit();
    squadrons->ownName.clear();
    // Name and id go together, before the tab is refreshed, so that it does not see one without
    // the other.
    OwnSquadronId() = 0;
    RefreshTab();
    return 0;
}

}  // namespace UI
