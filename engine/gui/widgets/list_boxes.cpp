/*
 * Draws rows of text in a window's -1..1 square and keeps a selected row, a first visible row and
 * the scroll parameters in step. Selection by key or setter goes through one clamp that also
 * scrolls the row into view; selection by mouse maps the point back through the drawing matrix.
 * The list box and the drop-down therefore hold a click until the next Draw, while the
 * multi-column list remembers its last matrix and answers at once. The drop-down keeps the row
 * moved over apart from the chosen one until the user confirms or cancels.
 */
#include "gui/widgets/list_boxes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "console/output/console_output.h"
#include "core/maths/color.h"
#include "gui/widgets/editable_text.h"
#include "render/drawing/draw2d.h"

namespace GUI {

namespace {

// The change of a selection by a key, or 0 with handled cleared.
int KeyDelta(int code, int visibleRows, int& handled) {
    handled = 1;
    switch (code) {
        case kCodeUp:
            return -1;
        case kCodeDown:
            return 1;
        case kCodePageDown:
            return visibleRows;
        case kCodePageUp:
            return -visibleRows;
        default:
            handled = 0;
            return 0;
    }
}

// How many rows do not fit, which is also the highest first row: 25 rows with 10 visible give 15,
// and 4 rows give 0.
int Limit(int count, int visibleRows) {
    return std::max(0, count - visibleRows);
}

// Stores firstVisible clamped to 0..Limit as "scroll_position".
void StoreFirstVisible(UIWND& window, int& firstVisible, int index, int count, int visibleRows) {
    // Limit is never below 0, as std::clamp needs its bounds in order. Field and parameter are
    // written together so that a linked scroller sees the position the rows are drawn from.
    firstVisible = std::clamp(index, 0, Limit(count, visibleRows));
    SetParam(window.params, "scroll_position", any2(CORE::STRING().Format("%d", firstVisible)));
}

// The scroll state a linked scroller reads after the rows changed.
void StoreScrollRange(UIWND& window, int count, int visibleRows) {
    SetParam(window.params, "scroll_range", any2(CORE::STRING().Format("%d", Limit(count, visibleRows))));
    SetParam(window.params, "scroll_step", any2(CORE::STRING("1")));
}

void StoreClearedScroll(UIWND& window) {
    SetParam(window.params, "scroll_position", any2(CORE::STRING("0")));
    SetParam(window.params, "scroll_range", any2(CORE::STRING("0")));
    SetParam(window.params, "scroll_step", any2(CORE::STRING("1")));
}

// The clamped selection, brought into view through scroll(first).
template <class SCROLL>
int ClampIntoView(int selection, int count, int firstVisible, int visibleRows, SCROLL scroll) {
    // An empty list gives -1. Otherwise the view moves just far enough: with 10 visible rows from
    // row 0, selection 12 calls scroll(3) and rows 3 to 12 show. For -1 scroll gets -1 too, and
    // the callbacks clamp it to 0.
    selection = count > 0 ? std::clamp(selection, 0, count - 1) : -1;
    if (selection < firstVisible)
        scroll(selection);
    else if (selection >= firstVisible + visibleRows)
        scroll(selection - visibleRows + 1);
    return selection;
}

// The row of a point in window units, past the end pulled back to the last.
int RowOfPoint(const VECTOR3& local, int firstVisible, int visibleRows, int count) {
    // y runs from 1 at the top to -1 at the bottom, so with 10 visible rows y = 0.5 is 2 rows
    // below firstVisible. A point above the box counts as its top edge, and an empty list gives
    // -1.
    const float y = std::clamp(local.y, -1.0f, 1.0f);
    const int row = firstVisible + static_cast<int>((1 - y) * static_cast<float>(visibleRows) / 2);
    return row >= count ? count - 1 : row;
}

}  // namespace

int LIST_COLORS::Set(const CORE::STRING& name, const CORE::STRING& text) {
    if (name.CompareNoCase("Color") == 0)
        color = text;
    else if (name.CompareNoCase("SelectedColor") == 0)
        selected = text;
    else if (name.CompareNoCase("SelectedInactiveColor") == 0)
        selectedInactive = text;
    else
        return 0;
    return 1;
}

void DrawHighlight(const MATRIX4& m, const VECTOR3& topLeft, const VECTOR3& bottomRight,
                   const CORE::STRING& colorText, float alpha) {
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const VECTOR3 a = TransformPoint(topLeft, m);
    const VECTOR3 b = TransformPoint(bottomRight, m);
    const VECTOR3 rgb = ParseColor(colorText);
    RENDER::DrawQuad2D(a.x, a.y, b.x, b.y, nullptr, ColorToARGB(rgb.x, rgb.y, rgb.z, alpha), kUv[0], kUv[1],
                       kUv[2], kUv[3], 1, 0.0f, 0, 0, 5, 6, 5);
}

// ---- list box ----

UIListBox::UIListBox(const MATRIX4& matrix, const CORE::STRING& name_, const WNDPARAMS& params_)
    : UIWND(matrix, name_, params_) {
    SetParam(params, "scroll_position", any2(CORE::STRING("0")));
    SetParam(params, "scroll_range", any2(CORE::STRING("0")));
}

// Keys that are not the list's own go to the text holder with the suffix "0". "scroll_range" is
// dropped, since AddItem and Clear derive it from the rows.
void UIListBox::SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) {
    if (key.CompareNoCase("MaxElements") == 0)
        visibleRows = std::atoi(value.c_str());
    else if (key.CompareNoCase("scroll_position") == 0)
        SetFirstVisible(static_cast<int>(std::atof(value.c_str())));
    else if (key.CompareNoCase("scroll_range") != 0 && !colors.Set(key, value))
        holder.SetParameter(key, any2(value), "", "0");
}

int UIListBox::ScrollLimit() const {
    return Limit(items.Count(), visibleRows);
}

void UIListBox::SetFirstVisible(int index) {
    StoreFirstVisible(*this, firstVisible, index, items.Count(), visibleRows);
}

void UIListBox::Clear() {
    items.Resize(0);
    // -1 means no selection. Rows added later do not change it, whereas a new list starts at 0 and
    // so shows its first added row as selected.
    selected = -1;
    firstVisible = 0;
    StoreClearedScroll(*this);
}

void UIListBox::SetSelection(int index) {
    selected = ClampIntoView(index, items.Count(), firstVisible, visibleRows,
                             [this](int first) { SetFirstVisible(first); });
}

CORE::STRING UIListBox::GetItem(int index) {
    return index >= 0 && index < items.Count() ? items[index] : CORE::STRING();
}

void UIListBox::AddItem(const CORE::STRING& text) {
    items.Add(text);
    StoreScrollRange(*this, items.Count(), visibleRows);
}

int UIListBox::RowAt(const MATRIX4& m) const {
    return RowOfPoint(InverseTransformPoint(mousePoint, m), firstVisible, visibleRows, items.Count());
}

// The row reached is clamped, so Page Down from 3 with 12 items and 10 visible rows lands on 11
// and scrolls to 2. At either end the key is still taken, but no event fires as the selection
// stays. From -1, Down selects row 0.
int UIListBox::MoveSelection(int code, int store) {
    int handled = 0;
    const int delta = KeyDelta(code, visibleRows, handled);
    if (!handled)
        return 0;
    const int old = selected;
    selected =
        ClampIntoView(selected + delta, items.Count(), firstVisible, visibleRows, [this, store](int first) {
            // Without store the view moves but "scroll_position" keeps its old value; the same
            // clamp is applied directly.
            if (store)
                SetFirstVisible(first);
            else
                firstVisible = std::clamp(first, 0, ScrollLimit());
        });
    if (selected != old)
        FireEvent("onSelectionChanged", 1);
    return 1;
}

int UIListBox::OnChar(int code) {
    return MoveSelection(code, 1);
}

void UIListBox::DrawRows(const MATRIX4& m, float opacity, float top, float rowHeight, int count) {
    const CORE::STRING& highlight = hasFocus ? colors.selected : colors.selectedInactive;
    for (int row = firstVisible; row < firstVisible + count && row < items.Count(); ++row) {
        // One holder draws every row, so text and colour have to be set again before each Draw.
        holder.SetParameter("text0", any2(items[row]), "", "0");
        holder.SetParameter("color0", any2(colors.color), "", "0");
        const VECTOR3 topLeft{-1, top, 0};
        const VECTOR3 bottomRight{1, top - rowHeight, 0};
        if (row == selected)
            DrawHighlight(m, topLeft, bottomRight, highlight, 0.5f);
        holder.Draw(RectToMatrix(TransformPoint(topLeft, m), TransformPoint(bottomRight, m)), opacity);
        top -= rowHeight;
    }
}

void UIListBox::Draw(const MATRIX4& m, float opacity) {
    // A click waits until here because turning mousePoint into a row needs the matrix, which
    // OnClick does not get. The event therefore fires from within Draw, with selected already
    // updated.
    if (clickPending) {
        const int old = selected;
        selected = RowAt(m);
        if (selected != old)
            FireEvent("onSelectionChanged", 1);
        clickPending = 0;
    }
    if (visibleRows > 0)
        DrawRows(m, opacity, 1, 2.0f / static_cast<float>(visibleRows), visibleRows);
}

// ---- drop-down list ----

GCPTR<UIWND> UIDownListBox::HitTest(const VECTOR3& point) {
    return open ? GCPTR<UIWND>(this) : UIListBox::HitTest(point);
}

void UIDownListBox::Clear() {
    UIListBox::Clear();
    // selected follows the open list while chosen is what the closed box shows; setting both here
    // leaves no difference for Choose to report.
    chosen = selected;
}

void UIDownListBox::SetSelection(int index) {
    UIListBox::SetSelection(index);
    chosen = selected;
}

void UIDownListBox::Open() {
    open = true;
    // The former capture is kept so that Close can hand it back. This has to be read before the
    // box takes the capture itself.
    savedCapture = GetMouseCapture();
    SetMouseCapture(GCPTR<UIWND>(this));
    chosen = selected;
    // Puts the selection near the middle: selected 12 with 10 visible rows starts the view at 7,
    // if the list is long enough.
    SetFirstVisible(selected - visibleRows / 2);
}

void UIDownListBox::Close() {
    GCPTR<UIWND> previous = savedCapture;
    savedCapture = GCPTR<UIWND>();
    open = false;
    SetMouseCapture(previous);
}

void UIDownListBox::Choose() {
    const int old = chosen;
    chosen = selected;
    if (chosen != old)
        FireEvent("onSelectionChanged", 1);
}

void UIDownListBox::HandleClick(const MATRIX4& m) {
    if (!open) {
        Open();
        return;
    }
    // Any click on the open list closes it, and the capture is handed back before an event can
    // fire.
    Close();
    const VECTOR3 p = InverseTransformPoint(mousePoint, m);
    // In the closed box's units the rows hang below y = -1, each 2 high: p.y = -4.2 gives 3.2 / 2,
    // so the second visible row. A row past the last item becomes the last.
    if (p.x > -1 && p.x < 1 && p.y < -1 && p.y > -1 - 2.0f * static_cast<float>(visibleRows)) {
        const int row = firstVisible + static_cast<int>(-(p.y + 1) / 2);
        selected = row >= items.Count() ? items.Count() - 1 : row;
        Choose();
    } else {
        selected = chosen;
    }
}

void UIDownListBox::Draw(const MATRIX4& m, float opacity) {
    if (clickPending) {
        HandleClick(m);
        clickPending = 0;
    }
    // AddItem leaves chosen alone, so it is brought into range at every Draw: after Clear it is
    // -1, and the first Draw with items makes it 0 without an event.
    chosen = items.IsEmpty() ? -1 : std::clamp(chosen, 0, items.Count() - 1);
    if (items.IsEmpty())
        return;
    DrawHighlight(m, VECTOR3{-1, 1, 0}, VECTOR3{1, -1, 0}, colors.selected, hasFocus ? 0.5f : 0.25f);
    holder.SetParameter("text0", any2(items[chosen]), "", "0");
    holder.SetParameter("color0", any2(colors.color), "", "0");
    holder.Draw(m, opacity);
    if (!open)
        return;
    const int shown = std::min(visibleRows, items.Count());
    DrawHighlight(m, VECTOR3{-1, -1, 0}, VECTOR3{1, -1 - 2.0f * static_cast<float>(shown), 0},
                  colors.selectedInactive, 1.0f);
    // Top -1 and height 2 have to match the arithmetic in HandleClick, or clicks would pick
    // another row than the one drawn.
    DrawRows(m, opacity, -1, 2, shown);
}

int UIDownListBox::OnChar(int code) {
    if (!open) {
        if (code != kCodeDown && code != ' ')
            return 0;
        // Only marks a click, so the list opens at the next Draw.
        OnClick();
        return 1;
    }
    switch (code) {
        case '\r':
            return 1;
        case ' ':
            Choose();
            Close();
            return 1;
        case 27:
        case '\t':
            // Both cancel by putting selected back to chosen, but Tab answers 0 as a code not
            // taken.
            Close();
            selected = chosen;
            return code == 27 ? 1 : 0;
        default:
            return MoveSelection(code, 0);
    }
}

int UIDownListBox::OnKey(int key, unsigned, int released) {
    if (!open || key != kKeyEnter)
        return 0;
    if (released) {
        Choose();
        Close();
    }
    return 1;
}

// ---- multi-column list ----

UIMultiColumnListBox::UIMultiColumnListBox(const MATRIX4& matrix, const CORE::STRING& name_,
                                           const WNDPARAMS& params_)
    : UIWND(matrix, name_, params_) {
    SetParam(params, "scroll_position", any2(CORE::STRING("0")));
    SetParam(params, "scroll_range", any2(CORE::STRING("0")));
}

// Every column starts anew, even when the count stays the same, so "Columns" has to be set before
// the ranges and text settings of its columns.
void UIMultiColumnListBox::SetColumnCount(int count) {
    if (count < 0 || count > kMaxListColumns) {
        CONSOLE::Printf("%s: Columns %d out of range 0..%d", name.c_str(), count, kMaxListColumns);
        count = std::clamp(count, 0, kMaxListColumns);
    }
    columnHolders.Resize(count);
    columnRanges.Resize(count);
    for (int c = 0; c < count; ++c) {
        columnHolders[c] = UITextHolder();
        columnRanges[c] = VECTOR3{0, 0, 0};
    }
}

void UIMultiColumnListBox::SetTextParameter(const CORE::STRING& key, const CORE::STRING& value) {
    if (key.CompareNoCase("MaxElements") == 0) {
        visibleRows = std::atoi(value.c_str());
    } else if (key.CompareNoCase("scroll_position") == 0) {
        SetFirstVisible(static_cast<int>(std::atof(value.c_str())));
    } else if (key.CompareNoCase("Columns") == 0) {
        SetColumnCount(std::atoi(value.c_str()));
    } else if (key.CompareNoCase("scroll_range") != 0 && !colors.Set(key, value)) {
        for (int c = 0; c < columnRanges.Count(); ++c) {
            // "column1" with "(-0.5,0.5,0)" gives the second column the middle half of the width.
            // A number that cannot be read leaves its old value in place.
            if (key.CompareNoCase(CORE::STRING().Format("column%d", c).c_str()) == 0) {
                VECTOR3& range = columnRanges[c];
                std::sscanf(value.c_str(), "(%f,%f,%f)", &range.x, &range.y, &range.z);
                return;
            }
        }
        // Column c answers only to keys that end in its own number, as "color1" for column 1.
        for (int c = 0; c < columnHolders.Count(); ++c)
            columnHolders[c].SetParameter(key, any2(value), "", CORE::STRING().Format("%d", c));
    }
}

void UIMultiColumnListBox::ResetParameters() {
    for (UITextHolder& holder : columnHolders) holder.Reset();
}

void UIMultiColumnListBox::SetFirstVisible(int index) {
    StoreFirstVisible(*this, firstVisible, index, rows.Count(), visibleRows);
}

void UIMultiColumnListBox::Clear() {
    rows.Resize(0);
    selectedRow = -1;
    firstVisible = 0;
    StoreClearedScroll(*this);
}

void UIMultiColumnListBox::SetSelectedRow(int index) {
    selectedRow = ClampIntoView(index, rows.Count(), firstVisible, visibleRows,
                                [this](int first) { SetFirstVisible(first); });
}

void UIMultiColumnListBox::AddRow(const CORE::ARRAY<CORE::STRING>& cells) {
    rows.Add(cells);
    StoreScrollRange(*this, rows.Count(), visibleRows);
}

void UIMultiColumnListBox::Draw(const MATRIX4& m, float opacity) {
    lastMatrix = m;
    if (visibleRows <= 0)
        return;
    const float rowHeight = 2.0f / static_cast<float>(visibleRows);
    float top = 1;
    for (int row = firstVisible; row < firstVisible + visibleRows && row < rows.Count(); ++row) {
        const CORE::ARRAY<CORE::STRING>& cells = rows[row];
        for (int c = 0; c < cells.Count() && c < columnHolders.Count(); ++c) {
            UITextHolder& holder = columnHolders[c];
            holder.SetParameter("text", any2(cells[c]), "", "");
            holder.SetParameter("color", any2(colors.color), "", "");
            const VECTOR3 topLeft{columnRanges[c].x, top, 0};
            const VECTOR3 bottomRight{columnRanges[c].y, top - rowHeight, 0};
            // The whole row is highlighted, but only the cell in the selected column gets the
            // active colour, and only with focus.
            if (row == selectedRow) {
                const int active = hasFocus && c == selectedColumn;
                DrawHighlight(m, topLeft, bottomRight, active ? colors.selected : colors.selectedInactive,
                              128.0f / 255.0f);
            }
            holder.Draw(RectToMatrix(TransformPoint(topLeft, m), TransformPoint(bottomRight, m)), opacity);
        }
        top -= rowHeight;
    }
}

void UIMultiColumnListBox::OnClick() {
    const VECTOR3 p = InverseTransformPoint(mousePoint, lastMatrix);
    for (int c = 0; c < columnRanges.Count(); ++c) {
        // Strict comparison keeps a column whose range is still zero from matching. Where ranges
        // overlap the last one wins, and a point outside them all leaves selectedColumn as it was.
        if (columnRanges[c].x < p.x && p.x < columnRanges[c].y)
            selectedColumn = c;
    }
    const int old = selectedRow;
    selectedRow = RowOfPoint(p, firstVisible, visibleRows, rows.Count());
    if (selectedRow != old)
        FireEvent("onSelectionChanged", 1);
}

int UIMultiColumnListBox::OnChar(int code) {
    if (code == kCodeLeft || code == kCodeRight) {
        const int moved = selectedColumn + (code == kCodeLeft ? -1 : 1);
        // The inner max keeps the upper bound at 0 when there are no columns. A column change
        // fires no event.
        selectedColumn = std::clamp(moved, 0, std::max(0, columnHolders.Count() - 1));
        return 1;
    }
    int handled = 0;
    const int delta = KeyDelta(code, visibleRows, handled);
    if (!handled)
        return 0;
    const int old = selectedRow;
    SetSelectedRow(selectedRow + delta);
    if (selectedRow != old)
        FireEvent("onSelectionChanged", 1);
    return 1;
}

}  // namespace GUI
