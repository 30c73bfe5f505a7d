/*
 * Styles the in-flight controls in two steps: the constructors set the starting look, and each
 * Enable calls its base and then switches colours or alpha. The constructor's values are those of
 * the enabled state, so the two places must be changed together. Fill colours are ARGB values,
 * while textColour and checkColour take small numbers.
 */
#include "inflight/menu/flight_controls.h"

namespace UI {
namespace {

TEXTURE_DESC KeyPlate(const char* file) {
    return TEXTURE_DESC(file, "", 0.0f, 0.0f, 1.0f, 1.0f, 255);
}

void SetPlainBorder(BORDERED_CONTROL& control) {
    control.borderColour = 0xFF000000u;
    control.thickness = 1;
    control.thicknessInPixels = 0;
}

}  // namespace

void FadeBackground(TEXTURE_DESC& picture, int enabled) {
    if (!picture.HasFile())
        return;
    // Only the top byte is replaced, so repeated calls do not add up: 0xFF102030 becomes
    // 0x80102030 when disabled and 0xFF102030 again when enabled.
    picture.colour = (picture.colour & 0x00FFFFFFu) | (enabled != 0 ? 0xFF000000u : 0x80000000u);
}

FLIGHT_BUTTON_SPEC::FLIGHT_BUTTON_SPEC(const char* controlName) : VEX_BUTTON_SPEC(controlName) {
    advanced = TEXTURE_DESC("", "", 0.0f, 0.0f, 1.0f, 1.0f, 255);
    SetDefaultStyle();
}

void FLIGHT_BUTTON_SPEC::Enable(int flag) {
    VEX_BUTTON_SPEC::Enable(flag);
    FadeBackground(background, flag);
}

FLIGHT_BUTTON_SPEC_100x31::FLIGHT_BUTTON_SPEC_100x31(const char* controlName)
    : FLIGHT_BUTTON_SPEC(controlName) {
    // Set after the base constructor applied the default style, so these plates replace any
    // pictures it set.
    background = KeyPlate("GUI_/key1_1.jpg");
    pressedTexture = KeyPlate("GUI_/key1_2.jpg");
    litTexture = KeyPlate("GUI_/key1_2.jpg");
}

FLIGHT_CHECK_BOX::FLIGHT_CHECK_BOX(const char* controlName) : CHECK_BOX(controlName) {
    colour = kEnabledColour;
    checkColour = 0;
    SetPlainBorder(*this);
}

void FLIGHT_CHECK_BOX::Enable(int flag) {
    CHECK_BOX::Enable(flag);
    // The fill's alpha drops from 120 to 30 of 255, a quarter.
    colour = flag != 0 ? kEnabledColour : kDisabledColour;
    checkColour = flag != 0 ? 0 : 7;
}

FLIGHT_COMBO_BOX::FLIGHT_COMBO_BOX(const char* controlName) : VEX_COMBO_BOX(controlName) {
    thickness = 1;
    thicknessInPixels = 0;
    colour = FLIGHT_CHECK_BOX::kEnabledColour;
    textColour = 0;
    indent = 3;
    // Styles the list the base made, if any. COLORS_COMBO_BOX puts in a list of its own
    // afterwards, which these values do not reach.
    if (list != nullptr) {
        list->colour = FLIGHT_CHECK_BOX::kEnabledColour;
        list->backColour = 0xFFC4C4C4u;
        if (list->scroller != nullptr)
            list->scroller->colour = 0;
    }
}

void FLIGHT_COMBO_BOX::Enable(int flag) {
    VEX_COMBO_BOX::Enable(flag);
    colour = flag != 0 ? FLIGHT_CHECK_BOX::kEnabledColour : FLIGHT_CHECK_BOX::kDisabledColour;
    textColour = flag != 0 ? 0 : 16;
    // The drop button's picture fades along with the box; the list's colours stay as they are.
    if (button != nullptr)
        FadeBackground(button->background, flag);
}

FLIGHT_LIST_BOX_FORMATTED::FLIGHT_LIST_BOX_FORMATTED(const char* controlName)
    : VEX_LIST_BOX_FORMATTED(controlName) {
    if (scroller != nullptr)
        scroller->colour = 0;
}

FLIGHT_STATIC_TEXT::FLIGHT_STATIC_TEXT(const char* controlName) : STATIC_TEXT(controlName) {
    borderColour = 0xFF000000u;
    // With no thickness the black border stays unseen until something, such as the dialog file,
    // gives it one.
    thickness = 0;
    thicknessInPixels = 0;
    alignment = kAlignLeft;
    textColour = 0;
    indent = 0;
    text = "";
}

void FLIGHT_STATIC_TEXT::Enable(int flag) {
    STATIC_TEXT::Enable(flag);
    // Both states write the colour, so one read from the dialog file lasts only until the first
    // call.
    textColour = flag != 0 ? 0 : 16;
}

}  // namespace UI
