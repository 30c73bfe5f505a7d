#pragma once

// Push buttons: BUTTON (a static text with a raised or sunk border, Enter and
// Space click it when it is a tab stop), the two mouse-reaction forms
// (clicking on release over the pressed button, or on the press), and
// BUTTON_TEXTURED with a picture, font and text colour for each state
// (pressed > not active > lit > normal).

#include <cstdint>

#include "dialogs/static_text.h"

namespace UI {

class BUTTON : public STATIC_TEXT {
public:
    explicit BUTTON(int registerIt);
    BUTTON(const RECT& rect, int registerIt);
    explicit BUTTON(const char* controlName);

    int OnKeyDown(int code, int isKey) override;
    void DrawBorder() override;
    int IsPressable() const override { return 1; }
    int IsTabStop() const override { return 1; }
    // Nonzero to go on.
    virtual int OnClick() { return 1; }

    std::uint32_t darkColour = 0xFF000000u;
    std::uint32_t middleColour = 0xFF808080u;
    std::uint32_t lightColour = 0xFFFFFFFFu;
    VALUET<bool> valueHolder;

protected:
    // OnClick, then OnChanged when it went on.
    int Click();

private:
    void Init();
};

class BUTTON_UP_REACTION : public BUTTON {
public:
    using BUTTON::BUTTON;
    // Built in code: its black border one unit thick.
    explicit BUTTON_UP_REACTION(int linked);
    int OnLeftButtonUp(int x, int y) override;
};

class BUTTON_DOWN_REACTION : public BUTTON {
public:
    using BUTTON::BUTTON;
    int OnLeftButtonDown(int x, int y) override;
};

class BUTTON_TEXTURED : public BUTTON {
public:
    explicit BUTTON_TEXTURED(int registerIt);
    BUTTON_TEXTURED(const RECT& rect, int registerIt);
    explicit BUTTON_TEXTURED(const char* controlName);

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void DrawBackgroundTexture() override;
    void Enable(int flag) override;
    int OnMouseEnter(int x, int y) override;
    int OnMouseLeave(int x, int y) override;
    int GetFontNumber() const override;
    int GetTextColorNumber() const override;
    int GetTextWidth(const char* text) const override;
    int GetTextHeight() const override;

    TEXTURE_DESC pressedTexture;
    TEXTURE_DESC notActiveTexture;
    TEXTURE_DESC litTexture;
    int pressedTextColour = -1;
    int notActiveTextColour = -1;
    int litTextColour = -1;
    int pressedFont = -1;
    int notActiveFont = -1;
    int litFont = -1;
    int lit = 0;

private:
    void Init();
    // The state's value when set (not -1), by priority, else the normal one.
    int ByState(int pressedValue, int notActiveValue, int litValue, int normal) const;
};

class BUTTON_TEXTURED_UP_REACTION : public BUTTON_TEXTURED {
public:
    using BUTTON_TEXTURED::BUTTON_TEXTURED;
    int OnLeftButtonUp(int x, int y) override;
};

class BUTTON_TEXTURED_DOWN_REACTION : public BUTTON_TEXTURED {
public:
    using BUTTON_TEXTURED::BUTTON_TEXTURED;
    int OnLeftButtonDown(int x, int y) override;
};

}  // namespace UI
