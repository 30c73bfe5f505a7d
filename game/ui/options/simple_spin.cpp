/*
 * A numeric field whose steps, from a button or a key, all end in Store, which clamps the value.
 * Draw turns the value into text and places both buttons, so a mouse press is tested against the
 * positions of the last draw. The buttons are only pictures with a pressed state; the spin itself
 * handles the mouse and calls Increment or Decrement.
 */
#include "ui/options/simple_spin.h"

#include <cstdio>
#include <cstring>

#include "dialogs/drawing.h"

namespace UI {

SPIN_TEXT::SPIN_TEXT(int linked) : STATIC_TEXT(linked) {
    borderColour = 0xFF000000u;
    thickness = 0;
    alignment = kAlignLeft;
    textColour = 0;
    colour = 0;
}

SPIN_BUTTON::SPIN_BUTTON(int linked, int up) : BUTTON_UP_REACTION(linked), direction(up) {
    colour = 0xFFC8C8C8u;
}

void SPIN_BUTTON::Draw() {
    BUTTON_UP_REACTION::Draw();
    const RECT r = ScreenRect();
    const int dx = (r.right - r.left) / 5;
    const int dy = (r.bottom - r.top) / 5;
    // The flat side lies a fifth of the height from one edge and the tip a fifth from the other.
    // For top 0 and bottom 20, the up arrow has its base at 16 and its tip at 4; the down arrow
    // swaps them.
    const int base = direction != 0 ? r.bottom - dy : r.top + dy;
    const int apex = direction != 0 ? r.top + dy : r.bottom - dy;
    FillTriangleUnits(0xFF000000u, r.left + dx, base, (r.left + r.right) / 2, apex, r.right - dx, base);
}

SIMPLE_SPIN::SIMPLE_SPIN(int linked) : SPIN(linked), up(nullptr), down(nullptr) {
    colour = 0x78FFFFFFu;
}

void SIMPLE_SPIN::Draw() {
    // The owner writes value directly, so the text is brought up to date here before it is drawn.
    UpdateText();
    STATIC_TEXT::Draw();
    const RECT r = ScreenRect();
    // Top 100 and bottom 129 give h = 15, so the down button starts at 115.
    const int h = (r.bottom - r.top + 1) / 2;
    up.MoveTo(r.right - 20, r.top);
    up.SetSize(20, h);
    down.MoveTo(r.right - 20, r.top + h);
    down.SetSize(20, h);
    up.Draw();
    down.Draw();
    if (enabled == 0)
        FillRect(0x7F000000u, r);
}

int SIMPLE_SPIN::OnLeftButtonDown(int x, int y) {
    if (up.ContainsPoint(x, y)) {
        up.SetPressed(1, 0, 0);
        return Increment();
    }
    if (down.ContainsPoint(x, y)) {
        down.SetPressed(1, 0, 0);
        return Decrement();
    }
    return 1;
}

int SIMPLE_SPIN::OnLeftButtonUp(int x, int y) {
    if (up.ContainsPoint(x, y))
        up.SetPressed(0, 0, 0);
    else if (down.ContainsPoint(x, y))
        down.SetPressed(0, 0, 0);
    return 1;
}

int SIMPLE_SPIN::OnKillFocus() {
    // Neither button may stay drawn as pressed once the spin has lost the focus.
    up.SetPressed(0, 0, 0);
    down.SetPressed(0, 0, 0);
    return 1;
}

int SIMPLE_SPIN::OnKeyDown(int code, int isKey) {
    CONTROL::OnKeyDown(code, isKey);
    if (isKey == 0)
        return 1;
    switch (code) {
        case 0x47:
        case 0xBF:
            return SetToMinimum();
        case 0x48:
        case 0xC0:
        case 0x4D:
        case 0xC3:
            return Increment();
        case 0x4B:
        case 0xC2:
        case 0x50:
        case 0xC5:
            return Decrement();
        case 0x4F:
        case 0xC4:
            return SetToMaximum();
        default:
            return 1;
    }
}

double SIMPLE_SPIN::Clamp(double v) const {
    if (v < minimum)
        v = minimum;
    if (v > maximum)
        v = maximum;
    return v;
}

// A step past the end stops at the end: with maximum 10 and step 4, 8 goes to 10, and the next
// decrement gives 6, not 8. A value the owner sets directly is not clamped until the next step.
int SIMPLE_SPIN::Store(double v) {
    value = Clamp(v);
    return 1;
}

int SIMPLE_SPIN::Increment() {
    return Store(value + step);
}

int SIMPLE_SPIN::Decrement() {
    return Store(value - step);
}

int SIMPLE_SPIN::SetToMinimum() {
    return Store(minimum);
}

int SIMPLE_SPIN::SetToMaximum() {
    return Store(maximum);
}

void SIMPLE_SPIN::UpdateText() {
    char text[64];
    // Only the text is rounded: with step 1, a value of 2.6 shows "3" but stays 2.6.
    std::snprintf(text, sizeof text, step < 1.0 ? "%.1f" : "%.0f", value);
    // Drawn every frame: the text is set again only when the value shows differently.
    if (std::strcmp(text, this->text.c_str()) != 0)
        SetText(text);
}

}  // namespace UI
