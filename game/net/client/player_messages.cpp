// The arena's people: players joining, changing camp and leaving, their
// chat and texts, private messages with their receipts, statistics,
// squadron names, the administration's answers. Server and player texts
// reach the screens and logs as text, never as a format.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/events/game_clock.h"
#include "base/events/receivers.h"
#include "base/interfaces.h"
#include "net/client/arena_events.h"
#include "net/client/game_client.h"
#include "net/client/message_bytes.h"
#include "net/client/message_codes.h"
#include "net/client/message_handlers.h"
#include "net/hooks/arena_screens.h"
#include "net/hooks/lobby_tabs.h"
#include "net/hooks/server_text_log.h"
#include "net/hooks/world_messages.h"
#include "platform/system/codepage.h"

namespace NET {

namespace {

constexpr int kChannelColour = 13;
constexpr int kReceiptFlag = 0x80;
constexpr int kStatisticsWords = 20;

ARENA_SCREENS& Screens() {
    return GAME::Use<ARENA_SCREENS>();
}

std::string Line(const std::string& name, const std::string& text) {
    return name + ": " + text;
}

// Goes through the slots in order and passes over empty ones. The default skipIndex of -1 matches
// no slot, so all are searched; the answer is null when no slot has the id.
GAMER_CLIENT* FindGamerClient(const VNET& client, std::uint32_t clientId, int skipIndex = -1) {
    for (int index = 0; index < VNET::kMaxClients; ++index) {
        if (index == skipIndex)
            continue;
        GAMER_CLIENT* gamer = client.GetGamerClient(index);
        if (gamer != nullptr && gamer->clientId == clientId)
            return gamer;
    }
    return nullptr;
}

// The search runs on after a match, so the last entry for an id wins, which matters because
// OnSquadronNames appends without clearing. Squadron 0 and below give null. The pointer belongs to
// the arena's list and holds only until that list changes.
const char* SquadronName(const ARENA_STATE& arena, std::int32_t squadron) {
    const char* name = nullptr;
    if (squadron >= 1)
        for (const auto& entry : arena.squadronNames)
            if (entry.first == squadron)
                name = entry.second.c_str();
    return name;
}

// 20: a chat line of a known player.
void OnChat(VNET& client, const std::uint8_t* message, int length) {
    // Ten bytes cover the code, the channel, the sender's id and the squadron; the text after them
    // may be empty.
    if (length < 10)
        return;
    const int channel = message[1];
    REMOTE_PLAYER* sender = client.Arena().players.Find(static_cast<std::int32_t>(U32(message + 2)));
    if (sender == nullptr)
        return;
    const auto squadron = static_cast<std::int32_t>(U32(message + 6));
    MESSAGE_READER reader(message, length, 10);
    std::string text = reader.Rest();
    ARENA_SCREENS& screens = Screens();
    // Channels 3 and 4 are handled before the shown test, so these lines appear even from an
    // ignored player. Channel 4 is also put in capitals and shown on screen, and the text must be
    // converted before the event takes its pointer.
    if (channel == 3 || channel == 4) {
        if (channel == 4)
            text = UpperCaseText(text);
        screens.LogLine(Line(sender->name, text).c_str(), kChannelColour, 1);
        EVENT_DLG_CHAT event{sender, channel, text.c_str(), nullptr};
        Raise(event);
        if (channel == 4)
            screens.ShowMessage(text.c_str(), 10000);
        return;
    }
    if (sender->shown == 0)
        return;
    EVENT_DLG_CHAT event{sender, channel, text.c_str(), SquadronName(client.Arena(), squadron)};
    Raise(event);
    const int planeCamp = screens.PlaneCamp();
    const GAMER_CLIENT* own = client.OwnGamerClient();
    const bool ownLine = own != nullptr && own->clientId == static_cast<std::uint32_t>(sender->clientId);
    // Without a plane there is no side to compare with. The player's own lines also end here, so
    // they never become lastChatSender.
    if (planeCamp < 0 || ownLine) {
        screens.LogLine(Line(sender->name, text).c_str(), ARENA_SCREENS::kOwnColour, 1);
        return;
    }
    const bool hostile = screens.AreSidesHostile(sender->camp, planeCamp);
    int colour = hostile ? ARENA_SCREENS::kHostileColour : ARENA_SCREENS::kFriendlyColour;
    // The squadron colour replaces the hostile or friendly one, but the last argument of LogLine
    // still follows hostility: a squadron member on a hostile side is logged with 2.
    if (squadron > 0 && squadron == client.Arena().pilotSquadron)
        colour = ARENA_SCREENS::kSquadronColour;
    screens.LogLine(Line(sender->name, text).c_str(), colour, hostile ? 2 : 1);
    client.Arena().lastChatSender = sender->name;
}

// 21: a player's text from the mission.
void OnPlayerText(VNET& client, const std::uint8_t* message, int length) {
    if (length < 7)
        return;
    REMOTE_PLAYER* sender = client.Arena().players.Find(static_cast<std::int32_t>(U32(message + 3)));
    if (sender == nullptr || sender->shown == 0)
        return;
    MESSAGE_READER reader(message, length, 7);
    const std::string text = reader.Rest();
    EVENT_DLG_CHAT event{sender, -1, text.c_str(), nullptr};
    Raise(event);
    ARENA_SCREENS& screens = Screens();
    const int planeCamp = screens.PlaneCamp();
    // The camp test comes first, so sides are compared only when the player has a plane camp.
    const bool hostile = planeCamp >= 0 && screens.AreSidesHostile(sender->camp, planeCamp);
    const int colour = planeCamp < 0 ? ARENA_SCREENS::kNoPlaneColour
                       : hostile     ? ARENA_SCREENS::kHostileColour
                                     : ARENA_SCREENS::kFriendlyColour;
    screens.LogLine(Line(sender->name, text).c_str(), colour, hostile ? 2 : 1);
}

// The 20 values go to slots 1 to 20. Slot 0 is left alone because it holds the camp, which
// OnPlayersChanged writes.
void StoreStatistics(GAMER_CLIENT& gamer, const std::int32_t (&values)[kStatisticsWords]) {
    for (int i = 0; i < kStatisticsWords; ++i) gamer.statistics[static_cast<std::size_t>(1 + i)] = values[i];
}

// Copies the current values from slots 1 to 20 into a block starting at first: 21 fills slots 21
// to 40, 41 fills 41 to 60. Slot 61 lies beyond both blocks and is the flag that asks for new
// snapshots. Must run after StoreStatistics, or it would keep the previous values.
void CopySnapshot(GAMER_CLIENT& gamer, int first) {
    for (int i = 0; i < kStatisticsWords; ++i)
        gamer.statistics[static_cast<std::size_t>(first + i)] =
            gamer.statistics[static_cast<std::size_t>(1 + i)];
}

// 25: a player's statistics, the player's own only during a mission.
void OnStatistics(VNET& client, const std::uint8_t* message, int length) {
    // The last of the nine closing words starts at 28 + 2 * 8 = 44, so 46 bytes hold everything
    // read below.
    if (length < 46)
        return;
    const std::uint32_t clientId = U32(message + 1);
    std::int32_t values[kStatisticsWords];
    int v = 0;
    values[v++] = message[5];
    for (int i = 0; i < 6; ++i) values[v++] = U16(message + 6 + 2 * i);
    values[v++] = message[18];
    values[v++] = message[19];
    values[v++] = static_cast<std::int32_t>(U32(message + 20));
    values[v++] = static_cast<std::int32_t>(U32(message + 24));
    for (int i = 0; i < 9; ++i) values[v++] = U16(message + 28 + 2 * i);
    GAMER_CLIENT* own = client.OwnGamerClient();
    ARENA_SCREENS& screens = Screens();
    // This path is for the player's own values while there is a plane camp. Without one, they are
    // stored by the general path below like anybody else's.
    if (own != nullptr && own->clientId == clientId && screens.PlaneCamp() >= 0) {
        if (!screens.MissionRunning())
            return;
        // Slots 9 and 1 still hold the previous values here and are what bytes 19 and 5 are
        // measured against, so both tests must come before StoreStatistics overwrites them.
        if (message[19] > own->statistics[9])
            screens.ShowTextMessage(75, "", 3000);
        if (message[5] != 0 && message[5] > own->statistics[1]) {
            screens.ShowTextMessage(76, "", 3000);
            client.SendCode(GAME_MESSAGE::kLevelRose);
        }
        StoreStatistics(*own, values);
        // The first values after joining become the snapshot in slots 41 to 60, unless slot 61
        // asks for both snapshots, which the next step takes.
        if (client.Arena().justJoined && own->statistics[61] == 0) {
            CopySnapshot(*own, 41);
            client.Arena().justJoined = false;
        }
        if (own->statistics[61] != 0) {
            CopySnapshot(*own, 21);
            CopySnapshot(*own, 41);
            own->statistics[61] = 0;
        }
        client.Arena().lastStatisticsTime = GAME::GAME_TIME::Now();
        screens.ShowQueuedScoreMessages();
        client.ScoreRequests().Answered();
        return;
    }
    GAMER_CLIENT* gamer = FindGamerClient(client, clientId);
    if (gamer != nullptr) {
        StoreStatistics(*gamer, values);
        if (gamer->statistics[61] != 0) {
            CopySnapshot(*gamer, 21);
            CopySnapshot(*gamer, 41);
            gamer->statistics[61] = 0;
        }
    }
    screens.ShowQueuedScoreMessages();
}

// 27: the squadron names, after the entry of squadron 0.
void OnSquadronNames(VNET& client, const std::uint8_t* message, int length) {
    auto& names = client.Arena().squadronNames;
    names.emplace_back(0, std::string());
    MESSAGE_READER reader(message, length);
    std::int32_t id = 0;
    std::string name;
    while (reader.Long(id) && reader.Text(name)) names.emplace_back(id, name);
}

// The low four bits hold the camp, with 15 meaning none. For a byte of 0x2F this gives -1, while
// OnPlayersJoined reads privilege 2 from the upper four bits.
int CampOf(int campByte) {
    const int camp = campByte & 15;
    return camp == 15 ? -1 : camp;
}

// "title name" for the player lines, only the name outside camps 0-4.
// The player-list line's values: the camp's title, a blank and the name
// (title and blank empty outside the known camps).
ARENA_SCREENS::TEXT_VALUES TitledName(int camp, const std::string& name) {
    if (camp < 0 || camp >= WORLD_MESSAGES::kCamps)
        return {"", "", name};
    return {GAME::Use<WORLD_MESSAGES>().CampTitle(camp), " ", name};
}

// 62: players that entered (a known id is replaced).
void OnPlayersJoined(VNET& client, const std::uint8_t* message, int length) {
    ARENA_STATE& arena = client.Arena();
    ARENA_SCREENS& screens = Screens();
    MESSAGE_READER reader(message, length);
    std::int32_t id = 0;
    std::int32_t campByte = 0;
    std::string name;
    // A record cut off by the message's end stops the loop before anything is changed for it;
    // players read earlier stay entered.
    while (reader.Long(id) && reader.Byte(campByte) && reader.Text(name)) {
        const int camp = CampOf(campByte);
        // The event carries a pointer to the old player, so it must be raised before Remove.
        if (REMOTE_PLAYER* old = arena.players.Find(id)) {
            EVENT_DLG_PLAYER replaced{1, old, camp};
            Raise(replaced);
            arena.players.Remove(id);
        }
        auto player = std::make_unique<REMOTE_PLAYER>();
        player->name = name;
        player->clientId = id;
        player->camp = camp;
        player->sideGroup = camp < 0 ? -1 : screens.SideGroup(camp);
        // An ignored player is still entered in the list, but with shown 0, which makes
        // OnPlayerText and the ordinary channels of OnChat drop the lines.
        player->shown = screens.IsIgnored(name) ? 0 : 1;
        player->privilege = campByte >> 4;
        // Insert takes over the player, and the event points at the object the list holds, not at
        // the local pointer, which is empty by then.
        EVENT_DLG_PLAYER entered{0, &arena.players.Insert(std::move(player)), camp};
        Raise(entered);
        arena.playersChanged = true;
        if (screens.MissionRunning())
            screens.LogPlayerEvent(188, TitledName(camp, name));
    }
}

// 63: camp changes (what 1) and players leaving (any other what).
void OnPlayersChanged(VNET& client, const std::uint8_t* message, int length) {
    ARENA_STATE& arena = client.Arena();
    // Records are six bytes each after the code: a length of 13 holds two, at 1 and 7. A trailing
    // partial record is not read, and an unknown id is skipped without ending the loop.
    for (int at = 1; at + 6 <= length; at += 6) {
        const auto id = static_cast<std::int32_t>(U32(message + at));
        REMOTE_PLAYER* player = arena.players.Find(id);
        if (player == nullptr)
            continue;
        const int camp = CampOf(message[at + 4]);
        const int what = message[at + 5];
        const bool campKnown = camp >= 0 && camp < WORLD_MESSAGES::kCamps;
        const bool oldCampKnown = player->camp >= 0 && player->camp < WORLD_MESSAGES::kCamps;
        ARENA_SCREENS& screens = Screens();
        if (what == 1) {
            // Text 190 names the new camp and 191 the one being left, so this has to run before
            // player->camp is overwritten. A change between two unknown camps is not logged.
            if (screens.MissionRunning() && (campKnown || (camp < 0 && oldCampKnown)))
                screens.LogPlayerEvent(
                    camp < 0 ? 191 : 190,
                    {player->name, GAME::Use<WORLD_MESSAGES>().CampTitle(camp < 0 ? player->camp : camp)});
            // The client's own slot is skipped, so a change of the player's own camp does not
            // reach slot 0 of its statistics here.
            if (GAMER_CLIENT* gamer =
                    FindGamerClient(client, static_cast<std::uint32_t>(id), client.ArenaPlayerIndex()))
                gamer->statistics[0] = camp;
            player->camp = camp;
            player->sideGroup = camp < 0 ? -1 : Screens().SideGroup(camp);
            EVENT_DLG_PLAYER changed{2, player, camp};
            Raise(changed);
        } else {
            // The event type is one above the message's value: 0 gives 1, the type also raised
            // when a joining player replaces an old entry. Type 2 stays reserved for camp changes,
            // since a value of 1 never gets here.
            EVENT_DLG_PLAYER left{what + 1, player, camp};
            Raise(left);
            if (screens.MissionRunning())
                screens.LogPlayerEvent(189, TitledName(player->camp, player->name));
            // Last, because both the event and the log line above still use the player.
            arena.players.Remove(id);
        }
        arena.playersChanged = true;
    }
}

// 66 and 121: the server's system texts into the event log.
void OnSystemText(VNET&, const std::uint8_t* message, int length) {
    // The text starts at byte 3 in message 121 and at byte 2 in message 66. A message with nothing
    // from there on adds an empty text.
    MESSAGE_READER reader(message, length, message[0] == 121 ? 3 : 2);
    const std::string text = reader.Rest();
    GAME::Use<SERVER_TEXT_LOG>().AddServerText(text.c_str(), ARENA_SCREENS::kSystemColour);
}

// The event is raised whether or not a mission is running; only the shutdown depends on one.
void OnBanned(VNET&, const std::uint8_t* message, int length) {
    if (length < 5)
        return;
    EVENT_BANNED_PLAYER event{static_cast<std::int32_t>(U32(message + 1))};
    Raise(event);
    // The mission ends with the ban's value in the text (text 290 without one).
    if (Screens().MissionRunning())
        GAME::Use<WORLD_MESSAGES>().RequestShutDown(
            event.value != 0 ? 212 : 290, event.value != 0 ? std::to_string(event.value) : "", 0, 1);
}

void OnGagged(VNET& client, const std::uint8_t* message, int length) {
    if (length < 5)
        return;
    EVENT_GAG_PLAYER event{static_cast<std::int32_t>(U32(message + 1))};
    // Stored before the event goes out, so a receiver that looks at the arena state already finds
    // the new value. Zero or less is then announced with text 213, a positive value with text 211
    // and the number.
    client.Arena().gag = event.value;
    Raise(event);
    if (Screens().MissionRunning()) {
        if (event.value <= 0)
            Screens().ShowTextMessage(213, "", 5000);
        else
            Screens().ShowTextMessage(211, std::to_string(event.value), 5000);
    }
}

// Updates the same slots that message 25 fills from its bytes 19 and 5. For the player's own entry
// this also moves the marks OnStatistics compares with, so a rise already delivered here is not
// announced again there.
void OnPlayerValues(VNET& client, const std::uint8_t* message, int length) {
    if (length < 7)
        return;
    if (GAMER_CLIENT* gamer = FindGamerClient(client, U32(message + 1))) {
        gamer->statistics[9] = message[5];
        gamer->statistics[1] = message[6];
    }
}

// 91: the answer to an administration command.
void OnAdminAnswer(VNET&, const std::uint8_t* message, int length) {
    if (length < 9)
        return;
    static constexpr const char* kCommands[] = {"GAG", "UNGAG", "BAN", "UNBAN"};
    const auto command = static_cast<std::int32_t>(U32(message + 5));
    // Commands count from 1, so 2 gives UNGAG; anything outside 1 to 4 is shown as UNKNOWN instead
    // of indexing past the table.
    const char* name = command >= 1 && command <= 4 ? kCommands[command - 1] : "UNKNOWN";
    MESSAGE_READER reader(message, length, 9);
    const std::string pilot = reader.Rest();
    const std::string line = std::string("Your last command \"") + name + "\" for pilot \"" + pilot +
                             "\" is " + (U32(message + 1) != 0 ? "SUCCESS" : "NOT SUCCESS");
    Screens().LogLine(line.c_str(), kChannelColour, 1);
}

// 97 (arena) and 233 (lobby): a private message, answered by a receipt, or
// the receipt of one of ours.
void OnPrivateMessage(VNET& client, const std::uint8_t* message, int length) {
    MESSAGE_READER reader(message, length);
    std::int32_t flags = 0;
    std::string from;
    std::string to;
    // Flags and both 32-byte names must be present, so anything under 66 bytes is dropped. The
    // second name is read only to move on to the text.
    if (!reader.Byte(flags) || !reader.Field(32, from) || !reader.Field(32, to))
        return;
    const bool arena = message[0] == 97;
    ARENA_SCREENS& screens = Screens();
    const bool logged = arena && screens.MissionRunning();
    // A receipt is shown and ends here. Answering it with another would keep two clients sending
    // receipts to each other without end.
    if ((flags & kReceiptFlag) != 0) {
        const std::string line = "Pilot \"" + from + "\" has received your message";
        EVENT_DLG_CHAT chat{nullptr, -1, line.c_str(), nullptr};
        Raise(chat);
        EVENT_LOBBY_CHAT_MESSAGE lobby{std::string(), line};
        Raise(lobby);
        if (logged)
            screens.LogLine(line.c_str(), 0, 1);
        return;
    }
    const std::string text = reader.Rest();
    EVENT_LOBBY_CHAT_MESSAGE lobby{from, text};
    Raise(lobby);
    // The chat event has no sender object, so the name is put into the line itself, while the
    // lobby event carries name and text apart.
    const std::string line = Line(from, text);
    EVENT_DLG_CHAT chat{nullptr, -1, line.c_str(), nullptr};
    Raise(chat);
    if (logged)
        screens.LogLine(line.c_str(), kChannelColour, 1);
    std::uint8_t receipt[66] = {};
    // The code follows where the player is now, not just where the message came from: an arena
    // message is answered by 233 when the game definition is not current, and a lobby message by
    // 97 when the lobby tab is not on top.
    if (arena)
        receipt[0] = client.Arena().gameDefinitionCurrent ? 97 : 233;
    else
        receipt[0] = GAME::Use<LOBBY_TABS>().IsOnTop(LOBBY_TABS::kLobbyTabFrame) ? 233 : 97;
    receipt[1] = kReceiptFlag | 3;
    // The names change places: this pilot becomes the sender and the original sender the
    // addressee. PutField keeps at most 31 characters of each, so both fields end in a zero.
    PutField(receipt + 2, 32, client.Arena().pilotName.c_str());
    PutField(receipt + 34, 32, from.c_str());
    client.SendGame(receipt, sizeof receipt);
}

}  // namespace

// Converts to UTF-16, raises the letters there and converts back. An empty text, or a failed
// conversion either way, returns the input unchanged.
std::string UpperCaseText(const std::string& text) {
    if (text.empty())
        return text;
    std::u16string wide(text.size(), u'\0');
    const int count = platform::MultiByteToWide(text.data(), static_cast<int>(text.size()), wide.data(),
                                                static_cast<int>(wide.size()));
    if (count <= 0)
        return text;
    wide.resize(static_cast<std::size_t>(count));
    for (char16_t& c : wide) {
        // These ranges lie 0x20 above their capitals: 0xE0 becomes 0xC0 and 0x430 becomes 0x410.
        // 0xF7 is the division sign and must stay as it is. The range 0x450 to 0x45F lies 0x50
        // above its capitals, and 0xFF has its capital far away at 0x178.
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F))
            c = static_cast<char16_t>(c - 0x20);
        else if (c >= 0x450 && c <= 0x45F)
            c = static_cast<char16_t>(c - 0x50);
        else if (c == 0xFF)
            c = 0x178;
        else if (((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) && (c & 1) != 0)
            c = static_cast<char16_t>(c - 1);
        else if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && (c & 1) == 0)
            c = static_cast<char16_t>(c - 1);
    }
    // Leaves room for two bytes per character, then is cut to the size actually written.
    std::string out(wide.size() * 2 + 1, '\0');
    const int size = platform::WideToMultiByte(wide.data(), count, out.data(), static_cast<int>(out.size()));
    if (size <= 0)
        return text;
    out.resize(static_cast<std::size_t>(size));
    return out;
}

// Messages 66 and 121 share one handler, as do 97 and 233; those two handlers tell their codes
// apart by the message's first byte.
void AddPlayerHandlers(HANDLER_LIST& list) {
    list.insert(list.end(), {{20, &OnChat},
                             {21, &OnPlayerText},
                             {25, &OnStatistics},
                             {27, &OnSquadronNames},
                             {62, &OnPlayersJoined},
                             {63, &OnPlayersChanged},
                             {66, &OnSystemText},
                             {121, &OnSystemText},
                             {85, &OnBanned},
                             {86, &OnGagged},
                             {88, &OnPlayerValues},
                             {91, &OnAdminAnswer},
                             {97, &OnPrivateMessage},
                             {233, &OnPrivateMessage}});
}

}  // namespace NET
