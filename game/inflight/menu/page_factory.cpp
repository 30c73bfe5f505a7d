// The page factories of both menus.

#include "inflight/chat/flight_chat_dialog.h"
#include "inflight/comments/flight_film_comment_dialog.h"
#include "inflight/menu/flight_dialog.h"
#include "inflight/menu/stand_in_pages.h"
#include "inflight/missions/flight_missions_dialog.h"
#include "inflight/pages/flight_data_dialog.h"
#include "inflight/pages/flight_tags_dialog.h"
#include "inflight/pages/visual_aids_dialog.h"
#include "net/client/game_client.h"
#include "ui/missions/dynamic_missions.h"

namespace UI {

void FLIGHT_DIALOG::OpenCurrentPage(int createLists) {
    if (createLists != 0 && DynamicMissions() == nullptr) {
        MakeDynamicMissions();
        if (NET::VNET* client = NET::VNET::Instance())
            client->SendCode(102);
    }
    // The pages still to come are stand-ins; the stack owns each.
    switch (FlightMenuTab()) {
        case kChatTab:
            new FLIGHT_CHAT_DIALOG();
            break;
        case FLIGHT_FULL_MISSIONS_DIALOG::kOwnTab:
            new FLIGHT_FULL_MISSIONS_DIALOG();
            break;
        case 2:
        case 6:
            new FLIGHT_STAND_IN_PAGE(FlightMenuTab());
            break;
        case VISUAL_AIDS_DIALOG::kOwnTab:
            new VISUAL_AIDS_DIALOG();
            break;
        case FLIGHT_TAGS_DIALOG::kOwnTab:
            new FLIGHT_TAGS_DIALOG();
            break;
        default:
            new FLIGHT_DATA_DIALOG();
            break;
    }
}

void FLIGHT_FILM_DIALOG::OpenCurrentPage() {
    if (FilmMenuTab() == FLIGHT_FILM_DATA_DIALOG::kOwnTab)
        new FLIGHT_FILM_DATA_DIALOG();
    else if (FilmMenuTab() == FLIGHT_FILM_COMMENT_DIALOG::kOwnTab || FilmMenuTab() < 0 ||
             FilmMenuTab() >= kTabs)
        new FLIGHT_FILM_COMMENT_DIALOG();
    else
        new FLIGHT_FILM_STAND_IN_PAGE(FilmMenuTab());
}

}  // namespace UI
