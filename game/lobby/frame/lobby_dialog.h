#pragma once

// The lobby chat tab: the chat list (own lines colour 14, other players'
// 15, notices 10; at most 256 rows, the oldest dropped), the lobby's
// players (marked ones first, then by name folding case), the edit box and
// SEND. Connected, a line goes out as message 205 and shows when the server
// sends it back; an administrator's "##" line the command table takes runs
// here instead and shows at once. Offline the line is stored and shown.

#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "dialogs/controls/edit_boxes.h"
#include "dialogs/controls/formatted_list_box.h"
#include "lobby/chooser/owner_button.h"
#include "lobby/frame/zak2_dialog.h"
#include "net/client/arena_events.h"
#include "ui/lobby_events.h"

namespace GAME {
class COMMAND_TABLE;
}

namespace LOBBY {
// The program's chat-line commands for the "##" lines (null: none).
void SetLobbyCommandTable(GAME::COMMAND_TABLE* table);
}  // namespace LOBBY

namespace UI {

class LOBBY_DIALOG : public ZAK2_DIALOG,
                     public GAME::RECEIVER<EVENT_LOBBY_GET_PLAYERS>,
                     public GAME::RECEIVER<EVENT_CHAT_CHANGE_LOBBY_PLAYER>,
                     public GAME::RECEIVER<NET::EVENT_LOBBY_CHAT_MESSAGE> {
public:
    static constexpr int kMostRows = 256;
    static constexpr int kOwnColour = 14, kOtherColour = 15, kNoticeColour = 10;

    LOBBY_DIALOG();

    using ZAK2_DIALOG::Receive;
    void Receive(EVENT_LOBBY_GET_PLAYERS& event) override;
    void Receive(EVENT_CHAT_CHANGE_LOBBY_PLAYER& event) override;
    void Receive(NET::EVENT_LOBBY_CHAT_MESSAGE& event) override;

    // The sender, a colon and two blanks, then the text (a notice: the text).
    static std::string ChatLine(const std::string& sender, const std::string& text);
    void SendMessage(const std::string& text);
    void AddLine(const std::string& text, int scroll, const std::string& sender);
    int SendEdited();

    class EDIT_MESSAGE_BOX : public EDIT_BOX {
    public:
        explicit EDIT_MESSAGE_BOX(LOBBY_DIALOG& owner) : EDIT_BOX("EDIT_MESSAGE"), owner_(owner) {}
        // Enter (the typed character 13) sends the text and keeps the focus.
        int OnKeyDown(int code, int isKey) override;

    private:
        LOBBY_DIALOG& owner_;
    };
    struct PLAYER_ROW {
        std::string name;
        bool marked = false;
    };

    LIST_BOX_FORMATTED chatList{"LOBBY_LIST_BOX"};
    LIST_BOX playersList{"PLAYERS_LIST_BOX"};
    LOBBY::OWNER_BUTTON<LOBBY_DIALOG, BUTTON_SPEC_100x31> sendButton{"SEND_BUTTON", *this,
                                                                     &LOBBY_DIALOG::SendEdited};
    EDIT_MESSAGE_BOX editMessage{*this};
    std::vector<PLAYER_ROW> players;

    // Marked players first, then by name folding case.
    static bool PlayerBefore(const PLAYER_ROW& a, const PLAYER_ROW& b);

private:
    void ShowPlayers();
    void FillPlayers();
    void FillChat();
    void ScrollToEnd();
};

}  // namespace UI
