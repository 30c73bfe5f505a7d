/*
 * Carries one edited definition through the wizard's tabs until it is saved, made into an arena or
 * dropped. Before the definition is handed on, the page writes its controls into it; afterwards
 * gameDef is null. Saving and online creation each take two steps: savePending links the question
 * box to OnUncovered, and createPending links the request to the server's answer or the timeout.
 * Actions return 1 to keep the page open, so that the user can correct an entry after a refusal,
 * and 0 to close it.
 */
#include "arena_setup/wizard/art_na_dialog.h"

#include <vector>

#include "arena_setup/wizard/create_check.h"
#include "arena_setup/wizard/main_na_dialog.h"
#include "arena_setup/wizard/na_message_box.h"
#include "arena_setup/wizard/new_arena_lobby.h"
#include "arena_setup/wizard/new_sel_arena.h"
#include "arena_setup/wizard/saved_arenas.h"
#include "base/interfaces.h"
#include "defs/game_def.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/message_dialog.h"
#include "files/game_texts.h"
#include "net/network_client.h"
#include "ui/lobby_events.h"

namespace UI {

namespace {

constexpr int kSaveQuestion = 1514;
constexpr int kYesText = 1502;
constexpr int kNoText = 1503;
constexpr int kLobbyTypeText = 1515;
constexpr int kNameTaken = 1517;
constexpr int kNameTakenHint = 1518;
constexpr int kRefused = 1519;
constexpr int kBannedMinutes = 1650;
constexpr int kBannedSeconds = 1651;

std::string NameTakenText() {
    return std::string(GAME::GameText(kNameTaken)) + "\n" + GAME::GameText(kNameTakenHint);
}

}  // namespace

ART_NA_DIALOG::ART_NA_DIALOG(std::string fileName, std::string sourceRow,
                             std::unique_ptr<GAME_DEF> definition)
    : ART_HLP_DIALOG("ART_NA_DIALOG"),
      arenaFileName(std::move(fileName)),
      sourceRowName(std::move(sourceRow)),
      gameDef(std::move(definition)) {
    if (gameDef != nullptr)
        gameDef->type = 2;
    LoadFromFile("New_Arena_Tab.txt");
    UpdateButtons();
    helpDialogName = "HELP_CREATE_ARENA_DIALOG";
}

// Defined here because the unique_ptr needs the complete GAME_DEF to delete it, and the header
// only declares that class.
ART_NA_DIALOG::~ART_NA_DIALOG() = default;

void ART_NA_DIALOG::Tell(const std::string& text) {
    // The toolkit's stack owns the box from here on.
    new NA_VARIABLE_DIALOG(text.c_str(), GAME::GameText(kOkText), "");
}

// SAVE needs a file to write to, so it stays disabled until the arena has a file name. A new arena
// gets one through SAVE_AS.
void ART_NA_DIALOG::UpdateButtons() {
    saveButton.Enable(arenaFileName.empty() ? 0 : 1);
    saveAsButton.Enable(1);
    cancelButton.Enable(1);
    createButton.Enable(1);
}

BUTTON_TEXTURED_DOWN_REACTION& ART_NA_DIALOG::TabButton(NA_PAGE page) {
    // The order must match NA_PAGE, whose value is the index: kPhysics is 2 and picks
    // physicsTabButton.
    BUTTON_TEXTURED_DOWN_REACTION* buttons[] = {&mainTabButton, &advancedTabButton, &physicsTabButton,
                                                &physics2TabButton};
    return *buttons[static_cast<int>(page)];
}

// Disabling the page's own button keeps a click from opening the same page again.
void ART_NA_DIALOG::ShowOwnTab(NA_PAGE page) {
    BUTTON_TEXTURED_DOWN_REACTION& own = TabButton(page);
    own.SetPressed(1, 0, 0);
    own.Enable(0);
}

void ART_NA_DIALOG::Receive(EVENT_LOBBY_GAME_DEF_SAVE_AS& event) {
    arenaFileName = event.name;
    UpdateButtons();
}

int ART_NA_DIALOG::OpenTab(NA_PAGE page) {
    // Both calls must come before the move below: StoreTab writes into gameDef, which this page no
    // longer holds once the next page has it.
    StoreTab();
    LeaveTab();
    OpenWizardPage(page, arenaFileName, sourceRowName, std::move(gameDef));
    return 0;
}

int ART_NA_DIALOG::Save() {
    if (PasswordMissing()) {
        Tell(GAME::GameText(kNoPasswordText));
        return 1;
    }
    // The answer isn't known yet. The flag tells OnUncovered that the box closing over this page
    // was the save question; the page's controls are stored only after a yes.
    savePending = 1;
    new NA_VARIABLE_DIALOG(GAME::FillGameText(kSaveQuestion, {arenaFileName.c_str()}).c_str(),
                           GAME::GameText(kYesText), GAME::GameText(kNoText));
    return 1;
}

int ART_NA_DIALOG::OnUncovered() {
    if (ART_HLP_DIALOG::OnUncovered() == 0)
        return 0;
    if (savePending == 0)
        return 1;
    // Cleared before anything else, so one question is answered once. The failure box below
    // uncovers the page again when it closes, and must not start a second save.
    savePending = 0;
    if (MessageDialogAnswer() != 1 || gameDef == nullptr)
        return 1;
    StoreGameDef(gameDef.get());
    if (SAVED_ARENAS::Save(arenaFileName, *gameDef) != 0)
        Tell(std::string(GAME::GameText(SAVED_ARENAS::kCannotSave)) + "\n" + arenaFileName);
    return 1;
}

int ART_NA_DIALOG::SaveAs() {
    if (gameDef == nullptr)
        return 1;
    // The save-name dialog works on this same definition, so it has to hold the page's current
    // entries before the dialog opens.
    StoreGameDef(gameDef.get());
    if (PasswordMissing()) {
        Tell(GAME::GameText(kNoPasswordText));
        return 1;
    }
    new ARENA_SAVE_FILE_NAME_DIALOG(arenaFileName.c_str(), gameDef.get());
    return 1;
}

// Stops at the first failed check and shows its text. The name must already be trimmed, and
// gameDef must not be null since it is read here without a test.
bool ART_NA_DIALOG::CheckBeforeCreate(const std::string& name) {
    if (name.empty()) {
        Tell(GAME::GameText(NEW_ARENA_CREATE::kNoName));
        return false;
    }
    if (PasswordMissing()) {
        Tell(GAME::GameText(kNoPasswordText));
        return false;
    }
    // The definition's camp value can't tell a free-for-all without camps from one with camps, so
    // the arena type and the rows come from what LeaveTab remembered.
    const NA_REMEMBERED_SELECTIONS& kept = RememberedSelections();
    NEW_ARENA_CREATE::REMEMBERED remembered;
    remembered.arenaType = kept.arenaType;
    remembered.anyFreeForAllIn = false;
    for (int choice : kept.freeForAll) remembered.anyFreeForAllIn = remembered.anyFreeForAllIn || choice == 0;
    const std::uint32_t terrainMask = NEW_ARENA_CREATE::TerrainCampMask(gameDef->terrain);
    std::string error;
    if (terrainMask == 0)
        error = NEW_ARENA_CREATE::NoTerrainText();
    else if (NEW_ARENA_CREATE::CheckDefinition(*gameDef, terrainMask, remembered, error))
        return true;
    Tell(error);
    return false;
}

int ART_NA_DIALOG::Create() {
    if (gameDef == nullptr)
        return 1;
    StoreGameDef(gameDef.get());
    // Has to run before CheckBeforeCreate, which reads the remembered selections and would
    // otherwise judge the rows as they were when the tab was last left.
    LeaveTab();
    gameDef->lobbyType = GAME::GameText(kLobbyTypeText);
    const std::string name = NEW_ARENA_CREATE::TrimmedArenaName(gameDef->name.c_str());
    if (!CheckBeforeCreate(name))
        return 1;
    if (!NewArenaOnline())
        return CreateOffline(name);
    NEW_ARENA_LOBBY* lobby = GAME::Installed<NEW_ARENA_LOBBY>();
    if (lobby == nullptr)
        return 1;
    // The packed bytes belong to the definition, which stays here during the wait: a success
    // passes it to the lobby, a refusal leaves it for another try.
    gameDef->Pack();
    const CORE::ARRAY<std::uint8_t>& packed = gameDef->Packed();
    lobby->SendCreate(lobby->SquadronId(), name.c_str(), packed.begin(), packed.Count());
    StartTimeout(kCreateWaitMs);
    // With the page disabled, CREATE can't be clicked again while a request is open. The answer
    // and the timeout both enable it again.
    Enable(0);
    createPending = 1;
    return 1;
}

int ART_NA_DIALOG::CreateOffline(const std::string& name) {
    std::vector<std::string> names;
    std::vector<int> keys;
    if (NEW_ARENA_LOBBY* lobby = GAME::Installed<NEW_ARENA_LOBBY>())
        for (const NEW_ARENA_CHOOSER::LOBBY_ENTRY& entry : lobby->Entries()) {
            // The key counts even for an entry without a definition, so that FreeKey can't hand
            // out a key in use. Without a lobby both lists stay empty and the key is 1.
            keys.push_back(entry.key);
            if (const GAME_DEF* definition = lobby->Definition(entry.key))
                names.emplace_back(definition->name.c_str());
        }
    if (NEW_ARENA_CREATE::NameTaken(names, name)) {
        Tell(NameTakenText());
        return 1;
    }
    EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO made;
    made.id = static_cast<std::uint32_t>(NEW_ARENA_CREATE::FreeKey(keys));
    made.definition = std::move(gameDef);
    GAME::RECEIVER<EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO>::Send(made);
    return 0;
}

void ART_NA_DIALOG::Receive(NET::EVENT_CREATE_NEW_ARENA& event) {
    // An answer that arrives after the timeout, or without a request from this page, is ignored.
    if (createPending == 0)
        return;
    Enable(1);
    timeoutActive = 0;
    createPending = 0;
    // Results from 1 up are the new arena's id; the others are refusals and leave the definition
    // with the page.
    if (event.result >= 1) {
        EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO made;
        made.id = static_cast<std::uint32_t>(event.result);
        made.definition = std::move(gameDef);
        GAME::RECEIVER<EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO>::Send(made);
        CloseDialogsDownTo(1, this);
        return;
    }
    if (event.result == -2) {
        Tell(NameTakenText());
    } else if (event.result == -4) {
        // The extra value is taken as seconds: 125 shows as 2 minutes and 5 seconds, while 45 uses
        // the text that has seconds only.
        const int minutes = event.extra / 60;
        const int seconds = event.extra % 60;
        Tell(minutes > 0 ? GAME::FillGameText(kBannedMinutes, {minutes, seconds}).c_str()
                         : GAME::FillGameText(kBannedSeconds, {seconds}).c_str());
    } else {
        Tell(GAME::GameText(kRefused));
    }
}

int ART_NA_DIALOG::OnTimeOut() {
    Tell(GAME::GameText(kNewArenaNoAnswerText));
    Enable(1);
    // From here on a late answer is dropped by Receive, and the user may send the request again.
    createPending = 0;
    return 1;
}

int ART_NA_DIALOG::Cancel() {
    gameDef.reset();
    new NEW_SEL_ARENA(sourceRowName.c_str());
    return 0;
}

}  // namespace UI
