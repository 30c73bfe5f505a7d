/*
 * Builds a combo box whose rows are filled with palette colours instead of words. `colors` keeps
 * the palette indices in row order, so a row number leads back to its index. Choosing a row goes
 * through COMBO_BOX::Select, whose notification reaches OnSelChange, and that colours the closed
 * box.
 */
#include "inflight/menu/colors_combo_box.h"

namespace UI {
namespace {

constexpr std::uint8_t kPalette[16][3] = {{0, 0, 0},   {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                          {128, 0, 0}, {128, 0, 128}, {128, 128, 0}, {128, 128, 128},
                                          {0, 0, 0},   {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                          {255, 0, 0}, {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};

}  // namespace

std::uint32_t GamePaletteColour(int index) {
    if (index < 0 || index > 15)
        return 0;
    const std::uint8_t* c = kPalette[index];
    // Index 1, {0, 0, 128}, becomes 0xFF000080. Black keeps its full alpha here, unlike the 0
    // returned for an index outside the table.
    return 0xFF000000u | (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
}

LIST_BOX_FOR_COLORS_COMBO_BOX::LIST_BOX_FOR_COLORS_COMBO_BOX() : VEX_LIST_BOX_FOR_COMBO_BOX(1) {
    name = "LIST_BOX_FOR_COLORS_COMBO_BOX";
    ownedByCombo = 1;
    CreateScroller();
    colour = 0;
    if (scroller != nullptr)
        scroller->colour = 0xFFC4C4C4u;
    useElementColours = 1;
}

void LIST_BOX_FOR_COLORS_COMBO_BOX::Process(int flag) {
    // The base runs first, so the marks come after its rows. DrawColumnText counts from the top
    // visible row: selected 9 with topIndex 6 is drawn at 3.
    VEX_LIST_BOX_FOR_COMBO_BOX::Process(flag);
    // The chosen colour marked while the list is open.
    if (flag == 0 && visible && selected >= 0 && IsElemOnScreen(selected))
        DrawColumnText(selected - topIndex, "++++", kAlignLeft, 0);
}

COLORS_COMBO_BOX::COLORS_COMBO_BOX(const char* controlName, int rows, const int* indices)
    : FLIGHT_COMBO_BOX(controlName) {
    fontNumber = 1;
    SetList(new LIST_BOX_FOR_COLORS_COMBO_BOX(), rows, kRowHeight);
    colors.assign(indices, indices + (rows > 0 ? rows : 0));
    for (int i = 0; i < static_cast<int>(colors.size()); ++i) {
        const std::uint32_t shown = GamePaletteColour(colors[static_cast<std::size_t>(i)]);
        // The alpha is masked off so that opaque black compares as 0. The markers are palette
        // indices, not ARGB values.
        const int marker = (shown & 0x00FFFFFFu) == 0 ? 15 : 0;
        if (list != nullptr)
            list->AddElem(list->Count(), "", shown, shown, marker, marker, 0, 1, kAlignLeft, 0);
    }
    // Comes last because OnSelChange reads `colors` to set the first colour.
    COMBO_BOX::Select(0, 1);
}

// With the comment page's codes, index 8 chooses row 1.
void COLORS_COMBO_BOX::SelectColor(int index) {
    int row = 0;
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (colors[i] == index) {
            row = static_cast<int>(i);
            break;
        }
    COMBO_BOX::Select(row, 1);
}

int COLORS_COMBO_BOX::OnSelChange(int row) {
    if (list != nullptr && row >= 0 && row < static_cast<int>(colors.size()))
        colour = GamePaletteColour(colors[static_cast<std::size_t>(row)]);
    return 1;
}

}  // namespace UI
