#pragma once

// The dialog stack of the engine windows: the top dialog holds the mouse
// capture and is the one the "dialog_*" console commands act on. Each
// dialog has a selected control (highlighted, pressed by "dialog_press",
// moved by "dialog_next" and "dialog_prev") and the functions run when it is
// confirmed or cancelled.

#include <functional>

#include "gui/windows/ui_window.h"

namespace GUI {

struct OK_CANCEL_FUNC {
    std::function<void()> onOk;
    std::function<void()> onCancel;
    // Asked before a confirmation; false keeps the dialog open.
    std::function<bool()> canClose;
};

// Hosting operation: pushes a dialog with its selection and functions. The
// first dialog saves the key-binding folder and the input flag (put back when
// the last one closes), then the binding folder becomes bindFolder and the
// input flag 1; the new top dialog takes the mouse capture.
void OpenDialog(const GCPTR<UIWND>& dialog, const GCPTR<UIWND>& selected, const OK_CANCEL_FUNC& functions,
                const CORE::STRING& bindFolder);
int GetDialogCount();
GCPTR<UIWND> GetTopDialog();
// The selected control of the top dialog (empty without one).
GCPTR<UIWND> GetSelectedControl();

// Makes a mouse or keyboard child of the top dialog its selection; for
// anything else the current selection is asserted again.
void SelectControl(const GCPTR<UIWND>& control);
// Closes the top dialog, confirming or cancelling; 1 when dialogs remain.
int CloseTopDialog(int confirm);
// Press ("1...") or release of the selected control.
void PressSelectedControl(const CORE::STRING& state);
// Tab navigation among the visible mouse and keyboard children without a
// "NoTabStop" parameter, wrapping at the ends.
void SelectNextControl();
void SelectPreviousControl();

}  // namespace GUI
