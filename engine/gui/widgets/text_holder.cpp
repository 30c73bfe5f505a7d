/*
 * Turns named text parameters into a text style and builds the string that goes to the text
 * layout. SetParameter finds the key and writes the matching field; Draw looks up the font when
 * the style has none, then asks ShownText for the string. ShownText adjusts caret and firstShown
 * as it works, so drawing changes the holder.
 */
#include "gui/widgets/text_holder.h"

#include <cstdio>
#include <cstdlib>

#include "console/output/console_output.h"
#include "gui/fonts/font_table.h"
#include "gui/fonts/text_layout.h"
#include "gui/windows/ui_window.h"

namespace GUI {

namespace {

// The values index kTextKeys, so both lists must keep the same order. KEY_COUNT is also the result
// for a name that matches no key.
enum TEXT_KEYS {
    FONT,
    TEXT,
    FONTSIZE,
    FONTASPECT,
    COLOR,
    ALPHA,
    HALIGNMENT,
    VALIGNMENT,
    BORDER,
    CLIP,
    MAXCHARS,
    ASTERISKMODE,
    FIXEDSIZE,
    KEY_COUNT
};
constexpr const char* kTextKeys[KEY_COUNT] = {"font",     "text",         "fontsize",   "fontaspect", "color",
                                              "alpha",    "halignment",   "valignment", "border",     "clip",
                                              "maxchars", "asteriskmode", "fixedsize"};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// Replaces the whole style, so colours, alignment and the font go back to their defaults too. The
// three arguments differ between the constructor and Reset.
void ResetStyle(RENDER_TEXT::TEXT_STYLE& style, float aspect, int fixedSize, int deferred) {
    style = RENDER_TEXT::TEXT_STYLE();
    style.aspect = aspect;
    style.fixedSize = fixedSize;
    style.deferred = deferred;
}

}  // namespace

int FindComposedKey(const CORE::STRING& name, const CORE::STRING& prefix, const CORE::STRING& suffix,
                    const char* const* keys, int count) {
    // With an empty prefix and the suffix "0", the name "TEXT0" matches the key "text".
    for (int key = 0; key < count; ++key) {
        CORE::STRING composed = prefix;
        composed += keys[key];
        composed += suffix;
        if (name.CompareNoCase(composed.c_str()) == 0)
            return key;
    }
    return count;
}

VECTOR3 ParseColor(const CORE::STRING& text, const VECTOR3& previous) {
    const char* s = text.c_str();
    // The length is checked first, so the digit pairs at 2, 4 and 6 lie inside the text.
    // "0xFF8000" gives 1, 128/255 and 0.
    if (text.Length() == 8 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        auto pair = [s](int at) {
            return static_cast<float>(HexDigit(s[at]) * 16 + HexDigit(s[at + 1])) / 255.0f;
        };
        return VECTOR3{pair(2), pair(4), pair(6)};
    }
    int r = 0, g = 0, b = 0;
    if (std::sscanf(s, "(%d,%d,%d)", &r, &g, &b) != 3)
        return previous;
    return VECTOR3{r / 255.0f, g / 255.0f, b / 255.0f};
}

int ParseAlignment(const CORE::STRING& text) {
    // Both directions share this table, so a word such as "top" is also accepted for the
    // horizontal alignment and means 0 there.
    static constexpr struct {
        const char* word;
        int code;
    } kAlignments[] = {{"left", 0}, {"top", 0}, {"center", 1}, {"justify", 2}, {"right", 3}, {"bottom", 3}};
    for (const auto& alignment : kAlignments) {
        if (text.CompareNoCase(alignment.word) == 0)
            return alignment.code;
    }
    CONSOLE::Printf("%s: unknown alignment type", text.c_str());
    return 0;
}

UITextHolder::UITextHolder() {
    ResetStyle(style, 0.8f, 0, 1);
}

void UITextHolder::Reset() {
    caret = -1;
    text = "";
    fontName = "test";
    border = VECTOR3{0, 0, 0};
    clip = 0;
    asteriskMode = 0;
    ResetStyle(style, 0.7f, 1, 0);
}

int UITextHolder::SetParameter(const CORE::STRING& name, const any2& value, const CORE::STRING& prefix,
                               const CORE::STRING& suffix) {
    style.deferred = 0;
    const int key = FindComposedKey(name, prefix, suffix, kTextKeys, KEY_COUNT);
    // Testing the type here means the cast below cannot throw.
    if (key == KEY_COUNT || value.type() != typeid(CORE::STRING))
        return 0;
    const CORE::STRING value_ = any2_cast<CORE::STRING>(value);
    const char* s = value_.c_str();
    switch (key) {
        case FONT:
            fontName = value_;
            // Without this Draw would go on using the old font, because it looks up fontName only
            // when the style has no font.
            style.font.Release();
            break;
        case TEXT:
            text = value_;
            break;
        case FONTSIZE:
            style.size = static_cast<float>(std::atof(s));
            break;
        case FONTASPECT:
            style.aspect = static_cast<float>(std::atof(s));
            break;
        case COLOR: {
            // The current colour is passed as the fallback, so an unreadable text leaves it
            // unchanged.
            const VECTOR3 rgb = ParseColor(value_, VECTOR3{style.red, style.green, style.blue});
            style.red = rgb.x;
            style.green = rgb.y;
            style.blue = rgb.z;
            break;
        }
        case ALPHA:
            style.alpha = static_cast<float>(std::atof(s));
            break;
        case HALIGNMENT:
            style.horizontal = ParseAlignment(value_);
            break;
        case VALIGNMENT:
            style.vertical = ParseAlignment(value_);
            break;
        case BORDER:
            std::sscanf(s, "(%f,%f,%f)", &border.x, &border.y, &border.z);
            break;
        case CLIP:
            clip = std::atoi(s);
            break;
        case MAXCHARS:
            maxChars = std::atoi(s);
            break;
        case ASTERISKMODE:
            asteriskMode = std::atoi(s);
            break;
        // Only FIXEDSIZE arrives here; a new key needs its own case or it would be written to
        // fixedSize.
        default:
            style.fixedSize = std::atoi(s);
            break;
    }
    return 1;
}

CORE::STRING UITextHolder::ShownText() {
    // The stars match the text's length, so caret and firstShown mean the same positions in both.
    CORE::STRING shown = asteriskMode ? CORE::STRING('*', text.Length()) : text;
    if (caret > shown.Length())
        caret = shown.Length();
    // A negative caret means that no caret is shown; the text is then returned whole, whatever
    // maxChars says.
    if (caret < 0)
        return shown;
    int mark = caret;
    if (maxChars > 0) {
        // The start moves only when the caret leaves the shown part, and is kept between calls.
        // For "abcdefghij" with maxChars 5, firstShown 0 and caret 8, firstShown becomes 3 and the
        // result is "defgh^c;ij".
        if (caret < firstShown)
            firstShown = caret;
        if (firstShown + maxChars < caret)
            firstShown = caret - maxChars;
        if (firstShown > 0) {
            shown = shown.MidToEnd(firstShown);
            mark = caret - firstShown;
        }
    }
    return shown.Left(mark) + "^c;" + shown.MidToEnd(mark);
}

void UITextHolder::Draw(const MATRIX4& m, float) {
    if (!style.font) {
        const int index = RENDER_TEXT::FindOrLoadFont(fontName, false);
        // A negative index leaves the font empty, so the next draw tries again.
        if (index >= 0)
            style.font = RENDER_TEXT::FontAt(index);
    }
    const VECTOR3 topLeft = TransformPoint(VECTOR3{border.x - 1, 1 - border.y, 0}, m);
    const VECTOR3 bottomRight = TransformPoint(VECTOR3{1 - border.x, border.y - 1, 0}, m);
    // The rectangle has a single depth, taken from the top-left corner.
    const RENDER_TEXT::TEXT_RECT rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, topLeft.z};
    RENDER_TEXT::DrawTextInRect(ShownText().c_str(), rect, style);
}

}  // namespace GUI
