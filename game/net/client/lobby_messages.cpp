// The lobby's and the arena list's answers: lists parsed while each field
// lies whole inside the message, raised as events for the screens; the
// answers a waiting dialog takes go to it only while it is on top.

#include <cstring>
#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "base/interfaces.h"
#include "net/client/arena_events.h"
#include "net/client/game_client.h"
#include "net/client/message_bytes.h"
#include "net/client/message_handlers.h"
#include "net/hooks/lobby_tabs.h"

namespace NET {

namespace {

LOBBY_TABS& Tabs() {
    return GAME::Use<LOBBY_TABS>();
}

void OnNews(VNET&, const std::uint8_t* message, int length) {
    // The text is passed with its length, as nothing here makes sure that it ends in a zero.
    if (Tabs().IsOnTop(LOBBY_TABS::kNewsDialog))
        Tabs().ShowNews(reinterpret_cast<const char*>(message + 1), length - 1);
}

// 203: [value byte][name] records; an empty name ends the list.
void OnLobbyPlayers(VNET&, const std::uint8_t* message, int length) {
    EVENT_LOBBY_PLAYERS event;
    MESSAGE_READER reader(message, length);
    LOBBY_PLAYER_STRUCT player;
    // Records read before the end or before a cut-off field are kept, and the event is raised even
    // when the list is empty. The records (1, "A"), (0, "") give one player.
    while (reader.Byte(player.value) && reader.Text(player.name) && !player.name.empty())
        event.players.push_back(player);
    Raise(event);
}

void OnLobbyPlayerChange(VNET&, const std::uint8_t* message, int length) {
    MESSAGE_READER reader(message, length);
    std::int32_t present = 0;
    EVENT_CHANGE_LOBBY_PLAYER event;
    // Both bytes must be present, otherwise no event is raised; the name after them is not
    // checked.
    if (!reader.Byte(present) || !reader.Byte(event.value))
        return;
    event.present = present != 0;
    event.name = reader.Rest();
    Raise(event);
}

void OnLobbyChat(VNET&, const std::uint8_t* message, int length) {
    MESSAGE_READER reader(message, length);
    EVENT_LOBBY_CHAT_MESSAGE event;
    event.sender = reader.Rest();
    event.text = reader.Rest();
    Raise(event);
}

void OnSquadrons(VNET&, const std::uint8_t* message, int length) {
    EVENT_TAKE_SQUADRONS event;
    MESSAGE_READER reader(message, length);
    SQUADRON_INFO squadron;
    // A squadron is added only when all five fields were read, so a record cut off by the
    // message's end is dropped while those before it stay.
    while (reader.Long(squadron.a) && reader.Long(squadron.b) && reader.Text(squadron.first) &&
           reader.Text(squadron.second) && reader.Byte(squadron.flag)) {
        // Only bit 0 is kept: a byte of 3 becomes 1, and a byte of 2 becomes 0.
        squadron.flag &= 1;
        event.squadrons.push_back(squadron);
    }
    Raise(event);
}

// 208: the new squadron's id, or why it was refused.
void OnSquadronCreated(VNET&, const std::uint8_t* message, int length) {
    // The id takes bytes 1 to 4, the kind byte 5 and the flags byte 6, hence at least 7 bytes. An
    // answer that arrives when the dialog is no longer on top is dropped.
    if (length < 7 || !Tabs().IsOnTop(LOBBY_TABS::kCreateSquadronDialog))
        return;
    const auto id = static_cast<std::int32_t>(U32(message + 1));
    // A nonzero id means success, and kind and flags are then not looked at.
    if (id != 0) {
        Tabs().SquadronCreated(id);
        return;
    }
    const int kind = message[5];
    const int flags = message[6];
    if (kind == 1) {
        Tabs().SquadronRefused(1648, -1);
    } else if (kind == 2) {
        // The lowest set bit picks the second text: flags of 6 have bits 1 and 2 set, and the loop
        // stops at bit 1 with 1645. If none of the low four bits is set, second stays -1.
        static constexpr int kFlagTexts[4] = {1644, 1645, 1646, 1580};
        int second = -1;
        for (int bit = 0; bit < 4 && second < 0; ++bit)
            if ((flags & (1 << bit)) != 0)
                second = kFlagTexts[bit];
        Tabs().SquadronRefused(1643, second);
    } else {
        Tabs().SquadronRefused(1647, -1);
    }
}

void OnSquadronPassword(VNET&, const std::uint8_t* message, int length) {
    if (length >= 5 && Tabs().IsOnTop(LOBBY_TABS::kEnterPasswordDialog))
        Tabs().PasswordAnswer(static_cast<std::int32_t>(U32(message + 1)));
}

// 207: one squadron of the lobby state holder's list; byte 1 must be set.
void OnSquadronListed(VNET&, const std::uint8_t* message, int length) {
    MESSAGE_READER reader(message, length);
    std::int32_t present = 0;
    std::int32_t id = 0;
    std::int32_t flag = 0;
    std::string name;
    std::string text;
    // The checks run in wire order and stop at the first failure, so the holder never gets a
    // half-read squadron. Skip(4) steps over four bytes that are not used here.
    if (!reader.Byte(present) || present == 0 || !reader.Long(id) || !reader.Skip(4) || !reader.Text(name) ||
        !reader.Text(text) || !reader.Byte(flag))
        return;
    Tabs().SquadronListed(id, name, text, (flag & 1) != 0);
}

// 215: a squadron's text for the lobby state holder.
void OnSquadronText(VNET&, const std::uint8_t* message, int length) {
    MESSAGE_READER reader(message, length);
    std::int32_t id = 0;
    if (reader.Long(id))
        Tabs().SquadronText(id, reader.Rest());
}

// Unpacks the flag word and then reads the two texts. For 0x03001205, words[0] is 0x12 (bits 8 to
// 23), words[1] is 1 (bit 0), words[2] is 0 (bit 1), words[3] is 3 (the top byte) and words[4] is
// 1 (bit 2). The game is filled in even when a text is missing, so the caller must test whole
// before using it.
GAME_INFO ReadGame(std::int32_t id, std::uint32_t flags, MESSAGE_READER& reader, bool& whole) {
    GAME_INFO game;
    game.gameId = id;
    game.words[0] = static_cast<std::int32_t>((flags >> 8) & 0xFFFF);
    game.words[1] = static_cast<std::int32_t>(flags & 1);
    game.words[2] = static_cast<std::int32_t>((flags >> 1) & 1);
    game.words[3] = static_cast<std::int32_t>(flags >> 24);
    game.words[4] = static_cast<std::int32_t>((flags >> 2) & 1);
    whole = reader.Text(game.first) && reader.Text(game.second);
    return game;
}

void OnGames(VNET&, const std::uint8_t* message, int length) {
    EVENT_ADD_GAMES event;
    MESSAGE_READER reader(message, length);
    std::int32_t id = 0;
    std::int32_t flags = 0;
    bool whole = true;
    while (reader.Long(id) && reader.Long(flags)) {
        GAME_INFO game = ReadGame(id, static_cast<std::uint32_t>(flags), reader, whole);
        // A cut-off game ends the list, as the reader no longer stands at the start of a record;
        // the games before it are still raised.
        if (!whole)
            break;
        event.games.push_back(std::move(game));
    }
    Raise(event);
}

void OnOneGame(VNET&, const std::uint8_t* message, int length) {
    MESSAGE_READER reader(message, length);
    std::int32_t add = 0;
    std::int32_t id = 0;
    std::int32_t flags = 0;
    // A deletion needs only these two fields; the flag word is asked for further down, when a game
    // is added.
    if (!reader.Byte(add) || !reader.Long(id))
        return;
    if (add == 0) {
        EVENT_DELETE_ONE_GAME event{id};
        Raise(event);
        return;
    }
    if (!reader.Long(flags))
        return;
    bool whole = true;
    EVENT_ADD_ONE_GAME event{ReadGame(id, static_cast<std::uint32_t>(flags), reader, whole)};
    // ReadGame sets whole while the event is being built, so the test can only come afterwards; a
    // game with a missing text is dropped.
    if (whole)
        Raise(event);
}

void OnGameDefinition(VNET&, const std::uint8_t* message, int length) {
    if (length < 5)
        return;
    // The definition is what follows the key at bytes 1 to 4; a message of exactly 5 bytes gives a
    // definition of length 0. Key 0 raises nothing.
    EVENT_NEW_GAME_DEF event{static_cast<std::int32_t>(U32(message + 1)), message + 5, length - 5};
    if (event.key != 0)
        Raise(event);
}

// 213: head counts per camp, then the arena's texts from byte 21.
void OnArenaCounts(VNET&, const std::uint8_t* message, int length) {
    if (length < 21)
        return;
    EVENT_PLAYERS_CAMPS_COUNT counts;
    counts.arenaId = static_cast<std::int32_t>(U32(message + 1));
    // Id 0 drops the whole message, so neither the counts nor the texts are raised.
    if (counts.arenaId == 0)
        return;
    // The five 16-bit counts lie at bytes 5, 7, 9, 11 and 13; bytes 15 to 20 are not read.
    for (int camp = 0; camp < 5; ++camp) counts.counts[camp] = U16(message + 5 + 2 * camp);
    Raise(counts);
    EVENT_ARENAS_MISSION texts;
    MESSAGE_READER reader(message, length, 21);
    std::string text;
    while (reader.Text(text)) texts.texts.push_back(text);
    // Raised after the counts, and also with an empty list when the message ends at byte 21.
    Raise(texts);
}

// Shared by the password and motto answers, which have the same layout: a 32-bit error at byte 1
// and a result at byte 5. A nonzero error raises REFUSED with that error, and zero raises DONE
// with the result byte. Both need the full 6 bytes, though a refusal does not use the last one.
template <class DONE, class REFUSED>
void OnSquadronChange(const std::uint8_t* message, int length) {
    if (length < 6)
        return;
    const auto error = static_cast<std::int32_t>(U32(message + 1));
    if (error != 0) {
        REFUSED event{error};
        Raise(event);
    } else {
        DONE event{message[5]};
        Raise(event);
    }
}

void OnPasswordChanged(VNET&, const std::uint8_t* message, int length) {
    OnSquadronChange<EVENT_CHANGE_SQUADRON_PASSWORD, EVENT_CANT_CHANGE_SQUADRON_PASSWORD>(message, length);
}

void OnMottoChanged(VNET&, const std::uint8_t* message, int length) {
    OnSquadronChange<EVENT_CHANGE_SQUADRON_MOTTO, EVENT_CANT_CHANGE_SQUADRON_MOTTO>(message, length);
}

// Reads on until a text can't be read whole. Unlike the lobby player list, it has no check for an
// empty name as an end mark.
std::vector<std::string> Names(MESSAGE_READER& reader) {
    std::vector<std::string> names;
    std::string name;
    while (reader.Text(name)) names.push_back(name);
    return names;
}

void OnSquadronMembers(VNET&, const std::uint8_t* message, int length) {
    // The member list is meant for the dialog that asked for it, so it is dropped when that dialog
    // is not on top.
    if (length < 5 || !Tabs().IsOnTop(LOBBY_TABS::kDisplayMembersDialog))
        return;
    MESSAGE_READER reader(message, length, 5);
    Tabs().SquadronMembers(static_cast<std::int32_t>(U32(message + 1)), Names(reader));
}

void OnMemberRemoved(VNET&, const std::uint8_t* message, int length) {
    if (length < 5)
        return;
    const auto result = static_cast<std::int32_t>(U32(message + 1));
    // The same answer serves two dialogs; the one found on top gets it, and with neither there it
    // is dropped.
    if (Tabs().IsOnTop(LOBBY_TABS::kLastRemoveMembersDialog))
        Tabs().MemberRemovalAnswer(LOBBY_TABS::kLastRemoveMembersDialog, result);
    else if (Tabs().IsOnTop(LOBBY_TABS::kRemoveMemberDialog))
        Tabs().MemberRemovalAnswer(LOBBY_TABS::kRemoveMemberDialog, result);
}

void OnArenaCreated(VNET& client, const std::uint8_t* message, int length) {
    if (length < 6)
        return;
    EVENT_CREATE_NEW_ARENA event;
    // The result starts at byte 2; byte 1 is not read.
    event.result = static_cast<std::int32_t>(U32(message + 2));
    // Only result -4 brings a second value, at bytes 6 to 9. If the message is too short for it,
    // the event goes out with extra at its default.
    if (event.result == -4 && length >= 10)
        event.extra = static_cast<std::int32_t>(U32(message + 6));
    Raise(event);
    // Only a positive result clears the arena state, and only after the event, so receivers still
    // find the old state while handling it. The reset also arms the keep-alive again.
    if (event.result > 0)
        client.ResetArenaState();
}

void OnArenaPilots(VNET&, const std::uint8_t* message, int length) {
    if (length < 5)
        return;
    EVENT_ARENA_PILOTS event;
    event.arenaId = static_cast<std::int32_t>(U32(message + 1));
    // Unlike the counts of message 213, where only 0 is turned away, negative ids are dropped here
    // too.
    if (event.arenaId <= 0)
        return;
    MESSAGE_READER reader(message, length, 5);
    std::string name;
    while (reader.Skip(1) && reader.Text(name)) event.names.push_back(name);
    Raise(event);
}

void OnPilotNames(VNET&, const std::uint8_t* message, int length) {
    MESSAGE_READER reader(message, length);
    EVENT_TAKE_PILOT_NAMES event{Names(reader)};
    Raise(event);
}

void OnPilotNameCreated(VNET&, const std::uint8_t* message, int length) {
    if (length < 2)
        return;
    // Byte 1 is the status, so the name is read from byte 2.
    MESSAGE_READER reader(message, length, 2);
    EVENT_CREATE_NEW_PILOT_NAME event{message[1], reader.Rest()};
    Raise(event);
}

// 228: the chosen pilot; accepted (status 0), his squadron becomes the
// pilot's (0: none).
void OnPilotSelected(VNET& client, const std::uint8_t* message, int length) {
    if (length < 6)
        return;
    const int status = message[1];
    // Any other status leaves the pilot's squadron as it was, but the event is still raised so
    // that the screen learns of the refusal.
    if (status == 0) {
        const auto squadron = static_cast<std::int32_t>(U32(message + 2));
        // Set before the event is raised, so receivers already see the new squadron. A negative
        // id, like 0, is stored as 0.
        client.Arena().pilotSquadron = squadron > 0 ? squadron : 0;
    }
    MESSAGE_READER reader(message, length, 6);
    EVENT_SELECT_PILOT_NAME event{status, reader.Rest()};
    Raise(event);
}

void OnPilotRank(VNET&, const std::uint8_t* message, int length) {
    if (length < 13)
        return;
    EVENT_LOBBY_PILOT_RANK event;
    // The values lie at bytes 1, 5 and 9, which is why 13 bytes are needed.
    for (int i = 0; i < 3; ++i) event.values[i] = static_cast<std::int32_t>(U32(message + 1 + 4 * i));
    Raise(event);
}

void OnPilotNameEdited(VNET&, const std::uint8_t* message, int length) {
    MESSAGE_READER reader(message, length);
    EVENT_EDIT_PILOT_NAME event;
    // The old name fills a fixed field of 32 bytes, so the new one starts at byte 34, the same
    // places that SendCode231 uses for its two names.
    if (!reader.Byte(event.status) || !reader.Field(32, event.oldName))
        return;
    event.newName = reader.Rest();
    Raise(event);
}

void OnGameDisabled(VNET&, const std::uint8_t* message, int length) {
    if (length < 6)
        return;
    EVENT_CHANGE_DISABLE_GAME event{static_cast<std::int32_t>(U32(message + 1)), message[5]};
    Raise(event);
}

void OnQuickArenaName(VNET&, const std::uint8_t* message, int length) {
    MESSAGE_READER reader(message, length);
    EVENT_QUICK_ARENA_NAME event{reader.Rest()};
    Raise(event);
}

// 58: (length - 1) / 3 whole records; a trailing part is ignored.
void OnPlaneLimits(VNET&, const std::uint8_t* message, int length) {
    EVENT_PLANE_ID_LIMIT event;
    // Each record is a byte followed by a 16-bit value. With a length of 8, records are read at 1
    // and 4; at 7 the test 10 <= 8 fails, and byte 7 is left over.
    for (int at = 1; at + 3 <= length; at += 3) event.limits.push_back({message[at], U16(message + at + 1)});
    Raise(event);
}

void OnLastCamp(VNET&, const std::uint8_t* message, int length) {
    if (length < 6)
        return;
    EVENT_CHECK_LAST_CAMP event{message[1], static_cast<std::int32_t>(U32(message + 2))};
    Raise(event);
}

// 116: the arena disabled or enabled; a privileged player keeps using a
// disabled one.
void OnArenaDisabled(VNET& client, const std::uint8_t* message, int length) {
    if (length < 2)
        return;
    const bool disabled = message[1] != 0;
    // Returns before arenaUsable is changed and without an event; a message that enables the arena
    // goes through for privileged players as well.
    if (disabled && client.Lobby().privileged)
        return;
    client.Arena().arenaUsable = disabled ? 0 : 1;
    EVENT_CHANGE_DISABLE_CURRENT_ARENA event{disabled};
    Raise(event);
}

}  // namespace

// InstallFamilyHandlers sets these only for codes whose table entry is not null at that moment. A
// code added here must therefore also be in the sets of InstallHandlers or InstallModeHandlers, or
// its handler is never reached. Code 116 gets its entry from InstallModeHandlers, which runs when
// a join is requested.
void AddLobbyHandlers(HANDLER_LIST& list) {
    list.insert(list.end(), {{202, &OnNews},
                             {203, &OnLobbyPlayers},
                             {204, &OnLobbyPlayerChange},
                             {205, &OnLobbyChat},
                             {206, &OnSquadrons},
                             {207, &OnSquadronListed},
                             {208, &OnSquadronCreated},
                             {209, &OnSquadronPassword},
                             {210, &OnGames},
                             {211, &OnOneGame},
                             {212, &OnGameDefinition},
                             {213, &OnArenaCounts},
                             {215, &OnSquadronText},
                             {216, &OnPasswordChanged},
                             {217, &OnSquadronMembers},
                             {219, &OnMemberRemoved},
                             {220, &OnArenaCreated},
                             {223, &OnMottoChanged},
                             {224, &OnArenaPilots},
                             {225, &OnPilotNames},
                             {226, &OnPilotNameCreated},
                             {228, &OnPilotSelected},
                             {229, &OnPilotRank},
                             {231, &OnPilotNameEdited},
                             {232, &OnGameDisabled},
                             {234, &OnQuickArenaName},
                             {58, &OnPlaneLimits},
                             {61, &OnLastCamp},
                             {116, &OnArenaDisabled}});
}

}  // namespace NET
