/*
 * Dresses the toolkit's list scrollers in the game's arrows and attaches them to lists. The plain
 * and formatted lists fit their scroller while being constructed, whereas the combo box's list
 * waits for its maker to call CreateScroller.
 */
#include "ui/widgets/vex_scrollers.h"

namespace UI {
namespace {

void SetArrowPictures(BUTTON_FOR_SCROLLER& button, const char* normal, const char* pressed) {
    button.background = TEXTURE_DESC(normal, "", 0.0f, 0.0f, 1.0f, 1.0f, 255);
    button.pressedTexture = TEXTURE_DESC(pressed, "", 0.0f, 0.0f, 1.0f, 1.0f, 255);
}

}  // namespace

// The id is stored in this class and not passed to the base; the lobby's kind forwards its own
// through here.
VEX_VERTICAL_SCROLLER_FOR_LIST_BOX::VEX_VERTICAL_SCROLLER_FOR_LIST_BOX(int owned, int id)
    : VERTICAL_SCROLLER_FOR_LIST_BOX(owned, 1), id(id) {
    CreateButtons();
}

// Each button is marked as owned by the scroller and given its pictures before it is handed over.
void VEX_VERTICAL_SCROLLER_FOR_LIST_BOX::CreateButtons() {
    auto* up = new UP_BUTTON_FOR_SCROLLER(1);
    auto* down = new DOWN_BUTTON_FOR_SCROLLER(1);
    up->ownedByScroller = 1;
    down->ownedByScroller = 1;
    SetArrowPictures(*up, "GUI_\\ButtonUp0.jpg", "GUI_\\ButtonUp1.jpg");
    SetArrowPictures(*down, "GUI_\\ButtonDown0.jpg", "GUI_\\ButtonDown1.jpg");
    // The default arrows the toolkit made go with their replacement.
    SetUpButton(up);
    SetDownButton(down);
}

LOBBY_VERTICAL_SCROLLER_FOR_LIST_BOX::LOBBY_VERTICAL_SCROLLER_FOR_LIST_BOX(int owned, int id)
    : VEX_VERTICAL_SCROLLER_FOR_LIST_BOX(owned, id) {
    // Set after the base constructor, so it replaces the default fill colour.
    colour = 0;
}

void FitGameScroller(LIST_BOX& list) {
    list.SetScroller(new VEX_VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1), 20);
}

void FitLobbyScroller(LIST_BOX& list) {
    list.SetScroller(new LOBBY_VERTICAL_SCROLLER_FOR_LIST_BOX(1, 1), 20);
}

VEX_LIST_BOX::VEX_LIST_BOX(const char* controlName) : LIST_BOX(controlName) {
    CreateScroller();
}

VEX_LIST_BOX_FORMATTED::VEX_LIST_BOX_FORMATTED(const char* controlName) : LIST_BOX_FORMATTED(controlName) {
    CreateScroller();
}

VEX_LIST_BOX_FORMATTED::VEX_LIST_BOX_FORMATTED(int rows, int rowHeight, int registerIt)
    : LIST_BOX_FORMATTED(rows, rowHeight, registerIt) {
    CreateScroller();
}

// Calls no CreateScroller; VEX_COMBO_BOX does that before SetList.
VEX_LIST_BOX_FOR_COMBO_BOX::VEX_LIST_BOX_FOR_COMBO_BOX(int registerIt) : LIST_BOX_FOR_COMBO_BOX(registerIt) {
    canSelect = 1;
    SetAlwaysDrawScroller(0);
}

}  // namespace UI
