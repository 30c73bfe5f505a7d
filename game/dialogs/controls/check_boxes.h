#pragma once

// The check box (a bordered box with a cross or a check picture when
// checked) and the radio-button group: one control holding a row of button
// rectangles, each drawn as a check box, one of them selected. Both toggle
// or select on a press and, as tab stops in tab navigation, from the
// keyboard; a refused notification closes the dialog.

#include "core/containers/array.h"
#include "dialogs/control.h"
#include "dialogs/value.h"

namespace UI {

class CHECK_BOX : public BORDERED_CONTROL {
public:
    explicit CHECK_BOX(int registerIt);
    explicit CHECK_BOX(const char* controlName);

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void Draw() override;
    int OnLeftButtonDown(int x, int y) override;
    int OnKeyDown(int code, int isKey) override;
    int IsTabStop() const override { return 1; }
    virtual int OnCheckChanged(int) { return 1; }

    // Unchecked, no check picture, an opaque black border of 1 pixel.
    void InitDefaults();
    // With notify, OnCheckChanged's answer; else 1.
    int SetChecked(int state, int notify);

    int checked = 0;
    VALUET<bool> valueHolder;
    TEXTURE_DESC checkTexture;
    int checkColour = 0;

protected:
    // The state flipped, then OnCheckChanged and OnChanged.
    int Toggle();
    void DrawCross() const;
};

class RADIO_BUTTONS : public CHECK_BOX {
public:
    struct ONE_BUTTON {
        int left = -1, top = -1, right = -1, bottom = -1;
        int shown = 1;
        int enabled = 1;
    };

    using CHECK_BOX::CHECK_BOX;

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void Draw() override;
    int ContainsPoint(int x, int y) const override;
    int OnLeftButtonDown(int x, int y) override;
    int OnKeyDown(int code, int isKey) override;
    int IsRepeatKey(int code) const override;
    int IsTabStop() const override;
    RECT GetFocusRect() const override;
    virtual int OnSelectionChanged(int) { return 1; }

    // With notify OnSelectionChanged, then (when it went on) OnChanged.
    int Select(int index, int notify);
    // The first button holding the client point, or -1.
    int HitButton(int x, int y) const;

    CORE::ARRAY<ONE_BUTTON> buttons;
    int selected = -1;
    VALUET<int> valueHolder;

private:
    // The next enabled button from the selection in the direction, wrapping;
    // the selection itself when there is none other.
    int NextEnabled(int step) const;
};

}  // namespace UI
