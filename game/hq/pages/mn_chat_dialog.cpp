/*
 * Builds the arena's chat page: frame, name and marked chat tab.
 */
#include "hq/pages/mn_chat_dialog.h"

namespace UI {

MN_CHAT_DIALOG::MN_CHAT_DIALOG() : ART_MN_DIALOG() {
    name = "MN_CHAT_DIALOG";
    ShowOwnTab(chatButton);
}

}  // namespace UI
