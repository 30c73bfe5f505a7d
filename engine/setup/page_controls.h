#pragma once

// Control models of the setup pages: what a combo box or a check box of a
// page shows, without a window.

#include "core/containers/array.h"
#include "core/text/strings.h"

namespace SETUP_DIALOG {

struct COMBO {
    CORE::ARRAY<CORE::STRING> items;
    int selection = -1;  // -1: nothing selected
    int enabled = 1;

    void Clear() {
        items.Clear();
        selection = -1;
    }
    void Add(const CORE::STRING& text) { items.Add(text); }
    int Count() const { return items.Count(); }
    // The selected text ("" with no selection).
    CORE::STRING Selected() const {
        return selection >= 0 && selection < Count() ? items[selection] : CORE::STRING();
    }
    // Index of the first item equal to text, or -1.
    int IndexOf(const CORE::STRING& text) const {
        for (int i = 0; i < Count(); ++i)
            if (items[i] == text)
                return i;
        return -1;
    }
    // Selects the item equal to text, else the first item (none when empty).
    void SelectOrFirst(const CORE::STRING& text) {
        const int index = IndexOf(text);
        selection = index >= 0 ? index : (Count() > 0 ? 0 : -1);
    }
};

struct CHECK {
    int checked = 0;
    int enabled = 1;
};

}  // namespace SETUP_DIALOG
