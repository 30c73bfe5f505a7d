/*
 * Builds the arena's chat page: layout first, then the lists, gag button and prefix switch, and
 * the input focus last.
 */
#include "hq/chat/mn_chat_dialog.h"

#include "hq/chat/chat_settings.h"

namespace UI {

MN_CHAT_DIALOG::MN_CHAT_DIALOG() : ART_MN_DIALOG() {
    name = "MN_CHAT_DIALOG";
    LoadFromFile("Mn_CHAT.txt");
    ShowOwnTab(chatButton);
    chat.FillMessages();
    chat.FillPlayers();
    chat.UpdateGagButton();
    squadronPrefixCheck.SetChecked(SquadronPrefixShown(), 0);
    chat.FocusInput();
}

}  // namespace UI
