/*
 * Changes a squadron's motto: directly in the lobby's table without a client, otherwise by a
 * request whose answer is awaited. Submit sets pending, and acceptance, refusal or time-out clears
 * it; only acceptance writes the motto and sets done, which ends the popup through OnIdlePost. The
 * squadron is remembered by id and looked up again at each step, since it may leave the table
 * meanwhile.
 */
#include "lobby/squadrons/change_motto_dialog.h"

#include "files/game_texts.h"
#include "lobby/squadrons/squadrons_dialog.h"
#include "net/client/game_client.h"
#include "net/client/message_codes.h"

namespace UI {
namespace {

constexpr int kTooLongText = 1541;

// Code, id, then the password and the motto each with its zero.
bool FitsMessage(const std::string& password, const std::string& motto) {
    // The password's zero counts even when there is no password: a motto of 10 characters then
    // needs 1 + 4 + 0 + 1 + 10 + 1 = 17 bytes.
    return 1 + 4 + password.size() + 1 + motto.size() + 1 <=
           static_cast<std::size_t>(SQUADRONS::kMottoMessageBytes);
}

}  // namespace

int MottoRefusalText(int reason) {
    switch (reason) {
        case 1:
            return 1552;
        case 2:
            return 1558;
        case 3:
            return 1553;
        case 4:
            return 1555;
        default:
            // Any reason outside 1 to 4, 0 included, ends up here.
            return 1559;
    }
}

CHANGE_MOTTO_DIALOG::CHANGE_MOTTO_DIALOG(int tableIndex)
    : TIMEOUT_DIALOG("CHANGE_MOTTO_DIALOG"), index(tableIndex) {
    LoadFromFile("Squ_dlg.txt");
    mottoEdit.maxLength = kMottoLength;
    mottoEdit.textColour = 15;
    mottoEdit.colour = 0xA0000000u;
    mottoEdit.borderColour = 0xFFC8C8D2u;
    const LOBBY_SQUADRONS* squadrons = SQUADRONS::Squadrons();
    // An index outside the table gives null, and the popup then opens without a name, a motto or
    // password fields.
    const SQUADRON_STRUCT* squadron =
        squadrons != nullptr && index >= 0 && index < static_cast<int>(squadrons->table.size())
            ? &squadrons->table[static_cast<std::size_t>(index)]
            : nullptr;
    if (squadron != nullptr) {
        squadronId = squadron->id;
        squadronNameText.SetText(SQUADRONS::Quoted(squadron->name).c_str());
        // Cut to the same length that the edit field allows for typing.
        mottoEdit.text = squadron->motto.substr(0, kMottoLength).c_str();
    }
    mottoEdit.caret = mottoEdit.CharCount();
    // Only a locked squadron asks for a password. Otherwise label and field are both hidden and
    // disabled, so that the unseen field takes no input.
    if (squadron == nullptr || squadron->locked == 0) {
        for (CONTROL* control :
             {static_cast<CONTROL*>(&passwordLabel), static_cast<CONTROL*>(&passwordEdit)}) {
            control->SetVisible(0);
            control->Enable(0);
        }
    }
    MoveCursorToControl(&cancelButton);
    SetFocus(&mottoEdit);
}

int CHANGE_MOTTO_DIALOG::Submit() {
    const SQUADRON_STRUCT* squadron = SQUADRONS::FindById(squadronId);
    if (squadron == nullptr)
        return SQUADRONS::NoticeSquadronGone();
    NET::VNET* client = SQUADRONS::Client();
    if (client == nullptr) {
        // There is no answer to wait for, so the change is made at once; 0 is also what OnIdlePost
        // returns after an accepted request.
        ApplyMotto();
        return 0;
    }
    // Without a lock an empty password is sent, whatever the field holds.
    const std::string password = squadron->locked != 0 ? passwordEdit.Typed() : std::string();
    const std::string motto = mottoEdit.text.c_str();
    if (!FitsMessage(password, motto)) {
        SQUADRONS::MessageBox(GAME::GameText(kTooLongText));
        return 1;
    }
    client->SendSquadronTexts(NET::GAME_MESSAGE::kSquadronMotto, static_cast<std::int32_t>(squadronId),
                              password.c_str(), motto.c_str());
    passwordEdit.Forget();
    // From here on the two Receive methods take an answer; while pending is 0 they ignore it.
    pending = 1;
    SQUADRONS::StartRequestWait(*this);
    return 1;
}

void CHANGE_MOTTO_DIALOG::ApplyMotto() {
    SQUADRON_STRUCT* squadron = SQUADRONS::FindById(squadronId);
    if (squadron == nullptr)
        return;
    squadron->motto = mottoEdit.text.c_str();
    EVENT_LOBBY_CHANGE_SQUADRON_MOTTO changed;
    // Sent after the table is changed, so receivers that read the squadron see the new motto.
    GAME::RECEIVER<EVENT_LOBBY_CHANGE_SQUADRON_MOTTO>::Send(changed);
}

// The answer names no squadron (its bytes are the result and a reason), so
// the one change this popup sent is the one accepted.
void CHANGE_MOTTO_DIALOG::Receive(NET::EVENT_CHANGE_SQUADRON_MOTTO&) {
    if (pending == 0)
        return;
    SQUADRONS::EndRequestWait(*this);
    pending = 0;
    ApplyMotto();
    done = 1;
}

void CHANGE_MOTTO_DIALOG::Receive(NET::EVENT_CANT_CHANGE_SQUADRON_MOTTO& event) {
    if (pending == 0)
        return;
    SQUADRONS::EndRequestWait(*this);
    // done stays 0, so the refusal does not end the popup and another motto can be submitted.
    pending = 0;
    SQUADRONS::MessageBox(GAME::GameText(MottoRefusalText(event.error)));
}

int CHANGE_MOTTO_DIALOG::OnIdlePost(int x, int y) {
    // The base class runs first on every pass, and done then overrides its result with 0.
    const int result = TIMEOUT_DIALOG::OnIdlePost(x, y);
    return done != 0 ? 0 : result;
}

int CHANGE_MOTTO_DIALOG::OnTimeOut() {
    // Cleared so that an answer arriving after the time-out, with no new request sent, changes
    // nothing.
    pending = 0;
    SQUADRONS::RequestTimedOut(*this);
    return 1;
}

}  // namespace UI
