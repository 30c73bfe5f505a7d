/*
 * Checks that the game's lists, combo box and scrollers carry the game's arrow pictures and answer
 * mouse and key input as expected. A test that needs a whole screen makes a LISTS_SCREEN with new,
 * drives it through the fixture's recording host and leaves it to the fixture's destructor, which
 * closes all dialogs. The formatted list's key test needs no screen: it feeds key text to a list
 * made in code and reads the fields back.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/key_lines.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "ui/widgets/vex_combo_box.h"
#include "ui/widgets/vex_scrollers.h"

namespace {

// A screen holding one of each game list, placed in code.
class LISTS_SCREEN : public UI::DIALOG {
public:
    LISTS_SCREEN() : DIALOG("LISTS") {
        right = 799, bottom = 599;
        // The numbers are left, top, right, rows and row height, so this list shows 4 rows of 20
        // units. The key text has to end with EndControl.
        UI_TESTING::ReadKeyText(list, "PositionParameters 100 100 299 4 20\nEndControl\n");
        UI_TESTING::ReadKeyText(text, "PositionParameters 400 100 599 4 20\nEndControl\n");
        combo.SetRect(UI::RECT{100, 400, 299, 420});
    }
    // These members are built after the DIALOG base and before the constructor's body, so the body
    // can place them.
    UI::VEX_LIST_BOX list{"LIST"};
    UI::VEX_LIST_BOX_FORMATTED text{"TEXT"};
    UI::VEX_COMBO_BOX combo{"COMBO"};
};

class GameLists : public ::testing::Test {
protected:
    // The destructor's body runs before the host member is destroyed, so the host still exists
    // while the dialogs close.
    ~GameLists() override { UI::CloseAllDialogs(); }
    void Click(int x, int y) { host.Click(x, y); }
    UI_TESTING::RECORDING_HOST host;
};

// Compares the whole file name, backslash included. EXPECT rather than ASSERT lets one call report
// several wrong pictures.
void ExpectPictures(const UI::BUTTON_TEXTURED& button, const char* normal, const char* pressed) {
    EXPECT_STREQ(button.background.file.c_str(), normal);
    EXPECT_STREQ(button.pressedTexture.file.c_str(), pressed);
    EXPECT_TRUE(button.background.alphaFile.IsEmpty()) << normal;
}

// Each list gets the game scroller (identifier 1, owned, 20 wide) with the
// game's arrows; the toolkit's own arrows and lists leave the screen.
TEST_F(GameLists, EveryGameListCarriesTheGameScrollerWithItsArrows) {
    auto* screen = new LISTS_SCREEN();
    UI::LIST_BOX* lists[] = {&screen->list, &screen->text, screen->combo.list};
    for (UI::LIST_BOX* list : lists) {
        ASSERT_NE(list, nullptr);
        // The cast proves the scroller is the game's class and also gives access to id, which that
        // class declares.
        auto* scroller = dynamic_cast<UI::VEX_VERTICAL_SCROLLER_FOR_LIST_BOX*>(list->scroller);
        ASSERT_NE(scroller, nullptr) << list->name.c_str();
        EXPECT_EQ(scroller->id, 1);
        EXPECT_EQ(scroller->ownedByList, 1);
        EXPECT_EQ(list->scrollerWidth, 20);
        ASSERT_NE(scroller->upButton, nullptr);
        ASSERT_NE(scroller->downButton, nullptr);
        ExpectPictures(*scroller->upButton, "GUI_\\ButtonUp0.jpg", "GUI_\\ButtonUp1.jpg");
        ExpectPictures(*scroller->downButton, "GUI_\\ButtonDown0.jpg", "GUI_\\ButtonDown1.jpg");
        EXPECT_EQ(scroller->upButton->ownedByScroller, 1);
        EXPECT_EQ(scroller->upButton->Direction(), -1);
        EXPECT_EQ(scroller->downButton->Direction(), 1);
    }
    int toolkitParts = 0;
    // A game drop-down list also passes the cast to the toolkit's list class it derives from, so
    // the last condition leaves it out of the count.
    for (UI::CONTROL* control : screen->controls)
        if (dynamic_cast<UI::DEFAULT_UP_BUTTON_FOR_SCROLLER*>(control) != nullptr ||
            dynamic_cast<UI::DEFAULT_BUTTON_FOR_COMBO_BOX*>(control) != nullptr ||
            (dynamic_cast<UI::LIST_BOX_FOR_COMBO_BOX*>(control) != nullptr &&
             dynamic_cast<UI::VEX_LIST_BOX_FOR_COMBO_BOX*>(control) == nullptr))
            ++toolkitParts;
    EXPECT_EQ(toolkitParts, 0);
}

// The lobby's kind draws no background under its track.
TEST_F(GameLists, TheLobbyScrollerHasNoFill) {
    // A dialog has to exist before the scrollers, whose arrow buttons join the one being built.
    // Both scrollers are locals, so they are gone before the fixture closes the dialog.
    new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    UI::LOBBY_VERTICAL_SCROLLER_FOR_LIST_BOX lobby(1, 4);
    UI::VEX_VERTICAL_SCROLLER_FOR_LIST_BOX game(1, 1);
    EXPECT_EQ(lobby.colour, 0u);
    EXPECT_EQ(lobby.id, 4);
    // The game scroller's constructor sets no colour, so this reads the toolkit's default; without
    // it the zero above would prove nothing about the lobby's kind.
    EXPECT_NE(game.colour, 0u);
    ASSERT_NE(lobby.upButton, nullptr);
    ExpectPictures(*lobby.upButton, "GUI_\\ButtonUp0.jpg", "GUI_\\ButtonUp1.jpg");
}

// The drop button acts on the press; the list shows three rows of 20 and
// its scroller only while the elements do not fit; a row chooses its text.
TEST_F(GameLists, TheComboOpensOnThePressAndScrollsOnlyWhenItMust) {
    auto* screen = new LISTS_SCREEN();
    UI::VEX_COMBO_BOX& combo = screen->combo;
    ASSERT_NE(dynamic_cast<UI::VEX_LIST_BOX_FOR_COMBO_BOX*>(combo.list), nullptr);
    ASSERT_NE(combo.button, nullptr);
    EXPECT_EQ(dynamic_cast<UI::DEFAULT_BUTTON_FOR_COMBO_BOX*>(combo.button), nullptr);
    ExpectPictures(*combo.button, "GUI_\\ButtonDown0.jpg", "GUI_\\ButtonDown1.jpg");
    EXPECT_EQ(combo.button->ownedByCombo, 1);
    EXPECT_EQ(combo.list->ownedByCombo, 1);
    EXPECT_EQ(combo.list->rowHeight, 20);
    EXPECT_EQ(combo.list->maximumRows, 3);
    EXPECT_EQ(combo.list->canSelect, 1);

    // Passing Count() as the index appends. Two elements fit in three rows, so the scroller has to
    // stay hidden.
    for (const char* t : {"a", "b"}) combo.AddElem(combo.list->Count(), t, 0, 0, 0, 15, 0);
    const UI::RECT b = combo.button->GetRect();
    host.MoveMouse((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    UI::ProcessDialogs();
    // Press and release are sent separately, with the dialogs processed in between, so that IsOpen
    // is read while the key is still down.
    host.Key(250, 1);
    UI::ProcessDialogs();
    EXPECT_TRUE(combo.IsOpen());  // before the release
    EXPECT_EQ(combo.list->scroller->visible, 0);
    host.Key(250, 0);
    UI::ProcessDialogs();
    host.now += 1000;
    // Row 1 is the second row, so the click has to choose "b".
    Click(150, combo.list->GetRowRect(1).top + 5);
    EXPECT_STREQ(combo.GetText().c_str(), "b");

    // Three more make five elements against three rows, which brings the scroller out.
    for (const char* t : {"c", "d", "e"}) combo.AddElem(combo.list->Count(), t, 0, 0, 0, 15, 0);
    // The point lies inside the combo box's own rectangle, 100 to 299 by 400 to 420.
    Click(150, 410);
    ASSERT_TRUE(combo.IsOpen());
    EXPECT_EQ(combo.list->visibleRows, 3);
    EXPECT_EQ(combo.list->scroller->visible, 1);
}

// The game arrows step the list they scroll.
TEST_F(GameLists, TheDownArrowStepsTheList) {
    auto* screen = new LISTS_SCREEN();
    // Ten rows in a list that shows four, so the scroller has to be visible before its arrow can
    // be clicked.
    for (int i = 0; i < 10; ++i) screen->list.AddString(("row " + std::to_string(i)).c_str());
    ASSERT_EQ(screen->list.scroller->visible, 1);
    const UI::RECT down = screen->list.scroller->downButton->GetRect();
    Click((down.left + down.right) / 2, (down.top + down.bottom) / 2);
    EXPECT_EQ(screen->list.topIndex, 1);
}

// The formatted list's own keys, each read by it alone.
TEST(FormattedListKeys, ReadTheWrappingSettings) {
    struct CASE {
        const char* keys;
        int paragraph, continuation, ignoreEmpty, special;
        char symbol;
    } cases[] = {
        {"", 3, 0, 1, 0, ' '},
        {"ParagraphIndent 7\nNonParagraphIndent 2\n", 7, 2, 1, 0, ' '},
        {"IgnoreEmptyParagraph 0\nEnableSpecialSpaceSymbol 5\n", 3, 0, 0, 1, ' '},
        {"ignoreemptyparagraph 9\nSpecialSpaceSymbol ~_+\n", 3, 0, 1, 0, '~'},
    };
    UI_TESTING::RECORDING_HOST host;
    for (const CASE& c : cases) {
        // A new list for each case keeps one case's settings out of the next; the final 0 leaves
        // it unjoined, as there is no dialog here.
        UI::LIST_BOX_FORMATTED list(4, 20, 0);
        UI_TESTING::ReadKeyText(list, std::string(c.keys) + "EndControl\n");
        EXPECT_EQ(list.paragraphIndent, c.paragraph) << c.keys;
        EXPECT_EQ(list.nonParagraphIndent, c.continuation) << c.keys;
        EXPECT_EQ(list.ignoreEmptyParagraph, c.ignoreEmpty) << c.keys;
        EXPECT_EQ(list.specialSpaceEnabled, c.special) << c.keys;
        EXPECT_EQ(list.specialSpaceSymbol, c.symbol) << c.keys;
    }
}

}  // namespace
