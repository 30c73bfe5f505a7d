/*
 * Builds the chat page: the HQ frame, named, its tab marked.
 */
#include "hq/pages/hq_chat_dialog.h"

namespace UI {

HQ_CHAT_DIALOG::HQ_CHAT_DIALOG(int entering) : ART_HQ_DIALOG(entering) {
    name = "HQ_CHAT_DIALOG";
    ShowOwnTab(chatButton);
}

}  // namespace UI
