#pragma once

// List controls: the list box (text rows with a selected row), the drop-down
// list (a closed box showing the chosen item that drops its rows below
// itself when clicked) and the multi-column list (rows of cells, a selected
// row and column). They take the keyboard focus, move the selection with the
// arrow and page keys, fire "onSelectionChanged" and publish their scroll
// state as the parameters "scroll_position", "scroll_range" and
// "scroll_step", which a linked scroller reads and writes.

#include "gui/widgets/text_holder.h"
#include "gui/windows/ui_window.h"

namespace GUI {

// The colour, alpha and parameter texts shared by the lists.
struct LIST_COLORS {
    CORE::STRING color;
    CORE::STRING selected;
    CORE::STRING selectedInactive;
    // 1 when the name was one of "Color", "SelectedColor", "SelectedInactiveColor".
    int Set(const CORE::STRING& name, const CORE::STRING& text);
};

// The untextured highlight quad over the rectangle between two corners in
// window units, transformed by m.
void DrawHighlight(const MATRIX4& m, const VECTOR3& topLeft, const VECTOR3& bottomRight,
                   const CORE::STRING& colorText, float alpha);

class UIListBox : public UIWND {
public:
    UIListBox(const MATRIX4& matrix, const CORE::STRING& name, const WNDPARAMS& params);

    CORE::STRING GetTypeName() const override { return "GUI_LISTBOX8"; }
    UIWND* Clone() const override { return new UIListBox(*this); }
    int IsMouseControl() override { return 1; }
    int IsKeyboardControl() override { return 1; }
    void SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) override;
    void ResetParameters() override { holder.Reset(); }
    void Draw(const MATRIX4& m, float opacity) override;
    void SetMousePoint(const VECTOR3& p) override { mousePoint = p; }
    void OnClick() override { clickPending = 1; }
    int OnChar(int code) override;

    virtual void Clear();
    virtual int GetSelection() { return selected; }
    // Clamped and scrolled into view; fires nothing.
    virtual void SetSelection(int index);
    // The item's text, or "" outside the items.
    virtual CORE::STRING GetItem(int index);
    // The host's append: adds a row and keeps "scroll_range" (the rows that
    // do not fit) and "scroll_step" (one row) current.
    void AddItem(const CORE::STRING& text);

    // firstVisible = index clamped to the scrollable rows, stored as "scroll_position".
    void SetFirstVisible(int index);
    // The row under mousePoint of a box drawn with m.
    int RowAt(const MATRIX4& m) const;

    UITextHolder holder;
    int clickPending = 0;
    CORE::ARRAY<CORE::STRING> items;
    int visibleRows = 10;
    int firstVisible = 0;
    int selected = 0;
    VECTOR3 mousePoint{0, 0, 0};
    LIST_COLORS colors;

protected:
    // Moves the selection by a key code (Up, Down, Page Down, Page Up); 0
    // for other codes. Scrolls through SetFirstVisible when store is set,
    // else sets firstVisible directly.
    int MoveSelection(int code, int store);
    // Draws rows firstVisible.. from the top y, each rowHeight high.
    void DrawRows(const MATRIX4& m, float opacity, float top, float rowHeight, int count);
    int ScrollLimit() const;
};

class UIDownListBox : public UIListBox {
public:
    using UIListBox::UIListBox;

    CORE::STRING GetTypeName() const override { return "GUI_DOWNLISTBOX8"; }
    UIWND* Clone() const override { return new UIDownListBox(*this); }
    // Open, the box answers every point (it holds the mouse capture).
    GCPTR<UIWND> HitTest(const VECTOR3& point) override;
    void Draw(const MATRIX4& m, float opacity) override;
    int OnChar(int code) override;
    int OnKey(int key, unsigned modifiers, int released) override;
    void Clear() override;
    int GetSelection() override { return chosen; }
    void SetSelection(int index) override;

    GCPTR<UIWND> savedCapture;
    bool open = false;
    int chosen = 0;

private:
    void Open();
    // Gives the capture back; the open list's selection is kept or dropped.
    void Close();
    // chosen = selected, firing "onSelectionChanged" when it changed.
    void Choose();
    void HandleClick(const MATRIX4& m);
};

class UIMultiColumnListBox : public UIWND {
public:
    UIMultiColumnListBox(const MATRIX4& matrix, const CORE::STRING& name, const WNDPARAMS& params);

    CORE::STRING GetTypeName() const override { return "GUI_MULTICOLUMNLISTBOX8"; }
    UIWND* Clone() const override { return new UIMultiColumnListBox(*this); }
    int IsMouseControl() override { return 1; }
    int IsKeyboardControl() override { return 1; }
    void SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) override;
    void ResetParameters() override;
    void Draw(const MATRIX4& m, float opacity) override;
    void SetMousePoint(const VECTOR3& p) override { mousePoint = p; }
    // At once: the column under the point, then the row (the event only for a row change).
    void OnClick() override;
    int OnChar(int code) override;

    virtual void Clear();
    virtual int GetSelectedRow() { return selectedRow; }
    virtual int GetSelectedColumn() { return selectedColumn; }
    virtual void SetSelectedRow(int index);
    // The host's append, as for the list box.
    void AddRow(const CORE::ARRAY<CORE::STRING>& cells);

    CORE::ARRAY<UITextHolder> columnHolders;
    // x left and y right edge of each column in window units; zero until set.
    CORE::ARRAY<VECTOR3> columnRanges;
    MATRIX4 lastMatrix = MATRIX4::Identity;
    CORE::ARRAY<CORE::ARRAY<CORE::STRING>> rows;
    int visibleRows = 10;
    int firstVisible = 0;
    int selectedRow = 0;
    int selectedColumn = 0;
    VECTOR3 mousePoint{0, 0, 0};
    LIST_COLORS colors;

private:
    void SetFirstVisible(int index);
    void SetColumnCount(int count);
};

// Most columns a multi-column list takes from its "Columns" parameter.
inline constexpr int kMaxListColumns = 256;

}  // namespace GUI
