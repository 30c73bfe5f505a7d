#pragma once

// The dialog editor's two text windows: the colour editor, over the menu's
// "Color" button, edits the selection's colour as "red,green,blue,alpha";
// the text editor, over the selection, edits a static text's caption. Each
// is one multi-line edit box set up as a one-line input (Enter commits, no
// line break, no indent) that applies its text at the end of the edit,
// whatever ended it, and closes its window.

#include "dialogs/controls/multiline_edit_box.h"
#include "dialogs/dialog.h"

namespace UI {

class SET_COLOR_EDITOR : public DIALOG {
public:
    SET_COLOR_EDITOR(BASE_CNTR* selection, CONTROL* menuButton);
    void Apply();

    BASE_CNTR* target = nullptr;
    CONTROL* button = nullptr;
    EDIT_BOX_* input = nullptr;
};

class SET_TEXT_EDITOR : public DIALOG {
public:
    explicit SET_TEXT_EDITOR(BASE_CNTR* selection);
    void Apply();

    BASE_CNTR* target = nullptr;
    EDIT_BOX_* input = nullptr;
};

// The edit box of both windows over the window's whole area, focused.
void SetUpEditorInput(DIALOG& window, EDIT_BOX_& input, const char* text);

}  // namespace UI
