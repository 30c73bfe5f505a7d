#pragma once

// The colour chooser of the in-flight pages: a flight combo box whose rows
// are palette colours (no text), the closed box showing the chosen colour,
// the open list marking its chosen row with "++++" (white on the black
// rows 0 and 8, black on every other).

#include <cstdint>
#include <vector>

#include "inflight/menu/flight_controls.h"

namespace UI {

// The game palette's opaque ARGB colour of an index 0..15 (0 outside).
std::uint32_t GamePaletteColour(int index);

class LIST_BOX_FOR_COLORS_COMBO_BOX : public VEX_LIST_BOX_FOR_COMBO_BOX {
public:
    LIST_BOX_FOR_COLORS_COMBO_BOX();
    void Process(int flag) override;
};

class COLORS_COMBO_BOX : public FLIGHT_COMBO_BOX {
public:
    static constexpr int kRowHeight = 19;
    COLORS_COMBO_BOX(const char* controlName, int rows, const int* indices);

    // The first row of that palette index, row 0 when none has it; chosen
    // with the notification.
    void SelectColor(int index);
    int GetColor(int row) const { return colors[static_cast<std::size_t>(row)]; }
    int OnSelChange(int row) override;

    std::vector<int> colors;
};

}  // namespace UI
