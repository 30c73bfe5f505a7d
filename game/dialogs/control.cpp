/*
 * Keeps the geometry, dialog membership, key repeat and borders that dialog controls are built on.
 * Rectangles are stored with inclusive edges relative to the owning dialog and are moved to screen
 * units when drawn. A control joins the dialog being built and withdraws itself on destruction, so
 * the dialog keeps no pointer to it. A held key is recorded on key down and replayed from the idle
 * handler until a key is released or the control loses its place at the front. Description keys
 * pass from the derived class down to the base, and a 0 ends the block.
 */
#include "dialogs/control.h"

#include <algorithm>
#include <cstring>

#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/toolkit_host.h"
#include "dialogs/units.h"

namespace UI {
namespace {

struct REPEAT_TIMES {
    std::uint32_t pause = 500;
    std::uint32_t run = 200;
};

// One set of times serves all controls, created with its defaults on first use.
REPEAT_TIMES& RepeatTimes() {
    static REPEAT_TIMES times;
    return times;
}

bool Is(const char* key, const char* name) {
    return strcasecmp(key, name) == 0;
}

}  // namespace

void SetKeyRepeatTimes(std::uint32_t pause, std::uint32_t run) {
    RepeatTimes() = REPEAT_TIMES{pause, run};
}

// Delay 0 gives 250 and is raised to 500, while delay 3 gives 1000. Speed 10 gives 281 after the
// fraction is cut off; from speed 26 on the result falls below 100 and is raised to it.
void ReadKeyRepeatTimes() {
    int delay = 0, speed = 0;
    if (!Host().KeyboardRepeatSettings(delay, speed)) {
        SetKeyRepeatTimes(500, 200);
        return;
    }
    const int pause = std::max((delay + 1) * 250, 500);
    const int run = std::max(static_cast<int>(400.0 - speed * 11.827956989247312), 100);
    SetKeyRepeatTimes(static_cast<std::uint32_t>(pause), static_cast<std::uint32_t>(run));
}

// ---- BASE_CNTR ----

BASE_CNTR::~BASE_CNTR() = default;

// An unknown key is ignored and still answers 1, so reading goes on. OnPositionRead comes after
// SetRect so that an override finds the new rectangle.
int BASE_CNTR::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER&, DEFINE_TABLE&) {
    if (Is(key, "Position")) {
        SetRect(RECT{ArgInt(args[0]), ArgInt(args[1]), ArgInt(args[2]), ArgInt(args[3])});
        OnPositionRead();
    } else if (Is(key, "Color")) {
        colour = ArgColour(args);
    } else if (Is(key, "Texture")) {
        ArgTexture(args, background);
    }
    return 1;
}

void BASE_CNTR::DrawBackgroundTexture() {
    if (!background.HasFile())
        return;
    const RECT r = ScreenRect();
    background.Draw(UnitsToNdcX(static_cast<float>(r.left)), UnitsToNdcY(static_cast<float>(r.top)),
                    UnitsToNdcX(static_cast<float>(r.right)), UnitsToNdcY(static_cast<float>(r.bottom)));
}

RECT BASE_CNTR::GetRect() const {
    return RECT{left, top, right, bottom};
}

// Built from the stored edges and not from GetRect, so a bordered control's frame is included.
RECT BASE_CNTR::ScreenRect() const {
    return RECT{ClientToScreenX(left), ClientToScreenY(top), ClientToScreenX(right), ClientToScreenY(bottom)};
}

RECT BASE_CNTR::ClientToScreen(const RECT& r) const {
    return RECT{ClientToScreenX(r.left), ClientToScreenY(r.top), ClientToScreenX(r.right),
                ClientToScreenY(r.bottom)};
}

void BASE_CNTR::FillWithBackground(const RECT& screen) {
    if (background.HasFile())
        background.DrawUnits(screen);
    else
        FillRect(colour, screen);
}

// Keeps the size. The right and bottom edges must be shifted first, while left and top still hold
// the old position.
void BASE_CNTR::MoveTo(int x, int y) {
    right += x - left;
    bottom += y - top;
    left = x;
    top = y;
}

// Edges are inclusive: a width of 40 at left 10 puts right at 49.
void BASE_CNTR::SetSize(int w, int h) {
    right = left + w - 1;
    bottom = top + h - 1;
}

// The move comes first because SetSize measures from left and top. The + 1 undoes the inclusive
// edges: 10 to 49 is a width of 40.
void BASE_CNTR::SetRect(const RECT& rect) {
    MoveTo(rect.left, rect.top);
    SetSize(rect.right - rect.left + 1, rect.bottom - rect.top + 1);
}

// Compares with the stored edges as they are, so the point must already be in the control's own
// client coordinates. Points on the edges count as inside.
int BASE_CNTR::ContainsPoint(int x, int y) const {
    return left <= x && x <= right && top <= y && y <= bottom ? 1 : 0;
}

void BASE_CNTR::Draw() {
    if (background.HasFile())
        DrawBackgroundTexture();
    else
        FillRect(colour, ScreenRect());
}

void BASE_CNTR::Process(int) {
    if (visible)
        Draw();
}

// ---- CONTROL ----

CONTROL::CONTROL(int registerIt) {
    if (registerIt)
        Join();
}

CONTROL::CONTROL(const RECT& rect, int registerIt) {
    SetRect(rect);
    if (registerIt)
        Join();
}

CONTROL::CONTROL(const char* controlName) {
    name = controlName;
    Join();
}

CONTROL::~CONTROL() {
    Detach();
}

// Without a dialog being built the control stays unattached: parent remains null and its
// coordinates count as screen units.
void CONTROL::Join() {
    DIALOG* dialog = DialogBeingBuilt();
    if (dialog == nullptr)
        return;
    parent = dialog;
    dialog->controls.Add(this);
}

// Acts only if the direct parent is a dialog. The dialog's focus and mouse pointers are cleared
// along with the list entry, since they would otherwise outlive the control. Clearing parent makes
// a second call, such as the destructor's, do nothing.
void CONTROL::Detach() {
    DIALOG* dialog = parent != nullptr ? parent->AsDialog() : nullptr;
    if (dialog == nullptr)
        return;
    for (int i = 0; i < dialog->controls.Count(); ++i)
        if (dialog->controls[i] == this) {
            dialog->controls.Erase(i);
            // Erasing shifts the later entries, so the loop stops here.
            break;
        }
    if (dialog->focused == this)
        dialog->focused = nullptr;
    if (dialog->lastFocused == this)
        dialog->lastFocused = nullptr;
    if (dialog->underMouse == this)
        dialog->underMouse = nullptr;
    parent = nullptr;
}

int CONTROL::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                     DEFINE_TABLE& defines) {
    if (Is(key, "EndControl"))
        return 0;
    if (Is(key, "PriorityTab")) {
        tabPriority = ArgInt(args[0]);
        return 1;
    }
    return BASE_CNTR::ReadKey(key, args, reader, defines);
}

// Disabling a focused control also makes the dialog take the focus away; enabling it does not give
// the focus back.
void CONTROL::Enable(int flag) {
    enabled = flag;
    if (!flag && hasFocus)
        if (DIALOG* dialog = GetDialog())
            dialog->KillFocus(this);
}

// With the dialog's left at 100, a client x of 10 becomes 110. Without a dialog the value passes
// unchanged.
int CONTROL::ClientToScreenX(int x) const {
    const DIALOG* d = GetDialog();
    return d != nullptr ? x + d->left : x;
}

int CONTROL::ClientToScreenY(int y) const {
    const DIALOG* d = GetDialog();
    return d != nullptr ? y + d->top : y;
}

int CONTROL::ScreenToClientX(int x) const {
    const DIALOG* d = GetDialog();
    return d != nullptr ? x - d->left : x;
}

int CONTROL::ScreenToClientY(int y) const {
    const DIALOG* d = GetDialog();
    return d != nullptr ? y - d->top : y;
}

// The code is not looked at, so releasing any key stops the repeat.
int CONTROL::OnKeyUp(int, int) {
    repeatKey = 0;
    repeatState = 0;
    return 1;
}

// A key that is already repeating returns early. This keeps the system's own repeated key downs
// from restarting the pause, and keeps the replay from OnIdle in state 2. Any other key that does
// not repeat cancels the one being held.
int CONTROL::OnKeyDown(int code, int isKey) {
    if (!isKey || (repeatState != 0 && code == repeatKey))
        return 1;
    if (IsRepeatKey(code)) {
        repeatKey = code;
        repeatStamp = Host().Milliseconds();
        repeatState = 1;
    } else {
        repeatKey = 0;
        repeatState = 0;
    }
    return 1;
}

// State 1 waits for the first pause and state 2 for the shorter interval. With 500 and 200, a key
// pressed at 1000 repeats at the first idle call after 1500; if that is 1510, the next comes after
// 1710. A part of a composite control goes by the focus of its root control.
int CONTROL::OnIdle(int, int) {
    DIALOG* dialog = GetDialog();
    CONTROL* root = GetRootControl();
    if (dialog == nullptr || dialog != TopDialog() || !root->hasFocus || !dialog->enabled || !enabled ||
        repeatState == 0) {
        repeatKey = 0;
        repeatState = 0;
        return 1;
    }
    const std::uint32_t now = Host().Milliseconds();
    const std::uint32_t wait = repeatState == 1 ? GetPressPauseTime() : GetPressRunTime();
    // Unsigned subtraction gives the right elapsed time even when the millisecond counter wraps
    // past zero.
    if (now - repeatStamp <= wait)
        return 1;
    // Taking the current time rather than adding the interval means a long stall yields one
    // repeat, not a burst. Both fields are stored before the handler runs, so nothing here
    // overwrites what it changes.
    repeatStamp = now;
    repeatState = 2;
    return OnKeyDown(repeatKey, 1) == 0 ? 0 : 1;
}

std::uint32_t CONTROL::GetPressPauseTime() const {
    return RepeatTimes().pause;
}

std::uint32_t CONTROL::GetPressRunTime() const {
    return RepeatTimes().run;
}

// Climbs through composite owners to the nearest dialog, so nested parts find it too.
DIALOG* CONTROL::GetDialog() const {
    for (BASE_CNTR* p = parent; p != nullptr; p = p->parent)
        if (DIALOG* d = p->AsDialog())
            return d;
    return nullptr;
}

CONTROL* CONTROL::GetRootControl() {
    CONTROL* c = this;
    // Owners form a short chain; a loop would be a fault of the owner.
    for (int guard = 0; guard < 64 && c->GetOwnerControl() != nullptr; ++guard) c = c->GetOwnerControl();
    return c;
}

int CONTROL::InTabNavigation() const {
    const DIALOG* d = GetDialog();
    return IsTabStop() && d != nullptr ? d->tabNavigation : 0;
}

// The state is stored before OnPressChange, so the handler sees the new value. A control that is
// not pressable keeps its old state and answers 1.
int CONTROL::SetPressed(int state, int x, int y) {
    if (!IsPressable())
        return 1;
    pressed = state;
    return OnPressChange(state, x, y) == 0 ? 0 : 1;
}

// ---- BORDERED_CONTROL ----

bool ReadBorderKey(const char* key, const KEY_ARGS& args, std::uint32_t& colour, int& thickness,
                   int& inPixels) {
    // Both keys write the same thickness along with its measure, so the later one wins: 2 pixels
    // followed by 3 units leaves 3 units.
    if (Is(key, "PixelsThickness") || Is(key, "UnitsThickness")) {
        thickness = ArgInt(args[0]);
        inPixels = Is(key, "PixelsThickness") ? 1 : 0;
    } else if (Is(key, "BorderColor")) {
        colour = ArgColour(args);
    } else {
        return false;
    }
    return true;
}

int ThicknessUnitsX(int thickness, int inPixels) {
    return inPixels ? PixelThicknessToUnitsX(thickness) : thickness;
}

int ThicknessUnitsY(int thickness, int inPixels) {
    return inPixels ? PixelThicknessToUnitsY(thickness) : thickness;
}

int BORDERED_CONTROL::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                              DEFINE_TABLE& defines) {
    if (ReadBorderKey(key, args, borderColour, thickness, thicknessInPixels))
        return 1;
    return CONTROL::ReadKey(key, args, reader, defines);
}

int BORDERED_CONTROL::GetThicknessUnitsX() const {
    return ThicknessUnitsX(thickness, thicknessInPixels);
}

int BORDERED_CONTROL::GetThicknessUnitsY() const {
    return ThicknessUnitsY(thickness, thicknessInPixels);
}

int BORDERED_CONTROL::GetThicknessPixelsX() const {
    return thicknessInPixels ? thickness : UnitThicknessToPixelsX(thickness);
}

int BORDERED_CONTROL::GetThicknessPixelsY() const {
    return thicknessInPixels ? thickness : UnitThicknessToPixelsY(thickness);
}

// With a border of 2 units, {0, 0, 99, 49} becomes {2, 2, 97, 47}.
RECT BORDERED_CONTROL::GetRect() const {
    const int tx = GetThicknessUnitsX();
    const int ty = GetThicknessUnitsY();
    return RECT{left + tx, top + ty, right - tx, bottom - ty};
}

// The frame lies inside the rectangle, so it has to follow the background, which would cover it.
void BORDERED_CONTROL::Draw() {
    CONTROL::Draw();
    DrawBorder();
}

void BORDERED_CONTROL::DrawBorder() {
    if (thickness != 0)
        DrawFrameRect(borderColour, ScreenRect(), thickness, thickness, thicknessInPixels);
}

}  // namespace UI
