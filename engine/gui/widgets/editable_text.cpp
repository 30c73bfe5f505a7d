/*
 * Edits the text of the inherited holder at a caret that is -1 while the window has no focus.
 * Gaining focus copies the text for Escape to restore, and losing it keeps the caret for the next
 * time. A taken character code changes local copies of text and caret, which are stored together
 * at the end.
 */
#include "gui/widgets/editable_text.h"

namespace GUI {

void UIEditableText::OnSetFocus() {
    holder.caret = savedCaret;
    savedText = holder.text;
}

void UIEditableText::OnKillFocus() {
    savedCaret = holder.caret;
    holder.caret = -1;
}

int UIEditableText::OnChar(int code) {
    CORE::STRING t = holder.text;
    int c = holder.caret;
    if (code == kCodeBackspace) {
        // At position 0 nothing changes, but the key is still taken.
        if (c > 0 && c <= t.Length())
            t.Delete(--c);
    } else if (code >= 32 && code <= 122) {
        // The first focus brings caret 1000, which is pulled back to the length: with "abc" the
        // character goes in at 3 and the caret ends at 4.
        c = std::max(0, std::min(c, t.Length()));
        t.Insert(c++, static_cast<char>(code));
    } else if (code == kCodeLeft) {
        --c;
    } else if (code == kCodeRight) {
        ++c;
    } else if (code == kCodeEnd) {
        c = t.Length();
    } else if (code == kCodeHome) {
        c = 0;
    } else if (code == kCodeDelete) {
        if (c >= 0 && c < t.Length())
            t.Delete(c);
    } else if (code != kCodeUp && code != kCodeDown) {
        return 0;
    }
    holder.caret = std::max(0, std::min(c, t.Length()));
    StoreAndApply(*this, "text0", t);
    return 1;
}

int UIEditableText::OnKey(int key, unsigned modifiers, int released) {
    if (modifiers != 0)
        return 0;
    const int low = key & 0xFF;
    if (low != kKeyEscape && low != kKeyEnter)
        return 0;
    // The press only answers 1; the edit ends on the release.
    if (!released)
        return 1;
    ClearKeyboardFocus();
    if (low == kKeyEnter) {
        savedText = holder.text;
        FireEvent("onEditConfirmed", 1);
    } else {
        StoreAndApply(*this, "text0", savedText);
        FireEvent("onEditCancelled", 1);
    }
    return 1;
}

int UIChatEditableText::OnChar(int code) {
    if (code >= kCodeLeft && code <= kCodeDown)
        return 0;
    return UIEditableText::OnChar(code);
}

}  // namespace GUI
