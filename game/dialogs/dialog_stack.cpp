/*
 * Keeps the open dialogs in a stack and runs the per-frame pass over them. The first PushDialog
 * puts FilterKey and FilterChar into the host; they queue input as it arrives, and closing the
 * last dialog puts the earlier hooks back. ProcessDialogs hands the queues to the top dialog, then
 * draws the stack from the bottom up. A handler's 0 leads to CloseAndReprocess, which may delete
 * the dialog and asks for another pass. Everything shared sits in the one object behind State(),
 * apart from the separate program hooks near the end.
 */
#include "dialogs/dialog_stack.h"

#include <algorithm>

#include "dialogs/dialog.h"
#include "dialogs/drawing.h"
#include "dialogs/editor/dialog_editor.h"
#include "dialogs/pass_copy.h"
#include "dialogs/text/ime_composition.h"
#include "dialogs/toolkit_host.h"

namespace UI {
namespace {

struct KEY_EVENT {
    int code = 0;
    int down = 0;
};

struct TOOLKIT_STATE {
    CORE::ARRAY<DIALOG*> stack;
    // The dialog constructed last; after a close, the new top.
    DIALOG* beingBuilt = nullptr;
    CORE::ARRAY<KEY_EVENT> keys;
    CORE::ARRAY<int> chars;
    // Held state of the codes 250 to 252, used to drop repeated presses and releases.
    int buttons[3] = {0, 0, 0};
    int leftShift = 0;
    int rightShift = 0;
    int capture = 0;
    int screenWindowMode = 0;
    bool up = false;
    // What was installed before the toolkit; it still gets the keys while capture is off.
    HOST_KEY_FILTER savedKeyFilter = nullptr;
    HOST_CHAR_HOOK savedCharHook = nullptr;
    // Set by a close from a handler: the running pass starts again.
    bool reprocess = false;
    // Above 1 when a handler itself calls ProcessDialogs.
    int passDepth = 0;
    // The frame updates the sounds itself (a film playing).
    bool frameUpdatesSounds = false;
};

// Made on first use, so it is ready even if a dialog is opened while other static objects are
// being constructed.
TOOLKIT_STATE& State() {
    static TOOLKIT_STATE state;
    return state;
}

void EmptyQueues() {
    State().keys.Clear();
    State().chars.Clear();
}

// Runs on every push but acts only on the first, until ShutdownToolkit clears `up`. A second run
// would save the toolkit's own filters as the earlier ones.
void StartToolkit() {
    TOOLKIT_STATE& s = State();
    if (s.up)
        return;
    s.up = true;
    SetJapaneseMode(Host().JapaneseLanguage());
    s.savedCharHook = Host().SetCharHook(&FilterChar);
    s.savedKeyFilter = Host().SetKeyFilter(&FilterKey);
    SetInputCapture(1);
    s.buttons[0] = s.buttons[1] = s.buttons[2] = 0;
    s.leftShift = s.rightShift = 0;
    s.screenWindowMode = 0;
    ReadKeyRepeatTimes();
    ImeSetState(1, 1);
    Host().ResetSoundListener();
    Host().ToolkitUp(true);
}

void ShutdownToolkit() {
    TOOLKIT_STATE& s = State();
    // Does nothing while a dialog is still open, so callers need not check first.
    if (!s.up || !s.stack.IsEmpty())
        return;
    Host().SetKeyFilter(s.savedKeyFilter);
    Host().SetCharHook(s.savedCharHook);
    s.savedKeyFilter = nullptr;
    s.savedCharHook = nullptr;
    EmptyQueues();
    SetInputCapture(0);
    ClearSpriteBatch();
    ImeRelease();
    s.up = false;
    Host().ToolkitUp(false);
}

int IndexOf(const DIALOG* dialog) {
    const CORE::ARRAY<DIALOG*>& stack = State().stack;
    for (int i = 0; i < stack.Count(); ++i)
        if (stack[i] == dialog)
            return i;
    return -1;
}

// The cursor from the system mouse: inside the screen it shows at the unit
// position, outside it hides.
void UpdateCursorFromMouse(DIALOG& dialog) {
    const PIXEL_RECT r = Host().ScreenRect();
    int px = 0, py = 0;
    // The right and bottom edges count as outside. An empty screen rect hides the cursor as well,
    // which keeps zero out of the divisions below.
    if (!Host().MousePosition(px, py) || px < r.left || px >= r.right || py < r.top || py >= r.bottom ||
        r.right <= r.left || r.bottom <= r.top) {
        dialog.cursor.Hide();
        return;
    }
    // Scales pixels to the 800 by 600 units: 400 pixels into a screen 1600 wide give x = 200.
    const int x = static_cast<int>(static_cast<double>(px - r.left) / (r.right - r.left) * 800.0);
    const int y = static_cast<int>(static_cast<double>(py - r.top) / (r.bottom - r.top) * 600.0);
    dialog.cursor.MoveTo(x, y);
}

// Steps 1 to 6 of the top dialog's input; false when a handler answered 0.
bool DeliverInput(DIALOG& d, int x, int y, int oldX, int oldY) {
    // Idle handlers run for a disabled dialog too; the rest of the input does not reach it.
    if (d.OnIdle(x, y) == 0)
        return false;
    if (!d.enabled)
        return true;
    CONTROL* hit = d.HitTest(x, y);
    if ((x != oldX || y != oldY) && d.OnMouseMove(x, y) == 0)
        return false;
    if (hit != d.underMouse) {
        CONTROL* old = d.underMouse;
        if (old != nullptr && old->enabled) {
            // Leaving a control also ends its pressed state, so a press dragged off it does not
            // stay down.
            if (old->OnMouseLeave(x, y) == 0 || old->SetPressed(0, x, y) == 0)
                return false;
        }
        d.underMouse = hit;
        if (hit != nullptr && hit->OnMouseEnter(x, y) == 0)
            return false;
    }
    d.previousX = oldX;
    d.previousY = oldY;
    // Handlers may open dialogs (which empty nothing) or close this one
    // (which empties the queues and ends the loop through the answer).
    for (int i = 0; i < State().keys.Count(); ++i) {
        // A copy, because a handler may clear the queue or add to it while the event is still in
        // use.
        const KEY_EVENT e = State().keys[i];
        int answer = 1;
        if (e.code == 250) {
            if (e.down) {
                answer = d.HandleLeftButtonDown(x, y);
            } else {
                answer = d.OnLeftButtonUp(x, y);
                // The release handler runs first, while the control still counts as pressed.
                if (answer != 0 && d.underMouse != nullptr)
                    answer = d.underMouse->SetPressed(0, x, y);
            }
        } else if (e.code == 251) {
            answer = e.down ? d.OnRightButtonDown(x, y) : d.OnRightButtonUp(x, y);
        } else if (e.code == 252) {
        } else if ((e.code == 253 || e.code == 254) && !e.down) {
            answer = e.code == 253 ? d.OnWheelUp(x, y) : d.OnWheelDown(x, y);
        } else {
            // The second argument tells key codes (1) from the characters sent below (0), as their
            // numbers overlap.
            answer = e.down ? d.OnKeyDown(e.code, 1) : d.OnKeyUp(e.code, 1);
        }
        if (answer == 0)
            return false;
        // Another dialog is on top now, so the remaining events are not meant for this one;
        // OnePass throws them away. Only addresses are compared, as `d` may already be deleted.
        if (TopDialog() != &d)
            return true;
    }
    for (int i = 0; i < State().chars.Count(); ++i) {
        if (d.OnKeyDown(State().chars[i], 0) == 0)
            return false;
        if (TopDialog() != &d)
            return true;
    }
    return true;
}

// Each dialog from the bottom up. What a dialog queued (its texts) is drawn
// before the next dialog draws, so that a dialog above covers all of those
// below; the top dialog's queue waits for the frame's flush.
void DrawStack(const CORE::ARRAY<DIALOG*>& stack) {
    const PASS_COPY<DIALOG> dialogs(stack);
    for (int i = 0; i < dialogs.Count(); ++i) {
        // Drawing hooks may close dialogs, and the copy would still hold their pointers.
        if (!IsOnStack(dialogs[i]))
            continue;
        dialogs[i]->Process(1);
        if (i + 1 < dialogs.Count()) {
            FlushSpriteBatch();
            Host().DrawQueuedDrawing();
        }
    }
}

void OnePass() {
    TOOLKIT_STATE& s = State();
    if (!s.stack.IsEmpty()) {
        DIALOG& d = *s.stack.Last();
        SetInputCapture(d.keyboardCapture);
        // Done before the input, since hit test and tab order follow the list's order.
        if (!d.controlsSorted)
            d.SortControls();
        // A hidden cursor counts as being at 10000, so its return to the screen is seen as a move.
        const int oldX = d.cursor.visible ? d.cursor.x : 10000;
        const int oldY = d.cursor.visible ? d.cursor.y : 10000;
        UpdateCursorFromMouse(d);
        const int x = d.cursor.x;
        const int y = d.cursor.y;
        if (!s.screenWindowMode && !DeliverInput(d, x, y, oldX, oldY)) {
            // `d` may be gone after this call. Drawing is left to the repeated pass, which starts
            // from the stack as it then is.
            CloseAndReprocess(&d);
            return;
        }
        DrawStack(s.stack);
    }
    // Whatever was not delivered is dropped and does not wait for the next frame, for example keys
    // that came in screen window mode.
    EmptyQueues();
    FireDueTimedEvents(Host().GameTime());
    if (!s.frameUpdatesSounds)
        Host().UpdateSounds();
}

}  // namespace

const CORE::ARRAY<DIALOG*>& DialogStack() {
    return State().stack;
}

DIALOG* TopDialog() {
    return State().stack.IsEmpty() ? nullptr : State().stack.Last();
}

DIALOG* DialogBeingBuilt() {
    return State().beingBuilt;
}

bool IsDialogOpen() {
    return !State().stack.IsEmpty();
}

void PushDialog(DIALOG* dialog) {
    StartToolkit();
    State().stack.Add(dialog);
    State().beingBuilt = dialog;
}

bool IsOnStack(const DIALOG* dialog) {
    return IndexOf(dialog) >= 0;
}

void ProcessDialogs() {
    TOOLKIT_STATE& s = State();
    SetScreenWindowMode(Host().ScreenWindowShown() ? 1 : 0);
    if (!Host().ApplicationExists())
        return;
    // In the background only the timed events go on: no input, no drawing.
    if (!Host().ApplicationActive()) {
        FireDueTimedEvents(Host().GameTime());
        return;
    }
    ++s.passDepth;
    // A close from a handler asks for the pass again, so that the dialogs
    // left open are drawn in this frame. A dialog that refuses to close
    // while its idle handler keeps answering 0 must not hang the frame.
    int runs = 0;
    // Runs 16 times at most. A nested call makes one pass and leaves the flag set for the
    // outermost loop to act on.
    do {
        s.reprocess = false;
        OnePass();
    } while (s.reprocess && s.passDepth == 1 && ++runs < 16);
    --s.passDepth;
}

// Not forced, so CanClose may refuse; the pass is asked for again either way.
void CloseAndReprocess(DIALOG* dialog) {
    CloseDialogsDownTo(0, dialog);
    EmptyQueues();
    State().reprocess = true;
}

// Null means the top dialog. Unforced, it asks CanClose, closes, and goes on downwards as long as
// the dialog uncovered answers 0 from OnUncovered. Forced, it removes just one dialog and calls
// none of these hooks, nor OnClose.
void CloseDialogsDownTo(int force, DIALOG* dialog) {
    TOOLKIT_STATE& s = State();
    DIALOG* target = dialog;
    if (target == nullptr)
        target = TopDialog();
    while (target != nullptr && IsOnStack(target)) {
        if (!force && target->CanClose() == 0)
            break;
        EmptyQueues();
        // Has to be known before the erase changes the top.
        const bool wasTop = target == TopDialog();
        // Off the stack before OnClose runs, so a close requested from inside that hook does not
        // find the dialog again and delete it twice.
        s.stack.Erase(IndexOf(target));
        if (!force)
            target->OnClose();
        delete target;
        DIALOG* top = TopDialog();
        s.beingBuilt = top;
        if (top != nullptr) {
            top->previousX = top->previousY = 10000;
        }
        // If a button is held during the close, FilterKey now drops its release, and the dialog
        // below does not get a release without a press.
        s.buttons[0] = s.buttons[1] = s.buttons[2] = 0;
        // Closing a covered dialog uncovers nothing, so the top one is not asked.
        if (!wasTop)
            return;
        if (top == nullptr) {
            ShutdownToolkit();
            return;
        }
        if (force)
            return;
        if (top->OnUncovered() != 0)
            break;
        target = top;
    }
    if (TopDialog() != nullptr)
        SetInputCapture(TopDialog()->keyboardCapture);
    else
        ShutdownToolkit();
}

// Forced, so a dialog can't refuse and keep the loop going.
void CloseAllDialogs() {
    while (!State().stack.IsEmpty()) CloseDialogsDownTo(1, nullptr);
}

DIALOG* FindDialogById(int id) {
    for (DIALOG* d : State().stack)
        if (d->id == id)
            return d;
    return nullptr;
}

void SetInputCapture(int flag) {
    TOOLKIT_STATE& s = State();
    if (flag) {
        s.capture = 1;
        return;
    }
    // While capture is off FilterKey no longer records the shift keys, so a shift held now would
    // seem held for good.
    if (s.capture) {
        s.buttons[0] = s.buttons[1] = s.buttons[2] = 0;
        s.leftShift = s.rightShift = 0;
    }
    s.capture = 0;
}

int InputCapture() {
    return State().capture;
}

void SetScreenWindowMode(int flag) {
    TOOLKIT_STATE& s = State();
    if (flag) {
        s.screenWindowMode = 1;
        return;
    }
    if (s.screenWindowMode)
        s.leftShift = s.rightShift = 0;
    s.screenWindowMode = 0;
}

// 1 means that the toolkit took the key, 0 that the host may use it.
int FilterKey(int code, int down) {
    TOOLKIT_STATE& s = State();
    // The dialog editor's trigger, only while its switch is on.
    if (EditorSwitch() && code == Editor().triggerCode && down && OpenDialogEditor(TopDialog(), -1, -1))
        return 1;
    // Mouse buttons are queued whether or not the keyboard is captured.
    if (code >= 250 && code <= 252) {
        int& state = s.buttons[code - 250];
        if ((down != 0) == (state != 0))
            return 1;  // a second press without a release (or the reverse) is dropped
        state = down != 0 ? 1 : 0;
        s.keys.Add(KEY_EVENT{code, down != 0 ? 1 : 0});
        return 1;
    }
    if (!s.capture)
        return s.savedKeyFilter != nullptr ? s.savedKeyFilter(code, down) : 0;
    // The shift state is noted for Tab and also queued like any other key.
    if (code == 42)
        s.leftShift = down != 0 ? 1 : 0;
    else if (code == 54)
        s.rightShift = down != 0 ? 1 : 0;
    s.keys.Add(KEY_EVENT{code, down != 0 ? 1 : 0});
    return 1;
}

// A character goes either to the queue or to the earlier hook, not to both.
void FilterChar(int code) {
    TOOLKIT_STATE& s = State();
    if (s.capture) {
        s.chars.Add(code);
        return;
    }
    if (s.savedCharHook != nullptr)
        s.savedCharHook(code);
}

bool LeftShiftDown() {
    return State().leftShift != 0;
}

bool RightShiftDown() {
    return State().rightShift != 0;
}

void FireDueTimedEvents(std::uint32_t now) {
    Host().FireDueTimedEvents(now);
}

DIALOG_KEY_HOOKS& DialogKeyHooks() {
    static DIALOG_KEY_HOOKS hooks;
    return hooks;
}

namespace {

HOST_KEY_FILTER g_keyFilterBeforeHooks = nullptr;
HOST_CHAR_HOOK g_charHookBeforeHooks = nullptr;
bool g_hooksInstalled = false;

// The program's filter comes first, and a nonzero answer keeps the key from the filter that was
// there before. Characters, in contrast, go to both hooks.
int ProgramKeyFilter(int code, int down) {
    if (DialogKeyHooks().keyFilter != nullptr && DialogKeyHooks().keyFilter(code, down) != 0)
        return 1;
    return g_keyFilterBeforeHooks != nullptr ? g_keyFilterBeforeHooks(code, down) : 0;
}

void ProgramCharHook(int character) {
    if (DialogKeyHooks().characterHandler != nullptr)
        DialogKeyHooks().characterHandler(character);
    if (g_charHookBeforeHooks != nullptr)
        g_charHookBeforeHooks(character);
}

}  // namespace

void InstallProgramKeyHooks() {
    // A second install would save ProgramKeyFilter as its own predecessor, and the first key would
    // then call it without end.
    if (g_hooksInstalled)
        return;
    g_hooksInstalled = true;
    g_keyFilterBeforeHooks = Host().SetKeyFilter(&ProgramKeyFilter);
    g_charHookBeforeHooks = Host().SetCharHook(&ProgramCharHook);
}

void RemoveProgramKeyHooks() {
    if (!g_hooksInstalled)
        return;
    g_hooksInstalled = false;
    // Puts back what was there at install time, replacing whatever has been set since.
    Host().SetKeyFilter(g_keyFilterBeforeHooks);
    Host().SetCharHook(g_charHookBeforeHooks);
    g_keyFilterBeforeHooks = nullptr;
    g_charHookBeforeHooks = nullptr;
}

bool IsProgramCharHook(void (*hook)(int character)) {
    return g_hooksInstalled && hook == &ProgramCharHook;
}

void SetFrameUpdatesSounds(bool on) {
    State().frameUpdatesSounds = on;
}

// Closing the dialogs already shuts the toolkit down if it was up. The lines after it also set
// what ShutdownToolkit leaves alone, such as frameUpdatesSounds and the key repeat times.
void ResetToolkit() {
    CloseAllDialogs();
    TOOLKIT_STATE& s = State();
    s.frameUpdatesSounds = false;
    s.beingBuilt = nullptr;
    EmptyQueues();
    s.buttons[0] = s.buttons[1] = s.buttons[2] = 0;
    s.leftShift = s.rightShift = 0;
    s.capture = 0;
    s.screenWindowMode = 0;
    ClearSpriteBatch();
    SetKeyRepeatTimes(500, 200);
    ResetIme();
}

}  // namespace UI
