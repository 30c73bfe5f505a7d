/*
 * Handles typing, deletion, caret movement, scrolling, drawing and input-method composition for
 * one-line text fields. Input arrives through OnKeyDown, OnLeftButtonDown or the OnIme methods,
 * which change the text, caret and scroll that Draw reads afresh each time it runs. Those
 * positions are byte offsets into the text, so the code steps with MbCharLength and MbPreviousChar
 * to keep double-byte characters whole. The methods assign text directly, because
 * EDIT_BOX::SetText would put caret and scroll back to 0. OnSetFocus has to run before an edit,
 * since Escape copies back what it saved.
 */
#include "dialogs/controls/edit_boxes.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/text/ime_composition.h"
#include "dialogs/text/multibyte_text.h"
#include "dialogs/toolkit_host.h"
#include "dialogs/units.h"

namespace UI {
namespace {

bool Is(const char* key, const char* name) {
    return strcasecmp(key, name) == 0;
}

// Counts bytes, not characters: a double-byte character adds 2.
int Length(const CORE::STRING& text) {
    return static_cast<int>(std::strlen(text.c_str()));
}

// The characters from .. to of a text of size characters. A piece reaching
// the end points into the text itself: no copy for what is drawn every frame.
class TEXT_PIECE {
public:
    TEXT_PIECE(const char* text, int from, int to, int size) {
        // A piece that stops early needs its own terminating zero, hence the copy. Otherwise the
        // pointer goes into the caller's text, which must stay unchanged while the piece is in
        // use.
        if (to < size) {
            copy_.assign(text + from, static_cast<std::size_t>(to - from));
            text_ = copy_.c_str();
        } else {
            text_ = text + from;
        }
    }
    // Not copyable, because text_ may point into this object's own copy_; a copied pointer would
    // still refer to the other object's buffer.
    TEXT_PIECE(const TEXT_PIECE&) = delete;
    TEXT_PIECE& operator=(const TEXT_PIECE&) = delete;
    const char* c_str() const { return text_; }

private:
    std::string copy_;
    const char* text_;
};

}  // namespace

// ---- SIMPLE_EDIT_BOX ----

SIMPLE_EDIT_BOX::SIMPLE_EDIT_BOX(int registerIt) : STATIC_TEXT(registerIt) {
    Init();
}

SIMPLE_EDIT_BOX::SIMPLE_EDIT_BOX(const RECT& rect, int registerIt) : STATIC_TEXT(rect, registerIt) {
    Init();
}

SIMPLE_EDIT_BOX::SIMPLE_EDIT_BOX(const char* controlName) : STATIC_TEXT(controlName) {
    Init();
}

void SIMPLE_EDIT_BOX::Init() {
    alignment = kAlignLeftShowEnd;
    colour = 0xFFFFFFFFu;
}

int SIMPLE_EDIT_BOX::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                             DEFINE_TABLE& defines) {
    // The key is accepted but has no effect: the alignment stays as Init set it, just as
    // SetAlignment does nothing.
    if (Is(key, "Alignment"))
        return 1;
    if (Is(key, "MaxStringLength"))
        maxLength = std::max(ArgInt(args[0]), 0);
    else if (Is(key, "CaretColorNumber"))
        caretColour = ArgInt(args[0]);
    else if (Is(key, "CaretPixelsWidth"))
        caretWidth = std::max(ArgInt(args[0]), 0);
    else if (Is(key, "CaretBlinkTime"))
        caretBlinkTime = static_cast<std::uint32_t>(std::max(ArgInt(args[0]), 0));
    else if (Is(key, "EnableRightHalfCodePage"))
        rightHalf = ArgInt(args[0]) != 0 ? 1 : 0;
    else
        return STATIC_TEXT::ReadKey(key, args, reader, defines);
    return 1;
}

// caretWidth is in pixels while the layout works in units, so the width is converted before it is
// taken off the text area.
int SIMPLE_EDIT_BOX::CaretUnits() const {
    return PixelThicknessToUnitsX(caretWidth);
}

bool SIMPLE_EDIT_BOX::CaretPhaseShown() const {
    // A blink time of 0 means a steady caret, and this return also keeps the division below from
    // dividing by zero. With 500, the caret shows for 0 to 499 ms after focusTime, hides for 500
    // to 999, and so on.
    if (caretBlinkTime == 0)
        return true;
    return ((Host().Milliseconds() - focusTime) / caretBlinkTime) % 2 == 0;
}

void SIMPLE_EDIT_BOX::DrawCaret(int x, int boxTop, int boxBottom) const {
    const int wanted = GetFontHeight(GetFontNumber()) + 2;
    // A box taller than the caret gets it centred. With a box from 0 to 29 and a font height of
    // 16, wanted is 18, the top moves to 6 and the bottom to 23.
    if (boxBottom - boxTop + 1 > wanted) {
        boxTop += (boxBottom - boxTop + 1 - wanted) / 2;
        boxBottom = boxTop + wanted - 1;
    }
    const int top = UnitsToPixelsY(boxTop);
    // The height is the difference of the two converted edges plus 1, as both edge rows belong to
    // the caret. The width is already in pixels and is not converted.
    FillPixels(UnitsToPixelsX(x), top, caretWidth, UnitsToPixelsY(boxBottom) - top + 1, caretColour);
}

void SIMPLE_EDIT_BOX::Draw() {
    BORDERED_CONTROL::Draw();
    const RECT r = GetRect();
    const bool border = thickness != 0;
    const int left = ClientToScreenX(r.left) + indent + (border ? 2 : 0);
    // The caret's width is kept free at the right, so a caret behind a full line still lies inside
    // the box.
    const int right = ClientToScreenX(r.right) - CaretUnits() - (border ? 2 : 0);
    const int top = ClientToScreenY(r.top) + (border ? 3 : 0);
    const int bottom = ClientToScreenY(r.bottom) - (border ? 2 : 0);
    const int extent = DrawTextInRect(GetFontNumber(), GetTextColorNumber(), left, top, text.c_str(), right,
                                      bottom, alignment);
    if (hasFocus && CaretPhaseShown())
        DrawCaret(left + extent + 1, top, bottom);
    // Asking for another redraw on each draw keeps the caret blinking without any input.
    RequestRedraw(0);
}

int SIMPLE_EDIT_BOX::GiveUpFocus() {
    DIALOG* dialog = GetDialog();
    if (dialog == nullptr)
        return 1;
    return dialog->KillFocus(this);
}

int SIMPLE_EDIT_BOX::OnKeyDown(int code, int isKey) {
    if (CONTROL::OnKeyDown(code, isKey) == 0)
        return 0;
    // Only typed characters are handled here; key codes (isKey set) are left alone, as this box
    // has no movable caret.
    if (!hasFocus || isKey)
        return 1;
    std::string value = text.c_str();
    if (code == 8) {
        if (!value.empty())
            value.erase(
                static_cast<std::size_t>(MbPreviousChar(value.c_str(), static_cast<int>(value.size()))));
        text = value.c_str();
        return 1;
    }
    if (code == 27) {
        // The old text must be back before the focus is given up, because OnKillFocus raises
        // OnChanged and its receiver should see the restored text.
        text = savedText;
        return GiveUpFocus();
    }
    if (code == 13)
        return GiveUpFocus();
    if (code < 32 || (code > 126 && !rightHalf) || code > 255)
        return 1;
    // The limit counts bytes, and 0 means no limit. With a maximum of 5, a text of 5 bytes takes
    // no further character.
    if (maxLength > 0 && static_cast<int>(value.size()) >= maxLength)
        return 1;
    if (!IsCharAllowed(code))
        return 1;
    value += static_cast<char>(code);
    text = value.c_str();
    return 1;
}

int SIMPLE_EDIT_BOX::OnSetFocus() {
    // Restarting the blink period makes the caret visible as soon as the box gets the focus.
    focusTime = Host().Milliseconds();
    savedText = text;
    return 1;
}

int SIMPLE_EDIT_BOX::OnKillFocus() {
    return OnChanged();
}

// ---- EDIT_BOX ----

int EDIT_BOX::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                      DEFINE_TABLE& defines) {
    if (Is(key, "NeverConvertToAscii"))
        neverConvert = ArgInt(args[0]) != 0 ? 1 : 0;
    else if (Is(key, "OnlyAsciiImeInput"))
        onlySingleByte = 1;
    else
        return SIMPLE_EDIT_BOX::ReadKey(key, args, reader, defines);
    return 1;
}

// The text area in client units. Its right edge leaves out the caret's width, so a caret after the
// last visible character has room.
EDIT_BOX::AREA EDIT_BOX::TextArea() const {
    const RECT r = GetRect();
    if (thickness != 0)
        return AREA{r.left + indent + 2, r.top + 3, r.right - CaretUnits() - 1, r.bottom - 2};
    return AREA{r.left + indent, r.top, r.right - CaretUnits(), r.bottom};
}

int EDIT_BOX::Width(int from, int to) const {
    const char* value = text.c_str();
    const int size = static_cast<int>(std::strlen(value));
    // Both ends are clamped, and to is never below from, so a stale offset or a reversed range
    // measures as an empty or shorter piece instead of reading outside the text.
    from = std::clamp(from, 0, size);
    to = std::clamp(to, from, size);
    return UI::GetTextWidth(GetFontNumber(), TEXT_PIECE(value, from, to, size).c_str());
}

int EDIT_BOX::LastVisible() const {
    const char* value = text.c_str();
    const int length = Length(text);
    if (length == 0)
        return 0;
    const int last = MbPreviousChar(value, length);
    if (scroll >= last)
        return last;
    const AREA a = TextArea();
    const int room = a.right - a.left;
    // Starts at scroll, so a first character too wide for the box still counts as visible. With
    // characters 12 wide, room 50 and scroll 2, four fit (48) and the result is 5.
    int visible = scroll;
    for (int i = scroll; i < length;) {
        const int n = MbCharLength(value + i);
        if (Width(scroll, i + n) > room)
            break;
        visible = i;
        i += n;
    }
    return visible;
}

void EDIT_BOX::ScrollToShow(int index) {
    const char* value = text.c_str();
    const int length = Length(text);
    index = std::clamp(index, 0, length);
    const int end = index + MbCharLength(value + index);
    const AREA a = TextArea();
    const int room = a.right - a.left;
    // Tries each character start from 0 and takes the first from which the text through index
    // fits, which shows as much as possible before it. With characters 12 wide, room 50 and index
    // 5, offsets 0 and 1 need 72 and 60, so scroll becomes 2.
    for (int s = 0; s <= index;) {
        if (Width(s, end) <= room) {
            scroll = s;
            return;
        }
        const int n = MbCharLength(value + s);
        if (n == 0)
            break;
        s += n;
    }
    // Reached when not even the character at index fits alone; it is then shown cut off.
    scroll = index;
}

void EDIT_BOX::MoveCaretToEnd() {
    const int length = Length(text);
    caret = length;
    ScrollToShow(length == 0 ? 0 : MbPreviousChar(text.c_str(), length));
    Renew();
}

void EDIT_BOX::Renew() {
    focusTime = Host().Milliseconds();
}

void EDIT_BOX::SetText(const char* value) {
    // Compared before the assignment. Setting the same text again keeps the caret and scroll,
    // while a different text resets both, as the old offsets could fall outside it or inside a
    // character.
    const bool differs = std::strcmp(value, text.c_str()) != 0;
    text = value;
    if (differs) {
        scroll = 0;
        caret = 0;
    }
}

// These are the codes with which KeyCode moves by one character or deletes one. The jumps to the
// start (71, 191) and to the end (79, 196) are left out.
int EDIT_BOX::IsRepeatKey(int code) const {
    switch (code) {
        case 75:
        case 77:
        case 83:
        case 194:
        case 195:
        case 200:
            return 1;
        default:
            return 0;
    }
}

int EDIT_BOX::OnKeyDown(int code, int isKey) {
    if (CONTROL::OnKeyDown(code, isKey) == 0)
        return 0;
    if (!hasFocus)
        return 1;
    // The flag decides what the number means: 75 as a key code moves the caret left, but as a
    // character it is 'K'.
    return isKey ? KeyCode(code) : TypedChar(code);
}

int EDIT_BOX::KeyCode(int code) {
    // While a composition runs, its start offset and saved text must stay valid, so keys that
    // would move the caret or edit the text are swallowed.
    if (composing && JapaneseMode())
        return 1;
    const char* value = text.c_str();
    const int length = Length(text);
    switch (code) {
        case 71:
        case 191:
            caret = scroll = 0;
            break;
        case 75:
        case 194:
            if (caret == 0)
                return 1;
            caret = MbPreviousChar(value, std::min(caret, length));
            // The window follows only when the caret passes its left edge.
            scroll = std::min(scroll, caret);
            break;
        case 77:
        case 195: {
            if (caret >= length)
                return 1;
            caret += MbCharLength(value + caret);
            const int visible = LastVisible();
            // When the caret passes the last visible character and more text follows, the next
            // character is brought into view. With ten characters 12 wide, room 50 and scroll 2,
            // moving from 5 to 6 gives scroll 3. If the text's last character already shows, the
            // caret fits in the reserved space.
            if (visible < caret && visible != MbPreviousChar(value, length))
                ScrollToShow(visible + MbCharLength(value + visible));
            break;
        }
        case 79:
        case 196:
            MoveCaretToEnd();
            break;
        case 83:
        case 200: {
            if (caret >= length)
                return 1;
            std::string rest = value;
            rest.erase(static_cast<std::size_t>(caret),
                       static_cast<std::size_t>(MbCharLength(value + caret)));
            text = rest.c_str();
            const int newLength = static_cast<int>(rest.size());
            // The window shrank to the one character at the scroll offset.
            if (scroll != 0 && (newLength == 0 || scroll >= MbPreviousChar(text.c_str(), newLength))) {
                scroll = MbPreviousChar(text.c_str(), scroll);
                caret = MbPreviousChar(text.c_str(), caret);
            }
            break;
        }
        default:
            return 1;
    }
    Renew();
    return 1;
}

int EDIT_BOX::TypedChar(int code) {
    std::string value = text.c_str();
    const int length = static_cast<int>(value.size());
    if (code == 8) {
        if (caret == 0 || caret > length)
            return 1;
        const int previous = MbPreviousChar(value.c_str(), caret);
        value.erase(static_cast<std::size_t>(previous), static_cast<std::size_t>(caret - previous));
        text = value.c_str();
        caret = previous;
        // Moves the window back one character when the caret reaches its left edge, so the
        // character before the caret stays visible. With scroll 4 and caret 5, the caret goes to 4
        // and scroll to 3.
        if (scroll >= caret && scroll != 0)
            scroll = MbPreviousChar(text.c_str(), scroll);
        Renew();
        return 1;
    }
    if (code == 13)
        return GiveUpFocus();
    if (code == 27) {
        text = savedText;
        scroll = savedScroll;
        caret = savedCaret;
        return GiveUpFocus();
    }
    // In Japanese mode codes above 126 are refused even with rightHalf set; text of that kind
    // comes through the OnIme methods.
    if (code < 32 || code > 255 || (code > 126 && !(rightHalf && !JapaneseMode())))
        return 1;
    if (maxLength > 0 && length >= maxLength)
        return 1;
    if (!IsCharAllowed(code))
        return 1;
    // std::string::insert throws for a position beyond the end, so a caret left over from a longer
    // text is pulled back first.
    caret = std::clamp(caret, 0, length);
    value.insert(static_cast<std::size_t>(caret), 1, static_cast<char>(code));
    text = value.c_str();
    const int visible = LastVisible();
    // The text already holds the new character but caret is still the old one, so caret + 1 is its
    // coming position; length is the old length, that is, the offset of the new last byte.
    if (visible < caret + 1 && visible < length)
        ScrollToShow(visible + MbCharLength(text.c_str() + visible));
    caret += 1;
    Renew();
    return 1;
}

int EDIT_BOX::OnLeftButtonDown(int x, int y) {
    (void)y;
    if (composing && JapaneseMode())
        return 1;
    const int cx = ScreenToClientX(x);
    if (cx < left || cx > right)
        return 1;
    const AREA a = TextArea();
    const char* value = text.c_str();
    const int length = Length(text);
    if (cx < a.left) {
        caret = scroll;
    } else {
        const int visible = LastVisible();
        caret = -1;
        for (int i = scroll; i < length && i <= visible;) {
            const int n = MbCharLength(value + i);
            // The first character whose right edge lies past the click gets the caret before it.
            // With a.left 10, characters 12 wide and scroll 0, a click at 30 passes edge 22 but
            // not 34, so the caret goes to 1.
            if (a.left + Width(scroll, i + n) > cx) {
                caret = i;
                break;
            }
            i += n;
        }
        // A click right of the drawn text goes to the end if the last character is showing,
        // otherwise before the last visible one, so the window need not scroll.
        if (caret < 0)
            caret = visible == MbPreviousChar(value, length) ? length : visible;
    }
    Renew();
    return 1;
}

int EDIT_BOX::OnSetFocus() {
    SIMPLE_EDIT_BOX::OnSetFocus();
    savedScroll = scroll;
    savedCaret = caret;
    return 1;
}

int EDIT_BOX::OnKillFocus() {
    if (JapaneseMode()) {
        // Cleared before the call: should cancelling lead to OnImeCancelComposition, that method
        // returns at once and the text composed so far stays.
        composing = 0;
        ImeCancelComposition();
    }
    return OnChanged();
}

void EDIT_BOX::Draw() {
    BORDERED_CONTROL::Draw();
    const AREA a = TextArea();
    const int l = ClientToScreenX(a.left);
    const int t = ClientToScreenY(a.top);
    const int r = ClientToScreenX(a.right);
    const int b = ClientToScreenY(a.bottom);
    const std::string_view value = text.c_str();
    const int font = GetFontNumber();
    auto piece = [&](int x, int from, int to, int colourNumber) {
        if (from >= to || x > r)
            return 0;
        return DrawTextInRect(font, colourNumber, x, t,
                              TEXT_PIECE(value.data(), from, to, static_cast<int>(value.size())).c_str(), r,
                              b, kAlignLeft);
    };
    int caretX = l;
    // The text already contains the composition string, so three stretches of it are drawn:
    // before, composed (in its own colour) and after. Offsets are limited by scroll, as the window
    // may begin inside the composition.
    if (composing && JapaneseMode()) {
        const int compEnd = compositionStart + Length(compositionString);
        int x = l;
        x += piece(x, scroll, compositionStart, GetTextColorNumber());
        const int compFrom = std::max(scroll, compositionStart);
        const int drawn = piece(x, compFrom, compEnd, compositionColour);
        // The rest follows only if the composition was drawn at full width; after a cut-off piece
        // it would start at the wrong place.
        const bool whole =
            drawn > 0 &&
            drawn >=
                UI::GetTextWidth(font, std::string(value.substr(static_cast<std::size_t>(compFrom),
                                                                static_cast<std::size_t>(compEnd - compFrom)))
                                           .c_str());
        x += drawn;
        if (whole && x < r)
            piece(x, compEnd, static_cast<int>(value.size()), GetTextColorNumber());
        caretX = l + Width(scroll, compositionStart + compositionCursor);
    } else {
        piece(l, scroll, static_cast<int>(value.size()), GetTextColorNumber());
        caretX = l + Width(scroll, caret);
    }
    DIALOG* dialog = GetDialog();
    // A box can keep its focus while another dialog lies on top; the caret then stays hidden.
    if (hasFocus && dialog != nullptr && dialog == TopDialog() && CaretPhaseShown())
        DrawCaret(caretX, t, b);
    RequestRedraw(0);
}

// ---- composition ----

int EDIT_BOX::OnImeStartComposition() {
    // A second start during a composition is ignored, since it would save text that already
    // includes composed characters as the text to go back to.
    if (!JapaneseMode() || composing)
        return 1;
    composing = 1;
    textBeforeComposition = text;
    compositionStart = std::clamp(caret, 0, Length(text));
    scrollAtCompositionStart = scroll;
    compositionCursor = 0;
    compositionString = "";
    return 1;
}

int EDIT_BOX::OnImeChangeComposition(const char* value, int cursor) {
    if (!JapaneseMode())
        return 1;
    // A change that arrives without a start opens the composition itself, so the saved text and
    // start offset are set before use.
    if (!composing)
        OnImeStartComposition();
    CORE::STRING piece;
    int pieceCursor = cursor;
    if (neverConvert) {
        piece = value;
    } else {
        CORE::STRING single;
        if (onlySingleByte && !ToSingleByteText(single, value))
            return 1;
        NormalizeDoubleByteText(piece, pieceCursor, value, cursor);
    }
    // Each change is joined to the text saved at the start, not to the current one, so a new
    // string replaces the last. With "ab" and start 1, "X" gives "aXb" and then "XY" gives "aXYb".
    const std::string before = textBeforeComposition.c_str();
    const std::size_t at = std::min(static_cast<std::size_t>(compositionStart), before.size());
    const std::string joined = before.substr(0, at) + piece.c_str() + before.substr(at);
    // A result that is too long leaves text, string and cursor as the last accepted change set
    // them; the caret below is then computed from those.
    if (maxLength == 0 || static_cast<int>(joined.size()) <= maxLength) {
        text = joined.c_str();
        compositionCursor = std::clamp(pieceCursor, 0, Length(piece));
        compositionString = piece;
        Renew();
    }
    caret = compositionStart + compositionCursor;
    if (caret < scroll)
        scroll = caret;
    const int length = Length(text);
    if (caret > LastVisible())
        ScrollToShow(std::min(caret, length == 0 ? 0 : MbPreviousChar(text.c_str(), length)));
    // Here each change stands as final at once, and the next one starts a new composition at the
    // caret.
    if (onlySingleByte) {
        composing = 0;
        ImeRelease();
    }
    return 1;
}

int EDIT_BOX::OnImeFinishComposition(const char* value) {
    if (!JapaneseMode())
        return 1;
    // Goes through the change path for the same conversion and length limit, with the cursor at
    // the string's end so the caret lands behind it.
    OnImeChangeComposition(value, static_cast<int>(std::strlen(value)));
    composing = 0;
    return 1;
}

int EDIT_BOX::OnImeCancelComposition() {
    if (!JapaneseMode() || !composing)
        return 1;
    // Text, caret and scroll go back together, as the offsets belong to the text saved at the
    // start.
    text = textBeforeComposition;
    caret = compositionStart;
    scroll = scrollAtCompositionStart;
    composing = 0;
    return 1;
}

}  // namespace UI
