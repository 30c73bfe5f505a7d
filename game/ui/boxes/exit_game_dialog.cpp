/*
 * Answers by key run the same OnClick as the buttons, so both ways leave the same result in the
 * session.
 */
#include "ui/boxes/exit_game_dialog.h"

#include "files/game_texts.h"
#include "ui/screen_session.h"

namespace UI {

int EXIT_GAME_DIALOG::YES_BUTTON::OnClick() {
    ScreenSession().screenExitCode = 1;
    return 0;
}

EXIT_GAME_DIALOG::EXIT_GAME_DIALOG() : BORDERED_DIALOG("EXIT_GAME_DIALOG") {
    LoadFromFile("Exit_Game_dlg.txt");
    yesButton.SetText(GAME::GameText(1501));
    noButton.SetText(GAME::GameText(1502));
    MoveCursorToControl(&yesButton);
    SetFocus(&yesButton);
}

int EXIT_GAME_DIALOG::OnKeyDownPost(int code, int isKey) {
    // For a key, 0 from OnClick closes the dialog; other keys get 1 and never reach the base
    // class.
    if (isKey == 0)
        return BORDERED_DIALOG::OnKeyDownPost(code, isKey);
    if (code == kKeyY)
        return yesButton.OnClick();
    if (code == kKeyN)
        return noButton.OnClick();
    return 1;
}

}  // namespace UI
