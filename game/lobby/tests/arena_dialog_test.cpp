/*
 * Runs the lobby's arena tab and the dialogs it opens without a server. The fixture puts a fake
 * library, a recording host and fake terrain worlds under the real dialogs, fills the lobby state
 * by hand, and reads back the message codes sent and the box on top. Server answers are played by
 * sending NET events straight to their receivers, and waits are played by raising host.gameTime
 * and calling UI::ProcessDialogs(). The lobby state must exist before a tab is opened, and the
 * dialogs are closed before that state goes. The last tests add the object through which the
 * new-arena chooser reaches the lobby.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arena_setup/wizard/new_sel_arena.h"
#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/message_dialog.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "files/game_texts.h"
#include "files/read_file_system.h"
#include "lobby/lists/arena_dialog.h"
#include "lobby/lists/arena_password_dialog.h"
#include "lobby/lists/display_members_arena_dialog.h"
#include "lobby/lists/new_arena_lobby_answer.h"
#include "lobby/state/lobby_state.h"
#include "net/client/game_client.h"
#include "net/testing/fake_hooks.h"
#include "net/testing/fake_library.h"
#include "prefs/start_options.h"
#include "ui/screen_session.h"
#include "ui/testing/numbered_texts.h"
#include "ui/widgets/lobby_variable_dialog.h"
#include "world/testing/fake_terrain_worlds.h"

namespace {

// One arena for Add(). The limits decide what Play() does when connected: 0 to 7 makes the tab ask
// for the pilot's rank first, while 0 to 8 counts as no limit and the join goes at once.
struct ARENA {
    std::uint32_t id;
    const char* name;
    const char* password;
    int minRank, maxRank;
};

class ArenaTab : public ::testing::Test {
protected:
    void SetUp() override {
        // Layouts and texts come from the mounted archives, so with none mounted the test stops
        // here.
        ASSERT_GE(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        GAME::FreeGameTexts();
        GAME::LoadGameTexts();
        // From here on text n reads "Tn", so the expectations name text numbers and do not depend
        // on the wording. It follows the loading because it replaces what was loaded.
        UI_TESTING::UseNumberedTexts();
        UI::ResetScreenSession();
        // With the flag set, a new tab would begin by sending 210, which the message counts here
        // do not expect. The polling test sets it itself.
        UI::ScreenSession().arenaListRequestPending = 0;
        UI::CreateLobbyInitPars();
        // No client runs yet, so the new state has taken its arenas from the definition files.
        // Clearing them leaves only what Add() puts in.
        UI::LobbyInitPars()->arenas.Clear();
    }
    void TearDown() override {
        // The dialogs go first, while the lobby state, the client and the texts they use are still
        // there.
        UI::CloseAllDialogs();
        UI::DestroyLobbyInitPars();
        // Destroying the lobby state leaves the current definition in place, so it is dropped
        // separately or it would reach the next test.
        SetCurrentGameDef(nullptr);
        NET::VNET::StopClient();
        StartOptions().quickStart = 0;
        UI::ResetScreenSession();
        GAME::FreeGameTexts();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    // Starts a client on the fake library and hands it a lobby record as if the server had already
    // sent one. Tests call it before opening a tab, since Play() goes down the offline path
    // without a client.
    NET::VNET& Connect() {
        NET::VNET* client = NET::VNET::StartClient(library, NET::VNET::OPTIONS());
        client->Arena().pilotName = "Me";
        // Only the code byte is given; the other twelve are zero.
        std::uint8_t record[13] = {218};
        client->StoreLobbyRecord(record, 13);
        // Whatever starting the client sent is forgotten, so the tests count only their own
        // messages.
        library.sent.clear();
        return *client;
    }
    void Add(const ARENA& a) {
        auto d = std::make_unique<GAME_DEF>();
        d->name = a.name;
        d->password = a.password;
        d->minRank = a.minRank;
        d->maxRank = a.maxRank;
        // The two numbers differ by arena and from each other, so a message shows which one it
        // carries: arena 1 has lobbyIndex 41 and index 71.
        d->lobbyIndex = 40 + static_cast<int>(a.id);
        d->index = 70 + static_cast<int>(a.id);
        d->lobbyType = "Dogfight";
        UI::LOBBY_ARENAS& arenas = UI::LobbyInitPars()->arenas;
        // A failed assertion leaves only Add(), not the test that called it. On success the new
        // entry is the last one, which the next two lines rely on.
        ASSERT_TRUE(arenas.AddFromDefinition(a.id, std::move(d)));
        arenas.arenas.back().name = a.name;
        arenas.arenas.back().lobbyType = "Dogfight";
    }
    // Opens a tab and selects the arena's row. The tab puts itself on the dialog stack, so nothing
    // here deletes it. What opening and selecting sent is cleared, so a test sees only the
    // messages that follow.
    UI::ARENA_DIALOG& OpenAndSelect(std::uint32_t id) {
        auto* tab = new UI::ARENA_DIALOG();
        const int row = tab->arenaList.FindElemByData(id);
        EXPECT_GE(row, 0);
        tab->arenaList.Select(row, 1);
        library.sent.clear();
        return *tab;
    }
    std::vector<std::vector<std::uint8_t>> Sent() const { return library.Messages(); }
    // Each message's code followed by a blank, in the order sent: "200 67 " is two messages.
    std::string Codes() const { return library.Codes(); }
    // The message box on top, its text ("" when none).
    static std::string TopMessage() {
        // A top dialog of another type gives "" too, so an empty result does not prove that no
        // dialog is open.
        auto* box = dynamic_cast<UI::LOBBY_VARIABLE_DIALOG*>(UI::TopDialog());
        if (box == nullptr)
            return "";
        std::string text;
        for (int i = 0; i < box->lines.Count(); ++i)
            text += (i > 0 ? "\n" : "") + std::string(box->lines[i].c_str());
        return text;
    }

    // Members go in reverse order after TearDown: terrainScope withdraws the terrains before they
    // are destroyed, and the library is still there when TearDown stops the client.
    GAME_DEF_TESTING::DEFINITION_WORLD world;
    GAME_TESTING::FAKE_TERRAIN_WORLDS terrains;
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> terrainScope{terrains};
    UI_TESTING::RECORDING_HOST host;
    NET_TESTING::FAKE_HOOKS hooks;
    NET_TESTING::FAKE_LIBRARY library;
};

TEST_F(ArenaTab, AnEmptyTableShowsNothingAndPlayAndShowPilotsAreShut) {
    auto* tab = new UI::ARENA_DIALOG();
    EXPECT_EQ(tab->arenaList.Count(), 0);
    EXPECT_STREQ(tab->arenaName.text.c_str(), "");
    EXPECT_EQ(tab->playButton.enabled, 0);
    EXPECT_EQ(tab->showPilotsButton.enabled, 0);
}

TEST_F(ArenaTab, OfflinePlayClosesTheTabSilentlyAndALockedArenaAsksItsPassword) {
    Add({1, "Open", "", 0, 20});
    Add({2, "Locked", "Key", 0, 20});
    UI::ARENA_DIALOG& tab = OpenAndSelect(1);
    EXPECT_STREQ(tab.arenaName.text.c_str(), "Open");
    EXPECT_EQ(tab.playButton.enabled, 1);
    // Without a client there is nobody to ask: 0 lets the tab close, and no message goes out.
    EXPECT_EQ(tab.Play(), 0);
    EXPECT_TRUE(library.sent.empty());

    tab.arenaList.Select(tab.arenaList.FindElemByData(2), 1);
    // The 1 keeps the tab open beneath the prompt.
    EXPECT_EQ(tab.Play(), 1);
    EXPECT_NE(dynamic_cast<UI::ARENA_PASSWORD_DIALOG*>(UI::TopDialog()), nullptr);
}

TEST_F(ArenaTab, TheRankLimitDecidesBetweenTheRankQuestionAndTheJoin) {
    Connect();
    Add({1, "Limited", "", 0, 7});
    Add({2, "Free", "", 0, 8});
    UI::ARENA_DIALOG& tab = OpenAndSelect(1);
    tab.Play();
    ASSERT_EQ(Sent().size(), 1u);
    const std::vector<std::uint8_t> rank = Sent()[0];
    // The code byte and three 32-bit numbers, 1 + 4 + 4 + 4 = 13: lobbyIndex from byte 1, index
    // from byte 5, and from byte 9 a rank still unknown, -1, which is four bytes of 0xFF.
    ASSERT_EQ(rank.size(), 13u);
    EXPECT_EQ(rank[0], 229);
    EXPECT_EQ(rank[1], 41);  // "LobbyIndex"
    EXPECT_EQ(rank[5], 71);  // "Index"
    EXPECT_EQ((std::vector<std::uint8_t>(rank.begin() + 9, rank.end())),
              (std::vector<std::uint8_t>(4, 0xFF)));
    EXPECT_EQ(tab.arenaList.enabled, 0);

    // An answer for an arena no longer selected is dropped; the tab answers again.
    tab.arenaList.Select(tab.arenaList.FindElemByData(2), 1);
    library.sent.clear();
    // Rank 3 lies within arena 1's limits of 0 to 7, so this answer would have started a join had
    // arena 1 still been selected.
    NET::EVENT_LOBBY_PILOT_RANK answer{{41, 71, 3}};
    GAME::RECEIVER<NET::EVENT_LOBBY_PILOT_RANK>::Send(answer);
    EXPECT_EQ(Codes(), "");
    EXPECT_EQ(tab.arenaList.enabled, 1);

    // No limit: the join goes at once, the ping 300 ms later on the game clock.
    tab.Play();
    EXPECT_EQ(Codes(), "200 ");
    host.gameTime += 299;
    UI::ProcessDialogs();
    EXPECT_EQ(Codes(), "200 ");
    // The ping goes at exactly 300 ms, unlike the list request and the time-outs, which these
    // tests run one millisecond past their limit.
    host.gameTime += 1;
    UI::ProcessDialogs();
    EXPECT_EQ(Codes(), "200 67 ");
    EXPECT_EQ(tab.joinedArena, 2u);
}

TEST_F(ArenaTab, ARankOutsideTheLimitsIsRefusedWithTheLimitsLongRankName) {
    Connect();
    Add({1, "Ranked", "", 3, 7});
    Add({2, "Veterans", "", 14, 20});
    struct CASE {
        std::uint32_t arena;
        std::int32_t rank;
        std::string box;  // "" when the join goes
    };
    // A rank's long name is text 770 + 2 * rank, with the rank capped at 12. Below the minimum 3
    // the box names 776, above the maximum 7 it names 784, and the minimum 14 is named as 12, text
    // 794. Rank -1 gets a text of its own without a name, and rank 3 shows that the minimum itself
    // is admitted.
    for (const CASE& c : {CASE{1, 2, "T1687 T776"}, CASE{1, 8, "T1688 T784"}, CASE{1, -1, "T1686"},
                          CASE{1, 3, ""}, CASE{2, 0, "T1687 T794"}}) {
        UI::ARENA_DIALOG& tab = OpenAndSelect(c.arena);
        tab.Play();
        // The numbers must be those of the selected arena, or the tab drops the answer.
        NET::EVENT_LOBBY_PILOT_RANK answer{
            {40 + static_cast<int>(c.arena), 70 + static_cast<int>(c.arena), c.rank}};
        GAME::RECEIVER<NET::EVENT_LOBBY_PILOT_RANK>::Send(answer);
        EXPECT_EQ(TopMessage(), c.box) << c.rank;
        EXPECT_EQ(Codes(), c.box.empty() ? "229 200 " : "229 ") << c.rank;
        UI::CloseAllDialogs();
        library.sent.clear();
    }
}

// Long names are the even texts from 770 and short ones the odd texts from 771: rank 12 gives 794
// and 795, and rank 40 is held at 12. It uses no fixture, as it needs the real texts and not the
// numbered ones.
TEST(RankNames, LongAndShortFormsStopAtTwelveAndANegativeRankHasNone) {
    GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20);
    GAME::FreeGameTexts();
    GAME::LoadGameTexts();
    EXPECT_STREQ(GAME::GetRankName(0, 1), GAME::GameText(770));
    EXPECT_STREQ(GAME::GetRankName(0, 0), GAME::GameText(771));
    EXPECT_STREQ(GAME::GetRankName(12, 1), GAME::GameText(794));
    EXPECT_STREQ(GAME::GetRankName(40, 0), GAME::GameText(795));
    EXPECT_STREQ(GAME::GetRankName(-1, 1), "");
    // Without this the comparisons above would also pass if every text were empty.
    EXPECT_STRNE(GAME::GetRankName(12, 1), "") << "the data holds the rank names";
    GAME::FreeGameTexts();
    GAME::RFILE_SYSTEM::UnmountAll();
}

TEST_F(ArenaTab, RefusalsAndTheTimeOutTellWhyAndFreeTheTab) {
    Connect();
    Add({1, "Free", "", 0, 20});
    UI::ARENA_DIALOG& tab = OpenAndSelect(1);
    tab.Play();
    // The second number is a wait in seconds: 125 is shown as 2 minutes 5 seconds.
    NET::EVENT_CANT_JOIN_ARENA refusal{-4, 125};
    GAME::RECEIVER<NET::EVENT_CANT_JOIN_ARENA>::Send(refusal);
    EXPECT_EQ(TopMessage(), "T1614\n" + std::string(GAME::FillGameText(1650, {2, 5}).c_str()));
    EXPECT_EQ(tab.joinSent, 0);
    EXPECT_EQ(tab.arenaList.enabled, 1);
    UI::CloseDialogsDownTo(1, UI::TopDialog());

    struct CASE {
        std::int32_t code, seconds;
        std::string text;
    };
    // A wait under a minute has a text with seconds only, as 45 shows. Code -9 has no text of its
    // own and gets the general line alone.
    for (const CASE& c : {CASE{-2, 0, "T1614\nT1615"}, CASE{-3, 0, "T1616"}, CASE{-4, 45, "T1614\nT1651 45"},
                          CASE{-5, 0, "T1692"}, CASE{-9, 0, "T1614"}})
        EXPECT_EQ(UI::JoinRefusalText(c.code, c.seconds), c.text) << c.code;

    // No answer: after 10 s the time-out's box, and the tab answers again.
    tab.Play();
    host.gameTime += UI::ARENA_DIALOG::kWaitMs + 1;
    UI::ProcessDialogs();
    EXPECT_EQ(TopMessage(), "T1521");
    EXPECT_EQ(tab.joinSent, 0);
    EXPECT_EQ(tab.arenaList.enabled, 1);
    EXPECT_EQ(tab.joinedArena, 0u);
}

TEST_F(ArenaTab, TheServersConfirmationClosesTheTab) {
    Connect();
    Add({1, "Free", "", 0, 20});
    UI::ARENA_DIALOG& tab = OpenAndSelect(1);
    tab.Play();
    NET::EVENT_DLG_PLAYER confirmed;
    GAME::RECEIVER<NET::EVENT_DLG_PLAYER>::Send(confirmed);
    // The event only marks the tab as entered; the tab closes in the next ProcessDialogs().
    EXPECT_EQ(tab.entered, 1);
    UI::ProcessDialogs();
    EXPECT_FALSE(UI::IsDialogOpen());
}

TEST_F(ArenaTab, APasswordMustMatchExactlyAndTheRightOneStartsTheJoin) {
    Connect();
    Add({1, "Locked", "Key", 0, 20});
    UI::ARENA_DIALOG& tab = OpenAndSelect(1);
    tab.Play();
    auto* prompt = dynamic_cast<UI::ARENA_PASSWORD_DIALOG*>(UI::TopDialog());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(std::string(prompt->header.text.c_str()), "T1618 \"Locked\" ?");
    // Another case, nothing typed and a trailing blank: the comparison neither folds case nor
    // trims.
    for (const char* wrong : {"key", "", "Key "}) {
        prompt->passwordEdit.text = wrong;
        EXPECT_EQ(prompt->Accept(), 1) << wrong;
        EXPECT_EQ(TopMessage(), "T1617");
        UI::CloseDialogsDownTo(1, UI::TopDialog());
        EXPECT_STREQ(prompt->passwordEdit.text.c_str(), wrong) << "the prompt keeps the typed text";
    }
    // The typed password is compared with the definition held here, so wrong attempts never reach
    // the server.
    EXPECT_TRUE(library.sent.empty());
    prompt->passwordEdit.text = "Key";
    EXPECT_EQ(prompt->Accept(), 0);
    // Exit code 10 is how the prompt tells the tab that the password was right.
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 10);
    EXPECT_STREQ(prompt->passwordEdit.text.c_str(), "") << "emptied after use";
    // Closing the prompt uncovers the tab, which takes the 10, sets it back to 0 and sends the
    // join. No rank question comes between, as 0 to 20 is no limit.
    UI::CloseDialogsDownTo(0, prompt);
    EXPECT_EQ(UI::TopDialog(), &tab);
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
    EXPECT_EQ(Codes(), "200 ");
}

TEST_F(ArenaTab, ThePromptGoesWithItsArena) {
    Add({1, "Locked", "Key", 0, 20});
    Add({2, "Other", "", 0, 20});
    new UI::ARENA_PASSWORD_DIALOG(1);
    UI::EVENT_LOBBY_DELETE_ONE_GAME_ARENA_DIALOG other{2, "Dogfight"};
    GAME::RECEIVER<UI::EVENT_LOBBY_DELETE_ONE_GAME_ARENA_DIALOG>::Send(other);
    EXPECT_NE(dynamic_cast<UI::ARENA_PASSWORD_DIALOG*>(UI::TopDialog()), nullptr);
    UI::EVENT_LOBBY_DELETE_ONE_GAME_ARENA_DIALOG own{1, "Dogfight"};
    GAME::RECEIVER<UI::EVENT_LOBBY_DELETE_ONE_GAME_ARENA_DIALOG>::Send(own);
    EXPECT_FALSE(UI::IsDialogOpen());
    // The code stays 0, so a prompt closed this way is not taken for a right password.
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
}

TEST_F(ArenaTab, ThePilotsListAsksTheServerAndSortsTheNamesWithoutCase) {
    Connect();
    Add({5, "Main", "", 0, 20});
    auto* pilots = new UI::DISPLAY_MEMBERS_ARENA_DIALOG(5);
    ASSERT_EQ(Sent().size(), 1u);
    // The arena's id follows the code as four bytes, lowest first.
    EXPECT_EQ(Sent()[0], (std::vector<std::uint8_t>{224, 5, 0, 0, 0}));
    EXPECT_STREQ(pilots->arenaName.text.c_str(), "\"Main\"");
    // Names for arena 6 must not fill the list opened for arena 5.
    NET::EVENT_ARENA_PILOTS other{6, {"x"}};
    GAME::RECEIVER<NET::EVENT_ARENA_PILOTS>::Send(other);
    EXPECT_EQ(pilots->membersList.Count(), 0);
    NET::EVENT_ARENA_PILOTS names{5, {"zed", "Bob", "amy", "Carl"}};
    GAME::RECEIVER<NET::EVENT_ARENA_PILOTS>::Send(names);
    std::string listed;
    for (int i = 0; i < pilots->membersList.Count(); ++i)
        listed += std::string(pilots->membersList.elements[i].texts[0].c_str()) + " ";
    // Plain byte order would put "amy" after "Carl".
    EXPECT_EQ(listed, "amy Bob Carl zed ");
}

TEST_F(ArenaTab, TheListIsAskedEverySecondUntilItArrivesThenTheQuickStartJoinsTheNamedArena) {
    Connect();
    UI::ScreenSession().arenaListRequestPending = 1;
    StartOptions().quickStart = 1;
    auto* tab = new UI::ARENA_DIALOG();
    // The tab takes the request over: it clears the flag and sends the first 210 itself.
    EXPECT_EQ(UI::ScreenSession().arenaListRequestPending, 0);
    EXPECT_EQ(Codes(), "210 ");
    EXPECT_EQ(tab->waitingText.visible, 1);
    host.gameTime += 1000;
    UI::ProcessDialogs();
    EXPECT_EQ(Codes(), "210 ") << "not before more than a second";
    host.gameTime += 1;
    UI::ProcessDialogs();
    EXPECT_EQ(Codes(), "210 210 ");

    // The list arrives: no more polling; the quick start asks for its arena.
    Add({1, "Main/East", "", 0, 20});
    Add({2, "Far", "", 0, 20});
    UI::LobbyInitPars()->arenas.arenas[1].terrainInstalled = 0;
    // With no current arena or definition, the join below can only come by way of the quick
    // start's own requests.
    SetCurrentGameDef(nullptr);
    UI::LobbyInitPars()->arenas.currentIndex = -1;
    library.sent.clear();
    UI::EVENT_LOBBY_ADD_GAMES list;
    GAME::RECEIVER<UI::EVENT_LOBBY_ADD_GAMES>::Send(list);
    // Code 234 asks the server which arena to join; its answer is the EVENT_QUICK_ARENA_NAME
    // below.
    EXPECT_EQ(Codes(), "234 ");
    host.gameTime += 5000;
    UI::ProcessDialogs();
    EXPECT_EQ(Codes(), "234 ");

    // A name matching only an arena without its terrain: no join, the quick start ends.
    NET::EVENT_QUICK_ARENA_NAME far{"far"};
    GAME::RECEIVER<NET::EVENT_QUICK_ARENA_NAME>::Send(far);
    EXPECT_EQ(StartOptions().quickStart, 0);
    EXPECT_EQ(tab->waitingText.visible, 0);

    // Again with a name up to the arena's last '/': selected, its definition
    // asked, and the join follows the definition without prompt or rank check.
    StartOptions().quickStart = 1;
    GAME::RECEIVER<UI::EVENT_LOBBY_ADD_GAMES>::Send(list);
    library.sent.clear();
    // "MAIN" fits "Main/East" cut at its last slash, without regard to case.
    NET::EVENT_QUICK_ARENA_NAME main{"MAIN"};
    GAME::RECEIVER<NET::EVENT_QUICK_ARENA_NAME>::Send(main);
    EXPECT_EQ(tab->arenaList.RowArena(tab->arenaList.selected), 1u);
    EXPECT_EQ(Codes(), "213 ");
    UI::EVENT_LOBBY_NEW_GAME_DEF arrived{1};
    GAME::RECEIVER<UI::EVENT_LOBBY_NEW_GAME_DEF>::Send(arrived);
    EXPECT_EQ(Codes(), "213 200 ");
}

}  // namespace

namespace {

// Adds the object that answers the new-arena screens. The scope is declared after the answer, so
// it is withdrawn first, and TearDown has closed the dialogs before either goes.
class NewArenaFromTheTab : public ArenaTab {
protected:
    LOBBY::PROGRAM_NEW_ARENA_LOBBY answer;
    GAME_TESTING::SCOPED_INTERFACE<NEW_ARENA_LOBBY> answerScope{answer};
};

TEST_F(NewArenaFromTheTab, NewOpensTheChooserAndTheTabShowsTheMadeArenaWhenUncovered) {
    Add({1, "Open", "", 0, 20});
    UI::ARENA_DIALOG& tab = OpenAndSelect(1);
    EXPECT_EQ(tab.newArenaButton.enabled, 1);
    EXPECT_EQ(tab.NewArena(), 1);
    auto* chooser = dynamic_cast<UI::NEW_SEL_ARENA*>(UI::TopDialog());
    ASSERT_NE(chooser, nullptr);
    EXPECT_GE(chooser->arenasList.FindElemByText("Open", 0), 0) << "the lobby's arenas";
    // The very definition the lobby holds is handed out, not a copy; an unknown id gives null.
    EXPECT_EQ(answer.Definition(1), UI::LobbyInitPars()->arenas.FindById(1)->gameDef);
    EXPECT_EQ(answer.Definition(5), nullptr);
    EXPECT_EQ(answer.SquadronId(), -1);
    // The wizard's offline CREATE, as the lobby state takes it.
    UI::EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO made{2, std::make_unique<GAME_DEF>()};
    made.definition->name = "Made";
    made.definition->lobbyType = "Arenas";
    GAME::RECEIVER<UI::EVENT_LOBBY_CREATE_ONE_GAME_ARENAS_INFO>::Send(made);
    UI::CloseDialogsDownTo(1, chooser);
    // The test calls this by hand; it is where the tab fills its list again, so arena 2 appears
    // only now.
    EXPECT_EQ(tab.OnUncovered(), 1);
    EXPECT_GE(tab.arenaList.FindElemByData(2), 0) << "the list filled again";
}

TEST_F(NewArenaFromTheTab, TheAnswerSendsTheDefinitionRequestAndTheCreateThroughTheClient) {
    answer.RequestDefinition(7);
    answer.SendCreate(-1, "Offline", nullptr, 0);
    EXPECT_EQ(Codes(), "") << "nothing without a client";
    Connect();
    answer.RequestDefinition(7);
    const std::uint8_t packed[3] = {1, 2, 3};
    answer.SendCreate(12, "Mine", packed, 3);
    EXPECT_EQ(Codes(), "212 220 ");
    const std::vector<std::vector<std::uint8_t>> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // A head of 37 bytes and then the packed definition, here 3 bytes. In the head, byte 3 begins
    // the first argument, 12, and the zero-terminated name starts at byte 5.
    EXPECT_EQ(sent[1].size(), 37u + 3u);
    EXPECT_EQ(sent[1][3], 12);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[1][5])), "Mine");
}

}  // namespace
