/*
 * Draws and operates a two-state box, and a group that reuses that box for a row of buttons.
 * CHECK_BOX flips its own state and reports it through OnCheckChanged and OnChanged. RADIO_BUTTONS
 * keeps one selected index instead, and lends its rectangle and checked flag to each button in
 * turn while drawing. Handlers pass a 0 from a notification straight back to their caller.
 */
#include "dialogs/controls/check_boxes.h"

#include <cstring>

#include "dialogs/units.h"

namespace UI {
namespace {

bool Is(const char* key, const char* name) {
    return strcasecmp(key, name) == 0;
}

}  // namespace

// ---- CHECK_BOX ----

CHECK_BOX::CHECK_BOX(int registerIt) : BORDERED_CONTROL(registerIt) {
    colour = 0xFFFFFFFFu;
    InitDefaults();
}

CHECK_BOX::CHECK_BOX(const char* controlName) : BORDERED_CONTROL(controlName) {
    colour = 0xFFFFFFFFu;
    InitDefaults();
}

void CHECK_BOX::InitDefaults() {
    checked = 0;
    checkTexture = TEXTURE_DESC();
    borderColour = 0xFF000000u;
    thickness = 1;
    thicknessInPixels = 1;
}

int CHECK_BOX::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                       DEFINE_TABLE& defines) {
    if (Is(key, "CheckedTexture"))
        ArgTexture(args, checkTexture);
    else if (Is(key, "CheckColorNumber"))
        checkColour = ArgInt(args[0]);
    else
        return BORDERED_CONTROL::ReadKey(key, args, reader, defines);
    return 1;
}

int CHECK_BOX::SetChecked(int state, int notify) {
    checked = state != 0 ? 1 : 0;
    return notify ? OnCheckChanged(checked) : 1;
}

// The state is flipped before the notifications, so handlers read the new value, and it stays
// flipped when one of them answers 0.
int CHECK_BOX::Toggle() {
    checked = checked ? 0 : 1;
    if (OnCheckChanged(checked) == 0)
        return 0;
    return OnChanged() == 0 ? 0 : 1;
}

void CHECK_BOX::Draw() {
    CONTROL::Draw();
    DrawBorder();
    if (!checked)
        return;
    // A check picture replaces the drawn cross.
    if (checkTexture.HasFile()) {
        checkTexture.DrawUnits(ClientToScreen(GetRect()));
        return;
    }
    DrawCross();
    RequestRedraw(0);
}

// Works in pixels inside the border and leaves a fifth of the space free on each side. With pixel
// edges 100 and 121 and a border of 1, l is 102 and r is 120; dx is 19 / 5 = 3, so the cross runs
// from 105 to 117. Each diagonal is three parallel lines one pixel apart, which thickens the
// stroke.
void CHECK_BOX::DrawCross() const {
    const RECT s = ScreenRect();
    const int px = thickness != 0 ? GetThicknessPixelsX() : 0;
    const int py = thickness != 0 ? GetThicknessPixelsY() : 0;
    const int l = UnitsToPixelsX(s.left) + px + 1;
    const int t = UnitsToPixelsY(s.top) + py + 1;
    const int r = UnitsToPixelsX(s.right) - px;
    const int b = UnitsToPixelsY(s.bottom) - py;
    const int dx = (r - l + 1) / 5;
    const int dy = (b - t + 1) / 5;
    const int L = l + dx, T = t + dy, R = r - dx, B = b - dy;
    DrawLinePixels(L, T, R, B, checkColour);
    DrawLinePixels(L, T + 1, R - 1, B, checkColour);
    DrawLinePixels(L + 1, T, R, B - 1, checkColour);
    DrawLinePixels(R - 1, T, L, B - 1, checkColour);
    DrawLinePixels(R, T, L, B, checkColour);
    DrawLinePixels(R, T + 1, L + 1, B, checkColour);
}

int CHECK_BOX::OnLeftButtonDown(int, int) {
    return Toggle();
}

int CHECK_BOX::OnKeyDown(int code, int isKey) {
    if (CONTROL::OnKeyDown(code, isKey) == 0)
        return 0;
    if (InTabNavigation() && !isKey && (code == 13 || code == 32))
        return Toggle();
    return 1;
}

// ---- RADIO_BUTTONS ----

int RADIO_BUTTONS::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                           DEFINE_TABLE& defines) {
    if (!Is(key, "Button"))
        return CHECK_BOX::ReadKey(key, args, reader, defines);
    ONE_BUTTON b;
    b.left = ArgInt(args[0]);
    b.top = ArgInt(args[1]);
    b.right = ArgInt(args[2]);
    b.bottom = ArgInt(args[3]);
    buttons.Add(b);
    return 1;
}

// CHECK_BOX::Draw reads the control's own rectangle and state, so both are overwritten for each
// button. Notification is off here, otherwise every frame would report check changes. The
// rectangle ends at -1 and holds no lasting geometry; hit tests and the focus rectangle read the
// buttons array instead.
void RADIO_BUTTONS::Draw() {
    for (int i = 0; i < buttons.Count(); ++i) {
        const ONE_BUTTON& b = buttons[i];
        if (!b.shown)
            continue;
        left = b.left;
        top = b.top;
        right = b.right;
        bottom = b.bottom;
        SetChecked(i == selected ? 1 : 0, 0);
        CHECK_BOX::Draw();
    }
    left = top = right = bottom = -1;
}

// Edges are inclusive, and where buttons overlap the earliest one wins. Callers test enabled
// themselves.
int RADIO_BUTTONS::HitButton(int x, int y) const {
    for (int i = 0; i < buttons.Count(); ++i) {
        const ONE_BUTTON& b = buttons[i];
        if (b.left <= x && x <= b.right && b.top <= y && y <= b.bottom)
            return i;
    }
    return -1;
}

int RADIO_BUTTONS::ContainsPoint(int x, int y) const {
    const int i = HitButton(x, y);
    return i >= 0 && buttons[i].enabled ? 1 : 0;
}

// The index is stored unchecked; -1 makes Draw show every button unchecked.
int RADIO_BUTTONS::Select(int index, int notify) {
    selected = index;
    if (!notify)
        return 1;
    if (OnSelectionChanged(index) == 0)
        return 0;
    return OnChanged() == 0 ? 0 : 1;
}

int RADIO_BUTTONS::OnLeftButtonDown(int x, int y) {
    const int i = HitButton(ScreenToClientX(x), ScreenToClientY(y));
    // Pressing the button already selected changes nothing and notifies nobody.
    if (i < 0 || !buttons[i].enabled || i == selected)
        return 1;
    return Select(i, 1);
}

int RADIO_BUTTONS::NextEnabled(int step) const {
    const int n = buttons.Count();
    for (int k = 1; k < n; ++k) {
        // The second modulo brings negative results back into range: with 4 buttons, selection 0
        // and step -1, -1 % 4 is -1, and adding 4 gives button 3. k stops at n - 1, so the
        // selection itself is not tried.
        const int i = ((selected + step * k) % n + n) % n;
        if (buttons[i].enabled)
            return i;
    }
    return selected;
}

int RADIO_BUTTONS::OnKeyDown(int code, int isKey) {
    if (CHECK_BOX::OnKeyDown(code, isKey) == 0)
        return 0;
    if (!isKey || !InTabNavigation() || selected < 0 || selected >= buttons.Count())
        return 1;
    int step = 0;
    if (code == 72 || code == 75 || code == 192 || code == 194)
        step = -1;
    else if (code == 77 || code == 80 || code == 195 || code == 197)
        step = 1;
    if (step == 0)
        return 1;
    const int next = NextEnabled(step);
    return next == selected ? 1 : Select(next, 1);
}

// These are the eight codes OnKeyDown maps to a step; the two lists must change together.
int RADIO_BUTTONS::IsRepeatKey(int code) const {
    switch (code) {
        case 72:
        case 75:
        case 77:
        case 80:
        case 192:
        case 194:
        case 195:
        case 197:
            return 1;
        default:
            return 0;
    }
}

// Tabbing needs an enabled selection to land on, since arrow steps start from it.
int RADIO_BUTTONS::IsTabStop() const {
    return selected >= 0 && selected < buttons.Count() && buttons[selected].enabled ? 1 : 0;
}

RECT RADIO_BUTTONS::GetFocusRect() const {
    if (selected < 0 || selected >= buttons.Count())
        return RECT{};
    const ONE_BUTTON& b = buttons[selected];
    return RECT{b.left, b.top, b.right, b.bottom};
}

}  // namespace UI
