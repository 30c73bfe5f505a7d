#pragma once

// The arena's chat page: the arena's chat lines, its players by camp with
// gag and ungag, the squadron-prefix switch and sending (message 20 to
// recipient 0).

#include "hq/chat/chat_page.h"
#include "hq/frames/art_mn_dialog.h"
#include "ui/widgets/hq_controls.h"

namespace UI {

class MN_CHAT_DIALOG : public ART_MN_DIALOG {
public:
    MN_CHAT_DIALOG();

    using MESSAGES_LIST_BOX = CHAT_MESSAGES_LIST<MN_LIST_BOX_FORMATTED>;
    using PLAYERS_LIST_BOX = CHAT_PLAYERS_LIST<MN_LIST_BOX_FORMATTED>;
    using GAG_BUTTON = CHAT_GAG_BUTTON<MN_BUTTON_SPEC_100x31>;
    using SEND_BUTTON = CHAT_SEND_BUTTON<MN_BUTTON_SPEC_100x31>;
    using EDIT_INPUT = CHAT_EDIT_INPUT;

    CHAT_PAGE chat{*this, messagesList, playersList, gagButton, editInput};
    MESSAGES_LIST_BOX messagesList;
    PLAYERS_LIST_BOX playersList{chat};
    CHAT_PREFIX_CHECK_BOX squadronPrefixCheck{chat};
    EDIT_INPUT editInput{chat};
    SEND_BUTTON sendButton{chat};
    GAG_BUTTON gagButton{chat};
};

}  // namespace UI
