#pragma once

// The tags page of the flight menu (tab 4, "Flight_Tags.txt"): the plane
// tags shown at all, each part within what the arena allows, and the
// target brackets. The boxes are a working copy written back on ApplyPage.

#include <cstdint>

#include "inflight/menu/flight_dialog.h"
#include "inflight/pages/tag_boxes.h"

namespace UI {

class FLIGHT_TAGS_DIALOG : public FLIGHT_DIALOG {
public:
    static constexpr int kOwnTab = 4;
    static constexpr int kTagBoxes = 7;

    class SHOW_TAGS_CHECK_BOX : public FLIGHT_CHECK_BOX {
    public:
        explicit SHOW_TAGS_CHECK_BOX(FLIGHT_TAGS_DIALOG& owner)
            : FLIGHT_CHECK_BOX("SHOW_TAGS_CHECK_BOX"), owner_(owner) {}
        int OnCheckChanged(int state) override;

    private:
        FLIGHT_TAGS_DIALOG& owner_;
    };

    FLIGHT_TAGS_DIALOG();
    void ApplyPage() override;
    // Enables the boxes and labels the arena allows when shown, none otherwise.
    void EnableBoxes(int shown);

    SHOW_TAGS_CHECK_BOX showTags{*this};
    FLIGHT_CHECK_BOX playerName{"PLAYER_NAME_CHECK_BOX"};
    FLIGHT_CHECK_BOX rank{"RANK_CHECK_BOX"};
    FLIGHT_CHECK_BOX planeType{"PLANE_TYPE_CHECK_BOX"};
    FLIGHT_CHECK_BOX team{"TEAM_CHECK_BOX"};
    FLIGHT_CHECK_BOX squadron{"SQUADRON_CHECK_BOX"};
    FLIGHT_CHECK_BOX aces{"ACES_CHECK_BOX"};
    FLIGHT_CHECK_BOX distance{"DISTANCE_CHECK_BOX"};
    FLIGHT_CHECK_BOX targetBrackets{"TARGET_BRACKETS_CHECK_BOX"};
    FLIGHT_STATIC_TEXT playerNameLabel{"PLAYER_NAME_STATIC_TEXT"};
    FLIGHT_STATIC_TEXT rankLabel{"RANK_STATIC_TEXT"};
    FLIGHT_STATIC_TEXT planeTypeLabel{"PLANE_TYPE_STATIC_TEXT"};
    FLIGHT_STATIC_TEXT teamLabel{"TEAM_STATIC_TEXT"};
    FLIGHT_STATIC_TEXT squadronLabel{"SQUADRON_STATIC_TEXT"};
    FLIGHT_STATIC_TEXT acesLabel{"ACES_STATIC_TEXT"};
    FLIGHT_STATIC_TEXT distanceLabel{"DISTANCE_STATIC_TEXT"};
    FLIGHT_STATIC_TEXT targetBracketsLabel{"TARGET_BRACKETS_STATIC_TEXT"};

private:
    TAG_BOX Tag(int n);
};

}  // namespace UI
