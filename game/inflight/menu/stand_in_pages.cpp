/*
 * Opens the film frame under the class name and tab of the page asked for, taking a tab outside
 * 0..kTabs-1 as tab 0 for both.
 */
#include "inflight/menu/stand_in_pages.h"

namespace UI {

const char* FLIGHT_FILM_STAND_IN_PAGE::PageName(int tab) {
    static const char* const kNames[kTabs] = {"FLIGHT_FILM_COMMENT_DIALOG", "FLIGHT_FILM_AV_DIALOG",
                                              "FLIGHT_FILM_DATA_DIALOG", "FLIGHT_FILM_INFO_DIALOG"};
    return tab >= 0 && tab < kTabs ? kNames[tab] : kNames[0];
}

FLIGHT_FILM_STAND_IN_PAGE::FLIGHT_FILM_STAND_IN_PAGE(int tab) {
    name = PageName(tab);
    ShowOwnTab(tab >= 0 && tab < kTabs ? tab : 0);
}

}  // namespace UI
