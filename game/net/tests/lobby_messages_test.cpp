// The lobby's and the arena list's answers and requests: lists that end
// early, answers only a waiting dialog takes, the pilot's squadron, the
// arena's usable flag and the refused join.

#include <gtest/gtest.h>

#include <string>

#include "net/tests/arena_fixture.h"

namespace {

using namespace NET_TESTS;

// Adds nothing to its base; the name only groups the tests. Most tests here work alike: an EVENTS
// object is made before the message, Receive hands the message in, and the events raised are read
// from its got list.
class LobbyMessagesTest : public ArenaFixture {};

// After the code each entry is a value byte and a name with its terminator. Both messages begin
// with the same two whole entries and differ in how they stop.
TEST_F(LobbyMessagesTest, LobbyPlayerListEndsAtAnEmptyNameOrTheMessagesEnd) {
    EVENTS<NET::EVENT_LOBBY_PLAYERS> events;
    BYTES list{203, 1};
    AppendText(list, "Ann");
    list.push_back(2);
    AppendText(list, "Bob");
    BYTES ended = list;
    ended.push_back(3);
    // The empty name ends the list, so the whole entry for "Cid" behind it must not appear.
    AppendText(ended, "");
    ended.push_back(4);
    AppendText(ended, "Cid");
    BYTES cut = list;
    cut.push_back(5);
    // Without a terminator the name would run past the message, so the entry is dropped together
    // with its value 5.
    cut.push_back('D');  // no terminator
    for (const BYTES& message : {ended, cut}) {
        // One collector serves both messages, so the first one's event has to go before the second
        // is counted.
        events.got.clear();
        Receive(message);
        ASSERT_EQ(events.got.size(), 1u);
        const auto& players = events.got[0].players;
        ASSERT_EQ(players.size(), 2u);
        EXPECT_EQ(players[0].name, "Ann");
        EXPECT_EQ(players[0].value, 1);
        EXPECT_EQ(players[1].name, "Bob");
        EXPECT_EQ(players[1].value, 2);
    }
}

// One entry cut short at the end must neither spoil the whole entry before it nor show up half
// filled.
TEST_F(LobbyMessagesTest, SquadronAndGameListsKeepOnlyWholeRecords) {
    EVENTS<NET::EVENT_TAKE_SQUADRONS> squadrons;
    BYTES message{206};
    AppendU32(message, 7);
    AppendU32(message, 8);
    AppendText(message, "First");
    AppendText(message, "Second");
    // 3 has bits 0 and 1 set and the flag comes out as 1, so the other bits are masked away.
    message.push_back(3);
    AppendU32(message, 9);  // a record cut after its first value
    Receive(message);
    ASSERT_EQ(squadrons.got.size(), 1u);
    ASSERT_EQ(squadrons.got[0].squadrons.size(), 1u);
    const NET::SQUADRON_INFO& squadron = squadrons.got[0].squadrons[0];
    EXPECT_EQ(squadron.a, 7);
    EXPECT_EQ(squadron.b, 8);
    EXPECT_EQ(squadron.first, "First");
    EXPECT_EQ(squadron.second, "Second");
    EXPECT_EQ(squadron.flag, 1) << "bit 0 of the flag byte";

    EVENTS<NET::EVENT_ADD_GAMES> games;
    BYTES list{210};
    AppendU32(list, 42);
    // One number is split into five words: bits 8 to 23 give 0x1234, the top byte gives 0xAB, and
    // the low byte 07, with its three lowest bits set, gives the three ones.
    AppendU32(list, 0xAB123407u);
    AppendText(list, "Name");
    AppendText(list, "Map");
    AppendU32(list, 43);
    AppendU32(list, 0);
    // Both numbers and the first text of game 43 are complete, yet the game is left out because
    // its second text never comes.
    AppendText(list, "Cut");  // the second text is missing
    Receive(list);
    ASSERT_EQ(games.got.size(), 1u);
    ASSERT_EQ(games.got[0].games.size(), 1u);
    const NET::GAME_INFO& game = games.got[0].games[0];
    EXPECT_EQ(game.gameId, 42);
    EXPECT_EQ(game.first, "Name");
    EXPECT_EQ(game.second, "Map");
    const std::int32_t words[5] = {0x1234, 1, 1, 0xAB, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(game.words[i], words[i]) << i;
}

// One message raises two events, one with the counts and one with the texts, so both collectors
// are in place before it is received.
TEST_F(LobbyMessagesTest, ArenaCountsAndTextsAreReadWithinTheMessage) {
    EVENTS<NET::EVENT_PLAYERS_CAMPS_COUNT> counts;
    EVENTS<NET::EVENT_ARENAS_MISSION> texts;
    BYTES message{213};
    AppendU32(message, 9);
    for (int camp = 0; camp < 5; ++camp) AppendU16(message, static_cast<std::uint32_t>(camp + 1));
    // The code, the id and five counts of two bytes take 15 bytes. Zeros fill up to 21, where the
    // texts start.
    message.resize(21, 0);
    AppendText(message, "one");
    AppendText(message, "two");
    message.push_back('x');  // a text without its end
    Receive(message);
    ASSERT_EQ(counts.got.size(), 1u);
    EXPECT_EQ(counts.got[0].arenaId, 9);
    EXPECT_EQ(counts.got[0].counts[4], 5);
    ASSERT_EQ(texts.got.size(), 1u);
    EXPECT_EQ(texts.got[0].texts, (std::vector<std::string>{"one", "two"}));

    // The id 9 fits in its low byte, so clearing this one byte makes the whole id 0. The count of
    // events then stays at one.
    message[1] = 0;  // arena id 0: ignored
    Receive(message);
    EXPECT_EQ(counts.got.size(), 1u);
}

// 208 speaks only to the squadron-making dialog on top: the id, or the
// refusal's texts by kind and flags.
TEST_F(LobbyMessagesTest, SquadronMadeOrRefusedTellsTheDialogOnTop) {
    // An id other than 0 means the squadron was made. With id 0, kind and flags choose the two
    // numbers of the refusal, and call is what the screens hook is expected to record.
    struct CASE {
        std::uint32_t id;
        std::uint8_t kind;
        std::uint8_t flags;
        const char* call;
    };
    // The kind picks the first number, and for kind 2 the flags pick the second: 1 gives 1644, 6
    // gives 1645, 8 gives 1580. Where no flag is set the second is -1.
    const CASE cases[] = {
        {5, 0, 0, "created 5"},         {0, 1, 0, "refused 1648 -1"},   {0, 2, 0, "refused 1643 -1"},
        {0, 2, 1, "refused 1643 1644"}, {0, 2, 6, "refused 1643 1645"}, {0, 2, 8, "refused 1643 1580"},
        {0, 7, 0, "refused 1647 -1"},
    };
    Arena();
    hooks.screens.onTop = LOBBY_TABS::kCreateSquadronDialog;
    for (const CASE& c : cases) {
        hooks.screens.calls.clear();
        BYTES message{208};
        AppendU32(message, c.id);
        message.push_back(c.kind);
        message.push_back(c.flags);
        Receive(message);
        EXPECT_EQ(hooks.screens.calls, (std::vector<std::string>{c.call})) << c.call;
    }
    // With another dialog on top the same kind of answer that gave "created 5" reaches no one. The
    // answer 209 is ignored as well until the password dialog is on top.
    hooks.screens.onTop = LOBBY_TABS::kNewsDialog;
    hooks.screens.calls.clear();
    Receive(BYTES{208, 5, 0, 0, 0, 0, 0});
    Receive(BYTES{209, 0, 0, 0, 0});
    EXPECT_TRUE(hooks.screens.calls.empty());
    hooks.screens.onTop = LOBBY_TABS::kEnterPasswordDialog;
    Receive(BYTES{209, 0, 0, 0, 0});
    EXPECT_EQ(hooks.screens.calls, (std::vector<std::string>{"password 0"}));
}

// 207 and 215 feed the lobby state holder's squadron list: a record reaches
// it only whole and marked present; the text runs to the message's end.
TEST_F(LobbyMessagesTest, SquadronListRecordsReachTheHolderOnlyWhole) {
    // Builds a 207 record. The id 0xFFFFFFF9 reads as -7 when signed, and the second number does
    // not appear in what the holder is told.
    auto listed = [](std::uint8_t present, bool withFlag, std::uint8_t flag) {
        BYTES bytes{207, present};
        AppendU32(bytes, 0xFFFFFFF9u);
        AppendU32(bytes, 0x11111111u);
        AppendText(bytes, "Aces");
        AppendText(bytes, "Motto");
        // The flag is the last byte of the record. Without it everything else is complete, but the
        // record still counts as cut and is dropped.
        if (withFlag)
            bytes.push_back(flag);
        return bytes;
    };
    // Unlike the names in a list, this text may lack its terminator: it then ends with the message
    // and is still delivered.
    BYTES textOpen{215};
    AppendU32(textOpen, 4);
    textOpen.insert(textOpen.end(), {'o', 'p', 'e', 'n'});
    BYTES textNamed{215};
    AppendU32(textNamed, 9);
    AppendText(textNamed, "We fly");
    // A byte behind the terminator, which must not become part of the text.
    textNamed.push_back('x');
    struct CASE {
        BYTES message;
        const char* call;  // nullptr: nothing reaches the holder
    };
    // A present byte of 9 works like 1, while 0 drops the record. Only bit 0 of the flag counts,
    // so 3 is reported as 1.
    const CASE cases[] = {
        {listed(1, true, 3), "listed -7 Aces Motto 1"},
        {listed(9, true, 0), "listed -7 Aces Motto 0"},
        {listed(0, true, 1), nullptr},
        {listed(1, false, 0), nullptr},
        {BYTES{207, 1, 5, 0, 0, 0, 0, 0, 0}, nullptr},
        {textNamed, "squadron text 9 We fly"},
        {textOpen, "squadron text 4 open"},
        {BYTES{215, 1, 0, 0}, nullptr},
    };
    Arena();
    for (const CASE& c : cases) {
        hooks.screens.calls.clear();
        Receive(c.message);
        const std::vector<std::string> expected =
            c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{};
        EXPECT_EQ(hooks.screens.calls, expected) << (c.call ? c.call : "nothing");
    }
}

// Status 0 accepts and 1 refuses. The event is raised for all three messages, refusal included;
// only the stored squadron depends on the status, and a negative one is stored as 0.
TEST_F(LobbyMessagesTest, SelectedPilotSetsTheSquadronOnlyWhenAccepted) {
    EVENTS<NET::EVENT_SELECT_PILOT_NAME> selected;
    NET::VNET& vnet = Arena();
    // Starts at a value that no message carries, so a kept squadron can be told from a stored one.
    vnet.Arena().pilotSquadron = 12;
    auto message = [](std::uint8_t status, std::int32_t squadron) {
        BYTES bytes{228, status};
        AppendU32(bytes, static_cast<std::uint32_t>(squadron));
        AppendText(bytes, "Pilot");
        return bytes;
    };
    Receive(message(1, 30));
    EXPECT_EQ(vnet.Arena().pilotSquadron, 12) << "refused: kept";
    Receive(message(0, -5));
    EXPECT_EQ(vnet.Arena().pilotSquadron, 0) << "no squadron";
    Receive(message(0, 30));
    EXPECT_EQ(vnet.Arena().pilotSquadron, 30);
    ASSERT_EQ(selected.got.size(), 3u);
    EXPECT_EQ(selected.got[0].status, 1);
    EXPECT_EQ(selected.got[0].name, "Pilot");
}

// For a privileged player the disabling message (116, 1) raises no event and changes nothing,
// while the enabling one (116, 0) still raises its event.
TEST_F(LobbyMessagesTest, DisabledArenaStaysUsableForAPrivilegedPlayer) {
    EVENTS<NET::EVENT_CHANGE_DISABLE_CURRENT_ARENA> changes;
    NET::VNET& vnet = Arena();
    Receive(BYTES{218, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    ASSERT_TRUE(vnet.Lobby().privileged);
    Receive(BYTES{116, 1});
    EXPECT_TRUE(changes.got.empty());
    EXPECT_EQ(vnet.Arena().arenaUsable, 1);
    Receive(BYTES{116, 0});
    ASSERT_EQ(changes.got.size(), 1u);
    EXPECT_FALSE(changes.got[0].disabled);

    // The same record with its last value 0 takes the privilege away, and the next 116, 1 then
    // disables the arena.
    Receive(BYTES{218, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Receive(BYTES{116, 1});
    EXPECT_EQ(vnet.Arena().arenaUsable, 0);
    ASSERT_EQ(changes.got.size(), 2u);
    EXPECT_TRUE(changes.got[1].disabled);
}

// The answer's -3 is handed on as reason 3, with the sign removed, and the second value passes
// through as it is.
TEST_F(LobbyMessagesTest, RefusedJoinSendsAKeepAliveAndTellsTheReason) {
    EVENTS<NET::EVENT_CANT_JOIN_ARENA> refused;
    NET::VNET& vnet = Arena();
    // Set to something other than 0 so that the refusal can be seen to clear it.
    vnet.Arena().gag = 4;
    BYTES answer{201};
    AppendU32(answer, static_cast<std::uint32_t>(-3));
    AppendU32(answer, 77);
    Receive(answer);
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{67}}));
    ASSERT_EQ(refused.got.size(), 1u);
    EXPECT_EQ(refused.got[0].reason, 3);
    EXPECT_EQ(refused.got[0].value, 77);
    EXPECT_EQ(vnet.Arena().gag, 0);
}

// The answer brings only the index 4 and the client id 900. Name and squadron of the new player
// come from the arena state, which has to be filled in before the answer arrives.
TEST_F(LobbyMessagesTest, AcceptedJoinEntersTheOwnPlayer) {
    EVENTS<NET::EVENT_DLG_PLAYER> players;
    NET::VNET& vnet = Arena();
    vnet.Arena().pilotName = "Me";
    vnet.Arena().pilotSquadron = 3;
    BYTES answer{201};
    AppendU32(answer, 4);
    AppendU32(answer, 900);
    Receive(answer);
    const NET::GAMER_CLIENT* own = vnet.OwnGamerClient();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->name, "Me");
    EXPECT_EQ(own->clientId, 900u);
    EXPECT_EQ(own->squadron, 3);
    ASSERT_EQ(players.got.size(), 1u);
    EXPECT_EQ(players.got[0].what, 0);
    ASSERT_NE(vnet.Arena().players.Find(900), nullptr);
    // The player is entered without a camp, held as -1.
    EXPECT_EQ(vnet.Arena().players.Find(900)->camp, -1);
}

// The 3000 characters are longer than any of these messages can hold, so each one must stop at its
// own largest size and still end in a zero byte.
TEST_F(LobbyMessagesTest, RequestsCutTheirTextsToFit) {
    NET::VNET& vnet = Arena();
    vnet.Arena().pilotName = "Me";
    const std::string longText(3000, 'a');
    vnet.SendLobbyChat(longText.c_str());
    vnet.SendSquadronTexts(216, 5, longText.c_str(), longText.c_str());
    vnet.SendRemoveMember(5, longText.c_str());
    vnet.SendSquadronJoin(5, "a-password-longer-than-fifteen");
    const std::vector<BYTES> sent = TakeSent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].size(), 1452u);
    EXPECT_EQ(sent[0].back(), 0);
    // The pilot's name comes first, right after the code, and the chat text is what gets cut.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].data() + 1)), "Me");
    // The old text leaves room for the new text's terminator.
    EXPECT_EQ(sent[1].size(), 2056u);
    // The first text fills the message up to its terminator at 2054. The second is left with
    // nothing but its own terminator at 2055.
    EXPECT_EQ(sent[1][2054], 0);
    EXPECT_EQ(sent[1][2055], 0);
    EXPECT_EQ(sent[2].size(), 2056u);
    EXPECT_EQ(sent[2].back(), 0);
    // 21 bytes are the code, a four byte id and 16 for the password, of which the last is its
    // terminator.
    ASSERT_EQ(sent[3].size(), 21u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[3].data() + 5)), "a-password-long")
        << "15 characters";
}

// After the code each record is a plane type and a two byte limit, low byte first: 10 01 is 0x110.
// The last two bytes, 11 and 12, are one short of a record and are dropped.
TEST_F(LobbyMessagesTest, PlaneLimitsIgnoreATrailingPartialRecord) {
    EVENTS<NET::EVENT_PLANE_ID_LIMIT> limits;
    Receive(BYTES{58, 7, 0x10, 0x01, 9, 2, 0, 11, 12});
    ASSERT_EQ(limits.got.size(), 1u);
    ASSERT_EQ(limits.got[0].limits.size(), 2u);
    EXPECT_EQ(limits.got[0].limits[0].planeType, 7);
    EXPECT_EQ(limits.got[0].limits[0].limit, 0x110);
    EXPECT_EQ(limits.got[0].limits[1].limit, 2);
}

}  // namespace
