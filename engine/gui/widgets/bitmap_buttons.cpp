#include "gui/widgets/bitmap_buttons.h"

#include <cstdlib>

#include "gui/widgets/static_texts.h"

namespace GUI {

void WriteBoundVariables(const UIWND& window, const char* patternParameter, const CORE::STRING& text) {
    ForBoundVariables(window, patternParameter,
                      [&text](const CONSOLE::REGISTER_VARIABLE& entry) { entry.Invoke(text); });
}

// ---- bitmap button ----

int UIBitmapButton::OfferToLooks(const CORE::STRING& key, const CORE::STRING& value) {
    return GUI::OfferToLooks({{&normalLook, "", "0"}, {&highlightLook, "", "1"}, {&pressedLook, "", "2"}},
                             key, value);
}

void UIBitmapButton::ResetParameters() {
    normalLook.Reset();
    highlightLook.Reset();
    pressedLook.Reset();
}

void UIBitmapButton::Draw(const MATRIX4& m, float opacity) {
    (pressed ? pressedLook : highlighted ? highlightLook : normalLook).Draw(m, opacity);
}

// ---- radio button ----

void UIRadioBitmapButton::SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) {
    if (OfferToLooks(key, value))
        return;
    if (key.CompareNoCase("RadioGroupID") == 0) {
        groupId = value;
    } else if (key.CompareNoCase("RadioButtonPressed") == 0) {
        selected = std::atoi(value.c_str());
        if (selected) {
            RADIO_EVENT event{groupId};
            subscriber2<RADIO_EVENT>::Send(event);
            selected = 1;
        }
    }
}

void UIRadioBitmapButton::ResetParameters() {
    UIBitmapButton::ResetParameters();
    selected = 0;
    groupId = "";
}

void UIRadioBitmapButton::Draw(const MATRIX4& m, float opacity) {
    (selected || pressed ? pressedLook : highlighted ? highlightLook : normalLook).Draw(m, opacity);
}

void UIRadioBitmapButton::OnEvent(RADIO_EVENT* event) {
    // Case counts: "A" and "a" are different groups.
    if (event->groupId.Compare(groupId.c_str()) == 0)
        SetTextParameter("RadioButtonPressed", "0");
}

// ---- check box ----

void UIBitmapCheckBox::SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) {
    if (GUI::OfferToLooks({{&uncheckedLook, "", "0"},
                           {&uncheckedHighlightLook, "", "1"},
                           {&checkedLook, "", "2"},
                           {&checkedHighlightLook, "", "3"}},
                          key, value))
        return;
    if (key.CompareNoCase("Checked") == 0) {
        checked = std::atoi(value.c_str());
        WriteBoundVariables(*this, "onCheckChanged", checked ? "1" : "0");
    }
}

void UIBitmapCheckBox::ResetParameters() {
    uncheckedLook.Reset();
    uncheckedHighlightLook.Reset();
    checkedLook.Reset();
    checkedHighlightLook.Reset();
    checked = 0;
}

void UIBitmapCheckBox::OnClick() {
    StoreAndApply(*this, "Checked", checked ? "0" : "1");
}

void UIBitmapCheckBox::Draw(const MATRIX4& m, float opacity) {
    ForBoundVariables(*this, "onCheckChanged", [this](const CONSOLE::REGISTER_VARIABLE& entry) {
        StoreAndApply(*this, "Checked", entry.GetValue().CompareNoCase("true") == 0 ? "1" : "0");
    });
    if (checked)
        (highlighted ? checkedHighlightLook : checkedLook).Draw(m, opacity);
    else
        (highlighted ? uncheckedHighlightLook : uncheckedLook).Draw(m, opacity);
}

}  // namespace GUI
