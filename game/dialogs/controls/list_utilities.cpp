// The pages' small list operations: appending a line, selecting only what
// exists and may be selected, fitting a drop-down list above the screen's
// lowest row.

#include "dialogs/controls/combo_box.h"
#include "dialogs/controls/list_box.h"

namespace UI {
namespace {

// The lowest unit row a drop-down list may reach.
constexpr int kDropListBottom = 589;

}  // namespace

void LIST_BOX::AddItem(const char* text, std::uint32_t back, std::uint32_t selectedBack, int textColourNumber,
                       int selectedTextColourNumber, std::intptr_t userValue, int selectable, int alignment,
                       int column) {
    AddElem(Count(), text, back, selectedBack, textColourNumber, selectedTextColourNumber, userValue,
            selectable, alignment, column);
}

void COMBO_BOX::SelectIfValid(int index) {
    if (list == nullptr || index < 0 || index >= list->Count() || list->IsElemSelectable(index) == 0)
        return;
    Select(index, 0);
}

void COMBO_BOX::FitListRows() {
    if (list == nullptr)
        return;
    const int count = list->Count();
    if (count < 1 || list->rowHeight <= 0)
        return;
    const int room = kDropListBottom - list->ClientToScreenY(list->top);
    if (count * list->rowHeight <= room) {
        SetListRows(count);
        return;
    }
    SetListRows(room > 0 ? room / list->rowHeight : 0);
    list->SetAlwaysDrawScroller(1);
}

}  // namespace UI
