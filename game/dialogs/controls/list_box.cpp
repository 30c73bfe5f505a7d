/*
 * Keeps a list of elements, shows a window of visibleRows of them starting at topIndex, and lets
 * mouse, wheel and keys scroll or select. Screen rows and element indexes differ by topIndex
 * throughout. Changes to the elements go on to UpdateScroller, which gives the scroller its range
 * and position, and ApplyScrollerRule, which shows or hides it; the scroller reports back through
 * OnPositionChanged to SetTopIndex. The selection is held twice, as the index selected and as a
 * flag in the element that drawing reads. Handlers answer 1 to go on, and a 0 from a notification
 * is passed up at once.
 */
#include "dialogs/controls/list_box.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "dialogs/description_reader.h"
#include "dialogs/static_text.h"
#include "dialogs/text/multibyte_text.h"
#include "dialogs/units.h"
#include "files/fatal_report.h"

namespace UI {
namespace {

bool Is(const char* key, const char* name) {
    return strcasecmp(key, name) == 0;
}

// Rows and row heights stay small enough that no row position overflows.
constexpr int kMaxRows = 10000;
constexpr int kMaxRowHeight = 10000;

// Case-insensitive order of two texts, double-byte characters compared as
// byte pairs in the Japanese setting.
int CompareNoCase(const char* a, const char* b) {
    while (*a != '\0' && *b != '\0') {
        const int na = MbCharLength(a), nb = MbCharLength(b);
        if (na == 1 && nb == 1) {
            const int ca = std::tolower(static_cast<unsigned char>(*a));
            const int cb = std::tolower(static_cast<unsigned char>(*b));
            if (ca != cb)
                return ca - cb;
        } else {
            // Characters of different length that agree in their common bytes are ordered with the
            // shorter first.
            const int c = std::memcmp(a, b, static_cast<std::size_t>(std::min(na, nb)));
            if (c != 0 || na != nb)
                return c != 0 ? c : na - nb;
        }
        a += na;
        b += nb;
    }
    // At least one text has ended here, so the longer one is the greater: "ab" against "abc" gives
    // 0 - 'c', which is negative.
    return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}

}  // namespace

// ---- VERTICAL_SCROLLER_FOR_LIST_BOX ----

VERTICAL_SCROLLER_FOR_LIST_BOX::VERTICAL_SCROLLER_FOR_LIST_BOX(int owned, int registerIt)
    : VERTICAL_SCROLLER(registerIt), ownedByList(owned) {}

// Clears the list's pointer when the scroller goes first. SetScroller resets list before it
// deletes, so that path does not come back here.
VERTICAL_SCROLLER_FOR_LIST_BOX::~VERTICAL_SCROLLER_FOR_LIST_BOX() {
    if (list != nullptr)
        list->ForgetScroller(this);
}

int VERTICAL_SCROLLER_FOR_LIST_BOX::OnPositionChanged() {
    // Scales the position to the topmost element. With 20 elements, 5 rows and the range 0 to 15,
    // position 7 gives 15 * 7 / 15 = 7. An empty range is skipped, as it would divide by zero.
    if (list != nullptr && maximum != minimum)
        list->SetTopIndex((list->Count() - list->visibleRows) * (position - minimum) / (maximum - minimum),
                          1);
    return 1;
}

int VERTICAL_SCROLLER_FOR_LIST_BOX::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                                            DEFINE_TABLE& defines) {
    // Accepted without effect, since PlaceScroller computes the rectangle from the list's own.
    if (Is(key, "Position"))
        return 1;
    return VERTICAL_SCROLLER::ReadKey(key, args, reader, defines);
}

void VERTICAL_SCROLLER_FOR_LIST_BOX::Process(int flag) {
    // The list calls this with 0 after drawing its rows, so the scroller ends up on top of them;
    // other passes do nothing.
    if (flag == 0)
        VERTICAL_SCROLLER::Process(flag);
}

int VERTICAL_SCROLLER_FOR_LIST_BOX::OnPressChange(int state, int x, int y) {
    return VERTICAL_SCROLLER::OnPressChange(state, x, y) != 0 ? 1 : 0;
}

// ---- LIST_BOX ----

LIST_BOX::LIST_BOX(int registerIt) : BORDERED_CONTROL(registerIt) {
    Init(0, 0);
}

LIST_BOX::LIST_BOX(int rows, int height, int registerIt) : BORDERED_CONTROL(registerIt) {
    Init(rows, height);
}

LIST_BOX::LIST_BOX(const char* controlName) : BORDERED_CONTROL(controlName) {
    Init(0, 0);
}

void LIST_BOX::Init(int rows, int height) {
    colour = 0xFFFFFFFFu;
    thickness = 0;
    thicknessInPixels = 1;
    fontNumber = DefaultDialogFontNumber();
    visibleRows = std::clamp(rows, 0, kMaxRows);
    rowHeight = std::clamp(height, 0, kMaxRowHeight);
    Relayout();
}

LIST_BOX::~LIST_BOX() {
    // Deletes a scroller the list owns and only unlinks one it does not, so no scroller keeps a
    // pointer to a dead list.
    SetScroller(nullptr, 0);
}

void LIST_BOX::ForgetScroller(VERTICAL_SCROLLER_FOR_LIST_BOX* old) {
    if (scroller == old) {
        scroller = nullptr;
        scrollerWidth = 0;
    }
}

int LIST_BOX::ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                      DEFINE_TABLE& defines) {
    // Accepted without effect: place and size come from PositionParameters, the border from the
    // two ThicknessRecalc keys.
    if (Is(key, "PixelsThickness") || Is(key, "UnitsThickness") || Is(key, "Position")) {
    } else if (Is(key, "PositionParameters")) {
        SetPositionParameters(ArgInt(args[0]), ArgInt(args[1]), ArgInt(args[2]), ArgInt(args[3]),
                              ArgInt(args[4]));
    } else if (Is(key, "BackgrColor")) {
        backColour = ArgColour(args);
    } else if (Is(key, "SelectedBackgrColor")) {
        selectedBackColour = ArgColour(args);
    } else if (Is(key, "TextColorNumbers")) {
        textColour = ArgInt(args[0]);
        // A single number serves for both the normal and the selected text.
        selectedTextColour = args[1] != nullptr ? ArgInt(args[1]) : textColour;
    } else if (Is(key, "Alignment")) {
        const char* word = args[0] != nullptr ? args[0] : "";
        if (Is(word, "AL_LEFT"))
            alignment = kAlignLeft;
        else if (Is(word, "AL_RIGHT"))
            alignment = kAlignRight;
        else if (Is(word, "AL_CENTER"))
            alignment = kAlignCenter;
        else
            GAME::FatalError("Unknown parameter after directive \"Alignment\"");
    } else if (Is(key, "FontNumber")) {
        fontNumber = ArgInt(args[0]);
    } else if (Is(key, "CanSelectElems")) {
        canSelect = ArgInt(args[0]) != 0 ? 1 : 0;
    } else if (Is(key, "AlwaysDrawScroller")) {
        SetAlwaysDrawScroller(ArgInt(args[0]) != 0 ? 1 : 0);
    } else if (Is(key, "IndentUnits")) {
        indent = ArgInt(args[0]);
    } else if (Is(key, "AddString")) {
        std::string text = args[0] != nullptr ? args[0] : "";
        ReplaceCaretsWithSpaces(text.data());
        // The element stores the list's colours as they are now, so colour keys further down do
        // not reach its own copies.
        AddString(text.c_str(), args[1] != nullptr ? ArgInt(args[1]) : 0);
    } else if (Is(key, "ThicknessRecalcElemOnScreen")) {
        SetBorderThicknessKeepHeight(ArgInt(args[0]), ArgInt(args[1]));
    } else if (Is(key, "ThicknessRecalcYBottom")) {
        SetBorderThickness(ArgInt(args[0]), ArgInt(args[1]));
    } else if (Is(key, "TextureString")) {
        ArgTexture(args, elementTexture);
    } else if (Is(key, "TextureSelectedString")) {
        ArgTexture(args, selectedElementTexture);
    } else if (Is(key, "VerticalScroller")) {
        if (scroller != nullptr) {
            ReadKeyLines(*scroller, reader, defines);
        } else {
            // The block is read and dropped; the sink's buttons, which joined
            // the dialog being built, go with it so nothing is left behind.
            VERTICAL_SCROLLER_FOR_LIST_BOX sink(0, 0);
            for (BUTTON_FOR_SCROLLER* button : {sink.upButton, sink.downButton})
                if (button != nullptr)
                    button->ownedByScroller = 1;
            ReadKeyLines(sink, reader, defines);
        }
    } else if (Is(key, "NewVerticalScroller")) {
        auto* made = new VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1);
        // Linked before its block is read, so the scroller already has its list, place and range
        // when its keys are applied. The first constructor argument marks it as owned, which lets
        // SetScroller or the destructor delete it.
        SetScroller(made, std::clamp(ArgInt(args[0]), 0, 800));
        ReadKeyLines(*made, reader, defines);
    } else {
        return BORDERED_CONTROL::ReadKey(key, args, reader, defines);
    }
    return 1;
}

// ---- layout ----

void LIST_BOX::Relayout() {
    const long long height = static_cast<long long>(visibleRows) * rowHeight + 2LL * GetThicknessUnitsY() + 1;
    BORDERED_CONTROL::SetSize(right - left + 1, static_cast<int>(std::min(height, 100000LL)));
    PlaceScroller();
}

// Leaves out the strip of a visible scroller, so rows, text width and hit testing all change when
// the scroller appears or goes.
RECT LIST_BOX::GetRect() const {
    RECT r = BORDERED_CONTROL::GetRect();
    if (scroller != nullptr && scroller->visible)
        r.right -= scrollerWidth;
    return r;
}

// The row counts from the top of the window; it is not an element index.
RECT LIST_BOX::GetRowRect(int row) const {
    const RECT c = GetRect();
    const int t = c.top + row * rowHeight;
    return RECT{c.left, t, c.right, t + rowHeight};
}

// An entry k of columnStarts is where column k + 1 begins, measured from the row's left edge. With
// starts 100 and 180, column 1 covers 100 to 180, column 0 begins at the row's left and column 2
// ends at its right.
RECT LIST_BOX::GetCellRect(int row, int column) const {
    RECT r = GetRowRect(row);
    if (columnCount <= 1)
        return r;
    const int rowLeft = r.left;
    if (column > 0 && column - 1 < columnStarts.Count())
        r.left = rowLeft + columnStarts[column - 1];
    if (column < columnCount - 1 && column < columnStarts.Count())
        r.right = rowLeft + columnStarts[column];
    return r;
}

int LIST_BOX::GetTextAreaWidth() const {
    const RECT c = GetRect();
    // Two units stay free on each side, and the indent counts only with left alignment: a width of
    // 200 and an indent of 10 leave 186.
    return (c.right - 2) - (c.left + 2) - (alignment == kAlignLeft ? indent : 0);
}

void LIST_BOX::MoveTo(int x, int y) {
    BORDERED_CONTROL::MoveTo(x, y);
    PlaceScroller();
}

void LIST_BOX::SetSize(int w, int h) {
    BORDERED_CONTROL::SetSize(w, h);
    RecalcRows();
    // Needed as well as the call inside RecalcRows, which returns early while the row height is 0.
    PlaceScroller();
}

// Takes as many whole rows as the current height holds, then lets Relayout cut off the rest. From
// top 0 to bottom 90 with a border of 1 unit and rows of 16, (90 - 2) / 16 gives 5 rows and bottom
// becomes 82.
void LIST_BOX::RecalcRows() {
    if (rowHeight <= 0)
        return;
    visibleRows = std::clamp((bottom - 2 * GetThicknessUnitsY() - top) / rowHeight, 0, kMaxRows);
    Relayout();
    UpdateScroller();
    ApplyScrollerRule();
    if (scroller != nullptr)
        scroller->pageLength = visibleRows;
}

void LIST_BOX::SetRows(int rows) {
    visibleRows = std::clamp(rows, 0, kMaxRows);
    if (scroller != nullptr)
        scroller->pageLength = visibleRows;
    Relayout();
}

void LIST_BOX::FitRows(int maximum) {
    // A maximum of 0 or less means no limit: 12 elements with a maximum of 8 give 8 rows, 5
    // elements give 5.
    visibleRows = std::clamp(maximum > 0 && maximum < Count() ? maximum : Count(), 0, kMaxRows);
    if (scroller != nullptr)
        scroller->pageLength = visibleRows;
    Relayout();
}

void LIST_BOX::SetPositionParameters(int l, int t, int r, int rows, int height) {
    visibleRows = std::clamp(rows, 0, kMaxRows);
    rowHeight = std::clamp(height, 0, kMaxRowHeight);
    left = l;
    top = t;
    right = r;
    // The same inclusive bottom that Relayout reaches, written straight into the fields.
    bottom = t + visibleRows * rowHeight + 2 * GetThicknessUnitsY();
    PlaceScroller();
    if (scroller != nullptr)
        scroller->pageLength = visibleRows;
}

// Keeps the number of rows and lets the height change with the border.
void LIST_BOX::SetBorderThickness(int value, int inPixels) {
    thickness = std::max(value, 0);
    thicknessInPixels = inPixels != 0 ? 1 : 0;
    Relayout();
}

// Works the other way round from SetBorderThickness: the old height is the limit and the rows are
// counted again. With 5 rows of 16 and a border going from 1 to 3 units, (82 - 6) / 16 leaves 4
// rows, and the height then shrinks to fit them.
void LIST_BOX::SetBorderThicknessKeepHeight(int value, int inPixels) {
    thickness = std::max(value, 0);
    thicknessInPixels = inPixels != 0 ? 1 : 0;
    RecalcRows();
    PlaceScroller();
}

// ---- scroller ----

void LIST_BOX::PlaceScroller() {
    if (scroller == nullptr)
        return;
    const int tx = GetThicknessUnitsX();
    const int ty = GetThicknessUnitsY();
    // Uses the full bounds and not GetRect, which already leaves out the scroller's strip.
    scroller->SetRect(RECT{right - scrollerWidth - tx, top + ty, right - tx, bottom - ty});
}

void LIST_BOX::SetScroller(VERTICAL_SCROLLER_FOR_LIST_BOX* made, int width) {
    VERTICAL_SCROLLER_FOR_LIST_BOX* old = scroller;
    if (old != nullptr && old != made) {
        // The back pointer goes first, so that the destructor of a deleted scroller does not call
        // ForgetScroller on this list.
        old->list = nullptr;
        scroller = nullptr;
        if (old->ownedByList)
            delete old;
    }
    scroller = made;
    scrollerWidth = made != nullptr ? width : 0;
    if (made == nullptr)
        return;
    made->list = this;
    PlaceScroller();
    UpdateScroller();
    ApplyScrollerRule();
    made->pageLength = visibleRows;
}

void LIST_BOX::UpdateScroller() {
    if (scroller == nullptr)
        return;
    // The highest position is the last useful topIndex: 20 elements in 5 rows give 0 to 15. When
    // everything fits, the range is 0 to 0.
    scroller->SetRange(0, Count() - std::min(visibleRows, Count()), 0);
    scroller->SetPosition(topIndex, 0);
}

// A needed scroller takes over the list's visible and enabled state; one that is not needed is
// hidden and disabled. It must run after a change of the element count or of either state, which
// is why SetVisible and Enable call the base class first.
void LIST_BOX::ApplyScrollerRule() {
    if (scroller == nullptr)
        return;
    if (alwaysDrawScroller || Count() > visibleRows) {
        scroller->SetVisible(visible);
        scroller->Enable(enabled);
    } else {
        scroller->SetVisible(0);
        scroller->Enable(0);
    }
}

void LIST_BOX::SetAlwaysDrawScroller(int flag) {
    alwaysDrawScroller = flag;
    ApplyScrollerRule();
}

void LIST_BOX::SetVisible(int flag) {
    BORDERED_CONTROL::SetVisible(flag);
    ApplyScrollerRule();
}

void LIST_BOX::Enable(int flag) {
    BORDERED_CONTROL::Enable(flag);
    ApplyScrollerRule();
}

// ---- elements ----

void LIST_BOX::AddElem(int position, const char* text, std::uint32_t back, std::uint32_t selectedBack,
                       int textColourNumber, int selectedTextColourNumber, std::intptr_t userValue,
                       int selectable, int elemAlignment, int column) {
    LIST_BOX_ELEM e;
    // One text for each column, so that cells can be filled later with SetCellText. Text for a
    // column out of range is dropped, but the element is still added.
    e.texts.Resize(std::max(columnCount, 1));
    if (column >= 0 && column < e.texts.Count())
        e.texts[column] = text != nullptr ? text : "";
    e.backColour = back;
    e.selectedBackColour = selectedBack;
    e.textColour = textColourNumber;
    e.selectedTextColour = selectedTextColourNumber;
    e.userValue = userValue;
    e.selectable = selectable;
    e.alignment = elemAlignment;
    position = std::clamp(position, 0, Count());
    elements.Insert(position, e);
    // An insertion at or above the selected element pushes it down: with 3 selected, inserting at
    // 3 makes it 4. The same element stays selected.
    if (selected >= 0 && position <= selected)
        ++selected;
    UpdateScroller();
    ApplyScrollerRule();
    if (scroller != nullptr)
        scroller->pageLength = visibleRows;
}

void LIST_BOX::AddString(const char* text, std::intptr_t userValue) {
    AddElem(Count(), text, backColour, selectedBackColour, textColour, selectedTextColour, userValue, 1,
            kAlignLeft, 0);
}

void LIST_BOX::RemoveElem(int index) {
    if (index < 0 || index >= Count())
        return;
    elements.Erase(index);
    // The index follows the selected element when one above it goes, and the selection is lost
    // when the element itself goes.
    if (index < selected)
        --selected;
    else if (index == selected)
        selected = -1;
    // Clamps again for the smaller count: with 5 rows and topIndex 15, going from 20 to 19
    // elements moves the top to 14.
    SetTopIndex(topIndex, 1);
    UpdateScroller();
    ApplyScrollerRule();
}

void LIST_BOX::Clear() {
    elements.Clear();
    selected = -1;
    topIndex = 0;
    UpdateScroller();
    ApplyScrollerRule();
}

// Answers 0 only when a notification did. An index that is out of range, not selectable or already
// selected changes nothing, notifies nobody and still gives 1, so the result does not tell whether
// the selection moved.
int LIST_BOX::Select(int index, int notify) {
    if (index < 0 || index >= Count() || !IsElemSelectable(index) || index == selected)
        return 1;
    // The old element's flag is cleared and the new one set together with the index, since
    // DrawElem looks at the flag alone.
    if (selected >= 0 && selected < Count())
        elements[selected].selected = 0;
    selected = index;
    elements[index].selected = 1;
    if (!notify)
        return 1;
    // OnSelChange comes first, and its 0 also keeps OnChanged from being called.
    if (OnSelChange(index) == 0)
        return 0;
    return OnChanged() == 0 ? 0 : 1;
}

void LIST_BOX::UnselectAll() {
    selected = -1;
    for (LIST_BOX_ELEM& e : elements) e.selected = 0;
}

LIST_BOX_ELEM* LIST_BOX::GetSelectedElem() {
    return selected >= 0 && selected < Count() ? &elements[selected] : nullptr;
}

CORE::STRING LIST_BOX::GetSelectedText() const {
    if (selected < 0 || selected >= Count() || elements[selected].texts.IsEmpty())
        return CORE::STRING();
    return elements[selected].texts[0];
}

int LIST_BOX::FindElemByText(const char* text, int column) const {
    // The first exact match wins, case included; elements without that column are passed over.
    for (int i = 0; i < Count(); ++i)
        if (column >= 0 && column < elements[i].texts.Count() &&
            std::strcmp(elements[i].texts[column].c_str(), text) == 0)
            return i;
    return -1;
}

int LIST_BOX::FindElemByData(std::intptr_t value) const {
    for (int i = 0; i < Count(); ++i)
        if (elements[i].userValue == value)
            return i;
    return -1;
}

int LIST_BOX::FindFirstSelectable() const {
    for (int i = 0; i < Count(); ++i)
        if (IsElemSelectable(i))
            return i;
    return -1;
}

int LIST_BOX::IsElemSelectable(int index) const {
    // With canSelect off no element counts as selectable, whatever its own flag says.
    return canSelect && index >= 0 && index < Count() && elements[index].selectable ? 1 : 0;
}

int LIST_BOX::IsElemOnScreen(int index) const {
    const int shown = std::min(visibleRows, Count());
    return shown > 0 && topIndex <= index && index < topIndex + shown ? 1 : 0;
}

void LIST_BOX::SetCellText(int index, const char* text, int column) {
    if (index >= 0 && index < Count() && column >= 0 && column < elements[index].texts.Count())
        elements[index].texts[column] = text;
}

// Holds the window inside the list, so callers may pass values beyond either end. With 20 elements
// and 5 rows, 18 becomes 15; with 3 elements the limit would be -2 and becomes 0.
void LIST_BOX::SetTopIndex(int index, int updateScroller) {
    if (index < 0)
        index = 0;
    if (index > 0)
        index = std::max(std::min(index, Count() - visibleRows), 0);
    topIndex = index;
    if (updateScroller)
        UpdateScroller();
}

void LIST_BOX::SetColumns(int count, const int* starts) {
    columnCount = std::max(count, 1);
    columnStarts.Clear();
    // Reads count - 1 entries of starts, as the first column needs none. A null starts gives
    // zeros.
    for (int i = 0; i + 1 < columnCount; ++i) columnStarts.Add(starts != nullptr ? starts[i] : 0);
    // Keeps one text per column in the existing elements as well.
    for (LIST_BOX_ELEM& e : elements) e.texts.Resize(columnCount);
}

void LIST_BOX::SwapElems(int a, int b) {
    if (a < 0 || b < 0 || a >= Count() || b >= Count() || a == b)
        return;
    std::swap(elements[a], elements[b]);
    // The selection stays with its element and moves to the new index.
    if (selected == a)
        selected = b;
    else if (selected == b)
        selected = a;
}

// A bubble sort in which a non-zero answer from compare means that the later element belongs
// before the earlier one. It swaps through SwapElems so that the selection follows.
void LIST_BOX::Sort(int (*compare)(const LIST_BOX_ELEM& later, const LIST_BOX_ELEM& earlier)) {
    // The shrinking bound ends the sort even if compare asks to swap equal elements, as
    // SortAlphabetically does.
    for (int i = Count() - 1; i >= 1; --i) {
        bool swapped = false;
        for (int j = 0; j < i; ++j)
            if (compare(elements[j + 1], elements[j]) != 0) {
                SwapElems(j, j + 1);
                swapped = true;
            }
        if (!swapped)
            break;
    }
}

void LIST_BOX::SortAlphabetically() {
    Sort([](const LIST_BOX_ELEM& later, const LIST_BOX_ELEM& earlier) {
        const char* a = later.texts.IsEmpty() ? "" : later.texts[0].c_str();
        const char* b = earlier.texts.IsEmpty() ? "" : earlier.texts[0].c_str();
        return CompareNoCase(a, b) <= 0 ? 1 : 0;
    });
}

// ---- input ----

int LIST_BOX::RowAtY(int y) const {
    const RECT c = GetRect();
    if (y < c.top || y > c.bottom || rowHeight <= 0)
        return -1;
    // With the area's top at 100, rows of 16 and topIndex 4, y = 135 is row 2 and so element 6.
    // Empty space below the last element gives -1.
    const int index = (y - c.top) / rowHeight + topIndex;
    return index < Count() ? index : -1;
}

int LIST_BOX::ContainsPoint(int x, int y) const {
    // While the scroller's crawler is held down the list contains no point, so a drag that strays
    // over the rows does not select anything.
    if (scroller != nullptr && scroller->enabled && scroller->crawler->pressed &&
        scroller->crawler->enabled && const_cast<LIST_BOX*>(this)->GetRootControl()->hasFocus)
        return 0;
    const RECT r = GetRect();
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom ? 1 : 0;
}

int LIST_BOX::ElementUnder(int x, int y) const {
    if (!canSelect)
        return -1;
    // The mouse handlers get screen coordinates, while the rectangles here are in client units.
    const int cx = ScreenToClientX(x), cy = ScreenToClientY(y);
    return ContainsPoint(cx, cy) ? RowAtY(cy) : -1;
}

int LIST_BOX::OnLeftButtonDown(int x, int y) {
    const int index = ElementUnder(x, y);
    return index >= 0 ? Select(index, 1) : 1;
}

int LIST_BOX::OnDoubleClick(int x, int y) {
    const int index = ElementUnder(x, y);
    // Only the element already selected answers, so a double click on one that cannot be selected
    // does nothing.
    return index >= 0 && index == selected ? OnElemDoubleClick(index) : 1;
}

int LIST_BOX::OnWheelUp(int, int) {
    SetTopIndex(topIndex - 1, 1);
    return 1;
}

int LIST_BOX::OnWheelDown(int, int) {
    SetTopIndex(topIndex + 1, 1);
    return 1;
}

std::uint32_t LIST_BOX::GetPressRunTime() const {
    return std::max<std::uint32_t>(BORDERED_CONTROL::GetPressRunTime(), 400);
}

// These are the codes for up, down, page up and page down in OnKeyDown, and the two lists must
// agree. The codes for home and end are left out, since repeating them leads nowhere new.
int LIST_BOX::IsRepeatKey(int code) const {
    switch (code) {
        case 72:
        case 73:
        case 80:
        case 81:
        case 192:
        case 193:
        case 197:
        case 198:
            return 1;
        default:
            return 0;
    }
}

// Both ends are included, and the first hit in the direction of step wins. A range that is already
// passed gives -1, as when MoveUp starts from element 0 and searches from -1 down to 0.
int LIST_BOX::SelectableBetween(int from, int to, int step) const {
    for (int i = from; step > 0 ? i <= to : i >= to; i += step)
        if (IsElemSelectable(i))
            return i;
    return -1;
}

int LIST_BOX::SelectShown(int index, bool asTopRow) {
    // Nothing to move to is no failure, so the key counts as handled.
    if (index < 0)
        return 1;
    if (Select(index, 1) == 0)
        return 0;
    // Scrolls only when the element is out of sight, and then just far enough: with 5 rows, moving
    // down to 12 makes it the bottom row with topIndex 8.
    if (!IsElemOnScreen(index))
        SetTopIndex(asTopRow ? index : index - visibleRows + 1, 1);
    return 1;
}

int LIST_BOX::MoveUp() {
    // Without a selection the key scrolls the window instead; the other moves do the same.
    if (selected < 0 || !canSelect) {
        SetTopIndex(topIndex - 1, 1);
        return 1;
    }
    return SelectShown(SelectableBetween(selected - 1, 0, -1), true);
}

int LIST_BOX::MoveDown() {
    if (selected < 0 || !canSelect) {
        SetTopIndex(topIndex + 1, 1);
        return 1;
    }
    return SelectShown(SelectableBetween(selected + 1, Count() - 1, 1), false);
}

int LIST_BOX::MovePageUp() {
    if (selected < 0 || !canSelect) {
        SetTopIndex(topIndex - visibleRows + 1, 1);
        return 1;
    }
    // A page is one row less than the window. With 5 rows and 12 selected the search runs from 8
    // up to 0, and only if that fails from 9 to 11, so the move is the nearest possible to a full
    // page.
    int chosen = SelectableBetween(std::min(selected - visibleRows + 1, Count() - 1), 0, -1);
    if (chosen < 0)
        chosen = SelectableBetween(std::max(selected - visibleRows + 2, 0), selected - 1, 1);
    return SelectShown(chosen, true);
}

int LIST_BOX::MovePageDown() {
    if (selected < 0 || !canSelect) {
        SetTopIndex(topIndex + visibleRows - 1, 1);
        return 1;
    }
    // The mirror of MovePageUp. With 20 elements, 5 rows and 17 selected, 21 is past the end, so
    // the second search starts at 19 and goes back to 18.
    int chosen = SelectableBetween(std::max(selected + visibleRows - 1, 0), Count() - 1, 1);
    if (chosen < 0)
        chosen = SelectableBetween(std::min(selected + visibleRows - 2, Count() - 1), selected + 1, -1);
    return SelectShown(chosen, false);
}

int LIST_BOX::MoveHome() {
    if (selected < 0 || !canSelect) {
        SetTopIndex(0, 1);
        return 1;
    }
    const int first = FindFirstSelectable();
    if (first < 0)
        return 1;
    if (Select(first, 1) == 0)
        return 0;
    if (!IsElemOnScreen(first)) {
        // The very top is tried first, so that unselectable elements above the first selectable
        // one stay in view. If they fill the window, that element becomes the bottom row.
        SetTopIndex(0, 1);
        if (!IsElemOnScreen(first))
            SetTopIndex(first - visibleRows + 1, 1);
    }
    return 1;
}

int LIST_BOX::MoveEnd() {
    if (selected < 0 || !canSelect) {
        SetTopIndex(Count(), 1);
        return 1;
    }
    const int last = SelectableBetween(Count() - 1, 0, -1);
    if (last < 0)
        return 1;
    if (Select(last, 1) == 0)
        return 0;
    if (!IsElemOnScreen(last)) {
        // Count() is clamped to the last full window, which also shows unselectable elements at
        // the end; if the selected one is still hidden, it becomes the top row.
        SetTopIndex(Count(), 1);
        if (!IsElemOnScreen(last))
            SetTopIndex(last, 1);
    }
    return 1;
}

int LIST_BOX::OnKeyDown(int code, int isKey) {
    // The base class sees the key first, and its 0 ends the handling.
    if (BORDERED_CONTROL::OnKeyDown(code, isKey) == 0)
        return 0;
    if (!isKey || !InTabNavigation())
        return 1;
    int answer = 1;
    switch (code) {
        case 71:
        case 191:
            answer = MoveHome();
            break;
        case 72:
        case 192:
            answer = MoveUp();
            break;
        case 73:
        case 193:
            answer = MovePageUp();
            break;
        case 79:
        case 196:
            answer = MoveEnd();
            break;
        case 80:
        case 197:
            answer = MoveDown();
            break;
        case 81:
        case 198:
            answer = MovePageDown();
            break;
        default:
            return 1;
    }
    if (answer == 0)
        return 0;
    // Called after each key handled above, even when it only scrolled or found nothing to select.
    return OnChanged() == 0 ? 0 : 1;
}

// ---- drawing ----

void LIST_BOX::Process(int) {
    if (visible)
        Draw();
    if (scroller != nullptr)
        scroller->Process(0);
}

void LIST_BOX::Draw() {
    BORDERED_CONTROL::Draw();
    // Stops at the last element, so rows below a short list are not drawn.
    for (int i = 0; i < visibleRows && topIndex + i < Count(); ++i) DrawElem(i);
    RequestRedraw(0);
    // Drawn after the rows, so the frame lies over their edges.
    DrawBorder();
}

void LIST_BOX::DrawElem(int row) {
    LIST_BOX_ELEM& e = elements[topIndex + row];
    const int align = useElementAlignment ? e.alignment : alignment;
    const std::uint32_t fill = e.selected ? (useElementColours ? e.selectedBackColour : selectedBackColour)
                                          : (useElementColours ? e.backColour : backColour);
    const RECT screen = ClientToScreen(GetRowRect(row));
    TEXTURE_DESC& picture = e.selected ? selectedElementTexture : elementTexture;
    // A picture replaces the fill colour altogether.
    if (picture.HasFile())
        picture.DrawUnits(screen);
    else
        FillRect(fill, screen);
    if (columnCount <= 1) {
        DrawRowText(row, e.texts, align);
        return;
    }
    for (int c = 0; c < columnCount && c < e.texts.Count(); ++c)
        DrawColumnText(row, e.texts[c].c_str(), align, c);
}

void LIST_BOX::DrawCellTexture(TEXTURE_DESC& texture, int row, int column, int scrollerShown) {
    if (row < 0 || row >= std::min(visibleRows, Count()))
        return;
    RECT cell = GetCellRect(row, column);
    if (column == columnCount - 1 && (scrollerShown || (scroller != nullptr && scroller->visible)))
        cell.right -= scrollerWidth;
    texture.DrawUnits(ClientToScreen(cell));
}

namespace {

int TextColourOf(const LIST_BOX& list, const LIST_BOX_ELEM& e) {
    if (e.selected)
        return list.useElementColours ? e.selectedTextColour : list.selectedTextColour;
    return list.useElementColours ? e.textColour : list.textColour;
}

int FontOf(const LIST_BOX& list, const LIST_BOX_ELEM& e) {
    // A negative font number means that the element has none of its own.
    return list.useElementFonts && e.fontNumber >= 0 ? e.fontNumber : list.fontNumber;
}

}  // namespace

void LIST_BOX::DrawRowText(int row, const CORE::ARRAY<CORE::STRING>& texts, int align) {
    if (texts.IsEmpty())
        return;
    const RECT r = GetRowRect(row);
    // The indent goes by the list's alignment, while the text is placed by align, which may be the
    // element's own.
    const int l = r.left + 2 + (alignment == kAlignLeft ? GetIndent() : 0);
    const LIST_BOX_ELEM& e = elements[topIndex + row];
    DrawTextInRect(FontOf(*this, e), TextColourOf(*this, e), ClientToScreenX(l), ClientToScreenY(r.top - 1),
                   texts[0].c_str(), ClientToScreenX(l + GetTextAreaWidth()), ClientToScreenY(r.bottom + 1),
                   align);
}

void LIST_BOX::DrawColumnText(int row, const char* text, int align, int column) {
    const RECT r = GetCellRect(row, column);
    // Only the first column is indented; the others start two units inside their cell.
    const int l = r.left + 2 + (column == 0 && alignment == kAlignLeft ? GetIndent() : 0);
    const LIST_BOX_ELEM& e = elements[topIndex + row];
    DrawTextInRect(FontOf(*this, e), TextColourOf(*this, e), ClientToScreenX(l), ClientToScreenY(r.top - 1),
                   text, ClientToScreenX(r.right - 2), ClientToScreenY(r.bottom + 1), align);
}

}  // namespace UI
