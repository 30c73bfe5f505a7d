/*
 * Takes a password change from the typed fields to its outcome. Submit either sets the lock flag
 * itself, when there is no client, or sends the texts, empties the fields and disables the popup
 * for the wait. The Receive methods do nothing until a send has set sent. Acceptance relies on
 * sentPasswordSet, noted at the send, because the fields are empty by then.
 */
#include "lobby/squadrons/change_password_dialog.h"

#include "dialogs/dialog_stack.h"
#include "files/game_texts.h"
#include "net/client/game_client.h"
#include "net/client/message_codes.h"

namespace UI {
namespace {

constexpr int kMismatchTexts[] = {1547, 1548, 1549, 1550, 1551};

}  // namespace

// The texts do not follow the reasons' order: reason 2 gives 1554 and reason 3 gives 1553. An
// unlisted reason gets 1556.
int PasswordRefusalText(int reason) {
    switch (reason) {
        case 1:
            return 1552;
        case 2:
            return 1554;
        case 3:
            return 1553;
        case 4:
            return 1555;
        default:
            return 1556;
    }
}

CHANGE_PASSWORD_DIALOG::CHANGE_PASSWORD_DIALOG(std::uint32_t id, const std::string& squadronName)
    : TIMEOUT_DIALOG("CHANGE_PASSWORD_DIALOG"), squadronId(id) {
    LoadFromFile("Squ_dlg.txt");
    squadronNameText.SetText(SQUADRONS::Quoted(squadronName).c_str());
    SetFocus(&oldPassword);
    MoveCursorToControl(&cancelButton);
}

int CHANGE_PASSWORD_DIALOG::Submit() {
    const std::string oldText = oldPassword.Typed();
    const std::string newText = newPassword.Typed();
    // On a mismatch the five texts become one message, one per line, and the 1 returned keeps the
    // popup open with its fields as typed.
    if (newText != repeatedPassword.Typed()) {
        std::string message;
        for (int text : kMismatchTexts)
            message += (message.empty() ? "" : "\n") + std::string(GAME::GameText(text));
        SQUADRONS::MessageBox(message);
        return 1;
    }
    if (SQUADRONS::FindById(squadronId) == nullptr)
        return SQUADRONS::NoticeSquadronGone();
    NET::VNET* client = SQUADRONS::Client();
    if (client == nullptr) {
        ApplyLockFlag(!newText.empty());
        return 0;
    }
    client->SendSquadronTexts(NET::GAME_MESSAGE::kSquadronPassword, static_cast<std::int32_t>(squadronId),
                              oldText.c_str(), newText.c_str());
    // The fields can be emptied here because oldText and newText are copies; the flag below is
    // still worked out from newText.
    for (SQUADRON_PASSWORD_EDIT_BOX* field : {&oldPassword, &newPassword, &repeatedPassword}) field->Forget();
    sent = 1;
    sentPasswordSet = !newText.empty();
    SQUADRONS::StartRequestWait(*this);
    return 1;
}

void CHANGE_PASSWORD_DIALOG::ApplyLockFlag(bool newPasswordSet) {
    if (SQUADRON_STRUCT* squadron = SQUADRONS::FindById(squadronId))
        squadron->locked = newPasswordSet ? 1 : 0;
}

void CHANGE_PASSWORD_DIALOG::Receive(NET::EVENT_CHANGE_SQUADRON_PASSWORD&) {
    if (sent == 0)
        return;
    SQUADRONS::EndRequestWait(*this);
    ApplyLockFlag(sentPasswordSet);
    // The popup goes with whatever lies above it.
    while (TopDialog() != nullptr && TopDialog() != this) CloseDialogsDownTo(1, TopDialog());
    CloseDialogsDownTo(1, this);
}

void CHANGE_PASSWORD_DIALOG::Receive(NET::EVENT_CANT_CHANGE_SQUADRON_PASSWORD& event) {
    if (sent == 0)
        return;
    // The popup is enabled and its timer stopped before the message opens, so another try is
    // possible afterwards.
    SQUADRONS::EndRequestWait(*this);
    SQUADRONS::MessageBox(GAME::GameText(PasswordRefusalText(event.error)));
}

int CHANGE_PASSWORD_DIALOG::OnTimeOut() {
    SQUADRONS::RequestTimedOut(*this);
    return 1;
}

}  // namespace UI
