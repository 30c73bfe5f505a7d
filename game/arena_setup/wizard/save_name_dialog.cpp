/*
 * Writes the definition under the typed name, in one step for a new file and in two for an
 * existing one. CheckAndSave then shows a question and returns; OnUncovered reads the answer once
 * the box is gone, and overwritePending links the two.
 */
#include "arena_setup/wizard/save_name_dialog.h"

#include "arena_setup/wizard/na_message_box.h"
#include "arena_setup/wizard/saved_arenas.h"
#include "base/events/receivers.h"
#include "dialogs/message_dialog.h"
#include "files/game_texts.h"

namespace UI {

ARENA_SAVE_FILE_NAME_DIALOG::ARENA_SAVE_FILE_NAME_DIALOG(const char* proposedName, GAME_DEF* definition)
    : TIMEOUT_DIALOG("ARENA_SAVE_FILE_NAME_DIALOG"), gameDef(definition) {
    colour = 0xFF000000u;
    LoadFromFile("New_Arena_dlg.txt");
    nameEdit.SetText(proposedName != nullptr ? proposedName : "");
    SetFocus(&nameEdit);
}

std::string ARENA_SAVE_FILE_NAME_DIALOG::GetFileName() const {
    return nameEdit.GetTrimmedText().c_str();
}

bool ARENA_SAVE_FILE_NAME_DIALOG::Write() {
    const std::string name = GetFileName();
    if (gameDef == nullptr || SAVED_ARENAS::Save(name, *gameDef) != 0)
        return false;
    EVENT_LOBBY_GAME_DEF_SAVE_AS saved{name};
    // Sent only after Save returned 0, so receivers hear of no name that was not written.
    GAME::RECEIVER<EVENT_LOBBY_GAME_DEF_SAVE_AS>::Send(saved);
    return true;
}

void ARENA_SAVE_FILE_NAME_DIALOG::ShowError() {
    const std::string text = std::string(GAME::GameText(SAVED_ARENAS::kCannotSave)) + "\n" + GetFileName();
    // The toolkit's stack owns the box from here on.
    new NA_VARIABLE_DIALOG(text.c_str(), GAME::GameText(1500), "");
}

bool ARENA_SAVE_FILE_NAME_DIALOG::CheckAndSave() {
    const std::string name = GetFileName();
    // A name that is not valid skips the question and goes on to Write, whose failure brings up
    // the error box.
    if (SAVED_ARENAS::IsValidName(name) && SAVED_ARENAS::Exists(name)) {
        overwritePending = 1;
        const std::string question =
            std::string(GAME::FillGameText(1594, {name.c_str()}).c_str()) + "\n" + GAME::GameText(1595);
        new NA_VARIABLE_DIALOG(question.c_str(), GAME::GameText(1502), GAME::GameText(1503));
        return false;
    }
    if (Write())
        return true;
    ShowError();
    return false;
}

int ARENA_SAVE_FILE_NAME_DIALOG::OnUncovered() {
    SetFocus(&nameEdit);
    if (overwritePending == 0)
        return 1;
    // Cleared before anything else can open: when the error box shown below closes, this method
    // finds 0 and does not write again.
    overwritePending = 0;
    if (MessageDialogAnswer() != 1)
        return 1;
    if (Write())
        return 0;
    ShowError();
    return 1;
}

}  // namespace UI
