/*
 * Feeds typed chat lines and command words to CHAT_ENTRY and ADMIN_COMMANDS, then compares what
 * reached a fake network and a fake log. A typed line goes to the entry, which either sends it as
 * chat or lets the commands run it; tests of a command alone call Execute and skip the entry. The
 * fakes collect what they receive, so a test clears a list or takes its size first when it needs
 * to tell new entries from old ones. Answers from lists and inputs are played by calling the
 * callback the fake network kept, and tests that do so for the entry make it the current one first
 * and reset that to null before it goes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "base/command_table.h"
#include "base/interfaces.h"
#include "base/perf_log.h"
#include "files/game_texts.h"
#include "mission/network/admin_commands.h"
#include "mission/network/chat_entry.h"
#include "mission/records/pilot_file.h"
#include "mission/testing/fake_chat_network.h"
#include "mission/testing/fake_game_log_sinks.h"
#include "testing/scratch_folder.h"

namespace {

using MISSION_LOOP::ADMIN_COMMANDS;
using MISSION_LOOP::CHAT_ENTRY;

// The command words of the text table the tests use.
const std::map<int, std::string> kWords = {
    {811, "ban"},        {816, "banall"}, {896, "gag"},      {897, "gagall"}, {898, "unban"},
    {899, "unbanall"},   {900, "ungag"},  {901, "ungagall"}, {821, "kick"},   {920, "gagroom"},
    {921, "ungagroom"},  {923, "joinon"}, {924, "joinoff"},  {925, "msg"},    {926, "allchaton"},
    {927, "allchatoff"}, {931, "request"}};

// Returns a pointer into kWords, which stays valid because the map is constant and outlives the
// tests. A number without a word gives null.
const char* Word(int text) {
    const auto found = kWords.find(text);
    return found != kWords.end() ? found->second.c_str() : nullptr;
}

// Member order matters: commands holds a reference to table and entry one to commands, so each
// must be declared after what it uses. The fakes are installed in the constructor body, when they
// already exist.
struct ChatCommandsTest : ::testing::Test {
    ChatCommandsTest() {
        GAME::Install<MISSION_CHAT_NETWORK>(network);
        GAME::Install<GAME_LOG_SINKS>(sinks);
        commands.Register(Word);
        // Gives every test a known current channel: lines without a usable prefix are expected on
        // channel 2.
        entry.SetChatChannel(2);
    }
    // Takes the fakes out before the members are destroyed, so no installed interface refers to a
    // dead object when the next test builds its own.
    ~ChatCommandsTest() override {
        GAME::Remove<GAME_LOG_SINKS>();
        GAME::Remove<MISSION_CHAT_NETWORK>();
    }
    // Ends the line with Enter, the key that submits it. Tests of other keys call OnChatLine
    // themselves.
    void Type(const char* text) { entry.OnChatLine(text, CHAT_ENTRY::kEnter); }
    // An empty log gives an empty string, because back() on an empty vector is undefined.
    std::string LastEvent() const { return sinks.window.empty() ? "" : sinks.window.back(); }

    GAME_TESTING::FAKE_CHAT_NETWORK network;
    GAME_TESTING::FAKE_GAME_LOG_SINKS sinks;
    GAME::COMMAND_TABLE table;
    ADMIN_COMMANDS commands{table};
    CHAT_ENTRY entry{commands};
};

// A prefix is one letter in either case followed by ':' or ';', and it is cut from the text sent.
// An unknown letter leaves the line whole, so "x:hello" goes out unchanged on channel 2.
TEST_F(ChatCommandsTest, PrefixesChooseTheChannelAndEverythingElseGoesOnTheCurrentOne) {
    // The "o:hello" rows differ only in level: at 0 the prefix stays in the text on channel 2, at
    // 1 it selects channel 3. Without single-byte text even "a:" is not taken as a prefix. A "##"
    // line falls back to chat when it has no word, an unknown word, or a sender at level 0.
    const struct {
        const char* line;
        int level;
        bool singleByte;
        int channel;
        const char* sent;
    } cases[] = {
        {"a:hello", 0, true, 0, "hello"},
        {"A;hello", 0, true, 0, "hello"},
        {"f:hello", 0, true, 1, "hello"},
        {"T;hello", 0, true, 1, "hello"},
        {"s:hello", 0, true, 2, "hello"},
        {"x:hello", 0, true, 2, "x:hello"},
        {"o:hello", 0, true, 2, "o:hello"},
        {"o:hello", 1, true, 3, "hello"},
        {"b:hello", 1, true, 4, "hello"},
        {"a:hello", 0, false, 2, "a:hello"},
        {"##", 1, true, 2, "##"},
        {"##nosuchword 3", 1, true, 2, "##nosuchword 3"},
        {"##ban x 1", 0, true, 2, "##ban x 1"},
    };
    for (const auto& c : cases) {
        // Each case expects exactly one chat line, so the one from the case before must go.
        network.chats.clear();
        network.administratorLevel = c.level;
        network.singleByte = c.singleByte;
        Type(c.line);
        // ASSERT rather than EXPECT, since reading chats[0] from an empty list would be undefined.
        ASSERT_EQ(network.chats.size(), 1u) << c.line;
        EXPECT_EQ(network.chats[0].channel, c.channel) << c.line;
        EXPECT_EQ(network.chats[0].text, c.sent) << c.line;
    }
    // Covers all the cases together, including "##ban x 1", which names a real command but is
    // typed at level 0.
    EXPECT_TRUE(network.admins.empty());
}

TEST_F(ChatCommandsTest, EmptyLinesOtherKeysAndNoConnectionSendNothing) {
    Type("");
    // A prefix with nothing after it leaves an empty text, which is dropped just like an empty
    // line.
    Type("a:");
    entry.OnChatLine("hello", 27);
    network.connected = false;
    Type("hello");
    EXPECT_TRUE(network.chats.empty());
}

// The word is matched without regard to case while the name keeps its own: "##BAN Fred 2" gives
// the name "Fred", scope 0 and 2 hours. The line is used up as a command, so no chat goes out.
TEST_F(ChatCommandsTest, ACommandRunsInAnyCaseIsLoggedAndShowsItsResult) {
    Type("##BAN Fred 2");
    ASSERT_EQ(network.admins.size(), 1u);
    EXPECT_EQ(network.admins[0].code, 85);
    EXPECT_EQ(network.admins[0].name, "Fred");
    EXPECT_EQ(network.admins[0].scope, 0);
    EXPECT_EQ(network.admins[0].hours, 2);
    EXPECT_TRUE(network.chats.empty());
    EXPECT_EQ(commands.Result().c_str(), std::string("Fred 2"));
    // Guards the indexing below: with fewer than three entries, size() - 3 would wrap round to a
    // huge unsigned index.
    ASSERT_GE(sinks.window.size(), 3u);
    // The order is fixed: the command's own reply comes first, then the typed line, then the
    // result, which holds the arguments after the word.
    EXPECT_EQ(sinks.window[sinks.window.size() - 3],
              "0 0 Player (Fred) will be banned for 2 hour(s) (may be)");
    EXPECT_EQ(sinks.window[sinks.window.size() - 2], "1 3 ##BAN Fred 2");
    EXPECT_EQ(sinks.window.back(), "0 3 Result: Fred 2");
    // A command without arguments leaves an empty result, so no "Result:" line follows and the
    // typed line itself is the last event.
    Type("##gagroom");
    EXPECT_TRUE(commands.Result().IsEmpty());
    EXPECT_EQ(LastEvent(), "1 3 ##gagroom");
}

// Code 85 carries bans and 86 gags; scope is 0 for one player and -1 for the "all" words. The un-
// words send the same codes with -1 hours, so they need a name but no number.
TEST_F(ChatCommandsTest, BanAndGagCommandsCheckTheirHours) {
    // Zero hours is refused by ban and gagall but accepted by banall, while -2 is accepted by ban
    // and refused by banall. Missing hours behave like zero for ban, and "abc" reads as 0, which
    // gagall refuses. Parentheses and commas separate arguments, so "x(3)" is x with 3 hours. A
    // number too large for 32 bits is held at INT32_MAX.
    const struct {
        const char* line;
        bool sent;
        int code;
        std::int32_t scope;
        std::int32_t hours;
    } cases[] = {
        {"ban x 0", false, 0, 0, 0},      {"ban x -2", true, 85, 0, -2},
        {"banall x 0", true, 85, -1, 0},  {"banall x -2", false, 0, 0, 0},
        {"gag x(3)", true, 86, 0, 3},     {"gagall x,1", true, 86, -1, 1},
        {"gagall x abc", false, 0, 0, 0}, {"ban x", false, 0, 0, 0},
        {"unban x", true, 85, 0, -1},     {"unbanall x", true, 85, -1, -1},
        {"ungag x", true, 86, 0, -1},     {"ungagall x", true, 86, -1, -1},
        {"ungag ", false, 0, 0, 0},       {"ban x 99999999999", true, 85, 0, INT32_MAX},
    };
    for (const auto& c : cases) {
        network.admins.clear();
        // The return value tells that the word is known, not that something was sent: refused
        // arguments still give 1.
        ASSERT_EQ(commands.Execute(c.line), 1) << c.line;
        ASSERT_EQ(network.admins.size(), c.sent ? 1u : 0u) << c.line;
        if (c.sent) {
            EXPECT_EQ(network.admins[0].code, c.code) << c.line;
            EXPECT_EQ(network.admins[0].scope, c.scope) << c.line;
            EXPECT_EQ(network.admins[0].hours, c.hours) << c.line;
        }
    }
    // A refused command logs its usage line instead. The blank after "ungag" matters: with a blank
    // but no name the usage line appears, whereas a bare "ban" in the next test logs nothing.
    commands.Execute("ban x 0");
    EXPECT_EQ(LastEvent(), "0 0 ban Name Time(hours)");
    commands.Execute("ungag ");
    EXPECT_EQ(LastEvent(), "0 0 ungag Name");
}

TEST_F(ChatCommandsTest, ArgumentCommandsWithoutArgumentsAndEveryCommandOfflineDoNothing) {
    // Compared again at the end, so a usage line or reply logged by one of these calls would show
    // up.
    const std::size_t lines = sinks.window.size();
    EXPECT_EQ(commands.Execute("ban"), 1);
    EXPECT_EQ(commands.Execute("msg"), 1);
    network.connected = false;
    // Walks the whole word table, so a word added to kWords is covered too. The arguments "x 1 hi"
    // are there so that a missing argument is not what stops a command.
    for (const auto& [text, word] : kWords)
        EXPECT_EQ(commands.Execute((word + " x 1 hi").c_str()), 1) << word;
    EXPECT_EQ(sinks.window.size(), lines);
    EXPECT_TRUE(network.admins.empty());
    EXPECT_TRUE(network.messages.empty());
}

// The message has fixed places: the code at byte 0, the sender from 2, the recipient from 34 and
// the text from 66. Each name has 32 bytes, at most 31 characters and a zero. "hello" with its
// zero ends the message at 66 + 6 = 72 bytes.
TEST_F(ChatCommandsTest, TheMessageCommandFramesSenderRecipientAndText) {
    // Longer than the field, so the name must be cut to 31 characters and leave byte 33 for the
    // zero; otherwise it would run into the recipient at 34.
    network.pilotName = std::string(40, 'P');
    commands.Execute("msg Fred hello");
    ASSERT_EQ(network.messages.size(), 1u);
    const auto& m = network.messages[0];
    ASSERT_EQ(m.size(), 72u);
    EXPECT_EQ(m[0], 97);
    EXPECT_EQ(m[1], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&m[2])), std::string(31, 'P'));
    EXPECT_EQ(m[33], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&m[34])), "Fred");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&m[66])), "hello");
    EXPECT_EQ(m[71], 0);

    // With the lobby on top the same layout goes out under code 233 instead of 97.
    network.lobbyOnTop = true;
    // The recipient is cut like the sender, and the percent signs must arrive unchanged, which
    // shows the text is not used as a format.
    commands.Execute(("msg " + std::string(40, 'R') + " %s%n").c_str());
    ASSERT_EQ(network.messages.size(), 2u);
    const auto& lobby = network.messages[1];
    EXPECT_EQ(lobby[0], 233);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&lobby[34])), std::string(31, 'R'));
    EXPECT_EQ(lobby[65], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&lobby[66])), "%s%n");

    // A name without a text sends nothing, so the count stays at 2 and the usage line is logged.
    commands.Execute("msg Fred");
    EXPECT_EQ(network.messages.size(), 2u);
    EXPECT_EQ(LastEvent(), "0 0 msg Name Message");
}

// The second byte has opposite senses in the two pairs: 0 enables joining under code 95, but 1
// enables all chat under code 98. Swapping them would still send a valid-looking message. A null
// reply means that the case does not check the log.
TEST_F(ChatCommandsTest, CallCommandsSendTheirCodes) {
    const struct {
        const char* line;
        std::vector<std::uint8_t> bytes;
        const char* reply;
    } cases[] = {
        {"joinon", {95, 0}, "0 0 Joining to game is enabled"},
        {"joinoff x", {95, 1}, "0 0 Joining to game is disabled"},
        {"allchaton", {98, 1}, "0 0 Receiving All Chat is enabled"},
        {"allchatoff", {98, 0}, "0 0 Receiving All Chat is disabled"},
        {"kick", {87}, nullptr},
    };
    for (const auto& c : cases) {
        network.messages.clear();
        commands.Execute(c.line);
        ASSERT_EQ(network.messages.size(), 1u) << c.line;
        EXPECT_EQ(network.messages[0], c.bytes) << c.line;
        if (c.reply != nullptr) {
            EXPECT_EQ(LastEvent(), c.reply);
        }
    }
    network.messages.clear();
    // Kick needs an administrator level or an AI host: at level 0 it sends nothing, and with the
    // level unchanged it goes through once aiHost is set.
    network.administratorLevel = 0;
    commands.Execute("kick");
    EXPECT_TRUE(network.messages.empty());
    network.aiHost = true;
    commands.Execute("kick");
    EXPECT_EQ(network.messages.size(), 1u);

    // The room commands travel as admin records with an empty name, and the hours tell them apart:
    // 1 gags and -1 lifts it. The list holds just these two because the commands above went out as
    // messages.
    commands.Execute("gagroom");
    commands.Execute("ungagroom");
    ASSERT_EQ(network.admins.size(), 2u);
    EXPECT_EQ(network.admins[0].name, "");
    EXPECT_EQ(network.admins[0].hours, 1);
    EXPECT_EQ(network.admins[1].hours, -1);
    EXPECT_EQ(LastEvent(), "0 0 Room will be ungaged (may be)");
}

// The request lists the players by key, sorted; the chosen one's key goes
// out as message 123; a cancelled list sends nothing.
TEST_F(ChatCommandsTest, ThePlayerRequestSendsTheChosenPlayersKey) {
    network.players = {{"Zed", 4, 1, true}, {"Amy", 9, 15, true}};
    // The list opens with a connection, a player's object, no list already open and screen 1 or 5.
    // Each refused row breaks one of these conditions, so a failure points to the check concerned.
    const struct {
        bool connected, playerObject, listOpen;
        int screen;
        bool opens;
    } cases[] = {
        {true, true, false, 1, true},   {true, true, false, 5, true}, {false, true, false, 1, false},
        {true, false, false, 1, false}, {true, true, true, 1, false}, {true, true, false, 2, false},
    };
    for (const auto& c : cases) {
        network.opened.clear();
        network.connected = c.connected;
        network.playerObject = c.playerObject;
        network.pickListOpen = c.listOpen;
        network.screen = c.screen;
        EXPECT_EQ(commands.Execute("Request"), 1);
        EXPECT_EQ(network.opened.size(), c.opens ? 1u : 0u) << c.connected << c.playerObject << c.screen;
    }
    // The last case left everything but the screen in a state that allows opening, and it opened
    // nothing, so the single entry expected next comes from this call.
    network.screen = 1;
    commands.Execute("request");
    ASSERT_EQ(network.opened.size(), 1u);
    EXPECT_EQ(network.opened[0].list, ADMIN_COMMANDS::kRequestList);
    EXPECT_TRUE(network.opened[0].sorted);
    // A null text is how the list reports that it was closed without a choice.
    network.pickCallback(nullptr, 0);
    EXPECT_TRUE(network.messages.empty());
    // The number handed to the callback is what gets sent, low byte first: 1009 is 0x03F1, so 0xF1
    // and 0x03 follow the code 123. The name is not part of the message.
    network.pickCallback("Amy", 1009);
    ASSERT_EQ(network.messages.size(), 1u);
    EXPECT_EQ(network.messages[0],
              (std::vector<std::uint8_t>{123, 0xF1, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(LastEvent(), "0 0 Request has been sent");
}

// The history is a ring of ten slots. Commands p0 to p9 fill slots 0 to 9, and the eleventh
// overwrites "unban p0" in slot 0 and sets the wrapped mark.
TEST_F(ChatCommandsTest, TheEleventhCommandWrapsTheHistory) {
    for (int i = 0; i < 10; ++i) commands.Execute(("unban p" + std::to_string(i)).c_str());
    EXPECT_FALSE(table.Wrapped());
    EXPECT_EQ(table.Newest(), 9);
    commands.Execute("unban last");
    EXPECT_TRUE(table.Wrapped());
    EXPECT_EQ(table.Newest(), 0);
    EXPECT_EQ(table.History(0).c_str(), std::string("unban last"));
}

// An empty word registers nothing, so a table offering just text 926 yields one command, and "ban"
// then returns 0 as unknown. A separate table keeps this apart from the fixture's 17 words.
TEST_F(ChatCommandsTest, MissingWordsRegisterNoCommand) {
    ADMIN_COMMANDS none{table};
    GAME::COMMAND_TABLE other;
    ADMIN_COMMANDS empty{other};
    empty.Register([](int text) { return text == 926 ? "allchaton" : ""; });
    EXPECT_EQ(empty.Count(), 1);
    EXPECT_EQ(empty.Execute("ban x 1"), 0);
    EXPECT_EQ(commands.Count(), 17);
}

TEST_F(ChatCommandsTest, ChannelAndFlagsReachThePilotRecordAndTheServer) {
    PILOT_FILE pilot;
    entry.SetPilot(&pilot);
    entry.SetChatChannel(3);
    EXPECT_EQ(pilot.chatChannel, 3);
    entry.SetPlayerFlags(1);
    entry.TogglePlayerFlags(1);  // no player's plane: not sent
    entry.SetPlaneCamp(2);
    // Toggling works on the group of bits, not bit by bit: 3 over a set 1 clears to 0, where an
    // exclusive or would leave 2, and toggling 3 again from 0 sets both. The three values sent all
    // carry camp 2, so nothing went out before the camp was set.
    entry.SetPlayerFlags(1);
    entry.TogglePlayerFlags(3);
    EXPECT_EQ(entry.PlayerFlags(), 0);
    entry.TogglePlayerFlags(3);
    EXPECT_EQ(entry.PlayerFlags(), 3);
    EXPECT_EQ(pilot.playerFlags, 3);
    EXPECT_EQ(network.flags, (std::vector<std::int32_t>{0, 0, 3}));
    EXPECT_EQ(network.camps, (std::vector<int>{2, 2, 2}));

    CHAT_ENTRY::SetCurrent(&entry);
    entry.OpenChatLine();
    ASSERT_NE(network.lineCallback, nullptr);
    // The line typed into the opened input takes the same path as other chat, so its prefix is
    // read and cut here as well.
    network.lineCallback("a:via the line", CHAT_ENTRY::kEnter);
    CHAT_ENTRY::SetCurrent(nullptr);
    ASSERT_EQ(network.chats.size(), 1u);
    EXPECT_EQ(network.chats[0].text, "via the line");
}

// The player list holds the others, sorted, with the last choice selected;
// the chosen player's line goes out as a private message to its id.
TEST_F(ChatCommandsTest, APrivateMessageGoesToThePlayerChosenFromTheList) {
    // The pick and line callbacks find their entry through this setting. It must be reset at the
    // end because the entry dies with the fixture.
    CHAT_ENTRY::SetCurrent(&entry);
    network.players = {{"Zed", 4, 1, true}, {"Amy", 9, 15, true}};
    entry.OpenChatInput(2);
    ASSERT_EQ(network.opened.size(), 1u);
    EXPECT_EQ(network.opened[0].list, CHAT_ENTRY::kPlayerList);
    EXPECT_TRUE(network.opened[0].sorted);
    // The names are handed over in the network's order, and the sorted flag leaves the ordering to
    // the list.
    EXPECT_EQ(network.opened[0].texts, (std::vector<std::string>{"Zed", "Amy"}));
    network.pickCallback("Amy", 9);
    ASSERT_NE(network.lineCallback, nullptr);
    network.lineCallback("meet at %s", CHAT_ENTRY::kEnter);
    // An empty line sends nothing, so exactly one private message is expected although Enter came
    // twice.
    network.lineCallback("", CHAT_ENTRY::kEnter);
    ASSERT_EQ(network.privates.size(), 1u);
    EXPECT_EQ(network.privates[0].target, 9);
    EXPECT_EQ(network.privates[0].text, "meet at %s");
    EXPECT_EQ(LastEvent(), "1 3 meet at %s");
    EXPECT_TRUE(network.chats.empty());

    entry.OpenChatInput(2);
    ASSERT_EQ(network.opened.size(), 2u);
    EXPECT_EQ(network.opened[1].selectId, 9);
    // A quick message goes out as chat on the current channel.
    entry.OpenChatInput(1);
    ASSERT_EQ(network.opened.size(), 3u);
    EXPECT_EQ(network.opened[2].list, CHAT_ENTRY::kQuickMessageList);
    // The choice is sent at once without a line input, and the null that follows stands for a
    // cancelled list and adds nothing.
    network.pickCallback("Follow me", 0);
    network.pickCallback(nullptr, 0);
    ASSERT_EQ(network.chats.size(), 1u);
    EXPECT_EQ(network.chats[0].channel, 2);
    CHAT_ENTRY::SetCurrent(nullptr);
}

TEST_F(ChatCommandsTest, PickListsStayClosedWhereTheyMayNotOpen) {
    // Static because the ghost source is a lambda without captures, which can still read a static
    // variable.
    static int ghost = 0;
    entry.SetGhostSource([] { return ghost != 0; });
    network.players = {{"Amy", 9, 15, true}};
    // A ghost gets the list only with an AI host and level 2 together; a row lacking either stays
    // closed. The other rows each break one condition: the screen, an open list, the connection or
    // having a player to list.
    const struct {
        int ghost;
        bool aiHost;
        int level;
        int screen;
        bool open;
        bool connected;
        int players;
        bool opens;
    } cases[] = {
        {0, false, 0, 1, false, true, 1, true},  {0, false, 0, 5, false, true, 1, true},
        {0, false, 0, 2, false, true, 1, false}, {0, false, 0, 1, true, true, 1, false},
        {1, false, 2, 1, false, true, 1, false}, {1, true, 1, 1, false, true, 1, false},
        {1, true, 2, 1, false, true, 1, true},   {0, false, 0, 1, false, false, 1, false},
        {0, false, 0, 1, false, true, 0, false},
    };
    for (const auto& c : cases) {
        network.opened.clear();
        ghost = c.ghost;
        network.aiHost = c.aiHost;
        network.administratorLevel = c.level;
        network.screen = c.screen;
        network.pickListOpen = c.open;
        network.connected = c.connected;
        // Shrinks to zero for the case without players; growing again would fill in copies of Amy.
        network.players.resize(c.players, {"Amy", 9, 15, true});
        entry.OpenChatInput(2);
        EXPECT_EQ(network.opened.size(), c.opens ? 1u : 0u)
            << c.ghost << c.aiHost << c.level << c.screen << c.open;
    }
}

// Names are added and removed with blanks skipped; a change sets the
// "listen" flag of the players of that name; no change leaves it.
TEST_F(ChatCommandsTest, TheIgnoreListHidesAndShowsAPlayersLines) {
    TESTING::SCRATCH_FOLDER scratch{"chat-ignore"};
    // Read by the lambda at each call, so setting it later makes a list appear without registering
    // the source again. At first it is null, which must be harmless, just like having no source.
    static GAME::TEXT_LINES_FILE* listed = nullptr;
    GAME::TEXT_LINES_FILE list((scratch.Path() + "/quiet.txt").c_str());
    network.players = {{"Amy", 9, 15, true}, {"Amy2", 3, 15, true}};
    entry.OnIgnoreName("  Amy", CHAT_ENTRY::kEnter);
    EXPECT_TRUE(network.players[0].listening);  // no list yet
    entry.SetIgnoreList([] { return listed; });
    entry.OnIgnoreName("  Amy", CHAT_ENTRY::kEnter);
    listed = &list;
    entry.OnIgnoreName("  Amy", 27);
    entry.OnIgnoreName("   ", CHAT_ENTRY::kEnter);
    EXPECT_EQ(list.Count(), 0);
    entry.OnIgnoreName("  Amy", CHAT_ENTRY::kEnter);
    EXPECT_EQ(list.Contains("Amy"), 1);
    EXPECT_FALSE(network.players[0].listening);
    // Names are compared whole: ignoring "Amy" leaves "Amy2" heard.
    EXPECT_TRUE(network.players[1].listening);
    EXPECT_NE(scratch.Get("quiet.txt").find("Amy\n"), std::string::npos);

    // Set by hand against the list, so that the duplicate name would be caught if it touched the
    // flag again.
    network.players[0].listening = true;
    entry.OnIgnoreName("Amy", CHAT_ENTRY::kEnter);  // listed already: no change
    EXPECT_TRUE(network.players[0].listening);
    network.players[0].listening = false;
    entry.OnUnignoreName("Amy", CHAT_ENTRY::kEnter);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(network.players[0].listening);
    // The list is a local object, so the static pointer must not keep its address after the test.
    listed = nullptr;
}

// The ignore commands open their name input: Enter on "  Bob" puts Bob on
// the list, logs one event and stops listening to him, a second time
// changes nothing and logs nothing. Taking a name off offers the listed
// names in the pick list (the name input when none is listed); without an
// ignore list nothing opens.
TEST_F(ChatCommandsTest, TheIgnoreCommandsOpenTheirNameInputAndThePickList) {
    TESTING::SCRATCH_FOLDER scratch{"chat-ignore-commands"};
    static GAME::TEXT_LINES_FILE* listed = nullptr;
    GAME::TEXT_LINES_FILE list((scratch.Path() + "/quiet.txt").c_str());
    CHAT_ENTRY::SetCurrent(&entry);
    network.players = {{"Bob", 9, 15, true}};
    entry.SetIgnoreList([] { return listed; });
    entry.OpenIgnoreInput(true);
    EXPECT_EQ(network.lineCallback, nullptr);
    listed = &list;
    entry.OpenIgnoreInput(false);  // nothing listed: the name input
    ASSERT_NE(network.lineCallback, nullptr);
    EXPECT_TRUE(network.opened.empty());
    // Cleared so that the next check proves a new input was opened, not that the old callback is
    // still there.
    network.lineCallback = nullptr;

    entry.OpenIgnoreInput(true);
    ASSERT_NE(network.lineCallback, nullptr);
    const std::size_t events = sinks.window.size();
    network.lineCallback("  Bob", CHAT_ENTRY::kEnter);
    EXPECT_EQ(list.Contains("Bob"), 1);
    EXPECT_NE(scratch.Get("quiet.txt").find("Bob\n"), std::string::npos);
    EXPECT_EQ(sinks.window.size(), events + 1);
    EXPECT_FALSE(network.players[0].listening);
    network.players[0].listening = true;
    network.lineCallback("Bob", CHAT_ENTRY::kEnter);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(sinks.window.size(), events + 1);
    EXPECT_TRUE(network.players[0].listening);

    list.Add("Amy");
    network.players[0].listening = false;
    entry.OpenIgnoreInput(false);
    ASSERT_EQ(network.opened.size(), 1u);
    EXPECT_EQ(network.opened[0].list, CHAT_ENTRY::kChoiceList);
    // Bob was added before Amy, so the expected order shows that the list file hands its names out
    // sorted.
    EXPECT_EQ(network.opened[0].texts, (std::vector<std::string>{"Amy", "Bob"}));
    network.pickCallback("Bob", 0);
    EXPECT_EQ(list.Contains("Bob"), 0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(network.players[0].listening);
    EXPECT_EQ(sinks.window.size(), events + 2);
    listed = nullptr;
    CHAT_ENTRY::SetCurrent(nullptr);
}

// The general pick list hands a copy of the chosen text with Enter to its
// callback once; closing without a choice calls nothing.
TEST_F(ChatCommandsTest, AListChoiceReachesItsCallbackOnce) {
    // Static for the callback, which captures nothing; it is cleared because a static keeps its
    // content if the test runs again.
    static std::vector<std::string> chosen;
    chosen.clear();
    CHAT_ENTRY::SetCurrent(&entry);
    const auto callback = [](const char* text, int key) {
        if (key == CHAT_ENTRY::kEnter)
            chosen.emplace_back(text);
    };
    const char* const entries[] = {"Berlin", "Paris"};
    // No entries, or a screen such as 3, refuses the list and returns false, so the caller can
    // tell that no callback will come.
    EXPECT_FALSE(entry.OpenListChoice(callback, entries, 0, 4));
    network.screen = 3;
    EXPECT_FALSE(entry.OpenListChoice(callback, entries, 2, 4));
    network.screen = 1;
    ASSERT_TRUE(entry.OpenListChoice(callback, entries, 2, 4));
    EXPECT_EQ(network.opened.back().list, CHAT_ENTRY::kChoiceList);
    network.pickCallback("Paris", 1);
    // The callback is used up by the first choice, so the repeated one is dropped. A close uses it
    // up as well, which is why "Berlin" after the null does not arrive.
    network.pickCallback("Paris", 1);
    ASSERT_TRUE(entry.OpenListChoice(callback, entries, 2, 4));
    network.pickCallback(nullptr, 0);
    network.pickCallback("Berlin", 0);
    EXPECT_EQ(chosen, (std::vector<std::string>{"Paris"}));
    CHAT_ENTRY::SetCurrent(nullptr);
}

// The hook does nothing without a log or for an id it does not know, such as 7. Start and stop
// each switch the log and report it as the last event.
TEST_F(ChatCommandsTest, TheTypedWordsStartAndStopThePerformanceLog) {
    MISSION_LOOP::PerfMonitorHook(ADMIN_COMMANDS::kPerfStartId, nullptr);
    EXPECT_TRUE(sinks.window.empty());
    TESTING::SCRATCH_FOLDER scratch{"chat-perf-log"};
    GAME::PERF_LOG log(scratch.Path() + "/");
    MISSION_LOOP::PerfMonitorHook(7, &log);
    EXPECT_TRUE(sinks.window.empty());
    MISSION_LOOP::PerfMonitorHook(ADMIN_COMMANDS::kPerfStartId, &log);
    EXPECT_TRUE(log.IsLogging());
    EXPECT_EQ(LastEvent(), "0 0 Performance Monitor has been started");
    MISSION_LOOP::PerfMonitorHook(ADMIN_COMMANDS::kPerfStopId, &log);
    EXPECT_FALSE(log.IsLogging());
    EXPECT_EQ(LastEvent(), "0 0 Performance Monitor has been stopped");
}

// Blanks, commas, parentheses, tabs and line ends all separate, and neighbours such as ",(" make
// no empty token, so four remain. A number takes an optional sign and the digits up to the first
// other character; no digits give 0, and overflow stops at the 32-bit limit.
TEST(CommandArguments, TokensSplitAtTheSeparatorsAndNumbersReadTheirLeadingDigits) {
    const auto tokens = MISSION_LOOP::CommandTokens(" a,(b)\tc\r\nd ");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[3].c_str(), std::string("d"));
    EXPECT_EQ(MISSION_LOOP::CommandNumber("-12x"), -12);
    EXPECT_EQ(MISSION_LOOP::CommandNumber("+7"), 7);
    EXPECT_EQ(MISSION_LOOP::CommandNumber("x7"), 0);
    EXPECT_EQ(MISSION_LOOP::CommandNumber("-99999999999"), INT32_MIN);
}

}  // namespace
