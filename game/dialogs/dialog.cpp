/*
 * Draws one dialog, keeps its focus and hands input to its controls. Handlers answer with an int:
 * 0 means stop, is passed straight up to the caller, and makes the stack's pass try to close the
 * dialog. An event goes through a Pre hook, then to a control, then through a Post hook, each step
 * running only if the one before did not answer 0. Constructing a dialog already pushes it on the
 * stack, and closing takes it off before the destructor runs. `controls`, `focused`, `lastFocused`
 * and `underMouse` are shared by drawing, hit test, tab order and fan-out; `underMouse` is set by
 * the stack's input step before presses are handled.
 */
#include "dialogs/dialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dialogs/description_reader.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/pass_copy.h"
#include "dialogs/text/ime_composition.h"
#include "dialogs/toolkit_host.h"
#include "dialogs/units.h"

namespace UI {
namespace {

bool Is(const char* key, const char* name) {
    return strcasecmp(key, name) == 0;
}

// Key codes that OnKeyUp and OnKeyDown drop while Num Lock is on. 74 and 78 are left out of the
// run, so they still arrive as keys.
bool IsKeypadKey(int code) {
    switch (code) {
        case 71:
        case 72:
        case 73:
        case 75:
        case 76:
        case 77:
        case 79:
        case 80:
        case 81:
        case 82:
        case 83:
            return true;
        default:
            return false;
    }
}

int Clip(int value, int low, int high) {
    return std::min(std::max(value, low), high);
}

}  // namespace

// ---- DIALOG_CURSOR ----

DIALOG_CURSOR::DIALOG_CURSOR() : picture("GUI_\\GameCur.bmp", "GUI_\\GameCurA.bmp", 0, 0, 1, 1, 255) {}

// The position moves too, not only the flag: the stack's pass goes on reading x and y of a hidden
// cursor, and 10000 puts its hit test far outside the 800 by 600 units.
void DIALOG_CURSOR::Hide() {
    x = 10000;
    y = 10000;
    visible = 0;
}

// Also shows the cursor again. Both ends of the range are included, so x = 800 becomes 799.
void DIALOG_CURSOR::MoveTo(int newX, int newY) {
    x = Clip(newX, 0, 799);
    y = Clip(newY, 0, 599);
    visible = 1;
}

void DIALOG_CURSOR::Draw() {
    if (!visible) {
        FlushSpriteBatch();
        return;
    }
    // The hot spot, not the picture's corner, lies on the mouse position.
    const float l = static_cast<float>(x - hotX);
    const float t = static_cast<float>(y - hotY);
    // The far edge is the last unit covered: width 20 at l = 400 runs from 400 to 419.
    picture.Draw(UnitsToNdcX(l), UnitsToNdcY(t), UnitsToNdcX(l + static_cast<float>(width - 1)),
                 UnitsToNdcY(t + static_cast<float>(height - 1)));
}

// ---- DIALOG ----

DIALOG::DIALOG() {
    Open();
}

DIALOG::DIALOG(const RECT& rect) {
    SetRect(rect);
    Open();
}

DIALOG::DIALOG(const char* dialogName) {
    name = dialogName;
    Open();
}

// The constructors call this last, so that the name is set before the trace line uses it. The
// dialog is on the stack from here on, while the constructor of a derived class has not run yet.
void DIALOG::Open() {
    // Must be read before the push, which makes this dialog the one being built.
    DIALOG* previous = DialogBeingBuilt();
    PushDialog(this);
    enabled = 1;
    visible = 1;
    if (previous != nullptr)
        previous->cursor.Hide();
    // A composition begun in the dialog below must not go on in this one.
    if (JapaneseMode())
        ImeCancelComposition();
    std::string line = "dialog opened: ";
    line += name.IsEmpty() ? "(unnamed)" : name.c_str();
    Host().Trace(line.c_str());
}

DIALOG::~DIALOG() {
    std::string line = "dialog closed: ";
    line += name.IsEmpty() ? "(unnamed)" : name.c_str();
    Host().Trace(line.c_str());
    // Detach has to take the control out of `controls`, or this loop would not end. Reading the
    // last entry anew each time also copes with a Detach that removes more than one.
    while (!controls.IsEmpty()) {
        CONTROL* control = controls.Last();
        control->Detach();
        // Controls that are not owned are only detached; freeing them is left to their owner.
        if (control->owned)
            delete control;
    }
}

// 0 ends the dialog's block and 1 marks the key as used. Keys not known here go on to the base
// class.
int DIALOG::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader, DEFINE_TABLE& defines) {
    if (Is(key, "EndDialog"))
        return 0;
    if (Is(key, "BorderColorDrawFocus")) {
        focusColour = ArgColour(args);
        return 1;
    }
    return BASE_CNTR::ReadKey(key, args, reader, defines);
}

void DIALOG::LoadFromFile(const char* fileName) {
    std::string path = JapaneseMode() ? "DlgsJ\\" : "Dlgs\\";
    path += fileName;
    LoadDescription(path.c_str());
}

void DIALOG::LoadDescription(const char* path) {
    ReadDialogDescription(*this, path);
}

// Draws from back to front: background, layers 0, 1 and 2, focus frame, AfterControlsDrawn,
// cursor. A control with another layer number is not drawn. An invisible dialog skips all of it,
// so a screenshot request stays pending until it shows again.
void DIALOG::Process(int flag) {
    if (!visible)
        return;
    BeforeDraw(flag);
    Draw();
    AfterBackgroundDrawn(flag);
    // A copy: a control's drawing may not change the list, but stay safe.
    const PASS_COPY<CONTROL> list(controls);
    bool anyLayer0 = false, anyLayer2 = false;
    for (CONTROL* c : list)
        if (c->visible && c->drawLayer == 0) {
            c->Process(flag);
            anyLayer0 = true;
        }
    if (anyLayer0)
        RequestRedraw(1);
    // Layer 1 is drawn in two rounds: first the controls outside the focused root, then the
    // focused root and its parts, which so end up on top. With no focus everything is drawn in the
    // first round.
    for (int pass = 0; pass < 2; ++pass)
        for (CONTROL* c : list) {
            if (!c->visible || c->drawLayer != 1)
                continue;
            const bool rootFocused = focused != nullptr && c->GetRootControl() == focused;
            if (rootFocused == (pass == 1))
                c->Process(flag);
        }
    // Looked up beforehand because the redraw request has to come before the first layer 2
    // control, and only if there is one.
    for (CONTROL* c : list) anyLayer2 = anyLayer2 || (c->visible && c->drawLayer == 2);
    if (anyLayer2) {
        RequestRedraw(1);
        for (CONTROL* c : list)
            if (c->visible && c->drawLayer == 2)
                c->Process(flag);
    }
    // A covered dialog keeps its focused control but shows no frame, as the keys go to the top
    // dialog.
    if (TopDialog() == this && tabNavigation && focused != nullptr && keyboardCapture)
        DrawFocusFrame(focusColour, focused, focusMargin, focusThickness);
    if (Host().MouseMode() == 2)
        RequestRedraw(1);
    AfterControlsDrawn(flag);
    // Stands after the controls and the border but before the cursor, so the request is made while
    // this dialog's cursor is not yet drawn.
    if (screenshotRequest) {
        RequestRedraw(1);
        Host().TakeScreenshot();
        screenshotRequest = 0;
    }
    cursor.Draw();
}

// The focused control of the top dialog, when composition reaches it.
static CONTROL* ImeTarget(DIALOG& dialog) {
    // A covered dialog keeps its focus, so without the test for the top one its control would
    // react to a composition meant for the dialog above.
    if (!JapaneseMode() || TopDialog() != &dialog || !dialog.enabled)
        return nullptr;
    CONTROL* c = dialog.focused;
    return c != nullptr && c->enabled ? c : nullptr;
}

void DIALOG::Receive(DLG_IME_EVENT_START_COMPOSITION&) {
    if (CONTROL* c = ImeTarget(*this))
        c->OnImeStartComposition();
}

void DIALOG::Receive(DLG_IME_EVENT_CHANGE_COMPOSITION& event) {
    if (CONTROL* c = ImeTarget(*this))
        c->OnImeChangeComposition(event.text.c_str(), event.cursor);
}

void DIALOG::Receive(DLG_IME_EVENT_FINISH_COMPOSITION& event) {
    if (CONTROL* c = ImeTarget(*this))
        c->OnImeFinishComposition(event.text.c_str());
}

void DIALOG::Receive(DLG_IME_EVENT_CANCEL_COMPOSITION&) {
    if (CONTROL* c = ImeTarget(*this))
        c->OnImeCancelComposition();
}

// The control's focus rect is turned into screen units and widened by the margin on each side.
void DIALOG::DrawFocusFrame(std::uint32_t frameColour, CONTROL* control, int margin, int frameThickness) {
    const RECT f = control->GetFocusRect();
    RECT r{control->ClientToScreenX(f.left) - margin, control->ClientToScreenY(f.top) - margin,
           control->ClientToScreenX(f.right) + margin, control->ClientToScreenY(f.bottom) + margin};
    // Keeps the frame inside the dialog: with the dialog's left at 100, a control at 102 and
    // margin 4, the edge would be 98 and becomes 100.
    r.left = std::max(r.left, left);
    r.top = std::max(r.top, top);
    r.right = std::min(r.right, right);
    r.bottom = std::min(r.bottom, bottom);
    // The final 1 takes the thickness as pixels, in the place where DrawBorder passes
    // thicknessInPixels.
    DrawFrameRect(frameColour, r, frameThickness, frameThickness, 1);
}

// Common path of the events that go to a single control. A null or disabled target is skipped and
// the Post hook still runs. The target is fixed before Pre is called, so if Pre moves the focus
// the earlier control still gets the event. The result is brought to 0 or 1.
template <class PRE, class CALL, class POST>
int DIALOG::FanOutToOne(CONTROL* target, int a, int b, PRE pre, CALL call, POST post) {
    if (pre(a, b) == 0)
        return 0;
    if (target != nullptr && target->enabled && call(target, a, b) == 0)
        return 0;
    return post(a, b) != 0 ? 1 : 0;
}

// One body for the five button events, sent to the control under the mouse; NAME##Pre and
// NAME##Post pick the matching hooks. A disabled dialog or a hidden cursor answers 1, since 0
// would close the dialog.
#define UI_MOUSE_FAN_OUT(NAME)                                                  \
    int DIALOG::NAME(int x, int y) {                                            \
        if (!enabled || !cursor.visible)                                        \
            return 1;                                                           \
        return FanOutToOne(                                                     \
            underMouse, x, y, [this](int a, int b) { return NAME##Pre(a, b); }, \
            [](CONTROL* c, int a, int b) { return c->NAME(a, b); },             \
            [this](int a, int b) { return NAME##Post(a, b); });                 \
    }
UI_MOUSE_FAN_OUT(OnDoubleClick)
UI_MOUSE_FAN_OUT(OnLeftButtonUp)
UI_MOUSE_FAN_OUT(OnLeftButtonDown)
UI_MOUSE_FAN_OUT(OnRightButtonUp)
UI_MOUSE_FAN_OUT(OnRightButtonDown)
#undef UI_MOUSE_FAN_OUT

int DIALOG::OnMouseMove(int x, int y) {
    if (!enabled || !cursor.visible)
        return 1;
    if (OnMouseMovePre(x, y) == 0)
        return 0;
    // Unlike the buttons, a move goes to each enabled control in turn, wherever the mouse is,
    // until one answers 0. The loop runs over a copy because a handler may change the list.
    const PASS_COPY<CONTROL> list(controls);
    for (CONTROL* c : list)
        if (c->enabled && c->OnMouseMove(x, y) == 0)
            return 0;
    return OnMouseMovePost(x, y) != 0 ? 1 : 0;
}

// The wheel goes to the focused control, not the one under the mouse, and works with a hidden
// cursor too.
int DIALOG::OnWheelUp(int x, int y) {
    if (!enabled)
        return 1;
    return FanOutToOne(
        focused, x, y, [this](int a, int b) { return OnWheelUpPre(a, b); },
        [](CONTROL* c, int a, int b) { return c->OnWheelUp(a, b); },
        [this](int a, int b) { return OnWheelUpPost(a, b); });
}

int DIALOG::OnWheelDown(int x, int y) {
    if (!enabled)
        return 1;
    return FanOutToOne(
        focused, x, y, [this](int a, int b) { return OnWheelDownPre(a, b); },
        [](CONTROL* c, int a, int b) { return c->OnWheelDown(a, b); },
        [this](int a, int b) { return OnWheelDownPost(a, b); });
}

int DIALOG::OnKeyUp(int code, int isKey) {
    if (!enabled || (isKey && IsKeypadKey(code) && Host().NumLockOn()))
        return 1;
    // A control that wants the keyboard gets the key before the dialog does: the Pre hook is
    // skipped, the Post hook is not.
    const bool controlTakesKeys = focused != nullptr && focused->enabled && focused->WantsKeyboard();
    return FanOutToOne(
        focused, code, isKey, [&](int a, int b) { return controlTakesKeys ? 1 : OnKeyUpPre(a, b); },
        [](CONTROL* c, int a, int b) { return c->OnKeyUp(a, b); },
        [this](int a, int b) { return OnKeyUpPost(a, b); });
}

int DIALOG::OnKeyDown(int code, int isKey) {
    // Only key codes are dropped. Character 71 is the letter G and has to pass, although key code
    // 71 belongs to the keypad.
    if (!enabled || (isKey && IsKeypadKey(code) && Host().NumLockOn()))
        return 1;
    // Skipping the Pre hook also skips its Escape test, so in such a control Escape goes to the
    // control first and does not ask OnEscape here.
    const bool controlTakesKeys = focused != nullptr && focused->enabled && focused->WantsKeyboard();
    return FanOutToOne(
        focused, code, isKey, [&](int a, int b) { return controlTakesKeys ? 1 : OnKeyDownPre(a, b); },
        [](CONTROL* c, int a, int b) { return c->OnKeyDown(a, b); },
        [this](int a, int b) { return OnKeyDownPost(a, b); });
}

// A disabled dialog loses only its Pre hook; its controls, disabled ones included, and the Post
// hook go on idling.
int DIALOG::OnIdle(int x, int y) {
    if (enabled && OnIdlePre(x, y) == 0)
        return 0;
    const PASS_COPY<CONTROL> list(controls);
    for (CONTROL* c : list)
        if (c->OnIdle(x, y) == 0)
            return 0;
    return OnIdlePost(x, y) != 0 ? 1 : 0;
}

// The 0 returned here travels up to the stack's pass, which then closes the dialog. The test of
// isKey keeps key code 27 apart from character 27.
int DIALOG::OnKeyDownPre(int code, int isKey) {
    if (code == 27 && !isKey && OnEscape() != 0)
        return 0;
    return 1;
}

int DIALOG::OnKeyDownPost(int code, int isKey) {
    if (isKey)
        return 1;
    if (code == 9 && tabNavigation) {
        const bool shift = LeftShiftDown() || RightShiftDown();
        // Null means that no control can take the focus, and then the present one gives it up.
        CONTROL* next = shift ? FindPrevTabStop() : FindNextTabStop();
        if (next != nullptr)
            SetFocus(next);
        else if (focused != nullptr)
            KillFocus(focused);
    } else if (code == 26) {
        screenshotRequest = 1;
    }
    return 1;
}

// A control that wants the keyboard can always take the focus while enabled. A plain tab stop
// needs tabNavigation as well, so with that off a click does not focus it either.
int DIALOG::IsFocusable(CONTROL* c) const {
    return c->enabled && (c->WantsKeyboard() || (c->IsTabStop() && tabNavigation)) ? 1 : 0;
}

// 0 means that the control refused and keeps the focus. For a control without the focus there is
// nothing to do and the answer is 1. lastFocused stays, so that Tab goes on from the same place.
int DIALOG::KillFocus(CONTROL* c) {
    if (c == nullptr || c != focused)
        return 1;
    if (c->OnKillFocus() == 0)
        return 0;
    c->hasFocus = 0;
    focused = nullptr;
    return 1;
}

// The focus belongs to root controls: asking for a part focuses its root. `c` must not be null. 1
// does not prove that the focus moved, as a disabled dialog or a root that can't be focused gives
// 1 too.
int DIALOG::SetFocus(CONTROL* c) {
    CONTROL* root = c->GetRootControl();
    if (!enabled || root == focused)
        return 1;
    // The old focus goes before the new root is checked, so a root that can't be focused, or
    // refuses, leaves the dialog without focus.
    if (focused != nullptr && KillFocus(focused) == 0)
        return 0;
    if (!IsFocusable(root) || !root->enabled)
        return 1;
    if (root->OnSetFocus() == 0)
        return 0;
    root->hasFocus = 1;
    focused = root;
    lastFocused = root;
    return 1;
}

// Searches on from lastFocused, wraps round and tries lastFocused itself at the end. With five
// controls and the last at index 2 the order is 3, 4, 0, 1, 2. Parts of other controls are passed
// over, since only roots hold the focus.
CONTROL* DIALOG::FindNextTabStop() {
    auto qualifies = [this](CONTROL* c) { return c->GetOwnerControl() == nullptr && IsFocusable(c); };
    int start = 0;
    int last = -1;
    for (int i = 0; i < controls.Count(); ++i)
        if (controls[i] == lastFocused)
            last = i;
    if (last >= 0)
        start = last + 1;
    for (int i = start; i < controls.Count(); ++i)
        if (qualifies(controls[i]))
            return controls[i];
    for (int i = 0; i < last; ++i)
        if (qualifies(controls[i]))
            return controls[i];
    if (last >= 0 && qualifies(controls[last]))
        return controls[last];
    return nullptr;
}

CONTROL* DIALOG::FindPrevTabStop() {
    auto qualifies = [this](CONTROL* c) { return c->GetOwnerControl() == nullptr && IsFocusable(c); };
    const int n = controls.Count();
    int last = -1;
    for (int i = 0; i < n; ++i)
        if (controls[i] == lastFocused)
            last = i;
    // The mirror of FindNextTabStop: with five controls and the last at index 2 the order is 1, 0,
    // 4, 3, 2. If the last is at 0, start is -1 and the search goes straight to the end of the
    // list.
    const int start = last >= 0 ? last - 1 : n - 1;
    for (int i = start; i >= 0; --i)
        if (qualifies(controls[i]))
            return controls[i];
    if (last >= 0)
        for (int i = n - 1; i > last; --i)
            if (qualifies(controls[i]))
                return controls[i];
    if (last >= 0 && qualifies(controls[last]))
        return controls[last];
    return nullptr;
}

CONTROL* DIALOG::FindControl(const char* controlName) const {
    for (CONTROL* c : controls)
        if (!c->name.IsEmpty() && strcasecmp(c->name.c_str(), controlName) == 0)
            return c;
    return nullptr;
}

// A covered dialog only stores the flag; the stack applies it once the dialog is on top.
void DIALOG::SetKeyboardCapture(int flag) {
    keyboardCapture = flag;
    if (TopDialog() == this)
        SetInputCapture(flag);
}

// Stable, so controls of equal priority keep the order they were added in. The same order decides
// drawing within a layer and which control a hit test meets first.
void DIALOG::SortControls() {
    std::stable_sort(controls.begin(), controls.end(),
                     [](const CONTROL* a, const CONTROL* b) { return a->tabPriority < b->tabPriority; });
    controlsSorted = 1;
}

void DIALOG::MoveCursorToControl(CONTROL* control) {
    const RECT r = control->ScreenRect();
    const PIXEL_RECT screen = Host().ScreenRect();
    // The centre is found in dialog units, then turned into pixels and moved by the screen's
    // corner, as the system mouse wants: left 100 and right 300 give 200 units.
    Host().WarpMouse(screen.left + UnitsToPixelsX((r.left + r.right) / 2),
                     screen.top + UnitsToPixelsY((r.top + r.bottom) / 2));
}

CONTROL* DIALOG::HitTest(int x, int y) {
    auto contains = [x, y](CONTROL* c) {
        return c->enabled && c->ContainsPoint(c->ScreenToClientX(x), c->ScreenToClientY(y));
    };
    // Parts of the focused root win over others at the same point, matching layer 1, where they
    // are drawn on top.
    if (focused != nullptr)
        for (CONTROL* c : controls)
            if (c->GetRootControl() == focused && contains(c))
                return c;
    // Fallback: the first control hit whose root can't take the focus. It counts only if no
    // focusable one lies at the point, so a decoration does not block a control it overlaps.
    CONTROL* any = nullptr;
    for (CONTROL* c : controls) {
        if (!contains(c))
            continue;
        if (IsFocusable(c->GetRootControl()))
            return c;
        if (any == nullptr)
            any = c;
    }
    return any;
}

int DIALOG::HandleLeftButtonDown(int x, int y) {
    // Both roots are read before the handlers run, so the comparison below is about the state at
    // the moment of the press.
    CONTROL* hit = underMouse != nullptr ? underMouse->GetRootControl() : nullptr;
    CONTROL* focus = focused != nullptr ? focused->GetRootControl() : nullptr;
    if (OnLeftButtonDown(x, y) == 0)
        return 0;
    // A press inside the focused root leaves the focus alone. A press elsewhere takes it away,
    // even when it lands on nothing, unless the control refuses.
    if (hit != focus) {
        if (focus != nullptr && KillFocus(focus) == 0)
            return 0;
        if (hit != nullptr && IsFocusable(hit)) {
            if (SetFocus(hit) == 0)
                return 0;
        } else {
            focused = nullptr;
        }
    }
    if (underMouse != nullptr && underMouse->enabled && underMouse->SetPressed(1, x, y) == 0)
        return 0;
    const std::uint32_t now = Host().Milliseconds();
    // Needs exactly the same position twice. The unsigned difference holds when the clock wraps:
    // now 5 and last 0xFFFFFFFB give 10.
    if (x == lastPressX && y == lastPressY && now - lastPressTime < Host().DoubleClickTime()) {
        // Forgets the press, so that a third quick one starts a new pair and does not count as a
        // second double click.
        lastPressX = lastPressY = 10000;
        lastPressTime = 0;
        return OnDoubleClick(x, y);
    }
    lastPressX = x;
    lastPressY = y;
    lastPressTime = now;
    return 1;
}

// ---- BORDERED_DIALOG ----

int BORDERED_DIALOG::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                             DEFINE_TABLE& defines) {
    // Border keys first, then the offset; the rest, EndDialog included, falls through to DIALOG.
    if (ReadBorderKey(key, args, borderColour, thickness, thicknessInPixels))
        return 1;
    if (Is(key, "BorderOffset")) {
        borderOffset = ArgInt(args[0]);
        return 1;
    }
    return DIALOG::ReadKey(key, args, reader, defines);
}

// Puts the border above the controls and below the cursor. A derived class that overrides this
// hook must call DrawBorder itself to keep the frame.
void BORDERED_DIALOG::AfterControlsDrawn(int) {
    DrawBorder();
}

void BORDERED_DIALOG::DrawBorder() {
    if (thickness == 0)
        return;
    // A positive offset moves the frame inwards: a dialog from 100 to 500 with offset 10 gets 110
    // to 490. A negative one would reach outside and is cut back to the dialog's edges.
    RECT r{left + borderOffset, top + borderOffset, right - borderOffset, bottom - borderOffset};
    r.left = std::max(r.left, left);
    r.top = std::max(r.top, top);
    r.right = std::min(r.right, right);
    r.bottom = std::min(r.bottom, bottom);
    DrawFrameRect(borderColour, r, thickness, thickness, thicknessInPixels);
}

int BORDERED_DIALOG::GetThicknessUnitsX() const {
    return ThicknessUnitsX(thickness, thicknessInPixels);
}

int BORDERED_DIALOG::GetThicknessUnitsY() const {
    return ThicknessUnitsY(thickness, thicknessInPixels);
}

}  // namespace UI
