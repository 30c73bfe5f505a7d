#pragma once

// The dialog editor: an editing layer over the top dialog that selects the
// control under the mouse (or the dialog itself), moves or resizes it with
// the mouse within its dialog (a dialog within the 800 x 600 space), and a
// menu of buttons that sets the mode or changes the selection's background
// picture files, picture rectangle, colour and text. Every change is made to
// the controls in memory; nothing is written anywhere. The toolkit's key
// filter opens it on the trigger (the right mouse button) only while the
// switch is on, and nothing in the program turns the switch on: only test
// builds do.

#include <cstdint>

#include "dialogs/dialog.h"

namespace UI {

class BUTTON;

struct EDITOR_STATE {
    int editorSwitch = 0;
    int triggerCode = 251;
    int open = 0;
    int pickVisibleOnly = 0;
    BASE_CNTR* selected = nullptr;
    // 1 select only, 2 move, 3 resize, 0 leave.
    int mode = 2;
    int menuOpen = 0;
    int noMenu = 1;
    std::uint32_t lastFrameTime = 0;
    int buttonLeft = 2;
    int firstButtonTop = 5;
    int buttonWidth = 200;
    int buttonHeight = 20;
    int nextButtonTop = 5;
};

EDITOR_STATE& Editor();
// The switch: off in the program.
int& EditorSwitch();

// From the key filter: makes the layer and its menu over dialog (x, y < 0:
// the menu at the dialog's cursor); with a layer open, closes an open menu.
// 1 when the event was used.
int OpenDialogEditor(DIALOG* dialog, int x, int y);

// The colour text of the colour editor: up to four numbers (decimal, 0x
// hexadecimal, 0 octal) cut at ",; \t", red, green, blue and alpha
// (0, 0, 0 and 255 when missing), as ARGB.
std::uint32_t ParseEditorColour(const char* text);

class DIALOG_EDITOR : public DIALOG {
public:
    // A null target: the layer edits itself (the rectangle editor).
    DIALOG_EDITOR(DIALOG* target, const RECT& rect);
    ~DIALOG_EDITOR() override;

    int OnMouseMove(int x, int y) override;
    int OnLeftButtonUp(int x, int y) override;
    int OnLeftButtonDown(int x, int y) override;
    int OnRightButtonDown(int x, int y) override;
    void Process(int flag) override;
    int OnKeyDownPre(int code, int isKey) override;
    int OnUncovered() override;

    // The selection moved by (dx, dy) from where it was at the press.
    void MoveSelected(int dx, int dy);
    // The selection resized towards the cursor from the edges the press
    // grabbed (the bottom-right corner from its middle).
    void ResizeSelected(int x, int y);
    // hx, hy: +1 the right (bottom) edge, -1 the left (top) one, 0 neither.
    void ResizeBy(int dx, int dy, int hx, int hy);
    // The last control of the target under the point, or null.
    CONTROL* PickControl(int x, int y) const;

    DIALOG* target = nullptr;
    int dragging = 0;
    int startLeft = 0, startTop = 0, startWidth = 0, startHeight = 0;
    int pressX = 0, pressY = 0;

protected:
    // The extent the selection stays in: the 800 x 600 space for the
    // target itself, else the target's size.
    void ParentExtent(int& width, int& height) const;
    void RecordSelection(int x, int y);

private:
    // The selection's screen left and top at the press (the grab offsets).
    int startScreenLeft_ = 0, startScreenTop_ = 0;
};

class DIALOG_EDITOR_MENU : public DIALOG {
public:
    DIALOG_EDITOR_MENU(int x, int y);
    ~DIALOG_EDITOR_MENU() override;

    int OnKeyDownPre(int code, int isKey) override;
    int OnUncovered() override;

    enum ACTION {
        kSelect,
        kMove,
        kResize,
        kTexture,
        kTextureAlpha,
        kTextureNoAlpha,
        kTextureRectangle,
        kColour,
        kText,
        kEscape,
        kActionCount
    };
    BUTTON* buttons[kActionCount] = {};
};

// Makes the menu placed at (x, y), kept on the screen.
DIALOG_EDITOR_MENU* MakeEditorMenu(int x, int y);

// The rectangle editor: the whole picture of a background fills the screen
// with a frame over the part the background shows; the frame moves and
// resizes as a selection does; Enter writes it back, Escape or the right
// button leave without change.
class SET_TEXTURE_RECTANGLE : public DIALOG_EDITOR {
public:
    explicit SET_TEXTURE_RECTANGLE(TEXTURE_DESC* edited);

    int OnKeyDownPre(int code, int isKey) override;
    int OnRightButtonDown(int, int) override { return 0; }
    void Apply();

    TEXTURE_DESC* edited = nullptr;
    BASE_CNTR frame;
};

}  // namespace UI
