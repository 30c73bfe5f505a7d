#include "arena_setup/wizard/na_controls.h"

namespace UI {

namespace {

void Skin(NA_BUTTON_SPEC_100x31& button) {
    auto picture = [](const char* path) { return TEXTURE_DESC(path, "", 0.0f, 0.0f, 1.0f, 1.0f, 255); };
    button.background = picture("GUI_/key1_1.jpg");
    button.pressedTexture = picture("GUI_/key1_2.jpg");
    button.litTexture = picture("GUI_/key1_2.jpg");
    button.notActiveTexture = picture("GUI_/key1_5.jpg");
    button.notActiveTextColour = 16;
}

}  // namespace

NA_BUTTON_SPEC_100x31::NA_BUTTON_SPEC_100x31(const char* controlName) : VEX_BUTTON_SPEC(controlName) {
    Skin(*this);
}

NA_BUTTON_SPEC_100x31::NA_BUTTON_SPEC_100x31(int registerIt) : VEX_BUTTON_SPEC(registerIt) {
    Skin(*this);
}

}  // namespace UI
