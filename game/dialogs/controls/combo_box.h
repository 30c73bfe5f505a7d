#pragma once

// The combo box: one line of text (the chosen element) with a square
// button at its right end, and a drop-down list shown exactly while the box
// holds the focus (below the box, or above it). Choosing an element copies
// its text into the box and closes the list. The box, its button and its
// list are three controls of the dialog; the box draws the other two.

#include "dialogs/buttons.h"
#include "dialogs/controls/list_box.h"

namespace UI {

class COMBO_BOX;

class BUTTON_FOR_COMBO_BOX : public BUTTON_TEXTURED_DOWN_REACTION {
public:
    explicit BUTTON_FOR_COMBO_BOX(int registerIt);
    ~BUTTON_FOR_COMBO_BOX() override;

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void Process(int flag) override;
    int IsTabStop() const override { return 0; }
    CONTROL* GetOwnerControl() const override;
    int OnClick() override;

    int ownedByCombo = 0;
    COMBO_BOX* combo = nullptr;
};

// The button a combo box makes for itself: a black arrow pointing down.
class DEFAULT_BUTTON_FOR_COMBO_BOX : public BUTTON_FOR_COMBO_BOX {
public:
    using BUTTON_FOR_COMBO_BOX::BUTTON_FOR_COMBO_BOX;
    void Draw() override;
};

class LIST_BOX_FOR_COMBO_BOX : public LIST_BOX {
public:
    explicit LIST_BOX_FOR_COMBO_BOX(int registerIt);
    ~LIST_BOX_FOR_COMBO_BOX() override;

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    void Relayout() override;
    int GetIndent() const override;
    void AddElem(int position, const char* text, std::uint32_t back, std::uint32_t selectedBack,
                 int textColourNumber, int selectedTextColourNumber, std::intptr_t userValue, int selectable,
                 int alignment, int column) override;
    void RemoveElem(int index) override;
    void Clear() override;
    int OnSelChange(int index) override;
    int OnLeftButtonDown(int x, int y) override;
    void Process(int flag) override;
    CONTROL* GetOwnerControl() const override;
    int OnPressChange(int, int, int) override { return 1; }

    // Rows = the element count, at least 1 and at most the maximum (when
    // auto fit is on and a maximum is set).
    void AutoFit();

    COMBO_BOX* combo = nullptr;
    int maximumRows = 0;
    int autoFit = 1;
    int ownedByCombo = 0;
};

class COMBO_BOX : public STATIC_TEXT {
public:
    explicit COMBO_BOX(int registerIt);
    explicit COMBO_BOX(const char* controlName);
    ~COMBO_BOX() override;

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    RECT GetRect() const override;
    void SetVisible(int flag) override;
    void Enable(int flag) override;
    void MoveTo(int x, int y) override;
    void SetSize(int w, int h) override;
    int ContainsPoint(int x, int y) const override;
    int OnWheelUp(int x, int y) override;
    int OnWheelDown(int x, int y) override;
    int OnKeyUp(int code, int isKey) override;
    int OnKeyDown(int code, int isKey) override;
    int OnSetFocus() override;
    int OnKillFocus() override;
    void Process(int flag) override;
    RECT GetFocusRect() const override;
    int WantsKeyboard() const override { return 1; }
    int IsPressable() const override { return 0; }
    virtual int OnSelChange(int) { return 1; }

    // Attach a part (null: none); an owned part it replaces is deleted,
    // another detached. SetList carries the old list's elements over.
    void SetButton(BUTTON_FOR_COMBO_BOX* button);
    void SetList(LIST_BOX_FOR_COMBO_BOX* list, int rows, int rowHeight);
    void SetListRows(int rows);
    void SetOpenUpwards(int flag);
    // The list's selection; the text follows it.
    int Select(int index, int notify);
    void ClearSelection();
    // Selects (without notice) only an existing, selectable element.
    void SelectIfValid(int index);
    // The drop-down list's rows: all of them when they fit above y = 589,
    // else as many as fit with the scroller always drawn.
    void FitListRows();
    void SetElemText(int index, const char* text);
    void AddElem(int position, const char* text, std::uint32_t back, std::uint32_t selectedBack,
                 int textColourNumber, int selectedTextColourNumber, std::intptr_t userValue);
    int GetFirstSelectableIndex() const;
    // Forget a part that goes away.
    void ForgetButton(BUTTON_FOR_COMBO_BOX* old);
    void ForgetList(LIST_BOX_FOR_COMBO_BOX* old);
    // The list opened or closed with the focus.
    bool IsOpen() const { return hasFocus != 0; }

    BUTTON_FOR_COMBO_BOX* button = nullptr;
    LIST_BOX_FOR_COMBO_BOX* list = nullptr;
    int opensUpwards = 0;
    VALUET<CORE::STRING> valueHolder;

private:
    void Init();
};

}  // namespace UI
