#pragma once

// The keys leave check: leaving the keys page or the preferences dialog
// with unsaved bindings opens the save warning, which saves the layouts
// under the current scheme or discards them by loading it again. Without a
// screen change pending the check lets the page go and opens a fresh
// dialog of the placement on the keys page under the warning; with one
// (screen exit code 1 or 2) the warning opens over the dialog, which stays.

#include "preferences/key_popups_look.h"
#include "preferences/pref_state.h"

namespace UI {

// What builds a placement's preferences dialog as its button does; the
// placements' dialogs set theirs when they are first built.
using PREF_DIALOG_MAKER = void (*)();
void SetPrefDialogMaker(PREF_PLACEMENT placement, PREF_DIALOG_MAKER maker);

// 1: the page or dialog may be left.
int KeysLeaveCheck(PREF_PLACEMENT placement);

class SAVE_KEYBOARD_WARNING_DIALOG : public KEY_POPUP_DIALOG {
public:
    SAVE_KEYBOARD_WARNING_DIALOG();
    // Only Tab, Enter and numpad Enter act; nothing reaches the buttons.
    int OnKeyDown(int code, int isKey) override;
    // Closes the dialog under it; on screen exit code 2 the current game
    // definition goes too.
    void OnClose() override;
    static void Save();
    // Loads the current scheme again; when its files cannot be read the
    // bindings stay unsaved and the load error follows the close.
    void Discard();

    class DO_TYPE : public PREF_OPTION_CONTROLS::BUTTON_ {
    public:
        int OnClick() override;
    };
    class ESC_TYPE : public PREF_OPTION_CONTROLS::BUTTON_ {
    public:
        explicit ESC_TYPE(SAVE_KEYBOARD_WARNING_DIALOG& dialog) : dialog_(dialog) {}
        int OnClick() override;

    private:
        SAVE_KEYBOARD_WARNING_DIALOG& dialog_;
    };

    int choice = 1;
    int loadFailed = 0;
    PREF_OPTION_CONTROLS::TEXT PromptTYPE;
    DO_TYPE DoTYPE;
    ESC_TYPE EscTYPE{*this};
};

}  // namespace UI
