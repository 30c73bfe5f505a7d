/*
 * Covers leaving the keys page with unsaved bindings, from the check through the warning to saving
 * or discarding. During a screen change KeysLeaveCheck answers 0 and opens the warning over the
 * current dialog, which closes once the player has answered. Without one it answers 1, and a
 * freshly made dialog on the keys page carries the warning. The answered and warningOpen flags are
 * kept per placement outside the dialogs, so they outlive them. The tests follow the dialog stack,
 * these flags and the chords of command 8.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>

#include "controls/layouts/layout_records.h"
#include "controls/layouts/layout_store.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog_stack.h"
#include "preferences/keys_leave_check.h"
#include "preferences/scheme_popups.h"
#include "preferences/tests/keys_fixture.h"
#include "ui/screen_session.h"

namespace PREFS_TESTS {
namespace {

constexpr UI::PREF_PLACEMENT kLobby = UI::PREF_PLACEMENT::LOBBY;

// The program's own popups and leave checks, a scheme "Mine" current with
// an unsaved binding, each placement's dialog made as the tests' one.
class LEAVE_CHECK : public KEYS_PREFS {
protected:
    void SetUp() override {
        KEYS_PREFS::SetUp();
        UI::SetPrefPopups(nullptr);
        UI::SetPrefDialogMaker(kLobby, [] { new PREFS_DIALOG(); });
        UI::SetPrefDialogMaker(UI::PREF_PLACEMENT::ARENA,
                               [] { new PREFS_DIALOG(UI::PREF_PLACEMENT::ARENA); });
        KL::SetCurrentContext(KL::kFilmContext);
        ASSERT_EQ(KL::SaveSchemeAs("Mine"), 1);
        // Command 8 has F4 by default, so with key 30 it counts two chords. After a discard it
        // counts one, which is how the tests tell the outcomes apart.
        KL::AddKey(KL::LiveLayout(KL::kFilmContext), 8, 30);
    }
    void TearDown() override {
        // The dialogs go first, while the makers, the screen session and the game definition are
        // still in place. Those are shared by the whole process and have to be reset for the next
        // test.
        UI::CloseAllDialogs();
        UI::SetPrefDialogMaker(kLobby, nullptr);
        UI::SetPrefDialogMaker(UI::PREF_PLACEMENT::ARENA, nullptr);
        UI::ResetScreenSession();
        SetCurrentGameDef(nullptr);
        KEYS_PREFS::TearDown();
    }
    static UI::SAVE_KEYBOARD_WARNING_DIALOG* Warning() {
        // Null when nothing or another kind of dialog is on top, so this also shows that no
        // warning is open.
        return dynamic_cast<UI::SAVE_KEYBOARD_WARNING_DIALOG*>(UI::TopDialog());
    }
    static int FilmChords(int command) {
        return KL::ChordsOf(KL::LiveLayout(KL::kFilmContext), command, 0).Count();
    }
    // Answers a key press and closes the warning as the toolkit does on 0.
    static int Key(UI::SAVE_KEYBOARD_WARNING_DIALOG& warning, int code, int isKey = 1) {
        // With isKey 1 the code is a key, such as 15 for Tab or 28 for Enter; with 0 it is a typed
        // character, such as 27 for Escape. After an answer of 0 the warning is closed and the
        // caller must not use it again.
        const int answer = warning.OnKeyDown(code, isKey);
        if (answer == 0)
            UI::CloseDialogsDownTo(0, &warning);
        return answer;
    }
    // What an empty game definition is made from.
    GAME_DEF_TESTING::DEFINITION_WORLD definitions_;
};

TEST_F(LEAVE_CHECK, NothingUnsavedLetsGoAndAPassAfterARefusalClearsItsFlag) {
    KL::MarkClean();
    EXPECT_EQ(UI::KeysLeaveCheck(kLobby), 1);
    EXPECT_EQ(UI::TopDialog(), nullptr);
    EXPECT_EQ(CurrentGameDef(), nullptr);
    KL::MarkDirty();
    // A set flag buys a single pass: the check answers 1 although the bindings are unsaved, and
    // clears the flag so that the next attempt asks again.
    UI::KeysPlacementState(kLobby).answered = 1;
    EXPECT_EQ(UI::KeysLeaveCheck(kLobby), 1);
    EXPECT_EQ(UI::KeysPlacementState(kLobby).answered, 0);
    EXPECT_EQ(UI::TopDialog(), nullptr);
}

TEST_F(LEAVE_CHECK, WithoutAScreenChangeAFreshDialogOnTheKeysPageTakesTheWarning) {
    PREFS_DIALOG& old = Open();
    // The answer is 1 although a question is open: the old dialog may go, because the fresh one
    // below the warning takes over.
    EXPECT_EQ(UI::KeysLeaveCheck(kLobby), 1);
    ASSERT_NE(Warning(), nullptr);
    EXPECT_EQ(Warning()->focused, &Warning()->DoTYPE);
    // A reference, so the counts below follow the stack as dialogs close.
    const auto& stack = UI::DialogStack();
    ASSERT_EQ(stack.Count(), 3);
    EXPECT_EQ(stack[0], &old);
    auto* fresh = dynamic_cast<PREFS_DIALOG*>(stack[1]);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->keys.hidden, 0) << "on the keys page";
    EXPECT_EQ(UI::KeysPlacementState(kLobby).warningOpen, 1);
    EXPECT_EQ(UI::KeysPlacementState(kLobby).answered, 0);
    EXPECT_NE(CurrentGameDef(), nullptr) << "an empty definition made";

    // Escape, typed characters and other keys change nothing; Enter saves
    // and the fresh dialog closes after the warning.
    UI::SAVE_KEYBOARD_WARNING_DIALOG& warning = *Warning();
    EXPECT_EQ(Key(warning, 27, 0), 1);
    EXPECT_EQ(Key(warning, 'a', 0), 1);
    EXPECT_EQ(Key(warning, 1), 1);
    // Do has the focus from the start, so Enter alone saves. Closing the warning takes the fresh
    // dialog with it and leaves the old one.
    EXPECT_EQ(Key(warning, 28), 0);
    EXPECT_TRUE(KL::IsClean());
    ASSERT_EQ(stack.Count(), 1);
    EXPECT_EQ(stack[0], &old);
    EXPECT_EQ(UI::KeysPlacementState(kLobby).warningOpen, 0);
    EXPECT_NE(CurrentGameDef(), nullptr) << "kept without screen change 2";
    // Reading the scheme back shows that the binding reached the files and was not merely marked
    // clean.
    KL::LoadScheme("Mine");
    EXPECT_EQ(FilmChords(8), 2) << "saved under the current scheme";
}

TEST_F(LEAVE_CHECK, EachPlacementKeepsItsOwnFlagsAndDialog) {
    constexpr UI::PREF_PLACEMENT kArena = UI::PREF_PLACEMENT::ARENA;
    // A pending screen change makes the check refuse the close and set the arena's answered flag;
    // the lobby's flags stay untouched.
    UI::ScreenSession().screenExitCode = 2;
    EXPECT_EQ(UI::KeysLeaveCheck(kArena), 0);
    EXPECT_EQ(UI::KeysPlacementState(kArena).answered, 1);
    EXPECT_EQ(UI::KeysPlacementState(kArena).warningOpen, 1);
    EXPECT_EQ(UI::KeysPlacementState(kLobby).answered, 0);
    EXPECT_EQ(UI::KeysPlacementState(kLobby).warningOpen, 0);
    EXPECT_EQ(UI::KeysLeaveCheck(kArena), 1) << "passes on its answered flag";
    UI::CloseAllDialogs();

    // The pass above used up the flag, so this check asks again. With no screen change it makes
    // its own dialog, the lowest on the now empty stack.
    UI::ScreenSession().screenExitCode = 0;
    UI::KeysLeaveCheck(kArena);
    auto* fresh = dynamic_cast<PREFS_DIALOG*>(UI::DialogStack()[0]);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->context.placement, kArena);
    EXPECT_TRUE(UI::PrefRememberedPage(kArena).has_value());
    EXPECT_FALSE(UI::PrefRememberedPage(kLobby).has_value());
}

TEST_F(LEAVE_CHECK, TabThenEnterDiscardsAndTabTwiceThenEnterSaves) {
    // A second context is changed as well, since a discard has to reload every layout and not just
    // the film one.
    KL::AddKey(KL::LiveLayout(KL::kFlightContext), 1, 31);
    UI::KeysLeaveCheck(kLobby);
    UI::SAVE_KEYBOARD_WARNING_DIALOG& discard = *Warning();
    // Tab moves the focus from Do to Esc, and Enter acts on whichever is focused. With two choices
    // a second Tab comes back to Do, as the save case below uses.
    Key(discard, 15);
    EXPECT_EQ(discard.choice, 0);
    EXPECT_EQ(discard.focused, &discard.EscTYPE);
    EXPECT_EQ(Key(discard, 202), 0) << "numpad Enter";
    EXPECT_TRUE(KL::IsClean());
    EXPECT_EQ(UI::KeysPopupFlags().discard, 1);
    EXPECT_EQ(FilmChords(8), 1) << "the film layout loaded again";
    EXPECT_EQ(KL::ChordsOf(KL::LiveLayout(KL::kFlightContext), 1, 0).Count(),
              KL::ChordsOf(KL::DefaultLayout(KL::kFlightContext), 1, 0).Count())
        << "and the flight one";
    EXPECT_EQ(UI::TopDialog(), nullptr);

    // The discard removed the earlier binding and left the layouts clean, so without a new one the
    // check would not ask.
    KL::AddKey(KL::LiveLayout(KL::kFilmContext), 8, 30);
    UI::KeysLeaveCheck(kLobby);
    UI::SAVE_KEYBOARD_WARNING_DIALOG& save = *Warning();
    Key(save, 15);
    Key(save, 15);
    EXPECT_EQ(save.focused, &save.DoTYPE);
    EXPECT_EQ(Key(save, 28), 0);
    KL::LoadScheme("Mine");
    EXPECT_EQ(FilmChords(8), 2);
}

TEST_F(LEAVE_CHECK, DuringAScreenChangeTheWarningOpensOverTheDialogWhichThenCloses) {
    struct CASE {
        int request;
        bool definitionBefore;
        bool definitionAfter;
    };
    // Request 2 drops the game definition in the end, even one that existed before. Request 1
    // keeps the empty one made for the warning.
    for (const CASE& c : {CASE{2, false, false}, CASE{2, true, false}, CASE{1, false, true}}) {
        UI::ScreenSession().screenExitCode = c.request;
        if (c.definitionBefore)
            SetCurrentGameDef(std::make_unique<GAME_DEF>());
        // Each round ends in a discard, so each needs an unsaved binding of its own.
        KL::AddKey(KL::LiveLayout(KL::kFilmContext), 8, 30);
        PREFS_DIALOG& d = Open();
        // CanClose runs the leave check. The 0 holds the dialog open under the warning until the
        // answer lets it close.
        EXPECT_EQ(d.CanClose(), 0) << c.request;
        EXPECT_EQ(UI::KeysPlacementState(kLobby).answered, 1);
        ASSERT_NE(Warning(), nullptr);
        EXPECT_EQ(UI::DialogStack().Count(), 2) << "no fresh dialog";
        Key(*Warning(), 15);
        Key(*Warning(), 28);  // discard
        EXPECT_EQ(UI::TopDialog(), nullptr) << "the dialog under the warning closed";
        EXPECT_EQ(UI::KeysPlacementState(kLobby).answered, 0);
        EXPECT_EQ(CurrentGameDef() != nullptr, c.definitionAfter) << c.request;
        SetCurrentGameDef(nullptr);
    }
}

TEST_F(LEAVE_CHECK, ADiscardOfUnreadableFilesKeepsTheBindingsUnsavedAndSaysSo) {
    // With the scheme's file gone from these folders the discard has nothing to load. The paths
    // are relative and resolve in the scratch folder the fixture made current.
    for (const char* folder : {"Kbd_Fly/", "Kbd_Map/", "Kbd_Film/"}) fs::remove(std::string(folder) + "Mine");
    UI::ScreenSession().screenExitCode = 1;
    PREFS_DIALOG& d = Open();
    EXPECT_EQ(d.CanClose(), 0);
    Key(*Warning(), 15);
    Key(*Warning(), 28);
    // A failed load must leave the live layout alone: both chords of command 8 remain and still
    // count as unsaved, so nothing is lost without a word.
    EXPECT_FALSE(KL::IsClean());
    EXPECT_EQ(FilmChords(8), 2) << "the bindings stay";
    auto* error = dynamic_cast<UI::LOAD_KEYBOARD_ERROR_DIALOG*>(UI::TopDialog());
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->NameTYPE.text.c_str(), "Mine");
    EXPECT_EQ(UI::DialogStack().Count(), 1) << "the dialog closed on the answered flag";
    UI::CloseDialogsDownTo(0, error);
    UI::ScreenSession().screenExitCode = 0;
    // The answered flag went with the dialog that closed, so unsaved bindings raise the question
    // again.
    EXPECT_EQ(UI::KeysLeaveCheck(kLobby), 1);
    EXPECT_NE(Warning(), nullptr) << "the next check asks again";
}

TEST_F(LEAVE_CHECK, TheSchemeComboLoadsItsChoiceOnlyAfterTheWarningClosed) {
    ASSERT_EQ(KL::SaveSchemeAs("Other"), 1);
    // Saving "Other" made it the current scheme. "Mine" is loaded again and then changed, so the
    // combo has something to ask about.
    KL::LoadScheme("Mine");
    KL::AddKey(KL::LiveLayout(KL::kFilmContext), 8, 30);
    GameConfig().keyLayoutContext = KL::kFilmContext;
    PREFS_DIALOG& d = Open();
    d.keys.scheme.OnSelChange(2);  // "Other", after the default and "Mine"
    ASSERT_NE(Warning(), nullptr);
    // The choice is remembered and OnIdle loads it. Loading while the question is open would
    // replace the bindings it asks about.
    d.keys.scheme.OnIdle(0, 0);
    EXPECT_EQ(KL::SchemeName(KL::kFilmContext), "Mine") << "not while the warning is open";
    // Enter saves the changes under "Mine" first; the next idle then finds the warning closed and
    // switches to "Other".
    Key(*Warning(), 28);
    d.keys.scheme.OnIdle(0, 0);
    EXPECT_EQ(KL::SchemeName(KL::kFilmContext), "Other");
}

}  // namespace
}  // namespace PREFS_TESTS
