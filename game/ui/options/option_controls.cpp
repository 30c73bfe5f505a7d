/*
 * Gives the preferences controls their looks and value texts. Most of the look is worked out again
 * at every draw from the enabled, pressed and hover state, so a state change needs no further
 * call. Two choices are made once: a combo box picks its parts in its constructor, so
 * SetOptionLook must be called before the dialog's controls are built, and a button picks its
 * plates at its first draw, when its size must be final. Sliders format their text into a buffer
 * on the stack.
 */
#include "ui/options/option_controls.h"

#include <cstdio>

#include "dialogs/drawing.h"
#include "files/game_texts.h"

namespace UI {
namespace {

// One row for each KEY_SKIN value, in the order of the enum, since KeySkinFiles uses the value as
// the index; a new skin needs its row at the same place.
constexpr KEY_SKIN_FILES kSkins[] = {
    {"GUI_/key1_1.jpg", "GUI_/key1_2.jpg", "GUI_/key1_3.jpg"},
    {"GUI_/key2_1.jpg", "GUI_/key2_2.jpg", "GUI_/key2_3.jpg"},
    {"GUI_/key3_1.jpg", "GUI_/key3_2.jpg", "GUI_/key3_3.jpg"},
    {"GUI_/key4_1.jpg", "GUI_/key4_2.jpg", "GUI_/key4_3.jpg"},
};

// The old texture is released before the file names change. The plate then uses the full image,
// and white leaves its colours as they are.
void SetPlate(TEXTURE_DESC& texture, const char* file) {
    texture.Release();
    texture.file = file;
    texture.alphaFile = "";
    texture.leftU = 0.0f, texture.topV = 0.0f, texture.rightU = 1.0f, texture.bottomV = 1.0f;
    texture.colour = 0xFFFFFFFFu;
}

// The value text beside a slider: font 1, 10 units right of it, 10 below its top.
void DrawBeside(const BASE_CNTR& slider, int textColour, const char* text) {
    const RECT r = slider.ScreenRect();
    DrawText(1, textColour, r.right + 10, r.top + 10, text);
}

OPTION_LOOK gLook = OPTION_LOOK::ARENA;

}  // namespace

void SetOptionLook(OPTION_LOOK look) {
    gLook = look;
}

OPTION_LOOK OptionLook() {
    return gLook;
}

// Height is tested first, so 100 x 48 is TALL although it is narrow. Below 48 high, width 139
// gives SMALL, 140 MEDIUM and 270 WIDE.
KEY_SKIN KeySkinForSize(int width, int height) {
    if (height >= 48)
        return KEY_SKIN::TALL;
    if (width < 140)
        return KEY_SKIN::SMALL;
    if (width < 270)
        return KEY_SKIN::MEDIUM;
    return KEY_SKIN::WIDE;
}

const KEY_SKIN_FILES& KeySkinFiles(KEY_SKIN skin) {
    return kSkins[static_cast<int>(skin)];
}

CORE::STRING PREF_OPTION_CONTROLS::TEXT::SetCaption(const char* caption) {
    if (caption != nullptr)
        SetText(caption);
    return text;
}

PREF_OPTION_CONTROLS::COMBO_BOX_::COMBO_BOX_() : MN_COMBO_BOX("") {
    if (OptionLook() != OPTION_LOOK::LOBBY)
        return;
    // The parts a plain combo box is made with, moved over to this one.
    COMBO_BOX plain(0);
    BUTTON_FOR_COMBO_BOX* drop = plain.button;
    LIST_BOX_FOR_COMBO_BOX* dropList = plain.list;
    // plain is destroyed when this constructor ends, so it has to let go of both parts before this
    // box takes them over.
    plain.ForgetButton(drop);
    plain.ForgetList(dropList);
    SetButton(drop);
    SetList(dropList, 3, 20);
    plainLook = 1;
}

void PREF_OPTION_CONTROLS::COMBO_BOX_::Enable(int flag) {
    // The qualified call skips MN_COMBO_BOX's own version, because in the lobby look the parts
    // come from a plain COMBO_BOX.
    if (plainLook != 0)
        COMBO_BOX::Enable(flag);
    else
        MN_COMBO_BOX::Enable(flag);
}

void PREF_OPTION_CONTROLS::COMBO_BOX_::Draw() {
    MN_COMBO_BOX::Draw();
    if (enabled == 0)
        FillRect(0x5F000000u, ScreenRect());
}

int PREF_OPTION_CONTROLS::COMBO_BOX_::OnKillFocus() {
    const int lost = MN_COMBO_BOX::OnKillFocus();
    // Called on its own line so that it runs even when the base answered 0; inside the && it would
    // be skipped.
    const int after = AfterKillFocus();
    return lost != 0 && after != 0 ? 1 : 0;
}

PREF_OPTION_CONTROLS::CHECK_BOX_::CHECK_BOX_() : CHECK_BOX(1) {
    SetSize(20, 20);
}

void PREF_OPTION_CONTROLS::CHECK_BOX_::Draw() {
    colour = enabled != 0 ? 0x77FFFFFFu : 0x777F7F7Fu;
    CHECK_BOX::Draw();
}

// The 2 units are added at every call, so pass the row's y (100 places the box at 102). Passing
// the box's own top back in would move it down each time.
void PREF_OPTION_CONTROLS::CHECK_BOX_::MoveTo(int x, int y) {
    CHECK_BOX::MoveTo(x, y + 2);
}

int PREF_OPTION_CONTROLS::CHECK_BOX_::OnChanged() {
    // The bound int is written first, so it already holds the new state when the base handler
    // runs.
    if (bound != nullptr)
        *bound = checked;
    return CHECK_BOX::OnChanged();
}

PREF_OPTION_CONTROLS::BUTTON_::BUTTON_() : BUTTON_UP_REACTION(1) {
    colour = 0;
    thickness = 0;
    thicknessInPixels = 1;
    fontNumber = 7;
}

void PREF_OPTION_CONTROLS::BUTTON_::ApplySkin() {
    if (skinLoaded != 0)
        return;
    // Edges are inclusive, hence the + 1: left 10 and right 148 make a width of 139, which is
    // SMALL. A later resize keeps these plates unless skinLoaded is set back to 0.
    const KEY_SKIN_FILES& files = KeySkinFiles(KeySkinForSize(right - left + 1, bottom - top + 1));
    SetPlate(normalTexture, files.normal);
    SetPlate(highlightTexture, files.highlight);
    SetPlate(disabledTexture, files.disabled);
    skinLoaded = 1;
}

// The order of the tests is the priority: pressed wins over disabled, and disabled over hover.
TEXTURE_DESC& PREF_OPTION_CONTROLS::BUTTON_::StateTexture() {
    if (pressed != 0)
        return highlightTexture;
    if (enabled == 0)
        return disabledTexture;
    return hover != 0 ? highlightTexture : normalTexture;
}

int PREF_OPTION_CONTROLS::BUTTON_::StateTextColour() const {
    if (pressed != 0)
        return 14;
    return enabled == 0 ? 16 : 15;
}

// The plate goes down first and the text over it. textColour is only borrowed for the text draw
// and then put back, so the value set by the owner survives.
void PREF_OPTION_CONTROLS::BUTTON_::Draw() {
    ApplySkin();
    StateTexture().DrawUnits(ScreenRect());
    const int kept = textColour;
    textColour = StateTextColour();
    STATIC_TEXT::Draw();
    textColour = kept;
}

int PREF_OPTION_CONTROLS::BUTTON_::OnMouseEnter(int x, int y) {
    hover = 1;
    return BUTTON_UP_REACTION::OnMouseEnter(x, y);
}

int PREF_OPTION_CONTROLS::BUTTON_::OnMouseLeave(int x, int y) {
    hover = 0;
    return BUTTON_UP_REACTION::OnMouseLeave(x, y);
}

// The format must take exactly one double. With minimum 0, maximum 10 and position 0.25, "%.2f"
// gives "2.50"; a longer result is cut to 63 characters.
const char* PREF_OPTION_CONTROLS::HORIZONTAL_SLIDER_::FormatValueText(VALUE_TEXT& out) const {
    std::snprintf(out, sizeof out, format != nullptr ? format : "", GetValue());
    return out;
}

CORE::STRING PREF_OPTION_CONTROLS::HORIZONTAL_SLIDER_::ValueText() const {
    VALUE_TEXT text;
    return FormatValueText(text);
}

void PREF_OPTION_CONTROLS::HORIZONTAL_SLIDER_::Draw() {
    HORIZONTAL_SLIDER_TEMPLATE::Draw();
    VALUE_TEXT text;
    if (ShowValueText() != 0 && format != nullptr)
        DrawBeside(*this, enabled != 0 ? 0 : 16, FormatValueText(text));
}

// Only the height shrinks: top 100 and bottom 130 become 105 and 125.
RECT PREF_OPTION_CONTROLS::NARROW_SLIDER::GetRect() const {
    RECT r = HORIZONTAL_SLIDER_::GetRect();
    r.top += 5;
    r.bottom -= 5;
    return r;
}

// Use the returned pointer and not out, which stays unwritten when an end word is chosen. With
// NumberBase 1, step index 2 shows "3".
const char* PREF_OPTION_CONTROLS::HORIZONTAL_DISCRETE_SLIDER_::FormatValueText(VALUE_TEXT& out) const {
    const int k = StepIndex();
    if (UseEndWords() != 0) {
        if (k == 0)
            return GAME::GameText(kDiscreteLowText);
        if (k == StepCount())
            return GAME::GameText(kDiscreteHighText);
    }
    std::snprintf(out, sizeof out, "%d", k + NumberBase());
    return out;
}

CORE::STRING PREF_OPTION_CONTROLS::HORIZONTAL_DISCRETE_SLIDER_::ValueText() const {
    VALUE_TEXT text;
    return FormatValueText(text);
}

void PREF_OPTION_CONTROLS::HORIZONTAL_DISCRETE_SLIDER_::Draw() {
    HORIZONTAL_DISCRETE_SLIDER_TEMPLATE::Draw();
    VALUE_TEXT text;
    DrawBeside(*this, 0, FormatValueText(text));
}

}  // namespace UI
