/*
 * Joins a text box, a button and a drop-down list into one control whose list is open while the
 * box has the focus. OnSetFocus shows and enables the list, OnKillFocus hides it, and clicks or
 * closing keys end by asking the dialog to take the focus away. Box and parts point at each other,
 * so SetButton and SetList, which attach, replace and position them, must keep both directions in
 * step. A selection in the list travels back through its OnSelChange, which updates the box's text
 * before notifying.
 */
#include "dialogs/controls/combo_box.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dialogs/description_reader.h"
#include "dialogs/dialog.h"
#include "dialogs/toolkit_host.h"
#include "dialogs/units.h"
#include "files/fatal_report.h"

namespace UI {
namespace {

bool Is(const char* key, const char* name) {
    return strcasecmp(key, name) == 0;
}

}  // namespace

// ---- BUTTON_FOR_COMBO_BOX ----

BUTTON_FOR_COMBO_BOX::BUTTON_FOR_COMBO_BOX(int registerIt) : BUTTON_TEXTURED_DOWN_REACTION(registerIt) {}

// Clears the box's pointer when the button dies first. When the box itself drops the button,
// SetButton has already set combo to null and nothing is called back.
BUTTON_FOR_COMBO_BOX::~BUTTON_FOR_COMBO_BOX() {
    if (combo != nullptr)
        combo->ForgetButton(this);
}

int BUTTON_FOR_COMBO_BOX::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                                  DEFINE_TABLE& defines) {
    // Accepted but ignored, because SetButton derives the place from the box.
    if (Is(key, "Position"))
        return 1;
    return BUTTON_TEXTURED_DOWN_REACTION::ReadKey(key, args, reader, defines);
}

// Stands in for the base version without calling it; any flag other than 0 draws nothing.
void BUTTON_FOR_COMBO_BOX::Process(int flag) {
    if (flag == 0 && visible)
        Draw();
}

CONTROL* BUTTON_FOR_COMBO_BOX::GetOwnerControl() const {
    return combo;
}

// A click while the list is open closes it by taking the focus from the box.
int BUTTON_FOR_COMBO_BOX::OnClick() {
    if (combo != nullptr && combo->hasFocus)
        if (DIALOG* dialog = combo->GetDialog())
            dialog->KillFocus(combo);
    return 1;
}

void DEFAULT_BUTTON_FOR_COMBO_BOX::Draw() {
    STATIC_TEXT::Draw();
    const RECT r = ClientToScreen(GetRect());
    const int dx = (r.right - r.left) / 5;
    const int dy = (r.bottom - r.top) / 5;
    // A triangle pointing down, inset by a fifth: in a 20 by 20 button at the origin its corners
    // are (4, 4), (10, 16) and (16, 4).
    FillTriangleUnits(0xFF000000u, r.left + dx, r.top + dy, (r.left + r.right) / 2, r.bottom - dy,
                      r.right - dx, r.top + dy);
}

// ---- LIST_BOX_FOR_COMBO_BOX ----

LIST_BOX_FOR_COMBO_BOX::LIST_BOX_FOR_COMBO_BOX(int registerIt) : LIST_BOX(0, 0, registerIt) {}

LIST_BOX_FOR_COMBO_BOX::~LIST_BOX_FOR_COMBO_BOX() {
    if (combo != nullptr)
        combo->ForgetList(this);
}

int LIST_BOX_FOR_COMBO_BOX::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                                    DEFINE_TABLE& defines) {
    // These keys are swallowed: the box supplies position and font through SetList, and the others
    // are not open to a drop-down list.
    if (Is(key, "PositionParameters") || Is(key, "FontNumber") || Is(key, "CanSelectElems") ||
        Is(key, "ThicknessRecalcElemOnScreen"))
        return 1;
    if (Is(key, "MaxElemOnScreen")) {
        maximumRows = std::clamp(ArgInt(args[0]), 0, 1000);
        AutoFit();
        return 1;
    }
    return LIST_BOX::ReadKey(key, args, reader, defines);
}

// Fits the height to the content within the limit. With maximumRows 3, an empty list gets 1 row,
// two elements get 2 and ten get 3. A limit of 0 switches the fitting off.
void LIST_BOX_FOR_COMBO_BOX::AutoFit() {
    if (autoFit && maximumRows != 0)
        SetRows(std::clamp(Count(), 1, maximumRows));
}

// A list opening upwards must keep its lower edge on the box while its row count changes, so its
// top is computed afresh. With the box's top at 100, a border of 1 and three rows of 20, the list
// starts at 100 - 2 - 60 = 38. The qualified BASE_CNTR calls bypass the overrides in the list
// classes.
void LIST_BOX_FOR_COMBO_BOX::Relayout() {
    if (combo == nullptr || !combo->opensUpwards) {
        LIST_BOX::Relayout();
        return;
    }
    const int border = GetThicknessUnitsY();
    BASE_CNTR::MoveTo(combo->left, combo->top - 2 * border - visibleRows * rowHeight);
    BASE_CNTR::SetSize(combo->right - combo->left + 1, visibleRows * rowHeight + 2 * border + 1);
    if (scroller != nullptr)
        scroller->SetRect(RECT{right - scrollerWidth - GetThicknessUnitsX(), top + border,
                               right - GetThicknessUnitsX(), bottom - border});
}

int LIST_BOX_FOR_COMBO_BOX::GetIndent() const {
    return combo != nullptr ? combo->indent : indent;
}

void LIST_BOX_FOR_COMBO_BOX::AddElem(int position, const char* text, std::uint32_t back,
                                     std::uint32_t selectedBack, int textColourNumber,
                                     int selectedTextColourNumber, std::intptr_t userValue, int selectable,
                                     int elemAlignment, int column) {
    LIST_BOX::AddElem(position, text, back, selectedBack, textColourNumber, selectedTextColourNumber,
                      userValue, selectable, elemAlignment, column);
    // Every add, removal and clear refits the height, since the visible rows depend on the count.
    AutoFit();
}

void LIST_BOX_FOR_COMBO_BOX::RemoveElem(int index) {
    LIST_BOX::RemoveElem(index);
    AutoFit();
}

void LIST_BOX_FOR_COMBO_BOX::Clear() {
    LIST_BOX::Clear();
    AutoFit();
}

// The text is copied first, so both handlers already see the new choice in the box. OnChanged is
// skipped when the box's OnSelChange answers 0.
int LIST_BOX_FOR_COMBO_BOX::OnSelChange(int index) {
    if (combo == nullptr)
        return 1;
    combo->SetText(GetSelectedText().c_str());
    if (combo->OnSelChange(index) == 0)
        return 0;
    return combo->OnChanged() == 0 ? 0 : 1;
}

// A press picks the row under it if that row is selectable and not yet chosen, then closes the
// list. Pressing the selected row, or a place without a row, just closes it. If Select answers 0,
// that goes back at once and the focus stays.
int LIST_BOX_FOR_COMBO_BOX::OnLeftButtonDown(int x, int y) {
    if (canSelect) {
        const int cx = ScreenToClientX(x), cy = ScreenToClientY(y);
        const int row = ContainsPoint(cx, cy) ? RowAtY(cy) : -1;
        if (row >= 0 && IsElemSelectable(row) && row != selected && Select(row, 1) == 0)
            return 0;
    }
    if (combo != nullptr && combo->hasFocus)
        if (DIALOG* dialog = combo->GetDialog())
            dialog->KillFocus(combo);
    return 1;
}

void LIST_BOX_FOR_COMBO_BOX::Process(int flag) {
    if (flag != 0)
        return;
    if (visible)
        RequestRedraw(1);
    LIST_BOX::Process(flag);
}

CONTROL* LIST_BOX_FOR_COMBO_BOX::GetOwnerControl() const {
    return combo;
}

// ---- COMBO_BOX ----

COMBO_BOX::COMBO_BOX(int registerIt) : STATIC_TEXT(registerIt) {
    Init();
}

COMBO_BOX::COMBO_BOX(const char* controlName) : STATIC_TEXT(controlName) {
    Init();
}

// Gives each box a working button and list before any description is read; both are marked as
// owned, so a replacement deletes them. The border and scroller are set before SetList because its
// layout uses them.
void COMBO_BOX::Init() {
    auto* made = new DEFAULT_BUTTON_FOR_COMBO_BOX(1);
    made->ownedByCombo = 1;
    made->colour = 0xFFA0A0A0u;
    made->borderColour = 0xFF000000u;
    made->thickness = 1;
    made->thicknessInPixels = 1;
    SetButton(made);
    auto* drop = new LIST_BOX_FOR_COMBO_BOX(1);
    drop->ownedByCombo = 1;
    drop->SetBorderThickness(1, 1);
    drop->colour = drop->backColour = 0xFFFFFFFFu;
    drop->selectedBackColour = 0xFF000000u;
    drop->textColour = 0;
    drop->selectedTextColour = 15;
    drop->SetScroller(new VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1), 20);
    SetList(drop, 3, 20);
}

// Deletes owned parts and detaches the rest, so a part that outlives the box does not call into it
// from its destructor.
COMBO_BOX::~COMBO_BOX() {
    SetButton(nullptr);
    SetList(nullptr, 0, 0);
}

void COMBO_BOX::ForgetButton(BUTTON_FOR_COMBO_BOX* old) {
    // The comparison protects a successor: a part that is no longer current must not clear the
    // pointer to the new one.
    if (button == old)
        button = nullptr;
}

void COMBO_BOX::ForgetList(LIST_BOX_FOR_COMBO_BOX* old) {
    if (list == old)
        list = nullptr;
}

// Also called with the current button, which skips the replacement and just places it again.
void COMBO_BOX::SetButton(BUTTON_FOR_COMBO_BOX* made) {
    BUTTON_FOR_COMBO_BOX* old = button;
    if (old != nullptr && old != made) {
        // Cleared before the delete, so that the button's destructor does not call ForgetButton.
        old->combo = nullptr;
        button = nullptr;
        if (old->ownedByCombo)
            delete old;
    }
    button = made;
    if (made == nullptr)
        return;
    made->combo = this;
    // A square at the right end, as wide as the box is high: a box from (10, 5) to (110, 25) puts
    // the button's left edge at 90.
    made->SetRect(RECT{right - (bottom - top), top, right, bottom});
}

// Replaces the list, or lays out the current one again when given the same pointer. A new list
// takes over the old one's elements and selection; passing null discards them along with an owned
// list. The rows argument becomes the limit for AutoFit, so callers repeating a layout must pass
// maximumRows: visibleRows may have shrunk to the element count, and would lower the limit for
// good.
void COMBO_BOX::SetList(LIST_BOX_FOR_COMBO_BOX* made, int rows, int rowHeight) {
    LIST_BOX_FOR_COMBO_BOX* old = list;
    if (old != nullptr && old != made) {
        if (made != nullptr) {
            // The qualified calls avoid the overrides, which would refit the height after every
            // element while the new list is not yet attached.
            made->LIST_BOX::Clear();
            for (const LIST_BOX_ELEM& e : old->elements) {
                made->LIST_BOX::AddElem(made->Count(), "", e.backColour, e.selectedBackColour, e.textColour,
                                        e.selectedTextColour, e.userValue, e.selectable, e.alignment, 0);
                LIST_BOX_ELEM& copy = made->elements.Last();
                copy.texts = e.texts;
                // The copied texts are brought to the new list's column count, at least one, as
                // the two lists may differ.
                copy.texts.Resize(std::max(made->columnCount, 1));
                copy.selected = e.selected;
            }
            made->selected = old->selected;
        }
        old->combo = nullptr;
        list = nullptr;
        if (old->ownedByCombo)
            delete old;
    }
    list = made;
    if (made == nullptr)
        return;
    made->combo = this;
    made->rowHeight = std::clamp(rowHeight, 0, 10000);
    made->visibleRows = std::clamp(rows, 0, 1000);
    const int border = made->GetThicknessUnitsY();
    // For three rows of 20 and a border of 1, a box ending at 120 gets a list from 120 to 120 + 60
    // + 2 + 1 = 183.
    const int span = made->visibleRows * made->rowHeight;
    if (opensUpwards)
        made->BASE_CNTR::SetRect(RECT{left, top - 2 * border - span, right, top});
    else
        made->BASE_CNTR::SetRect(RECT{left, bottom, right, bottom + span + 2 * border + 1});
    // Needs combo, the row figures and the rectangle set above.
    made->Relayout();
    made->fontNumber = fontNumber;
    made->maximumRows = made->visibleRows;
    made->AutoFit();
    // A list attached while the box has the focus opens at once; otherwise it stays hidden and
    // disabled.
    made->SetVisible(hasFocus);
    made->Enable(hasFocus);
}

void COMBO_BOX::SetListRows(int rows) {
    if (list != nullptr)
        SetList(list, rows, list->rowHeight);
}

void COMBO_BOX::SetOpenUpwards(int flag) {
    // Compared as truth values before the store, so 1 and 5 count as the same direction and cause
    // no new layout.
    const int changed = (flag != 0) != (opensUpwards != 0);
    opensUpwards = flag != 0 ? 1 : 0;
    if (changed && list != nullptr)
        SetList(list, list->maximumRows, list->rowHeight);
}

int COMBO_BOX::Select(int index, int notify) {
    if (list == nullptr)
        return 1;
    if (list->Select(index, notify) == 0)
        return 0;
    // Updates the text even for a silent selection. A selection outside the elements leaves the
    // old text standing.
    if (list->selected >= 0 && list->selected < list->Count())
        SetText(list->GetSelectedText().c_str());
    return 1;
}

void COMBO_BOX::ClearSelection() {
    if (list != nullptr)
        list->UnselectAll();
    SetText("");
}

void COMBO_BOX::SetElemText(int index, const char* value) {
    if (list == nullptr)
        return;
    list->SetCellText(index, value, 0);
    // The box shows a copy of the selected row's text, so that copy has to follow the edit.
    if (index == list->selected)
        SetText(value);
}

void COMBO_BOX::AddElem(int position, const char* value, std::uint32_t back, std::uint32_t selectedBack,
                        int textColourNumber, int selectedTextColourNumber, std::intptr_t userValue) {
    if (list != nullptr)
        list->AddElem(position, value, back, selectedBack, textColourNumber, selectedTextColourNumber,
                      userValue, 1, kAlignLeft, 0);
}

int COMBO_BOX::GetFirstSelectableIndex() const {
    return list != nullptr ? list->FindFirstSelectable() : -1;
}

int COMBO_BOX::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                       DEFINE_TABLE& defines) {
    if (Is(key, "AddString")) {
        // The carets are replaced in place, which needs a writable copy of the argument.
        std::string value = args[0] != nullptr ? args[0] : "";
        ReplaceCaretsWithSpaces(value.data());
        // Colours are taken from the list as it stands now, so colour keys read later do not alter
        // strings already added.
        if (list != nullptr)
            AddElem(list->Count(), value.c_str(), list->backColour, list->selectedBackColour,
                    list->textColour, list->selectedTextColour, args[1] != nullptr ? ArgInt(args[1]) : 0);
    } else if (Is(key, "MaxElemOnScreen")) {
        SetListRows(ArgInt(args[0]));
    } else if (Is(key, "ListBoxOrientation")) {
        const char* word = args[0] != nullptr ? args[0] : "";
        if (Is(word, "Down"))
            SetOpenUpwards(0);
        else if (Is(word, "Up"))
            SetOpenUpwards(1);
        else
            GAME::FatalError("Unknown argument of directive ListBoxOrientation: %s\n", word);
    } else if (Is(key, "SetSelected")) {
        // Silent, and the text follows just when the index falls on an existing element, so this
        // key belongs after the AddString lines.
        Select(ArgInt(args[0]), 0);
    } else if (Is(key, "ListBox")) {
        if (list != nullptr) {
            ReadKeyLines(*list, reader, defines);
        } else {
            // Without a list, an unregistered throwaway one reads the block, so that its lines are
            // not taken for keys of the box.
            LIST_BOX sink(0);
            ReadKeyLines(sink, reader, defines);
        }
    } else if (Is(key, "NewListBox")) {
        auto* made = new LIST_BOX_FOR_COMBO_BOX(1);
        made->ownedByCombo = 1;
        // Attached before its keys are read, so those keys act on a list that already has its
        // elements and its box.
        SetList(made, ArgInt(args[0]), ArgInt(args[1]));
        ReadKeyLines(*made, reader, defines);
    } else if (Is(key, "Button")) {
        if (button != nullptr) {
            ReadKeyLines(*button, reader, defines);
        } else {
            BUTTON_TEXTURED sink(0);
            ReadKeyLines(sink, reader, defines);
        }
    } else if (Is(key, "NewButton")) {
        auto* made = new BUTTON_FOR_COMBO_BOX(1);
        made->ownedByCombo = 1;
        SetButton(made);
        ReadKeyLines(*made, reader, defines);
    } else {
        return STATIC_TEXT::ReadKey(key, args, reader, defines);
    }
    return 1;
}

// The text area without the button. ContainsPoint uses it too, which leaves presses over the
// button to the button.
RECT COMBO_BOX::GetRect() const {
    RECT r = STATIC_TEXT::GetRect();
    if (button != nullptr)
        r.right -= button->right - button->left;
    return r;
}

int COMBO_BOX::ContainsPoint(int x, int y) const {
    const RECT r = GetRect();
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom ? 1 : 0;
}

RECT COMBO_BOX::GetFocusRect() const {
    // Takes the full rectangle, button included, rather than the narrowed GetRect; an open list
    // widens it further.
    const RECT own = BASE_CNTR::GetRect();
    if (hasFocus && list != nullptr)
        return UnionRect(own, list->GetFocusRect());
    return own;
}

void COMBO_BOX::SetVisible(int flag) {
    STATIC_TEXT::SetVisible(flag);
    if (button != nullptr)
        button->SetVisible(flag);
    // Showing the box must not open the list, so the focus counts as well; Enable follows the same
    // rule.
    if (list != nullptr)
        list->SetVisible(flag && hasFocus);
}

void COMBO_BOX::Enable(int flag) {
    STATIC_TEXT::Enable(flag);
    if (button != nullptr)
        button->Enable(flag);
    if (list != nullptr)
        list->Enable(flag && hasFocus);
}

void COMBO_BOX::MoveTo(int x, int y) {
    STATIC_TEXT::MoveTo(x, y);
    // The parts keep coordinates of their own and do not follow the box, so each move or resize
    // places both again.
    SetButton(button);
    if (list != nullptr)
        SetList(list, list->maximumRows, list->rowHeight);
}

void COMBO_BOX::SetSize(int w, int h) {
    STATIC_TEXT::SetSize(w, h);
    SetButton(button);
    if (list != nullptr)
        SetList(list, list->maximumRows, list->rowHeight);
}

int COMBO_BOX::OnWheelUp(int x, int y) {
    // The wheel scrolls an open list; its answer is dropped, and the box reports 1.
    if (list != nullptr && list->enabled && list->visible)
        list->OnWheelUp(x, y);
    return 1;
}

int COMBO_BOX::OnWheelDown(int x, int y) {
    if (list != nullptr && list->enabled && list->visible)
        list->OnWheelDown(x, y);
    return 1;
}

int COMBO_BOX::OnKeyUp(int code, int isKey) {
    STATIC_TEXT::OnKeyUp(code, isKey);
    return list != nullptr ? list->OnKeyUp(code, isKey) : 1;
}

int COMBO_BOX::OnKeyDown(int code, int isKey) {
    if (STATIC_TEXT::OnKeyDown(code, isKey) == 0)
        return 0;
    if (!hasFocus)
        return 1;
    // Either character closes the list by giving up the focus, and the dialog's answer is
    // returned. Everything else goes to the list while the box has the focus.
    if (!isKey && (code == 27 || code == 13)) {
        DIALOG* dialog = GetDialog();
        return dialog != nullptr ? dialog->KillFocus(this) : 1;
    }
    return list != nullptr ? list->OnKeyDown(code, isKey) : 1;
}

int COMBO_BOX::OnSetFocus() {
    if (list == nullptr)
        return 1;
    list->SetVisible(1);
    list->Enable(1);
    // Scrolls just when the selected row is out of view, so reopening otherwise keeps the scroll
    // position.
    if (list->selected >= 0 && list->selected < list->Count() && !list->IsElemOnScreen(list->selected))
        list->SetTopIndex(list->selected, 1);
    return 1;
}

int COMBO_BOX::OnKillFocus() {
    if (list != nullptr) {
        list->SetVisible(0);
        list->Enable(0);
    }
    return 1;
}

// The list comes last so that it is drawn over the box and button. The parts get 0 whatever flag
// arrives, because they do nothing for other values.
void COMBO_BOX::Process(int flag) {
    if (visible)
        STATIC_TEXT::Draw();
    if (button != nullptr)
        button->Process(0);
    if (list != nullptr)
        list->Process(0);
    (void)flag;
}

}  // namespace UI
