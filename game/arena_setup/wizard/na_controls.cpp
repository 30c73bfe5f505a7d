/*
 * Gives the wizard's controls their look. The constructors set the enabled colours over whatever
 * the base class chose, and each Enable lets the base class act first and then picks the colours
 * for the new state, so switching back on restores the constructor's look. Combo box rows get
 * colours of their own when added, which is why EnableComboElem can grey a single row.
 */
#include "arena_setup/wizard/na_controls.h"

namespace UI {

namespace {

// Shared by both constructors, so a button made in code looks like one built by name. Pressed and
// lit use the same plate.
void Skin(NA_BUTTON_SPEC_100x31& button) {
    auto picture = [](const char* path) { return TEXTURE_DESC(path, "", 0.0f, 0.0f, 1.0f, 1.0f, 255); };
    button.background = picture("GUI_/key1_1.jpg");
    button.pressedTexture = picture("GUI_/key1_2.jpg");
    button.litTexture = picture("GUI_/key1_2.jpg");
    button.notActiveTexture = picture("GUI_/key1_5.jpg");
    button.notActiveTextColour = 16;
}

constexpr int kDisabledText = 16;
constexpr int kDisabledEntry = 7;

}  // namespace

NA_BUTTON_SPEC_100x31::NA_BUTTON_SPEC_100x31(const char* controlName) : VEX_BUTTON_SPEC(controlName) {
    Skin(*this);
}

NA_BUTTON_SPEC_100x31::NA_BUTTON_SPEC_100x31(int registerIt) : VEX_BUTTON_SPEC(registerIt) {
    Skin(*this);
}

NA_STATIC_TEXT::NA_STATIC_TEXT(const char* controlName) : STATIC_TEXT(controlName) {
    colour = 0;
    textColour = 0;
    alignment = kAlignLeft;
    indent = 0;
}

void NA_STATIC_TEXT::Enable(int flag) {
    STATIC_TEXT::Enable(flag);
    textColour = flag != 0 ? 0 : kDisabledText;
}

NA_EDIT_BOX::NA_EDIT_BOX(const char* controlName) : EDIT_BOX(controlName) {
    colour = kWizardGrey;
    textColour = 0;
}

void NA_EDIT_BOX::Enable(int flag) {
    EDIT_BOX::Enable(flag);
    colour = flag != 0 ? kWizardGrey : kWizardGreyDisabled;
    textColour = flag != 0 ? 0 : kDisabledEntry;
}

NA_CHECK_BOX::NA_CHECK_BOX(const char* controlName) : CHECK_BOX(controlName) {
    // Comes before the colours so that the ones set here are the ones that remain.
    InitDefaults();
    colour = kWizardGrey;
    checkColour = 0;
}

void NA_CHECK_BOX::Enable(int flag) {
    CHECK_BOX::Enable(flag);
    colour = flag != 0 ? kWizardGrey : kWizardGreyDisabled;
    checkColour = flag != 0 ? 0 : kDisabledEntry;
}

NA_COMBO_BOX::NA_COMBO_BOX(const char* controlName) : VEX_COMBO_BOX(controlName) {
    colour = kWizardGrey;
    textColour = 0;
    thickness = 1;
    indent = 3;
    // The button and the list may each be absent, so both are tested before they are styled.
    if (button != nullptr)
        button->notActiveTexture = TEXTURE_DESC("GUI_\\ButtonDown4.jpg", "", 0.0f, 0.0f, 1.0f, 1.0f, 255);
    if (list != nullptr) {
        list->colour = kWizardGrey;
        list->backColour = 0x00C3C3BEu;
        list->selectedBackColour = 0xFF000000u;
    }
}

void NA_COMBO_BOX::Enable(int flag) {
    VEX_COMBO_BOX::Enable(flag);
    colour = flag != 0 ? kWizardGrey : kWizardGreyDisabled;
    textColour = flag != 0 ? 0 : kDisabledEntry;
}

void NA_COMBO_BOX::Add(const char* text, std::intptr_t value) {
    if (list == nullptr)
        return;
    // The count is the index just past the last row, so the entry goes to the end: with rows 0 to
    // 2 it becomes row 3.
    AddElem(list->Count(), text, list->backColour, list->selectedBackColour, list->textColour,
            list->selectedTextColour, value);
}

int NA_COMBO_BOX::Selected() const {
    return list != nullptr ? list->selected : -1;
}

NA_SLIDER_HORIZONTAL::NA_SLIDER_HORIZONTAL(const char* controlName) : SLIDER_HORIZONTAL(controlName) {
    colour = 0xFFFFFFFFu;
    borderColour = 0xFF000000u;
    thickness = 1;
    crawler->thickness = 2;
}

void NA_SLIDER_HORIZONTAL::Enable(int flag) {
    SLIDER_HORIZONTAL::Enable(flag);
    // Only the top byte, the opacity, changes: FFFFFFFF becomes 20FFFFFF when disabled and returns
    // to FFFFFFFF, whatever colour the lower bytes hold.
    colour = (colour & 0x00FFFFFFu) | (flag != 0 ? 0xFF000000u : 0x20000000u);
    thickness = flag != 0 ? 1 : 0;
    crawler->thickness = flag != 0 ? 2 : 0;
}

// Leaves the selection alone: a row that is selected when switched off stays selected, so the
// caller has to choose another.
LIST_BOX_ELEM* EnableComboElem(COMBO_BOX& combo, int row, bool enable) {
    if (combo.list == nullptr || row < 0 || row >= combo.list->Count())
        return nullptr;
    LIST_BOX_ELEM& elem = combo.list->elements[row];
    elem.selectable = enable ? 1 : 0;
    elem.textColour = enable ? combo.list->textColour : kDisabledEntry;
    elem.selectedTextColour = enable ? combo.list->selectedTextColour : kDisabledEntry;
    return &elem;
}

}  // namespace UI
