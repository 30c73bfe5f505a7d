/*
 * Drives the popups that save, create, edit, delete and check keyboard schemes by calling their
 * key and click handlers directly, then looks at status texts, popup flags and the scheme files on
 * disk. A handler's result tells what becomes of the popup: 1 keeps it open, 0 lets it close. The
 * handlers do not take the popup off the stack themselves, so tests that depend on what happens at
 * closing call UI::CloseDialogsDownTo afterwards. A saved scheme is one file of the same name in
 * three folders, one for each context.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/layouts/layout_records.h"
#include "controls/layouts/layout_store.h"
#include "dialogs/dialog_stack.h"
#include "preferences/key_definition_popup.h"
#include "preferences/scheme_popups.h"
#include "preferences/tests/keys_fixture.h"
#include "screen2d/keys/keyboard.h"

namespace PREFS_TESTS {
namespace {

using LINES = std::vector<std::string>;

std::string Text(const UI::STATIC_TEXT& text) {
    return text.text.c_str();
}

// Sends characters with 0 as the second argument, while the tests pass 1 there for key codes such
// as 42 for Shift. The cast keeps a char above 127 from reaching the handler as a negative number.
void Type(UI::SAVE_KEYBOARD_DIALOG& popup, const std::string& typed) {
    for (char c : typed) popup.NameInputTYPE.OnKeyDown(static_cast<unsigned char>(c), 0);
}

bool InAllFolders(const char* name) {
    for (const char* folder : {"Kbd_Fly/", "Kbd_Map/", "Kbd_Film/"})
        if (!fs::exists(std::string(folder) + name))
            return false;
    return true;
}

// Not the opposite of InAllFolders: with a file in one folder out of three both "all" and "none"
// are false. Tests that expect nothing on disk therefore negate this one.
bool InAnyFolder(const char* name) {
    for (const char* folder : {"Kbd_Fly/", "Kbd_Map/", "Kbd_Film/"})
        if (fs::exists(std::string(folder) + name))
            return true;
    return false;
}

class SCHEME_POPUPS : public KEYS_PREFS {
protected:
    // The keyboard is reset before the base class cleans up, because a test may end with the key
    // popup still open and capture still on.
    void TearDown() override {
        GAME::KEYBOARD::Reset();
        KEYS_PREFS::TearDown();
    }
};

TEST_F(SCHEME_POPUPS, ARefusedCharacterIsNamedAndTheNameStopsAt23) {
    auto& popup = *new UI::SAVE_KEYBOARD_DIALOG();
    EXPECT_EQ(UI::KeysPopupFlags().namePopupDone, 0);
    // The comma is refused but the b after it is taken, and that accepted character does not clear
    // the message about the comma.
    Type(popup, "a,b");
    EXPECT_STREQ(popup.typedName.c_str(), "ab");
    EXPECT_EQ(Text(popup.StatusTYPE), "T2100 ','");
    popup.NameInputTYPE.OnKeyDown(42, 1);
    EXPECT_EQ(Text(popup.StatusTYPE), "T2100 ','") << "Shift leaves the status";
    popup.NameInputTYPE.OnKeyDown(46, 1);
    EXPECT_EQ(Text(popup.StatusTYPE), "") << "any other key empties it";
    // The name already holds "ab", so 21 of the 30 characters fit and the rest are dropped.
    Type(popup, std::string(30, 'x'));
    EXPECT_EQ(popup.typedName.Length(), 23);
}

TEST_F(SCHEME_POPUPS, TypedNamesOutsideThePlainRuleAreRefused) {
    struct CASE {
        const char* name;
        bool allowed;
    };
    // Spaces are allowed inside a name but not at either end. The last name has 24 letters, one
    // more than the popup lets anyone type.
    const CASE cases[] = {{"Mine", true},  {"My keys 2", true}, {".", false},
                          {"..", false},   {" a", false},       {"a ", false},
                          {"a\tb", false}, {"a:b", false},      {"a+b", false},
                          {"a\"b", false}, {"", false},         {"abcdefghijklmnopqrstuvwx", false}};
    for (const CASE& c : cases)
        EXPECT_EQ(UI::TypedSchemeNameAllowed(c.name), c.allowed) << '"' << c.name << '"';

    // Typed into a popup, such a name saves nothing.
    auto& popup = *new UI::SAVE_KEYBOARD_DIALOG();
    Type(popup, " a");
    // The leading space was accepted while typing, so the whole name is judged again at Do. The
    // message then names no character.
    EXPECT_EQ(popup.DoTYPE.OnClick(), 1);
    EXPECT_EQ(Text(popup.StatusTYPE), "T2100");
    EXPECT_FALSE(InAnyFolder(" a"));
    EXPECT_EQ(UI::KeysPopupFlags().namePopupDone, 0);
}

TEST_F(SCHEME_POPUPS, SaveAsOverAnExistingNameNeedsASecondDoWithoutAnEditBetween) {
    ASSERT_EQ(KL::SaveSchemeAs("Old"), 1);
    // Changes the film layout after "Old" was saved, so the store is no longer clean and the saved
    // file lacks this second chord for command 8.
    KL::AddKey(KL::LiveLayout(KL::kFilmContext), 8, 30);
    auto& popup = *new UI::SAVE_KEYBOARD_DIALOG();
    Type(popup, "Old");
    EXPECT_EQ(popup.DoTYPE.OnClick(), 1);
    EXPECT_EQ(Text(popup.StatusTYPE), "T2099");
    // The text ends up the same as before, which shows that the edit itself withdraws the pending
    // confirmation, not a comparison of names.
    Type(popup, "x");
    popup.NameInputTYPE.OnKeyDown(8, 0);  // back to "Old"
    EXPECT_EQ(popup.DoTYPE.OnClick(), 1) << "an edit asks again";
    EXPECT_FALSE(KL::IsClean());
    EXPECT_EQ(popup.NameInputTYPE.OnKeyDown(13, 0), 0) << "Enter is the second Do";
    EXPECT_TRUE(KL::IsClean());
    EXPECT_EQ(UI::KeysPopupFlags().namePopupDone, 1);
    // Loading the scheme again makes the count of 2 come from what was saved and not from the edit
    // still held in the live layout.
    KL::LoadScheme("Old");
    EXPECT_EQ(KL::ChordsOf(KL::LiveLayout(KL::kFilmContext), 8, 0).Count(), 2) << "saved over";
}

TEST_F(SCHEME_POPUPS, NewRefusesAnExistingNameEveryTime) {
    ASSERT_EQ(KL::SaveSchemeAs("Old"), 1);
    auto& popup = *new UI::NEW_KEYBOARD_DIALOG();
    EXPECT_EQ(Text(popup.NameInputPromptTYPE), "T2102");
    Type(popup, "Old");
    // Repeats Do without an edit between, the very sequence that makes the save popup overwrite.
    // Here the second and third clicks must be refused like the first.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(popup.DoTYPE.OnClick(), 1);
        EXPECT_EQ(Text(popup.StatusTYPE), "T2103");
    }
    EXPECT_EQ(popup.CancelTYPE.OnClick(), 0);
}

TEST_F(SCHEME_POPUPS, ASaveRefusedForAContextKeepsThePopupOpenWithTheFailure) {
    // The inner directory keeps "Mine" from being empty, so it cannot simply be replaced by a
    // file.
    fs::create_directories("Kbd_Map/Mine/held");  // the map file cannot take its place
    auto& popup = *new UI::SAVE_KEYBOARD_DIALOG();
    Type(popup, "Mine");
    EXPECT_EQ(popup.DoTYPE.OnClick(), 1);
    EXPECT_EQ(Text(popup.StatusTYPE), "T2113");
    // One failed context is enough to leave the layouts unsaved and the done flag at 0.
    EXPECT_FALSE(KL::IsClean());
    EXPECT_EQ(UI::KeysPopupFlags().namePopupDone, 0);
}

TEST_F(SCHEME_POPUPS, TheDefaultEditSavesAndOpensTheKeyPopupOnItsCellOrOpensNothing) {
    const UI::KEY_CELL cell{368, 200, 170, 27};
    auto& cancelled = *new UI::DEFAULT_KEYBOARD_EDIT_DIALOG("T2196", 5, 0, cell);
    EXPECT_EQ(Text(cancelled.NameInputPromptTYPE), "T2104 T2196 :");
    Type(cancelled, "mine");
    // Closing without Do or Enter counts as Cancel: no key popup follows, yet the flag is set.
    UI::CloseDialogsDownTo(0, &cancelled);  // Cancel
    EXPECT_EQ(UI::TopDialog(), nullptr);
    EXPECT_EQ(UI::KeysPopupFlags().namePopupDone, 1) << "the page reloads anyway";

    auto& popup = *new UI::DEFAULT_KEYBOARD_EDIT_DIALOG("T2196", 5, 0, cell);
    Type(popup, "mine");
    ASSERT_EQ(popup.NameInputTYPE.OnKeyDown(13, 0), 0);
    // The key popup is looked up after the close because it replaces the name popup on the stack.
    // The dynamic_cast gives null both for an empty stack and for another kind of dialog, so one
    // assertion covers both.
    UI::CloseDialogsDownTo(0, &popup);
    auto* key = dynamic_cast<UI::KEY_DEFINITION_DIALOG*>(UI::TopDialog());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->command, 5);
    EXPECT_EQ(key->cell.left, 368);
    EXPECT_EQ(key->editingDefault, 0);
    EXPECT_TRUE(GAME::KEYBOARD::IsCapturing());
    for (int c = 0; c < KL::kContexts; ++c) EXPECT_EQ(KL::SchemeName(c), "mine");
    EXPECT_TRUE(InAllFolders("mine"));
}

TEST_F(SCHEME_POPUPS, DeleteRemovesTheSchemeFromEveryFolderAndLeavesTheDefault) {
    ASSERT_EQ(KL::SaveSchemeAs("Old"), 1);
    auto& popup = *new UI::DELETE_KEYBOARD_DIALOG("Old");
    EXPECT_EQ(Text(popup.NameTYPE), "'Old'.");
    EXPECT_EQ(popup.DoTYPE.OnClick(), 0);
    UI::CloseDialogsDownTo(0, &popup);
    EXPECT_FALSE(InAnyFolder("Old"));
    // With its scheme deleted, the context falls back to the default name.
    EXPECT_EQ(KL::SchemeName(KL::kFilmContext), KL::DefaultSchemeName());
    EXPECT_EQ(UI::KeysPopupFlags().deleteDone, 1);
}

// Flight: command 1 on F1 only, command 2 without a key; map: nothing to
// report; film: F1 shared by three commands.
TEST_F(SCHEME_POPUPS, TheCheckListsSharedChordsOnceAndUnboundCommandsByContext) {
    static GAME::KEY_DEF flightDefs[] = {{1, 700, 1}, {2, 701, 1}, {-1, -1, -1}};
    static GAME::KEY_DEF mapDefs[] = {{1, 800, 1}, {-1, -1, -1}};
    static const KL::KEY_RECORD flight[] = {{{kF1, 0, 0, 0}, 1}, {{0, 0, 0, 0}, -1}};
    static const KL::KEY_RECORD map[] = {{{kF1, 0, 0, 0}, 1}, {{0, 0, 0, 0}, -1}};
    // Flight and map share this list. Command 2 has no key in either, but mapDefs has no row for
    // it, so it has no text and the map reports nothing. A row of -1 ends the lists.
    static const GAME::KEY_COMMAND commands[] = {
        {1, 0x20, nullptr, nullptr}, {2, 0x20, nullptr, nullptr}, {-1, 0, nullptr, nullptr}};
    KL::ResetStore();
    KL::SetContextTables(KL::kFlightContext, flight, flightDefs);
    KL::SetContextCommands(KL::kFlightContext, commands);
    KL::SetContextTables(KL::kMapContext, map, mapDefs);
    KL::SetContextCommands(KL::kMapContext, commands);
    KL::SetContextTables(KL::kFilmContext, kFilmDefaults, gFilmDefs);
    KL::SetContextCommands(KL::kFilmContext, kFilmCommands);
    // The store is emptied, given its tables and then initialised. The live film layout is fetched
    // after that, and the two extra F1 chords are added to it.
    KL::Init(Folder() + "/");
    KL::KEY_RECORD* film = KL::LiveLayout(KL::kFilmContext);
    KL::AddKey(film, 8, kF1);
    KL::AddKey(film, 5, kF1);

    auto& check = *new UI::CHECK_KEYBOARD_DIALOG();
    const std::string f1 = Chord(kF1);
    // A context heading, the chord once, then its commands. T606 stands before T603, so the
    // commands are not sorted by text.
    EXPECT_EQ(Cells(check.MultipleTYPE, 0), (LINES{"T2119", f1, "   T600", "   T606", "   T603"}));
    // Film commands 2, 3 (no text: not listed), 4, 6, 7 have no key.
    EXPECT_EQ(Cells(check.MissedTYPE, 0),
              (LINES{"T2117", "   T701", "T2119", "   T601", "   T602", "   T604", "   T605"}));
    // Modifier keys alone leave the popup open, while other keys dismiss it.
    EXPECT_EQ(check.OnKeyDown(42, 1), 1) << "Shift";
    EXPECT_EQ(check.OnKeyDown(29, 1), 1) << "Ctrl";
    EXPECT_EQ(check.OnKeyDown(30, 1), 0) << "a letter";
    EXPECT_EQ(check.OnKeyDown('a', 0), 0) << "a typed character";
    UI::CloseDialogsDownTo(0, &check);
    EXPECT_EQ(UI::KeysPopupFlags().checkDone, 1);

    auto& error = *new UI::LOAD_KEYBOARD_ERROR_DIALOG("Gone");
    EXPECT_EQ(Text(error.NameTYPE), "Gone");
    EXPECT_EQ(Text(error.TextTYPE), "T2098");
    EXPECT_EQ(error.OnKeyDown(54, 1), 1);
    EXPECT_EQ(error.OnKeyDown(27, 0), 0);
}

}  // namespace
}  // namespace PREFS_TESTS
