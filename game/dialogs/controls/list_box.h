#pragma once

// The list box: rows of elements, each with one text per column, its own
// colours, a pointer-sized user value and a selectable flag; one selected
// element, a first visible row, an optional vertical scroller at the right
// edge (shown once the elements outnumber the rows, unless always drawn)
// and optional pictures behind normal and selected rows. Keys move the
// selection over the selectable elements and keep it on screen; the wheel
// scrolls without moving it.

#include <cstdint>

#include "core/containers/array.h"
#include "dialogs/controls/scrollers.h"

namespace UI {

class LIST_BOX;

struct LIST_BOX_ELEM {
    CORE::ARRAY<CORE::STRING> texts;
    std::uint32_t backColour = 0xFFFFFFFFu;
    std::uint32_t selectedBackColour = 0xFF000000u;
    int textColour = 0;
    int selectedTextColour = 15;
    int selected = 0;
    std::intptr_t userValue = 0;
    int selectable = 1;
    int alignment = kAlignLeft;
    // The row's own font while the list's useElementFonts is on; -1: the list's.
    int fontNumber = -1;
};

class VERTICAL_SCROLLER_FOR_LIST_BOX : public VERTICAL_SCROLLER {
public:
    VERTICAL_SCROLLER_FOR_LIST_BOX(int owned, int registerIt);
    ~VERTICAL_SCROLLER_FOR_LIST_BOX() override;

    int OnPositionChanged() override;
    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    // Drawn only in its list's pass.
    void Process(int flag) override;
    int OnPressChange(int state, int x, int y) override;

    LIST_BOX* list = nullptr;
    int ownedByList = 0;
};

class LIST_BOX : public BORDERED_CONTROL {
public:
    explicit LIST_BOX(int registerIt);
    LIST_BOX(int rows, int rowHeight, int registerIt);
    explicit LIST_BOX(const char* controlName);
    ~LIST_BOX() override;

    int ReadKey(const char* key, const KEY_ARGS& args, GAME::TEXT_READER& reader,
                DEFINE_TABLE& defines) override;
    RECT GetRect() const override;
    void SetVisible(int flag) override;
    void Enable(int flag) override;
    void MoveTo(int x, int y) override;
    void SetSize(int w, int h) override;
    int ContainsPoint(int x, int y) const override;
    void Draw() override;
    int OnDoubleClick(int x, int y) override;
    int OnLeftButtonDown(int x, int y) override;
    int OnWheelUp(int x, int y) override;
    int OnWheelDown(int x, int y) override;
    int OnKeyDown(int code, int isKey) override;
    void Process(int flag) override;
    int IsTabStop() const override { return 1; }
    std::uint32_t GetPressRunTime() const override;
    int IsRepeatKey(int code) const override;
    int GetTextAreaWidth() const override;

    virtual void Relayout();
    virtual void DrawColumnText(int row, const char* text, int alignment, int column);
    virtual void DrawRowText(int row, const CORE::ARRAY<CORE::STRING>& texts, int alignment);
    virtual int GetIndent() const { return indent; }
    virtual void AddElem(int position, const char* text, std::uint32_t back, std::uint32_t selectedBack,
                         int textColourNumber, int selectedTextColourNumber, std::intptr_t userValue,
                         int selectable, int alignment, int column);
    virtual void RemoveElem(int index);
    virtual void Clear();
    virtual int OnSelChange(int) { return 1; }
    virtual int OnElemDoubleClick(int) { return 1; }

    // At the end (index = the count), the values passed through.
    void AddItem(const char* text, std::uint32_t back, std::uint32_t selectedBack, int textColourNumber,
                 int selectedTextColourNumber, std::intptr_t userValue, int selectable, int alignment,
                 int column);
    // At the end with the list's colours, selectable, left, column 0.
    void AddString(const char* text, std::intptr_t userValue = 0);
    // With notify OnSelChange then OnChanged; 1 for an unselectable or
    // outside index or the selection itself.
    int Select(int index, int notify);
    void UnselectAll();
    LIST_BOX_ELEM* GetSelectedElem();
    CORE::STRING GetSelectedText() const;
    int FindElemByText(const char* text, int column) const;
    int FindElemByData(std::intptr_t value) const;
    int FindFirstSelectable() const;
    int IsElemSelectable(int index) const;
    int IsElemOnScreen(int index) const;
    void SetCellText(int index, const char* text, int column);
    void SetTopIndex(int index, int updateScroller);
    void SetAlwaysDrawScroller(int flag);
    void SetColumns(int count, const int* starts);
    void SetRows(int rows);
    void FitRows(int maximum);
    void SetPositionParameters(int left, int top, int right, int rows, int rowHeight);
    void SetBorderThickness(int thickness, int inPixels);
    void SetBorderThicknessKeepHeight(int thickness, int inPixels);
    // Attaches a scroller of that width (null: none); an owned one it
    // replaces is deleted, another detached.
    void SetScroller(VERTICAL_SCROLLER_FOR_LIST_BOX* scroller, int width);
    void SwapElems(int a, int b);
    // Exchange sort: compare(later, earlier) true swaps them.
    void Sort(int (*compare)(const LIST_BOX_ELEM& later, const LIST_BOX_ELEM& earlier));
    void SortAlphabetically();
    RECT GetRowRect(int row) const;
    RECT GetCellRect(int row, int column) const;
    int RowAtY(int y) const;
    void DrawElem(int row);
    // Draws a picture over a cell of a visible row (an icon in a cell); the
    // last column gives up the scroller's width once more when the scroller
    // is shown or said to be.
    void DrawCellTexture(TEXTURE_DESC& texture, int row, int column, int scrollerShown);
    void UpdateScroller();
    void RecalcRows();
    int Count() const { return elements.Count(); }
    // Forgets a scroller that goes away.
    void ForgetScroller(VERTICAL_SCROLLER_FOR_LIST_BOX* scroller);

    CORE::ARRAY<LIST_BOX_ELEM> elements;
    int selected = -1;
    int topIndex = 0;
    std::uint32_t backColour = 0xFFFFFFFFu;
    std::uint32_t selectedBackColour = 0xFF000000u;
    int textColour = 0;
    int selectedTextColour = 15;
    int alignment = kAlignLeft;
    int fontNumber = 1;
    int rowHeight = 0;
    int visibleRows = 0;
    int scrollerWidth = 0;
    int canSelect = 1;
    VERTICAL_SCROLLER_FOR_LIST_BOX* scroller = nullptr;
    int alwaysDrawScroller = 0;
    int useElementColours = 0;
    int useElementAlignment = 0;
    int useElementFonts = 0;
    int indent = 0;
    int columnCount = 1;
    VALUET<int> valueHolder;
    CORE::ARRAY<int> columnStarts;
    TEXTURE_DESC elementTexture;
    TEXTURE_DESC selectedElementTexture;

private:
    void Init(int rows, int height);
    void ApplyScrollerRule();
    // The element under a screen point when elements can be selected, or -1.
    int ElementUnder(int x, int y) const;
    void PlaceScroller();
    // The first selectable element from from to to (both included) by
    // step (+1 or -1), or -1 (also for an empty range).
    int SelectableBetween(int from, int to, int step) const;
    // Selects with notification and brings the element on screen as the top
    // or the last row; 1 for -1.
    int SelectShown(int index, bool asTopRow);
    int MoveUp();
    int MoveDown();
    int MovePageUp();
    int MovePageDown();
    int MoveHome();
    int MoveEnd();
};

}  // namespace UI
