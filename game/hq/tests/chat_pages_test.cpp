// The chat pages of both frames: the lines as text and their list, the
// players by group, gagging into the gag list, sending and the commands,
// and the headquarters' reception settings with message 32.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/command_table.h"
#include "files/quiet_list.h"
#include "hq/chat/chat_lines.h"
#include "hq/chat/chat_settings.h"
#include "hq/chat/hq_chat_dialog.h"
#include "hq/chat/mn_chat_dialog.h"
#include "hq/tests/hq_fixture.h"
#include "mission/records/pilot_file.h"
#include "net/client/arena_state.h"
#include "prefs/game_config.h"
#include "testing/scratch_folder.h"
#include "ui/chat/chat_accumulator.h"

namespace {

using ENTRY = UI::chat_messages_accumulator::ENTRY;

// The pilot source installed by the fixture captures nothing and reads the record through this
// pointer. Once TearDown sets it to null, the source gives null rather than the address of a
// destroyed fixture's record.
PILOT_FILE*& ChatRecord() {
    static PILOT_FILE* record = nullptr;
    return record;
}

TEST(ChatLines, ALineReadsPrefixSenderChannelAndText) {
    // The entry's second number is the channel and picks the letter: 0 gives (A), 2 gives (S), 4
    // gives (B), and -1 gives no letter. The prefix shows only when it is switched on and the
    // squadron is not empty, and a line without a sender is its text alone.
    struct CASE {
        ENTRY entry;
        int prefix;
        const char* line;
    } cases[] = {
        {{0, 2, "Ace", "JG5", "hi"}, 1, "JG5 Ace (S): hi"},
        {{0, 2, "Ace", "JG5", "hi"}, 0, "Ace (S): hi"},
        {{0, 0, "Ace", "", "hi"}, 1, "Ace (A): hi"},
        {{0, -1, "", "", "The arena resets."}, 1, "The arena resets."},
        {{0, -1, "Bob", "", "x"}, 1, "Bob: x"},
        // Names and texts are shown as they came, never read as formats.
        {{0, 4, "%s%n", "", "100%"}, 0, "%s%n (B): 100%"},
    };
    for (const CASE& c : cases) EXPECT_EQ(UI::FormatChatLine(c.entry, c.prefix), c.line) << c.line;
}

// Adds to the headquarters fixture a pilot record for the chat settings and a gag list in a
// scratch folder. The program's own gag list and unit setting are put aside in SetUp and put back
// in TearDown, so the tests can change both freely.
class ChatPages : public HQ_TESTING::HQ_FIXTURE {
protected:
    void SetUp() override {
        HQ_FIXTURE::SetUp();
        UI::ResetChatSettings();
        ChatRecord() = &record;
        UI::SetChatPilotSource([] { return ChatRecord(); });
        UI::ChatMessages().Clear();
        // Taken out before the scratch list replaces it; assigning first would destroy the list
        // that TearDown has to restore.
        before = std::move(GAME::QuietList());
        GAME::QuietList() = std::make_unique<GAME::TEXT_LINES_FILE>((scratch.Path() + "/quiet.txt").c_str());
        metric = GameConfig().metric;
        GameConfig().metric = 1;
    }
    void TearDown() override {
        GameConfig().metric = metric;
        GAME::QuietList() = std::move(before);
        UI::ChatMessages().Clear();
        UI::ResetChatSettings();
        // The record is a member of this fixture, so the pointer to it is dropped before it goes.
        ChatRecord() = nullptr;
        HQ_FIXTURE::TearDown();
    }
    // Puts the player straight into the arena's list, which owns it, and raises no event. A page
    // that is already open has to be told with Raise; one made afterwards finds the player by
    // itself.
    NET::REMOTE_PLAYER& AddPlayer(NET::VNET& client, std::int32_t id, const char* name, int camp,
                                  int state = 0) {
        auto player = std::make_unique<NET::REMOTE_PLAYER>();
        player->clientId = id;
        player->name = name;
        player->camp = camp;
        player->privilege = state;
        return client.Arena().players.Insert(std::move(player));
    }
    // As the tests use it, the event's first number is 0 for a player who enters, 1 for one who
    // leaves and 2 for one who changes camp; the last is the camp.
    static void Raise(NET::EVENT_DLG_PLAYER event) { GAME::RECEIVER<NET::EVENT_DLG_PLAYER>::Send(event); }
    // Sends the line without a squadron, so no prefix can show; a test that needs one builds the
    // event itself.
    static void Say(const NET::REMOTE_PLAYER* sender, const char* text, int channel = 0) {
        NET::EVENT_DLG_CHAT line{sender, channel, text, nullptr};
        GAME::RECEIVER<NET::EVENT_DLG_CHAT>::Send(line);
    }
    // The players list as "text|key" rows.
    static std::vector<std::string> Rows(const UI::LIST_BOX& list) {
        // The key is the player's id on a player's row and a large negative number on a group's
        // header, which tells the two apart in the expected lists.
        std::vector<std::string> rows;
        for (const UI::LIST_BOX_ELEM& e : list.elements)
            rows.push_back(std::string(e.texts[1].c_str()) + "|" + std::to_string(e.userValue));
        return rows;
    }
    // A row's text without the paragraph's indent.
    static std::string Cell(const UI::LIST_BOX& list, int row, int column) {
        const std::string text = list.elements[row].texts[column].c_str();
        // A cell of nothing but spaces makes the search return npos; the minimum turns that into
        // the text's length, giving an empty string where substr would otherwise throw.
        return text.substr(std::min(text.find_first_not_of(' '), text.size()));
    }
    // Finds the first match, so for a player listed twice it is the upper row. Without a match it
    // gives -1, which must not be used as an index.
    static int RowOf(const UI::LIST_BOX& list, const char* text) {
        for (int i = 0; i < list.Count(); ++i)
            if (list.elements[i].texts[1] == text)
                return i;
        return -1;
    }
    // Camps 0 and 1 in the game.
    void DefineCampsZeroAndOne(const std::vector<std::string>& more = {}) {
        // Replaces the current game definition, so it comes before the page that is to show these
        // camps is made.
        std::vector<std::string> lines = {"[Main]", "Camps = 0-1"};
        lines.insert(lines.end(), more.begin(), more.end());
        SetCurrentGameDef(GAME_DEF_TESTING::ReadLines(lines));
    }
    void Type(const char* text) {
        // The dialogs are processed after every character, so each one is handled before the next
        // arrives; "\r" sends the line.
        for (const char* c = text; *c != '\0'; ++c) {
            host.Char(static_cast<unsigned char>(*c));
            UI::ProcessDialogs();
        }
    }
    // A message's first byte is its code. The matches stay in the order they were sent, so a test
    // can index them, and empty messages are passed over before that byte is read.
    std::vector<std::vector<std::uint8_t>> AllWith(std::uint8_t code) const {
        std::vector<std::vector<std::uint8_t>> found;
        for (const NET_TESTING::SENT& sent : library.sent)
            if (!sent.bytes.empty() && sent.bytes[0] == code)
                found.push_back(sent.bytes);
        return found;
    }

    PILOT_FILE record;
    TESTING::SCRATCH_FOLDER scratch{"hq-chat"};
    std::unique_ptr<GAME::TEXT_LINES_FILE> before;
    int metric = 0;
};

TEST_F(ChatPages, TheListKeepsSixtyThreeRowsAndFollowsOnlyWhileTheLastRowShows) {
    NET::VNET& client = Connect();
    const NET::REMOTE_PLAYER& ace = AddPlayer(client, 7, "Ace", 0);
    auto* page = new UI::MN_CHAT_DIALOG();
    UI::LIST_BOX_FORMATTED& list = page->messagesList;
    for (int i = 0; i < 70; ++i) Say(&ace, ("line " + std::to_string(i)).c_str());
    ASSERT_EQ(list.Count(), UI::kMostChatRows);
    EXPECT_EQ(Cell(list, list.Count() - 1, 0), "Ace (A): line 69");
    EXPECT_TRUE(list.IsElemOnScreen(list.Count() - 1)) << "it followed the lines";
    EXPECT_EQ(list.elements[0].textColour, ActiveSideColours()[0]);

    // Scrolled back, a new line leaves the rows in view where they stand.
    list.SetTopIndex(10, 1);
    // The text is remembered rather than the index: a full list drops its first row for the new
    // line, and the same text then stands at another index.
    const std::string top = list.elements[list.topIndex].texts[0].c_str();
    Say(&ace, "line 70");
    EXPECT_EQ(std::string(list.elements[list.topIndex].texts[0].c_str()), top);
    EXPECT_FALSE(list.IsElemOnScreen(list.Count() - 1));

    // A page opened later shows the ring's last 64 lines, the last at the bottom.
    UI::CloseAllDialogs();
    // The earlier page is gone with CloseAllDialogs and the list reference above with it, so from
    // here the list is reached through the new pointer.
    page = new UI::MN_CHAT_DIALOG();
    ASSERT_EQ(page->messagesList.Count(), UI::chat_messages_accumulator::kLines);
    // 71 lines were said, 0 to 70, and the ring holds 64, so its first is 71 - 64 = 7.
    EXPECT_EQ(Cell(page->messagesList, 0, 0), "Ace (A): line 7");
    EXPECT_TRUE(page->messagesList.IsElemOnScreen(page->messagesList.Count() - 1));
}

TEST_F(ChatPages, PlayersStandByGroupAStateTwoPlayerTwiceAndTheCountsFollow) {
    DefineCampsZeroAndOne();
    NET::VNET& client = Connect();
    // The 2 is the state that puts zed into the first group as well as into his camp's; the counts
    // of both include him.
    AddPlayer(client, 7, "zed", 1, 2);
    AddPlayer(client, 8, "Amy", 1);
    AddPlayer(client, 9, "Bob", -1);
    AddPlayer(client, 10, "carl", 0);
    auto* page = new UI::MN_CHAT_DIALOG();
    // The headers' keys run with the camp: -1000000000 for players without a camp (-1), one more
    // for camp 0, another for camp 1, and the first group's lies one below them all. Within a
    // group the names are sorted, as Amy stands before zed although she was added later.
    EXPECT_EQ(
        Rows(page->playersList),
        (std::vector<std::string>{"T1722 (1)|-1000000001", "zed|7", "T1695 (1)|-1000000000", "Bob|9",
                                  "US (1)|-999999999", "carl|10", "GB (2)|-999999998", "Amy|8", "zed|7"}));
    EXPECT_EQ(page->playersList.elements[0].selectable, 0) << "headers cannot be chosen";
    EXPECT_EQ(page->playersList.elements[1].textColour, ActiveSideColours()[1]);
    EXPECT_EQ(page->playersList.elements[3].textColour, UI::kNoCampColour);

    // Amy chosen; Dan enters camp 0, carl moves to camp 1, zed leaves: the
    // selection stays on Amy through every change.
    page->playersList.Select(RowOf(page->playersList, "Amy"), 1);
    // Inserted into the arena first and announced second, so the record is there when the page
    // handles the event.
    NET::REMOTE_PLAYER& dan = AddPlayer(client, 11, "Dan", 0);
    Raise({0, &dan, 0});
    NET::REMOTE_PLAYER* carl = client.Arena().players.Find(10);
    // The record changes before the event is raised, since the event carries a pointer to that
    // same record.
    carl->camp = 1;
    Raise({2, carl, 1});
    // The client tells of a leave before it drops the record.
    Raise({1, client.Arena().players.Find(7), 1});
    // The first group keeps its header with a count of 0 after zed has left, and he is gone from
    // both places.
    EXPECT_EQ(
        Rows(page->playersList),
        (std::vector<std::string>{"T1722 (0)|-1000000001", "T1695 (1)|-1000000000", "Bob|9",
                                  "US (1)|-999999999", "Dan|11", "GB (2)|-999999998", "Amy|8", "carl|10"}));
    EXPECT_EQ(page->playersList.elements[RowOf(page->playersList, "carl")].textColour,
              ActiveSideColours()[1]);
    // Stops the test when the selection was lost, as the row is used as an index next.
    ASSERT_GE(page->playersList.selected, 0);
    EXPECT_EQ(Cell(page->playersList, page->playersList.selected, 1), "Amy");
}

TEST_F(ChatPages, GaggingWritesTheNameShowsTheEarAndUngaggingRemovesIt) {
    NET::VNET& client = Connect();
    NET::REMOTE_PLAYER& ace = AddPlayer(client, 7, "Ace", 0);
    // A name from the server with a line break in it.
    NET::REMOTE_PLAYER& odd = AddPlayer(client, 8, "Od\nd", 0);
    auto* page = new UI::HQ_CHAT_DIALOG(0);
    EXPECT_EQ(page->gagButton.enabled, 0) << "nobody chosen";
    EXPECT_EQ(page->gagButton.text, "T1531");

    page->playersList.Select(RowOf(page->playersList, "Ace"), 1);
    EXPECT_EQ(page->gagButton.enabled, 1);
    // Cleared so that the count covers the next drawing alone and not the pictures loaded when the
    // page opened.
    host.log.clear();
    UI::ProcessDialogs();
    EXPECT_EQ(host.Count("load GUI_\\Ear.jpg"), 0) << "nobody gagged";
    // The same button gags and ungags: its text is T1531 while the chosen player is heard and
    // T1532 while he is gagged.
    Click(page->gagButton);
    EXPECT_EQ(ace.shown, 0);
    EXPECT_EQ(page->gagButton.text, "T1532");
    EXPECT_EQ(page->focused, &page->editInput) << "the focus back on the line";
    EXPECT_TRUE(GAME::IsQuiet("Ace"));
    // The line breaks on both sides make sure the name fills a line of its own and is not part of
    // a longer one.
    EXPECT_NE(scratch.Get("quiet.txt").find("\nAce\n"), std::string::npos);
    host.log.clear();
    UI::ProcessDialogs();
    EXPECT_GE(host.Count("load GUI_\\Ear.jpg"), 1) << "the marker over his row";

    Click(page->gagButton);
    EXPECT_EQ(ace.shown, 1);
    EXPECT_EQ(page->gagButton.text, "T1531");
    EXPECT_FALSE(GAME::IsQuiet("Ace"));
    EXPECT_EQ(scratch.Get("quiet.txt").find("Ace"), std::string::npos);

    // The odd name goes into the file as one line without its break.
    page->playersList.Select(RowOf(page->playersList, "Od\nd"), 1);
    Click(page->gagButton);
    EXPECT_EQ(odd.shown, 0);
    EXPECT_NE(scratch.Get("quiet.txt").find("\nOdd\n"), std::string::npos);
    // Asked with the name as the server sent it, break included, so the lookup has to treat the
    // break as the writing did.
    EXPECT_TRUE(GAME::IsQuiet("Od\nd"));

    // The chosen player leaving disables GAG.
    Raise({1, &odd, 0});
    EXPECT_EQ(page->gagButton.enabled, 0);
    EXPECT_EQ(page->gagButton.text, "T1531");
}

TEST_F(ChatPages, WithoutAGagListTheFlagStillChanges) {
    // Leaves no list at all, so the click can change just the player's flag and the button's text.
    // TearDown moves the saved list back in.
    GAME::QuietList().reset();
    NET::VNET& client = Connect();
    NET::REMOTE_PLAYER& ace = AddPlayer(client, 7, "Ace", 0);
    auto* page = new UI::MN_CHAT_DIALOG();
    page->playersList.Select(RowOf(page->playersList, "Ace"), 1);
    Click(page->gagButton);
    EXPECT_EQ(ace.shown, 0);
    EXPECT_EQ(page->gagButton.text, "T1532");
}

// Records the arguments it was run with. The initial "-" sets a command that never ran apart from
// one run with empty arguments.
class ONE_COMMAND : public GAME::CHAT_COMMAND {
public:
    ONE_COMMAND() : CHAT_COMMAND("kick") {}
    void Run(const char* arguments) override { ran = arguments != nullptr ? arguments : ""; }
    std::string ran = "-";
};

TEST_F(ChatPages, ALineGoesOutAsTwentyAndAnAcceptedCommandOnlyShowsHere) {
    NET::VNET& client = Connect();
    auto* page = new UI::MN_CHAT_DIALOG();
    ASSERT_EQ(page->focused, &page->editInput);
    Type("hi");
    Type("\r");
    // The message is its code 20, the channel, the text and a closing zero.
    EXPECT_EQ(SentWith(20), (std::vector<std::uint8_t>{20, 0, 'h', 'i', 0}));
    EXPECT_EQ(page->editInput.text, "");
    // An empty line sends nothing.
    library.sent.clear();
    Click(page->sendButton);
    EXPECT_TRUE(AllWith(20).empty());

    // Unprivileged, a "##" line is chat.
    GAME::COMMAND_TABLE table;
    ONE_COMMAND kick;
    table.Add(&kick);
    UI::SetChatCommandTable(&table);
    page->editInput.SetText("##kick Bob");
    Click(page->sendButton);
    // Still the initial "-": the command is in the table, but without the privilege the line went
    // out as chat instead.
    EXPECT_EQ(kick.ran, "-");
    ASSERT_EQ(AllWith(20).size(), 1u);

    // Privileged: "##" alone is chat, an unknown command is chat, a known
    // one runs and shows in the ring without being sent.
    const std::uint8_t lobby[] = {218, 3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    // From here the client counts as privileged, while the page and its command table stay the
    // same.
    client.StoreLobbyRecord(lobby, sizeof lobby);
    library.sent.clear();
    for (const char* line : {"##", "##ban Bob"}) {
        page->editInput.SetText(line);
        Click(page->sendButton);
    }
    ASSERT_EQ(AllWith(20).size(), 2u);
    EXPECT_EQ(AllWith(20)[0], (std::vector<std::uint8_t>{20, 0, '#', '#', 0}));
    library.sent.clear();
    page->editInput.SetText("##kick Bob");
    Click(page->sendButton);
    EXPECT_EQ(kick.ran, "Bob");
    EXPECT_TRUE(AllWith(20).empty());
    const UI::chat_messages_accumulator& ring = UI::ChatMessages();
    // The one entry is the command. The chat lines sent earlier were not put into the ring here,
    // and the command has channel -1, so it shows without a sender or a letter.
    ASSERT_EQ(ring.Count(), 1);
    EXPECT_EQ(ring.Line(0).text, "##kick Bob");
    EXPECT_EQ(ring.Line(0).channel, -1);
    EXPECT_EQ(Cell(page->messagesList, page->messagesList.Count() - 1, 0), "##kick Bob");
}

// No Connect here, so there is no client to send through; the input line is emptied all the same.
TEST_F(ChatPages, OfflineNothingIsSent) {
    auto* page = new UI::MN_CHAT_DIALOG();
    page->editInput.SetText("hello");
    page->chat.Send();
    EXPECT_TRUE(library.sent.empty());
    EXPECT_EQ(page->editInput.text, "");
}

TEST_F(ChatPages, TheHqSendsOnTheChosenChannelAndAPrivilegedPlayerHasTwoMore) {
    NET::VNET& client = Connect();
    auto* page = new UI::HQ_CHAT_DIALOG(0);
    ASSERT_NE(page->transmitCombo.list, nullptr);
    EXPECT_EQ(page->transmitCombo.list->Count(), 3);
    EXPECT_EQ(page->transmitCombo.text, "All") << "the channel of the settings";
    page->transmitCombo.Select(1, 1);
    EXPECT_EQ(UI::ChatChannel(), 1);
    // The choice goes into the settings and into the pilot record together; the second byte of the
    // message below is that same channel 1.
    EXPECT_EQ(record.chatChannel, 1);
    page->editInput.SetText("go");
    page->chat.Send();
    EXPECT_EQ(SentWith(20), (std::vector<std::uint8_t>{20, 1, 'g', 'o', 0}));

    const std::uint8_t lobby[] = {218, 3, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
    client.StoreLobbyRecord(lobby, sizeof lobby);
    UI::CloseAllDialogs();
    // Made again after the privilege arrived, so the five channels are read from a page built with
    // it. The choice of channel 1 outlived the first page because it is kept in the settings.
    page = new UI::HQ_CHAT_DIALOG(0);
    ASSERT_EQ(page->transmitCombo.list->Count(), 5);
    EXPECT_EQ(page->transmitCombo.list->elements[3].texts[0], "T1677");
    EXPECT_EQ(page->transmitCombo.list->elements[4].texts[0], "T1678");
    EXPECT_EQ(page->transmitCombo.opensUpwards, 1);
    EXPECT_EQ(page->transmitCombo.list->visibleRows, 5);
    EXPECT_EQ(page->transmitCombo.text, "Team") << "the channel chosen before";
}

TEST_F(ChatPages, UncheckingRangeTakesTheFullDistanceAndSendsThirtyTwo) {
    // The slider works in metres under either unit and only the text is converted: 50000 m x
    // 3.28084 = 164042 feet.
    struct CASE {
        int metric;
        const char* text;
    } cases[] = {{1, "50000 T1411"}, {0, "164042 T1412"}};
    for (const CASE& c : cases) {
        GameConfig().metric = c.metric;
        Connect();
        // Set before the page is made, as the slider takes its position from it; 30000 lies inside
        // the slider's 10000 to 50000.
        UI::ChatRange() = 30000.0f;
        auto* page = new UI::HQ_CHAT_DIALOG(0);
        EXPECT_EQ(page->distanceSlider.minimum, 10000);
        EXPECT_EQ(page->distanceSlider.maximum, 50000);
        EXPECT_EQ(page->distanceSlider.position, 30000);
        EXPECT_TRUE(AllWith(32).empty()) << "showing the settings applies nothing";
        EXPECT_EQ(page->rangeCheck.checked, 1);
        Click(page->rangeCheck);
        EXPECT_EQ(page->distanceSlider.position, 50000);
        EXPECT_EQ(page->distanceSlider.enabled, 0);
        EXPECT_EQ(page->rangeText.text, c.text);
        EXPECT_EQ(UI::ChatRange(), 50000.0f);
        ASSERT_EQ(AllWith(32).size(), 1u);
        EXPECT_EQ(AllWith(32)[0][1], 0) << "the player's camp";
        EXPECT_EQ(AllWith(32)[0][6], 1) << "the filter flags";
        // Checking the box again frees the slider.
        Click(page->rangeCheck);
        EXPECT_EQ(page->distanceSlider.enabled, 1);
        UI::CloseAllDialogs();
        // Ends this pass's connection, as the next pass makes its own.
        NET::VNET::StopClient();
    }
}

TEST_F(ChatPages, AShortChatDistanceLeavesTheSliderNoRoom) {
    // 8000 lies under the usual minimum of 10000, so the minimum comes down to it and the range is
    // a single value.
    Define({"[Range]", "Chat = 8000"});
    auto* page = new UI::HQ_CHAT_DIALOG(0);
    EXPECT_EQ(page->distanceSlider.minimum, 8000);
    EXPECT_EQ(page->distanceSlider.maximum, 8000);
    EXPECT_EQ(page->distanceSlider.position, 8000);
}

TEST_F(ChatPages, TheReceptionSwitchesGoIntoTheSettingsAndTheRecord) {
    Connect();
    // Starts with the first flag alone; the two clicks add 2 and 4, which makes 7. Each click
    // sends one message, so the second of them holds the final value.
    UI::ChatFilterFlags() = 1;
    auto* page = new UI::HQ_CHAT_DIALOG(0);
    EXPECT_EQ(page->allCheck.checked, 1);
    EXPECT_EQ(page->teamCheck.checked, 0);
    Click(page->teamCheck);
    Click(page->squadronCheck);
    EXPECT_EQ(UI::ChatFilterFlags(), 7);
    EXPECT_EQ(record.playerFlags, 7);
    ASSERT_EQ(AllWith(32).size(), 2u);
    EXPECT_EQ(AllWith(32)[1][6], 7);

    // The event switches and the prefix switch live in the pilot record.
    Click(page->hitEventsCheck);
    Click(page->aiEventsCheck);
    // Hit, player and computer-unit events at 72, 76 and 80, clear of the
    // altimeter, airspeed and message-line words at 140-148.
    EXPECT_EQ(record.hideHitEvents, 1);
    EXPECT_EQ(record.hidePlayerEvents, 0);
    EXPECT_EQ(record.hideUnitEvents, 1);
    EXPECT_EQ(record.altimeterMode, 1);
    EXPECT_EQ(record.airspeedKind, 1);
    EXPECT_EQ(record.messageLineMode, 1);
    EXPECT_EQ(AllWith(32).size(), 2u) << "the event switches are not sent";
    NET::REMOTE_PLAYER ace;
    ace.name = "Ace";
    // Built by hand because Say passes no squadron and this line needs one. The sender is a local
    // that was never put into the arena.
    NET::EVENT_DLG_CHAT line{&ace, 2, "hi", "JG5"};
    GAME::RECEIVER<NET::EVENT_DLG_CHAT>::Send(line);
    EXPECT_EQ(Cell(page->messagesList, 0, 0), "JG5 Ace (S): hi");
    Click(page->squadronPrefixCheck);
    EXPECT_EQ(record.squadronTagShown, 0);
    // The switch rewrites a row that is already in the list, not just the lines that come later.
    EXPECT_EQ(Cell(page->messagesList, 0, 0), "Ace (S): hi");

    // A page made again shows what was stored.
    UI::CloseAllDialogs();
    page = new UI::HQ_CHAT_DIALOG(0);
    // Each box is compared with its value in the settings or the record, two of them off, so a
    // page that merely checks every box would fail.
    EXPECT_EQ(page->squadronCheck.checked, 1);
    EXPECT_EQ(page->hitEventsCheck.checked, 1);
    EXPECT_EQ(page->playerEventsCheck.checked, 0);
    EXPECT_EQ(page->squadronPrefixCheck.checked, 0);
}

TEST_F(ChatPages, EachPageShowsItsOwnTabPressed) {
    Connect();
    auto* hq = new UI::HQ_CHAT_DIALOG(0);
    EXPECT_EQ(hq->name, "HQ_CHAT_DIALOG");
    // A tab shows as pressed by its button being disabled, which also keeps the page from being
    // opened on top of itself.
    EXPECT_EQ(hq->chatButton.enabled, 0);
    UI::CloseAllDialogs();
    auto* arena = new UI::MN_CHAT_DIALOG();
    EXPECT_EQ(arena->name, "MN_CHAT_DIALOG");
    EXPECT_EQ(arena->chatButton.enabled, 0);
}

}  // namespace
