// The in-flight menus as the player sees them, drawn headless on OpenGL and
// compared with their goldens: both frames on a stand-in page, and the
// chat page online with fixture lines, players and a gagged player, walked
// through by the input script (Tab through the controls, a line typed and
// sent, the channel boxes, the range slider, the LOCATION and TRANSMIT
// rows, gag and ungag), the sends and settings checked after each step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog_stack.h"
#include "hq/frames/hq_globals.h"
#include "inflight/chat/flight_chat_dialog.h"
#include "inflight/menu/flight_dialog.h"
#include "mission/testing/fake_pilot_records.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "testing/fresh_process.h"
#include "ui/chat/chat_accumulator.h"
#include "ui/missions/dynamic_missions.h"
#include "ui/screen_session.h"
#include "ui/testing/numbered_texts.h"
#include "ui/testing/screen_fixture.h"

namespace {

// The renderer's frames stop reaching the read-back once a screen test of the
// same process has ended: each runs alone.
OXLIN_FRESH_PROCESS("MenuPictures.*");

class MenuPictures : public UI_TESTING::SCREEN_FIXTURE {
protected:
    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        if (IsSkipped())
            return;
        UI_TESTING::UseNumberedTexts();
        goldens.goldenFolder = OXLIN_INFLIGHT_GOLDENS;
        goldens.failureFolder = OXLIN_INFLIGHT_GOLDEN_FAILURES;
        goldens.width = 400;
        goldens.height = 300;
        UI::ResetHqGlobals();
        UI::FlightMenuTab() = -1;
        UI::FilmMenuTab() = -1;
        UI::FlightChatSettings() = UI::FLIGHT_CHAT_SETTINGS();
        UI::ChatMessages().Clear();
        pilot.side = 0;
        pilots.currentPilot = [this] { return &pilot; };
        SetCurrentGameDef(GAME_DEF_TESTING::ReadLines({"[Main]", "Camps = 0-3"}));
    }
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
    static std::string TopName() { return UI::TopDialog() != nullptr ? UI::TopDialog()->name.c_str() : ""; }
    static std::string At(const UI::CONTROL& control) {
        const UI::RECT r = control.ScreenRect();
        return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
    }
    ::testing::AssertionResult ClickOn(const UI::CONTROL& control) {
        const std::string at = At(control);
        return Walk("0 move " + at + "\n1 press 0\n2 release 0\n3 move " + at + "\n");
    }
    NET::REMOTE_PLAYER& AddPlayer(std::int32_t id, const char* name, int camp) {
        auto player = std::make_unique<NET::REMOTE_PLAYER>();
        player->clientId = id;
        player->name = name;
        player->camp = camp;
        return NET::VNET::Instance()->Arena().players.Insert(std::move(player));
    }
    std::vector<std::uint8_t> TakeLast() {
        std::vector<std::uint8_t> last =
            library.sent.empty() ? std::vector<std::uint8_t>() : library.sent.back().bytes;
        library.sent.clear();
        return last;
    }

    GAME_DEF_TESTING::DEFINITION_WORLD definitions;
    PILOT_CHOICE pilot;
    GAME_TESTING::FAKE_PILOT_RECORDS pilots;
    GAME_TESTING::SCOPED_INTERFACE<PILOT_RECORDS> pilotScope{pilots};
    NET_TESTING::FAKE_LIBRARY library;
};

TEST_F(MenuPictures, TheFlightFrameOnAStandInPage) {
    UI::FlightMenuTab() = 6;
    UI::FLIGHT_DIALOG::OpenCurrentPage(1);
    ASSERT_EQ(TopName(), "FLIGHT_INFO_DIALOG");
    EXPECT_TRUE(FrameMatchesGolden("flight-frame"));
    ASSERT_TRUE(ClickOn(static_cast<UI::FLIGHT_DIALOG*>(UI::TopDialog())->missionsButton));
    EXPECT_EQ(TopName(), "FLIGHT_FULL_MISSIONS_DIALOG");
    ASSERT_TRUE(ClickOn(static_cast<UI::FLIGHT_DIALOG*>(UI::TopDialog())->infoButton));
    EXPECT_EQ(TopName(), "FLIGHT_INFO_DIALOG");
    ASSERT_TRUE(ClickOn(static_cast<UI::FLIGHT_DIALOG*>(UI::TopDialog())->chatButton));
    EXPECT_EQ(TopName(), "FLIGHT_INFO_DIALOG") << "offline no chat";
    ASSERT_TRUE(ClickOn(static_cast<UI::FLIGHT_DIALOG*>(UI::TopDialog())->cancelButton));
    EXPECT_FALSE(UI::IsDialogOpen());
}

TEST_F(MenuPictures, TheFilmFrameOnAStandInPage) {
    UI::FLIGHT_FILM_DIALOG::OpenCurrentPage();
    ASSERT_EQ(TopName(), "FLIGHT_FILM_COMMENT_DIALOG");
    EXPECT_TRUE(FrameMatchesGolden("film-frame"));
    ASSERT_TRUE(ClickOn(static_cast<UI::FLIGHT_FILM_DIALOG*>(UI::TopDialog())->flightDataButton));
    EXPECT_EQ(TopName(), "FLIGHT_FILM_DATA_DIALOG");
    ASSERT_TRUE(ClickOn(static_cast<UI::FLIGHT_FILM_DIALOG*>(UI::TopDialog())->okButton));
    EXPECT_FALSE(UI::IsDialogOpen());
}

TEST_F(MenuPictures, TheChatPageWalked) {
    NET::VNET::StartClient(library, NET::VNET::OPTIONS());
    NET::REMOTE_PLAYER& ace = AddPlayer(5, "Ace", 0);
    AddPlayer(6, "Bee", 3);
    NET::REMOTE_PLAYER& quiet = AddPlayer(7, "Quiet", 0);
    quiet.shown = 0;
    for (const char* text : {"wheels up in five", "tally two bandits low", "splash one"}) {
        NET::EVENT_DLG_CHAT line{&ace, 0, text, nullptr};
        GAME::RECEIVER<NET::EVENT_DLG_CHAT>::Send(line);
    }
    UI::ChatRange() = 20000.0f;
    UI::FlightMenuTab() = 0;
    UI::FLIGHT_DIALOG::OpenCurrentPage(0);
    auto& page = *static_cast<UI::FLIGHT_CHAT_DIALOG*>(UI::TopDialog());
    library.sent.clear();
    EXPECT_TRUE(FrameMatchesGolden("chat-page"));
    EXPECT_EQ(page.focused, &page.editInput);

    // Tab moves the focus on from the edit box and back round.
    ASSERT_TRUE(Walk("0 char 9\n1 move 0 0\n"));
    EXPECT_NE(page.focused, &page.editInput);
    UI::CONTROL* first = page.focused;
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
        ASSERT_EQ(sent.size(), 7u);
        EXPECT_EQ(sent[0], 32);
        EXPECT_EQ(sent[6], static_cast<std::uint8_t>(UI::ChatFilterFlags()));
    }
    EXPECT_EQ(UI::ChatFilterFlags(), 6);

    // The slider: a press at its right end moves it, the text follows, the
    // filter goes when it settles.
    const UI::RECT slot = page.distanceSlider.ScreenRect();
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
