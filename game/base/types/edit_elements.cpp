/*
 * Builds the editing rows and lets a structure's editor treat its rows as one. A leaf's Create is
 * called on a prototype but works on a new element, which it returns only if the control could be
 * made. STRUCTURE_WIN_ELEMENT forwards each operation to its children and skips empty entries.
 * Widths are set as totals, while the controls are told only the difference from the remembered
 * width.
 */
#include "base/types/edit_elements.h"

namespace OTI {

// --- INT_WIN_ELEMENT, BOOL_WIN_ELEMENT ---

GCPTR<BASE_WIN_ELEMENT> INT_WIN_ELEMENT::Create(const CORE::STRING& label, WINDOW_HANDLE parent, int* value,
                                                int labelWidth, int x, int y, int rowWidth, int) const {
    GCPTR<INT_WIN_ELEMENT> element(new INT_WIN_ELEMENT);
    if (!element->control_.Create(label, ToWindow(parent), labelWidth, x, y, rowWidth, value, kSpinnerUpper,
                                  kSpinnerLower))
        return nullptr;
    // Also remembers the current value, so a new row starts out unmodified.
    element->Created(value, rowWidth);
    return element;
}

void INT_WIN_ELEMENT::SetWidth(int width) {
    // Must come before width_ is updated: going from 200 to 260 widens by 60.
    control_.Widen(width - width_);
    width_ = width;
}

GCPTR<BASE_WIN_ELEMENT> BOOL_WIN_ELEMENT::Create(const CORE::STRING& label, WINDOW_HANDLE parent, int* value,
                                                 int labelWidth, int x, int y, int rowWidth, int) const {
    GCPTR<BOOL_WIN_ELEMENT> element(new BOOL_WIN_ELEMENT);
    if (!element->control_.Create(label, value, ToWindow(parent), labelWidth, x, y, rowWidth))
        return nullptr;
    element->Created(value, rowWidth);
    return element;
}

// --- STRUCTURE_WIN_ELEMENT ---

void STRUCTURE_WIN_ELEMENT::AddChild(const GCPTR<BASE_WIN_ELEMENT>& element, int member) {
    children.Add(INFO_WIN_ELEMENT{element, member});
}

int STRUCTURE_WIN_ELEMENT::IsModified() const {
    for (const INFO_WIN_ELEMENT& child : children)
        if (child.element && child.element->IsModified() != 0)
            return 1;
    return 0;
}

void STRUCTURE_WIN_ELEMENT::RememberValue() {
    for (INFO_WIN_ELEMENT& child : children)
        if (child.element)
            child.element->RememberValue();
}

// Take two leaf rows of 20, a roll-up row of 23 and a nested structure with one row of 22. Depth 1
// gives 63, since the nested editor is asked at depth 0; depth 2 gives 85.
int STRUCTURE_WIN_ELEMENT::GetHeight(int depth) const {
    if (depth == 0)
        return 0;
    // A row of this structure counts at every depth but 0; a nested
    // structure's own rows count one level further down.
    int height = 0;
    for (const INFO_WIN_ELEMENT& child : children) {
        if (!child.element)
            continue;
        const bool nested = dynamic_cast<const STRUCTURE_WIN_ELEMENT*>(child.element.Get()) != nullptr;
        height += child.element->GetHeight(nested ? depth - 1 : depth);
    }
    return height;
}

void STRUCTURE_WIN_ELEMENT::SetWidth(int width) {
    for (INFO_WIN_ELEMENT& child : children)
        if (child.element)
            child.element->SetWidth(width);
}

// --- ROLLUP_WIN_ELEMENT ---

GCPTR<ROLLUP_WIN_ELEMENT> ROLLUP_WIN_ELEMENT::Create(const CORE::STRING& caption, WINDOW_HANDLE parent, int x,
                                                     int y, int rowWidth) {
    GCPTR<ROLLUP_WIN_ELEMENT> element(new ROLLUP_WIN_ELEMENT);
    // The holder starts with no height, because the nested editor's height is known only when
    // HoldEditor is called.
    if (!element->rollUp_.Create(caption, ToWindow(parent), x, y, rowWidth) ||
        !element->holder_.Create(CONTROL_KIND::HOLDER, ToWindow(parent), 0, 0, rowWidth - 8, 0))
        return nullptr;
    element->width_ = rowWidth;
    return element;
}

void ROLLUP_WIN_ELEMENT::HoldEditor(int height) {
    // Uses the same margin of 8 as Create, so the holder's width matches the row's current width.
    holder_.Window()->SetRect(WIN_RECT{0, 0, width_ - 8, height});
    rollUp_.AttachHolder(holder_.Window());
}

void ROLLUP_WIN_ELEMENT::SetWidth(int width) {
    // Both parts get the same difference, which keeps the holder 8 narrower than the row: 200 and
    // 192 become 260 and 252.
    rollUp_.Widen(width - width_);
    holder_.Widen(width - width_);
    width_ = width;
}

}  // namespace OTI
