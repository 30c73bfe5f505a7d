#include "gui/windows/dialog_stack.h"

#include "console/keys/bindings.h"
#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/runtime/wakeup.h"

namespace GUI {

namespace {

// Entry i of each array belongs to the same dialog; entry 0 is the top one.
struct DIALOG_STACK {
    CORE::ARRAY<GCPTR<UIWND>> dialogs;
    CORE::ARRAY<GCPTR<UIWND>> selected;
    CORE::ARRAY<OK_CANCEL_FUNC> functions;
    CORE::STRING savedBindFolder;
    int savedInputActive = 0;
};

WAKEUP<DIALOG_STACK, 0> g_stack;

DIALOG_STACK* Stack() {
    return g_stack.Get();
}

bool HasDialog() {
    return Stack() != nullptr && Stack()->dialogs.Count() > 0;
}

bool IsControl(UIWND& window) {
    return window.IsMouseControl() || window.IsKeyboardControl();
}

bool IsTabStop(UIWND& window) {
    CORE::STRING ignored;
    return IsControl(window) && !GetParam(window.params, "NoTabStop", ignored, 0) && window.visible;
}

// Index of the window among the top dialog's children (searched from the
// last), or -1.
int ChildIndex(const UIWND* window) {
    const CORE::ARRAY<GCPTR<UIWND>>& children = Stack()->dialogs[0]->children;
    for (int i = children.Count() - 1; i >= 0; --i) {
        if (children[i].Get() == window)
            return i;
    }
    return -1;
}

void DropHighlight(UIWND& window) {
    window.highlighted = 0;
    window.pressed = 0;
    window.SetHighlight(0);
}

void Highlight(UIWND& window) {
    window.highlighted = 1;
    window.pressed = 0;
    window.SetHighlight(1);
}

void FocusIfKeyboard(const GCPTR<UIWND>& window) {
    SetKeyboardFocus(window->IsKeyboardControl() ? window : GCPTR<UIWND>());
}

// The first tab stop among the children from first to last (or last down to
// first when step is -1), skipping none; -1 when there is none.
int FirstTabStop(int first, int last, int step) {
    const CORE::ARRAY<GCPTR<UIWND>>& children = Stack()->dialogs[0]->children;
    for (int i = first; step > 0 ? i <= last : i >= last; i += step) {
        if (IsTabStop(*children[i]))
            return i;
    }
    return -1;
}

// The tab stop after (step 1) or before (step -1) index n, wrapping; -1 when none.
int NeighbourTabStop(int n, int step) {
    const int last = Stack()->dialogs[0]->children.Count() - 1;
    const int found = step > 0 ? FirstTabStop(n + 1, last, 1) : FirstTabStop(n - 1, 0, -1);
    if (found >= 0)
        return found;
    return step > 0 ? FirstTabStop(0, n - 1, 1) : FirstTabStop(last, n + 1, -1);
}

void MoveSelection(int step) {
    DIALOG_STACK& stack = *Stack();
    GCPTR<UIWND> s = stack.selected[0];
    if (!s) {
        const int first = FirstTabStop(0, stack.dialogs[0]->children.Count() - 1, 1);
        if (first < 0)
            return;
        s = stack.dialogs[0]->children[first];
    } else if (const int n = ChildIndex(s); n >= 0) {
        DropHighlight(*s);
        if (const int next = NeighbourTabStop(n, step); next >= 0)
            s = stack.dialogs[0]->children[next];
    }
    if (step > 0 || s->IsKeyboardControl())
        FocusIfKeyboard(s);
    if (s->IsMouseControl())
        Highlight(*s);
    stack.selected[0] = s;
}

void DialogOk(const CORE::STRING& argument) {
    if (argument.c_str()[0] == '0')
        CloseTopDialog(1);
}

void DialogEscape(const CORE::STRING& argument) {
    if (argument.c_str()[0] == '0')
        CloseTopDialog(0);
}

// Registers the dialog commands while at least one holder is awake.
int g_registrations = 0;

class REGISTER_DIALOG_CONSOLE {
public:
    REGISTER_DIALOG_CONSOLE() {
        if (g_registrations++ != 0)
            return;
        CONSOLE::RegisterVariable("dialog_OK", "", CONSOLE::CAL_WRAPPER1(&DialogOk), 0);
        CONSOLE::RegisterVariable("dialog_ESC", "", CONSOLE::CAL_WRAPPER1(&DialogEscape), 0);
        CONSOLE::RegisterVariable("dialog_press", "", CONSOLE::CAL_WRAPPER1(&PressSelectedControl), 0);
        CONSOLE::RegisterVariable("dialog_next", "", CONSOLE::CALL_WRAPPER0(&SelectNextControl), 0);
        CONSOLE::RegisterVariable("dialog_prev", "", CONSOLE::CALL_WRAPPER0(&SelectPreviousControl), 0);
    }
    ~REGISTER_DIALOG_CONSOLE() {
        if (--g_registrations == 0)
            CONSOLE::UnregisterVariables("dialog*");
    }
};

WAKEUP<REGISTER_DIALOG_CONSOLE, 0> g_dialogConsole;

}  // namespace

void OpenDialog(const GCPTR<UIWND>& dialog, const GCPTR<UIWND>& selected, const OK_CANCEL_FUNC& functions,
                const CORE::STRING& bindFolder) {
    DIALOG_STACK& stack = *Stack();
    if (stack.dialogs.Count() == 0) {
        stack.savedBindFolder = CONSOLE::GetBindFolder();
        stack.savedInputActive = IsInputActive();
    }
    stack.dialogs.Insert(0, dialog);
    stack.selected.Insert(0, selected);
    stack.functions.Insert(0, functions);
    CONSOLE::SetBindFolder(bindFolder);
    SetInputActive(1);
    SetMouseCapture(dialog);
}

int GetDialogCount() {
    return Stack() ? Stack()->dialogs.Count() : 0;
}

GCPTR<UIWND> GetTopDialog() {
    return HasDialog() ? Stack()->dialogs[0] : GCPTR<UIWND>();
}

GCPTR<UIWND> GetSelectedControl() {
    return HasDialog() ? Stack()->selected[0] : GCPTR<UIWND>();
}

void SelectControl(const GCPTR<UIWND>& control) {
    if (!HasDialog())
        return;
    GCPTR<UIWND> s = Stack()->selected[0];
    if (control && ChildIndex(control) >= 0 && IsControl(*control)) {
        if (s)
            DropHighlight(*s);
        FocusIfKeyboard(control);
        if (control->IsMouseControl())
            Highlight(*control);
        Stack()->selected[0] = control;
    } else if (s) {
        FocusIfKeyboard(s);
        if (s->IsMouseControl())
            Highlight(*s);
    }
}

int CloseTopDialog(int confirm) {
    if (!HasDialog())
        return 0;
    DIALOG_STACK& stack = *Stack();
    const OK_CANCEL_FUNC functions = stack.functions[0];
    if (confirm && functions.canClose && !functions.canClose())
        return 0;
    const std::function<void()> run = confirm ? functions.onOk : functions.onCancel;
    if (GCPTR<UIWND> s = stack.selected[0])
        DropHighlight(*s);
    const GCPTR<UIWND> dialog = stack.dialogs[0];
    stack.dialogs.Erase(0);
    stack.selected.Erase(0);
    stack.functions.Erase(0);
    if (stack.dialogs.Count() == 0) {
        CONSOLE::SetBindFolder(stack.savedBindFolder);
        SetInputActive(stack.savedInputActive);
        SetMouseCapture({});
    } else {
        SetMouseCapture(stack.dialogs[0]);
    }
    if (run)
        run();
    if (GCPTR<UIWND> root = GetRoot()) {
        for (int i = root->children.Count() - 1; i >= 0; --i) {
            if (root->children[i].Get() == dialog.Get()) {
                root->RemoveChild(i);
                break;
            }
        }
    }
    return stack.dialogs.Count() > 0;
}

void PressSelectedControl(const CORE::STRING& state) {
    GCPTR<UIWND> s = GetSelectedControl();
    if (!s || !s->IsMouseControl())
        return;
    if (state.c_str()[0] == '1') {
        s->OnLButtonDown();
        s->FireEvent("onLButton", 1);
        s->pressed = 1;
        return;
    }
    s->OnLButtonUp();
    s->FireEvent("onLButton", 0);
    if (s->pressed)
        ClickSequence(*s);
    s->pressed = 0;
}

void SelectNextControl() {
    if (HasDialog())
        MoveSelection(1);
}

void SelectPreviousControl() {
    if (HasDialog() && Stack()->selected[0])
        MoveSelection(-1);
}

}  // namespace GUI
