/*
 * Measures, trims and draws a text label and fills its fields from a control description. The
 * constructors all end in Init, which gives the label its starting font; ReadKey then overrides
 * single fields and passes unknown keys to the bordered control. Measuring and drawing ask for the
 * font through the virtual getter, so a subclass that changes font with its state gets matching
 * sizes. Draw lets the base paint first and then puts the text inside the border.
 */
#include "dialogs/static_text.h"

#include <cstring>
#include <string>

#include "dialogs/units.h"
#include "files/fatal_report.h"

namespace UI {
namespace {

bool Is(const char* key, const char* name) {
    return strcasecmp(key, name) == 0;
}

}  // namespace

// Returned by reference so that callers can change it. A label copies the value when it is made,
// so a later change reaches only labels made afterwards.
int& DefaultDialogFontNumber() {
    static int font = 1;
    return font;
}

STATIC_TEXT::STATIC_TEXT(int registerIt) : BORDERED_CONTROL(registerIt) {
    Init();
}

STATIC_TEXT::STATIC_TEXT(const RECT& rect, int registerIt) : BORDERED_CONTROL(rect, registerIt) {
    Init();
}

STATIC_TEXT::STATIC_TEXT(const char* controlName) : BORDERED_CONTROL(controlName) {
    Init();
}

void STATIC_TEXT::Init() {
    fontNumber = DefaultDialogFontNumber();
}

int STATIC_TEXT::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                         DEFINE_TABLE& defines) {
    if (Is(key, "TextString")) {
        // A missing argument counts as empty text. The string is a writable copy because the
        // carets are replaced in place, and the argument itself must stay as it was read.
        std::string value = args[0] != nullptr ? args[0] : "";
        ReplaceCaretsWithSpaces(value.data());
        SetText(value.c_str());
    } else if (Is(key, "Alignment")) {
        const char* word = args[0] != nullptr ? args[0] : "";
        if (Is(word, "AL_LEFT"))
            SetAlignment(kAlignLeft);
        else if (Is(word, "AL_RIGHT"))
            SetAlignment(kAlignRight);
        else if (Is(word, "AL_CENTER"))
            SetAlignment(kAlignCenter);
        else
            GAME::FatalError("Unknown parameter after directive \"Alignment\"");
    } else if (Is(key, "FontNumber")) {
        fontNumber = ArgInt(args[0]);
    } else if (Is(key, "TextColorNumber")) {
        textColour = ArgInt(args[0]);
    } else if (Is(key, "IndentUnits")) {
        indent = ArgInt(args[0]);
    } else {
        // Returning the base's answer lets a key unknown here still be handled, or refused,
        // further up.
        return BORDERED_CONTROL::ReadKey(key, args, reader, defines);
    }
    return 1;
}

int STATIC_TEXT::TextWidthWithFont(int font, const char* value) const {
    return UI::GetTextWidth(font, value) + (alignment == kAlignLeft ? indent : 0) + GetThicknessUnitsY() + 7;
}

int STATIC_TEXT::TextHeightWithFont(int font) const {
    if (thickness != 0)
        return GetFontHeight(font) + GetThicknessUnitsX() + 8;
    return GetFontHeight(font) + 3;
}

int STATIC_TEXT::GetTextWidth(const char* value) const {
    return TextWidthWithFont(GetFontNumber(), value);
}

int STATIC_TEXT::GetTextHeight() const {
    return TextHeightWithFont(GetFontNumber());
}

// The text keeps 2 units clear of each side. With no offset between client and screen, a
// left-aligned label from 100 to 300 with indent 10 gets (300 - 2) - (100 + 2) - 10 = 186.
int STATIC_TEXT::GetTextAreaWidth() const {
    const RECT r = GetRect();
    return (ClientToScreenX(r.right) - 2) - (ClientToScreenX(r.left) + 2) -
           (alignment == kAlignLeft ? indent : 0);
}

CORE::STRING STATIC_TEXT::GetTrimmedText() const {
    std::string value = text.c_str();
    std::size_t end = value.size();
    // Blanks go from the end first, and the front loop then stops at that end, so a text of blanks
    // alone gives an empty string. "  hi " ends at 4, begins at 2 and gives "hi".
    while (end > 0 && value[end - 1] == ' ') {
        // A blank that is the trail byte of a double-byte character ends it.
        if (JapaneseMode() && end >= 2 && IsLeadByte(static_cast<unsigned char>(value[end - 2])))
            break;
        --end;
    }
    std::size_t begin = 0;
    while (begin < end && value[begin] == ' ') ++begin;
    return CORE::STRING(value.substr(begin, end - begin).c_str());
}

void STATIC_TEXT::Draw() {
    BORDERED_CONTROL::Draw();
    const RECT r = GetRect();
    // The indent added here is the one the area width leaves out, so the right limit stays at the
    // right edge less 2 whatever the indent.
    const int x = ClientToScreenX(r.left) + 2 + (alignment == kAlignLeft ? indent : 0);
    int boxTop = ClientToScreenY(r.top);
    int boxBottom = ClientToScreenY(r.bottom);
    if (thickness != 0) {
        boxTop += 3;
        boxBottom -= 2;
    }
    DrawTextInRect(GetFontNumber(), GetTextColorNumber(), x, boxTop, text.c_str(), x + GetTextAreaWidth(),
                   boxBottom, alignment);
    RequestRedraw(0);
}

}  // namespace UI
