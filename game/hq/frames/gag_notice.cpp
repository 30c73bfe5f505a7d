/*
 * Words a gag's remaining time, shows it in a box and then resets the client's pending gag value
 * if there is a client.
 */
#include "hq/frames/gag_notice.h"

#include "files/game_texts.h"
#include "net/client/game_client.h"
#include "ui/widgets/lobby_variable_dialog.h"

namespace UI {

CORE::STRING GagNoticeText(std::int32_t seconds) {
    if (seconds < 1)
        return GAME::GameText(1655);
    // 125 seconds give 2 and 5, 60 give 1 and 0, and 45 use the seconds-only text.
    const std::int32_t minutes = seconds / 60;
    const std::int32_t rest = seconds % 60;
    return minutes > 0 ? GAME::FillGameText(1652, {minutes, rest}) : GAME::FillGameText(1653, {rest});
}

void ShowGagNotice(std::int32_t seconds) {
    const CORE::STRING text = GagNoticeText(seconds);
    // The toolkit's stack owns the box from here on.
    new LOBBY_VARIABLE_DIALOG(text.c_str(), GAME::GameText(1500), "");
    if (NET::VNET* client = NET::VNET::Instance())
        client->Arena().gag = 0;
}

}  // namespace UI
