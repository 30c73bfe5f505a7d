/*
 * Connects the chat controls to the network client, the chat settings and the quiet list. A typed
 * line is first tried as a local command and otherwise goes to the client as chat. Gagging starts
 * from the row chosen in the players list, whose id is looked up in the client's player table.
 * Client and record are looked up afresh at each use, and either may be null.
 */
#include "hq/chat/chat_page.h"

#include <string>

#include "base/command_table.h"
#include "base/events/receivers.h"
#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "dialogs/controls/combo_box.h"
#include "dialogs/dialog.h"
#include "files/game_texts.h"
#include "files/quiet_list.h"
#include "hq/chat/chat_lines.h"
#include "hq/chat/chat_settings.h"
#include "mission/records/game_log.h"
#include "net/client/arena_events.h"
#include "net/client/arena_state.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"

namespace UI {
namespace {

// Bits 0 to 4, one per camp; stands in when no game definition or no camps are loaded.
constexpr std::uint32_t kEveryCamp = 0x1Fu;

NET::REMOTE_PLAYER_TABLE* RemotePlayers() {
    NET::VNET* client = NET::VNET::Instance();
    return client != nullptr ? &client->Arena().players : nullptr;
}

// The local player's own record among the remote players (null: none).
const NET::REMOTE_PLAYER* OwnRecord() {
    NET::VNET* client = NET::VNET::Instance();
    const NET::GAMER_CLIENT* own = client != nullptr ? client->OwnGamerClient() : nullptr;
    return own != nullptr ? client->Arena().players.Find(static_cast<std::int32_t>(own->clientId)) : nullptr;
}

// Null has three causes: no client, no player row selected, or an id the table does not hold. It
// therefore does not prove that nothing is selected.
NET::REMOTE_PLAYER* SelectedRemote(const CHAT_PLAYERS& players) {
    std::int32_t id = 0;
    NET::REMOTE_PLAYER_TABLE* table = RemotePlayers();
    return table != nullptr && players.SelectedPlayer(id) ? table->Find(id) : nullptr;
}

}  // namespace

void CHAT_PAGE::FillMessages() {
    FillChatMessages(messages_, ChatMessages(), SquadronPrefixShown());
}

void CHAT_PAGE::AppendMessage() {
    AppendChatMessage(messages_, ChatMessages(), SquadronPrefixShown());
}

// The columns are set before the rows, because the rows write their text into column 1.
void CHAT_PAGE::FillPlayers() {
    players_.SetUpList();
    const GAME_DEF* definition = CurrentGameDef();
    const std::uint32_t camps =
        definition != nullptr && definition->camps != nullptr ? definition->camps->presentMask : kEveryCamp;
    players_.Fill(RemotePlayers(), camps);
}

// The list changes first, since the button reads its selection. Entering (0) and a change of camp
// (2) leave the button alone; a departure can take the selected row away.
void CHAT_PAGE::OnDlgPlayer(const NET::EVENT_DLG_PLAYER& event) {
    players_.OnDlgPlayer(event);
    if (event.what != 0 && event.what != 2)
        UpdateGagButton();
}

// Only the low byte of the selection goes out, so a selection of -1 also gives 255, the same as
// kNoRecipient.
int CHAT_PAGE::Recipient() const {
    if (transmit_ == nullptr)
        return 0;
    if (transmit_->list == nullptr)
        return kNoRecipient;
    return transmit_->list->selected & 0xFF;
}

// Only the offer of the commands follows the privilege level: the server
// must check the rights of whatever it is sent.
bool CHAT_PAGE::RunCommand(const char* text) {
    GAME::COMMAND_TABLE* table = ChatCommandTable();
    const std::string line = text;
    // A bare "##" has nothing to run and is refused here. After each false answer Send passes the
    // line on as ordinary chat.
    if (PrivilegeLevel() == 0 || table == nullptr || line.size() <= 2 || line.compare(0, 2, "##") != 0)
        return false;
    if (table->Execute(line.c_str() + 2) == 0)
        return false;
    // The line goes through "%s" so that a percent sign typed in it is not read as a format.
    GAME_LOG::LogChatMessage(false, kNoCampColour, "%s", line.c_str());
    // Echoes the command to this machine's chat receivers under the player's own record; Send does
    // not pass it to the server.
    NET::EVENT_DLG_CHAT shown{OwnRecord(), -1, line.c_str(), nullptr};
    GAME::RECEIVER<NET::EVENT_DLG_CHAT>::Send(shown);
    return true;
}

void CHAT_PAGE::Send() {
    const std::string text = input_.text.c_str();
    if (!text.empty()) {
        input_.SetText("");
        if (!RunCommand(text.c_str()))
            if (NET::VNET* client = NET::VNET::Instance())
                client->SendChat(Recipient(), text.c_str());
    }
    FocusInput();
}

// The record's flag takes effect at once, and the quiet list follows it by name: 0 (gagged) adds
// the name, 1 removes it.
void CHAT_PAGE::ToggleGag() {
    if (NET::REMOTE_PLAYER* player = SelectedRemote(players_)) {
        player->shown = player->shown != 0 ? 0 : 1;
        // A list that cannot be written keeps the flag for this run only.
        if (GAME::TEXT_LINES_FILE* quiet = GAME::QuietList().get()) {
            const std::string name = GAME::QuietName(player->name.c_str());
            if (player->shown == 0)
                quiet->Add(name.c_str());
            else
                quiet->Remove(name.c_str());
        }
        UpdateGagButton();
    }
    FocusInput();
}

// Two separate questions: a selected player row enables the button, while the caption needs the
// record. A selected player missing from the table shows the heard caption.
void CHAT_PAGE::UpdateGagButton() {
    const NET::REMOTE_PLAYER* player = SelectedRemote(players_);
    std::int32_t id = 0;
    const bool chosen = players_.SelectedPlayer(id);
    gag_.Enable(chosen ? 1 : 0);
    gag_.SetText(GAME::GameText(player != nullptr && player->shown == 0 ? kGaggedText : kHeardText));
}

// The setting is stored first because FillMessages reads it back. The prefix is part of each row's
// text, so the rows must be made again.
void CHAT_PAGE::OnSquadronPrefix(int shown) {
    ShowSquadronPrefix(shown);
    FillMessages();
}

void CHAT_PAGE::DrawGagMarkers() {
    if (const NET::REMOTE_PLAYER_TABLE* table = RemotePlayers())
        players_.DrawGagMarkers(earMarker_, *table);
}

void CHAT_PAGE::FocusInput() {
    page_.SetFocus(&input_);
}

int CHAT_EDIT_INPUT::OnKeyDown(int code, int isKey) {
    const int answer = EDIT_BOX::OnKeyDown(code, isKey);
    if (answer != 0 && code == 13 && isKey == 0)
        page_.Send();
    return answer;
}

}  // namespace UI
