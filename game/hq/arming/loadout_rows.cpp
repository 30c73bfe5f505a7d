/*
 * Copies a loadout list into a combo box, clearing the old rows first so that row numbers match
 * the list's indices.
 */
#include "hq/arming/loadout_rows.h"

#include <algorithm>

#include "hq/arming/loadout_list.h"

namespace HQ {

// An empty list still shows one row, 5 elements show 5 and 12 show 8.
int LoadoutListRows(int elements) {
    return std::clamp(elements, 1, kMostListRows);
}

void FillLoadoutRows(const LOADOUT_LIST& list, LOADOUT_ROWS& rows) {
    rows.Clear();
    for (const LOADOUT_ELEMENT& element : list.elements) rows.Add(element.text.c_str(), element.value);
    for (std::size_t i = 0; i < list.elements.size(); ++i)
        if (!list.elements[i].selectable)
            rows.SetUnselectable(static_cast<int>(i), kUnselectableColour);
    // The sign is tested before the unsigned cast, and a greyed or out-of-range selection is shown
    // as none.
    const bool selectable = list.selected >= 0 &&
                            static_cast<std::size_t>(list.selected) < list.elements.size() &&
                            list.elements[static_cast<std::size_t>(list.selected)].selectable;
    rows.SelectQuietly(selectable ? list.selected : -1);
    rows.Enable(list.enabled);
    rows.SetShownRows(LoadoutListRows(static_cast<int>(list.elements.size())));
}

}  // namespace HQ
