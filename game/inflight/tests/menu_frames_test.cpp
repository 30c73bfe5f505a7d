/*
 * Drives the flight menu and the film menu through key presses, clicks and raised network events,
 * and checks which page is on top, what was sent and whether a page was applied. The first tests
 * open pages straight from the remembered tab index, the later ones go through the mission and
 * film loops, which turn a request flag into an open page and clear it once the page is gone.
 * Pages made with new land on the shared dialog stack, so a test closes them through that stack.
 * Tab indices, the mission list and the screen session are global, so the order of steps inside a
 * test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "controls/flight_keys.h"
#include "controls/hosts/mission_flight_keys.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "hud/hosts/mission_screen_messages.h"
#include "hud/screen_messages.h"
#include "inflight/menu/colors_combo_box.h"
#include "inflight/menu/flight_dialog.h"
#include "inflight/menu/program_in_flight_menus.h"
#include "inflight/tests/inflight_fixture.h"
#include "mission/core/in_flight_menus.h"
#include "net/client/game_client.h"
#include "net/testing/fake_library.h"
#include "ui/missions/dynamic_missions.h"
#include "ui/screen_session.h"
#include "ui/testing/numbered_texts.h"
#include "ui/widgets/lobby_variable_dialog.h"

namespace {

constexpr int kF12 = 88;
constexpr int kEscapeKey = 1;

// Both counting pages raise this one counter, so it is zeroed in SetUp and again before each row
// of the closing table.
int g_applied = 0;

// A flight page that counts its ApplyPage.
class COUNTING_PAGE : public UI::FLIGHT_DIALOG {
public:
    COUNTING_PAGE() { name = "COUNTING_PAGE"; }
    // Replaces the page's own apply step, so a test sees how often closing calls it without any
    // setting being written.
    void ApplyPage() override { ++g_applied; }
};

// The film menu's counterpart, with the same counter, so one expected column can serve both menus
// in the closing table.
class COUNTING_FILM_PAGE : public UI::FLIGHT_FILM_DIALOG {
public:
    COUNTING_FILM_PAGE() { name = "COUNTING_FILM_PAGE"; }
    void ApplyPage() override { ++g_applied; }
};

class MenuFrames : public INFLIGHT_TESTING::INFLIGHT_FIXTURE {
protected:
    void SetUp() override {
        INFLIGHT_FIXTURE::SetUp();
        g_applied = 0;
    }
};

TEST_F(MenuFrames, FirstOpeningShowsTheFlightDataPageAndAsksOnceForTheMissions) {
    Connect();
    // The argument 1 is the mission frame's way of opening: it also makes the mission list, which
    // sends the single-byte message 102. The other tests here pass 0 and get no list.
    UI::FLIGHT_DIALOG::OpenCurrentPage(1);
    EXPECT_EQ(TopName(), "FLIGHT_DATA_DIALOG");
    ASSERT_NE(UI::DynamicMissions(), nullptr);
    EXPECT_EQ(Sent(), (std::vector<std::vector<std::uint8_t>>{{102}}));
    auto* page = static_cast<UI::FLIGHT_DIALOG*>(UI::TopDialog());
    EXPECT_EQ(page->flightDataButton.enabled, 0) << "its own tab";
    EXPECT_EQ(page->chatButton.enabled, 1) << "online";

    // A tab sends nothing, opens its page on top and closes the old one.
    library.sent.clear();
    // The click closes the page that owns this button, so page is not used again; the stack count
    // of 1 shows a replacement rather than a second page on top.
    Click(page->tagsButton);
    EXPECT_EQ(TopName(), "FLIGHT_TAGS_DIALOG");
    EXPECT_EQ(UI::DialogStack().Count(), 1);
    EXPECT_TRUE(Sent().empty());
    // The tab click stored its index, and the reopening below reads it back.
    EXPECT_EQ(UI::FlightMenuTab(), 4);

    // The menu reopens on that tab, and the list exists: nothing asked again.
    UI::CloseAllDialogs();
    UI::FLIGHT_DIALOG::OpenCurrentPage(1);
    EXPECT_EQ(TopName(), "FLIGHT_TAGS_DIALOG");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MenuFrames, PagesByTabIndex) {
    struct CASE {
        int tab;
        const char* flight;
        const char* film;
    };
    // One index is tried on both menus. -1 and 9 fall outside the tabs and give each menu its
    // default page; 6 is the information page in flight but falls back to the comment page in the
    // film menu, which has fewer tabs.
    const CASE cases[] = {{-1, "FLIGHT_DATA_DIALOG", "FLIGHT_FILM_COMMENT_DIALOG"},
                          {0, "FLIGHT_CHAT_DIALOG", "FLIGHT_FILM_COMMENT_DIALOG"},
                          {1, "FLIGHT_FULL_MISSIONS_DIALOG", "FLIGHT_FILM_AV_DIALOG"},
                          {3, "VISUAL_AIDS_DIALOG", "FLIGHT_FILM_INFO_DIALOG"},
                          {6, "FLIGHT_INFO_DIALOG", "FLIGHT_FILM_COMMENT_DIALOG"},
                          {9, "FLIGHT_DATA_DIALOG", "FLIGHT_FILM_COMMENT_DIALOG"}};
    for (const CASE& c : cases) {
        // Both indices are set before either menu opens, since each menu reads its own when
        // OpenCurrentPage runs.
        UI::FlightMenuTab() = c.tab;
        UI::FilmMenuTab() = c.tab;
        UI::FLIGHT_DIALOG::OpenCurrentPage(0);
        EXPECT_EQ(TopName(), c.flight) << c.tab;
        UI::CloseAllDialogs();
        UI::FLIGHT_FILM_DIALOG::OpenCurrentPage();
        EXPECT_EQ(TopName(), c.film) << c.tab;
        EXPECT_EQ(UI::TopDialog()->id, UI::FLIGHT_FILM_DIALOG::kFilmMenuId);
        EXPECT_TRUE(UI::FLIGHT_FILM_DIALOG::IsOpen());
        UI::CloseAllDialogs();
    }
    EXPECT_FALSE(UI::FLIGHT_FILM_DIALOG::IsOpen());
    EXPECT_EQ(UI::DynamicMissions(), nullptr) << "only the mission frame's opening makes the list";
}

TEST_F(MenuFrames, ChatTabDisabledOfflineAndForARestoredPlane) {
    // No client is connected yet, so chat is disabled while the missions tab stays usable.
    UI::FLIGHT_DIALOG::OpenCurrentPage(0);
    auto* page = static_cast<UI::FLIGHT_DIALOG*>(UI::TopDialog());
    EXPECT_EQ(page->chatButton.enabled, 0);
    EXPECT_EQ(page->missionsButton.enabled, 1);
    UI::CloseAllDialogs();
    Connect();
    // Set after Connect, so that being offline can't be the reason the chat button is disabled
    // this time.
    UI::RestoredPlaneFlag() = true;
    UI::FLIGHT_DIALOG::OpenCurrentPage(0);
    EXPECT_EQ(static_cast<UI::FLIGHT_DIALOG*>(UI::TopDialog())->chatButton.enabled, 0);
}

TEST_F(MenuFrames, ClosingWithAndWithoutApplying) {
    struct CASE {
        const char* what;
        bool film;
        int applied;
        bool closed;
    };
    // The joystick rows are where the menus differ: key 215 applies and closes a flight page but
    // leaves a film page open and unapplied. Escape and Cancel close without applying; the chord
    // and OK apply exactly once.
    const CASE cases[] = {
        {"chord", false, 1, true},    {"chord", true, 1, true},   {"joystick", false, 1, true},
        {"joystick", true, 0, false}, {"escape", false, 0, true}, {"escape", true, 0, true},
        {"cancel", false, 0, true},   {"ok", false, 1, true},     {"ok", true, 1, true}};
    for (const CASE& c : cases) {
        g_applied = 0;
        // The two page types are handled through their common DIALOG pointer, and the buttons are
        // picked out while the exact type is still known.
        UI::DIALOG* page = nullptr;
        const UI::CONTROL* ok = nullptr;
        const UI::CONTROL* cancel = nullptr;
        if (c.film) {
            auto* made = new COUNTING_FILM_PAGE();
            ok = &made->okButton;
            cancel = &made->cancelButton;
            page = made;
            EXPECT_EQ(made->chord.keys[0], static_cast<std::uint32_t>(kF12));
        } else {
            auto* made = new COUNTING_PAGE();
            ok = &made->okButton;
            cancel = &made->cancelButton;
            page = made;
            EXPECT_EQ(made->chord.keys[0], static_cast<std::uint32_t>(kF12));
        }
        // Gives the new page one pass on the stack before any input reaches it.
        UI::ProcessDialogs();
        const std::string what = c.what;
        if (what == "chord") {
            PressKey(kF12);
            ReleaseKey(kF12);
        } else if (what == "joystick") {
            PressKey(215);
            ReleaseKey(215);
        } else if (what == "escape") {
            // Escape arrives as a key and as character 27, both queued before a single pass, and
            // the key is let go afterwards so it isn't still down for the next row.
            host.Key(kEscapeKey, 1);
            host.Char(27);
            UI::ProcessDialogs();
            ReleaseKey(kEscapeKey);
        } else if (what == "cancel") {
            Click(*cancel);
        } else {
            Click(*ok);
        }
        EXPECT_EQ(g_applied, c.applied) << c.what << " film " << c.film;
        // In every row but one the page has closed by now, so the test looks the pointer up on the
        // stack and reads nothing through it.
        EXPECT_EQ(!UI::IsOnStack(page), c.closed) << c.what << " film " << c.film;
        UI::CloseAllDialogs();
    }
}

TEST_F(MenuFrames, ChordCountsOnlyWhileThePageIsOnTop) {
    auto* page = new COUNTING_PAGE();
    // Two key codes are packed in one number: 0x1D58 splits into 0x1D = 29 and 0x58 = 88, the two
    // keys pressed below.
    page->chord.Load(0x1D58);  // Ctrl+F12
    new UI::LOBBY_VARIABLE_DIALOG("box", "OK", "");
    PressKey(29);
    PressKey(kF12);
    EXPECT_EQ(g_applied, 0);
    EXPECT_EQ(page->chord.down[0] + page->chord.down[1], 0u) << "a box above the page blocks the chord";
    // Takes away the box and leaves one dialog, the page.
    UI::CloseDialogsDownTo(1, UI::TopDialog());
    // Both keys go up first, because the chord has to be seen from a fresh press; the presses made
    // under the box must not count towards it.
    ReleaseKey(kF12);
    ReleaseKey(29);
    PressKey(29);
    EXPECT_EQ(g_applied, 0) << "one key of two";
    PressKey(kF12);
    EXPECT_EQ(g_applied, 1);
    EXPECT_FALSE(UI::IsOnStack(page));
}

TEST_F(MenuFrames, ArenaEvents) {
    Connect();
    // Mission shut-down: every dialog closed, the arena left.
    UI::FLIGHT_DIALOG::OpenCurrentPage(0);
    // With a second dialog above the page, the check shows that the event empties the stack and
    // doesn't just close the top.
    new UI::LOBBY_VARIABLE_DIALOG("box", "OK", "");
    Raise(NET::EVENT_MISSION_SHUT_DOWN{});
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 1211);
    UI::FLIGHT_FILM_DIALOG::OpenCurrentPage();
    // The film page is opened while 1211 is still set, so the 0 must come from the opening itself.
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0) << "a page resets the request";
    Raise(NET::EVENT_MISSION_SHUT_DOWN{});
    EXPECT_FALSE(UI::IsDialogOpen());

    // A gag: the notice over the page, the pending gag cleared.
    struct GAG {
        std::int32_t seconds;
        const char* text;
    };
    // 61 seconds split into 1 minute and 1 second, 45 give seconds alone, and 0 has a text without
    // numbers.
    for (const GAG& g : {GAG{61, "T1652 1 1"}, GAG{45, "T1653 45"}, GAG{0, "T1655"}}) {
        UI::FLIGHT_DIALOG::OpenCurrentPage(0);
        // Set by hand so that the zero checked after the event proves the handler cleared it.
        NET::VNET::Instance()->Arena().gag = g.seconds;
        Raise(NET::EVENT_GAG_PLAYER{g.seconds});
        ASSERT_EQ(UI::DialogStack().Count(), 2);
        auto* box = dynamic_cast<UI::LOBBY_VARIABLE_DIALOG*>(UI::TopDialog());
        ASSERT_NE(box, nullptr);
        EXPECT_STREQ(UI::FlightGagText(g.seconds).c_str(), g.text);
        EXPECT_STREQ(box->background.file.c_str(), "GUI_\\Vn_Podl.JPG");
        EXPECT_EQ(NET::VNET::Instance()->Arena().gag, 0);
        UI::CloseAllDialogs();
    }

    // A ban closes everything; the film menu hears neither.
    UI::FLIGHT_DIALOG::OpenCurrentPage(0);
    Raise(NET::EVENT_BANNED_PLAYER{});
    EXPECT_FALSE(UI::IsDialogOpen());
    UI::FLIGHT_FILM_DIALOG::OpenCurrentPage();
    Raise(NET::EVENT_BANNED_PLAYER{});
    Raise(NET::EVENT_GAG_PLAYER{30});
    // The count is still the film page alone: the ban didn't close it and the gag put no notice
    // over it.
    EXPECT_EQ(UI::DialogStack().Count(), 1);
}

TEST_F(MenuFrames, FlightStyles) {
    UI::FLIGHT_DIALOG::OpenCurrentPage(0);
    auto* page = static_cast<UI::FLIGHT_DIALOG*>(UI::TopDialog());
    UI::FLIGHT_CHECK_BOX box("NO_SUCH_BOX");
    // Disabled comes first, so the second pass also shows that enabling undoes the fade.
    for (const int enabled : {0, 1}) {
        box.Enable(enabled);
        // The colour stays white and only the top byte changes, from 0x78 = 120 enabled to 0x1E =
        // 30 disabled, a quarter as opaque.
        EXPECT_EQ(box.colour, enabled != 0 ? 0x78FFFFFFu : 0x1EFFFFFFu);
        EXPECT_EQ(box.checkColour, enabled != 0 ? 0 : 7);
        page->okButton.Enable(enabled);
        EXPECT_STREQ(page->okButton.background.file.c_str(), "GUI_/key1_1.jpg");
        // The shift by 24 leaves the opacity byte; the next check masks it off to show that red,
        // green and blue are untouched.
        EXPECT_EQ(page->okButton.background.colour >> 24, enabled != 0 ? 0xFFu : 0x80u);
        EXPECT_EQ(page->okButton.background.colour & 0xFFFFFFu, 0xFFFFFFu);
        UI::FLIGHT_STATIC_TEXT text("NO_SUCH_TEXT");
        text.Enable(enabled);
        EXPECT_EQ(text.textColour, enabled != 0 ? 0 : 16);
    }
    // A tab button without a picture only changes its state.
    UI::TEXTURE_DESC none;
    UI::FadeBackground(none, 0);
    EXPECT_EQ(none.colour, 0xFFFFFFFFu);
}

TEST_F(MenuFrames, ColourChooser) {
    UI::FLIGHT_DIALOG::OpenCurrentPage(0);
    // Rows and colour indices differ: row 1 stands for colour 4 and row 3 for colour 14.
    // SelectColor takes the colour index, GetColor the row.
    const int indices[] = {0, 4, 8, 14};
    auto* chooser = new UI::COLORS_COMBO_BOX("NO_SUCH_COMBO", 4, indices);
    ASSERT_NE(chooser->list, nullptr);
    ASSERT_EQ(chooser->list->Count(), 4);
    // The marker white on the black rows, black on the others.
    for (const int row : {0, 1, 2, 3})
        EXPECT_EQ(chooser->list->elements[row].textColour, row == 0 || row == 2 ? 15 : 0) << row;
    EXPECT_EQ(chooser->list->elements[3].backColour, 0xFFFFFF00u);
    EXPECT_EQ(chooser->colour, 0xFF000000u) << "row 0 chosen at the start";
    chooser->SelectColor(14);
    EXPECT_EQ(chooser->list->selected, 3);
    EXPECT_EQ(chooser->colour, 0xFFFFFF00u);
    EXPECT_EQ(chooser->GetColor(1), 4);
    // 99 is not among the indices, so the choice falls back to row 0; row 3 was selected before,
    // so the 0 is not left over.
    chooser->SelectColor(99);
    EXPECT_EQ(chooser->list->selected, 0);

    // Open, the list marks its chosen row.
    chooser->SelectColor(4);
    chooser->MoveTo(100, 100);
    chooser->SetSize(100, 20);
    chooser->list->SetVisible(1);
    // Emptied so that a marker found below was drawn by this one pass of the list.
    host.log.clear();
    chooser->list->Process(0);
    bool marked = false;
    for (const std::string& line : host.log) marked = marked || line.find(" ++++") != std::string::npos;
    EXPECT_TRUE(marked);
    delete chooser;
}

// The mission frame's menu part over the program's menus: opened on the
// request, the keys detached; ended in the first frame without a page.
TEST_F(MenuFrames, MenuFrameOpensPassesAndEnds) {
    // Static, so the hooks can count without capturing anything; zeroed by hand because a static
    // is initialised once, not on each run of the test.
    static int saves = 0;
    static int ended = 0;
    saves = 0;
    ended = 0;
    UI::PROGRAM_IN_FLIGHT_MENUS menus;
    UI::IN_FLIGHT_MENU_HOOKS hooks;
    hooks.savePreferences = [] { ++saves; };
    // A flight menu's end adds 1 and a film menu's 10, so the total tells which kind ended and how
    // often.
    hooks.menuEnded = [](bool film) { ended += film ? 10 : 1; };
    menus.SetHooks(hooks);
    GAME_TESTING::SCOPED_INTERFACE<IN_FLIGHT_MENUS> scope{menus};
    // Attached up front, so that the menu's opening has something to detach and its end something
    // to restore.
    FLIGHT_KEYS::AttachMissionFlightKeys(false);
    ASSERT_TRUE(GAME::FlightKeysAttached());

    MISSION_LOOP::FLIGHT_MENU_REQUEST request;
    MISSION_LOOP::RunFlightMenuFrame(request);
    EXPECT_FALSE(UI::IsDialogOpen()) << "no request, no menu";
    // Over another dialog the request waits.
    request.requested = true;
    auto* box = new UI::LOBBY_VARIABLE_DIALOG("box", "OK", "");
    MISSION_LOOP::RunFlightMenuFrame(request);
    EXPECT_EQ(UI::TopDialog(), box);
    EXPECT_TRUE(request.requested);
    EXPECT_FALSE(request.opened);
    UI::CloseAllDialogs();
    MISSION_LOOP::RunFlightMenuFrame(request);
    EXPECT_EQ(TopName(), "FLIGHT_DATA_DIALOG");
    EXPECT_FALSE(GAME::FlightKeysAttached());
    // A frame with the page still open changes nothing: the request stays set until the page is
    // gone.
    MISSION_LOOP::RunFlightMenuFrame(request);
    EXPECT_TRUE(request.requested);
    host.Key(kEscapeKey, 1);
    host.Char(27);
    // This one frame handles the Escape, finds no page left, clears the request, attaches the keys
    // again and runs each hook once.
    MISSION_LOOP::RunFlightMenuFrame(request);
    EXPECT_FALSE(request.requested);
    EXPECT_TRUE(GAME::FlightKeysAttached());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(HUD::MissionScreenMessages().defaultColour, 14) << "the sent-chat colour";
    HUD::ResetMissionScreenMessages();
    // The key, the message colour and the attached flight keys are global, so they are put back
    // before the next test.
    host.Key(kEscapeKey, 0);
    FLIGHT_KEYS::DetachMissionFlightKeys();
}

// The film loop's menu part: the film menu opened for the request, kept
// while its frame (555666888) is open, ended once it closed.
TEST_F(MenuFrames, FilmMenuFrameOpensAndEnds) {
    static int ended = 0;
    ended = 0;
    UI::PROGRAM_IN_FLIGHT_MENUS menus;
    UI::IN_FLIGHT_MENU_HOOKS hooks;
    hooks.menuEnded = [](bool film) { ended += film ? 10 : 1; };
    menus.SetHooks(hooks);
    GAME_TESTING::SCOPED_INTERFACE<IN_FLIGHT_MENUS> scope{menus};
    bool requested = true;
    bool opened = false;
    MISSION_LOOP::RunFilmMenuFrame(requested, opened);
    EXPECT_EQ(TopName(), "FLIGHT_FILM_COMMENT_DIALOG");
    EXPECT_TRUE(opened);
    MISSION_LOOP::RunFilmMenuFrame(requested, opened);
    EXPECT_TRUE(requested);
    UI::CloseAllDialogs();
    // The menu was closed from outside; the next frame notices it and clears both flags, and the
    // total of 10 means one film ending.
    MISSION_LOOP::RunFilmMenuFrame(requested, opened);
    EXPECT_FALSE(requested);
    EXPECT_FALSE(opened);
    EXPECT_EQ(ended, 10);
}

// No IN_FLIGHT_MENUS is put in place here, so the request is cleared at once and doesn't wait as
// it does under another dialog.
TEST_F(MenuFrames, RequestDroppedWithoutTheMenus) {
    MISSION_LOOP::FLIGHT_MENU_REQUEST request;
    request.requested = true;
    MISSION_LOOP::RunFlightMenuFrame(request);
    EXPECT_FALSE(request.requested);
    EXPECT_FALSE(UI::IsDialogOpen());
}

}  // namespace
