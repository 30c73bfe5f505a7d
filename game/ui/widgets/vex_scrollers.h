#pragma once

// The game's list-box scrollers: the toolkit's list-box scroller with the
// "GUI_\ButtonUp" and "GUI_\ButtonDown" arrow pictures (the lobby's kind
// without a background fill), and the game's list boxes that fit one on
// themselves at 20 units wide: a plain list, a formatted list and a combo
// box's drop-down list.

#include "dialogs/controls/combo_box.h"
#include "dialogs/controls/formatted_list_box.h"
#include "dialogs/controls/list_box.h"

namespace UI {

class VEX_VERTICAL_SCROLLER_FOR_LIST_BOX : public VERTICAL_SCROLLER_FOR_LIST_BOX {
public:
    // owned: the list box deletes the scroller with itself.
    VEX_VERTICAL_SCROLLER_FOR_LIST_BOX(int owned, int id);
    // The up and down buttons with the game's arrows, owned by the scroller.
    void CreateButtons();

    int id = 0;
};

class LOBBY_VERTICAL_SCROLLER_FOR_LIST_BOX : public VEX_VERTICAL_SCROLLER_FOR_LIST_BOX {
public:
    LOBBY_VERTICAL_SCROLLER_FOR_LIST_BOX(int owned, int id);
};

// A game scroller (identifier 1, owned) attached to the list at width 20.
void FitGameScroller(LIST_BOX& list);
// The lobby's transparent scroller (identifier 1, owned) attached at width 20.
void FitLobbyScroller(LIST_BOX& list);

class VEX_LIST_BOX : public LIST_BOX {
public:
    explicit VEX_LIST_BOX(const char* controlName);
    void CreateScroller() { FitGameScroller(*this); }
};

class VEX_LIST_BOX_FORMATTED : public LIST_BOX_FORMATTED {
public:
    explicit VEX_LIST_BOX_FORMATTED(const char* controlName);
    // Made in code: rows of rowHeight units, joined when registerIt.
    VEX_LIST_BOX_FORMATTED(int rows, int rowHeight, int registerIt);
    void CreateScroller() { FitGameScroller(*this); }
};

// The drop-down list of a game combo box: elements selectable, the
// scroller shown only while they do not fit.
class VEX_LIST_BOX_FOR_COMBO_BOX : public LIST_BOX_FOR_COMBO_BOX {
public:
    explicit VEX_LIST_BOX_FOR_COMBO_BOX(int registerIt);
    void CreateScroller() { FitGameScroller(*this); }
};

}  // namespace UI
