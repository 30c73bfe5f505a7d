#pragma once

// The film menu's comment page (film tab 0, "Flight_Film_Comment.txt"): the
// viewer types a text, picks its colour and its type (row 0 a message,
// anything else a blinking banner) and adds it to the film at the play
// position; the comment met last can be deleted while the play time is
// within 3000 ms after it. Either marks the film edited, so it is written
// again with its comments when the playback ends.

#include "dialogs/controls/edit_boxes.h"
#include "inflight/menu/colors_combo_box.h"
#include "inflight/menu/flight_controls.h"
#include "inflight/menu/flight_dialog.h"

namespace UI {

class FLIGHT_FILM_COMMENT_DIALOG : public FLIGHT_FILM_DIALOG {
public:
    static constexpr int kOwnTab = 0;
    static constexpr int kColourRows = 15;
    // The colour numbers offered, in row order.
    static const int kColourCodes[kColourRows];

    FLIGHT_FILM_COMMENT_DIALOG();

    int OnIdlePost(int x, int y) override;
    void AddComment();
    void DeleteComment();

    class ADD_BUTTON : public FLIGHT_BUTTON_SPEC_100x31 {
    public:
        explicit ADD_BUTTON(FLIGHT_FILM_COMMENT_DIALOG& owner)
            : FLIGHT_BUTTON_SPEC_100x31("ADD_BUTTON"), owner_(owner) {}
        int OnClick() override;

    private:
        FLIGHT_FILM_COMMENT_DIALOG& owner_;
    };
    class DELETE_BUTTON : public FLIGHT_BUTTON_SPEC_100x31 {
    public:
        explicit DELETE_BUTTON(FLIGHT_FILM_COMMENT_DIALOG& owner)
            : FLIGHT_BUTTON_SPEC_100x31("DELETE_BUTTON"), owner_(owner) {}
        int OnClick() override;

    private:
        FLIGHT_FILM_COMMENT_DIALOG& owner_;
    };

    SIMPLE_EDIT_BOX commentEdit{"COMMENT_EDIT_BOX"};
    COLORS_COMBO_BOX commentColor{"COMMENT_COLOR_COMBO_BOX", kColourRows, kColourCodes};
    FLIGHT_COMBO_BOX commentType{"COMMENT_TYPE_COMBO_BOX"};
    ADD_BUTTON addButton{*this};
    DELETE_BUTTON deleteButton{*this};
};

}  // namespace UI
