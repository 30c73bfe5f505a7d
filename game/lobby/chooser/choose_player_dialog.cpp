/*
 * Runs the pilot chooser as a set of waits driven by button clicks, server events and idle calls.
 * Online, a request goes out through the chooser link, WaitForAnswer disables the dialog and
 * raises one pending flag, and the matching Receive drops an answer whose flag is down. Offline,
 * the same operations work straight on the list and the pilot records. A choice ends in
 * SelectLocalPilot, which stores the pilot in the records and the preferences. The list's selected
 * row is the shared state that playing, deleting and renaming start from.
 */
#include "lobby/chooser/choose_player_dialog.h"

#include <cstring>

#include "base/interfaces.h"
#include "files/game_texts.h"
#include "lobby/chooser/chooser_link.h"
#include "lobby/chooser/edit_pilot_name_dialog.h"
#include "lobby/chooser/pilot_names.h"
#include "mission/records/pilot_file.h"
#include "mission/records/pilot_records.h"
#include "net/client/message_codes.h"
#include "prefs/game_config.h"
#include "prefs/start_options.h"
#include "ui/screen_session.h"
#include "ui/widgets/lobby_variable_dialog.h"

namespace UI {
namespace {

// Can be null, so callers test the result before they touch the records.
PILOT_RECORDS* Records() {
    return GAME::Installed<PILOT_RECORDS>();
}

std::string Trimmed(const STATIC_TEXT& box) {
    return LOBBY::CutPilotName(box.GetTrimmedText().c_str());
}

// "m:ss"-style notice line: the minutes form at a minute or more.
std::string NoticeLine(int seconds, int minutesText, int secondsText) {
    // 125 seconds fills the first text with 2 and 5; 45 seconds fills the second with 45.
    if (seconds >= 60)
        return GAME::FillGameText(minutesText, {seconds / 60, seconds % 60}).c_str();
    return GAME::FillGameText(secondsText, {seconds % 60}).c_str();
}

}  // namespace

// Online with a known account id, the names are asked for at once. Without one the chooser stays
// disabled until OnIdlePost sees the id or OnTimeOut gives up. Offline the list is filled here, so
// the stored name can be selected straight away.
CHOOSE_PLAYER_DIALOG::CHOOSE_PLAYER_DIALOG(int showNoticeArg)
    : TIMEOUT_DIALOG("CHOOSE_PLAYER_DIALOG"), showNotice(showNoticeArg) {
    // A successful choice writes no code of its own and leaves this 0; Cancel, Escape and the wait
    // for an account id overwrite it.
    ScreenSession().screenExitCode = 0;
    LoadFromFile("Ch_Pl_dlg.txt");
    FitLobbyScroller(namesList);
    for (int text : {1679, 1680})
        introText.AddWrappedText(GAME::GameText(text), introText.backColour, introText.selectedBackColour,
                                 introText.textColour, introText.selectedTextColour, 0, -1);
    LOBBY::CHOOSER_LINK& link = LOBBY::ChooserLink();
    if (link.Online()) {
        // Under quick start the wait note stays up until the names answer or a timeout takes it
        // down.
        if (QuickStartOnline()) {
            Enable(0);
        } else {
            EndWaitNote();
        }
        if (link.AccountId() > 0) {
            RequestNames();
            if (showNotice)
                ShowNotice();
        } else {
            Enable(0);
            StartTimeout(kAnswerWaitMs);
        }
    } else {
        EndWaitNote();
        if (PILOT_RECORDS* records = Records())
            for (const std::string& name : records->PilotNames()) namesList.AddString(name.c_str());
        SelectStoredName();
    }
    UpdateButtons();
}

bool CHOOSE_PLAYER_DIALOG::QuickStartOnline() const {
    return StartOptions().quickStart != 0 && LOBBY::ChooserLink().Online();
}

void CHOOSE_PLAYER_DIALOG::EndWaitNote() {
    waitingText.SetVisible(0);
    waitingText.Enable(0);
}

// The argument is one of the three pending fields; raising it is what lets the matching Receive
// accept its answer.
void CHOOSE_PLAYER_DIALOG::WaitForAnswer(int& pending) {
    StartTimeout(kAnswerWaitMs);
    Enable(0);
    pending = 1;
}

// Leaves the dialog disabled: the receivers enable it themselves, so that quick start can go from
// the names to the choice without opening the chooser to input.
void CHOOSE_PLAYER_DIALOG::StopWaiting(int& pending) {
    pending = 0;
    timeoutActive = 0;
}

void CHOOSE_PLAYER_DIALOG::RequestNames() {
    LOBBY::ChooserLink().SendPilotRequest(NET::GAME_MESSAGE::kPilotNames, "");
    WaitForAnswer(namesPending);
    // Keeps OnIdlePost from asking again on each idle call, and tells OnTimeOut that the account
    // id was there.
    namesRequested = 1;
}

void CHOOSE_PLAYER_DIALOG::ShowNotice() {
    LOBBY::CHOOSER_LINK& link = LOBBY::ChooserLink();
    const int a = link.NoticeSeconds(0);
    const int b = link.NoticeSeconds(1);
    if (a == 0 && b == 0)
        return;
    std::string text;
    if (a != 0)
        text = NoticeLine(a, 1681, 1682);
    if (a != 0 && b != 0)
        text += "\n";
    if (b != 0)
        text += NoticeLine(b, 1683, 1684);
    new LOBBY_VARIABLE_DIALOG(text.c_str(), GAME::GameText(1500), "");
    // The link hands out references, so these zeros clear the durations at their source and the
    // notice is not shown twice.
    link.NoticeSeconds(0) = 0;
    link.NoticeSeconds(1) = 0;
}

std::vector<std::string> CHOOSE_PLAYER_DIALOG::Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < namesList.Count(); ++i) names.emplace_back(namesList.elements[i].texts[0].c_str());
    return names;
}

// Names holds one entry per row in list order, so the index found is also the row number.
int CHOOSE_PLAYER_DIALOG::FindName(const std::string& name) const {
    const std::vector<std::string> names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SamePilotName(names[i].c_str(), name.c_str()))
            return static_cast<int>(i);
    return -1;
}

void CHOOSE_PLAYER_DIALOG::SelectStoredName() {
    // The listed server names are cut to the same length, so a longer stored name still finds its
    // row.
    const std::string stored = LOBBY::CutPilotName(GameConfig().pilotName);
    if (stored.empty()) {
        namesList.UnselectAll();
        return;
    }
    const int index = FindName(stored);
    if (index < 0)
        return;
    namesList.Select(index, 0);
    if (!namesList.IsElemOnScreen(index))
        namesList.SetTopIndex(index, 1);
}

void CHOOSE_PLAYER_DIALOG::UpdateButtons() {
    const int chosen = namesList.selected >= 0 ? 1 : 0;
    playButton.Enable(chosen);
    deleteButton.Enable(chosen);
    editButton.Enable(chosen);
}

// Refills the list from the server's answer. Under quick start it goes on to play the stored
// pilot, or the first one when no row is selected; an empty list hands the chooser back to the
// player.
void CHOOSE_PLAYER_DIALOG::Receive(NET::EVENT_TAKE_PILOT_NAMES& event) {
    if (!namesPending)
        return;
    const bool quickStart = QuickStartOnline();
    if (!quickStart)
        Enable(1);
    // Must come before Play below, which starts a new timeout that this would switch off.
    StopWaiting(namesPending);
    namesList.Clear();
    for (const std::string& name : event.names)
        if (!name.empty())
            namesList.AddString(LOBBY::CutPilotName(name).c_str());
    SelectStoredName();
    UpdateButtons();
    if (!quickStart)
        return;
    if (namesList.Count() == 0) {
        Enable(1);
        EndWaitNote();
        return;
    }
    if (namesList.selected < 0) {
        namesList.Select(0, 0);
    } else {
        Enable(1);
        EndWaitNote();
    }
    UpdateButtons();
    Play();
}

// Checks the name locally before the server is asked. Online, the typed text stays in the box
// until the server accepts it, so a refused name can be corrected.
int CHOOSE_PLAYER_DIALOG::CreateName() {
    const std::string name = Trimmed(newNameEditBox);
    if (name.empty()) {
        LOBBY::ShowLobbyMessage(1622);
        return 1;
    }
    // The name is already cut here, so two names that differ from character 32 on count as the
    // same.
    if (FindName(name) >= 0) {
        LOBBY::ShowLobbyMessage(1623);
        return 1;
    }
    if (LOBBY::ChooserLink().Online()) {
        LOBBY::ChooserLink().SendPilotRequest(NET::GAME_MESSAGE::kCreatePilotName, name.c_str());
        WaitForAnswer(createPending);
        return 1;
    }
    AddName(name);
    newNameEditBox.SetText("");
    return 1;
}

// Shared by the offline path and the server's confirmation, so the local records gain the pilot in
// both cases. The new row is taken to be the last one.
void CHOOSE_PLAYER_DIALOG::AddName(const std::string& name) {
    namesList.AddString(name.c_str());
    const int last = namesList.Count() - 1;
    namesList.Select(last, 0);
    if (!namesList.IsElemOnScreen(last))
        namesList.SetTopIndex(last, 1);
    UpdateButtons();
    if (PILOT_RECORDS* records = Records())
        records->AddPilot(name.c_str());
}

void CHOOSE_PLAYER_DIALOG::Receive(NET::EVENT_CREATE_NEW_PILOT_NAME& event) {
    if (!createPending)
        return;
    Enable(1);
    StopWaiting(createPending);
    struct REFUSAL {
        int status, text, refocus;
    };
    // Each row pairs a server status with its message and whether the name box gets the focus
    // back. Status 2 shows 1623, the same text as the local duplicate check; a status not listed
    // falls through to 1624.
    static constexpr REFUSAL kRefusals[] = {
        {2, 1623, 1}, {3, 1640, 1}, {4, 1641, 0}, {5, 1654, 1}, {6, 1685, 1}};
    if (event.status == 0) {
        AddName(LOBBY::CutPilotName(event.name));
        newNameEditBox.SetText("");
        return;
    }
    for (const REFUSAL& refusal : kRefusals)
        if (refusal.status == event.status) {
            LOBBY::ShowLobbyMessage(refusal.text);
            if (refusal.refocus)
                SetFocus(&newNameEditBox);
            return;
        }
    LOBBY::ShowLobbyMessage(1624);
}

int CHOOSE_PLAYER_DIALOG::AskToDelete() {
    deleteConfirmationPending = 1;
    // Yes (1501) first: the first button deletes.
    new LOBBY_VARIABLE_DIALOG(GAME::GameText(1557), GAME::GameText(1501), GAME::GameText(1502));
    return 1;
}

// Runs when a box above the chooser goes away. The flag tells the delete question from message
// boxes and the rename box, whose answers must not delete anything.
int CHOOSE_PLAYER_DIALOG::OnUncovered() {
    if (deleteConfirmationPending) {
        deleteConfirmationPending = 0;
        if (MessageDialogAnswer() == 1)
            DeleteSelected();
    }
    return 1;
}

void CHOOSE_PLAYER_DIALOG::DeleteSelected() {
    if (namesList.selected < 0)
        return;
    // Copied before the row is removed, because the message and the records still need the name
    // afterwards.
    const std::string name = namesList.GetSelectedText().c_str();
    namesList.RemoveElem(namesList.selected);
    namesList.UnselectAll();
    UpdateButtons();
    if (LOBBY::ChooserLink().Online())
        LOBBY::ChooserLink().SendPilotRequest(NET::GAME_MESSAGE::kDeletePilotName, name.c_str());
    if (PILOT_RECORDS* records = Records())
        records->DeletePilot(name.c_str());
}

int CHOOSE_PLAYER_DIALOG::EditName() {
    if (namesList.selected >= 0)
        new EDIT_PILOT_NAME_DIALOG(namesList.GetSelectedText().c_str(), Names());
    return 1;
}

// Raised by the rename box, offline at once and online after the server's confirmation. The change
// is dropped unless the selected row still holds the old name, so another pilot's row is not
// overwritten.
void CHOOSE_PLAYER_DIALOG::Receive(EVENT_LOBBY_CHANGE_PILOT_NAME& event) {
    if (namesList.selected < 0 || !SamePilotName(namesList.GetSelectedText().c_str(), event.oldName.c_str()))
        return;
    namesList.SetCellText(namesList.selected, event.newName.c_str(), 0);
    if (PILOT_RECORDS* records = Records())
        records->RenamePilot(event.oldName.c_str(), event.newName.c_str());
}

int CHOOSE_PLAYER_DIALOG::Cancel() {
    ScreenSession().screenExitCode = 1;
    return 0;
}

int CHOOSE_PLAYER_DIALOG::OnEscape() {
    ScreenSession().screenExitCode = 2;
    return 1;
}

// Offline the choice is final here. Online it just sends the request, and the chooser stays open
// until the server confirms the name.
int CHOOSE_PLAYER_DIALOG::Play() {
    if (namesList.selected < 0)
        return 1;
    const std::string name = namesList.GetSelectedText().c_str();
    if (!LOBBY::ChooserLink().Online()) {
        SelectLocalPilot(name);
        // OnIdlePost answers 0 on this flag, which closes the chooser even where the 0 returned
        // here is not used.
        closeRequest = 1;
        return 0;
    }
    LOBBY::ChooserLink().SendPilotRequest(NET::GAME_MESSAGE::kSelectPilotName, name.c_str());
    WaitForAnswer(selectPending);
    return 1;
}

void CHOOSE_PLAYER_DIALOG::Receive(NET::EVENT_SELECT_PILOT_NAME& event) {
    if (!selectPending)
        return;
    Enable(1);
    StopWaiting(selectPending);
    // A receiver has no answer to close the dialog with, so the name is kept for OnIdlePre to act
    // on.
    if (event.status == 0)
        confirmedName = LOBBY::CutPilotName(event.name);
    else
        LOBBY::ShowLobbyMessage(1625);
}

// Finishes an online choice: stores the pilot locally, gives the link the accepted name and closes
// by answering 0.
int CHOOSE_PLAYER_DIALOG::OnIdlePre(int, int) {
    if (confirmedName.empty())
        return 1;
    SelectLocalPilot(confirmedName);
    LOBBY::ChooserLink().PilotChosen(confirmedName.c_str());
    return 0;
}

int CHOOSE_PLAYER_DIALOG::OnIdlePost(int x, int y) {
    if (closeRequest)
        return 0;
    if (TIMEOUT_DIALOG::OnIdlePost(x, y) == 0)
        return 0;
    LOBBY::CHOOSER_LINK& link = LOBBY::ChooserLink();
    // Covers an account id that arrives after the constructor ran; RequestNames then restarts the
    // timeout for the names.
    if (link.Online() && link.AccountId() > 0 && !namesRequested) {
        RequestNames();
        if (showNotice)
            ShowNotice();
    }
    return 1;
}

// The name saved in the preferences is the one SelectStoredName looks for when the chooser next
// opens.
void CHOOSE_PLAYER_DIALOG::SelectLocalPilot(const std::string& name) {
    const std::string cut = LOBBY::CutPilotName(name);
    if (PILOT_RECORDS* records = Records())
        records->SelectPilot(cut.c_str());
    GameConfig().SetPilotName(cut.c_str());
}

// Before the names were requested, the wait was for the account id and the chooser closes. After
// that, a timeout just gives the chooser back to the player.
int CHOOSE_PLAYER_DIALOG::OnTimeOut() {
    if (!namesRequested) {
        ScreenSession().screenExitCode = 3;
        return 0;
    }
    LOBBY::ShowLobbyMessage(1521);
    EndWaitNote();
    // Ends quick start, so the player chooses by hand from here on.
    StartOptions().quickStart = 0;
    Enable(1);
    // With the flags down, an answer that arrives late is ignored by its receiver.
    namesPending = 0;
    createPending = 0;
    selectPending = 0;
    return 1;
}

// The base box handles the key first, and its answer is returned whatever CreateName does.
int CHOOSE_PLAYER_DIALOG::NEW_NAME_EDIT_BOX::OnKeyDown(int code, int isKey) {
    const int answer = EDIT_BOX::OnKeyDown(code, isKey);
    if (code == 13 && isKey == 0 && !owner_.newNameEditBox.GetTrimmedText().IsEmpty())
        owner_.CreateName();
    return answer;
}

int CHOOSE_PLAYER_DIALOG::NAMES_LIST_BOX::OnSelChange(int) {
    owner_.UpdateButtons();
    return 1;
}

int CHOOSE_PLAYER_DIALOG::NAMES_LIST_BOX::OnElemDoubleClick(int index) {
    // A double click on a row that did not become the selected one must not play, since Play takes
    // the selected row.
    if (index == selected)
        return owner_.Play();
    return 1;
}

}  // namespace UI
