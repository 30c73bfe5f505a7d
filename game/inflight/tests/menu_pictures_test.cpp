// The in-flight menus as the player sees them, drawn headless on OpenGL and
// compared with their goldens: both frames on a stand-in page, and the
// chat page online with fixture lines, players and a gagged player, walked
// through by the input script (Tab through the controls, a line typed and
// sent, the channel boxes, the range slider, the LOCATION and TRANSMIT
// rows, gag and ungag), the sends and settings checked after each step; the
// flight-data pages, the tags page and the visual-aids page with a colour
// list open, their controls walked and left by OK, Cancel or a tab.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog_stack.h"
#include "film/testing/fake_film_player.h"
#include "hq/frames/hq_globals.h"
#include "inflight/chat/flight_chat_dialog.h"
#include "inflight/comments/flight_film_comment_dialog.h"
#include "inflight/help/help_dialog.h"
#include "inflight/menu/flight_dialog.h"
#include "inflight/missions/flight_missions_dialog.h"
#include "inflight/missions/new_mission_form.h"
#include "inflight/notices/game_reset_dialog.h"
#include "inflight/pages/audio_visual_page.h"
#include "inflight/pages/flight_data_dialog.h"
#include "inflight/pages/flight_tags_dialog.h"
#include "inflight/pages/info_page.h"
#include "inflight/pages/page_settings.h"
#include "inflight/pages/visual_aids_dialog.h"
#include "mission/player/object_tags.h"
#include "mission/records/pilot_file.h"
#include "mission/testing/fake_pilot_records.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "prefs/flight_preferences.h"
#include "prefs/game_config.h"
#include "testing/fresh_process.h"
#include "ui/chat/chat_accumulator.h"
#include "ui/missions/dynamic_missions.h"
#include "ui/screen_session.h"
#include "ui/testing/screen_fixture.h"
#include "world/arena/arena_tables.h"

namespace {

// The renderer's frames stop reaching the read-back once a screen test of the
// same process has ended: each runs alone.
OXLIN_FRESH_PROCESS("MenuPictures.*");
OXLIN_FRESH_PROCESS("SettingsPictures.*");
OXLIN_FRESH_PROCESS("MissionsPictures.*");

// Base for the picture tests: it resets the menu globals, supplies a pilot of side 0 and a
// definition with camps 0-3, and offers helpers that turn controls into input scripts. It starts
// no network client, so a page is offline unless the test starts one.
class MenuPictures : public UI_TESTING::SCREEN_FIXTURE {
protected:
    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        // The base SetUp may skip the test, and its return doesn't stop this function, so each
        // derived SetUp has to ask again.
        if (IsSkipped())
            return;
        UsePictureGoldens(OXLIN_INFLIGHT_GOLDENS, OXLIN_INFLIGHT_GOLDEN_FAILURES);
        // These values outlive a test, which is why the same resets stand in TearDown too.
        UI::ResetHqGlobals();
        UI::FlightMenuTab() = -1;
        UI::FilmMenuTab() = -1;
        UI::FlightChatSettings() = UI::FLIGHT_CHAT_SETTINGS();
        UI::ChatMessages().Clear();
        pilot.side = 0;
        // The hook hands out a pointer to the fixture's own pilot, so a test can change the pilot
        // and the pages see it.
        pilots.currentPilot = [this] { return &pilot; };
        SetCurrentGameDef(GAME_DEF_TESTING::ReadLines({"[Main]", "Camps = 0-3"}));
    }
    // GoogleTest calls this after a skipped SetUp as well, so each step has to work when nothing
    // was set up. The screen goes down before the mission list, client and definition that its
    // pages may use.
    void TearDown() override {
        SCREEN_FIXTURE::TearDown();
        UI::DestroyDynamicMissions();
        NET::VNET::StopClient();
        SetCurrentGameDef(nullptr);
        UI::ChatMessages().Clear();
        UI::ResetHqGlobals();
        UI::FlightMenuTab() = -1;
        UI::FilmMenuTab() = -1;
        UI::FlightChatSettings() = UI::FLIGHT_CHAT_SETTINGS();
        UI::ResetScreenSession();
    }
    // Gives an empty string when no dialog is open, so a name check fails with a message where
    // reading a null pointer would crash.
    static std::string TopName() { return UI::TopDialog() != nullptr ? UI::TopDialog()->name.c_str() : ""; }
    // The middle of the control in screen coordinates, as the script wants it: left 10, right 30,
    // top 40 and bottom 60 give "20 50".
    static std::string At(const UI::CONTROL& control) {
        const UI::RECT r = control.ScreenRect();
        return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
    }
    static std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    ::testing::AssertionResult ClickOn(const UI::CONTROL& control) {
        // Worked out once before the press, because the click may close the dialog that owns the
        // control, and the last move still needs the point.
        const std::string at = At(control);
        // The number opening each script line is its frame, so move, press and release fall in
        // separate frames, and the closing move adds one more for the result to show.
        return Walk("0 move " + at + "\n1 press 0\n2 release 0\n3 move " + at + "\n");
    }
    // Needs a started client, because the player goes into that client's arena. The arena takes
    // ownership, and the returned reference lets a test change the player later.
    NET::REMOTE_PLAYER& AddPlayer(std::int32_t id, const char* name, int camp) {
        auto player = std::make_unique<NET::REMOTE_PLAYER>();
        player->clientId = id;
        player->name = name;
        player->camp = camp;
        return NET::VNET::Instance()->Arena().players.Insert(std::move(player));
    }
    // Returns the newest message and forgets the rest, so the next call sees only what was sent
    // after this one; with nothing sent it returns an empty vector.
    std::vector<std::uint8_t> TakeLast() {
        std::vector<std::uint8_t> last =
            library.sent.empty() ? std::vector<std::uint8_t>() : library.sent.back().bytes;
        library.sent.clear();
        return last;
    }

    GAME_DEF_TESTING::DEFINITION_WORLD definitions;
    PILOT_CHOICE pilot;
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    // Declared after pilots, since it is built from that object and must be destroyed before it.
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> pilotScope{pilots};
    NET_TESTING::FAKE_LIBRARY library;
};

// The settings pages over a pilot record with three gauges and the
// settings back at their start.
class SettingsPictures : public MenuPictures {
protected:
    void SetUp() override {
        MenuPictures::SetUp();
        if (IsSkipped())
            return;
        Reset();
        // The zeros are empty places: the second and fourth of the five hold no gauge, and the
        // data page test fills the second.
        record.instrumentPlaces = {1, 0, 4, 0, 5};
        pilots.currentPilotFile = [this] { return &record; };
    }
    void TearDown() override {
        Reset();
        MenuPictures::TearDown();
    }
    // Runs at both ends of a test because the preferences, configuration and tags are global, and
    // a page that is applied writes into them.
    static void Reset() {
        UI::FlightPageSettings() = UI::FLIGHT_PAGE_SETTINGS();
        FlightPreferences() = FLIGHT_PREFERENCES();
        GameConfig() = GAME_CONFIG();
        MISSION_LOOP::ResetObjectTags();
    }
    ::testing::AssertionResult Toggle(const UI::CHECK_BOX& box) {
        // A click on a disabled or covered box would pass unnoticed, so the state is compared
        // before and after, and the box is named when nothing changed.
        const int before = box.checked;
        ::testing::AssertionResult clicked = ClickOn(box);
        if (!clicked)
            return clicked;
        if (box.checked == before)
            return ::testing::AssertionFailure() << box.name.c_str() << " did not toggle";
        return ::testing::AssertionSuccess();
    }
    // Opens the list by a click and clicks the row (scrolled into view first).
    ::testing::AssertionResult Choose(const UI::COMBO_BOX& box, int row) {
        ::testing::AssertionResult opened = ClickOn(box);
        // A failed walk is returned as it is, so the report shows the input problem and not a
        // later symptom.
        if (!opened)
            return opened;
        if (box.list == nullptr || !box.IsOpen())
            return ::testing::AssertionFailure() << box.name.c_str() << " did not open";
        // The visible rows run from topIndex up to, but not including, topIndex + visibleRows.
        // With 0 and 5, row 5 is just out of view, so it is made the top row before its place is
        // worked out.
        if (row < box.list->topIndex || row >= box.list->topIndex + box.list->visibleRows)
            box.list->topIndex = row;
        // GetRowRect counts from the first visible row, hence the subtraction: row 7 with topIndex
        // 5 is the third line on the screen, number 2.
        const UI::RECT rect = box.list->ClientToScreen(box.list->GetRowRect(row - box.list->topIndex));
        const std::string at =
            std::to_string((rect.left + rect.right) / 2) + " " + std::to_string((rect.top + rect.bottom) / 2);
        ::testing::AssertionResult walked =
            Walk("0 move " + at + "\n1 press 0\n2 release 0\n3 move " + at + "\n");
        if (!walked)
            return walked;
        // Catches a click that landed on a neighbouring row or on one that can't be chosen.
        if (box.list->selected != row)
            return ::testing::AssertionFailure() << box.name.c_str() << " shows row " << box.list->selected;
        return ::testing::AssertionSuccess();
    }

    // The pages read and write this record through the hook set in SetUp, so tests check it after
    // OK or Cancel.
    PILOT_FILE record;
};

// The flight frame over the information page; its spins, boxes and Show
// walked by keys and clicks.
TEST_F(MenuPictures, TheFlightFrameOnTheInformationPage) {
    PILOT_FILE record;
    record.salvoSize = 2;
    record.salvoInterval = 0.5f;
    record.releaseDelay = 10.0f;
    // The record is a local, so the hook is cleared further down, before the record goes out of
    // scope and while the page is closed.
    pilots.currentPilotFile = [&record] { return &record; };
    UI::FlightMenuTab() = 6;
    UI::FLIGHT_DIALOG::OpenCurrentPage(1);
    ASSERT_EQ(TopName(), "FLIGHT_INFO_DIALOG");
    auto& info = *static_cast<UI::FLIGHT_INFO_DIALOG*>(UI::TopDialog());
    EXPECT_TRUE(FrameMatchesGolden("info-page"));
    // Each spin button once, then the keys on the focused spin.
    ASSERT_TRUE(ClickOn(info.salvo.SizeTYPE.up));
    ASSERT_TRUE(ClickOn(info.salvo.IntervalTYPE.down));
    ASSERT_TRUE(ClickOn(info.DelayTYPE.up));
    // One click each from the record's values: 2 + 1 = 3, 0.5 - 0.1 = 0.4 and 10 + 5 = 15.
    EXPECT_DOUBLE_EQ(info.salvo.SizeTYPE.value, 3);
    // Compared with a tolerance because 0.4 has no exact binary form.
    EXPECT_NEAR(info.salvo.IntervalTYPE.value, 0.4, 1e-9);
    EXPECT_DOUBLE_EQ(info.DelayTYPE.value, 15);
    // The delay spin was clicked last and still has the focus, so the key goes to it: 15 + 5 = 20.
    ASSERT_TRUE(Walk("0 key 96\n1 keyup 96\n"));
    EXPECT_DOUBLE_EQ(info.DelayTYPE.value, 20) << "the keypad up key on the focused spin";
    ASSERT_TRUE(ClickOn(info.MetricSystemTYPE));
    EXPECT_EQ(info.MetricSystemTYPE.checked, 1);
    EXPECT_EQ(GameConfig().metric, 0) << "applied only with the page";
    ASSERT_TRUE(ClickOn(info.ListTYPE));
    EXPECT_TRUE(FrameMatchesGolden("info-page-list"));
    ASSERT_TRUE(ClickOn(info.okButton));
    EXPECT_FALSE(UI::IsDialogOpen());
    // The spins' values reach the record with OK; the delay of 20 includes the step made by key.
    EXPECT_EQ(record.salvoSize, 3);
    EXPECT_FLOAT_EQ(record.releaseDelay, 20.0f);
    EXPECT_EQ(GameConfig().metric, 1);
    GameConfig() = GAME_CONFIG();
    pilots.currentPilotFile = nullptr;

    // The tab index is still 6, so the information page opens again, this time with no pilot file
    // behind it.
    UI::FLIGHT_DIALOG::OpenCurrentPage(1);
    ASSERT_TRUE(ClickOn(static_cast<UI::FLIGHT_DIALOG*>(UI::TopDialog())->missionsButton));
    EXPECT_EQ(TopName(), "FLIGHT_FULL_MISSIONS_DIALOG");
    // TopDialog is asked again for each click because the previous tab click replaced the page.
    ASSERT_TRUE(ClickOn(static_cast<UI::FLIGHT_DIALOG*>(UI::TopDialog())->infoButton));
    EXPECT_EQ(TopName(), "FLIGHT_INFO_DIALOG");
    ASSERT_TRUE(ClickOn(static_cast<UI::FLIGHT_DIALOG*>(UI::TopDialog())->chatButton));
    EXPECT_EQ(TopName(), "FLIGHT_INFO_DIALOG") << "offline no chat";
    ASSERT_TRUE(ClickOn(static_cast<UI::FLIGHT_DIALOG*>(UI::TopDialog())->cancelButton));
    EXPECT_FALSE(UI::IsDialogOpen());
}

// The audio and visual page of each menu: every slider by drag and keys,
// the stall buzzer, each stored at once.
TEST_F(MenuPictures, TheAudioAndVisualPagesOfBothMenus) {
    for (const bool film : {false, true}) {
        // The first pass changes the configuration, so it is put back for the film menu to start
        // from the same values.
        GameConfig() = GAME_CONFIG();
        if (film) {
            UI::FilmMenuTab() = 1;
            UI::FLIGHT_FILM_DIALOG::OpenCurrentPage();
        } else {
            UI::FlightMenuTab() = 2;
            UI::FLIGHT_DIALOG::OpenCurrentPage(0);
        }
        UI::DIALOG& dialog = *UI::TopDialog();
        // Both dialogs hold the same controls type, so after this one choice the steps are shared
        // by the two menus.
        UI::AUDIO_VISUAL_CONTROLS& page = film ? static_cast<UI::FLIGHT_FILM_AV_DIALOG&>(dialog).controls
                                               : static_cast<UI::FLIGHT_AV_DIALOG&>(dialog).controls;
        EXPECT_TRUE(FrameMatchesGolden(film ? "film-av-page" : "av-page"));
        // Focus is given directly, so the key that follows reaches this slider without a click
        // that would move it.
        dialog.SetFocus(&page.SmokeLengthTYPE);
        ASSERT_TRUE(Walk("0 key 92\n1 keyup 92\n"));
        EXPECT_EQ(GameConfig().smokeLength, 6) << film;
        const UI::RECT track = page.SoundEffectsTYPE.ScreenRect();
        // The left edge of the track, halfway down: a press there takes the slider to its lowest
        // value, 0.
        const std::string left = At(track.left, (track.top + track.bottom) / 2);
        ASSERT_TRUE(Walk("0 move " + left + "\n1 press 0\n2 release 0\n3 move " + left + "\n"));
        EXPECT_EQ(GameConfig().effectsVolume, 0) << film;
        dialog.SetFocus(&page.EngineVolumeTYPE);
        ASSERT_TRUE(Walk("0 key 95\n1 keyup 95\n"));
        EXPECT_EQ(GameConfig().engineVolume, 0) << film;
        dialog.SetFocus(&page.PlaneDetailsTYPE);
        ASSERT_TRUE(Walk("0 key 92\n1 keyup 92\n"));
        EXPECT_EQ(GameConfig().planeDetail, 2) << film;
        ASSERT_TRUE(ClickOn(page.StallBuzzerTYPE));
        EXPECT_EQ(GameConfig().stallBuzzer, 0) << film;
        EXPECT_TRUE(FrameMatchesGolden(film ? "film-av-page-walked" : "av-page-walked"));
        // Closed without OK on purpose, as the values checked above were stored while the page was
        // open.
        UI::CloseAllDialogs();
    }
    // This fixture's TearDown doesn't reset the configuration, so the test does it itself.
    GameConfig() = GAME_CONFIG();
}

// The film menu's information page: the list open, an entry chosen, Show.
TEST_F(MenuPictures, TheFilmInformationPage) {
    // The list index is global, so the picture needs a fixed starting entry.
    UI::FilmScreenListIndex() = 0;
    UI::FilmMenuTab() = 3;
    UI::FLIGHT_FILM_DIALOG::OpenCurrentPage();
    ASSERT_EQ(TopName(), "FLIGHT_FILM_INFO_DIALOG");
    auto& page = *static_cast<UI::FLIGHT_FILM_INFO_DIALOG*>(UI::TopDialog());
    EXPECT_TRUE(FrameMatchesGolden("film-info-page"));
    ASSERT_TRUE(ClickOn(page.ListTYPE));
    ASSERT_NE(page.ListTYPE.list, nullptr);
    // ClickOn aims at the middle of the opened list, so whichever entry lies there is chosen; the
    // test depends on Show having an entry and not on which one.
    ASSERT_TRUE(ClickOn(*page.ListTYPE.list));
    ASSERT_TRUE(ClickOn(page.ShowTYPE));
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_NE(UI::PendingScreenAction(), nullptr);
    // Show leaves an action for later and the test doesn't run it, so the global is emptied here.
    UI::PendingScreenAction() = nullptr;
}

TEST_F(MenuPictures, TheFilmFrameOnItsSoundPage) {
    UI::FilmMenuTab() = 1;
    UI::FLIGHT_FILM_DIALOG::OpenCurrentPage();
    ASSERT_EQ(TopName(), "FLIGHT_FILM_AV_DIALOG");
    EXPECT_TRUE(FrameMatchesGolden("film-frame"));
    // The film menu's data tab opens its own page type, different from the flight menu's data
    // page; OK then closes it.
    ASSERT_TRUE(ClickOn(static_cast<UI::FLIGHT_FILM_DIALOG*>(UI::TopDialog())->flightDataButton));
    EXPECT_EQ(TopName(), "FLIGHT_FILM_DATA_DIALOG");
    ASSERT_TRUE(ClickOn(static_cast<UI::FLIGHT_FILM_DIALOG*>(UI::TopDialog())->okButton));
    EXPECT_FALSE(UI::IsDialogOpen());
}

TEST_F(MenuPictures, TheFilmCommentPageWalked) {
    GAME_TESTING::FAKE_FILM_PLAYER player;
    GAME_TESTING::SCOPED_INTERFACE<FILM_PLAYER> scope{player};
    std::string added;
    // Joins the three arguments into one string, so a single comparison checks colour, type and
    // text.
    player.addComment = [&added](int colour, int type, const std::string& text) {
        added = std::to_string(colour) + " " + std::to_string(type) + " " + text;
    };
    player.commentAtPlayPosition = true;
    // The film tab is -1 after SetUp, which gives the comment page.
    UI::FLIGHT_FILM_DIALOG::OpenCurrentPage();
    ASSERT_EQ(TopName(), "FLIGHT_FILM_COMMENT_DIALOG");
    auto& page = *static_cast<UI::FLIGHT_FILM_COMMENT_DIALOG*>(UI::TopDialog());
    page.commentEdit.SetText("Bandits at six");
    page.commentType.Select(1, 0);
    UI::ProcessDialogs();
    EXPECT_TRUE(FrameMatchesGolden("film-comment-page"));
    ASSERT_TRUE(ClickOn(page.addButton));
    // The type 1 is the row selected above and the text is the edit box's; both pass unchanged to
    // the player.
    EXPECT_EQ(added, "15 1 Bandits at six");
    ASSERT_TRUE(ClickOn(page.deleteButton));
    // Delete marks the film as edited. The flag is global, so it is lowered again before the test
    // goes on.
    EXPECT_TRUE(FilmEditedFlag());
    FilmEditedFlag() = false;
    ASSERT_TRUE(ClickOn(page.cancelButton));
    EXPECT_FALSE(UI::IsDialogOpen());
}

TEST_F(MenuPictures, TheResetNoticeWithItsCampsResults) {
    ArenaTables() = ARENA_TABLES();
    const int colours[5] = {14, 10, 12, 13, 11};
    std::copy(colours, colours + 5, ActiveSideColours());
    // Camps 1 and 2 get no words, so the notice is drawn with two camps filled out of the four
    // defined.
    for (int camp : {0, 3}) {
        std::int32_t words[ARENA_TABLES::kCampWords];
        // Gives each word its own number: word 2 is 2 for camp 0 and 32 for camp 3, so a mixed-up
        // column would show in the picture.
        for (int w = 0; w < ARENA_TABLES::kCampWords; ++w) words[w] = 10 * camp + w;
        // Has to follow the loop, which writes this word too; for camp 0 the loop could otherwise
        // leave it at 0.
        words[ARENA_TABLES::kCampPresentWord] = 1;
        ArenaTables().SetCampWords(camp, 0, words, ARENA_TABLES::kCampWords);
    }
    CAMP_ALLIANCES::SetNamesLoader(nullptr);  // the data's camp names
    auto& notice = *new UI::GAME_RESET_DIALOG("The arena was reset\nCamp one holds the field");
    EXPECT_TRUE(FrameMatchesGolden("reset-notice"));
    // The picture is already taken, so the global tables and colours can be reset while the notice
    // is still open.
    ArenaTables() = ARENA_TABLES();
    std::fill(ActiveSideColours(), ActiveSideColours() + 5, 0);
    ASSERT_TRUE(ClickOn(notice.okButton));
    EXPECT_FALSE(UI::IsDialogOpen());
}

TEST_F(MenuPictures, TheHelpViewerOverTheFilmMenu) {
    UI::FLIGHT_FILM_DIALOG::OpenCurrentPage();
    // The viewer takes a picture of the screen when it opens, so a frame has to be drawn first.
    DrawFrame();
    // As a screen's help button does it: during the screen's drawing.
    UI::OpenHelpViewer("Dlg_Helps\\Exit_Game.doc", "");
    auto& viewer = *static_cast<UI::HELP_DIALOG*>(UI::TopDialog());
    ASSERT_NE(viewer.screenshot.Picture(), nullptr) << "the screen was captured";
    EXPECT_TRUE(FrameMatchesGolden("help-viewer"));
    ASSERT_TRUE(ClickOn(viewer.closeButton));
    // The viewer lay on top of the film page and did not replace it, so closing it brings that
    // page back.
    EXPECT_EQ(TopName(), "FLIGHT_FILM_COMMENT_DIALOG");
}

TEST_F(MenuPictures, TheChatPageWalked) {
    // Must come before AddPlayer, which reaches the arena through the client's instance.
    NET::VNET::StartClient(library, NET::VNET::OPTIONS());
    NET::REMOTE_PLAYER& ace = AddPlayer(5, "Ace", 0);
    AddPlayer(6, "Bee", 3);
    NET::REMOTE_PLAYER& quiet = AddPlayer(7, "Quiet", 0);
    // The starting state for the gag steps at the end, where two clicks take it from 0 to 1 and
    // back.
    quiet.shown = 0;
    for (const char* text : {"wheels up in five", "tally two bandits low", "splash one"}) {
        NET::EVENT_DLG_CHAT line{&ace, 0, text, nullptr};
        // Sent before the page exists, so the lines have to be kept and shown when the page opens.
        GAME::RECEIVER<NET::EVENT_DLG_CHAT>::Send(line);
    }
    // A known starting range, against which the slider step below is measured.
    UI::ChatRange() = 20000.0f;
    UI::FlightMenuTab() = 0;
    UI::FLIGHT_DIALOG::OpenCurrentPage(0);
    auto& page = *static_cast<UI::FLIGHT_CHAT_DIALOG*>(UI::TopDialog());
    // Drops whatever opening the page has sent, so the later checks see the results of their own
    // step.
    library.sent.clear();
    EXPECT_TRUE(FrameMatchesGolden("chat-page"));
    EXPECT_EQ(page.focused, &page.editInput);

    // Tab moves the focus on from the edit box and back round.
    ASSERT_TRUE(Walk("0 char 9\n1 move 0 0\n"));
    EXPECT_NE(page.focused, &page.editInput);
    UI::CONTROL* first = page.focused;
    // The limit of 40 steps turns a focus ring that never returns into a failed check and not an
    // endless loop.
    for (int i = 0; i < 40 && page.focused != &page.editInput; ++i) ASSERT_TRUE(Walk("0 char 9\n"));
    EXPECT_EQ(page.focused, &page.editInput) << "the ring comes back to the line";
    EXPECT_NE(first, nullptr);

    // A line typed and sent with Enter.
    ASSERT_TRUE(Walk("0 char 104\n1 char 105\n2 char 13\n"));
    EXPECT_EQ(TakeLast(), (std::vector<std::uint8_t>{20, 0, 'h', 'i', 0}));
    EXPECT_STREQ(page.editInput.GetText().c_str(), "");

    // Each channel box sends the filter as it changes.
    for (UI::CONTROL* box :
         {static_cast<UI::CONTROL*>(&page.teamCheck), static_cast<UI::CONTROL*>(&page.squadronCheck),
          static_cast<UI::CONTROL*>(&page.allCheck)}) {
        ASSERT_TRUE(ClickOn(*box));
        const std::vector<std::uint8_t> sent = TakeLast();
        // The size is asserted before the bytes are read, since an empty result would make the
        // indexing invalid.
        ASSERT_EQ(sent.size(), 7u);
        EXPECT_EQ(sent[0], 32);
        // The last byte is compared with the flags as they stand after this click, so a message
        // built before the change would fail.
        EXPECT_EQ(sent[6], static_cast<std::uint8_t>(UI::ChatFilterFlags()));
    }
    // Each box was clicked once; 6 is binary 110, so two of the flags are set at the end.
    EXPECT_EQ(UI::ChatFilterFlags(), 6);

    // The slider: a press at its right end moves it, the text follows, the
    // filter goes when it settles.
    const UI::RECT slot = page.distanceSlider.ScreenRect();
    // Two pixels inside the right edge, so that the press still hits the slider.
    const std::string end =
        std::to_string(slot.right - 2) + " " + std::to_string((slot.top + slot.bottom) / 2);
    ASSERT_TRUE(Walk("0 move " + end + "\n1 press 0\n2 release 0\n"));
    EXPECT_GT(page.distanceSlider.position, 20000);
    EXPECT_EQ(UI::ChatRange(), static_cast<float>(page.distanceSlider.position));
    EXPECT_EQ(TakeLast().size(), 7u);

    // LOCATION and TRANSMIT rows through their lists.
    page.locationCombo.Select(2, 1);
    EXPECT_EQ(UI::FlightChatSettings().messageLineMode, 2);
    page.transmitCombo.Select(2, 1);
    EXPECT_EQ(UI::FlightChatSettings().transmitChannel, 2);
    EXPECT_EQ(TakeLast().size(), 7u);

    // Gag and ungag the Quiet player.
    const int row = page.playersList.FindElemByData(7);
    ASSERT_GE(row, 0);
    page.playersList.Select(row, 1);
    EXPECT_STREQ(page.gagButton.GetText().c_str(), "T1532");
    ASSERT_TRUE(ClickOn(page.gagButton));
    EXPECT_EQ(quiet.shown, 1);
    EXPECT_STREQ(page.gagButton.GetText().c_str(), "T1531");
    ASSERT_TRUE(ClickOn(page.gagButton));
    EXPECT_EQ(quiet.shown, 0);
    EXPECT_TRUE(FrameMatchesGolden("chat-page-walked"));
}

}  // namespace

namespace {

TEST_F(SettingsPictures, TheFlightDataPageWalked) {
    UI::FlightMenuTab() = 5;
    UI::FLIGHT_DIALOG::OpenCurrentPage(0);
    auto* page = dynamic_cast<UI::FLIGHT_DATA_DIALOG*>(UI::TopDialog());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(FrameMatchesGolden("flight-data-page"));
    // List rows and stored values are not the same number: row 1 here is stored as 2, and
    // altimeter row 2 as mode 1, while the display and airspeed rows are stored unchanged.
    ASSERT_TRUE(Choose(page->instruments.places[1], 1));
    ASSERT_TRUE(Choose(page->altimeterType, 2));
    ASSERT_TRUE(Choose(page->onScreenDisplay, 3));
    ASSERT_TRUE(Choose(page->airspeedType, 0));
    // The element type is written out so that each box's address converts to a plain CHECK_BOX
    // pointer, whatever its own type.
    for (const UI::CHECK_BOX* box : std::initializer_list<const UI::CHECK_BOX*>{
             &page->expandedData, &page->fullScreenRadar, &page->metricSystem, &page->instruments.largeSize})
        ASSERT_TRUE(Toggle(*box));
    ASSERT_TRUE(ClickOn(page->okButton));
    EXPECT_FALSE(UI::IsDialogOpen());
    // Read only after OK has closed the page; the second place held 0 at the start and now has a
    // gauge.
    EXPECT_EQ(record.instrumentPlaces[1], 2);
    EXPECT_EQ(record.altimeterMode, 1);
    EXPECT_EQ(record.onScreenDisplay, 3);
    EXPECT_EQ(record.airspeedKind, 0);
    EXPECT_EQ(record.fullScreenRadar, 1);
    EXPECT_EQ(GameConfig().metric, 1);
}

TEST_F(SettingsPictures, TheFilmDataPageAndCancel) {
    UI::FilmMenuTab() = 2;
    UI::FLIGHT_FILM_DIALOG::OpenCurrentPage();
    auto* page = dynamic_cast<UI::FLIGHT_FILM_DATA_DIALOG*>(UI::TopDialog());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(FrameMatchesGolden("film-data-page"));
    ASSERT_TRUE(Choose(page->altimeterType, 1));
    for (const UI::CHECK_BOX* box : std::initializer_list<const UI::CHECK_BOX*>{
             &page->playerName, &page->planeType, &page->team, &page->distance, &page->highlightAirfields,
             &page->instruments.fullScreenAnalog})
        ASSERT_TRUE(Toggle(*box));
    // Ticking the full-screen analog box greys out the gauge places, and that shows at once,
    // without OK.
    EXPECT_EQ(page->instruments.places[0].enabled, 0);
    // Copied after the choices but before Cancel, so the comparison at the end shows that Cancel
    // itself leaves the record's altimeter mode alone.
    const PILOT_FILE before = record;
    ASSERT_TRUE(ClickOn(page->cancelButton));
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(MISSION_LOOP::RequestedTags(), 0x300u);
    EXPECT_EQ(UI::FlightPageSettings().filmAltimeterMode, 2);
    EXPECT_EQ(record.altimeterMode, before.altimeterMode);
}

TEST_F(SettingsPictures, TheTagsPageWalked) {
    UI::FlightMenuTab() = 4;
    UI::FLIGHT_DIALOG::OpenCurrentPage(0);
    auto* page = dynamic_cast<UI::FLIGHT_TAGS_DIALOG*>(UI::TopDialog());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(FrameMatchesGolden("tags-page"));
    for (const UI::CHECK_BOX* box : std::initializer_list<const UI::CHECK_BOX*>{
             &page->playerName, &page->rank, &page->planeType, &page->team, &page->squadron, &page->aces,
             &page->distance, &page->targetBrackets})
        ASSERT_TRUE(Toggle(*box));
    // Leaves by a tab, not by OK, to show that changing tabs stores the page's boxes too.
    ASSERT_TRUE(ClickOn(page->visAidsButton));
    EXPECT_EQ(TopName(), "VISUAL_AIDS_DIALOG") << "a tab applies the page and opens its own";
    // 0xE5 is binary 11100101, so bits 0, 2, 5, 6 and 7 are requested after the eight toggles.
    EXPECT_EQ(MISSION_LOOP::RequestedTags(), 0xE5u);
    // The target brackets are kept in the page settings, apart from the tag bits.
    EXPECT_EQ(UI::FlightPageSettings().targetBracketsShown, 0);
}

TEST_F(SettingsPictures, TheVisualAidsPageWithAColourListOpen) {
    UI::FlightMenuTab() = 3;
    UI::FLIGHT_DIALOG::OpenCurrentPage(0);
    auto* page = dynamic_cast<UI::VISUAL_AIDS_DIALOG*>(UI::TopDialog());
    ASSERT_NE(page, nullptr);
    // The set is chosen first because the colour choices after it belong to that set; in another
    // order they would land in a different one.
    ASSERT_TRUE(Choose(page->setNumber, 2));
    ASSERT_TRUE(Choose(page->hudColors, 3));
    ASSERT_TRUE(Choose(page->damageScreenColors, 1));
    ASSERT_TRUE(Toggle(page->highlightAirfields));
    ASSERT_TRUE(ClickOn(page->crossColors));
    EXPECT_TRUE(page->crossColors.IsOpen());
    EXPECT_TRUE(FrameMatchesGolden("visual-aids-colours"));
    // The list was left open for the picture; a second click closes it, so the next click reaches
    // OK and not the list.
    ASSERT_TRUE(ClickOn(page->crossColors));
    ASSERT_TRUE(ClickOn(page->okButton));
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(GameConfig().colourScheme, 2);
    // The choices went into set 2, and the 15 in set 0 shows that the other set kept its colour.
    EXPECT_EQ(GameConfig().colourSchemes[2][0], 3);
    EXPECT_EQ(GameConfig().colourSchemes[2][2], 1);
    EXPECT_EQ(GameConfig().colourSchemes[0][0], 15);
}

}  // namespace

namespace {

// The missions page over a camp list of the pilot's camp 2, the form set to
// a destination mission (an area to cover, a factory to reach).
class MissionsPictures : public SettingsPictures {
protected:
    // Builds on the settings fixture's record, adding a side and a name, and starts the form from
    // a clean state before choosing the destination kind.
    void SetUp() override {
        SettingsPictures::SetUp();
        if (IsSkipped())
            return;
        record.side = 2;
        std::strcpy(record.name.data(), "Ace");
        UI::MISSION_FORM::FormState() = UI::MISSION_FORM::FORM_STATE();
        UI::MISSION_FORM::FormState().destinationKind = 10;
        // Fixes the camp at 2 for the mission list. The hook is global, so TearDown takes it out
        // again before the base fixtures are torn down.
        UI::DYNAMIC_MISSIONS::SetPilotCamp([](int* camp) {
            *camp = 2;
            return true;
        });
    }
    void TearDown() override {
        UI::DYNAMIC_MISSIONS::SetPilotCamp(nullptr);
        UI::MISSION_FORM::FormState() = UI::MISSION_FORM::FORM_STATE();
        SettingsPictures::TearDown();
    }
    ::testing::AssertionResult Type(UI::CONTROL& box, const std::string& text) {
        // Characters go to the focused control, so the box takes the focus first. Text already in
        // it is not cleared here.
        box.GetDialog()->SetFocus(&box);
        std::string script;
        int frame = 0;
        // Puts one character in each frame, counted from 0: "hi" becomes "0 char 104" and "1 char
        // 105".
        for (char c : text) script += std::to_string(frame++) + " char " + std::to_string(int(c)) + "\n";
        return Walk(script);
    }
};

TEST_F(MissionsPictures, ThePageWithBothListsAndTheNoticeWalked) {
    UI::FlightMenuTab() = UI::FLIGHT_FULL_MISSIONS_DIALOG::kOwnTab;
    // Opened with 1 so that the mission list exists before the event below is sent to it.
    UI::FLIGHT_DIALOG::OpenCurrentPage(1);
    auto* page = dynamic_cast<UI::FLIGHT_FULL_MISSIONS_DIALOG*>(UI::TopDialog());
    ASSERT_NE(page, nullptr);
    NET::EVENT_DYNAMIC_MISSIONS list;
    list.full = 0;
    list.missions = {{"Attack the bridge at 12,K (Ace)", 1, 1},
                     {"Attack the depot at 30,AB (Bee)", 1, 2},
                     {"Cover the airbase at 5,C (Cat)", 2, 3},
                     {"Escort the convoy over 8,D to the town at 9,E (Dog)", 2, 4}};
    GAME::RECEIVER<NET::EVENT_DYNAMIC_MISSIONS>::Send(list);
    auto& form = *page->newMission;
    // Both squares are filled in by call for the picture; typing and the spin buttons get their
    // own steps later.
    form.row.SetText("12");
    form.column.SetText("K");
    form.destinationRow.SetText("20");
    form.destinationColumn.SetText("AC");
    EXPECT_TRUE(FrameMatchesGolden("missions-page"));

    // Every combo chosen by the mouse; the object kind last, back to the area.
    ASSERT_TRUE(Choose(form.type, 1));
    // The second row is stored as mission type 2, so row and stored type are one apart.
    EXPECT_EQ(UI::MISSION_FORM::FormState().missionType, 2);
    // Some rows of this list can't be chosen, and Choose would fail on one, so the list itself is
    // asked for the first that can.
    ASSERT_TRUE(Choose(form.camp, form.camp.list->FindFirstSelectable()));
    ASSERT_TRUE(Choose(form.type, 0));
    ASSERT_TRUE(Choose(form.destinationObject, 2));
    EXPECT_EQ(UI::MISSION_FORM::FormState().destinationKind, 11);
    ASSERT_TRUE(Choose(form.destinationCamp, 1));
    ASSERT_TRUE(Choose(form.object, 1));
    EXPECT_EQ(UI::MISSION_FORM::FormState().objectKind, 1);
    // The boxes by their keys and by their spin buttons.
    form.row.SetText("");
    // Type adds to what is there, so the box was emptied first; the 7 then gives 7 + 10 = 17 with
    // the spin below.
    ASSERT_TRUE(Type(form.row, "7"));
    EXPECT_EQ(std::string(form.row.GetText().c_str()), "7");
    ASSERT_TRUE(ClickOn(*form.spins[0]));  // the row's +10
    EXPECT_EQ(std::string(form.row.GetText().c_str()), "17");
    ASSERT_TRUE(ClickOn(*form.spins[5]));  // the column's +1
    EXPECT_EQ(std::string(form.column.GetText().c_str()), "L");
    ASSERT_TRUE(ClickOn(*form.spins[9]));   // the destination row's +1
    // Columns count A to Z as 1 to 26 and go on with AA as 27. An empty box counts as 1, so 1 + 26
    // = 27 gives AA.
    ASSERT_TRUE(ClickOn(*form.spins[12]));  // the destination column's +26, from 1: the
    EXPECT_EQ(std::string(form.destinationColumn.GetText().c_str()), "AA");  // attack emptied it

    // A row of letters: Create opens the notice, a key and a click close it.
    form.row.SetText("Q");
    // Q is no row number, so Create opens the notice and leaves the missions page underneath.
    ASSERT_TRUE(ClickOn(form.create));
    ASSERT_EQ(TopName(), "NEW_MISSION_ERROR_DIALOG");
    EXPECT_TRUE(FrameMatchesGolden("new-mission-notice"));
    ASSERT_TRUE(Walk("0 key 57\n1 keyup 57\n"));
    ASSERT_EQ(TopName(), "FLIGHT_FULL_MISSIONS_DIALOG");
    ASSERT_TRUE(ClickOn(form.create));
    ASSERT_EQ(TopName(), "NEW_MISSION_ERROR_DIALOG");
    // A press at a bare point, not aimed at a button, is enough to close the notice.
    ASSERT_TRUE(Walk("0 move 20 20\n1 press 0\n2 release 0\n"));
    EXPECT_EQ(TopName(), "FLIGHT_FULL_MISSIONS_DIALOG");
    // The focus is back in the box with the wrong entry, ready for the correction.
    EXPECT_EQ(form.row.hasFocus, 1);

    // Offline a valid square adds the line to the page.
    form.row.SetText("3");
    ASSERT_TRUE(ClickOn(form.create));
    // The fixture's list had put two lines here, and the one from Create makes three.
    EXPECT_EQ(page->defensive.missions.Count(), 3);
}

}  // namespace
