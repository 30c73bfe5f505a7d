#pragma once

// The frame of every game screen: ART_HLP_DIALOG is a time-out dialog with a
// help button (without Shift the text help viewer, opened at the next draw;
// with Shift the help book's page), ART_BTN_DIALOG adds a close button that
// asks whether to quit (the screen closes itself when the answer was yes)
// and a minimise button. Opening a help screen clears the session's
// screenExitCode.

#include "core/text/strings.h"
#include "dialogs/buttons.h"
#include "dialogs/timeout_dialog.h"

namespace UI {

// Opens the text help viewer with the help file and the help dialog's name;
// null (the default) opens nothing. Returns the previous opener.
using HELP_VIEWER_OPENER = void (*)(const char* helpFile, const char* dialogName);
HELP_VIEWER_OPENER SetHelpViewerOpener(HELP_VIEWER_OPENER opener);

class ART_HLP_DIALOG : public TIMEOUT_DIALOG {
public:
    explicit ART_HLP_DIALOG(const char* dialogName);

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void AfterControlsDrawn(int flag) override;
    // After the quit confirmation this screen opened: 0 (close) when the
    // answer was yes.
    int OnUncovered() override;
    virtual void SetHelpTextFileName(const CORE::STRING& name) { helpTextFileName = name; }
    // "Dlg_Helps\" (Japanese: "DlgJ_Helps\") + name.
    virtual void SetHelpTextFile(const char* name);
    virtual void SetHelpHTMLFileName(const CORE::STRING& name) { helpHtmlFileName = name; }

    class ART_HELP_BUTTON : public BUTTON_TEXTURED_UP_REACTION {
    public:
        explicit ART_HELP_BUTTON(ART_HLP_DIALOG& owner)
            : BUTTON_TEXTURED_UP_REACTION("ART_HELP_BUTTON"), owner_(owner) {}
        int OnClick() override;
        int IsTabStop() const override { return 0; }

    private:
        ART_HLP_DIALOG& owner_;
    };

    CORE::STRING helpTextFileName;
    CORE::STRING helpHtmlFileName;
    CORE::STRING helpDialogName;
    ART_HELP_BUTTON helpButton{*this};
    int closeOnConfirmation = 0;
    int helpViewerPending = 0;
};

class ART_BTN_DIALOG : public ART_HLP_DIALOG {
public:
    explicit ART_BTN_DIALOG(const char* dialogName) : ART_HLP_DIALOG(dialogName) {}

    class ART_CLOSE_BUTTON : public BUTTON_TEXTURED_UP_REACTION {
    public:
        explicit ART_CLOSE_BUTTON(ART_BTN_DIALOG& owner)
            : BUTTON_TEXTURED_UP_REACTION("ART_CLOSE_BUTTON"), owner_(owner) {}
        int OnClick() override;
        int IsTabStop() const override { return 0; }

    private:
        ART_BTN_DIALOG& owner_;
    };
    class ART_MINIMIZE_BUTTON : public BUTTON_TEXTURED_UP_REACTION {
    public:
        ART_MINIMIZE_BUTTON() : BUTTON_TEXTURED_UP_REACTION("ART_MINIMIZE_BUTTON") {}
        int OnClick() override;
        int IsTabStop() const override { return 0; }
    };

    // Marks the screen and opens the quit confirmation over it.
    void AskToQuit();

    ART_CLOSE_BUTTON closeButton{*this};
    ART_MINIMIZE_BUTTON minimizeButton;
};

}  // namespace UI
