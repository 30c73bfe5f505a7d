/*
 * Applies the headquarters' and arena frames' looks to the game's buttons, combo boxes, formatted
 * lists and slider. Each constructor lets its base class build the working control first and then
 * overwrites colours, pictures and sizes. The combo boxes also change colour with their enabled
 * state, so their styling is repeated on each Enable call.
 */
#include "ui/widgets/hq_controls.h"

namespace UI {
namespace {

TEXTURE_DESC Plate(const char* file) {
    return TEXTURE_DESC(file, "", 0.0f, 0.0f, 1.0f, 1.0f, 255);
}

// Normal, pressed (also lit) and not-active plates.
void Skin(VEX_BUTTON_SPEC& button, const char* normal, const char* pressed, const char* notActive) {
    button.SetDefaultStyle();
    button.background = Plate(normal);
    button.pressedTexture = Plate(pressed);
    button.notActiveTexture = Plate(notActive);
    button.litTexture = Plate(pressed);
}

// FRAME_COMBO_BOX keeps a reference to its style, so these objects have to outlive the combo
// boxes; at namespace scope they do.
const FRAME_COMBO_STYLE kHqCombo{0xFFC3C3BEu, "GUI_\\ButtonDown4.jpg", 7};
const FRAME_COMBO_STYLE kMnCombo{0xFFAAB4BEu, "GUI_\\ButtonDown3.jpg", 16};

}  // namespace

HQ_BUTTON_SPEC_100x31::HQ_BUTTON_SPEC_100x31(const char* controlName) : VEX_BUTTON_SPEC(controlName) {
    Skin(*this, "GUI_/key1_1.jpg", "GUI_/key1_2.jpg", "GUI_/key1_4.jpg");
}

HQ_BUTTON_SPEC_100x31::HQ_BUTTON_SPEC_100x31(int registerIt) : VEX_BUTTON_SPEC(registerIt) {
    Skin(*this, "GUI_/key1_1.jpg", "GUI_/key1_2.jpg", "GUI_/key1_4.jpg");
}

HQ_BUTTON_SPEC_200x31::HQ_BUTTON_SPEC_200x31(const char* controlName) : VEX_BUTTON_SPEC(controlName) {
    Skin(*this, "GUI_/key2_1.jpg", "GUI_/key2_2.jpg", "GUI_/key2_4.jpg");
}

// Differs from the HQ button of this size in its not-active plate alone: key1_3 instead of key1_4.
MN_BUTTON_SPEC_100x31::MN_BUTTON_SPEC_100x31(const char* controlName) : VEX_BUTTON_SPEC(controlName) {
    Skin(*this, "GUI_/key1_1.jpg", "GUI_/key1_2.jpg", "GUI_/key1_3.jpg");
}

// VEX_COMBO_BOX has already made the drop button and list, so they can be restyled here. The
// button gets a new normal picture and keeps the game's pressed one.
FRAME_COMBO_BOX::FRAME_COMBO_BOX(const char* controlName, const FRAME_COMBO_STYLE& style)
    : VEX_COMBO_BOX(controlName), style_(style) {
    thickness = 1;
    thicknessInPixels = 1;
    indent = 3;
    if (button != nullptr)
        button->background = Plate(style.dropPicture);
    if (list != nullptr) {
        list->backColour = style.listColour;
        list->textColour = 0;
        list->selectedBackColour = 0xFF000000u;
        if (list->scroller != nullptr)
            list->scroller->colour = 0;
    }
    // Sets the colours for the state the box already has. It has to come after style_ is bound,
    // because Enable reads the disabled text colour from it.
    Enable(enabled);
}

void FRAME_COMBO_BOX::Enable(int flag) {
    VEX_COMBO_BOX::Enable(flag);
    colour = flag != 0 ? 0x78FFFFFFu : 0x1EFFFFFFu;
    textColour = flag != 0 ? 0 : style_.disabledTextColour;
}

HQ_COMBO_BOX::HQ_COMBO_BOX(const char* controlName) : FRAME_COMBO_BOX(controlName, kHqCombo) {}

MN_COMBO_BOX::MN_COMBO_BOX(const char* controlName) : FRAME_COMBO_BOX(controlName, kMnCombo) {}

FRAME_LIST_BOX_FORMATTED::FRAME_LIST_BOX_FORMATTED(const char* controlName)
    : VEX_LIST_BOX_FORMATTED(controlName) {
    SetFrameDefaults();
}

FRAME_LIST_BOX_FORMATTED::FRAME_LIST_BOX_FORMATTED(int rows, int rowHeight, int registerIt)
    : VEX_LIST_BOX_FORMATTED(rows, rowHeight, registerIt) {
    SetFrameDefaults();
}

// Both constructors end here, so a list named in a screen and one made in code start with the same
// settings.
void FRAME_LIST_BOX_FORMATTED::SetFrameDefaults() {
    paragraphIndent = 3;
    nonParagraphIndent = 0;
    ignoreEmptyParagraph = 1;
    specialSpaceEnabled = 0;
    specialSpaceSymbol = ' ';
    CreateScroller();
}

// Takes the place of the scroller the base constructor attached. This method hides the base's
// non-virtual one, so the base constructor still runs its own version.
void FRAME_LIST_BOX_FORMATTED::CreateScroller() {
    auto* made = new VEX_VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1);
    made->colour = 0;
    SetScroller(made, 20);
}

HQ_SLIDER_HORIZONTAL::HQ_SLIDER_HORIZONTAL(const char* controlName) : SLIDER_HORIZONTAL(controlName) {
    colour = 0xFFFFFFFFu;
    borderColour = 0xFF000000u;
    thickness = 1;
    thicknessInPixels = 1;
    if (crawler != nullptr) {
        crawler->thickness = 2;
        crawler->thicknessInPixels = 1;
    }
}

}  // namespace UI
