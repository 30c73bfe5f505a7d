#pragma once

// The text label: a bordered control with a caption drawn in a numbered
// font and palette colour, aligned left (with an indent), right or centred,
// vertically centred, cut when too long. Captions are drawn as text, never
// used as a format.

#include <cstdint>

#include "dialogs/control.h"
#include "dialogs/value.h"

namespace UI {

// The font number text controls start with (2 on screens lower than 260
// pixels, else 1).
int& DefaultDialogFontNumber();

class STATIC_TEXT : public BORDERED_CONTROL {
public:
    explicit STATIC_TEXT(int registerIt);
    STATIC_TEXT(const RECT& rect, int registerIt);
    explicit STATIC_TEXT(const char* controlName);

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void Draw() override;
    int GetTextAreaWidth() const override;

    virtual int GetFontNumber() const { return fontNumber; }
    virtual int GetTextColorNumber() const { return textColour; }
    // The units the text needs: its width + the indent (left alignment) +
    // the border + 7.
    virtual int GetTextWidth(const char* text) const;
    virtual int GetTextHeight() const;
    virtual void SetText(const char* text) { this->text = text; }
    virtual void SetAlignment(int code) { alignment = code; }

    CORE::STRING GetText() const { return text; }
    CORE::STRING GetTrimmedText() const;

    int alignment = kAlignLeft;
    int fontNumber = 1;
    int textColour = 0;
    int indent = 0;
    CORE::STRING text;
    VALUET<CORE::STRING> valueHolder;

protected:
    // The text width and height for one font number.
    int TextWidthWithFont(int font, const char* text) const;
    int TextHeightWithFont(int font) const;

private:
    void Init();
};

}  // namespace UI
