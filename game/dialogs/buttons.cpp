/*
 * Turns mouse and keyboard input into clicks and draws push buttons whose look follows their
 * state. A click from any source goes through one path that asks the click handler first and
 * reports the change only if it agreed; a 0 travels back to the caller as the request to close the
 * dialog. The pressed, enabled and lit flags are the shared state: they pick the border colours,
 * and in the textured form also the picture, font and text colour. Base constructors set their
 * defaults first, so a derived class's own settings must come after them.
 */
#include "dialogs/buttons.h"

#include <algorithm>
#include <cstring>

#include "dialogs/units.h"

namespace UI {
namespace {

bool Is(const char* key, const char* name) {
    return strcasecmp(key, name) == 0;
}

// A band of a button border: pixels, or units less one but never below a pixel.
float Band(int half, int inPixels, int screenPixels, float unitsPerScreen) {
    // The screen spans 2 in normalized coordinates, so at 800 pixels one pixel is 0.0025.
    const float onePixel = 2.0f / static_cast<float>(screenPixels);
    if (inPixels)
        return static_cast<float>(half) * onePixel + 0.00001f;
    // A half of 1 gives zero units here, and the maximum then keeps the band one pixel wide.
    return std::max(static_cast<float>(half - 1) * 2.0f / unitsPerScreen, onePixel) + 0.00001f;
}

}  // namespace

// ---- BUTTON ----

BUTTON::BUTTON(int registerIt) : STATIC_TEXT(registerIt) {
    Init();
}

BUTTON::BUTTON(const RECT& rect, int registerIt) : STATIC_TEXT(rect, registerIt) {
    Init();
}

BUTTON::BUTTON(const char* controlName) : STATIC_TEXT(controlName) {
    Init();
}

// Not virtual: each class's constructors call their own version, so the textured one overwrites
// the border set here.
void BUTTON::Init() {
    thickness = 1;
    thicknessInPixels = 1;
    alignment = kAlignCenter;
}

// When OnClick answers 0, OnChanged is not called and the 0 goes back to the event's sender.
int BUTTON::Click() {
    if (OnClick() == 0)
        return 0;
    return OnChanged();
}

// The base runs first to keep the auto-repeat state up to date. Only typed characters (isKey 0)
// can click, 13 for Enter and 32 for Space; the same numbers arriving as key codes do nothing
// here.
int BUTTON::OnKeyDown(int code, int isKey) {
    if (CONTROL::OnKeyDown(code, isKey) == 0)
        return 0;
    if (InTabNavigation() && !isKey && (code == 13 || code == 32))
        return Click();
    return 1;
}

// Two nested rings are drawn, an outer one in the light and dark colours and an inner one in the
// middle colour, each half the thickness but at least one pixel. A thickness of 1 pixel thus still
// gives two one-pixel rings. With 3 units on a screen 1600 wide, px is 6 and hx is 3.
void BUTTON::DrawBorder() {
    if (thickness == 0)
        return;
    const int w = ScreenWidth();
    const int h = ScreenHeight();
    const int px = thicknessInPixels ? thickness : std::max(thickness * w / 800, 1);
    const int py = thicknessInPixels ? thickness : std::max(thickness * h / 600, 1);
    const int hx = std::max(px / 2, 1);
    const int hy = std::max(py / 2, 1);
    const float bw = Band(hx, thicknessInPixels, w, 799.0f);
    const float bh = Band(hy, thicknessInPixels, h, 599.0f);
    const RECT s = ScreenRect();
    const float l = UnitsToNdcX(static_cast<float>(s.left));
    const float r = UnitsToNdcX(static_cast<float>(s.right));
    const float t = UnitsToNdcY(static_cast<float>(s.top));
    const float b = UnitsToNdcY(static_cast<float>(s.bottom));
    // Swapping the light and dark edges makes a pressed button look sunk.
    const std::uint32_t edge = pressed ? darkColour : lightColour;
    const std::uint32_t far = pressed ? lightColour : darkColour;
    // Y grows upwards in these coordinates, so t - bh lies below the top edge. The order settles
    // the corners: the right and bottom bands come after the left and top ones, so the top right
    // and bottom left corners take the far colour.
    FillRectNdc(edge, l, t, l + bw, b);
    FillRectNdc(middleColour, l + bw, t - bh, l + 2 * bw, b + bh);
    FillRectNdc(edge, l, t, r, t - bh);
    FillRectNdc(middleColour, l + bw, t - bh, r - bw, t - 2 * bh);
    FillRectNdc(far, r - bw, t, r, b);
    FillRectNdc(middleColour, r - 2 * bw, t - bh, r - bw, b + bh);
    FillRectNdc(far, l, b + bh, r, b);
    FillRectNdc(middleColour, l + bw, b + 2 * bh, r - bw, b + bh);
}

// Only this constructor switches to units; the inherited ones keep the pixel measure set by
// BUTTON.
BUTTON_UP_REACTION::BUTTON_UP_REACTION(int linked) : BUTTON(linked) {
    thicknessInPixels = 0;
}

// The pressed flag must still be set when the release is delivered, otherwise nothing is clicked.
int BUTTON_UP_REACTION::OnLeftButtonUp(int, int) {
    return pressed ? Click() : 1;
}

// Must be called before the pressed flag is set for this press; a button already down does not
// click again.
int BUTTON_DOWN_REACTION::OnLeftButtonDown(int, int) {
    return pressed ? 1 : Click();
}

// ---- BUTTON_TEXTURED ----

BUTTON_TEXTURED::BUTTON_TEXTURED(int registerIt) : BUTTON(registerIt) {
    Init();
}

BUTTON_TEXTURED::BUTTON_TEXTURED(const RECT& rect, int registerIt) : BUTTON(rect, registerIt) {
    Init();
}

BUTTON_TEXTURED::BUTTON_TEXTURED(const char* controlName) : BUTTON(controlName) {
    Init();
}

// Runs after BUTTON's defaults; a thickness of 0 makes DrawBorder return at once, leaving just the
// picture.
void BUTTON_TEXTURED::Init() {
    thickness = 0;
    thicknessInPixels = 1;
}

// A number key left out keeps its -1, which ByState reads as "not set", so writing -1 in the
// description has the same effect. Keys not known here go on to the base class.
int BUTTON_TEXTURED::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                             DEFINE_TABLE& defines) {
    if (Is(key, "TexturePressed"))
        ArgTexture(args, pressedTexture);
    else if (Is(key, "TextureNotActive"))
        ArgTexture(args, notActiveTexture);
    else if (Is(key, "TextureLit"))
        ArgTexture(args, litTexture);
    else if (Is(key, "PressedTextColorNumber"))
        pressedTextColour = ArgInt(args[0]);
    else if (Is(key, "NotActiveTextColorNumber"))
        notActiveTextColour = ArgInt(args[0]);
    else if (Is(key, "LitTextColorNumber"))
        litTextColour = ArgInt(args[0]);
    else if (Is(key, "PressedFontNumber"))
        pressedFont = ArgInt(args[0]);
    else if (Is(key, "NotActiveFontNumber"))
        notActiveFont = ArgInt(args[0]);
    else if (Is(key, "LitFontNumber"))
        litFont = ArgInt(args[0]);
    else
        return BUTTON::ReadKey(key, args, reader, defines);
    return 1;
}

// A state without a picture of its own is passed over rather than drawn blank: a pressed and lit
// button with only a lit picture shows that one. The normal picture is the last resort.
void BUTTON_TEXTURED::DrawBackgroundTexture() {
    TEXTURE_DESC* desc = &background;
    if (pressed && pressedTexture.HasFile())
        desc = &pressedTexture;
    else if (!enabled && notActiveTexture.HasFile())
        desc = &notActiveTexture;
    else if (lit && litTexture.HasFile())
        desc = &litTexture;
    if (!desc->HasFile())
        return;
    const RECT r = ScreenRect();
    desc->Draw(UnitsToNdcX(static_cast<float>(r.left)), UnitsToNdcY(static_cast<float>(r.top)),
               UnitsToNdcX(static_cast<float>(r.right)), UnitsToNdcY(static_cast<float>(r.bottom)));
}

// A disabled button would otherwise keep its lit look wherever no inactive value is set. Enabling
// it again does not light it; the next OnMouseEnter does.
void BUTTON_TEXTURED::Enable(int flag) {
    BUTTON::Enable(flag);
    if (!flag)
        lit = 0;
}

int BUTTON_TEXTURED::OnMouseEnter(int x, int y) {
    lit = 1;
    return BUTTON::OnMouseEnter(x, y);
}

int BUTTON_TEXTURED::OnMouseLeave(int x, int y) {
    lit = 0;
    return BUTTON::OnMouseLeave(x, y);
}

// A state counts only if it holds and its value is set. With pressedFont -1 and litFont 4, a
// button both pressed and lit gets font 4.
int BUTTON_TEXTURED::ByState(int pressedValue, int notActiveValue, int litValue, int normal) const {
    if (pressed && pressedValue != -1)
        return pressedValue;
    if (!enabled && notActiveValue != -1)
        return notActiveValue;
    if (lit && litValue != -1)
        return litValue;
    return normal;
}

int BUTTON_TEXTURED::GetFontNumber() const {
    return ByState(pressedFont, notActiveFont, litFont, fontNumber);
}

int BUTTON_TEXTURED::GetTextColorNumber() const {
    return ByState(pressedTextColour, notActiveTextColour, litTextColour, textColour);
}

// Measures in every font the button may switch to and returns the widest, so the result does not
// change with the state.
int BUTTON_TEXTURED::GetTextWidth(const char* value) const {
    int width = TextWidthWithFont(fontNumber, value);
    for (const int font : {pressedFont, notActiveFont, litFont})
        if (font != -1)
            width = std::max(width, TextWidthWithFont(font, value));
    return width;
}

int BUTTON_TEXTURED::GetTextHeight() const {
    int height = TextHeightWithFont(fontNumber);
    for (const int font : {pressedFont, notActiveFont, litFont})
        if (font != -1)
            height = std::max(height, TextHeightWithFont(font));
    return height;
}

// Repeats the rule of BUTTON_UP_REACTION, because this class derives from the textured button and
// not from that one.
int BUTTON_TEXTURED_UP_REACTION::OnLeftButtonUp(int, int) {
    return pressed ? Click() : 1;
}

int BUTTON_TEXTURED_DOWN_REACTION::OnLeftButtonDown(int, int) {
    return pressed ? 1 : Click();
}

}  // namespace UI
