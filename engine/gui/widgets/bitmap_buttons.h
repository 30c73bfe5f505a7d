#pragma once

// Pressable bitmap controls, each showing one of its looks by its state: the
// bitmap button (normal, highlighted, pressed: suffixes "0" "1" "2"; a click
// only fires its "onLButtonClick" line), the radio button (selected buttons
// clear the others of their "RadioGroupID", case counting, through
// RADIO_EVENT) and the check box (suffixes "0" to "3"), whose "Checked"
// state is written to and read back from the console variables its
// "onCheckChanged" pattern names. Console commands matching the pattern are
// never run by it.

#include "core/runtime/events.h"
#include "gui/widgets/bitmap_look.h"
#include "gui/windows/ui_window.h"

namespace GUI {

struct RADIO_EVENT {
    CORE::STRING groupId;
};

class UIBitmapButton : public UIWND {
public:
    using UIWND::UIWND;

    CORE::STRING GetTypeName() const override { return "GUI_BITMAPBUTTON8"; }
    UIWND* Clone() const override { return new UIBitmapButton(*this); }
    int IsMouseControl() override { return 1; }
    void SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) override {
        OfferToLooks(key, value);
    }
    void ResetParameters() override;
    void Draw(const MATRIX4& m, float opacity) override;

    UIBitmapHolder normalLook;
    UIBitmapHolder highlightLook;
    UIBitmapHolder pressedLook;

protected:
    int OfferToLooks(const CORE::STRING& key, const CORE::STRING& value);
};

class UIRadioBitmapButton : public UIBitmapButton, public subscriber2<RADIO_EVENT> {
public:
    using UIBitmapButton::UIBitmapButton;

    CORE::STRING GetTypeName() const override { return "GUI_RADIOBITMAPBUTTON8"; }
    UIWND* Clone() const override { return new UIRadioBitmapButton(*this); }
    void SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) override;
    void ResetParameters() override;
    void Draw(const MATRIX4& m, float opacity) override;
    void OnClick() override { SetTextParameter("RadioButtonPressed", "1"); }
    void OnEvent(RADIO_EVENT* event) override;

    int selected = 0;
    CORE::STRING groupId;
};

class UIBitmapCheckBox : public UIWND {
public:
    using UIWND::UIWND;

    CORE::STRING GetTypeName() const override { return "GUI_BITMAPCHECKBOX8"; }
    UIWND* Clone() const override { return new UIBitmapCheckBox(*this); }
    int IsMouseControl() override { return 1; }
    void SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) override;
    void ResetParameters() override;
    // Reads the bound variables back ("true" is checked), then draws.
    void Draw(const MATRIX4& m, float opacity) override;
    void OnClick() override;

    UIBitmapHolder uncheckedLook;
    UIBitmapHolder uncheckedHighlightLook;
    UIBitmapHolder checkedLook;
    UIBitmapHolder checkedHighlightLook;
    int checked = 0;
};

// The console variables (never commands) matching the window's pattern
// parameter, in the console's order; none without the parameter.
template <class CALL>
void ForBoundVariables(const UIWND& window, const char* patternParameter, CALL call);

// Sets every console variable matching the window's pattern parameter to text.
void WriteBoundVariables(const UIWND& window, const char* patternParameter, const CORE::STRING& text);

}  // namespace GUI

#include "console/language/console_registry.h"

template <class CALL>
void GUI::ForBoundVariables(const UIWND& window, const char* patternParameter, CALL call) {
    CORE::STRING pattern;
    if (!GetParam(window.params, patternParameter, pattern, 0))
        return;
    for (CONSOLE::REGISTER_VARIABLE* entry : CONSOLE::FindVariables(pattern)) {
        if (entry->IsVariable())
            call(*entry);
    }
}
