/*
 * Gives the screens their help, quit and minimise behaviour, mostly through flags that a click
 * sets and a later dialog callback consumes. A plain help click sets helpViewerPending, and
 * AfterControlsDrawn opens the viewer. AskToQuit sets closeOnConfirmation, and OnUncovered then
 * reads the answer from the session's screenExitCode. The help names come from the description
 * file through ReadKey or from the setters.
 */
#include "ui/screens/art_hlp_dialog.h"

#include <strings.h>

#include <string>

#include "base/interfaces.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/key_args.h"
#include "dialogs/message_dialog.h"
#include "dialogs/toolkit_host.h"
#include "files/game_texts.h"
#include "screen2d/application_state.h"
#include "screen2d/help/html_help.h"
#include "screen2d/managers/screen_controller.h"
#include "ui/boxes/exit_game_dialog.h"
#include "ui/screen_session.h"

namespace UI {
namespace {

HELP_VIEWER_OPENER& ViewerOpener() {
    static HELP_VIEWER_OPENER opener = nullptr;
    return opener;
}

// Description-file names write blanks as carets.
CORE::STRING NameArg(const char* text) {
    // A null text gives an empty name; "arena^help" becomes "arena help".
    std::string name = text != nullptr ? text : "";
    for (char& c : name)
        if (c == '^')
            c = ' ';
    return CORE::STRING(name.c_str());
}

void ShowNotice(int text) {
    new T_VARIABLE_DIALOG<VARIABLE_BUTTON>(GAME::GameText(text), GAME::GameText(1500), "", 1);
}

}  // namespace

HELP_VIEWER_OPENER SetHelpViewerOpener(HELP_VIEWER_OPENER opener) {
    HELP_VIEWER_OPENER previous = ViewerOpener();
    ViewerOpener() = opener;
    return previous;
}

ART_HLP_DIALOG::ART_HLP_DIALOG(const char* dialogName) : TIMEOUT_DIALOG(dialogName) {
    // A 1 left by an earlier screen would otherwise make OnUncovered take a declined confirmation
    // for a yes.
    ScreenSession().screenExitCode = 0;
}

int ART_HLP_DIALOG::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                            DEFINE_TABLE& defines) {
    // Keys match in any letter case; those not handled here go on to TIMEOUT_DIALOG.
    if (strcasecmp(key, "HelpTextFileName") == 0) {
        SetHelpTextFileName(NameArg(args[0]));
        return 1;
    }
    if (strcasecmp(key, "HelpHTMLFileName") == 0) {
        SetHelpHTMLFileName(NameArg(args[0]));
        return 1;
    }
    if (strcasecmp(key, "HelpDialogName") == 0) {
        helpDialogName = NameArg(args[0]);
        return 1;
    }
    return TIMEOUT_DIALOG::ReadKey(key, args, reader, defines);
}

void ART_HLP_DIALOG::SetHelpTextFile(const char* name) {
    // Only this setter adds the folder: "lobby.txt" is stored as "Dlg_Helps\lobby.txt", while
    // SetHelpTextFileName stores its argument unchanged.
    const CORE::STRING folder(Host().JapaneseLanguage() ? "DlgJ_Helps\\" : "Dlg_Helps\\");
    SetHelpTextFileName(folder + (name != nullptr ? name : ""));
}

void ART_HLP_DIALOG::AfterControlsDrawn(int flag) {
    TIMEOUT_DIALOG::AfterControlsDrawn(flag);
    if (helpViewerPending == 0)
        return;
    // Cleared before the opener is called, so a drawing during that call does not open the viewer
    // again. The request is used up even when no opener is set.
    helpViewerPending = 0;
    Host().Trace((std::string("help viewer: ") + helpTextFileName.c_str()).c_str());
    if (ViewerOpener() != nullptr)
        ViewerOpener()(helpTextFileName.c_str(), helpDialogName.c_str());
}

int ART_HLP_DIALOG::OnUncovered() {
    // The dialog that covered this screen was not the quit confirmation, so the screen stays open.
    if (closeOnConfirmation == 0)
        return 1;
    // Cleared for either answer; after a no, the next box closed over the screen is not taken for
    // a confirmation.
    closeOnConfirmation = 0;
    return ScreenSession().screenExitCode == 1 ? 0 : 1;
}

int ART_HLP_DIALOG::ART_HELP_BUTTON::OnClick() {
    if (LeftShiftDown() || RightShiftDown()) {
        if (owner_.helpHtmlFileName.IsEmpty()) {
            ShowNotice(1505);
            return 1;
        }
        // The current screen window is closed before the help window is attached in its place.
        SCREEN_CONTROLLER::CloseScreenWindow();
        SetScreenWindowMode(1);
        SCREEN_CONTROLLER::AttachScreenWindow(
            HTML_HELPER::ShowHelp(Host().JapaneseLanguage() ? "vexj.chm" : "vex.chm",
                                  owner_.helpHtmlFileName.c_str(), {10, 10, 410, 310}));
        return 1;
    }
    // Without a file name a notice appears at once; otherwise the click only leaves a request for
    // the next drawing.
    if (owner_.helpTextFileName.IsEmpty())
        ShowNotice(1504);
    else
        owner_.helpViewerPending = 1;
    return 1;
}

void ART_BTN_DIALOG::AskToQuit() {
    // Set before the box exists, so OnUncovered finds it however soon the box closes.
    closeOnConfirmation = 1;
    new EXIT_GAME_DIALOG();
}

int ART_BTN_DIALOG::ART_CLOSE_BUTTON::OnClick() {
    owner_.AskToQuit();
    return 1;
}

int ART_BTN_DIALOG::ART_MINIMIZE_BUTTON::OnClick() {
    GAME::Use<APPLICATION_STATE>().Minimise();
    return 1;
}

}  // namespace UI
