/*
 * Turns the program's requests for boxes into new dialogs, and passes the two destroy requests on
 * to free functions of namespace UI. A shut-down kept in the client's arena state is sent out to
 * its receivers as a fresh event.
 */
#include "ui/game_box_screens.h"

#include "base/events/receivers.h"
#include "net/client/arena_events.h"
#include "net/client/game_client.h"
#include "ui/boxes/bad_version_dialog.h"
#include "ui/boxes/save_films_dialog.h"
#include "ui/boxes/wait_boxes.h"
#include "ui/missions/dynamic_missions.h"
#include "ui/screens/mission_shut_down_info.h"

namespace UI {

void GAME_BOX_SCREENS::RaiseStoredShutDown() {
    NET::VNET* client = NET::VNET::Instance();
    if (client == nullptr || client->Arena().shutDownText == 0)
        return;
    // The event takes its values before the stored ones are cleared, and clearing comes before
    // Send, so a second call made by a receiver finds text 0 and sends nothing.
    NET::EVENT_MISSION_SHUT_DOWN event{client->Arena().shutDownText, client->Arena().shutDownArgument};
    client->Arena().shutDownText = 0;
    client->Arena().shutDownArgument.clear();
    GAME::RECEIVER<NET::EVENT_MISSION_SHUT_DOWN>::Send(event);
}

void GAME_BOX_SCREENS::DestroyShutDownInfo() {
    // Without the UI:: the name would find this method and call itself forever.
    UI::DestroyShutDownInfo();
}

void GAME_BOX_SCREENS::DestroyDynamicMissions() {
    UI::DestroyDynamicMissions();
}

void GAME_BOX_SCREENS::OpenSecondCancel(const char* first, const char* second, int timeoutMs, int argument) {
    // The toolkit's stack owns the box from here on.
    new SECOND_CANCEL_DIALOG(first, second, timeoutMs, argument);
}

void GAME_BOX_SCREENS::OpenSaveFilms(const std::vector<JUST_RECORDED_FILM>& films,
                                     const std::string& folder) {
    // The dialog takes both arguments by value, so the caller's list need not outlive this call.
    new SAVE_FILMS_DIALOG(films, folder);
}

void GAME_BOX_SCREENS::OpenBadVersionDialog(int client, int protocol, int data,
                                            const SERVER_VERSION& server) {
    new BAD_VERSION_DIALOG(client, protocol, data, server);
}

}  // namespace UI
