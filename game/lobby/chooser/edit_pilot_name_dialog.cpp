/*
 * Checks a new pilot name and, once it is accepted, raises an event that makes the chooser rename
 * its row and record. Offline that happens inside Rename. Online the event waits for the server's
 * answer, with the box disabled and renamePending raised meanwhile.
 */
#include "lobby/chooser/edit_pilot_name_dialog.h"

#include <utility>

#include "lobby/chooser/chooser_link.h"
#include "lobby/chooser/pilot_names.h"
#include "mission/records/pilot_file.h"
#include "ui/lobby_events.h"

namespace UI {
namespace {

constexpr std::uint32_t kAnswerWaitMs = 10000;

void RaiseRenamed(const std::string& oldName, const std::string& newName) {
    EVENT_LOBBY_CHANGE_PILOT_NAME event{oldName, newName};
    GAME::RECEIVER<EVENT_LOBBY_CHANGE_PILOT_NAME>::Send(event);
}

}  // namespace

EDIT_PILOT_NAME_DIALOG::EDIT_PILOT_NAME_DIALOG(const std::string& oldNameArg, std::vector<std::string> names)
    : TIMEOUT_DIALOG("EDIT_PILOT_NAME_DIALOG"), oldName(oldNameArg), allNames(std::move(names)) {
    LoadFromFile("Ch_Pl_dlg.txt");
    oldNameText.SetText(oldName.c_str());
    nameEditBox.SetText(oldName.c_str());
    SetFocus(&nameEditBox);
    nameEditBox.MoveCaretToEnd();
}

int EDIT_PILOT_NAME_DIALOG::Rename() {
    const std::string name = LOBBY::CutPilotName(nameEditBox.GetTrimmedText().c_str());
    // The first refusal found stands: an empty name keeps 1622, and the loop sets 1623 just when
    // nothing was refused before.
    int refusal = name.empty() ? 1622 : 0;
    for (const std::string& held : allNames)
        if (refusal == 0 && SamePilotName(held.c_str(), name.c_str()))
            refusal = 1623;
    if (refusal != 0) {
        SetFocus(&nameEditBox);
        LOBBY::ShowLobbyMessage(refusal);
        return 1;
    }
    if (LOBBY::ChooserLink().Online()) {
        LOBBY::ChooserLink().SendRename(LOBBY::CutPilotName(oldName).c_str(), name.c_str());
        StartTimeout(kAnswerWaitMs);
        Enable(0);
        renamePending = 1;
        // Answering 1 keeps the box open for the server's answer.
        return 1;
    }
    RaiseRenamed(oldName, name);
    return 0;
}

// An answer counts while renamePending is up. A refusal leaves the box open with the typed text,
// and a status outside the table, such as 4, shows 1624.
void EDIT_PILOT_NAME_DIALOG::Receive(NET::EVENT_EDIT_PILOT_NAME& event) {
    if (!renamePending)
        return;
    Enable(1);
    renamePending = 0;
    timeoutActive = 0;
    struct REFUSAL {
        int status, text;
    };
    static constexpr REFUSAL kRefusals[] = {{2, 1623}, {3, 1640}, {5, 1654}, {6, 1685}};
    if (event.status == 0) {
        RaiseRenamed(event.oldName, LOBBY::CutPilotName(event.newName));
        // This method returns nothing, so the flag has OnIdlePost answer 0 and close the box.
        closeRequest = 1;
        return;
    }
    for (const REFUSAL& refusal : kRefusals)
        if (refusal.status == event.status) {
            LOBBY::ShowLobbyMessage(refusal.text);
            SetFocus(&nameEditBox);
            return;
        }
    LOBBY::ShowLobbyMessage(1624);
}

int EDIT_PILOT_NAME_DIALOG::OnIdlePost(int x, int y) {
    if (closeRequest)
        return 0;
    return TIMEOUT_DIALOG::OnIdlePost(x, y);
}

int EDIT_PILOT_NAME_DIALOG::OnTimeOut() {
    LOBBY::ShowLobbyMessage(1521);
    Enable(1);
    // An answer that comes after this is ignored; the player can press OK again.
    renamePending = 0;
    return 1;
}

}  // namespace UI
