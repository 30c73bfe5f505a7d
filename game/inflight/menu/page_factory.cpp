// The page factories of both menus.

#include "inflight/chat/flight_chat_dialog.h"
#include "inflight/menu/flight_dialog.h"
#include "inflight/menu/stand_in_pages.h"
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
    if (FlightMenuTab() == kChatTab)
        new FLIGHT_CHAT_DIALOG();
    else
        new FLIGHT_STAND_IN_PAGE(FlightMenuTab());
}

void FLIGHT_FILM_DIALOG::OpenCurrentPage() {
    new FLIGHT_FILM_STAND_IN_PAGE(FilmMenuTab());
}

}  // namespace UI
