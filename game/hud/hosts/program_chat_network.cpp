/*
 * Joins the flight's chat keys, the choice menus and the chat line to the network client. A key
 * command enters through RunChatKey, which drives the open pick list or the chat entry, and
 * PROGRAM_CHAT_NETWORK carries messages on to the client. The client is looked up anew for each
 * request; without one the senders drop their message. Apart from that, one performance log is
 * shared by the functions that install the typed words, remove them and count frames, and frames
 * count only between installing and removing.
 */
#include "hud/hosts/program_chat_network.h"

#include <memory>

#include "base/interfaces.h"
#include "base/perf_log.h"
#include "dialogs/drawing.h"
#include "files/game_texts.h"
#include "hud/chat_line.h"
#include "hud/choice_menus.h"
#include "mission/network/admin_commands.h"
#include "mission/network/chat_entry.h"
#include "mission/player/player_flight.h"
#include "mission/records/pilot_file.h"
#include "net/client/game_client.h"
#include "net/hooks/lobby_tabs.h"
#include "prefs/game_data.h"
#include "prefs/start_options.h"
#include "screen2d/keys/keyboard.h"

namespace HUD {

namespace {
constexpr int kArenaPlayers = 512;
constexpr int kKeyPressed = 2;
constexpr int kChatKey = 430;
constexpr int kChatListKey = 433;
constexpr int kPilotChatKey = 436;
constexpr int kNextEntryKey = 437;
constexpr int kPreviousEntryKey = 438;
constexpr int kIgnoreKey = 441;
constexpr int kUnignoreKey = 442;
// The channel keys are consecutive, since RunChatKey subtracts the first to get the channel: 445
// gives channel 2.
constexpr int kFirstChannelKey = 443;
constexpr int kLastChannelKey = 446;
// These must stay consecutive too and follow the channel keys: the distance from the first is the
// bit to toggle, so 447, 448 and 449 give 1, 2 and 4.
constexpr int kFirstFlagKey = 447;
constexpr int kLastFlagKey = 449;
constexpr float kChatRange = 10000.0f;

NET::VNET* Client() {
    return NET::VNET::Instance();
}
}  // namespace

namespace {
// The one owner of the log, created empty on the first call; the others take the pointer from here
// each time and must allow for null.
std::unique_ptr<GAME::PERF_LOG>& ProgramPerfLog() {
    static std::unique_ptr<GAME::PERF_LOG> log;
    return log;
}
}  // namespace

void InstallPerfMonitorWords() {
    // A second installation keeps the log that already exists, with its counts.
    if (StartOptions().perfMon != 0 && ProgramPerfLog() == nullptr)
        ProgramPerfLog() = std::make_unique<GAME::PERF_LOG>(GetWritableFolder());
    const int texts[] = {MISSION_LOOP::ADMIN_COMMANDS::kPerfStartText,
                         MISSION_LOOP::ADMIN_COMMANDS::kPerfStopText};
    const int ids[] = {MISSION_LOOP::ADMIN_COMMANDS::kPerfStartId, MISSION_LOOP::ADMIN_COMMANDS::kPerfStopId};
    for (int i = 0; i < 2; ++i) {
        // A text that is missing or empty is not registered, so the other word still works alone.
        const char* word = GAME::GameText(texts[i]);
        if (word != nullptr && *word != '\0')
            GAME::KEYBOARD::AddSequence(word, ids[i]);
    }
    // The handler fetches the log when a word is typed instead of capturing it, so it passes null
    // when there is no log and never a pointer to a dropped one.
    GAME::KEYBOARD::SetSequenceHandler(
        [](int id) { MISSION_LOOP::PerfMonitorHook(id, ProgramPerfLog().get()); });
    GAME::KEYBOARD::SetSequencesEnabled(true);
}

void RemovePerfMonitorWords() {
    // The words are switched off and their handler taken away before the log stops and is
    // destroyed.
    GAME::KEYBOARD::SetSequencesEnabled(false);
    GAME::KEYBOARD::SetSequenceHandler(nullptr);
    if (ProgramPerfLog() != nullptr)
        ProgramPerfLog()->Stop();
    ProgramPerfLog().reset();
}

void CountPerfLogFrame() {
    if (ProgramPerfLog() != nullptr)
        ++ProgramPerfLog()->statistics.framesRendered;
}

// The result says whether the command is a chat key, not whether it did something: a known key's
// other events are also answered with true.
bool RunChatKey(MISSION_LOOP::CHAT_ENTRY& entry, int command, int event) {
    // These two hand every event on to the menu, not just the press, and count as handled even
    // when no list is open.
    if (command == kNextEntryKey || command == kPreviousEntryKey) {
        if (ChoiceMenus().OpenList() >= 0)
            command == kNextEntryKey ? ChoiceMenus().SelectNext(event) : ChoiceMenus().SelectPrev(event);
        return true;
    }
    const bool known = command == kChatKey || command == kChatListKey || command == kPilotChatKey ||
                       command == kIgnoreKey || command == kUnignoreKey ||
                       (command >= kFirstChannelKey && command <= kLastFlagKey);
    if (!known || event != kKeyPressed)
        return known;
    // An open list takes the chat key first, so the same key chooses there and opens the chat line
    // otherwise. The range test further down relies on the lower commands having been dealt with
    // before it.
    if (command == kChatKey && ChoiceMenus().OpenList() >= 0)
        ChoiceMenus().Choose();
    else if (command == kChatKey)
        entry.OpenChatLine();
    else if (command == kChatListKey || command == kPilotChatKey)
        entry.OpenChatInput(command == kChatListKey ? 1 : 2);
    else if (command == kIgnoreKey || command == kUnignoreKey)
        entry.OpenIgnoreInput(command == kIgnoreKey);
    else if (command <= kLastChannelKey)
        entry.SetChatChannel(command - kFirstChannelKey);
    else
        entry.TogglePlayerFlags(1 << (command - kFirstFlagKey));
    return true;
}

bool PROGRAM_CHAT_NETWORK::Connected() {
    return Client() != nullptr && !Client()->ConnectionLost();
}

// The lobby's privilege flag is the administrator right the server gave.
int PROGRAM_CHAT_NETWORK::AdministratorLevel() {
    return Client() != nullptr && Client()->Lobby().privileged ? 1 : 0;
}

bool PROGRAM_CHAT_NETWORK::AiHost() {
    return Client() != nullptr && Client()->AiHost();
}

bool PROGRAM_CHAT_NETWORK::LobbyOnTop() {
    LOBBY_TABS* tabs = GAME::Installed<LOBBY_TABS>();
    return tabs != nullptr && tabs->IsOnTop(LOBBY_TABS::kLobbyTabFrame);
}

const char* PROGRAM_CHAT_NETWORK::PilotName() {
    // Both an empty pilot source and a source that returns null lead to the empty name. The
    // pointer returned is the record's own storage, not a copy.
    PILOT_FILE* pilot = pilot_ ? pilot_() : nullptr;
    return pilot != nullptr ? pilot->name.data() : "";
}

// Looks at the first two bytes at most. Without Japanese input, or with no text, the answer is
// true; otherwise a lead byte in either place makes it false.
bool PROGRAM_CHAT_NETWORK::SingleByteCharacters(const char* text) {
    if (!ChatUsesJapaneseInput() || text == nullptr || text[0] == '\0')
        return true;
    return !UI::IsLeadByte(static_cast<unsigned char>(text[0])) &&
           (text[1] == '\0' || !UI::IsLeadByte(static_cast<unsigned char>(text[1])));
}

void PROGRAM_CHAT_NETWORK::OpenChatLine(const char* prompt, int maximumLength, int colour,
                                        void (*callback)(const char* text, int key)) {
    StartChatLine("", prompt, maximumLength, 45, colour, 0, callback);
}

void PROGRAM_CHAT_NETWORK::SendChat(int channel, const char* text) {
    if (Client() != nullptr)
        Client()->SendChat(channel, text);
}

void PROGRAM_CHAT_NETWORK::SendAdminCommand(int code, const char* name, std::int32_t scope,
                                            std::int32_t hours) {
    if (Client() != nullptr)
        Client()->SendAdminCommand(code, name, scope, hours);
}

void PROGRAM_CHAT_NETWORK::SendChatSettings(int camp, std::int32_t flags) {
    if (Client() != nullptr)
        Client()->Batches().SendCode32(camp, kChatRange, flags);
}

void PROGRAM_CHAT_NETWORK::SendGame(const std::uint8_t* bytes, int length) {
    if (Client() != nullptr)
        Client()->SendGame(bytes, length);
}

// The target is the player's arena index.
void PROGRAM_CHAT_NETWORK::SendPrivateMessage(std::int32_t target, const char* text) {
    if (Client() != nullptr)
        Client()->SendPlayerText(target, text);
}

void PROGRAM_CHAT_NETWORK::SetListening(const char* name, bool listen) {
    if (Client() == nullptr)
        return;
    // Matching is by name, so every player of that name is changed, and an unknown name changes
    // nothing.
    Client()->Arena().players.ForEach([&](NET::REMOTE_PLAYER& player) {
        if (player.name == name)
            player.shown = listen ? 1 : 0;
    });
}

// With keys set the visitor gets client ids, otherwise arena indices. The pick passed is a
// temporary whose text belongs to the client's record, so a visitor must copy what it wants to
// keep.
void PROGRAM_CHAT_NETWORK::ForEachRemotePlayer(void (*visit)(void*, const CHAT_PICK&), void* context,
                                               bool keys) {
    NET::VNET* client = Client();
    if (client == nullptr)
        return;
    for (int index = 0; index < kArenaPlayers; ++index) {
        // The own index yields null, so the test for an empty slot below also leaves out the own
        // player.
        const NET::GAMER_CLIENT* gamer =
            index != client->ArenaPlayerIndex() ? client->GetGamerClient(index) : nullptr;
        // A client id of 0 is passed over only when ids are asked for; by index such a player is
        // still listed.
        if (gamer == nullptr || gamer->name.empty() || (keys && gamer->clientId == 0))
            continue;
        const NET::REMOTE_PLAYER* player =
            client->Arena().players.Find(static_cast<std::int32_t>(gamer->clientId));
        const int camp = player != nullptr ? player->camp : -1;
        const std::int32_t id = keys ? static_cast<std::int32_t>(gamer->clientId) : index;
        // Camps 0 to 15 serve as the colour directly; a player not found (-1) or a camp of 16 gets
        // 15.
        visit(context, CHAT_PICK{gamer->name.c_str(), id, camp >= 0 && camp < 16 ? camp : 15});
    }
}

bool PROGRAM_CHAT_NETWORK::HasPlayerObject() {
    // Whether the planes are installed is asked first, so Use is reached only when they are.
    return GAME::IsInstalled<MISSION_LOOP::PLAYER_PLANES>() &&
           GAME::Use<MISSION_LOOP::PLAYER_PLANES>().PlayerObject() != nullptr;
}

bool PROGRAM_CHAT_NETWORK::PickListOpen() {
    return ChoiceMenus().OpenList() >= 0 || IsChatLineOpen();
}

bool PROGRAM_CHAT_NETWORK::OpenPickList(int list, const CHAT_PICK* entries, int count, bool sorted,
                                        std::int32_t selectId, void (*callback)(const char*, std::int32_t)) {
    CHOICE_MENUS& menus = ChoiceMenus();
    // The flight's lists are laid out on the first use; Enter is the chat
    // key's default chord, which chooses in an open list.
    if (menus.ListCount() == 0)
        SetUpFlightMenus(menus, "Enter");
    if (list < 0 || list >= menus.ListCount())
        return false;
    // A negative selectId means keeping the present choice. Its id must be read before the list is
    // cleared below.
    if (selectId < 0 && menus.GetSelected(list) != nullptr)
        selectId = menus.GetSelected(list)->id;
    // A negative count reopens the list with the entries it has; 0 empties it, and the method then
    // returns false.
    if (count >= 0) {
        menus.ClearList(list);
        for (int i = 0; i < count; ++i)
            menus.AddItem(list, entries[i].text, entries[i].id, entries[i].colour);
    }
    if (menus.GetCount(list) == 0)
        return false;
    if (sorted)
        menus.SortList(list, true, true);
    // Selecting by id comes after sorting, so the entry is found wherever the sort has put it.
    if (selectId >= 0)
        menus.SelectById(list, selectId);
    // The callback is captured by value, so the menu's handler does not depend on this call's
    // locals.
    return menus.Open(list, [callback](int, const char* text, int, int id) {
        callback(text, id);
        return 1;
    }) != 0;
}

}  // namespace HUD
