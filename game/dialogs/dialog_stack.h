#pragma once

// The stack of open dialogs and the toolkit's input: the last dialog opened
// is on top, takes the mouse and the keyboard and is drawn last. The first
// dialog brings the toolkit up (the keyboard service's two filters replaced,
// input captured), the close of the last takes it down. ProcessDialogs, once
// per frame, moves the cursor with the mouse, finds the control under it,
// delivers the events queued since the last frame to the top dialog, draws
// every dialog from the bottom up, then fires the game clock's due events and
// updates the sounds (unless the frame does that itself).

#include <cstdint>

#include "core/containers/array.h"

namespace UI {

class DIALOG;

// Bottom first, top last.
const CORE::ARRAY<DIALOG*>& DialogStack();
DIALOG* TopDialog();
DIALOG* DialogBeingBuilt();
bool IsDialogOpen();

void ProcessDialogs();
// Set while the frame updates the sounds itself once it has placed the
// listener (a film playing): the pass then leaves them alone, so that the
// frame's sounds are updated once, heard from where its camera stands.
void SetFrameUpdatesSounds(bool on);
// Closes the dialog (the top one when null); force skips CanClose and OnClose.
void CloseDialogsDownTo(int force, DIALOG* dialog);
void CloseAllDialogs();
// From a handler's 0: closes the dialog, then runs the pass again at once.
void CloseAndReprocess(DIALOG* dialog);
DIALOG* FindDialogById(int id);

void SetInputCapture(int flag);
int InputCapture();
void SetScreenWindowMode(int flag);
// The keyboard service's filters while the toolkit is up.
int FilterKey(int code, int down);
void FilterChar(int code);
bool LeftShiftDown();
bool RightShiftDown();
void FireDueTimedEvents(std::uint32_t now);

// Program-wide hooks another part may occupy (an open choice menu): the
// character handler gets every typed character and the key filter answers
// nonzero for the keys it takes. While no dialog is open they sit in the
// keyboard service's chain (InstallProgramKeyHooks).
struct DIALOG_KEY_HOOKS {
    void (*characterHandler)(int character) = nullptr;
    int (*keyFilter)(int code, int pressed) = nullptr;
};
DIALOG_KEY_HOOKS& DialogKeyHooks();
void InstallProgramKeyHooks();
void RemoveProgramKeyHooks();
// Whether the hook is the chain's own character hook (installed and so
// free for an editor to take over until it gives it back).
bool IsProgramCharHook(void (*hook)(int character));

// Registration of a dialog by its constructor (dialog.cpp).
void PushDialog(DIALOG* dialog);
// Whether the dialog is on the stack.
bool IsOnStack(const DIALOG* dialog);
// Everything back to no dialog and no toolkit (tests).
void ResetToolkit();

}  // namespace UI
