/*
 * Drives the arena and HQ frames in code, with no picture drawn, and checks what the player's
 * choices lead to. A test sets up the pilot, world and connection, opens a page with new, then
 * clicks a button or raises a network or world event. The results are read from the dialog stack,
 * the messages recorded in library.sent and the screen session's exit code. Opening a page can
 * send messages by itself, so the recorded list is cleared where only the later ones matter. Page
 * pointers must be fetched again after a click that replaces the page.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/testing/scoped_interface.h"
#include "hq/arming/plane_hq_dialog.h"
#include "hq/chat/hq_chat_dialog.h"
#include "hq/frames/art_hq_dialog.h"
#include "hq/frames/art_mn_dialog.h"
#include "hq/frames/gag_notice.h"
#include "hq/frames/hq_globals.h"
#include "hq/hq_screens.h"
#include "hq/maps/map_mn_dialog.h"
#include "hq/tests/hq_fixture.h"
#include "net/testing/fake_network_client.h"
#include "preferences/video_restart.h"
#include "ui/boxes/exit_game_dialog.h"

namespace {

using HQ_TESTING::HeldCalendar;

class Frames : public HQ_TESTING::HQ_FIXTURE {
protected:
    // Gives an empty string when no dialog is open, so a comparison with a page name fails instead
    // of dereferencing null.
    std::string TopName() const { return UI::TopDialog() != nullptr ? UI::TopDialog()->name.c_str() : ""; }
    // Raises the event through its ring, as the game client does.
    template <class E>
    static void Raise(E event) {
        GAME::RECEIVER<E>::Send(event);
    }
};

TEST_F(Frames, ArenaFlySendsTheCampAndTheMissionsRequestAndEntersTheArmingPage) {
    Connect();
    pilot.side = 3;
    new UI::MAP_MN_DIALOG(0, 0);
    // Opening the map has already sent code 46, which is why the list is cleared before FLY is
    // clicked.
    EXPECT_EQ(SentCodes(), "46 ");
    auto* map = static_cast<UI::ART_MN_DIALOG*>(UI::TopDialog());
    EXPECT_EQ(map->strategicButton.enabled, 0) << "its own tab";
    EXPECT_EQ(map->flyButton.enabled, 1);
    library.sent.clear();
    Click(map->flyButton);
    EXPECT_EQ(SentWith(68), (std::vector<std::uint8_t>{68, 3, 0}));
    // SentCodes writes each code followed by a space, so "68 " takes three characters. Finding
    // "102" exactly three further on proves that it is the very next message after the camp.
    EXPECT_EQ(SentCodes().find("102"), SentCodes().find("68 ") + 3);
    ASSERT_EQ(TopName(), "PLANE_HQ_DIALOG");
    auto* arming = static_cast<UI::ART_HQ_DIALOG*>(UI::TopDialog());
    EXPECT_EQ(arming->changePlanesButton.enabled, 0);
    const UI::RECT fly = arming->flyButton.ScreenRect();
    // Entering the HQ also moves the mouse to the centre of the new page's FLY button.
    EXPECT_EQ(host.mouseX, (fly.left + fly.right) / 2);
    EXPECT_EQ(host.mouseY, (fly.top + fly.bottom) / 2);
    EXPECT_EQ(UI::DialogStack().Count(), 1) << "the arena page closed";
}

TEST_F(Frames, AnotherArenaFrameSendsNoSecondMissionsRequestWhileTheListExists) {
    Connect();
    new UI::MAP_MN_DIALOG(1, 1);
    new UI::MAP_MN_DIALOG(0, 0);
    // One frame alone sends 46, as the test above shows. Here two frames are opened and 46 still
    // appears once.
    EXPECT_EQ(SentCodes(), "46 61 ") << "the entering map asks for the last camp";
    ASSERT_NE(UI::DynamicMissions(), nullptr);
}

// Each pass leaves the arena once: the first gets the player index after 3 s, the second never
// gets it and has to run into the time limit.
TEST_F(Frames, OnlineArenaBackWaitsForThePlayerIndexOrTenSeconds) {
    for (const bool answered : {true, false}) {
        Connect();
        new UI::MAP_MN_DIALOG(0, 0);
        auto* page = static_cast<UI::ART_MN_DIALOG*>(UI::TopDialog());
        library.sent.clear();
        Click(page->backButton);
        EXPECT_EQ(SentCodes(), "64 ");
        // While the leave is pending the page stays on the stack but is disabled, and the exit
        // code is already set.
        EXPECT_EQ(page->enabled, 0);
        EXPECT_EQ(UI::ScreenSession().screenExitCode, 2);
        host.gameTime += 3000;
        if (answered)
            Raise(NET::EVENT_TAKE_PLAYER_INDEX{});
        UI::ProcessDialogs();
        EXPECT_EQ(UI::IsDialogOpen(), !answered) << "after 3 s";
        // 3000 + 7001 = 10001 ms since the click, just past the ten seconds. In the answered pass
        // the page is closed by then and must stay so.
        host.gameTime += 7001;
        UI::ProcessDialogs();
        EXPECT_FALSE(UI::IsDialogOpen()) << "after 10 s";
        EXPECT_EQ(CurrentGameDef(), nullptr) << "the left arena's definition is freed";
        NET::VNET::StopClient();
        // Leaving freed the definition, so the next pass, and the offline part after the loop,
        // need a new one. The client is stopped first for the same reason: each Connect starts
        // afresh and the last part runs offline.
        Define({});
    }
    // Offline BACK closes at once.
    new UI::MAP_MN_DIALOG(0, 0);
    Click(static_cast<UI::ART_MN_DIALOG*>(UI::TopDialog())->backButton);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(CurrentGameDef(), nullptr);
}

TEST_F(Frames, ThePlayerIndexWithoutALeaveChangesNothing) {
    new UI::MAP_MN_DIALOG(0, 0);
    Raise(NET::EVENT_TAKE_PLAYER_INDEX{});
    UI::ProcessDialogs();
    EXPECT_TRUE(UI::IsDialogOpen());
    // A frame closed without BACK keeps the arena's definition.
    UI::CloseAllDialogs();
    // Only a leave through BACK frees the definition; closing the dialogs directly does not.
    EXPECT_NE(CurrentGameDef(), nullptr);
}

TEST_F(Frames, TheMissionsTabFollowsNeedDialogOfflineAndHidesOnline) {
    // Offline the tab is visible in both cases and NeedDialog decides only whether it is enabled;
    // online it is hidden even with NeedDialog = 1. The online case has to stay last, because the
    // loop does not disconnect after it.
    const struct {
        std::vector<std::string> lines;
        bool online;
        int visible, enabled;
    } cases[] = {
        {{"[ExtraParams]", "NeedDialog = 1"}, false, 1, 1},
        {{}, false, 1, 0},
        {{"[ExtraParams]", "NeedDialog = 1"}, true, 0, 0},
    };
    for (const auto& c : cases) {
        Define(c.lines);
        if (c.online)
            Connect();
        auto* page = new UI::MAP_MN_DIALOG(0, 0);
        EXPECT_EQ(page->missionsButton.visible, c.visible);
        EXPECT_EQ(page->missionsButton.enabled, c.enabled);
        EXPECT_EQ(page->chatButton.enabled, c.online ? 1 : 0);
        UI::CloseAllDialogs();
    }
}

TEST_F(Frames, ArenaFlyWaitsForACampAndADeletedAirfieldIsForgotten) {
    auto* page = new UI::MAP_MN_DIALOG(0, 0);
    pilot.side = -1;
    // The side is written straight into the pilot record, so the controls are refreshed by hand. A
    // side of -1 means no camp chosen.
    page->UpdateCampControls();
    EXPECT_EQ(page->flyButton.enabled, 0);
    EXPECT_EQ(page->insignia.currentCamp, -1);
    pilot.side = 2;
    page->UpdateCampControls();
    EXPECT_EQ(page->flyButton.enabled, 1);
    EXPECT_EQ(page->insignia.currentCamp, 2);
    UI::SetSelectedAirfield(7);
    // Deleting airfield 5 must leave the selected 7 alone; only the deletion of 7 itself resets
    // the selection to -1.
    Raise(EVENT_DELETE_AIRFIELD{5});
    EXPECT_EQ(UI::SelectedAirfieldId(), 7);
    Raise(EVENT_DELETE_AIRFIELD{7});
    EXPECT_EQ(UI::SelectedAirfieldId(), -1);
}

TEST_F(Frames, HqBackOnlineLocksTheOtherCampsAndReopensTheArena) {
    Connect();
    pilot.side = 2;
    HeldCalendar() = 2000000;
    new UI::PLANE_HQ_DIALOG(0);
    library.sent.clear();
    Click(static_cast<UI::ART_HQ_DIALOG*>(UI::TopDialog())->backButton);
    // The entry at index 2, the pilot's own camp, stays 0, while the other four take the held
    // calendar's value.
    const std::array<std::uint32_t, 5> locks = {2000000, 2000000, 0, 2000000, 2000000};
    EXPECT_EQ(UI::CampLockTimes(), locks);
    // Going back sends the same message as FLY in the arena, with 255 in the byte that held the
    // camp there. It goes out before the reopened arena map sends its 46.
    EXPECT_EQ(SentWith(68), (std::vector<std::uint8_t>{68, 255, 0}));
    EXPECT_EQ(SentCodes(), "68 46 ");
    EXPECT_EQ(TopName(), "MAP_MN_DIALOG");
    EXPECT_EQ(UI::DialogStack().Count(), 1);
}

TEST_F(Frames, OnlineTheHqFlyWaitsForTheServersCounts) {
    NET::VNET& client = Connect();
    pilot.side = 0;
    pilot.planes[0] = 0;
    auto* page = new UI::PLANE_HQ_DIALOG(1);
    EXPECT_EQ(SentCodes(), "58 32 102 ");
    // Until the limits arrive the button shows its bare text without a plane name and cannot be
    // pressed, although the pilot already has plane 0.
    EXPECT_EQ(page->flyButton.text, "T1569");
    EXPECT_EQ(page->flyButton.enabled, 0);
    EXPECT_EQ(UI::SelectedAirfieldId(), 7);
    NET::EVENT_PLANE_ID_LIMIT limits;
    limits.limits = {{10, 0}};
    Raise(limits);
    EXPECT_EQ(page->flyButton.text, "T1569 P-51D");
    EXPECT_EQ(page->flyButton.enabled, 1);
    EXPECT_EQ(pilot.planes[0], 0);
    // The arena's flag is changed before the event is raised, so that the page finds the new value
    // when it handles the event.
    client.Arena().arenaUsable = 0;
    Raise(NET::EVENT_CHANGE_DISABLE_CURRENT_ARENA{true});
    EXPECT_EQ(page->flyButton.enabled, 0);
}

TEST_F(Frames, HqFlyClosesThePageForTheTakeOff) {
    pilot.side = 0;
    auto* page = new UI::PLANE_HQ_DIALOG(1);
    // The 3D view's busy and build passes.
    page->model.OnIdle(-1, -1);
    page->model.OnIdle(-1, -1);
    EXPECT_EQ(page->flyButton.text, "T1569 P-51D");
    EXPECT_EQ(page->chatButton.enabled, 0) << "offline";
    EXPECT_EQ(page->scoresButton.enabled, 0);
    Click(page->flyButton);
    EXPECT_FALSE(UI::IsDialogOpen());
    // Taking off ends the screen with code 0, whereas BACK from the arena gives 2.
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
    EXPECT_EQ(pilot.planes[0], 0);
}

TEST_F(Frames, TheHqPagesReplaceEachOtherKeepingTheChoices) {
    pilot.side = 0;
    auto* page = new UI::PLANE_HQ_DIALOG(1);
    page->model.OnIdle(-1, -1);
    page->model.OnIdle(-1, -1);
    auto* frame = static_cast<UI::ART_HQ_DIALOG*>(UI::TopDialog());
    // With this camp the page picks airfield 7 by itself, as the capture test below shows.
    // Choosing 5 therefore tells a kept choice from one made anew.
    UI::SetSelectedAirfield(5);
    Click(frame->mapButton);
    EXPECT_EQ(TopName(), "MAP_HQ_DIALOG");
    // The click replaced the page, so the earlier pointers must not be used any more.
    frame = static_cast<UI::ART_HQ_DIALOG*>(UI::TopDialog());
    EXPECT_EQ(frame->mapButton.enabled, 0);
    EXPECT_EQ(UI::SelectedAirfieldId(), 5) << "kept";
    EXPECT_EQ(frame->flyButton.text, "T1569 P-51D");
    EXPECT_EQ(UI::DialogStack().Count(), 1);
}

TEST_F(Frames, TheCapturedAirfieldIsReplacedAndFlyRecomputed) {
    pilot.side = 0;
    auto* page = new UI::PLANE_HQ_DIALOG(1);
    ASSERT_EQ(UI::SelectedAirfieldId(), 7);
    // The world is changed first and the event raised afterwards, since the replacement is sought
    // among the airfields as they then stand. Camp 0 still holds 5, which takes the place of 7.
    world.airfields[0].camp = 3;
    Raise(UI::EVENT_LOBBY_CAPTURE_SCENE{0, 3});
    EXPECT_EQ(UI::SelectedAirfieldId(), 5);
    EXPECT_EQ(page->flyButton.enabled, 1);
    // The last airfield of the camp lost: none, and FLY disabled.
    world.airfields = {{5, 3, 0, 1, 1, 4}};
    world.sceneAirfields = {5};
    Raise(UI::EVENT_LOBBY_CAPTURE_SCENE{0, 3});
    EXPECT_EQ(UI::SelectedAirfieldId(), -1);
    EXPECT_EQ(page->flyButton.enabled, 0);
}

TEST_F(Frames, GagNoticesSplitTheTimeIntoMinutesAndSeconds) {
    const struct {
        int seconds;
        // 130 s gives 2 minutes and 10 seconds. Below a minute another text carries the seconds
        // alone, zero and negative times share a third, and 3600 s stays 60 minutes because there
        // is no split into hours.
        const char* text;
    } cases[] = {{0, "T1655"}, {-5, "T1655"}, {45, "T1653 45"}, {130, "T1652 2 10"}, {3600, "T1652 60 0"}};
    for (const auto& c : cases) EXPECT_EQ(std::string(UI::GagNoticeText(c.seconds).c_str()), c.text);
    NET::VNET& client = Connect();
    client.Arena().gag = 45;
    new UI::PLANE_HQ_DIALOG(0);
    Raise(NET::EVENT_GAG_PLAYER{45});
    EXPECT_EQ(UI::DialogStack().Count(), 2) << "the notice over the page";
    // Showing the notice also clears the stored gag time.
    EXPECT_EQ(client.Arena().gag, 0);
}

TEST_F(Frames, EscapeAsksWhetherToQuitOverEitherFrame) {
    for (int hq = 0; hq < 2; ++hq) {
        if (hq != 0)
            new UI::PLANE_HQ_DIALOG(0);
        else
            new UI::MAP_MN_DIALOG(0, 0);
        // Character 27 is Escape. The question box lies over the frame, hence two dialogs on the
        // stack.
        host.Char(27);
        UI::ProcessDialogs();
        EXPECT_NE(dynamic_cast<UI::EXIT_GAME_DIALOG*>(UI::TopDialog()), nullptr) << hq;
        EXPECT_EQ(UI::DialogStack().Count(), 2);
        UI::CloseAllDialogs();
    }
}

TEST_F(Frames, AShutDownOrABanClosesEveryPage) {
    new UI::PLANE_HQ_DIALOG(0);
    Raise(NET::EVENT_MISSION_SHUT_DOWN{187, ""});
    EXPECT_FALSE(UI::IsDialogOpen());
    // The shutdown's exit code carries its reason: 1211 is 1024 + 187. The ban below gives the
    // plain code 2.
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 1211);
    new UI::MAP_MN_DIALOG(0, 0);
    Raise(NET::EVENT_BANNED_PLAYER{0});
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 2);
}

TEST_F(Frames, TheStepsOpenTheArenaMapAndTheHqThroughTheScreensInterface) {
    HQ::PROGRAM_HQ_SCREENS screens;
    const struct {
        void (HQ::PROGRAM_HQ_SCREENS::*open)();
        const char* page;
    } cases[] = {{&HQ::PROGRAM_HQ_SCREENS::OpenArenaMap, "MAP_MN_DIALOG"},
                 {&HQ::PROGRAM_HQ_SCREENS::OpenPlaneHq, "PLANE_HQ_DIALOG"},
                 {&HQ::PROGRAM_HQ_SCREENS::RestoreArenaAfterVideoRestart, "MAP_MN_DIALOG"}};
    UI::VideoRestartState(UI::PREF_PLACEMENT::ARENA).restartType = 1;  // the strategic map was open
    for (const auto& c : cases) {
        // A value that none of these steps leaves behind, so the 0 checked below proves that
        // opening the page reset it.
        UI::ScreenSession().screenExitCode = 4;
        (screens.*c.open)();
        EXPECT_EQ(TopName(), c.page);
        EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
        UI::CloseAllDialogs();
    }

    // The other restart types: a screen (the options dialog asks whether
    // the game client exists), the preferences (also for a type never set),
    // or a screen request with no dialog.
    GAME_TESTING::FAKE_NETWORK_CLIENT network;
    GAME_TESTING::SCOPED_INTERFACE<NETWORK_CLIENT> networkScope{network};
    // The request is compared only where no page opens: type 6 must leave exit code 2 and type 7
    // code 1.
    const struct {
        int type;
        const char* page;
        int request;
    } restores[] = {{0, "PREF_MN_DIALOG", 0},
                    {2, "MN_CHAT_DIALOG", 0},
                    {3, "OPTIONS_MN_DIALOG", 0},
                    {99, "PREF_MN_DIALOG", 0},
                    {6, "", 2},
                    {7, "", 1}};
    for (const auto& r : restores) {
        UI::ScreenSession().screenExitCode = 4;
        UI::VideoRestartState(UI::PREF_PLACEMENT::ARENA).restartType = r.type;
        screens.RestoreArenaAfterVideoRestart();
        EXPECT_EQ(UI::IsDialogOpen() ? TopName() : std::string(), r.page) << r.type;
        if (UI::IsDialogOpen()) {
            // The open page must map back to the type that restored it. Type 99 fell back to the
            // preferences, whose own type is 0.
            EXPECT_EQ(screens.VideoRestartTypeOf(*UI::TopDialog()), r.type == 99 ? 0 : r.type);
        } else {
            EXPECT_EQ(UI::ScreenSession().screenExitCode, r.request) << r.type;
        }
        UI::CloseAllDialogs();
    }
    // This state outlives the test, so it is put back to its defaults for the tests that follow.
    UI::VideoRestartState(UI::PREF_PLACEMENT::ARENA) = UI::VIDEO_RESTART_STATE();
}

}  // namespace
