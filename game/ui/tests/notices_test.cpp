/*
 * Sends ban and mission shut-down events through the receivers' static Send and checks what the
 * player is then shown. A ban has to replace the open dialogs with one timed notice, while a
 * shut-down goes into a single shared info object that is created on entry to the arena and
 * destroyed at the game's end. The last test adds a game client that has kept a shut-down, which
 * the box screens raise again. Session, dialog stack and info object are shared by the whole
 * process, so each test must leave them empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/game_texts.h"
#include "net/client/arena_events.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "ui/boxes/wait_boxes.h"
#include "ui/game_box_screens.h"
#include "ui/screen_session.h"
#include "ui/screens/mission_shut_down_info.h"
#include "ui/screens/spesial_can_banned_dialogs.h"
#include "ui/testing/numbered_texts.h"
#include "ui/tests/built_texts_fixture.h"

namespace {

// The built game data mounted, its texts numbered, the session fresh.
class Notices : public UI_TESTS::BUILT_TEXTS {
protected:
    void SetUp() override {
        BUILT_TEXTS::SetUp();
        // Texts now read as their number and arguments, such as "T1650 1 30", so the expectations
        // don't hang on the wording.
        UI_TESTING::UseNumberedTexts();
    }
    void TearDown() override {
        // The info object outlives the dialogs, and the next test may expect it to be null.
        UI::DestroyShutDownInfo();
        BUILT_TEXTS::TearDown();
    }
};

// A screen of the headquarters' kind: it mixes in the counting ban notice.
class HQ_LIKE_SCREEN : public UI::DIALOG, public UI::SPESIAL_CAN_BANNED_DIALOGS {
public:
    HQ_LIKE_SCREEN() : DIALOG(UI::RECT{0, 0, 799, 599}) {}
};

TEST_F(Notices, ABanClosesTheScreensAndCountsItsLengthInTheNotice) {
    struct CASE {
        std::int32_t seconds;
        std::string notice;
    };
    // 90 seconds splits into 1 minute 30 and 45 has no minute part, so it takes the other text.
    // 120 still gives both numbers, 2 and 0, and a length of 0 has a text without a number.
    const CASE cases[] = {
        {90, GAME::FillGameText(1650, {1, 30}).c_str()},
        {45, GAME::FillGameText(1651, {45}).c_str()},
        {0, GAME::GameText(290)},
        {120, GAME::FillGameText(1650, {2, 0}).c_str()},
    };
    // The expected notices come from FillGameText itself, so one is pinned to a literal first.
    ASSERT_EQ(cases[0].notice, "T1650 1 30");
    UI_TESTING::RECORDING_HOST host;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.seconds);
        UI::ResetScreenSession();
        new HQ_LIKE_SCREEN();
        new UI::DIALOG(UI::RECT{100, 100, 200, 200});
        NET::EVENT_BANNED_PLAYER ban{c.seconds};
        GAME::RECEIVER<NET::EVENT_BANNED_PLAYER>::Send(ban);
        EXPECT_EQ(UI::ScreenSession().screenExitCode, 2);
        // Both dialogs opened above are gone and the notice stands alone.
        ASSERT_EQ(UI::DialogStack().Count(), 1);
        auto* box = dynamic_cast<UI::SECOND_CANCEL_DIALOG*>(UI::TopDialog());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(std::string(box->firstText.c_str()), c.notice);
        EXPECT_STREQ(box->secondText.c_str(), "");
        EXPECT_EQ(box->timeout, 20000);
        EXPECT_EQ(box->counterLine, 1);
        // The notice would otherwise be counted in the next case's stack.
        UI::CloseAllDialogs();
    }
}

TEST_F(Notices, TheShutDownInfoKeepsTheLastAnnouncementUntilTheNextEntry) {
    EXPECT_EQ(UI::ShutDownInfo(), nullptr);
    // With no info object yet, the event finds no receiver and ShutDownText still answers with an
    // empty string.
    NET::EVENT_MISSION_SHUT_DOWN before{187, ""};
    GAME::RECEIVER<NET::EVENT_MISSION_SHUT_DOWN>::Send(before);
    EXPECT_STREQ(UI::ShutDownText(), "");

    UI::MISSION_SHUT_DOWN_INFO& info = UI::ShutDownInfoForArena();
    NET::EVENT_MISSION_SHUT_DOWN first{187, ""};
    NET::EVENT_MISSION_SHUT_DOWN second{143, "Blue"};
    GAME::RECEIVER<NET::EVENT_MISSION_SHUT_DOWN>::Send(first);
    EXPECT_STREQ(UI::ShutDownText(), "T187");
    GAME::RECEIVER<NET::EVENT_MISSION_SHUT_DOWN>::Send(second);
    EXPECT_STREQ(UI::ShutDownText(), "T143 Blue");

    // The next entry keeps the instance and empties its text.
    EXPECT_EQ(&UI::ShutDownInfoForArena(), &info);
    EXPECT_STREQ(UI::ShutDownText(), "");

    // The floor's screens destroy it at the game's end; later events find no one.
    UI::GAME_BOX_SCREENS screens;
    screens.DestroyShutDownInfo();
    EXPECT_EQ(UI::ShutDownInfo(), nullptr);
    GAME::RECEIVER<NET::EVENT_MISSION_SHUT_DOWN>::Send(first);
    EXPECT_STREQ(UI::ShutDownText(), "");
}

// The shut-down the game client kept since the join reaches the receivers
// once more when the arena's screens open, then is forgotten.
TEST_F(Notices, TheKeptShutDownIsRaisedOnceWhenTheArenasScreensOpen) {
    UI::GAME_BOX_SCREENS screens;
    screens.RaiseStoredShutDown();  // no client: nothing
    NET_TESTING::FAKE_LIBRARY library;
    NET::VNET* client = NET::VNET::StartClient(library, NET::VNET::OPTIONS());
    UI::ShutDownInfoForArena();
    screens.RaiseStoredShutDown();
    EXPECT_STREQ(UI::ShutDownText(), "") << "none kept";

    client->Arena().shutDownText = 143;
    client->Arena().shutDownArgument = "Blue";
    screens.RaiseStoredShutDown();
    EXPECT_STREQ(UI::ShutDownText(), "T143 Blue");
    EXPECT_EQ(client->Arena().shutDownText, 0);
    // Entering again empties the text, so a second raise would show up here.
    UI::ShutDownInfoForArena();
    screens.RaiseStoredShutDown();
    EXPECT_STREQ(UI::ShutDownText(), "") << "raised once";
    // Stopped while the library it was started with still exists.
    NET::VNET::StopClient();
}

}  // namespace
