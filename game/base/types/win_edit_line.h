#pragma once

// The single-line text editor of the property-editor controls, as a model:
// text, caret, selection, horizontal scroll, number filters, the key table,
// the clipboard and the right-click edit menu. Whatever draws it (none in the
// game) reads the model; nothing here paints.
//
// Event handlers answer: a positive number when handled (1); 0 when the
// owner handles the event itself; -1 (kChanged) when handled and the text
// changed, so the owner stores or commits the value.

#include <array>
#include <functional>

#include "core/containers/array.h"
#include "core/text/strings.h"

namespace OTI {

// Clipboard text in the program's code page.
class CLIPBOARD {
public:
    virtual ~CLIPBOARD() = default;
    virtual bool HasText() = 0;
    // False (out untouched) when there is no text or the clipboard fails.
    virtual bool GetText(CORE::STRING& out) = 0;
    virtual bool SetText(const CORE::STRING& text) = 0;
};

// The clipboard the edit lines use: the system's unless one was installed.
CLIPBOARD& GetClipboard();
// Installs a clipboard (not owned); null restores the system's.
void SetClipboard(CLIPBOARD* clipboard);

// Virtual-key codes of the keys the edit line knows.
namespace VK {
constexpr int kBack = 8;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kSpace = 32;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kRight = 39;
constexpr int kDelete = 46;
}  // namespace VK

class WinEditLine {
public:
    enum MODE { MODE_ANY = 0, MODE_INTEGER = 1, MODE_DECIMAL = 2 };
    static constexpr int kChanged = -1;
    static constexpr int kHandled = 1;
    // Commands of the edit menu.
    static constexpr int kCut = 111;
    static constexpr int kCopy = 112;
    static constexpr int kPaste = 113;
    static constexpr int kSelectAll = 114;
    static constexpr int kDelete = 115;

    struct MENU_ITEM {
        int command;  // 0 for the separator
        const char* text;
        int icon;
        bool enabled;
    };
    using EDIT_MENU = std::array<MENU_ITEM, 6>;
    // Shows the menu and answers the chosen command (0: none).
    using MENU_SHOW = std::function<int(const EDIT_MENU& menu)>;

    // Pixel width of one character of the editors' font, by its unsigned code.
    using CHARACTER_WIDTH = int (*)(unsigned char character);
    static void SetCharacterWidth(CHARACTER_WIDTH measure);

    // Filter mode and rectangle in the owner's client area.
    void Place(int mode, int x, int y, int width, int height);
    // Stores the text through the filter; indexes stay inside it.
    void SetText(const CORE::STRING& text);
    const CORE::STRING& GetText() const { return text_; }

    int OnSetFocus();
    int OnKillFocus();
    int OnKeyDown(int key);
    int OnKeyUp(int key);
    int OnChar(int code);
    int OnLeftButtonDown(int x, int y);
    int OnMouseMove(int x, int y);
    int OnLeftButtonUp();
    // Takes the focus when missing, then shows the edit menu through the
    // installed MENU_SHOW and runs the chosen command.
    int OnRightButtonUp(int x, int y);
    int OnCommand(int command);

    // The edit menu with its enable rules, as a right click shows it now.
    EDIT_MENU EditMenu();
    void SetMenuShow(MENU_SHOW show) { menuShow_ = std::move(show); }

    int Caret() const { return caret_; }
    int SelectionStart() const { return selectionStart_; }
    int SelectionEnd() const { return selectionEnd_; }
    bool HasSelection() const { return selectionStart_ != selectionEnd_; }
    bool HasFocus() const { return focus_; }
    bool IsMenuOpen() const { return menuOpen_; }
    bool IsCaptured() const { return captured_; }
    int FirstVisible() const { return firstVisible_; }
    int GetMode() const { return mode_; }
    // Summed width of the characters before index i (i up to the length).
    int Boundary(int index) const { return boundaries_[index]; }
    // The caret's x in the owner's client area.
    int CaretX() const;

private:
    bool Inside(int x, int y) const;
    void Filter();
    void Measure();
    void UpdateCaret();
    int CharacterAt(int x) const;
    void SelectAll();
    void CollapseSelection();
    void DeleteSelection();
    void Copy();
    int Paste();
    int Length() const { return static_cast<int>(text_.Length()); }

    CORE::STRING text_;
    CORE::ARRAY<int> boundaries_{0};
    int firstVisible_ = 0;
    int mode_ = MODE_ANY;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    int caret_ = 0;
    int selectionStart_ = 0;
    int selectionEnd_ = 0;
    int anchor_ = 0;
    bool shift_ = false;
    bool control_ = false;
    bool focus_ = false;
    bool menuOpen_ = false;
    bool captured_ = false;
    MENU_SHOW menuShow_;
};

}  // namespace OTI
