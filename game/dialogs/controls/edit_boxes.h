#pragma once

// One-line text entry: SIMPLE_EDIT_BOX appends and removes at the end of
// its text; EDIT_BOX adds a caret inside the text, horizontal scrolling,
// mouse placement and input-method composition (Japanese setting). The
// digital forms take only the typed digits. Escape restores the text of the
// moment the box took the focus; every end of an edit (Enter, Escape, a
// click elsewhere) raises OnChanged through the focus loss. Input beyond
// the maximum length is dropped before it is stored.

#include <cstdint>

#include "dialogs/static_text.h"

namespace UI {

class SIMPLE_EDIT_BOX : public STATIC_TEXT {
public:
    explicit SIMPLE_EDIT_BOX(int registerIt);
    SIMPLE_EDIT_BOX(const RECT& rect, int registerIt);
    explicit SIMPLE_EDIT_BOX(const char* controlName);

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void Draw() override;
    int OnKeyDown(int code, int isKey) override;
    int OnSetFocus() override;
    int OnKillFocus() override;
    int WantsKeyboard() const override { return 1; }
    void SetAlignment(int) override {}
    virtual int IsCharAllowed(int) const { return 1; }

    int maxLength = 0;
    int caretColour = 7;
    int caretWidth = 3;
    std::uint32_t caretBlinkTime = 500;
    int rightHalf = 0;
    VALUET<CORE::STRING> valueHolder;
    CORE::STRING savedText;
    std::uint32_t focusTime = 0;

protected:
    // The caret's blink phase: shown in even half-periods since the focus
    // time (renewed by every caret move).
    bool CaretPhaseShown() const;
    void DrawCaret(int x, int boxTop, int boxBottom) const;
    int CaretUnits() const;
    // Asks the dialog to take the focus away; 0 when it was refused.
    int GiveUpFocus();

private:
    void Init();
};

class SIMPLE_DIGITAL_EDIT_BOX : public SIMPLE_EDIT_BOX {
public:
    using SIMPLE_EDIT_BOX::SIMPLE_EDIT_BOX;
    int IsCharAllowed(int code) const override { return code >= '0' && code <= '9' ? 1 : 0; }
};

class EDIT_BOX : public SIMPLE_EDIT_BOX {
public:
    using SIMPLE_EDIT_BOX::SIMPLE_EDIT_BOX;

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void Draw() override;
    int OnLeftButtonDown(int x, int y) override;
    int OnKeyDown(int code, int isKey) override;
    int OnSetFocus() override;
    int OnKillFocus() override;
    int IsRepeatKey(int code) const override;
    void SetText(const char* text) override;
    int OnImeStartComposition() override;
    int OnImeChangeComposition(const char* text, int cursor) override;
    int OnImeFinishComposition(const char* text) override;
    int OnImeCancelComposition() override;

    // The caret after the last character, the end shown (the End key).
    void MoveCaretToEnd();
    // The byte index of the last character shown from the scroll offset.
    int LastVisible() const;
    // The scroll offset at which the character at index is the last shown.
    void ScrollToShow(int index);

    int scroll = 0;
    int caret = 0;
    int savedScroll = 0;
    int savedCaret = 0;
    int composing = 0;
    CORE::STRING textBeforeComposition;
    CORE::STRING compositionString;
    int compositionStart = 0;
    int scrollAtCompositionStart = 0;
    int compositionCursor = 0;
    int compositionColour = 1;
    int neverConvert = 0;
    int onlySingleByte = 0;

private:
    struct AREA {
        int left, top, right, bottom;
    };
    AREA TextArea() const;
    int Width(int from, int to) const;
    int KeyCode(int code);
    int TypedChar(int code);
    void Renew();
};

class DIGITAL_EDIT_BOX : public EDIT_BOX {
public:
    using EDIT_BOX::EDIT_BOX;
    int IsCharAllowed(int code) const override { return code >= '0' && code <= '9' ? 1 : 0; }
};

}  // namespace UI
