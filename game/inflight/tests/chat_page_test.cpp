/*
 * Drives the in-flight chat page through its own controls and checks what comes out: the bytes
 * sent, the run's chat settings, the pilot record and the message store. The fixture puts the
 * shared state back to its defaults, and Open shows the page and empties the log of sent messages,
 * so later checks see only what the test itself caused. Tests that look at traffic or players call
 * Connect first, because the players live in the network client's arena. Network events are sent
 * straight to their receivers, with no server involved.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "hq/frames/hq_globals.h"
#include "hud/hosts/mission_screen_messages.h"
#include "hud/screen_messages.h"
#include "inflight/chat/flight_chat_dialog.h"
#include "inflight/chat/gag_list.h"
#include "inflight/tests/inflight_fixture.h"
#include "mission/network/admin_commands.h"
#include "mission/records/pilot_file.h"
#include "mission/testing/fake_chat_network.h"
#include "mission/testing/fake_game_log_sinks.h"
#include "mission/testing/fake_pilot_records.h"
#include "prefs/game_config.h"
#include "ui/chat/chat_accumulator.h"
#include "ui/chat/chat_rows.h"

namespace {

// Chat settings, stored messages and the game definition are shared by the whole program, so the
// fixture resets them on both sides of a test and no test depends on the one before.
class ChatPage : public INFLIGHT_TESTING::INFLIGHT_FIXTURE {
protected:
    void SetUp() override {
        INFLIGHT_FIXTURE::SetUp();
        UI::ResetHqGlobals();
        UI::FlightChatSettings() = UI::FLIGHT_CHAT_SETTINGS();
        UI::ChatMessages().Clear();
        pilot.side = 2;
        // The lambda hands out the fixture's own pilot, which lives as long as the test and its
        // pages.
        pilots.currentPilot = [this] { return &pilot; };
        Define({});
        GameConfig().metric = 0;
    }
    // The dialogs are closed first, while the definition and the fake records they may use still
    // exist; the base fixture goes last.
    void TearDown() override {
        UI::CloseAllDialogs();
        SetCurrentGameDef(nullptr);
        UI::ChatMessages().Clear();
        UI::ResetHqGlobals();
        UI::FlightChatSettings() = UI::FLIGHT_CHAT_SETTINGS();
        INFLIGHT_FIXTURE::TearDown();
    }
    // Makes a new current definition from a fixed [Main] section and the given lines. The lines
    // follow that section, so a key meant for another one needs its own header first, as in
    // "[Range]".
    void Define(const std::vector<std::string>& more) {
        // "0-3" names the two camps 0 and 3, not a range of four; the player list test relies on
        // it.
        std::vector<std::string> lines = {"[Main]", "Camps = 0-3"};
        lines.insert(lines.end(), more.begin(), more.end());
        SetCurrentGameDef(GAME_DEF_TESTING::ReadLines(lines));
    }
    // Opens the page at tab 0. The null check is an EXPECT because googletest's ASSERT can only
    // return from a void function.
    UI::FLIGHT_CHAT_DIALOG& Open() {
        UI::FlightMenuTab() = 0;
        UI::FLIGHT_DIALOG::OpenCurrentPage(0);
        auto* page = dynamic_cast<UI::FLIGHT_CHAT_DIALOG*>(UI::TopDialog());
        EXPECT_NE(page, nullptr);
        library.sent.clear();
        return *page;
    }
    // The arena takes ownership and the reference points to its player, so a test can still change
    // him after the insertion. Needs a connected client.
    NET::REMOTE_PLAYER& AddPlayer(std::int32_t id, const char* name, int camp) {
        auto player = std::make_unique<NET::REMOTE_PLAYER>();
        player->clientId = id;
        player->name = name;
        player->camp = camp;
        return NET::VNET::Instance()->Arena().players.Insert(std::move(player));
    }
    // Builds the expected seven-byte filter message: type 32, the number, the range as a float in
    // bytes 2 to 5, and the flags in byte 6.
    static std::vector<std::uint8_t> Filter(int number, float range, int flags) {
        std::vector<std::uint8_t> bytes = {32, static_cast<std::uint8_t>(number), 0, 0, 0,
                                           0,  static_cast<std::uint8_t>(flags)};
        std::uint32_t bits = 0;
        // Copying the bytes reads the float's bit pattern without breaking the aliasing rules;
        // 10000.0f gives 0x461C4000.
        std::memcpy(&bits, &range, sizeof bits);
        // Shifting puts the low byte first on any host, so 10000.0f becomes 00 40 1C 46.
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<std::size_t>(2 + i)] = static_cast<std::uint8_t>(bits >> (8 * i));
        return bytes;
    }

    GAME_DEF_TESTING::DEFINITION_WORLD definitions;
    PILOT_CHOICE pilot;
    // Declared before pilotScope, which refers to it, so the scope is destroyed first.
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> pilotScope{pilots};
};

TEST_F(ChatPage, ChannelsSendTheFilterOnlyWhenItChanges) {
    Connect();
    UI::ChatRange() = 10000.0f;
    UI::FLIGHT_CHAT_DIALOG& page = Open();
    EXPECT_EQ(page.allCheck.checked, 1);
    EXPECT_EQ(page.teamCheck.checked, 0);
    EXPECT_TRUE(Sent().empty()) << "building the page sends nothing";
    EXPECT_STREQ(page.locationCombo.GetText().c_str(), "Off");
    EXPECT_STREQ(page.transmitCombo.GetText().c_str(), "All");
    Click(page.teamCheck);
    // The "all" box counts 1 and the team box 2, so ticking the team box raises the flags from 1
    // to 3.
    EXPECT_EQ(Sent(), (std::vector<std::vector<std::uint8_t>>{Filter(2, 10000.0f, 3)}));
    EXPECT_EQ(UI::ChatFilterFlags(), 3);

    // The TRANSMIT row that is current already: nothing.
    library.sent.clear();
    page.transmitCombo.Select(0, 1);
    EXPECT_TRUE(Sent().empty());
    page.transmitCombo.Select(1, 1);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(UI::FlightChatSettings().transmitChannel, 1);

    // LOCATION moves the mission's message lines.
    page.locationCombo.Select(2, 1);
    EXPECT_EQ(UI::FlightChatSettings().messageLineMode, 2);
    EXPECT_EQ(HUD::MissionScreenMessages().Mode(), 2);
    // The fixture does not reset the message lines, so a test that moves them puts them back
    // itself.
    HUD::ResetMissionScreenMessages();
}

// With a pilot record the page's switches are its words: the message lines
// at 148, the squadron tags at 220, the suppress switches at 76, 72, 80 and
// the transmit channel at 156; the run's copies stay untouched.
TEST_F(ChatPage, WithAPilotRecordTheSwitchesAreItsWords) {
    // Starts with values unlike the run's defaults, so a page that read the run's settings instead
    // of the record would fail the first checks.
    PILOT_FILE record;
    record.messageLineMode = 2;
    record.hideHitEvents = 1;
    record.squadronTagShown = 0;
    record.chatChannel = 1;
    pilots.ServeFile(record);
    UI::FLIGHT_CHAT_DIALOG& page = Open();
    EXPECT_EQ(page.locationCombo.list->selected, 2);
    EXPECT_EQ(page.transmitCombo.list->selected, 1);
    EXPECT_EQ(page.hitEventsCheck.checked, 1);
    EXPECT_EQ(page.playerEventsCheck.checked, 0);
    EXPECT_EQ(page.squadronPrefixCheck.checked, 0);
    // Each click flips a word: the player and unit events go from 0 to 1, the hit events from 1 to
    // 0 and the squadron tag from 0 to 1. The box for AI events writes hideUnitEvents.
    Click(page.playerEventsCheck);
    Click(page.aiEventsCheck);
    Click(page.hitEventsCheck);
    Click(page.squadronPrefixCheck);
    page.locationCombo.Select(0, 1);
    page.transmitCombo.Select(2, 1);
    EXPECT_EQ(record.hidePlayerEvents, 1);
    EXPECT_EQ(record.hideUnitEvents, 1);
    EXPECT_EQ(record.hideHitEvents, 0);
    EXPECT_EQ(record.squadronTagShown, 1);
    EXPECT_EQ(record.messageLineMode, 0);
    EXPECT_EQ(record.chatChannel, 2);
    EXPECT_EQ(record.altimeterMode, 1) << "140-144 stay the flight-data page's";
    EXPECT_EQ(record.airspeedKind, 1);
    const UI::FLIGHT_CHAT_SETTINGS kept = UI::FlightChatSettings();
    EXPECT_EQ(kept.hidePlayerEvents, 0);
    EXPECT_EQ(kept.squadronTags, 0);
    EXPECT_EQ(kept.transmitChannel, 0);
    HUD::ResetMissionScreenMessages();
    // The record is a local that ends here, while the page stays open until TearDown; the fake
    // must stop serving it first.
    pilots.currentPilotFile = nullptr;
}

TEST_F(ChatPage, SliderRangeFollowsTheDefinitionAndTheTextTheUnits) {
    struct CASE {
        const char* chat;
        int minimum, maximum;
    };
    // A limit of 50000 leaves the minimum at 10000; a limit of 5000 pulls the minimum down with
    // it, so both ends meet.
    for (const CASE& c : {CASE{"Chat = 50000", 10000, 50000}, CASE{"Chat = 5000", 5000, 5000}}) {
        Define({"[Range]", c.chat});
        UI::FLIGHT_CHAT_DIALOG& page = Open();
        EXPECT_EQ(page.distanceSlider.minimum, c.minimum) << c.chat;
        EXPECT_EQ(page.distanceSlider.maximum, c.maximum) << c.chat;
        // The next pass needs a page built anew under its own definition.
        UI::CloseAllDialogs();
    }
    Define({});
    for (const int metric : {0, 1}) {
        GameConfig().metric = metric;
        UI::ChatRange() = 10000.0f;
        // The range is kept in metres: 10000 reads as 32808 feet, or as 10000 in metric units. The
        // unit's name is fetched inside the loop because it follows the same setting.
        UI::FLIGHT_CHAT_DIALOG& page = Open();
        EXPECT_EQ(std::string(page.rangeText.GetText().c_str()),
                  std::string(metric == 0 ? "32808 " : "10000 ") + DistanceUnitText());
        UI::CloseAllDialogs();
    }
}

TEST_F(ChatPage, UncheckingRangeMovesTheSliderToItsEndOnce) {
    Connect();
    UI::ChatRange() = 20000.0f;
    UI::FLIGHT_CHAT_DIALOG& page = Open();
    Click(page.rangeCheck);
    EXPECT_EQ(page.distanceSlider.position, 50000);
    EXPECT_EQ(page.distanceSlider.enabled, 0);
    // Unticking moves the range from 20000 to the slider's end, 50000, and sends that once. The
    // flags stay at 1, as only the "all" channel is on.
    EXPECT_EQ(Sent(), (std::vector<std::vector<std::uint8_t>>{Filter(2, 50000.0f, 1)}));
    Click(page.rangeCheck);
    EXPECT_EQ(page.distanceSlider.enabled, 1);
    // Ticking the box again frees the slider but leaves it at 50000, so the filter is unchanged
    // and nothing more is sent.
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ChatPage, SendingALine) {
    Connect();
    UI::FLIGHT_CHAT_DIALOG& page = Open();
    struct CASE {
        const char* typed;
        int row;
        int recipient;
    };
    // Rows 0 to 2 go out as the recipient byte, and no selection goes out as 255. Lines starting
    // with "#" or "##" are ordinary chat here, since no command table is set.
    for (const CASE& c : {CASE{"hello", 0, 0}, CASE{"##kick", 2, 2}, CASE{"##", -1, 255}, CASE{"#x", 1, 1}}) {
        library.sent.clear();
        if (c.row >= 0)
            page.transmitCombo.Select(c.row, 0);
        else
            page.transmitCombo.ClearSelection();
        page.editInput.SetText(c.typed);
        Click(page.sendButton);
        // The message is type 20, the recipient, the text and a closing zero: "hello" to row 0
        // gives 20, 0, the five letters, 0.
        std::vector<std::uint8_t> expected = {20, static_cast<std::uint8_t>(c.recipient)};
        for (const char* p = c.typed; *p != '\0'; ++p) expected.push_back(static_cast<std::uint8_t>(*p));
        expected.push_back(0);
        // Must stop the test when nothing was sent, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(Sent().empty()) << c.typed;
        // Only the last message is compared, so one sent while the row was being chosen would not
        // matter.
        EXPECT_EQ(Sent().back(), expected) << c.typed;
        EXPECT_STREQ(page.editInput.GetText().c_str(), "") << c.typed;
    }
    // An empty line sends nothing.
    library.sent.clear();
    Click(page.sendButton);
    EXPECT_TRUE(Sent().empty());
}

// A privileged player's "##" line runs in the administrator table: the
// command goes its own way, the line is logged and not sent as chat; a
// line that is no command goes out as chat.
TEST_F(ChatPage, PrivilegedCommandLinesRunAndAreNotSent) {
    GAME_TESTING::FAKE_CHAT_NETWORK network;
    GAME_TESTING::FAKE_GAME_LOG_SINKS sinks;
    GAME_TESTING::SCOPED_INTERFACE<MISSION_CHAT_NETWORK> networkScope{network};
    GAME_TESTING::SCOPED_INTERFACE<GAME_LOG_SINKS> sinksScope{sinks};
    GAME::COMMAND_TABLE table;
    MISSION_LOOP::ADMIN_COMMANDS commands{table};
    // Only text 821 has a name, so "kick" is the one command the table knows.
    commands.Register([](int text) { return text == 821 ? "kick" : nullptr; });
    // The page class keeps this pointer for all its dialogs, while the table is a local; hence the
    // reset to null at the end of the test.
    UI::FLIGHT_CHAT_DIALOG::SetAdminCommands(&commands);
    NET::VNET& client = Connect();
    const std::uint8_t lobby[13] = {218, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    // Stored before the page opens, so that the transmit box is built with the administrator rows.
    client.StoreLobbyRecord(lobby, sizeof lobby);
    UI::FLIGHT_CHAT_DIALOG& page = Open();
    EXPECT_EQ(page.transmitCombo.list->Count(), 5) << "the two administrator rows";
    EXPECT_EQ(page.transmitCombo.opensUpwards, 1);

    page.editInput.SetText("##kick Bob");
    page.SendLine();
    EXPECT_TRUE(Sent().empty()) << "an executed command is not sent";
    ASSERT_FALSE(sinks.window.empty());
    EXPECT_NE(sinks.window.back().find("##kick Bob"), std::string::npos) << sinks.window.back();
    EXPECT_EQ(UI::ChatMessages().Count(), 0) << "no own player record yet: no line in the store";

    // Joined as player 900 (message 201): the executed line also shows in the
    // store and the page as the player's own, with no channel.
    client.Arena().pilotName = "Me";
    // The last four bytes are the player's number, low byte first: 0x84 0x03 is 0x0384, or 900.
    const std::uint8_t joined[9] = {201, 4, 0, 0, 0, 0x84, 0x03, 0, 0};
    client.OnGameMessage(joined, sizeof joined);
    // Drops whatever joining may have sent, so the next check concerns the command alone.
    library.sent.clear();
    page.editInput.SetText("##kick Bob");
    page.SendLine();
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(UI::ChatMessages().Count(), 1);
    EXPECT_EQ(UI::ChatMessages().Line(0).name, "Me");
    EXPECT_EQ(UI::ChatMessages().Line(0).channel, -1);
    EXPECT_EQ(UI::ChatMessages().Line(0).text, "##kick Bob");
    EXPECT_EQ(page.messagesList.Count(), 1);

    // No command has this name, so the line leaves as a type 20 chat message.
    page.editInput.SetText("##nothing");
    page.SendLine();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0][0], 20);
    UI::FLIGHT_CHAT_DIALOG::SetAdminCommands(nullptr);
}

TEST_F(ChatPage, MessagesFollowTheStoreAndKeepAtMost63Rows) {
    Connect();
    NET::REMOTE_PLAYER& sender = AddPlayer(7, "Ace", 1);
    NET::EVENT_DLG_CHAT first{&sender, 1, "first", nullptr};
    // Sent before the page exists, so the row found after opening must come from the message
    // store.
    GAME::RECEIVER<NET::EVENT_DLG_CHAT>::Send(first);
    UI::FLIGHT_CHAT_DIALOG& page = Open();
    ASSERT_EQ(page.messagesList.Count(), 1);
    // The paragraph's first row is indented by the list.
    EXPECT_STREQ(page.messagesList.elements[0].texts[0].c_str(), "   Ace (T): first");
    for (int i = 0; i < 80; ++i) {
        // Eighty lines overrun the 63-row limit, and the count is checked after every one, so a
        // list trimmed only now and then would fail.
        NET::EVENT_DLG_CHAT line{&sender, 0, "line", nullptr};
        GAME::RECEIVER<NET::EVENT_DLG_CHAT>::Send(line);
        EXPECT_LE(page.messagesList.Count(), UI::FLIGHT_CHAT_DIALOG::kMaxRows);
    }
    EXPECT_TRUE(page.messagesList.IsElemOnScreen(page.messagesList.Count() - 1)) << "scrolled to the end";
}

TEST_F(ChatPage, PlayersWithCampCountsAndGags) {
    Connect();
    // Added in reverse, so finding Amy above zed below shows that the list sorts the names.
    AddPlayer(5, "zed", 0);
    AddPlayer(6, "Amy", 0);
    UI::FLIGHT_CHAT_DIALOG& page = Open();
    // Camps 0 and 3 of the definition, then the -1 and -2 rows.
    std::vector<std::string> rows;
    for (const UI::LIST_BOX_ELEM& e : page.playersList.elements) rows.push_back(e.texts[1].c_str());
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "T1722 (0)");
    EXPECT_EQ(rows[1], "T1695 (0)");
    EXPECT_EQ(rows[2], "US (2)");
    EXPECT_EQ(rows[3], "Amy");
    EXPECT_EQ(rows[4], "zed");
    EXPECT_EQ(rows[5], "GE (0)");
    EXPECT_EQ(page.gagButton.enabled, 0);
    EXPECT_STREQ(page.gagButton.GetText().c_str(), "T1531");

    NET::REMOTE_PLAYER& bob = AddPlayer(9, "Bob", 0);
    bob.privilege = 2;  // his state: counted under -2 as well
    // The first field tells the two events apart: 0 when a player enters, 1 when he leaves.
    NET::EVENT_DLG_PLAYER entered{0, &bob, 0};
    GAME::RECEIVER<NET::EVENT_DLG_PLAYER>::Send(entered);
    // Heading rows are found by kHeaderBase plus the camp number, here -2, and player rows by the
    // client id.
    EXPECT_EQ(page.playersList.elements[page.playersList.FindElemByData(UI::CHAT_PLAYER_ROW::kHeaderBase - 2)]
                  .texts[1],
              CORE::STRING("T1722 (1)"));
    // Looked up after the event, since the new arrival changes the row numbers.
    const int bobRow = page.playersList.FindElemByData(9);
    ASSERT_GE(bobRow, 0);
    EXPECT_EQ(page.playersList.elements[bobRow].texts[1], CORE::STRING("Bob"));
    page.playersList.Select(bobRow, 1);
    EXPECT_EQ(page.gagButton.enabled, 1);
    // The button works on the selected player and toggles: the first click clears his shown flag
    // and changes the caption, the second restores both.
    Click(page.gagButton);
    EXPECT_EQ(bob.shown, 0);
    EXPECT_STREQ(page.gagButton.GetText().c_str(), "T1532");
    Click(page.gagButton);
    EXPECT_EQ(bob.shown, 1);

    // Bob leaves: his rows go, the caption falls back.
    page.playersList.Select(page.playersList.FindElemByData(9), 1);
    // Bob is still in the arena's player list at this point, so the page has to drop him because
    // of the event itself.
    NET::EVENT_DLG_PLAYER left{1, &bob, 0};
    GAME::RECEIVER<NET::EVENT_DLG_PLAYER>::Send(left);
    EXPECT_EQ(page.playersList.FindElemByData(9), -1);
    EXPECT_EQ(page.gagButton.enabled, 0);
    EXPECT_STREQ(page.gagButton.GetText().c_str(), "T1531");
}

// Covers the cleaning of names: line breaks, tabs and 0x7F are dropped, text after a zero byte is
// cut off, and 40 letters are shortened to 31. It needs no page, so it runs without the fixture.
TEST(GagList, NamesFromTheNetworkCannotAddLines) {
    struct CASE {
        std::string name;
        std::string line;
    };
    const CASE cases[] = {{"Ace", "Ace"},
                          {"Ace\r\nBob", "AceBob"},
                          {std::string("A\0B", 3), "A"},  // a name ends at its terminator
                          {"\tTab\x7F", "Tab"},
                          {std::string(40, 'x'), std::string(31, 'x')}};
    for (const CASE& c : cases) EXPECT_EQ(UI::GagListName(c.name), c.line);
    // This test never connects, and the write is expected to answer false.
    EXPECT_FALSE(UI::WriteGagList("Ace", true));
}

}  // namespace
