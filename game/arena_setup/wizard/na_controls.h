#pragma once

// The new-arena wizard's controls: its 100 x 31 button (the game button
// with the "key1" plates, greyed by the "key1_5" plate and text colour 16
// while disabled) and the pages' labels, entries, check boxes and combo
// boxes on the wizard's grey (FFC3C3BE, FFA0A0A0 and colour 7 or 16 while
// disabled), all built by control name.

#include <cstdint>

#include "dialogs/controls/check_boxes.h"
#include "dialogs/controls/edit_boxes.h"
#include "dialogs/controls/sliders.h"
#include "dialogs/static_text.h"
#include "ui/widgets/vex_button_style.h"
#include "ui/widgets/vex_combo_box.h"

namespace UI {

inline constexpr std::uint32_t kWizardGrey = 0xFFC3C3BEu;
inline constexpr std::uint32_t kWizardGreyDisabled = 0xFFA0A0A0u;

class NA_BUTTON_SPEC_100x31 : public VEX_BUTTON_SPEC {
public:
    explicit NA_BUTTON_SPEC_100x31(const char* controlName);
    // Made in code, joined to the dialog being built when registerIt.
    explicit NA_BUTTON_SPEC_100x31(int registerIt);
};

class NA_STATIC_TEXT : public STATIC_TEXT {
public:
    explicit NA_STATIC_TEXT(const char* controlName);
    void Enable(int flag) override;
};

class NA_EDIT_BOX : public EDIT_BOX {
public:
    explicit NA_EDIT_BOX(const char* controlName);
    void Enable(int flag) override;
};

class NA_CHECK_BOX : public CHECK_BOX {
public:
    explicit NA_CHECK_BOX(const char* controlName);
    void Enable(int flag) override;
};

class NA_COMBO_BOX : public VEX_COMBO_BOX {
public:
    explicit NA_COMBO_BOX(const char* controlName);
    void Enable(int flag) override;
    // Appends an element in the list's colours.
    void Add(const char* text, std::intptr_t value = 0);
    // The selected element, -1 without a list or a selection.
    int Selected() const;
};

// Its rows keep their own colours, so rows switched off by EnableComboElem
// show in colour 7.
class NA_MULTI_COLORS_COMBO_BOX : public NA_COMBO_BOX {
public:
    using NA_COMBO_BOX::NA_COMBO_BOX;
};

// White with a black border and a crawler of border 2; disabled, a faint
// background without borders. GetValue is what the position stands for
// (the position itself here; the physics tabs scale it).
class NA_SLIDER_HORIZONTAL : public SLIDER_HORIZONTAL {
public:
    explicit NA_SLIDER_HORIZONTAL(const char* controlName);
    void Enable(int flag) override;
    virtual double GetValue() const { return position; }
};

// Sets the row selectable or not, with the list's colours or 7 and 7; the
// row, or null without a list or such a row.
LIST_BOX_ELEM* EnableComboElem(COMBO_BOX& combo, int row, bool enable);

}  // namespace UI
