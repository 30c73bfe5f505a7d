/*
 * Edits one line of text as plain state: key, character, mouse and menu handlers change the text,
 * caret and selection, and their answers tell the owner what to do. Each text change goes through
 * SetText, which filters, measures and clamps in that order, because the caret and the hit test
 * read the measured boundaries. A typed key takes two steps: OnKeyDown deletes the selection, then
 * OnChar inserts the character.
 */
#include "base/types/win_edit_line.h"

#include <algorithm>

namespace OTI {

namespace {

CLIPBOARD* g_clipboard = nullptr;

// Without the editors' font, every character is 7 pixels wide.
int DefaultWidth(unsigned char) {
    return 7;
}
// Shared by all edit lines. A change measures nothing again: a line keeps its old boundaries until
// its next SetText or Place.
WinEditLine::CHARACTER_WIDTH g_width = &DefaultWidth;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Keys that type a character: '0' to 'Z', space, and the OEM keys 166 to 229.
bool IsCharacterKey(int key) {
    return key == VK::kSpace || (key >= '0' && key <= 'Z') || (key >= 166 && key <= 229);
}

}  // namespace

CLIPBOARD& SystemClipboard();

CLIPBOARD& GetClipboard() {
    return g_clipboard != nullptr ? *g_clipboard : SystemClipboard();
}

void SetClipboard(CLIPBOARD* clipboard) {
    g_clipboard = clipboard;
}

void WinEditLine::SetCharacterWidth(CHARACTER_WIDTH measure) {
    g_width = measure != nullptr ? measure : &DefaultWidth;
}

void WinEditLine::Place(int mode, int x, int y, int width, int height) {
    mode_ = mode;
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    SetText(text_);
}

// Drops what the number mode forbids. MODE_INTEGER turns "-12.5" into "-125"; MODE_DECIMAL turns
// "1,2.3" into "1.23", as the comma becomes the point and the second point goes.
void WinEditLine::Filter() {
    if (mode_ != MODE_INTEGER && mode_ != MODE_DECIMAL)
        return;
    // The decimal point is always the C locale's '.'.
    CORE::STRING kept;
    bool point = false;
    const int length = Length();
    for (int i = 0; i < length; ++i) {
        char c = text_[i];
        if (mode_ == MODE_DECIMAL && c == ',')
            c = '.';
        // The index is that of the unfiltered text, so "a-5" loses its minus and becomes "5".
        bool keep = IsDigit(c) || (c == '-' && i == 0);
        if (mode_ == MODE_DECIMAL && c == '.' && !point)
            keep = point = true;
        if (keep)
            kept += c;
        else if (caret_ > 0)
            --caret_;
    }
    text_ = kept;
}

// Entry i is where character i starts, and the extra last entry is where the text ends: "abc" at 7
// pixels each gives 0, 7, 14, 21.
void WinEditLine::Measure() {
    const int length = Length();
    boundaries_.Resize(length + 1);
    boundaries_[0] = 0;
    for (int i = 0; i < length; ++i)
        boundaries_[i + 1] = boundaries_[i] + g_width(static_cast<unsigned char>(text_[i]));
}

void WinEditLine::SetText(const CORE::STRING& text) {
    text_ = text;
    Filter();
    Measure();
    const int length = Length();
    // A shorter text could leave indexes past the end, where boundaries_ has no entry.
    firstVisible_ = std::min(firstVisible_, length);
    selectionStart_ = std::min(selectionStart_, length);
    selectionEnd_ = std::min(selectionEnd_, length);
    anchor_ = std::min(anchor_, length);
    if (caret_ > length) {
        caret_ = length;
        UpdateCaret();
    }
    if (caret_ < 0 || firstVisible_ < 0 || selectionStart_ < 0 || selectionEnd_ < 0)
        caret_ = firstVisible_ = selectionStart_ = selectionEnd_ = 0;
}

int WinEditLine::CaretX() const {
    return x_ + boundaries_[caret_] - boundaries_[firstVisible_] + 2;
}

// Scrolls one character at a time. A caret on the first visible character is drawn at x_ + 2,
// inside the 4-pixel margin, so the second loop shows one more character before it, if there is
// one.
void WinEditLine::UpdateCaret() {
    const int length = Length();
    while (CaretX() >= x_ + width_ - 4 && firstVisible_ < length) ++firstVisible_;
    while (CaretX() < x_ + 4 && firstVisible_ > 0) --firstVisible_;
}

bool WinEditLine::Inside(int x, int y) const {
    return x >= x_ && x < x_ + width_ && y >= y_ && y < y_ + height_;
}

// Picks the last boundary drawn at least 2 pixels left of x. Unscrolled with 7-pixel characters,
// 18 pixels into the field gives 2, since 14 + 2 <= 18 - 2. Left of the field it answers the first
// visible index.
int WinEditLine::CharacterAt(int x) const {
    int index = firstVisible_;
    for (int i = firstVisible_; i <= Length(); ++i) {
        const int drawn = x_ + boundaries_[i] - boundaries_[firstVisible_] + 2;
        if (drawn <= x - 2)
            index = i;
    }
    return index;
}

void WinEditLine::SelectAll() {
    anchor_ = selectionStart_ = 0;
    selectionEnd_ = Length();
}

void WinEditLine::CollapseSelection() {
    selectionStart_ = selectionEnd_ = caret_;
}

// Needs the focus. The ends are sorted because a selection made leftwards has its start after its
// end. With 2 to 5 selected, a caret at 5 moves to 2.
void WinEditLine::DeleteSelection() {
    if (!focus_ || !HasSelection())
        return;
    const int start = std::min(selectionStart_, selectionEnd_);
    const int end = std::max(selectionStart_, selectionEnd_);
    text_.Delete(start, end - start);
    if (caret_ > start)
        caret_ = std::max(start, caret_ - (end - start));
    anchor_ = selectionStart_ = selectionEnd_ = caret_;
    SetText(text_);
}

void WinEditLine::Copy() {
    const int start = std::min(selectionStart_, selectionEnd_);
    const int end = std::max(selectionStart_, selectionEnd_);
    GetClipboard().SetText(text_.Mid(start, end - start));
}

int WinEditLine::Paste() {
    CLIPBOARD& clipboard = GetClipboard();
    CORE::STRING pasted;
    // Reading comes before deleting, so an empty or failing clipboard leaves the selection in
    // place.
    if (!clipboard.HasText() || !clipboard.GetText(pasted))
        return kHandled;
    DeleteSelection();
    // Pasted text passes the same filter as typed text; the caret stays.
    SetText(text_.Left(caret_) + pasted + text_.MidToEnd(caret_));
    return kChanged;
}

int WinEditLine::OnSetFocus() {
    // A key released while the focus is elsewhere sends no key-up here, so both flags start clear.
    shift_ = control_ = false;
    focus_ = true;
    caret_ = Length();
    SelectAll();
    UpdateCaret();
    return 0;
}

int WinEditLine::OnKillFocus() {
    CollapseSelection();
    shift_ = control_ = false;
    focus_ = false;
    return kChanged;
}

int WinEditLine::OnKeyDown(int key) {
    if (!focus_)
        return 0;
    int answer = 0;
    const bool characterKey = IsCharacterKey(key);
    if (key == VK::kBack || key == VK::kDelete) {
        if (HasSelection()) {
            DeleteSelection();
        } else if (key == VK::kBack && caret_ > 0) {
            text_.Delete(--caret_, 1);
            SetText(text_);
        } else if (key == VK::kDelete && caret_ < Length()) {
            text_.Delete(caret_, 1);
            SetText(text_);
        }
        answer = kChanged;
    } else if (key == VK::kShift) {
        // Shift fixes the anchor at the caret: from 5, Left then gives a selection with start 5
        // and end 4.
        anchor_ = caret_;
        CollapseSelection();
        shift_ = true;
    } else if (key == VK::kControl) {
        control_ = true;
    } else if (key == VK::kHome) {
        caret_ = 0;
    } else if (key == VK::kEnd) {
        caret_ = Length();
    } else if (key == VK::kLeft) {
        caret_ = std::max(0, caret_ - 1);
    } else if (key == VK::kRight) {
        caret_ = std::min(Length(), caret_ + 1);
    } else if (control_ && key == 'C') {
        // The shortcuts must be tested before the character branch: C, V and X are character keys
        // too, and the selection would be deleted before Copy reads it.
        Copy();
    } else if (control_ && key == 'V') {
        answer = Paste();
    } else if (control_ && key == 'X') {
        Copy();
        DeleteSelection();
        answer = kChanged;
    } else if (characterKey && HasSelection()) {
        DeleteSelection();
    }
    // Control alone keeps the selection, so that Ctrl+C copies it.
    if (answer != kChanged && key != VK::kControl) {
        if (shift_ && !characterKey) {
            selectionStart_ = anchor_;
            selectionEnd_ = caret_;
        } else {
            CollapseSelection();
        }
    }
    UpdateCaret();
    return answer;
}

int WinEditLine::OnKeyUp(int key) {
    if (key == VK::kShift)
        shift_ = false;
    else if (key == VK::kControl)
        control_ = false;
    return 0;
}

// In a number mode, an 'x' typed after "12" is dropped by Filter, which takes the caret from 2 to
// 1; the step after SetText returns it to 2.
int WinEditLine::OnChar(int code) {
    // Codes below 32 are control characters, such as the 3 that Windows sends for Ctrl+C, and
    // insert nothing.
    if (focus_ && code >= 32) {
        CollapseSelection();
        text_.Insert(caret_, static_cast<char>(code));
        SetText(text_);
        caret_ = std::min(caret_ + 1, Length());
        CollapseSelection();
        UpdateCaret();
    }
    // Every character answers a change, so Enter commits the value.
    return kChanged;
}

int WinEditLine::OnLeftButtonDown(int x, int y) {
    if (!Inside(x, y))
        return 0;
    // The first click only takes the focus and selects everything; the next one places the caret
    // and starts a drag.
    if (!focus_)
        return OnSetFocus(), kHandled;
    captured_ = true;
    caret_ = anchor_ = selectionStart_ = selectionEnd_ = CharacterAt(x);
    UpdateCaret();
    return kHandled;
}

int WinEditLine::OnMouseMove(int x, int) {
    if (!captured_)
        return 0;
    caret_ = CharacterAt(x);
    selectionStart_ = anchor_;
    selectionEnd_ = caret_;
    UpdateCaret();
    return kHandled;
}

int WinEditLine::OnLeftButtonUp() {
    captured_ = false;
    return kHandled;
}

WinEditLine::EDIT_MENU WinEditLine::EditMenu() {
    const bool selection = HasSelection();
    // Empty text counts as wholly selected, which disables Select All.
    const bool everything =
        std::min(selectionStart_, selectionEnd_) == 0 && std::max(selectionStart_, selectionEnd_) == Length();
    return EDIT_MENU{{{kCut, "Cut", 4171, selection},
                      {kCopy, "Copy", 4172, selection},
                      {kPaste, "Paste", 4173, GetClipboard().HasText()},
                      {kDelete, "Delete", 4184, selection},
                      {0, "", 0, false},
                      {kSelectAll, "Select All", 4233, !everything}}};
}

int WinEditLine::OnRightButtonUp(int x, int y) {
    if (!Inside(x, y))
        return 0;
    if (!focus_)
        OnSetFocus();
    menuOpen_ = true;
    const int command = menuShow_ ? menuShow_(EditMenu()) : 0;
    menuOpen_ = false;
    return command != 0 ? OnCommand(command) : kHandled;
}

int WinEditLine::OnCommand(int command) {
    switch (command) {
        case kCut:
            Copy();
            DeleteSelection();
            return kChanged;
        case kCopy:
            Copy();
            return kHandled;
        case kPaste:
            return Paste();
        case kSelectAll:
            SelectAll();
            return kHandled;
        case kDelete:
            DeleteSelection();
            return 0;
        default:
            return 0;
    }
}

}  // namespace OTI
