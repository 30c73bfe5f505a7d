/*
 * Gives the game's push buttons their default style and plates, reads the keys for the second
 * picture and draws it beside the text. A constructor sets the style first and the sized classes
 * then add their plates; keys read afterwards can override either. Drawing leaves the button
 * itself to the toolkit and adds the second picture on top.
 */
#include "ui/widgets/vex_button_style.h"

#include <strings.h>

#include <string>

#include "dialogs/drawing.h"
#include "dialogs/key_args.h"

namespace UI {
namespace {

// The plates "GUI_/key<n>_<state>.jpg": 1 normal, 2 pressed and lit, 0 not active.
void Skin(VEX_BUTTON_SPEC& button, int plate) {
    // Plate 4 in state 1 gives "GUI_/key4_1.jpg".
    const std::string stem = "GUI_/key" + std::to_string(plate) + "_";
    auto picture = [&](const char* state) {
        return TEXTURE_DESC((stem + state + ".jpg").c_str(), "", 0.0f, 0.0f, 1.0f, 1.0f, 255);
    };
    button.background = picture("1");
    button.pressedTexture = picture("2");
    button.notActiveTexture = picture("0");
    button.litTexture = picture("2");
}

}  // namespace

VEX_BUTTON_SPEC::VEX_BUTTON_SPEC(const char* controlName) : BUTTON_TEXTURED_UP_REACTION(controlName) {
    SetDefaultStyle();
}

VEX_BUTTON_SPEC::VEX_BUTTON_SPEC(const RECT& rect, int id) : BUTTON_TEXTURED_UP_REACTION(rect, 1) {
    this->id = id;
    SetDefaultStyle();
}

VEX_BUTTON_SPEC::VEX_BUTTON_SPEC(int registerIt) : BUTTON_TEXTURED_UP_REACTION(registerIt) {
    SetDefaultStyle();
}

// Overwrites these fields whatever they held, so a call made after the keys are read would undo
// any of them a key had set.
void VEX_BUTTON_SPEC::SetDefaultStyle() {
    thickness = 0;
    thicknessInPixels = 1;
    fontNumber = 7;
    textColour = 15;
    pressedTextColour = 14;
    notActiveTextColour = 7;
    advancedWidth = 5;
    advancedHeight = 5;
}

// Key names are compared without regard to case. A return of 1 marks the key as taken; other keys
// go on to the toolkit's button.
int VEX_BUTTON_SPEC::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                             DEFINE_TABLE& defines) {
    if (strcasecmp(key, "AdvancedTexture") == 0) {
        ArgTexture(args, advanced);
        return 1;
    }
    if (strcasecmp(key, "AdvancedTextureSize") == 0) {
        // A missing argument keeps the current size, so the key may give the width alone.
        advancedWidth = args[0] != nullptr ? ArgInt(args[0]) : advancedWidth;
        advancedHeight = args[1] != nullptr ? ArgInt(args[1]) : advancedHeight;
        return 1;
    }
    return BUTTON_TEXTURED_UP_REACTION::ReadKey(key, args, reader, defines);
}

void VEX_BUTTON_SPEC::Draw() {
    BUTTON_TEXTURED_UP_REACTION::Draw();
    if (!advanced.HasFile() || !enabled)
        return;
    // Right of the text where the text's alignment put it, centred in height.
    const RECT r = ScreenRect();
    // Example: with r.left 100, a text area of 196 and a text width of 50, the picture starts at
    // 152 for left-aligned text, at 102 + 123 = 225 for centred text and at 298 for right-aligned
    // text.
    const int areaLeft = r.left + 2;
    const int area = GetTextAreaWidth();
    const int width = GetTextWidth(text.c_str());
    int textRight = areaLeft + width;
    if (alignment == kAlignCenter)
        textRight = areaLeft + (area + width) / 2;
    else if (alignment == kAlignRight)
        textRight = areaLeft + area;
    // With top 100, bottom 130 and height 5 this gives 226 / 2 = 113.
    const int top = (r.top + r.bottom - advancedHeight + 1) / 2;
    advanced.DrawUnits(RECT{textRight, top, textRight + advancedWidth, top + advancedHeight});
}

BUTTON_SPEC_100x31::BUTTON_SPEC_100x31(const char* controlName) : VEX_BUTTON_SPEC(controlName) {
    Skin(*this, 1);
}

BUTTON_SPEC_100x31::BUTTON_SPEC_100x31(const RECT& rect, int id) : VEX_BUTTON_SPEC(rect, id) {
    Skin(*this, 1);
}

BUTTON_SPEC_100x31::BUTTON_SPEC_100x31(int registerIt) : VEX_BUTTON_SPEC(registerIt) {
    Skin(*this, 1);
}

BUTTON_SPEC_200x31::BUTTON_SPEC_200x31(const char* controlName) : VEX_BUTTON_SPEC(controlName) {
    Skin(*this, 2);
}

BUTTON_SPEC_200x62::BUTTON_SPEC_200x62(const char* controlName) : VEX_BUTTON_SPEC(controlName) {
    Skin(*this, 4);
}

}  // namespace UI
