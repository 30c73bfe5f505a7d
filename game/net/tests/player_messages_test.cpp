// The arena's people: players entering, changing camp and leaving, chat by
// channel, private messages and receipts, the administration's answers and
// the text senders' camp masks.

#include <gtest/gtest.h>

#include <string>

#include "net/client/message_handlers.h"
#include "net/tests/arena_fixture.h"
#include "platform/system/codepage.h"

namespace {

using namespace NET_TESTS;

// The low four bits of the camp byte are the camp, with 15 for none: 0x02 is camp 2 and 0x0F is no
// camp.
BYTES Joined(std::uint32_t id, std::uint8_t campByte, const std::string& name) {
    BYTES message{62};
    AppendU32(message, id);
    message.push_back(campByte);
    AppendText(message, name);
    return message;
}

// A type-20 message: channel, sender id, squadron id, then the text. The sender's name is not
// sent, so the client must know the id from an earlier type-62 message.
BYTES Chat(std::uint8_t channel, std::uint32_t sender, std::uint32_t squadron, const std::string& text) {
    BYTES message{20, channel};
    AppendU32(message, sender);
    AppendU32(message, squadron);
    AppendText(message, text);
    return message;
}

class PlayerMessagesTest : public ArenaFixture {};

TEST_F(PlayerMessagesTest, AKnownClientIdIsReplacedWithTwoPlayerEvents) {
    EVENTS<NET::EVENT_DLG_PLAYER> events;
    NET::VNET& vnet = Arena();
    Receive(Joined(7, 0x21, "Ann"));
    Receive(Joined(7, 0x03, "Ann2"));
    // The first arrival raises event 0. The second one with the same id raises 1 for the old entry
    // and 0 for the new, while the list keeps a single player.
    ASSERT_EQ(events.got.size(), 3u);
    EXPECT_EQ(events.got[0].what, 0);
    EXPECT_EQ(events.got[1].what, 1);
    EXPECT_EQ(events.got[2].what, 0);
    const NET::REMOTE_PLAYER* player = vnet.Arena().players.Find(7);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name, "Ann2");
    EXPECT_EQ(player->camp, 3);
    EXPECT_EQ(player->sideGroup, 13);
    EXPECT_EQ(player->privilege, 0);
    EXPECT_EQ(vnet.Arena().players.Size(), 1u);
    EXPECT_TRUE(vnet.Arena().playersChanged);
}

TEST_F(PlayerMessagesTest, CampChangesAndLeavingByRecord) {
    EVENTS<NET::EVENT_DLG_PLAYER> events;
    NET::VNET& vnet = Arena();
    Receive(Joined(7, 0x02, "Ann"));
    Receive(Joined(8, 0x01, "Bob"));
    events.got.clear();
    // Ann to no camp, an unknown id skipped, Bob leaves with code 3, a partial record.
    Receive(BYTES{63, 7, 0, 0, 0, 15, 1, 99, 0, 0, 0, 1, 1, 8, 0, 0, 0, 1, 3, 7, 0});
    // Each record has six bytes: id, camp and code. Code 1 changes the camp, 15 being stored as
    // -1; code 3 removes the player and raises event 4. Id 99 is stepped over without stopping the
    // records after it, and the last two bytes are too short for a record.
    ASSERT_EQ(events.got.size(), 2u);
    EXPECT_EQ(events.got[0].what, 2);
    EXPECT_EQ(events.got[0].camp, -1);
    EXPECT_EQ(events.got[1].what, 4);
    const NET::REMOTE_PLAYER* ann = vnet.Arena().players.Find(7);
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->camp, -1);
    EXPECT_EQ(ann->sideGroup, -1);
    EXPECT_EQ(vnet.Arena().players.Find(8), nullptr);
}

// During a mission the players' arrivals, camp changes and departures are
// logged with their camp's title; none outside a mission.
TEST_F(PlayerMessagesTest, PlayerLinesAreLoggedDuringAMission) {
    // Cid arrives before the mission starts, so he is entered without a line in the log.
    Receive(Joined(6, 0x02, "Cid"));
    EXPECT_TRUE(hooks.screens.calls.empty());
    hooks.screens.missionRunning = true;
    Receive(Joined(7, 0x02, "Ann"));
    Receive(Joined(8, 0x0F, "Bob"));
    // Ann to camp 3, to no camp, Bob (no camp) to none again, then both leave.
    Receive(BYTES{63, 7, 0, 0, 0, 3, 1, 7, 0, 0, 0, 15, 1, 8, 0, 0, 0, 15, 1});
    Receive(BYTES{63, 7, 0, 0, 0, 15, 0, 8, 0, 0, 0, 15, 0});
    EXPECT_EQ(hooks.screens.calls,
              (std::vector<std::string>{"log 188 Camp2| |Ann 0", "log 188 ||Bob 0", "log 190 Ann|Camp3 0",
                                        "log 191 Ann|Camp3 0", "log 189 ||Ann 0", "log 189 ||Bob 0"}));
}

// A ban is raised; during a mission it ends the mission with its value.
TEST_F(PlayerMessagesTest, ABanEndsTheMissionWithItsValue) {
    EVENTS<NET::EVENT_BANNED_PLAYER> events;
    Receive(BYTES{85, 30, 0, 0, 0});
    EXPECT_TRUE(hooks.world.calls.empty()) << "no mission";
    hooks.screens.missionRunning = true;
    Receive(BYTES{85, 30, 0, 0, 0});
    Receive(BYTES{85, 0, 0, 0, 0});
    Receive(BYTES{85, 1});
    // Four messages give three events, since the last is cut inside its value. The first event
    // came without a mission and ended nothing, which leaves two shutdowns: text 212 with the
    // value 30, and text 290 without one for the value 0.
    EXPECT_EQ(events.got.size(), 3u);
    EXPECT_EQ(hooks.world.calls,
              (std::vector<std::string>{"shut down 212 30 0 1 0", "shut down 290  0 1 0"}));
}

// Channels 3 and 4 reach everyone, even an ignored sender; channel 4 in
// capitals and on the screen; other channels drop an ignored sender.
TEST_F(PlayerMessagesTest, ChatByChannelAndIgnoreList) {
    EVENTS<NET::EVENT_DLG_CHAT> chat;
    Arena();
    hooks.screens.ignoredNames = {"Troll"};
    Receive(Joined(5, 0x01, "Troll"));
    struct CASE {
        std::uint8_t channel;
        const char* shown;  // null: dropped
    };
    // Every case has the same ignored sender, so the channel alone decides whether the line is
    // shown.
    const CASE cases[] = {{3, "hello"}, {4, "HELLO"}, {0, nullptr}, {1, nullptr}};
    for (const CASE& c : cases) {
        chat.got.clear();
        hooks.screens.lines.clear();
        hooks.screens.lineColours.clear();
        Receive(Chat(c.channel, 5, 0, "hello"));
        if (c.shown == nullptr) {
            EXPECT_TRUE(chat.got.empty()) << int(c.channel);
            EXPECT_TRUE(hooks.screens.lines.empty()) << int(c.channel);
            continue;
        }
        ASSERT_EQ(chat.got.size(), 1u) << int(c.channel);
        EXPECT_EQ(chat.got[0].channel, c.channel);
        // Capitals are applied to the text and not to the sender's name, which stays "Troll" on
        // channel 4.
        EXPECT_EQ(hooks.screens.lines, (std::vector<std::string>{std::string("Troll: ") + c.shown}));
        EXPECT_EQ(hooks.screens.lineColours, (std::vector<int>{13}));
    }
    // The calls are not cleared inside the loop, so this one entry speaks for all four cases:
    // channel 4 alone also puts its text on the screen.
    EXPECT_EQ(hooks.screens.calls, (std::vector<std::string>{"message HELLO 10000"}));
    chat.got.clear();
    // Id 6 never joined, so there is no name to show and the line is dropped.
    Receive(Chat(0, 6, 0, "from nobody"));
    EXPECT_TRUE(chat.got.empty()) << "unknown sender";
}

TEST_F(PlayerMessagesTest, ChatLineColourBySenderAndSquadron) {
    NET::VNET& vnet = Arena();
    // The pilot's own squadron is 44, and the type-27 message below gives that number its name.
    vnet.Arena().pilotSquadron = 44;
    Receive(BYTES{27, 44, 0, 0, 0, 'W', 'i', 'n', 'g', 0});
    Receive(Joined(5, 0x01, "Foe"));
    Receive(Joined(6, 0x02, "Pal"));
    EVENTS<NET::EVENT_DLG_CHAT> chat;
    struct CASE {
        int planeCamp;
        std::uint32_t sender;
        std::uint32_t squadron;
        int colour;
        int kind;
    };
    // Foe is in camp 1 and Pal in camp 2. Without a plane camp, -1, even Foe gets the own colour.
    // With camp 2 Foe is hostile and Pal friendly, and the shared squadron 44 overrides the colour
    // but not the kind: the last case still has kind 2.
    const CASE cases[] = {
        {-1, 5, 0, ARENA_SCREENS::kOwnColour, 1},      {2, 5, 0, ARENA_SCREENS::kHostileColour, 2},
        {2, 6, 0, ARENA_SCREENS::kFriendlyColour, 1},  {2, 6, 44, ARENA_SCREENS::kSquadronColour, 1},
        {2, 5, 44, ARENA_SCREENS::kSquadronColour, 2},
    };
    for (const CASE& c : cases) {
        hooks.screens.planeCamp = c.planeCamp;
        hooks.screens.lineColours.clear();
        hooks.screens.lineKinds.clear();
        Receive(Chat(0, c.sender, c.squadron, "hi"));
        EXPECT_EQ(hooks.screens.lineColours, (std::vector<int>{c.colour})) << c.sender << " " << c.squadron;
        EXPECT_EQ(hooks.screens.lineKinds, (std::vector<int>{c.kind})) << c.sender << " " << c.squadron;
    }
    // The chat events pile up over all cases, so got[3] is the first one sent with squadron 44 and
    // got[0] one with no squadron.
    ASSERT_EQ(chat.got.size(), std::size(cases));
    ASSERT_NE(chat.got[3].squadron, nullptr);
    EXPECT_STREQ(chat.got[3].squadron, "Wing");
    EXPECT_EQ(chat.got[0].squadron, nullptr);
    EXPECT_EQ(vnet.Arena().lastChatSender, "Foe");
}

TEST_F(PlayerMessagesTest, PrivateMessageIsAnsweredByOneReceipt) {
    EVENTS<NET::EVENT_LOBBY_CHAT_MESSAGE> lobby;
    EVENTS<NET::EVENT_DLG_CHAT> chat;
    NET::VNET& vnet = Arena();
    vnet.Arena().pilotName = "Me";
    // The header takes 66 bytes: type, flags, the sender's name at 2 and the receiver's at 34. The
    // text is appended behind it.
    BYTES message(66, 0);
    message[0] = 97;
    message[1] = 3;
    message[2] = 'A';
    message[34] = 'M';
    AppendText(message, "psst");
    Receive(message);
    const std::vector<BYTES> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    // The receipt is a header without text. Its names change places: the pilot's own name becomes
    // the sender, and "A" the receiver.
    ASSERT_EQ(sent[0].size(), 66u);
    EXPECT_EQ(sent[0][0], 233) << "no game definition yet";
    // 131 is 3 with the top bit added: the flags received are kept, and that bit marks a receipt.
    EXPECT_EQ(sent[0][1], 131);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].data() + 2)), "Me");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].data() + 34)), "A");
    ASSERT_EQ(lobby.got.size(), 1u);
    EXPECT_EQ(lobby.got[0].sender, "A");
    EXPECT_EQ(lobby.got[0].text, "psst");

    // A receipt raises its line and is not answered.
    message[1] = 0x80;
    Receive(message);
    EXPECT_TRUE(TakeSent().empty());
    ASSERT_EQ(lobby.got.size(), 2u);
    EXPECT_EQ(lobby.got[1].text, "Pilot \"A\" has received your message");
    // Cut inside the names: nothing.
    Receive(BYTES{97, 0, 'A'});
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(PlayerMessagesTest, AdministrationAnswerNamesTheCommand) {
    Arena();
    struct CASE {
        std::uint32_t success;
        std::uint32_t command;
        const char* line;
    };
    // The success value picks the ending and the command number its name. Number 7 has no name and
    // must still give a whole line, with "UNKNOWN" in it.
    const CASE cases[] = {
        {1, 1, "Your last command \"GAG\" for pilot \"Bob\" is SUCCESS"},
        {0, 4, "Your last command \"UNBAN\" for pilot \"Bob\" is NOT SUCCESS"},
        {1, 7, "Your last command \"UNKNOWN\" for pilot \"Bob\" is SUCCESS"},
    };
    for (const CASE& c : cases) {
        hooks.screens.lines.clear();
        BYTES message{91};
        AppendU32(message, c.success);
        AppendU32(message, c.command);
        AppendText(message, "Bob");
        Receive(message);
        EXPECT_EQ(hooks.screens.lines, (std::vector<std::string>{c.line}));
    }
}

TEST_F(PlayerMessagesTest, TextSendersMaskTheCampAndCutTheText) {
    NET::VNET& vnet = Arena();
    vnet.SendCode66Text("all", -1);
    vnet.SendCode66Text("two", 2);
    vnet.SendCode121Text("x", 9, 0);
    const std::string longText(2000, 'b');
    vnet.SendChat(3, longText.c_str());
    std::vector<BYTES> sent = TakeSent();
    ASSERT_EQ(sent.size(), 4u);
    // Camp -1 addresses everyone with all mask bits set. A single camp sets its own bit: camp 2
    // gives 1 << 2 = 4, and camp 0 gives 1 in the type-121 message.
    EXPECT_EQ(sent[0], (BYTES{66, 255, 'a', 'l', 'l', 0}));
    EXPECT_EQ(sent[1][1], 4);
    EXPECT_EQ(sent[2], (BYTES{121, 1, 9, 'x', 0}));
    // The whole message is held to 1456 bytes, and the cut text still ends with its zero.
    EXPECT_EQ(sent[3].size(), 1456u);
    EXPECT_EQ(sent[3].back(), 0);
    // Without the own client record no player text leaves.
    vnet.SendPlayerText(1, "t");
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(PlayerMessagesTest, GagIsKeptAndShownDuringAMission) {
    EVENTS<NET::EVENT_GAG_PLAYER> gags;
    NET::VNET& vnet = Arena();
    hooks.screens.missionRunning = true;
    Receive(BYTES{86, 10, 0, 0, 0});
    Receive(BYTES{86, 0, 0, 0, 0});
    // The arena keeps the last value received, so the second message with 0 replaces the 10. The
    // screen shows text 211 with the value while gagged and text 213 without one afterwards.
    EXPECT_EQ(vnet.Arena().gag, 0);
    ASSERT_EQ(gags.got.size(), 2u);
    EXPECT_EQ(gags.got[0].value, 10);
    EXPECT_EQ(hooks.screens.calls, (std::vector<std::string>{"text 211 10 5000", "text 213  5000"}));
}

TEST_F(PlayerMessagesTest, UpperCaseTakesAsciiAndTheCodePagesLetters) {
    // Digits, spaces and punctuation pass through unchanged.
    EXPECT_EQ(NET::UpperCaseText("abc xyz 12!"), "ABC XYZ 12!");
    // Cyrillic small letters of code page 1251 (0xE0-0xFF, 0xB8 yo).
    ASSERT_EQ(platform::GetAnsiCodePage(), platform::kCodePageCyrillic);
    // The letters from 0xE0 to 0xFF lie 0x20 above their capitals, but 0xB8 lies only 0x10 above
    // 0xA8, so one fixed offset does not fit all of them.
    EXPECT_EQ(NET::UpperCaseText("\xE0\xFF\xB8"), "\xC0\xDF\xA8");
}

}  // namespace
