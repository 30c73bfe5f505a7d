#pragma once

// The numeric spin of the information page and the arena options: a text
// field with a small up and down arrow button at its right edge; a press on
// a button or a cursor key steps the value within its range (no key
// repeat). The owner sets minimum, maximum, step and value directly and
// reads the value when it applies its page; the spin notifies nobody. The
// in-flight information page names these as its nested classes.

#include "dialogs/buttons.h"
#include "dialogs/controls/base_slider.h"
#include "dialogs/static_text.h"

namespace UI {

// The information page's text look: no border, left-aligned, the default
// font, colour 0 (16 while disabled), transparent.
class SPIN_TEXT : public STATIC_TEXT {
public:
    explicit SPIN_TEXT(int linked);
    int GetTextColorNumber() const override { return enabled != 0 ? textColour : 16; }
};

// An arrow button: light grey, a black triangle pointing its way.
class SPIN_BUTTON : public BUTTON_UP_REACTION {
public:
    SPIN_BUTTON(int linked, int up);
    void Draw() override;

    int direction;
};

class SPIN_UP_BUTTON : public SPIN_BUTTON {
public:
    explicit SPIN_UP_BUTTON(int linked) : SPIN_BUTTON(linked, 1) {}
};

class SPIN_DOWN_BUTTON : public SPIN_BUTTON {
public:
    explicit SPIN_DOWN_BUTTON(int linked) : SPIN_BUTTON(linked, 0) {}
};

// A text with an up and a down button.
class SPIN : public SPIN_TEXT {
public:
    using SPIN_TEXT::SPIN_TEXT;
    virtual int Increment() = 0;
    virtual int Decrement() = 0;
    virtual int SetToMinimum() = 0;
    virtual int SetToMaximum() = 0;
    virtual void UpdateText() = 0;
};

class SIMPLE_SPIN : public SPIN {
public:
    explicit SIMPLE_SPIN(int linked);

    // The text, then the buttons placed at the right edge (20 wide, half
    // the height each), then a dark cover while disabled.
    void Draw() override;
    int OnLeftButtonUp(int x, int y) override;
    int OnLeftButtonDown(int x, int y) override;
    int OnKeyDown(int code, int isKey) override;
    int OnKillFocus() override;
    int WantsKeyboard() const override { return hasFocus == 0 ? 1 : 0; }
    int IsRepeatKey(int) const override { return 0; }
    int Increment() override;
    int Decrement() override;
    int SetToMinimum() override;
    int SetToMaximum() override;
    // One decimal for steps below 1, none from 1.
    void UpdateText() override;

    // Screen-placed at each draw.
    SUB_CONTROL<SPIN_UP_BUTTON> up;
    SUB_CONTROL<SPIN_DOWN_BUTTON> down;
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 2147483647.0;
    double step = 1.0;

private:
    // Into [minimum, maximum]; the maximum wins when they cross.
    double Clamp(double v) const;
    int Store(double v);
};

}  // namespace UI
