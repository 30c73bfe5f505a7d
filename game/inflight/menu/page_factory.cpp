// The page factories of both menus.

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
    // Every page is a stand-in until its screen lands; the stack owns it.
    new FLIGHT_STAND_IN_PAGE(FlightMenuTab());
}

void FLIGHT_FILM_DIALOG::OpenCurrentPage() {
    new FLIGHT_FILM_STAND_IN_PAGE(FilmMenuTab());
}

}  // namespace UI
