#pragma once

// The flight-data pages: in flight (tab 5 and any index without a page of
// its own, "Flight_Data.txt") the five instrument places, their size and
// whether they show, what the information text shows and its layout, the
// altimeter and airspeed kinds, the full-screen radar and the units; over
// a film (tab 2, "Flight_Film_Data.txt") the same instrument controls, the
// film's altimeter and radar, four tag switches and airfield highlighting.
// Both write back only on ApplyPage.

#include "inflight/menu/flight_dialog.h"
#include "inflight/pages/instrument_places.h"
#include "inflight/pages/tag_boxes.h"

namespace UI {

class FLIGHT_DATA_DIALOG : public FLIGHT_DIALOG {
public:
    static constexpr int kOwnTab = 5;

    class ALTIMETER_TYPE_COMBO_BOX : public FLIGHT_COMBO_BOX {
    public:
        ALTIMETER_TYPE_COMBO_BOX() : FLIGHT_COMBO_BOX("ALTIMETER_TYPE_COMBO_BOX") {}
        // Row 0 mode 0, row 1 mode 2, row 2 mode 1; -1 otherwise.
        static int GetAltShowFlag(int index);
        static int RowOfMode(int mode);
    };

    FLIGHT_DATA_DIALOG();
    void ApplyPage() override;

    INSTRUMENT_PLACES instruments;
    FLIGHT_COMBO_BOX onScreenDisplay{"ON_SCREEN_DISPLAY_COMBO_BOX"};
    ALTIMETER_TYPE_COMBO_BOX altimeterType;
    FLIGHT_COMBO_BOX airspeedType{"AIRSPEED_TYPE_COMBO_BOX"};
    FLIGHT_CHECK_BOX expandedData{"EXPANDED_DATA_CHECK_BOX"};
    FLIGHT_CHECK_BOX fullScreenRadar{"FULL_SCREEN_RADAR_CHECK_BOX"};
    FLIGHT_CHECK_BOX metricSystem{"METRIC_SYSTEM_CHECK_BOX"};
};

class FLIGHT_FILM_DATA_DIALOG : public FLIGHT_FILM_DIALOG {
public:
    static constexpr int kOwnTab = 2;

    class ALTIMETER_TYPE_COMBO_BOX : public FLIGHT_COMBO_BOX {
    public:
        ALTIMETER_TYPE_COMBO_BOX() : FLIGHT_COMBO_BOX("ALTIMETER_TYPE_COMBO_BOX") {}
        // Row 0 mode 2 (sea level), row 1 mode 1 (ground); -1 otherwise.
        static int GetAltShowFlag(int index);
        static int RowOfMode(int mode);
    };

    FLIGHT_FILM_DATA_DIALOG();
    void ApplyPage() override;

    INSTRUMENT_PLACES instruments;
    FLIGHT_CHECK_BOX playerName{"PLAYER_NAME_CHECK_BOX"};
    FLIGHT_CHECK_BOX planeType{"PLANE_TYPE_CHECK_BOX"};
    FLIGHT_CHECK_BOX team{"TEAM_CHECK_BOX"};
    FLIGHT_CHECK_BOX distance{"DISTANCE_CHECK_BOX"};
    FLIGHT_CHECK_BOX fullScreenRadar{"FULL_SCREEN_RADAR_CHECK_BOX"};
    FLIGHT_CHECK_BOX metricSystem{"METRIC_SYSTEM_CHECK_BOX"};
    ALTIMETER_TYPE_COMBO_BOX altimeterType;
    FLIGHT_CHECK_BOX highlightAirfields{"HILIGHT_AIRFIELDS_CHECK_BOX"};
    FLIGHT_STATIC_TEXT playerNameLabel{"PLAYER_NAME_STATIC_TEXT"};
    FLIGHT_STATIC_TEXT planeTypeLabel{"PLANE_TYPE_STATIC_TEXT"};
    FLIGHT_STATIC_TEXT teamLabel{"TEAM_STATIC_TEXT"};
    FLIGHT_STATIC_TEXT distanceLabel{"DISTANCE_STATIC_TEXT"};
    FLIGHT_STATIC_TEXT highlightAirfieldsLabel{"HILIGHT_AIRFIELDS_STATIC_TEXT"};

private:
    TAG_BOX Tag(int n);
};

}  // namespace UI
