/*
 * Edits a text over several wrapped lines, by keys, by characters or by an input method's
 * composition. The text is a byte string, while the caret and line bounds count characters, so
 * ByteOf translates before each access to bytes. Draw drives the rest: it fires due key repeats,
 * clamps the caret, wraps the text into lines_ and paints the rows around the caret. The line
 * starts that Layout leaves behind are what the line up and down moves use, so those follow the
 * last layout. Commit, Cancel and loss of focus each set endReason before they call OnChanged.
 */
#include "dialogs/controls/multiline_edit_box.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dialogs/dialog.h"
#include "dialogs/drawing.h"
#include "dialogs/static_text.h"
#include "dialogs/text/multibyte_text.h"
#include "dialogs/toolkit_host.h"
#include "dialogs/units.h"

namespace UI {

namespace {

// The characters of the first bytes of text (double-byte characters count once).
int CountChars(const char* text, int bytes) {
    int count = 0;
    // A length of 0 ends the count early, so bytes may exceed the text. A character that begins
    // before the limit counts even if it reaches past it.
    for (int at = 0; at < bytes;) {
        const int n = MbCharLength(text + at);
        if (n == 0)
            break;
        at += n;
        ++count;
    }
    return count;
}

// The byte offset of every character and, last, the text's length.
CORE::ARRAY<int> CharOffsets(const char* text) {
    CORE::ARRAY<int> offsets;
    int at = 0;
    for (int n = MbCharLength(text); n > 0; n = MbCharLength(text + at)) {
        offsets.Add(at);
        at += n;
    }
    // The extra entry lets callers take a character's size as offsets[c + 1] - offsets[c]. Empty
    // text gives the single entry 0, hence zero characters.
    offsets.Add(at);
    return offsets;
}

bool InSet(const char* set, int code) {
    // strchr would find the terminator for code 0, and a code above 255 would be cut down to a
    // char and could match by chance.
    return code > 0 && code < 256 && std::strchr(set, code) != nullptr;
}

}  // namespace

// ---- EDIT_CARET ----

EDIT_CARET::EDIT_CARET(CONTROL* owner) : SUB_CONTROL<CONTROL>(owner) {
    colour = 0x5F000000u;
}

void EDIT_CARET::Draw() {
    // Odd blink periods hide the caret: with a blinkTime of 500 it shows for 0 to 499 ms after
    // blinkStart and is hidden for 500 to 999. Resetting blinkStart therefore makes it visible at
    // once; a blinkTime of 0 or less stops the blinking.
    if (blinkTime > 0 &&
        ((Host().Milliseconds() - blinkStart) / static_cast<std::uint32_t>(blinkTime)) % 2 == 1)
        return;
    FillRect(colour, ScreenRect());
}

// ---- EDIT_BOX_::REPEATER ----

void EDIT_BOX_::REPEATER::Hold(int code, std::uint32_t now) {
    // A lastRepeat of 0 marks a key that has not repeated yet, so Run applies the first delay to
    // it.
    keys.Add(KEY_TIME{code, now, 0});
}

void EDIT_BOX_::REPEATER::Release(int code) {
    // Goes backwards so that erasing does not shift entries still to be checked; duplicates of the
    // code go too.
    for (int i = keys.Count() - 1; i >= 0; --i)
        if (keys[i].code == code)
            keys.Erase(i);
}

void EDIT_BOX_::REPEATER::Run() {
    const std::uint32_t now = Host().Milliseconds();
    // The handler may empty the list (a commit gives up the focus).
    for (int i = 0; i < keys.Count(); ++i) {
        // Works on a copy and stores lastRepeat before the call, since keys[i] may be gone when
        // OnKeyDown returns.
        const KEY_TIME key = keys[i];
        const std::uint32_t since = key.lastRepeat != 0 ? key.lastRepeat : key.pressed;
        const int wait = key.lastRepeat != 0 ? owner->repeatInterval : owner->firstRepeatDelay;
        // The unsigned difference stays right when the millisecond counter wraps, and a negative
        // wait counts as 0 instead of a huge delay. With a delay of 400 and an interval of 50, a
        // key pressed at 1000 repeats from 1400 and then from 1450, at most once per Run.
        if (now - since < static_cast<std::uint32_t>(std::max(wait, 0)))
            continue;
        keys[i].lastRepeat = now;
        // Tells OnKeyDown not to enter the key into the list a second time.
        owner->generatingRepeat = 1;
        owner->OnKeyDown(key.code, 1);
        owner->generatingRepeat = 0;
    }
}

// ---- EDIT_BOX_ ----

EDIT_BOX_::EDIT_BOX_(int registerIt) : BORDERED_CONTROL(registerIt) {
    Init();
}

EDIT_BOX_::EDIT_BOX_(const RECT& rect, int registerIt) : BORDERED_CONTROL(rect, registerIt) {
    Init();
}

EDIT_BOX_::~EDIT_BOX_() = default;

void EDIT_BOX_::Init() {
    // Holds a pointer, so a later change of the default font number shows in this box; the indent
    // below is measured only here.
    fontNumber = &DefaultDialogFontNumber();
    paragraphIndent = GetTextWidth(DefaultDialogFontNumber(), "     ");
    caretControl = std::make_unique<EDIT_CARET>(this);
    repeater.owner = this;
}

int EDIT_BOX_::IsOpeningChar(int code) const {
    return InSet("([{<+-*&#~^@\"", code) ? 1 : 0;
}

int EDIT_BOX_::IsClosingChar(int code) const {
    return InSet(")]}>/!$%=|;:,.?\\\"'", code) ? 1 : 0;
}

int EDIT_BOX_::CharCount() const {
    return CountChars(text.c_str(), static_cast<int>(std::strlen(text.c_str())));
}

int EDIT_BOX_::ByteOf(int charIndex) const {
    const char* s = text.c_str();
    // An index past the end yields the text's byte length, and a negative one yields 0.
    int at = 0;
    for (int i = 0; i < charIndex; ++i) {
        const int n = MbCharLength(s + at);
        if (n == 0)
            break;
        at += n;
    }
    return at;
}

void EDIT_BOX_::ClampCaret() {
    // During a composition the caret may move only within the composed piece, both ends included.
    if (composing)
        caret = std::clamp(caret, compositionStart, compositionStart + compositionLength);
    else
        caret = std::clamp(caret, 0, CharCount());
}

void EDIT_BOX_::CaretLeft() {
    --caret;
    ClampCaret();
}

void EDIT_BOX_::CaretRight() {
    ++caret;
    ClampCaret();
}

void EDIT_BOX_::CaretHome() {
    // Goes to the start of the whole text, not of the line; the clamp turns that into the
    // composition's start while one is running.
    caret = 0;
    ClampCaret();
}

void EDIT_BOX_::CaretEnd() {
    caret = CharCount();
    ClampCaret();
}

void EDIT_BOX_::CaretLineUp() {
    if (composing || currentLineStart <= 0)
        return;
    const int column = caret - currentLineStart;
    // Keeps the column, but stops at the last position before the current line. With lines
    // starting at 0 and 5, a caret at 11 has column 6 and lands on min(6, 4) = 4.
    caret = std::min(previousLineStart + column, currentLineStart - 1);
    ClampCaret();
}

void EDIT_BOX_::CaretLineDown() {
    if (composing || nextLineStart < 0)
        return;
    const int column = caret - currentLineStart;
    // On the last line but one, lineAfterNextStart is the largest int, so the character count sets
    // the limit.
    caret = std::min({nextLineStart + column, lineAfterNextStart - 1, CharCount()});
    ClampCaret();
}

void EDIT_BOX_::DeleteAtCaret() {
    // Removes the whole character behind the caret position, both bytes of a double-byte one, and
    // leaves the caret where it is. At the end of the text nothing happens.
    const int at = ByteOf(caret);
    const int n = MbCharLength(text.c_str() + at);
    if (n == 0)
        return;
    std::string value = text.c_str();
    value.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(n));
    text = value.c_str();
}

void EDIT_BOX_::Insert(int code) {
    std::string value = text.c_str();
    // maxLength limits bytes, not characters.
    if (static_cast<int>(value.size()) >= maxLength)
        return;
    ClampCaret();
    value.insert(static_cast<std::size_t>(ByteOf(caret)), 1, static_cast<char>(code));
    text = value.c_str();
    CaretRight();
}

int EDIT_BOX_::Commit() {
    // Saved first, so the committed text becomes what a later Cancel returns to. A dialog that
    // refuses to release the focus ends the commit here without OnChanged.
    savedText = text;
    if (DIALOG* dialog = GetDialog(); dialog != nullptr && dialog->KillFocus(this) == 0)
        return 0;
    // Set after KillFocus because OnKillFocus writes kFocusLost into the same field.
    endReason = kCommit;
    return OnChanged();
}

int EDIT_BOX_::Cancel() {
    endReason = kCancel;
    text = savedText;
    caret = CharCount();
    return OnChanged();
}

int EDIT_BOX_::OnKeyDown(int code, int isKey) {
    if (composing || keysSuppressed)
        return 1;
    const std::uint32_t now = Host().Milliseconds();
    // Restarts the blink period so the caret is visible while typing.
    caretControl->blinkStart = now;
    if (isKey) {
        if (!generatingRepeat)
            repeater.Hold(code, now);
        // Tested before the line break: if both use the same key, a matching qualifier commits and
        // otherwise the key breaks the line.
        if (commitEnabled && commitByKeyCode && code == commitKey && QualifierMatches(commitQualifier))
            return Commit();
        if (cancelEnabled && code == cancelKey && QualifierMatches(cancelQualifier))
            return Cancel();
        if (lineBreakEnabled && lineBreakByKeyCode && code == lineBreakKey) {
            Insert('\n');
            return 1;
        }
        switch (code) {
            case 14:
                // Without this test the caret would be clamped back to 0 and the first character
                // deleted instead of a preceding one.
                if (caret != 0) {
                    CaretLeft();
                    DeleteAtCaret();
                }
                break;
            case 83:
            case 200:
                DeleteAtCaret();
                break;
            case 71:
            case 73:
            case 191:
            case 193:
                CaretHome();
                break;
            case 72:
            case 192:
                CaretLineUp();
                break;
            case 75:
            case 194:
                CaretLeft();
                break;
            case 77:
            case 195:
                CaretRight();
                break;
            case 79:
            case 81:
            case 196:
            case 198:
                CaretEnd();
                break;
            case 80:
            case 197:
                CaretLineDown();
                break;
            default:
                break;
        }
        return 1;
    }
    if (commitEnabled && !commitByKeyCode && code == commitKey && QualifierMatches(commitQualifier))
        return Commit();
    // The line break is turned into '\n' before the range test, which would otherwise drop it as a
    // code below 32.
    if (lineBreakEnabled && !lineBreakByKeyCode && code == lineBreakKey)
        code = '\n';
    else if (code < 32 || code > 255)
        return 1;
    Insert(code);
    return 1;
}

int EDIT_BOX_::OnKeyUp(int code, int isKey) {
    if (isKey)
        repeater.Release(code);
    // Ends the key block that OnImeCancelComposition sets.
    if (!composing)
        keysSuppressed = 0;
    return BORDERED_CONTROL::OnKeyUp(code, isKey);
}

int EDIT_BOX_::OnSetFocus() {
    if (cancelEnabled)
        savedText = text;
    caretControl->blinkStart = Host().Milliseconds();
    return 1;
}

int EDIT_BOX_::OnKillFocus() {
    endReason = kFocusLost;
    const int result = OnChanged();
    // Held keys are dropped because their release may never reach this box, and they would go on
    // repeating.
    repeater.keys.Clear();
    return result;
}

int EDIT_BOX_::WantsKeyboard() const {
    if (!hasFocus)
        return 1;
    if (!cancelEnabled)
        return 0;
    // With the focus and cancelling enabled, the answer is 1 only while Cancel has a change to
    // undo.
    return std::strcmp(text.c_str(), savedText.c_str()) != 0 ? 1 : 0;
}

// ---- layout ----

int EDIT_BOX_::WidthOf(int from, int to) const {
    if (to <= from)
        return 0;
    const int a = ByteOf(from);
    const std::string part(text.c_str() + a, static_cast<std::size_t>(ByteOf(to) - a));
    return GetTextWidth(*fontNumber, part.c_str());
}

int EDIT_BOX_::LinePitch() const {
    return static_cast<int>(lineSpacing * static_cast<float>(GetFontHeight(*fontNumber))) + 1;
}

int EDIT_BOX_::VisibleRows() const {
    const int pitch = LinePitch();
    // Both edges belong to the box, hence the + 1. A box from 0 to 99 with margins of 5 and a
    // pitch of 13 holds 90 / 13 = 6 rows.
    const int height = bottom - top + 1;
    return pitch > 0 ? std::max(height - topMargin - bottomMargin, 0) / pitch : 0;
}

int EDIT_BOX_::FirstVisibleLine(int rows) const {
    const int n = lines_.Count();
    const int k = caretLine_;
    if (k < rows)
        return 0;
    if (rows <= 1)
        return k;
    if (rows / 2 < n - k)
        return k - rows / 2 + 1;
    return std::max(n - rows + 1, 0);
}

void EDIT_BOX_::LayoutPlain(int width) {
    const CORE::ARRAY<int> offsets = CharOffsets(text.c_str());
    const int n = offsets.Count() - 1;
    const char* s = text.c_str();
    auto code = [&](int c) { return static_cast<unsigned char>(s[offsets[c]]); };
    int start = 0;
    int paragraph = 1;
    int breakAt = -1;
    for (int c = 0;;) {
        // The closing line is added even for empty text, so lines_ has at least one entry, which
        // Layout relies on.
        if (c >= n) {
            lines_.Add(LINE{start, n, paragraph});
            return;
        }
        if (IsNewLineChar(code(c))) {
            // The newline character belongs to neither line, and the next line starts a paragraph
            // and gets the indent.
            lines_.Add(LINE{start, c, paragraph});
            start = c + 1;
            paragraph = 1;
            breakAt = -1;
            c = start;
            continue;
        }
        if (c > start) {
            const int previous = code(c - 1);
            // A line may break before an opening character, after a run of closing ones or after a
            // space, so the space stays on the upper line.
            if (IsOpeningChar(code(c)) || (IsClosingChar(previous) && !IsClosingChar(code(c))) ||
                IsSpaceChar(previous))
                breakAt = c;
            if (WidthOf(start, c) + (paragraph ? paragraphIndent : 0) >= width) {
                // Uses the last break point, or else cuts one character back. A line keeps at
                // least one character, so the scan advances even when the width is tiny. With a
                // break at 6 and the overflow noticed at 9, the line ends at 6 and the scan
                // resumes there.
                const int next = breakAt > start ? breakAt : (c - start == 1 ? c : c - 1);
                lines_.Add(LINE{start, next, paragraph});
                start = next;
                paragraph = 0;
                breakAt = -1;
                c = start;
                continue;
            }
        }
        ++c;
    }
}

void EDIT_BOX_::LayoutJapanese(int width) {
    const CORE::ARRAY<int> offsets = CharOffsets(text.c_str());
    const int n = offsets.Count() - 1;
    const char* s = text.c_str();
    // A character's class: its own byte, or the first byte of a double-byte
    // character's single-byte form (255 without one).
    auto code = [&](int c) {
        const int bytes = offsets[c + 1] - offsets[c];
        if (bytes == 1)
            return static_cast<int>(static_cast<unsigned char>(s[offsets[c]]));
        CORE::STRING single;
        const std::string one(s + offsets[c], static_cast<std::size_t>(bytes));
        ToSingleByteText(single, one.c_str());
        return single.c_str()[0] != '\0' ? static_cast<int>(static_cast<unsigned char>(single.c_str()[0]))
                                         : 255;
    };
    // A line feed or a blank where a line ends belongs to neither line.
    auto skipEnd = [&](int at) { return at < n && (code(at) == '\n' || code(at) == ' ') ? at + 1 : at; };
    // The same scan as in LayoutPlain, but without paragraph indents, and a blank at a wrap is
    // dropped instead of kept.
    int start = 0;
    int breakAt = -1;
    for (int c = 0;;) {
        if (c >= n) {
            lines_.Add(LINE{start, n, 0});
            return;
        }
        const int here = code(c);
        if (here == '\n') {
            lines_.Add(LINE{start, c, 0});
            start = c + 1;
            breakAt = -1;
            c = start;
            continue;
        }
        if (c > start) {
            const int previous = code(c - 1);
            // Classes from 128 up, including the 255 for characters without a single-byte form,
            // allow a break on either side, so such text wraps between any two characters.
            if (here >= 128 || previous >= 128 || IsOpeningChar(here) ||
                (IsClosingChar(previous) && !IsClosingChar(here)) || IsSpaceChar(here))
                breakAt = c;
            if (WidthOf(start, c) >= width) {
                const int end = breakAt > start ? breakAt : (c - start == 1 ? c : c - 1);
                lines_.Add(LINE{start, end, 0});
                start = skipEnd(end);
                breakAt = -1;
                c = start;
                continue;
            }
        }
        ++c;
    }
}

void EDIT_BOX_::Layout() {
    lines_.Clear();
    const int width = right - left - leftMargin - rightMargin + 1;
    if (JapaneseMode())
        LayoutJapanese(width);
    else
        LayoutPlain(width);
    caretLine_ = 0;
    // The last line starting at or before the caret wins, so a caret exactly at a wrap belongs to
    // the lower line.
    for (int i = 0; i < lines_.Count(); ++i)
        if (lines_[i].start <= caret)
            caretLine_ = i;
    const LINE& line = lines_[caretLine_];
    // The caret can stand behind line.end, on a blank dropped at the wrap; it is then shown at the
    // line's end.
    caretX_ = WidthOf(line.start, std::min(caret, line.end)) + (line.paragraph ? paragraphIndent : 0);
    const int k = caretLine_;
    currentLineStart = line.start;
    previousLineStart = k > 0 ? lines_[k - 1].start : 0;
    nextLineStart = k + 1 < lines_.Count() ? lines_[k + 1].start : -1;
    lineAfterNextStart = k + 2 < lines_.Count() ? lines_[k + 2].start : 0x7FFFFFFF;
}

void EDIT_BOX_::Draw() {
    // Key repeats fire only from here, before the layout, so their edits show in the same pass.
    repeater.Run();
    ClampCaret();
    BORDERED_CONTROL::Draw();
    const int font = *fontNumber;
    const int fontHeight = GetFontHeight(font);
    caretControl->SetSize(PixelThicknessToUnitsX(caretWidth),
                          static_cast<int>(static_cast<float>(fontHeight) * caretHeightFactor));
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    // Margins that use up the box leave nothing to draw, and the line starts of the previous
    // layout stay in force.
    if (leftMargin + rightMargin >= width || topMargin + bottomMargin >= height)
        return;
    Layout();
    const int pitch = LinePitch();
    const int first = FirstVisibleLine(VisibleRows());
    const std::string value = text.c_str();
    for (int i = first; i < lines_.Count(); ++i) {
        const int y = topMargin + (i - first) * pitch;
        // Stops at the first row whose letters would reach into the bottom margin; the font height
        // counts here, not the pitch.
        if (y > height - bottomMargin - fontHeight)
            break;
        const LINE& line = lines_[i];
        const int x = leftMargin + (line.paragraph ? paragraphIndent : 0);
        const int from = ByteOf(line.start);
        const std::string piece =
            value.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(ByteOf(line.end) - from));
        DrawText(font, textColour, ClientToScreenX(left + x), ClientToScreenY(top + y), piece.c_str());
        if (composing) {
            // Underlines the part of this line that belongs to the composition, which may run over
            // several lines.
            const int a = std::max(line.start, compositionStart);
            const int b = std::min(line.end, compositionStart + compositionLength);
            if (a < b) {
                const int barLeft = left + x + WidthOf(line.start, a);
                const int barBottom = top + y + pitch - 1;
                FillRectUnits(0xFF0000FFu, ClientToScreenX(barLeft), ClientToScreenY(barBottom - 1),
                              ClientToScreenX(barLeft + WidthOf(a, b) - 1), ClientToScreenY(barBottom));
            }
        }
    }
    // Blinking and key repeat advance only while drawing, so each pass that gets this far asks for
    // another.
    RequestRedraw(0);
    if (hasFocus) {
        caretControl->MoveTo(leftMargin + caretX_ - 1, topMargin + (caretLine_ - first) * pitch);
        caretControl->Draw();
    }
}

// ---- composition (Japanese setting) ----

int EDIT_BOX_::OnImeStartComposition() {
    if (!JapaneseMode() || composing)
        return 1;
    composing = 1;
    // Each composition change is rebuilt from this copy, and cancelling restores it.
    textBeforeComposition = text;
    compositionStart = caret;
    compositionLength = 0;
    return 1;
}

int EDIT_BOX_::OnImeChangeComposition(const char* value, int cursor) {
    if (!JapaneseMode())
        return 1;
    if (!composing)
        OnImeStartComposition();
    const std::string before = textBeforeComposition.c_str();
    int at = 0;
    // Finds the insertion byte in the saved text, since text itself may already hold an earlier
    // state of the composition. The minimum step of 1 and the clamp below keep the offset within
    // bounds.
    for (int i = 0; i < compositionStart && at < static_cast<int>(before.size()); ++i)
        at += std::max(MbCharLength(before.c_str() + at), 1);
    at = std::min(at, static_cast<int>(before.size()));
    const int length = static_cast<int>(std::strlen(value));
    const std::string joined =
        before.substr(0, static_cast<std::size_t>(at)) + value + before.substr(static_cast<std::size_t>(at));
    text = joined.c_str();
    compositionLength = CountChars(value, length);
    // cursor is a byte offset into value. With "abcd" before, start 2, value "xy" and cursor 1,
    // the text becomes "abxycd" and the caret 3.
    caret = compositionStart + CountChars(value, std::clamp(cursor, 0, length));
    return 1;
}

int EDIT_BOX_::OnImeFinishComposition(const char* value) {
    if (!JapaneseMode() || !composing)
        return 1;
    OnImeChangeComposition(value, static_cast<int>(std::strlen(value)));
    // Cleared only after the change: otherwise that call would begin a new composition on top of
    // the provisional text and insert value twice.
    composing = 0;
    return 1;
}

int EDIT_BOX_::OnImeCancelComposition() {
    if (!JapaneseMode() || !composing)
        return 1;
    text = textBeforeComposition;
    caret = compositionStart;
    // Keys are ignored until the next key release, so the key press that ended the composition
    // does not also edit the restored text.
    keysSuppressed = 1;
    composing = 0;
    return 1;
}

}  // namespace UI
