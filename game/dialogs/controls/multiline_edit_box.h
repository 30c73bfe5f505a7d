#pragma once

// Multi-line text entry: EDIT_BOX_ wraps its text into lines at word
// boundaries (opening, closing and blank characters mark where a line may
// break; in the Japanese setting any double-byte character does too), shows
// the page around the caret, and has a blinking caret control of its own
// (EDIT_CARET) and its own key repeat (REPEATER: a held key acts once,
// again after the first delay, then at each interval). Keys commit (the
// text is kept and the focus given up), cancel (the text of the moment the
// box took the focus returns; the focus stays) or break a line; each end of
// an edit raises OnChanged with the end reason. The caret counts characters:
// a double-byte character of the Japanese setting is one.

#include <cstdint>
#include <memory>

#include "core/containers/array.h"
#include "dialogs/controls/base_slider.h"
#include "dialogs/value.h"

namespace UI {

class EDIT_CARET : public SUB_CONTROL<CONTROL> {
public:
    explicit EDIT_CARET(CONTROL* owner);
    void Draw() override;

    int blinkTime = 500;
    std::uint32_t blinkStart = 0;
};

class EDIT_BOX_ : public BORDERED_CONTROL {
public:
    static constexpr int kCommit = 0;
    static constexpr int kCancel = 1;
    static constexpr int kFocusLost = 2;

    explicit EDIT_BOX_(int registerIt);
    EDIT_BOX_(const RECT& rect, int registerIt);
    ~EDIT_BOX_() override;

    void Draw() override;
    int OnKeyDown(int code, int isKey) override;
    int OnKeyUp(int code, int isKey) override;
    int OnSetFocus() override;
    int OnKillFocus() override;
    int WantsKeyboard() const override;
    int OnImeStartComposition() override;
    int OnImeChangeComposition(const char* text, int cursor) override;
    int OnImeFinishComposition(const char* text) override;
    int OnImeCancelComposition() override;

    virtual int IsOpeningChar(int code) const;
    virtual int IsClosingChar(int code) const;
    virtual int IsSpaceChar(int code) const { return code == ' ' ? 1 : 0; }
    virtual int IsNewLineChar(int code) const { return code == '\n' ? 1 : 0; }

    CORE::STRING GetText() const { return text; }
    // Caret moves, each kept within the text (within the composition while
    // composing); the line moves do nothing while composing.
    void CaretLeft();
    void CaretRight();
    void CaretHome();
    void CaretEnd();
    void CaretLineUp();
    void CaretLineDown();
    // The number of characters of the text.
    int CharCount() const;

    // One line of the last layout: character indexes [start, end), the
    // line feed that ends it not included.
    struct LINE {
        int start = 0;
        int end = 0;
        int paragraph = 0;
    };
    // Breaks the text into lines of the available width and notes the
    // caret's line and x offset and the line starts around it.
    void Layout();
    const CORE::ARRAY<LINE>& Lines() const { return lines_; }
    int CaretLine() const { return caretLine_; }
    int CaretX() const { return caretX_; }
    // The first line shown for the number of rows.
    int FirstVisibleLine(int rows) const;
    int VisibleRows() const;
    int LinePitch() const;

    struct REPEATER {
        struct KEY_TIME {
            int code = 0;
            std::uint32_t pressed = 0;
            std::uint32_t lastRepeat = 0;
        };
        // Calls the owner's key handler for each held key that is due.
        void Run();
        void Hold(int code, std::uint32_t now);
        void Release(int code);

        EDIT_BOX_* owner = nullptr;
        CORE::ARRAY<KEY_TIME> keys;
    };

    int endReason = 0;
    int leftMargin = 5;
    int topMargin = 5;
    int rightMargin = 4;
    int bottomMargin = 0;
    int commitEnabled = 1;
    int commitByKeyCode = 0;
    signed char commitKey = 10;
    int commitQualifier = -1;
    int cancelEnabled = 1;
    int cancelKey = 1;
    int cancelQualifier = -1;
    int lineBreakEnabled = 1;
    int lineBreakByKeyCode = 0;
    signed char lineBreakKey = 13;
    int firstRepeatDelay = 500;
    int repeatInterval = 70;
    CORE::STRING text;
    int caret = 0;
    int currentLineStart = 0;
    int previousLineStart = 0;
    int nextLineStart = -1;
    int lineAfterNextStart = 0x7FFFFFFF;
    CORE::STRING savedText;
    std::unique_ptr<EDIT_CARET> caretControl;
    VALUET<CORE::STRING> valueHolder;
    int maxLength = 0x7FFFFFFF;
    int* fontNumber = nullptr;
    int textColour = 0;
    float lineSpacing = 1.0f;
    int paragraphIndent = 0;
    int caretWidth = 5;
    float caretHeightFactor = 1.0f;
    int generatingRepeat = 0;
    REPEATER repeater;
    int composing = 0;
    CORE::STRING textBeforeComposition;
    int compositionStart = 0;
    int compositionLength = 0;
    // Keys do nothing from an input-method cancel to the next key release.
    int keysSuppressed = 0;

private:
    void Init();
    int QualifierMatches(int wanted) const { return wanted == -1 || wanted == 0 ? 1 : 0; }
    int Commit();
    int Cancel();
    void Insert(int code);
    void DeleteAtCaret();
    void ClampCaret();
    // Byte offset of a character index.
    int ByteOf(int charIndex) const;
    void LayoutPlain(int width);
    void LayoutJapanese(int width);
    int WidthOf(int from, int to) const;

    CORE::ARRAY<LINE> lines_;
    int caretLine_ = 0;
    int caretX_ = 0;
};

}  // namespace UI
