/*
 * Drives the keys page of the preferences dialog through its own controls and checks what reaches
 * the key layout store, the game config and the disk. A test opens a dialog, selects, clicks or
 * idles a control, then reads the result from the recorded popup calls, the live layouts or the
 * files. Scheme choices and button states settle only in the controls' idle calls, so those tests
 * call OnIdle themselves. The popups are recorded as text lines such as "key 1 2 ..." and answer
 * at once, and the flags they share with the buttons are checked directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "controls/layouts/layout_records.h"
#include "controls/layouts/layout_store.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "dialogs/units.h"
#include "files/write_file_system.h"
#include "platform/display/message_box.h"
#include "platform/testing/recording_printer.h"
#include "preferences/tests/keys_fixture.h"
#include "testing/fresh_process.h"

namespace PREFS_TESTS {
namespace {

TEST_F(KEYS_PREFS, TheCategoryComboListsEveryContextAndAnotherContextsCategorySwitchesAndSaves) {
    // The file has to exist before the map context is chosen below, when the scheme combo lists
    // that context's folder. Only its name matters here; the content is never loaded.
    fs::create_directories("Kbd_Map");
    { std::ofstream("Kbd_Map/OnMap") << "x"; }
    PREFS_DIALOG& d = Open();
    EXPECT_EQ(Items(d.keys.category),
              (std::vector<std::string>{
                  "T611",        "T620",        "T615",        "T612",        "T617",        "T613",
                  "T614",        "T616",        "T618",        "T621",        "T622",        "T2114",
                  "T624",        "T610",        "T2238: T620", "T2238: T612", "T2238: T617", "T2238: T613",
                  "T2238: T614", "T2238: T621", "T2238: T622", "T2238: T623", "T2239"}));
    const UI::KEYS_PLACEMENT_STATE& state = UI::KeysPlacementState(UI::PREF_PLACEMENT::LOBBY);
    // The two tables run parallel to the combo's items and turn an item into a context and a
    // category. Item 9 gives context 0, category 11, as category 10 is not listed; item 12 gives
    // context 1, category 0; item 13 gives context 2, category 1. Category 0 stands for every
    // command of its context, so three items carry it: 11, 12 and 22.
    EXPECT_EQ(state.itemContexts,
              (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(state.itemCategories,
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    EXPECT_TRUE(UI::KeysPlacementState(UI::PREF_PLACEMENT::ARENA).itemContexts.empty())
        << "a set per placement";
    EXPECT_EQ(UI::SelectedItem(d.keys.category), 0) << "flight, category 1";
    EXPECT_EQ(d.keys.contextBox.visible, 0);
    EXPECT_EQ(d.keys.contextBox.enabled, 0);

    // Item 12 belongs to another context than the shown one, so this one selection has to move the
    // current context, the hidden context box, the category and the scheme list together.
    d.keys.category.Select(12, 1);  // every map command
    EXPECT_EQ(KL::CurrentContext(), KL::kMapContext);
    EXPECT_EQ(UI::SelectedItem(d.keys.contextBox), 1);
    EXPECT_EQ(GameConfig().KeyCategory(KL::kMapContext), 0);
    EXPECT_EQ(Items(d.keys.scheme), (std::vector<std::string>{"T2196", "OnMap"})) << "the map folder";
    // A second config object loaded afresh proves that the choice reached the stored record and
    // not just the one in memory.
    GAME_CONFIG stored;
    stored.Load();
    unsigned char bytes[GAME_CONFIG::kSize];
    stored.ToBytes(bytes);
    EXPECT_EQ(bytes[1064], 1) << "the keys context saved at once";

    UI::CloseAllDialogs();
    // The reference is still good after the dialog has gone, since the state belongs to the
    // placement; only the tables in it are emptied.
    EXPECT_TRUE(state.itemContexts.empty()) << "the table goes with the combo";

    // A stored context out of range is pulled to the nearest of 0 to 2 when the page opens: 7
    // becomes 2 and -3 becomes 0.
    for (const auto& [stored, current] : {std::pair{7, 2}, std::pair{-3, 0}}) {
        GameConfig().keyLayoutContext = stored;
        PREFS_DIALOG& again = Open();
        EXPECT_EQ(KL::CurrentContext(), current) << stored;
        EXPECT_EQ(UI::SelectedItem(again.keys.contextBox), current);
        UI::CloseAllDialogs();
    }
}

TEST_F(KEYS_PREFS, TheCommandListShowsTheListedCommandsOfTheCategoryWithTheirFirstTwoChords) {
    UI_TESTING::RECORDING_HOST host;
    PREFS_DIALOG& d = OpenFilm(0);
    EXPECT_EQ(d.keys.mainBox.commands, (std::vector<int>{1, 5, 8}));
    EXPECT_EQ(Cells(d.keys.mainBox, 0), (std::vector<std::string>{"T600", "T603", "T606"}));
    // Column 1 holds the first chord of each row's command and column 2 the second. Command 5 has
    // no chord, so both its cells are empty, and command 8 has just one.
    EXPECT_EQ(Cells(d.keys.mainBox, 1), (std::vector<std::string>{Chord(kF1), "", Chord(kF4)}));
    EXPECT_EQ(Cells(d.keys.mainBox, 2), (std::vector<std::string>{Chord(kF2), "", ""})) << "two of three";
    ASSERT_EQ(d.keys.mainBox.columnStarts.Count(), 2);
    EXPECT_EQ(d.keys.mainBox.columnStarts[0], 367);
    EXPECT_EQ(d.keys.mainBox.columnStarts[1], 537);
    Press(d.tabs.KeysTabTYPE);
    // The log is emptied after the page is shown, so the counts below see only the lines of this
    // one Draw.
    host.log.clear();
    d.keys.mainBox.Draw();
    // Two units left of each key column over the list's height, in pixels.
    const UI::CONTROL& list = d.keys.mainBox;
    const std::string span = std::to_string(UI::UnitsToPixelsY(list.ClientToScreenY(list.top))) + " ";
    const std::string end =
        " " + std::to_string(UI::UnitsToPixelsY(list.ClientToScreenY(list.bottom))) + " 7";
    // Each separator is expected exactly once, one unit right of its column start: 367 gives 368
    // and 537 gives 538. The numbers pass through the same conversion to screen pixels as the
    // drawing, so the text can be compared as it stands.
    for (int x :
         {UI::UnitsToPixelsX(list.ClientToScreenX(368)), UI::UnitsToPixelsX(list.ClientToScreenX(538))})
        EXPECT_EQ(host.Count("line " + std::to_string(x) + " " + span + std::to_string(x) + end), 1)
            << ::testing::PrintToString(host.Lines("line"));

    // Command 5 drops out, being in another category of the same context.
    d.keys.category.Select(13, 1);  // the film's category 1
    EXPECT_EQ(d.keys.mainBox.commands, (std::vector<int>{1, 8}));
    EXPECT_EQ(GameConfig().KeyCategory(KL::kFilmContext), 1);

    d.keys.category.Select(11, 1);  // every flight command
    ASSERT_GT(d.keys.mainBox.Count(), 0);
    // The list of every command still leaves some out: those of group 13 must not appear in it.
    for (int command : d.keys.mainBox.commands) EXPECT_NE(KL::ActionName(0, command)->group, 13) << command;
}

TEST_F(KEYS_PREFS, AKeyCellClickOpensItsPopupOverTheCell) {
    PREFS_DIALOG& d = OpenFilm(0);
    UI::PREF_KEYS::MainBoxTYPE& list = d.keys.mainBox;
    const UI::RECT r = list.GetRect();
    ASSERT_EQ(r.top, 172);
    // A popup that reaches the list's right side ends at end - 2, which is r.right + 1, whichever
    // column it starts in: 368 + (end - 370) and 538 + (end - 540) are the same place.
    const int end = r.right - 2 + 5;
    const std::string f1 = std::to_string(kF1), f2 = std::to_string(kF2), f4 = std::to_string(kF4);
    // Clears the record first, so an empty result means that this click opened nothing. The point
    // lies three units below the row's top edge, inside the row.
    auto click = [&](int x, int row) {
        popups.calls.clear();
        list.OnLeftButtonDown(list.ClientToScreenX(x),
                              list.ClientToScreenY(r.top + row * list.rowHeight + 3));
        return popups.calls.empty() ? std::string() : popups.calls.back();
    };
    auto cell = [&](int left, int row, int width) {
        return std::to_string(left) + " " + std::to_string(r.top + row * list.rowHeight) + " " +
               std::to_string(width) + " " + std::to_string(list.rowHeight);
    };
    // With the default scheme a click reports the default popup instead of the key popup, so the
    // scheme is saved under a name before the cases below.
    EXPECT_EQ(click(100, 0), "default T2196 1 " + f1 + " " + cell(368, 0, 170)) << "the default scheme";

    ASSERT_EQ(KL::SaveSchemeAs("Mine"), 1);
    d.keys.ReloadSchemesAndCommands();
    struct CASE {
        int x, row;
        std::string call;
    };
    // The calls read: command, chord number, current key or 0, then the cell. The first chord's
    // popup is 170 wide (538 - 368) when a second chord exists, as for command 1, and otherwise
    // runs on to the right side, as for commands 5 and 8. A second chord cannot come before a
    // first, so a click in the second column of command 5 still edits chord 1.
    for (const CASE& c : {
             CASE{100, 0, "key 1 1 " + f1 + " " + cell(368, 0, 170)},  // the name edits the first key
             CASE{600, 0, "key 1 2 " + f2 + " " + cell(538, 0, end - 540)},
             CASE{600, 1, "key 5 1 0 " + cell(368, 1, end - 370)},  // no first key yet
             CASE{100, 1, "key 5 1 0 " + cell(368, 1, end - 370)},
             CASE{600, 2, "key 8 2 0 " + cell(538, 2, end - 540)},
             CASE{100, 2, "key 8 1 " + f4 + " " + cell(368, 2, end - 370)},
             CASE{100, 3, ""},  // below the last row
         })
        EXPECT_EQ(click(c.x, c.row), c.call) << c.x << " " << c.row;
}

TEST_F(KEYS_PREFS, TheSchemeComboListsTheFolderAndLoadsTheChoiceOnceNoWarningIsOpen) {
    ASSERT_EQ(KL::SaveSchemeAs("Zed"), 1);
    ASSERT_EQ(KL::SaveSchemeAs("Alpha"), 1);
    // A file named like the default scheme makes the name appear twice in the combo: as item 0,
    // the default entry, and as item 2 among the sorted files.
    fs::copy_file("Kbd_Fly/Alpha", "Kbd_Fly/T2196");
    KL::ResetToDefaults();
    PREFS_DIALOG& d = Open();
    EXPECT_EQ(Items(d.keys.scheme), (std::vector<std::string>{"T2196", "Alpha", "T2196", "Zed"}));
    EXPECT_EQ(UI::SelectedItem(d.keys.scheme), 2) << "the last name equal to the current one";

    UI::KEYS_PLACEMENT_STATE& state = UI::KeysPlacementState(UI::PREF_PLACEMENT::LOBBY);
    // Selecting only notes the name in pendingScheme. The load waits for an idle call with no
    // warning open, and then empties the name.
    d.keys.scheme.Select(3, 1);
    EXPECT_EQ(state.pendingScheme, "Zed");
    state.warningOpen = 1;
    d.keys.scheme.OnIdle(0, 0);
    EXPECT_EQ(KL::SchemeName(0), "T2196") << "held while the warning is open";
    state.warningOpen = 0;
    d.keys.scheme.OnIdle(0, 0);
    EXPECT_EQ(KL::SchemeName(0), "Zed");
    EXPECT_TRUE(state.pendingScheme.IsEmpty());

    d.keys.scheme.Select(1, 1);
    // The files go after the choice but before the idle call, so the load itself fails. The scheme
    // in use must survive that, and the combo must return to its name.
    for (const char* folder : {"Kbd_Fly/", "Kbd_Map/", "Kbd_Film/"})
        fs::remove(std::string(folder) + "Alpha");
    d.keys.scheme.OnIdle(0, 0);
    ASSERT_FALSE(popups.calls.empty());
    EXPECT_EQ(popups.calls.back(), "load error Alpha");
    EXPECT_EQ(KL::SchemeName(0), "Zed");
    EXPECT_STREQ(d.keys.scheme.GetText().c_str(), "Zed") << "back to the current scheme";
}

TEST_F(KEYS_PREFS, TheSchemeButtonsFollowTheStoreAndThePopupsFlags) {
    PREFS_DIALOG& d = Open();
    Press(d.tabs.KeysTabTYPE);
    // Button states are worked out in OnIdle, so a change in the store shows in enabled only after
    // this has run.
    auto idle = [&d] {
        for (UI::PREF_KEYS::ACTION_BUTTON* b : {&d.keys.check, &d.keys.newScheme, &d.keys.save,
                                                &d.keys.saveAs, &d.keys.deleteScheme, &d.keys.undo})
            b->OnIdle(0, 0);
    };
    UI::KEYS_POPUP_FLAGS& flags = UI::KeysPopupFlags();
    idle();
    EXPECT_EQ(d.keys.save.enabled, 0) << "the default scheme";
    EXPECT_EQ(d.keys.deleteScheme.enabled, 0);
    EXPECT_EQ(d.keys.undo.enabled, 0) << "just loaded";

    const int command = d.keys.mainBox.commands.at(0);
    // Changes the live layout behind the page's back, which is enough to make the store unclean
    // and undo available.
    KL::AddKey(KL::LiveLayout(0), command, 0x3Bu);
    idle();
    EXPECT_EQ(d.keys.undo.enabled, 1);
    d.keys.undo.OnClick();
    // Undo has to do both: mark the store clean and bring back the default's chords for the
    // command.
    EXPECT_TRUE(KL::IsClean());
    EXPECT_EQ(KL::ChordsOf(KL::LiveLayout(0), command, 0).Count(),
              KL::ChordsOf(KL::DefaultLayout(0), command, 0).Count());

    // The popups close at once here: each button lets go in its idle.
    for (UI::PREF_KEYS::ACTION_BUTTON* b : {&d.keys.check, &d.keys.newScheme, &d.keys.saveAs}) {
        b->OnClick();
        // OnClick is called directly, without the mouse, so the pressed state is set by hand for
        // the idle calls to release.
        b->pressed = 1;
    }
    d.keys.check.OnIdle(0, 0);
    // New scheme and save as share namePopupDone. The first releases its button and leaves the
    // flag set, the second clears it, so save as must idle last here.
    d.keys.newScheme.OnIdle(0, 0);
    EXPECT_EQ(d.keys.check.pressed, 0);
    EXPECT_EQ(flags.checkDone, 0);
    EXPECT_EQ(d.keys.newScheme.pressed, 0);
    EXPECT_EQ(flags.namePopupDone, 1) << "kept for save as";
    d.keys.saveAs.OnIdle(0, 0);
    EXPECT_EQ(d.keys.saveAs.pressed, 0);
    EXPECT_EQ(flags.namePopupDone, 0);
    EXPECT_EQ(popups.calls, (std::vector<std::string>{"check", "new", "save as"}));

    ASSERT_EQ(KL::SaveSchemeAs("Mine"), 1);
    d.keys.ReloadSchemesAndCommands();
    idle();
    EXPECT_EQ(d.keys.save.enabled, 1);
    EXPECT_EQ(d.keys.deleteScheme.enabled, 1);

    // The map file cannot be replaced: the save fails and says so.
    fs::remove("Kbd_Map/Mine");
    // A folder with something in it takes the file's name. An empty one might simply be removed
    // and replaced; this one cannot.
    fs::create_directories("Kbd_Map/Mine/held");
    KL::AddKey(KL::LiveLayout(0), command, 0x3Bu);
    d.keys.save.OnClick();
    EXPECT_EQ(popups.calls.back(), "write error Mine");
    // A failed save must leave the store unclean, or the unsaved key would look saved and undo
    // would be switched off.
    EXPECT_FALSE(KL::IsClean());
    idle();
    EXPECT_EQ(d.keys.undo.enabled, 1);

    flags.discard = 1;
    d.keys.deleteScheme.OnClick();
    EXPECT_EQ(popups.calls.back(), "delete Mine");
    // One idle round uses up both the delete answer and the discard flag, so neither can act on a
    // later popup.
    idle();
    EXPECT_EQ(flags.deleteDone, 0);
    EXPECT_EQ(flags.discard, 0);

    // Hidden, the page leaves the flags to the page that is shown.
    Press(d.tabs.MiscellaneousTabTYPE);
    // The flag is set while another page is shown; the hidden button's idle must neither act on it
    // nor clear it.
    flags.checkDone = 1;
    d.keys.check.OnIdle(0, 0);
    EXPECT_EQ(flags.checkDone, 1);
}

TEST_F(KEYS_PREFS, PrintWritesTheHeaderAndAFailureShowsItsMessage) {
    EXPECT_STREQ(UI::KeysPrintHeader("S", "C", "Main flight").c_str(),
                 "     Keyboard layout (S) : \r\n       Main flight context, C\r\n\r\n");
    EXPECT_STREQ(UI::KeysPrintHeader("S", "C", "Replay film context").c_str(),
                 "     Keyboard layout (S) : \r\n       Replay film context, C\r\n\r\n");

    PREFS_DIALOG& d = Open();
    {
        // The recording printer lives for this block only, and both prints happen inside it.
        platform_testing::RECORDING_PRINTER printer;
        d.keys.print.OnClick();
        ASSERT_EQ(printer.jobs.size(), 1u);
        const std::string& text = printer.jobs[0].text;
        EXPECT_NE(text.find("     Keyboard layout (T2196) : \r\n       Main flight context, T611\r\n\r\n"),
                  std::string::npos);
        EXPECT_TRUE(popups.calls.empty());
        // Without a default printer the job cannot start, and the page reports it through the
        // message popup with text 2116.
        printer.defaultName.clear();
        d.keys.print.OnClick();
    }
    ASSERT_EQ(popups.calls.size(), 1u);
    EXPECT_EQ(popups.calls[0], "message 2116");
}

// The record's failure is reported once a run.
OXLIN_FRESH_PROCESS("KEYS_PREFS.AnUnwritableRecordIsReportedOnceAndTheGameGoesOn");
// Needs a process of its own: had an earlier test already caused the report, no box would be shown
// here and the count would be 0.
TEST_F(KEYS_PREFS, AnUnwritableRecordIsReportedOnceAndTheGameGoesOn) {
    int boxes = 0;
    // The responder holds a reference to the local counter, so the kept one must be put back
    // before this test returns.
    const platform::MESSAGE_BOX_RESPONDER kept = platform::SetMessageBoxResponder(
        [&boxes](const std::string&, const std::string&, platform::MESSAGE_BOX_KIND) {
            ++boxes;
            return platform::MESSAGE_BOX_ANSWER::Ok;
        });
    PREFS_DIALOG& d = Open();
    GAME::WFILE_SYSTEM::Close();
    // With the writable files closed, both selections fail to save: first the map context, then
    // back to flight. One box for two failures is the point.
    d.keys.category.Select(12, 1);
    d.keys.category.Select(11, 1);
    platform::SetMessageBoxResponder(kept);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(GameConfig().keyLayoutContext, 0) << "the record in memory goes on";
    EXPECT_EQ(GameConfig().KeyCategory(0), 0);
}

}  // namespace
}  // namespace PREFS_TESTS
