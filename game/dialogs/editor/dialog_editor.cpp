/*
 * Lets a dialog be edited in place, through an editing layer stacked over it and a menu stacked
 * over that layer. The menu's buttons and the layer meet in one EDITOR_STATE, which holds the
 * selected control, the mode and the menu's measures. A press selects a control and records its
 * geometry, and mouse moves then shift or resize it from that record. A button answering 0 closes
 * the menu, while one answering 1 leaves it open beneath the editor it opened. The rectangle
 * editor reuses the layer with a frame of its own as the selection.
 */
#include "dialogs/editor/dialog_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/drawing.h"
#include "dialogs/editor/browse.h"
#include "dialogs/editor/value_editors.h"
#include "dialogs/toolkit_host.h"

namespace UI {

namespace {

// A menu button acts on its press; a 0 closes the menu.
class MENU_BUTTON : public BUTTON {
public:
    MENU_BUTTON(DIALOG_EDITOR_MENU::ACTION action, const char* caption, int textColourNumber)
        : BUTTON(1), action_(action) {
        owned = 1;
        text = caption;
        textColour = textColourNumber;
        alignment = kAlignCenter;
        thickness = 1;
        thicknessInPixels = 1;
        darkColour = 0xFF000000u;
        middleColour = 0xFF808080u;
        lightColour = 0xFFFFFFFFu;
    }

    int OnLeftButtonDown(int, int) override {
        EDITOR_STATE& editor = Editor();
        BASE_CNTR* selected = editor.selected;
        switch (action_) {
            case DIALOG_EDITOR_MENU::kSelect:
                // Mode 1 matches neither branch of DIALOG_EDITOR::OnMouseMove, so dragging changes
                // nothing.
                editor.mode = 1;
                return 0;
            case DIALOG_EDITOR_MENU::kMove:
                editor.mode = 2;
                return 0;
            case DIALOG_EDITOR_MENU::kResize:
                editor.mode = 3;
                return 0;
            case DIALOG_EDITOR_MENU::kEscape:
                // With mode 0, the layer's OnUncovered answers 0 once the menu is gone, so the
                // editing ends as well.
                editor.mode = 0;
                return 0;
            case DIALOG_EDITOR_MENU::kTexture:
            case DIALOG_EDITOR_MENU::kTextureAlpha:
                // The new window's pointer needn't be kept, because a dialog registers itself on
                // the stack when constructed. With nothing selected, no window opens.
                if (selected != nullptr)
                    new SET_TEXTURE_FILE(&selected->background, action_ == DIALOG_EDITOR_MENU::kTextureAlpha);
                return 1;
            case DIALOG_EDITOR_MENU::kTextureNoAlpha:
                if (selected != nullptr)
                    selected->background.ClearAlpha();
                return 1;
            case DIALOG_EDITOR_MENU::kTextureRectangle:
                if (selected != nullptr)
                    new SET_TEXTURE_RECTANGLE(&selected->background);
                return 1;
            case DIALOG_EDITOR_MENU::kColour:
                if (selected != nullptr)
                    new SET_COLOR_EDITOR(selected, this);
                return 1;
            case DIALOG_EDITOR_MENU::kText:
                if (selected != nullptr)
                    new SET_TEXT_EDITOR(selected);
                return 1;
            default:
                return 1;
        }
    }

private:
    DIALOG_EDITOR_MENU::ACTION action_;
};

struct BUTTON_SPEC {
    const char* caption;
    int textColourNumber;
};

// The order must follow ACTION: the menu's constructor uses the same index for the caption and for
// the action.
constexpr BUTTON_SPEC kButtons[DIALOG_EDITOR_MENU::kActionCount] = {
    {"Select only mode", 1},
    {"Move mode", 0},
    {"Resize mode", 0},
    {"Texture file", 2},
    {"Texture alpha file", 2},
    {"Texture set no alpha", 2},
    {"Texture rectangle", 2},
    {"Color", 2},
    {"Text", 2},
    {"Escape editing", 0},
};

}  // namespace

EDITOR_STATE& Editor() {
    static EDITOR_STATE state;
    return state;
}

// Answers a reference, so that callers can set the switch as well as read it.
int& EditorSwitch() {
    return Editor().editorSwitch;
}

// Reads up to four numbers as red, green, blue, alpha and packs them as ARGB: "255,128,0" gives
// 0xFFFF8000. Missing colour parts are 0 and a missing alpha is 255; null reads as empty text.
std::uint32_t ParseEditorColour(const char* text) {
    char buffer[1025];
    // strtok_r writes into its input, so it works on a copy; text beyond 1024 bytes is cut off.
    std::snprintf(buffer, sizeof buffer, "%s", text != nullptr ? text : "");
    long values[4] = {0, 0, 0, 255};
    int count = 0;
    char* save = nullptr;
    for (char* token = strtok_r(buffer, ",; \t", &save); token != nullptr && count < 4;
         token = strtok_r(nullptr, ",; \t", &save), ++count) {
        char* end = nullptr;
        // Base 0 also takes hexadecimal with 0x and reads a leading 0 as octal, so "010" is 8.
        const long value = std::strtol(token, &end, 0);
        // A token that isn't a number keeps the default but still uses up its place: "x,5" sets
        // green to 5.
        if (end != token)
            values[count] = value;
    }
    // Only the low eight bits count: 256 becomes 0 and -1 becomes 255.
    const auto byte = [](long v) { return static_cast<std::uint32_t>(v) & 0xFFu; };
    return byte(values[3]) << 24 | byte(values[0]) << 16 | byte(values[1]) << 8 | byte(values[2]);
}

int OpenDialogEditor(DIALOG* dialog, int x, int y) {
    if (dialog == nullptr)
        return 0;
    EDITOR_STATE& editor = Editor();
    if (editor.open) {
        // An editor is already up: with its menu showing, a further call closes the top dialog
        // instead of stacking a second editor; without the menu it does nothing and answers 0.
        if (!editor.menuOpen)
            return 0;
        CloseDialogsDownTo(0, TopDialog());
        return 1;
    }
    // A negative coordinate stands for no position, and the menu then opens at the dialog's
    // cursor.
    if (x < 0 || y < 0) {
        x = dialog->cursor.x;
        y = dialog->cursor.y;
    }
    // The layer has to come first, so that the menu lies above it and takes the input.
    new DIALOG_EDITOR(dialog, dialog->GetRect());
    MakeEditorMenu(x, y);
    return 1;
}

// ---- the editing layer ----

DIALOG_EDITOR::DIALOG_EDITOR(DIALOG* editedDialog, const RECT& rect) : DIALOG("DIALOG_EDITOR") {
    SetRect(rect);
    // Without a dialog to edit, the layer is its own target; PickControl, OnLeftButtonDown and
    // Process test for that case.
    target = editedDialog != nullptr ? editedDialog : this;
    EDITOR_STATE& editor = Editor();
    editor.selected = nullptr;
    editor.pickVisibleOnly = 1;
    editor.open = 1;
    editor.mode = 2;
}

DIALOG_EDITOR::~DIALOG_EDITOR() {
    // The selection may be the rectangle editor's own frame, which ends with that editor, so the
    // pointer must not stay behind.
    Editor().selected = nullptr;
    Editor().open = 0;
}

CONTROL* DIALOG_EDITOR::PickControl(int x, int y) const {
    CONTROL* hit = nullptr;
    if (target == this)
        return nullptr;
    for (CONTROL* c : target->controls) {
        // A control is passed over only when it is both invisible and disabled; an invisible but
        // enabled one can still be picked.
        if (Editor().pickVisibleOnly && !c->visible && !c->enabled)
            continue;
        const RECT r = c->ScreenRect();
        // The search goes on after a hit, so among overlapping controls the last in the list wins.
        // All four edges count as inside.
        if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom)
            hit = c;
    }
    return hit;
}

// Takes the snapshot that a drag starts from. Moves and resizes are computed from these values and
// the whole distance since the press, so clamping at a border doesn't build up errors between
// mouse events.
void DIALOG_EDITOR::RecordSelection(int x, int y) {
    BASE_CNTR* s = Editor().selected;
    if (s == nullptr)
        return;
    startLeft = s->left;
    startTop = s->top;
    // Right and bottom are inclusive: left 10 and right 19 make a width of 10.
    startWidth = s->right - s->left + 1;
    startHeight = s->bottom - s->top + 1;
    const RECT screen = s->ScreenRect();
    startScreenLeft_ = screen.left;
    startScreenTop_ = screen.top;
    pressX = x;
    pressY = y;
}

int DIALOG_EDITOR::OnLeftButtonDown(int x, int y) {
    if (target != this) {
        CONTROL* hit = PickControl(x, y);
        // A press beside every control selects the edited dialog itself.
        Editor().selected = hit != nullptr ? static_cast<BASE_CNTR*>(hit) : target;
    }
    // Must follow the selection above, or the record would hold the previous control's geometry.
    RecordSelection(x, y);
    dragging = 1;
    return 1;
}

int DIALOG_EDITOR::OnLeftButtonUp(int, int) {
    dragging = 0;
    return 1;
}

int DIALOG_EDITOR::OnMouseMove(int x, int y) {
    if (Editor().selected != nullptr && dragging) {
        if (Editor().mode == 2)
            MoveSelected(x - pressX, y - pressY);
        else if (Editor().mode == 3)
            ResizeSelected(x, y);
    }
    return DIALOG::OnMouseMove(x, y);
}

int DIALOG_EDITOR::OnRightButtonDown(int x, int y) {
    MakeEditorMenu(x, y);
    return 1;
}

int DIALOG_EDITOR::OnKeyDownPre(int code, int isKey) {
    if (isKey && code == 1)
        return 0;
    return DIALOG::OnKeyDownPre(code, isKey);
}

int DIALOG_EDITOR::OnUncovered() {
    // Any mode but 0 keeps the layer open when the menu above it closes.
    return Editor().mode != 0 ? 1 : 0;
}

void DIALOG_EDITOR::ParentExtent(int& width, int& height) const {
    // A dialog moves within the screen's 800 by 600 units, a control within the edited dialog. The
    // rectangle editor's frame takes the second path, with the same 800 by 600 result from its own
    // rectangle.
    if (Editor().selected == target) {
        width = 800;
        height = 600;
        return;
    }
    width = target->right - target->left + 1;
    height = target->bottom - target->top + 1;
}

void DIALOG_EDITOR::MoveSelected(int dx, int dy) {
    BASE_CNTR* s = Editor().selected;
    if (s == nullptr)
        return;
    int width = 0, height = 0;
    ParentExtent(width, height);
    // Limits the move so that left and top don't fall below 0.
    dx = std::max(dx, -startLeft);
    dy = std::max(dy, -startTop);
    // At the far side it stops flush: in a width of 800, a control at 700 and 80 wide moved by 50
    // would end at 830, so it lands at 720.
    const int newLeft = startLeft + startWidth + dx > width ? width - startWidth : startLeft + dx;
    const int newTop = startTop + startHeight + dy > height ? height - startHeight : startTop + dy;
    s->MoveTo(newLeft, newTop);
}

void DIALOG_EDITOR::ResizeSelected(int x, int y) {
    // Turns the grab point into an edge: -1 the near one, 1 the far one, 0 neither. At size 100,
    // below 25 is near and above 75 far. Under size 7 the quarters would be too thin to hit, so
    // the halves decide.
    const auto edge = [](int grab, int size) {
        if (size < 7)
            return grab >= size / 2 ? 1 : -1;
        if (grab < size / 4)
            return -1;
        return grab > 3 * size / 4 ? 1 : 0;
    };
    int hx = edge(pressX - startScreenLeft_, startWidth);
    int hy = edge(pressY - startScreenTop_, startHeight);
    // A grab in the middle on both axes drags the lower right corner.
    if (hx == 0 && hy == 0)
        hx = hy = 1;
    ResizeBy(x - pressX, y - pressY, hx, hy);
}

void DIALOG_EDITOR::ResizeBy(int dx, int dy, int hx, int hy) {
    BASE_CNTR* s = Editor().selected;
    if (s == nullptr)
        return;
    int parentWidth = 0, parentHeight = 0;
    ParentExtent(parentWidth, parentHeight);
    // One axis: the start position and size, the move and the chosen edge.
    const auto axis = [](int start, int size, int d, int edge, int extent, int& newStart, int& newSize) {
        newStart = start;
        newSize = size;
        if (edge > 0) {
            // A far edge pulled inwards stops while one unit of size is left.
            d = std::max(d, 1 - size);
            // Growth stops at the parent's border: start 10, size 20, move 100 in an extent of 100
            // gives size 90.
            newSize = start + size + d > extent ? extent - start : size + d;
        } else if (edge < 0) {
            // The near edge may go no lower than 0 and must leave one unit of size.
            d = std::max(std::min(d, size - 1), -start);
            if (start + size + d > extent)
                d = extent - start - size;
            newStart = start + d;
            // Start and size change by opposite amounts, so the far edge stays put: start 10, size
            // 20, move 5 gives start 15, size 15.
            newSize = size - d;
        }
        // Catches a start at or beyond the extent, where extent - start would be 0 or less.
        newSize = std::max(newSize, 1);
    };
    int left = 0, width = 0, top = 0, height = 0;
    axis(startLeft, startWidth, dx, hx, parentWidth, left, width);
    axis(startTop, startHeight, dy, hy, parentHeight, top, height);
    s->MoveTo(left, top);
    s->SetSize(width, height);
}

void DIALOG_EDITOR::Process(int) {
    // Only a layer that is its own target paints a background; otherwise the edited dialog has to
    // show through.
    if (target == this)
        background.DrawUnits(ScreenRect());
    if (BASE_CNTR* s = Editor().selected; s != nullptr)
        DrawFrameRect(0xFF00FF00u, s->ScreenRect(), 1, 1, 1);
    cursor.Draw();
    EDITOR_STATE& editor = Editor();
    const std::uint32_t now = Host().Milliseconds();
    // Unsigned subtraction stays right when the millisecond counter wraps around.
    const std::uint32_t elapsed = now - editor.lastFrameTime;
    // Two passes within one millisecond show a rate of 0 instead of dividing by zero; 20 ms show
    // 50.
    const float rate = elapsed != 0 ? 1000.0f / static_cast<float>(elapsed) : 0.0f;
    editor.lastFrameTime = now;
    // Forced, so that the batch is flushed in mouse mode 2 as well, where an unforced call returns
    // at once.
    RequestRedraw(1);
    FillRectUnits(0xF0FFFFFFu, 90, 532, 400, 590);
    const BASE_CNTR* s = editor.selected;
    char info[160];
    std::snprintf(info, sizeof info, "x=%d y=%d w=%d h=%d fps=%.2f", s != nullptr ? s->left : -1,
                  s != nullptr ? s->top : -1, s != nullptr ? s->right - s->left + 1 : -1,
                  s != nullptr ? s->bottom - s->top + 1 : -1, static_cast<double>(rate));
    DrawText(1, 2, 100, 550, info);
    RequestRedraw(1);
}

// ---- the menu ----

DIALOG_EDITOR_MENU* MakeEditorMenu(int x, int y) {
    EDITOR_STATE& editor = Editor();
    // The measures are set before the menu is built, because its constructor lays out the buttons
    // from them.
    editor.buttonWidth = 400;
    editor.buttonHeight = 40;
    const int width = editor.buttonLeft + editor.buttonWidth;
    // The last button has no gap below it: ten buttons take 9 * 42 + 40 = 418 units from
    // firstButtonTop.
    const int height = editor.firstButtonTop +
                       (DIALOG_EDITOR_MENU::kActionCount - 1) * (editor.buttonHeight + 2) +
                       editor.buttonHeight;
    // Pulls the menu back so that it ends at 799: a menu 410 wide asked for at 500 would reach
    // 910, so it opens at 389.
    if (x + width >= 799)
        x = 799 - width;
    if (y + height >= 599)
        y = 599 - height;
    return new DIALOG_EDITOR_MENU(x, y);
}

DIALOG_EDITOR_MENU::DIALOG_EDITOR_MENU(int x, int y) : DIALOG("DIALOG_EDITOR_MENU") {
    EDITOR_STATE& editor = Editor();
    editor.menuOpen = 1;
    editor.noMenu = 0;
    editor.nextButtonTop = editor.firstButtonTop;
    int last = 0;
    for (int i = 0; i < kActionCount; ++i) {
        auto* button =
            new MENU_BUTTON(static_cast<ACTION>(i), kButtons[i].caption, kButtons[i].textColourNumber);
        button->MoveTo(editor.buttonLeft, editor.nextButtonTop);
        button->SetSize(editor.buttonWidth, editor.buttonHeight);
        // Keeps the top of the last button, so that the menu's height ends at that button's bottom
        // edge and not after the gap.
        last = editor.nextButtonTop;
        editor.nextButtonTop += editor.buttonHeight + 2;
        buttons[i] = button;
    }
    buttons[kEscape]->colour = 0xFFFFFF00u;
    buttons[kEscape]->borderColour = 0xFF464646u;
    MoveTo(x, y);
    SetSize(editor.buttonLeft + editor.buttonWidth, last + editor.buttonHeight);
}

DIALOG_EDITOR_MENU::~DIALOG_EDITOR_MENU() {
    Editor().menuOpen = 0;
    Editor().noMenu = 1;
}

int DIALOG_EDITOR_MENU::OnKeyDownPre(int code, int isKey) {
    if (isKey && code == 1)
        return 0;
    return DIALOG::OnKeyDownPre(code, isKey);
}

int DIALOG_EDITOR_MENU::OnUncovered() {
    // Another menu closed above this one leaves noMenu at 1, so it is reset now that this menu is
    // on top again. The 1 keeps the menu open whatever the mode.
    Editor().noMenu = 0;
    return 1;
}

// ---- the rectangle editor ----

SET_TEXTURE_RECTANGLE::SET_TEXTURE_RECTANGLE(TEXTURE_DESC* editedDesc)
    : DIALOG_EDITOR(nullptr, RECT{0, 0, 799, 599}), edited(editedDesc) {
    // Works on a copy widened to the whole picture, so that the rectangle can be chosen anywhere
    // in it; the edited description stays unchanged until Apply.
    background = *edited;
    background.leftU = background.topV = 0.0f;
    background.rightU = background.bottomV = 1.0f;
    background.Load();
    // Texture fractions become units, truncated: 0.25 * 799 = 199.75 gives 199, which Apply turns
    // back into about 0.2491.
    frame.SetRect(RECT{static_cast<int>(edited->leftU * 799.0f), static_cast<int>(edited->topV * 599.0f),
                       static_cast<int>(edited->rightU * 799.0f),
                       static_cast<int>(edited->bottomV * 599.0f)});
    // The base constructor has just cleared the selection and set mode 2, so both are set here,
    // after it: drags then resize the frame.
    Editor().selected = &frame;
    Editor().mode = 3;
}

// Enter writes the rectangle and closes, Escape closes without writing. Other keys answer 1 and
// are not passed to the base class.
int SET_TEXTURE_RECTANGLE::OnKeyDownPre(int code, int isKey) {
    if (isKey && code == 28) {
        Apply();
        return 0;
    }
    if (isKey && code == 1)
        return 0;
    return 1;
}

// Reverses the constructor's scaling, so a right edge at 799 becomes 1. Only the four coordinates
// are written; the picture isn't loaded again.
void SET_TEXTURE_RECTANGLE::Apply() {
    constexpr float kU = 1.0f / 799.0f;
    constexpr float kV = 1.0f / 599.0f;
    edited->leftU = static_cast<float>(frame.left) * kU;
    edited->topV = static_cast<float>(frame.top) * kV;
    edited->rightU = static_cast<float>(frame.right) * kU;
    edited->bottomV = static_cast<float>(frame.bottom) * kV;
}

}  // namespace UI
