#pragma once

// The game's combo box: the toolkit's combo box with the game's drop parts,
// a drop button with the "GUI_\ButtonDown" arrow acting on press and a
// drop-down list with the game's scroller, three rows of 20 units.

#include "dialogs/controls/combo_box.h"

namespace UI {

class VEX_COMBO_BOX : public COMBO_BOX {
public:
    explicit VEX_COMBO_BOX(const char* controlName);
    // Replaces the toolkit's own button and list (both owned by the box).
    void CreateDropParts();
};

}  // namespace UI
