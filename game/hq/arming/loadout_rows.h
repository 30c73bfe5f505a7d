#pragma once

// A loadout combo box's rows filled from its list: every element in order
// with its text and value, the ones that cannot be chosen greyed (colour
// number 7), the list's selection set without notification, the box enabled
// as the list says, and as many rows shown as it has elements (1 to 8).

#include <cstdint>

namespace HQ {

struct LOADOUT_LIST;

constexpr int kUnselectableColour = 7;
constexpr int kMostListRows = 8;

class LOADOUT_ROWS {
public:
    virtual ~LOADOUT_ROWS() = default;
    virtual void Clear() = 0;
    virtual void Add(const char* text, std::uint32_t value) = 0;
    // Marks row index as one that cannot be chosen, in colour number 7.
    virtual void SetUnselectable(int index, int colour) = 0;
    // -1: no selection.
    virtual void SelectQuietly(int index) = 0;
    virtual void Enable(bool on) = 0;
    virtual void SetShownRows(int rows) = 0;
};

// The drop-down rows of a list of that many elements.
int LoadoutListRows(int elements);
void FillLoadoutRows(const LOADOUT_LIST& list, LOADOUT_ROWS& rows);

}  // namespace HQ
