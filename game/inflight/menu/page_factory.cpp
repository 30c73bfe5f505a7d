// The page factories of both menus.

#include "inflight/chat/flight_chat_dialog.h"
#include "inflight/comments/flight_film_comment_dialog.h"
#include "inflight/menu/flight_dialog.h"
#include "inflight/missions/flight_missions_dialog.h"
#include "inflight/pages/audio_visual_page.h"
#include "inflight/pages/flight_data_dialog.h"
#include "inflight/pages/flight_tags_dialog.h"
#include "inflight/pages/info_page.h"
#include "inflight/pages/visual_aids_dialog.h"
#include "net/client/game_client.h"
#include "net/client/message_codes.h"
#include "ui/missions/dynamic_missions.h"

namespace UI {

void FLIGHT_DIALOG::OpenCurrentPage(int createLists) {
    // The request goes out only together with the making of the list, so reopening the menu while
    // a list exists sends nothing. Without a client the list is still made, and the missions page
    // finds it there.
    if (createLists != 0 && DynamicMissions() == nullptr) {
        MakeDynamicMissions();
        if (NET::VNET* client = NET::VNET::Instance())
            client->SendCode(NET::GAME_MESSAGE::kDynamicMissionList);
    }
    // The stack owns each page.
    switch (FlightMenuTab()) {
        // The new pages are not kept or deleted here, since their ownership lies with the stack.
        case kChatTab:
            new FLIGHT_CHAT_DIALOG();
            break;
        case FLIGHT_FULL_MISSIONS_DIALOG::kOwnTab:
            new FLIGHT_FULL_MISSIONS_DIALOG();
            break;
        case kFlightAvTab:
            new FLIGHT_AV_DIALOG();
            break;
        case FLIGHT_INFO_DIALOG::kOwnTab:
            new FLIGHT_INFO_DIALOG();
            break;
        case VISUAL_AIDS_DIALOG::kOwnTab:
            new VISUAL_AIDS_DIALOG();
            break;
        case FLIGHT_TAGS_DIALOG::kOwnTab:
            new FLIGHT_TAGS_DIALOG();
            break;
        // Takes the data page's own tab as well as values without a case above, so some page opens
        // whatever the stored tab holds.
        default:
            new FLIGHT_DATA_DIALOG();
            break;
    }
}

// Goes by the film menu's own tab, which is separate from the flight menu's. No mission list is
// made on this path, as the missions page belongs to the flight menu.
void FLIGHT_FILM_DIALOG::OpenCurrentPage() {
    switch (FilmMenuTab()) {
        case kFilmAvTab:
            new FLIGHT_FILM_AV_DIALOG();
            break;
        case FLIGHT_FILM_DATA_DIALOG::kOwnTab:
            new FLIGHT_FILM_DATA_DIALOG();
            break;
        case FLIGHT_FILM_INFO_DIALOG::kOwnTab:
            new FLIGHT_FILM_INFO_DIALOG();
            break;
        default:  // the comment page, also for a tab out of range
            new FLIGHT_FILM_COMMENT_DIALOG();
            break;
    }
}

}  // namespace UI
