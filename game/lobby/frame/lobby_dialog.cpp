/*
 * Shows the lobby's chat and player list and sends what the player types. The lobby state fills
 * both lists at the start and on a refresh; between those, events add single chat lines and insert
 * or remove single players. The players vector and playersList must hold the same rows in the same
 * order, because an index found in one is used in the other. Chat goes through AddLine, which
 * colours, wraps, trims and scrolls.
 */
#include "lobby/frame/lobby_dialog.h"

#include <algorithm>

#include "base/command_table.h"
#include "base/name_compare.h"
#include "files/game_texts.h"
#include "lobby/state/lobby_state.h"
#include "net/client/game_client.h"
#include "ui/widgets/vex_scrollers.h"

namespace LOBBY {
namespace {

GAME::COMMAND_TABLE*& CommandTable() {
    static GAME::COMMAND_TABLE* table = nullptr;
    return table;
}

}  // namespace

// The table is not owned; null turns the typed commands off, and such lines then go out as chat.
void SetLobbyCommandTable(GAME::COMMAND_TABLE* table) {
    CommandTable() = table;
}

}  // namespace LOBBY

namespace UI {
namespace {

// Connected: the name the client sends its lines under.
std::string OwnName() {
    // AddLine compares senders with this name to pick the player's own colour.
    NET::VNET* client = NET::VNET::Instance();
    return client != nullptr ? client->Arena().pilotName : std::string(GAME::GameText(1535));
}

}  // namespace

LOBBY_DIALOG::LOBBY_DIALOG() : ZAK2_DIALOG(LOBBY_TAB::Lobby) {
    chatList.paragraphIndent = 3;
    chatList.nonParagraphIndent = 0;
    chatList.ignoreEmptyParagraph = 1;
    chatList.specialSpaceEnabled = 0;
    chatList.specialSpaceSymbol = ' ';
    name = LobbyTabName(LOBBY_TAB::Lobby);
    LoadFromFile("Lobby_Chat.txt");
    FitLobbyScroller(chatList);
    FitLobbyScroller(playersList);
    // Each row in its own colour; chat rows are read, not chosen.
    chatList.useElementColours = 1;
    chatList.canSelect = 0;
    FillPlayers();
    FillChat();
}

void LOBBY_DIALOG::FillChat() {
    chatList.Clear();
    if (LOBBY_DIALOGS_INIT_PARS* state = LobbyInitPars())
        for (const LOBBY_MESSAGES::CHAT_MESSAGE& line : state->messages.chat)
            AddLine(line.text, 1, line.sender);
}

void LOBBY_DIALOG::FillPlayers() {
    players.clear();
    if (LOBBY_DIALOGS_INIT_PARS* state = LobbyInitPars())
        for (const LOBBY_MESSAGES::PLAYER_INFO_STRUCT& player : state->messages.players)
            players.push_back({player.name, player.status == 2});
    ShowPlayers();
}

// Marked players come first, then names folding case: a marked "Zed" stands before an unmarked
// "Abe".
bool LOBBY_DIALOG::PlayerBefore(const PLAYER_ROW& a, const PLAYER_ROW& b) {
    if (a.marked != b.marked)
        return a.marked;
    return GAME::CompareNamesNoCase(a.name.c_str(), b.name.c_str()) < 0;
}

// Restores both the sorted order and the match between the vector and the list; later single
// insertions rely on the two.
void LOBBY_DIALOG::ShowPlayers() {
    std::stable_sort(players.begin(), players.end(), &PlayerBefore);
    playersList.Clear();
    for (const PLAYER_ROW& player : players)
        playersList.AddString(player.name.c_str(), player.marked ? 1 : 0);
}

void LOBBY_DIALOG::ScrollToEnd() {
    const int last = chatList.Count() - 1;
    // With 100 rows and 20 visible, the top becomes 80 and rows 80 to 99 show; a short list stays
    // at 0.
    if (last >= 0 && !chatList.IsElemOnScreen(last))
        chatList.SetTopIndex(std::max(0, last - chatList.visibleRows + 1), 1);
}

std::string LOBBY_DIALOG::ChatLine(const std::string& sender, const std::string& text) {
    return sender.empty() ? text : sender + ":  " + text;
}

void LOBBY_DIALOG::AddLine(const std::string& text, int scroll, const std::string& sender) {
    if (text.empty())
        return;
    const std::string line = ChatLine(sender, text);
    const int colour = sender.empty() ? kNoticeColour : sender == OwnName() ? kOwnColour : kOtherColour;
    // Must be asked before the new rows go in, since they would push the old last row out of view.
    const bool lastShown = chatList.Count() == 0 || chatList.IsElemOnScreen(chatList.Count() - 1);
    chatList.AddWrappedText(line.c_str(), chatList.backColour, chatList.selectedBackColour, colour, colour, 0,
                            -1);
    int dropped = 0;
    // One message can wrap into several rows, so more than one old row may have to go.
    while (chatList.Count() > kMostRows) {
        chatList.RemoveElem(0);
        ++dropped;
    }
    // Follows the rows that moved up: a top index of 40 with 3 rows dropped becomes 37, which
    // keeps the reader's place.
    if (dropped > 0)
        chatList.SetTopIndex(std::max(0, chatList.topIndex - dropped), 1);
    if (scroll || lastShown)
        ScrollToEnd();
}

// Takes a string of its own from its callers, so emptying the edit box does not change the text
// being sent.
void LOBBY_DIALOG::SendMessage(const std::string& text) {
    SetFocus(&editMessage);
    if (text.empty())
        return;
    editMessage.SetText("");
    NET::VNET* client = NET::VNET::Instance();
    if (client == nullptr) {
        const std::string sender = GAME::GameText(1535);
        // Kept in the lobby state as well, so a later FillChat shows the line again.
        if (LOBBY_DIALOGS_INIT_PARS* state = LobbyInitPars())
            state->messages.AddChatMessage(sender, text);
        AddLine(text, 1, sender);
        return;
    }
    // Only the offer of the commands follows the privilege: the server must
    // check the rights of whatever it is sent.
    GAME::COMMAND_TABLE* table = LOBBY::CommandTable();
    // A lone "##" has no command and goes out as chat, as does a line for which Execute answers 0.
    // A command that ran is not sent to the server but echoed locally through the chat event.
    if (client->Lobby().privileged && text.size() > 2 && text.compare(0, 2, "##") == 0 && table != nullptr &&
        table->Execute(text.c_str() + 2) != 0) {
        NET::EVENT_LOBBY_CHAT_MESSAGE own{OwnName(), text};
        GAME::RECEIVER<NET::EVENT_LOBBY_CHAT_MESSAGE>::Send(own);
    } else {
        client->SendLobbyChat(text.c_str());
    }
    // Receive adds lines without forcing a scroll, so the sender's view is brought to the end
    // here.
    ScrollToEnd();
}

int LOBBY_DIALOG::SendEdited() {
    SendMessage(editMessage.text.c_str());
    return 1;
}

int LOBBY_DIALOG::EDIT_MESSAGE_BOX::OnKeyDown(int code, int isKey) {
    const int answer = EDIT_BOX::OnKeyDown(code, isKey);
    if (code == 13 && isKey == 0)
        owner_.SendMessage(text.c_str());
    return answer;
}

void LOBBY_DIALOG::Receive(EVENT_LOBBY_GET_PLAYERS&) {
    FillPlayers();
    FillChat();
}

// Changes one row in place instead of rebuilding the list.
void LOBBY_DIALOG::Receive(EVENT_CHAT_CHANGE_LOBBY_PLAYER& event) {
    if (event.entered) {
        // The sorted place: after the rows that sort before or equal to it,
        // as a stable sort of the list with the new row last would put it.
        const PLAYER_ROW row{event.name, event.statusIs2};
        const auto at = std::upper_bound(players.begin(), players.end(), row, &PlayerBefore);
        // Taken before the insertion, which invalidates the iterator.
        const int index = static_cast<int>(at - players.begin());
        players.insert(at, row);
        playersList.AddElem(index, row.name.c_str(), playersList.backColour, playersList.selectedBackColour,
                            playersList.textColour, playersList.selectedTextColour, row.marked ? 1 : 0, 1,
                            kAlignLeft, 0);
    } else {
        // Names are matched exactly here, without the case folding of the sort; an unknown name
        // removes nothing.
        const auto found = std::find_if(players.begin(), players.end(),
                                        [&event](const PLAYER_ROW& row) { return row.name == event.name; });
        if (found != players.end()) {
            playersList.RemoveElem(static_cast<int>(found - players.begin()));
            players.erase(found);
        }
    }
    // Runs for arrivals and departures alike; an empty notice adds no row.
    AddLine(event.notice, 0, "");
}

void LOBBY_DIALOG::Receive(NET::EVENT_LOBBY_CHAT_MESSAGE& event) {
    AddLine(event.text, 0, event.sender);
}

}  // namespace UI
