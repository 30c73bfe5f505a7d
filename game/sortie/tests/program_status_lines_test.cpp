// The information text's status lines in the program: online, the game
// client's statistics of the player's own client, the chat entry's channel
// and listened channels and the time online reach the text's settings and
// from there the screen; offline none of them shows.

#include <gtest/gtest.h>

#include <string>

#include "ai/testing/fake_unit_views.h"
#include "base/command_table.h"
#include "base/testing/scoped_interface.h"
#include "cockpit/displays/flight_info_text.h"
#include "cockpit/view_state.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "mission/network/admin_commands.h"
#include "mission/network/chat_entry.h"
#include "mission/records/pilot_file.h"
#include "mission/testing/fake_pilot_records.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"
#include "net/session/session_times.h"
#include "net/session/traffic_counter.h"
#include "net/testing/fake_library.h"
#include "prefs/flight_preferences.h"
#include "scene/objects/scene_object.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "screen2d/testing/recording_screen_manager.h"
#include "sortie/flight/flight_displays.h"
#include "world/objects/interface_object.h"

namespace {

using SCREEN2D_TESTING::RECORDING_SCREEN_MANAGER;

// Fixture for the status line tests. SetUp loads the game texts, fixes an 800 by 600 layout and
// puts 3 in the display mode word. The tests then take settings from ProgramFlightInfoSettings,
// draw them on a recording screen and search what was recorded. View, client, preferences, layout
// and archives outlive a test, so TearDown has to put them back.
class ProgramStatusLines : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before LoadGameTexts below, because afterwards the table no longer tells whether
        // texts were there before this test. TearDown frees the texts only if they were not.
        loaded_ = GAME::GameTextTable() != nullptr;
        // A failed mount is fatal here: gtest then skips the test body but still runs TearDown.
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::LoadGameTexts();
        ScreenLayout().width = 0;
        RecalcLayout(800, 600);
        FlightPreferences().SetWord(FLIGHT_PREFERENCES::kDisplayModeWord, 3);
    }
    void TearDown() override {
        COCKPIT::ResetView();
        // The client was started on library_, a member of this fixture, so it has to stop here,
        // before the members are destroyed.
        NET::VNET::StopClient();
        // Preferences go back to their defaults, while the layout goes back to the copy taken when
        // the fixture was built.
        FlightPreferences() = FLIGHT_PREFERENCES();
        ScreenLayout() = saved_;
        if (!loaded_)
            GAME::FreeGameTexts();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    // The player's plane described: the status lines of these settings.
    RECORDING_SCREEN_MANAGER& Draw(COCKPIT::FLIGHT_INFO_SETTINGS settings) {
        // The settings are passed by value, so forcing both flags leaves the caller's copy alone.
        // A test can draw again with one field changed.
        settings.described = settings.playerDescribed = true;
        const COCKPIT::FLIGHT_INFO_VALUES values;
        // Without this, a text recorded by an earlier draw could satisfy a search, or spoil a
        // check that a line is absent.
        screen_.Clear();
        text_.Draw(screen_, settings, &values, 300);
        return screen_;
    }

    // Initialised when the fixture is constructed, which is before SetUp changes the layout.
    SCREEN_LAYOUT saved_ = ScreenLayout();
    bool loaded_ = false;
    NET_TESTING::FAKE_LIBRARY library_;
    COCKPIT::FLIGHT_INFO_TEXT text_;
    RECORDING_SCREEN_MANAGER screen_;
    // The chat entry whose channel and flags the lines show.
    GAME::COMMAND_TABLE commands_;
    // Members are constructed in the order of declaration: the commands first, then admin_, which
    // takes them, then chat_, which takes admin_. Keep that order.
    MISSION_LOOP::ADMIN_COMMANDS admin_{commands_};
    MISSION_LOOP::CHAT_ENTRY chat_{admin_};
};

TEST_F(ProgramStatusLines, TheClientsStatisticsAndTheChatChannelsShowOnline) {
    chat_.SetChatChannel(2);
    // The flags are a bit mask of channels listened to: 0x2 has bit 1 set and bit 0 clear, so
    // channel 1 is heard and channel 0 is not. The colours 10 and 7 at the end of this test follow
    // from that.
    chat_.SetPlayerFlags(0x2);
    COCKPIT::FLIGHT_INFO_SETTINGS offline = SORTIE::ProgramFlightInfoSettings(chat_);
    EXPECT_FALSE(offline.online);
    // -1 means no time online. A running client gives zero or more, so zero cannot serve as the
    // offline mark.
    EXPECT_EQ(offline.onlineHundredths, -1);
    EXPECT_EQ(offline.displayMode, 3) << "the flight preferences' display word";
    EXPECT_EQ(Draw(offline).FindTextStarting("Points"), nullptr);
    EXPECT_EQ(screen_.FindText("Channel:"), nullptr);

    NET::VNET* client = NET::VNET::StartClient(library_, NET::VNET::OPTIONS());
    ASSERT_NE(client, nullptr);
    client->InstallModeHandlers();
    // The joined message goes in before the client is created, and the record in own begins with
    // the same 4. The assertion on OwnGamerClient stops the test if the two no longer fit
    // together.
    const std::uint8_t joined[9] = {201, 4, 0, 0, 0, 0x84, 3, 0, 0};
    client->OnGameMessage(joined, static_cast<int>(sizeof joined));
    const std::uint8_t own[6] = {4, 0, 0x84, 3, 0, 0};
    std::uint8_t ownRecord[40] = {};
    client->CreateClient(own, ownRecord);
    NET::GAMER_CLIENT* gamer = client->OwnGamerClient();
    ASSERT_NE(gamer, nullptr);
    // The slots are filled so that the drawn numbers can be traced: the points line shows 12,
    // which is 10 + 2, and the 1 of slot 20. Slots 25 and 13 give the 4 and 3 of text 1371.
    gamer->statistics[24] = 10, gamer->statistics[15] = 2, gamer->statistics[20] = 1;
    gamer->statistics[25] = 4, gamer->statistics[13] = 3;

    const COCKPIT::FLIGHT_INFO_SETTINGS online = SORTIE::ProgramFlightInfoSettings(chat_);
    EXPECT_TRUE(online.online);
    EXPECT_FALSE(online.connectionLost);
    // This compares addresses: the settings point into the client's own statistics and hold no
    // copy, so they must not be used after the client stops.
    EXPECT_EQ(online.statistics, gamer->statistics.data());
    EXPECT_EQ(online.channel, 2);
    EXPECT_EQ(online.channelMask, 0x2);
    EXPECT_GE(online.onlineHundredths, 0);
    Draw(online);
    const std::string points = GAME::FillGameText(1368, {12, 1, GAME::GameText(1370)}).c_str();
    EXPECT_NE(screen_.FindText(points), nullptr) << points;
    EXPECT_NE(screen_.FindText(GAME::FillGameText(1371, {4, 3}).c_str()), nullptr);
    const RECORDING_SCREEN_MANAGER::TEXT* label = screen_.FindText(GAME::GameText(155));
    ASSERT_NE(label, nullptr);
    // FindText returns a pointer into the recorded texts, so the difference is the label's index.
    // The channel entries are recorded right after it, and the size check guards the indexed reads
    // below.
    const std::size_t at = static_cast<std::size_t>(label - screen_.texts.data());
    ASSERT_GE(screen_.texts.size(), at + 6);
    EXPECT_EQ(screen_.texts[at + 1].text, std::string(GAME::GameText(1374), 1)) << "channel 2's letter";
    EXPECT_EQ(screen_.texts[at + 3].colour, 7) << "channel 0 not listened to";
    EXPECT_EQ(screen_.texts[at + 4].colour, 10) << "channel 1 listened to";
}

// With the frame rate shown, online the connection's round trip and loss
// stand beside it; offline only the frame rate shows.
TEST_F(ProgramStatusLines, TheConnectionQualityStandsBesideTheFrameRateOnline) {
    COCKPIT::FLIGHT_INFO_SETTINGS offline = SORTIE::ProgramFlightInfoSettings(chat_);
    offline.drawFps = true;
    const std::string fps = GAME::FillGameText(1366, {30, 0}).c_str();
    const std::string label = std::string(GAME::GameText(1432)).substr(0, 4);
    // An empty prefix would match any recorded text, and the check that the quality is absent
    // offline would mean nothing.
    ASSERT_FALSE(label.empty()) << "the quality's text";
    EXPECT_NE(Draw(offline).FindText(fps), nullptr);
    EXPECT_EQ(screen_.FindTextStarting(label), nullptr);

    // The 1234 arrives in the settings as 123, its last digit dropped. The quality text then
    // splits that into 1 whole second and 23 hundredths.
    library_.connectionStatus = NET::CONNECTION_STATUS{1250, 0, 1234, 0, 60000};
    NET::VNET* client = NET::VNET::StartClient(library_, NET::VNET::OPTIONS());
    ASSERT_NE(client, nullptr);
    COCKPIT::FLIGHT_INFO_SETTINGS online = SORTIE::ProgramFlightInfoSettings(chat_);
    EXPECT_EQ(online.roundTrip, 123) << "hundredths of a second";
    EXPECT_EQ(online.link, 12);
    online.drawFps = true;
    Draw(online);
    const RECORDING_SCREEN_MANAGER::TEXT* rate = screen_.FindText(fps);
    const RECORDING_SCREEN_MANAGER::TEXT* quality =
        screen_.FindText(GAME::FillGameText(1432, {1, 23, 12}).c_str());
    ASSERT_NE(rate, nullptr);
    ASSERT_NE(quality, nullptr) << GAME::FillGameText(1432, {1, 23, 12}).c_str();
    EXPECT_EQ(quality->y, rate->y);
    // The quality starts 10 pixels after the end of the frame rate, whose width is measured in the
    // font it was drawn with.
    EXPECT_EQ(quality->x, rate->x + screen_.GetTextWidth(rate->font, fps.c_str()) + 10);
}

// The AI host's line beside the connection quality: the messages and bytes
// (each with 40 bytes of overhead) sent and received in the counters' window.
TEST_F(ProgramStatusLines, TheAiHostsTrafficStandsBesideTheConnectionQuality) {
    NET::VNET* client = NET::VNET::StartClient(library_, NET::VNET::OPTIONS());
    ASSERT_NE(client, nullptr);
    const std::uint32_t now = NET::SESSION_TIMES::Current().Now();
    // Both counters start from empty, so that traffic from starting the client cannot disturb the
    // exact sums below.
    client->Sent().Clear();
    client->Received().Clear();
    // One tick older than the window, so it must not count. If it did, the sent figures would be 3
    // messages and 160 bytes.
    client->Sent().Add(10, now - NET::TRAFFIC_COUNTER::kWindow - 1);
    client->Sent().Add(10, now);
    client->Sent().Add(20, now);
    client->Received().Add(5, now);
    COCKPIT::FLIGHT_INFO_SETTINGS settings = SORTIE::ProgramFlightInfoSettings(chat_);
    EXPECT_EQ(settings.sentMessages, 2) << "the message past the window is dropped";
    // (10 + 40) + (20 + 40) = 110; the single received message gives 5 + 40 = 45.
    EXPECT_EQ(settings.sentBytes, 110);
    EXPECT_EQ(settings.receivedMessages, 1);
    EXPECT_EQ(settings.receivedBytes, 45);

    settings.drawFps = true;
    Draw(settings);
    const std::string traffic = "Snd(2/110), Rcv(1/45)";
    // The counters are already filled in these settings, so the aiHost flag alone decides whether
    // the line is drawn.
    EXPECT_EQ(screen_.FindText(traffic), nullptr) << "only the AI host shows its traffic";
    settings.aiHost = true;
    Draw(settings);
    const std::string fps = GAME::FillGameText(1366, {30, 0}).c_str();
    // This test sets no connection status, so the expected text is built from whatever the
    // settings hold. A round trip of 123 would read as 1 and 23.
    const std::string qualityText =
        GAME::FillGameText(1432, {settings.roundTrip / 100, settings.roundTrip % 100, settings.link}).c_str();
    const RECORDING_SCREEN_MANAGER::TEXT* rate = screen_.FindText(fps);
    const RECORDING_SCREEN_MANAGER::TEXT* quality = screen_.FindText(qualityText);
    const RECORDING_SCREEN_MANAGER::TEXT* line = screen_.FindText(traffic);
    ASSERT_NE(rate, nullptr);
    ASSERT_NE(quality, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->y, rate->y);
    // The line follows both texts, so the 20 is two gaps of 10.
    EXPECT_EQ(line->x, rate->x + screen_.GetTextWidth(rate->font, fps.c_str()) +
                           screen_.GetTextWidth(quality->font, qualityText.c_str()) + 20);
}

// The AI host online with no plane described shows how long it has been
// online since the client was first seen.
TEST_F(ProgramStatusLines, TheAiHostsTimeOnlineStartsWithTheClient) {
    NET::VNET* client = NET::VNET::StartClient(library_, NET::VNET::OPTIONS());
    ASSERT_NE(client, nullptr);
    COCKPIT::FLIGHT_INFO_SETTINGS settings = SORTIE::ProgramFlightInfoSettings(chat_);
    ASSERT_GE(settings.onlineHundredths, 0);
    EXPECT_LT(settings.onlineHundredths, 100) << "the mark is the client's first frame";
    settings.aiHost = true;
    screen_.Clear();
    // Drawn directly, because the Draw helper marks a plane as described and passes values. Only
    // the start of the text is searched for, since the time in it varies.
    text_.Draw(screen_, settings, nullptr, 300);
    EXPECT_NE(screen_.FindTextStarting(std::string(GAME::GameText(1367)).substr(0, 6)), nullptr);
}

// The camera on a tank online: the lines name the mission object the
// server announced for the tank's group; without the record, or with the
// camera on another object, there are none.
TEST_F(ProgramStatusLines, ACameraOnATankShowsItsMissionObject) {
    INTERFACE_OBJECT tank(new OBJECT(MATRIX4::Identity), "t.o6", nullptr, 0, false);
    INTERFACE_OBJECT other(new OBJECT(MATRIX4::Identity), "o.o6", nullptr, 0, false);
    AI_TESTING::FAKE_UNIT_VIEWS units;
    AI::UNIT_VIEW unit;
    unit.object = &tank;
    // This id joins the unit to the announced record: the camera's target leads to the unit with
    // that object, and its missionId to the record with id 40. The line shows the record's number,
    // 7, and not the id.
    unit.missionId = 40;
    units.units[AI::UNIT_CLASS::TANK] = {unit};
    GAME_TESTING::SCOPED_INTERFACE<AI::UNIT_VIEWS> installed(units);
    COCKPIT::View().target = &tank;
    COCKPIT::FLIGHT_INFO_TANK lines;
    EXPECT_FALSE(SORTIE::CameraTankLines(lines)) << "offline";
    NET::VNET* client = NET::VNET::StartClient(library_, NET::VNET::OPTIONS());
    ASSERT_NE(client, nullptr);
    EXPECT_FALSE(SORTIE::CameraTankLines(lines)) << "no record announced";
    NET::MISSION_OBJECT_RECORD record;
    record.id = 40, record.number = 7, record.name = "Convoy", record.state = 3;
    client->Arena().missionObjects.push_back(record);
    ASSERT_TRUE(SORTIE::CameraTankLines(lines));
    EXPECT_EQ(lines.number, 7);
    EXPECT_EQ(lines.name, "Convoy");
    EXPECT_EQ(lines.state, 3);
    EXPECT_FALSE(lines.nearScene) << "no terrain scenes loaded";
    screen_.Clear();
    text_.Draw(screen_, SORTIE::ProgramFlightInfoSettings(chat_), nullptr, 300, &lines);
    EXPECT_NE(screen_.FindTextStarting("7 "), nullptr);
    EXPECT_NE(screen_.FindText(GAME::FillGameText(674, {GAME::GameText(672)}).c_str()), nullptr);
    // Unit and record are both still there; only the target has changed, so the match on the
    // unit's object is what fails.
    COCKPIT::View().target = &other;
    EXPECT_FALSE(SORTIE::CameraTankLines(lines));
}

}  // namespace

namespace {

// The altimeter and airspeed the pilot chose (record words 140 and 144)
// reach the information text's settings; without a record the defaults.
TEST_F(ProgramStatusLines, ThePilotsAltimeterAndAirspeedReachTheText) {
    EXPECT_EQ(SORTIE::ProgramFlightInfoSettings(chat_).altimeterType, 0);
    EXPECT_EQ(SORTIE::ProgramFlightInfoSettings(chat_).airspeedType, 0);
    GAME_TESTING::SERVED_PILOT_FILE served;
    // 2 and 1 differ from each other and from the default 0, so swapped or unread fields would
    // fail the checks.
    served.record.altimeterMode = 2;
    served.record.airspeedKind = 1;
    const COCKPIT::FLIGHT_INFO_SETTINGS settings = SORTIE::ProgramFlightInfoSettings(chat_);
    EXPECT_EQ(settings.altimeterType, 2);
    EXPECT_EQ(settings.airspeedType, 1);
}

// The full-screen radar: the record's switch (192), not where the arena's
// "Radar" is n; off without a record.
TEST_F(ProgramStatusLines, TheFullScreenRadarFollowsTheRecordWhereTheArenaHasOne) {
    GAME_DEF_TESTING::DEFINITION_WORLD definitions;
    EXPECT_FALSE(SORTIE::FullScreenRadarOn());
    GAME_TESTING::SERVED_PILOT_FILE served;
    for (const char* radar : {"n", "a"})
        for (const int on : {0, 1}) {
            SetCurrentGameDef(GAME_DEF_TESTING::ReadLines(
                {"[Main]", "Camps = 0-3", "[UI]", std::string("Radar = ") + radar}));
            served.record.fullScreenRadar = on;
            // Of the four combinations only "a" with the switch at 1 turns the radar on; "n"
            // overrules the pilot's switch.
            EXPECT_EQ(SORTIE::FullScreenRadarOn(), on == 1 && radar[0] == 'a') << radar << " " << on;
        }
    // The current definition is shared state, so the last one read here must not stay in force for
    // later tests.
    SetCurrentGameDef(nullptr);
}

}  // namespace
