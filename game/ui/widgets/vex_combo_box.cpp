/*
 * Replaces the drop button and list that the toolkit's combo box starts with by the game's own,
 * fully set up before they are handed over.
 */
#include "ui/widgets/vex_combo_box.h"

#include "ui/widgets/vex_scrollers.h"

namespace UI {

VEX_COMBO_BOX::VEX_COMBO_BOX(const char* controlName) : COMBO_BOX(controlName) {
    CreateDropParts();
}

void VEX_COMBO_BOX::CreateDropParts() {
    auto* drop = new BUTTON_FOR_COMBO_BOX(1);
    drop->ownedByCombo = 1;
    drop->background = TEXTURE_DESC("GUI_\\ButtonDown0.jpg", "", 0.0f, 0.0f, 1.0f, 1.0f, 255);
    drop->pressedTexture = TEXTURE_DESC("GUI_\\ButtonDown1.jpg", "", 0.0f, 0.0f, 1.0f, 1.0f, 255);
    SetButton(drop);
    auto* made = new VEX_LIST_BOX_FOR_COMBO_BOX(1);
    made->ownedByCombo = 1;
    // The list's constructor attaches no game scroller, so it is done here.
    made->CreateScroller();
    SetList(made, 3, 20);
}

}  // namespace UI
