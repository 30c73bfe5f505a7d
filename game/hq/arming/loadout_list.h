#pragma once

// The rows a loadout combo box shows: each element's value, the game text it
// shows (its number and the text filled with its values), and whether it
// may be chosen; the list's selection and whether the box is enabled.

#include <cstdint>
#include <vector>

#include "core/text/strings.h"

namespace HQ {

constexpr int kNoneText = 1513;

struct LOADOUT_ELEMENT {
    std::uint32_t value = 0;
    int textId = 0;
    CORE::STRING text;
    bool selectable = true;
};

struct LOADOUT_LIST {
    std::vector<LOADOUT_ELEMENT> elements;
    int selected = -1;  // -1: none
    bool enabled = false;

    // Emptied, then the none element (value 0) first and selected.
    void ResetToNone();
    void Add(std::uint32_t value, int textId, CORE::STRING text, bool selectable);
    // The index of the first element of that value, -1 when none has it.
    int Find(std::uint32_t value) const;
    // Enabled when anything besides the none element is offered.
    void EnableWhenOffering() { enabled = elements.size() > 1; }
};

}  // namespace HQ
