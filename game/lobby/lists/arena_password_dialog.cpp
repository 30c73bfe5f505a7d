/*
 * Compares a typed password with the current game definition and passes a match on through the
 * session's exit code. The edit box holds the typed characters themselves and swaps in stars only
 * while it draws, so the comparison can use its text directly.
 */
#include "lobby/lists/arena_password_dialog.h"

#include <string>

#include "defs/game_def.h"
#include "dialogs/dialog_stack.h"
#include "files/game_texts.h"
#include "ui/screen_session.h"
#include "ui/widgets/lobby_variable_dialog.h"

namespace UI {
namespace {

constexpr int kPasswordAccepted = 10;

}  // namespace

// The base class draws whatever text holds, so stars of the same length stand in for the call. The
// typed text must be back before returning, because Accept compares it.
void ARENA_PASSWORD_DIALOG::PASSWORD_EDIT_BOX::Draw() {
    CORE::STRING typed = text;
    text = CORE::STRING('*', typed.Length());
    EDIT_BOX::Draw();
    text = typed;
    typed.Empty();
}

void ARENA_PASSWORD_DIALOG::PASSWORD_EDIT_BOX::Forget() {
    text = "";
    savedText = "";
}

ARENA_PASSWORD_DIALOG::ARENA_PASSWORD_DIALOG(std::uint32_t id)
    : TIMEOUT_DIALOG("ARENA_PASSWORD_DIALOG"), arenaId(id) {
    LoadFromFile("Arenas_dlg.txt");
    const GAME_DEF* definition = CurrentGameDef();
    const std::string question = std::string(GAME::GameText(1618)) + " \"" +
                                 (definition != nullptr ? definition->name.c_str() : "") + "\" ?";
    header.SetText(question.c_str());
    SetFocus(&passwordEdit);
}

ARENA_PASSWORD_DIALOG::~ARENA_PASSWORD_DIALOG() = default;

// Without a definition, or with an empty password in it, nothing typed is accepted and the refusal
// box appears. On a match the typed text is emptied before the prompt closes.
int ARENA_PASSWORD_DIALOG::Accept() {
    const GAME_DEF* definition = CurrentGameDef();
    // A hint only: the server must check access on message 200.
    if (definition != nullptr && !definition->password.IsEmpty() &&
        passwordEdit.text.Length() == definition->password.Length() &&
        passwordEdit.text == definition->password) {
        passwordEdit.Forget();
        ScreenSession().screenExitCode = kPasswordAccepted;
        return 0;
    }
    // The toolkit's stack owns the box from here on.
    new LOBBY_VARIABLE_DIALOG(GAME::GameText(1617), GAME::GameText(1500), "");
    return 1;
}

// Gives the keyboard back to the edit box once the refusal box is gone, so the player can type
// again.
int ARENA_PASSWORD_DIALOG::OnUncovered() {
    SetFocus(&passwordEdit);
    return 1;
}

void ARENA_PASSWORD_DIALOG::Receive(EVENT_LOBBY_DELETE_ONE_GAME_ARENA_DIALOG& event) {
    if (event.id == arenaId)
        CloseDialogsDownTo(0, this);
}

}  // namespace UI
