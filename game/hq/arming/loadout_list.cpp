/*
 * Builds a loadout list row by row and finds rows by value, the first match winning when a value
 * occurs twice.
 */
#include "hq/arming/loadout_list.h"

#include <utility>

#include "files/game_texts.h"

namespace HQ {

// Leaves the enabled flag as it was, so EnableWhenOffering has to be called after the rows are
// added.
void LOADOUT_LIST::ResetToNone() {
    elements.clear();
    Add(0, kNoneText, GAME::GameText(kNoneText), true);
    selected = 0;
}

void LOADOUT_LIST::Add(std::uint32_t value, int textId, CORE::STRING text, bool selectable) {
    LOADOUT_ELEMENT element;
    element.value = value;
    element.textId = textId;
    element.text = std::move(text);
    element.selectable = selectable;
    elements.push_back(std::move(element));
}

int LOADOUT_LIST::Find(std::uint32_t value) const {
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (elements[i].value == value)
            return static_cast<int>(i);
    return -1;
}

}  // namespace HQ
