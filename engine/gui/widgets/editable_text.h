#pragma once

// One-line text entry: a static text that takes the keyboard focus, shows a
// caret while focused, edits on typed characters and ends an edit with
// Enter (confirm, "onEditConfirmed") or Escape (the text from when the focus
// came is put back, "onEditCancelled"). The typed text is kept in the
// parameter "text0". The chat line leaves the arrow keys to its host.

#include "gui/widgets/static_texts.h"

namespace GUI {

// Character codes of keys without a character, as the console passes them.
inline constexpr int kCodeBackspace = 8;
inline constexpr int kCodeLeft = 257;
inline constexpr int kCodeRight = 258;
inline constexpr int kCodeUp = 259;
inline constexpr int kCodeDown = 260;
inline constexpr int kCodeEnd = 261;
inline constexpr int kCodePageDown = 262;
inline constexpr int kCodePageUp = 263;
inline constexpr int kCodeHome = 264;
inline constexpr int kCodeDelete = 265;

// Key codes of OnKey (low 8 bits).
inline constexpr int kKeyEscape = 1;
inline constexpr int kKeyEnter = 28;

class UIEditableText : public UIStaticText {
public:
    using UIStaticText::UIStaticText;

    CORE::STRING GetTypeName() const override { return "GUI_EDITABLETEXT8"; }
    UIWND* Clone() const override { return new UIEditableText(*this); }
    int IsMouseControl() override { return 1; }
    int IsKeyboardControl() override { return 1; }
    CORE::STRING GetButtonName() const override { return "mouse0"; }
    void Draw(const MATRIX4& m, float opacity) override {
        clicked = 0;
        holder.Draw(m, opacity);
    }
    void SetMousePoint(const VECTOR3& p) override { mousePoint = p; }
    void OnClick() override { clicked = 1; }
    void OnSetFocus() override;
    void OnKillFocus() override;
    int OnChar(int code) override;
    int OnKey(int key, unsigned modifiers, int released) override;

    CORE::STRING savedText;
    // 1000: the first focus puts the caret at the end of the text.
    int savedCaret = 1000;
    VECTOR3 mousePoint{0, 0, 0};
    int clicked = 0;
};

class UIChatEditableText : public UIEditableText {
public:
    using UIEditableText::UIEditableText;

    CORE::STRING GetTypeName() const override { return "GUI_CHAT_EDITABLETEXT8"; }
    UIWND* Clone() const override { return new UIChatEditableText(*this); }
    // The arrows answer 0 unchanged; the rest edits as the editable text.
    int OnChar(int code) override;
};

}  // namespace GUI
