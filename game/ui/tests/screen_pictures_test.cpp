// The screens' floor as the player sees it: a test frame, the quit
// confirmation and the connecting box drawn headless on OpenGL and compared
// with their goldens, each walked through its controls by the input script.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog_stack.h"
#include "dialogs/drawing.h"
#include "dialogs/message_dialog.h"
#include "files/game_texts.h"
#include "platform/devices/key_map.h"
#include "ui/boxes/exit_game_dialog.h"
#include "ui/boxes/save_films_dialog.h"
#include "ui/boxes/wait_boxes.h"
#include "ui/screen_session.h"
#include "ui/screens/art_hlp_dialog.h"
#include "ui/testing/numbered_texts.h"
#include "ui/testing/screen_fixture.h"
#include "ui/widgets/lobby_variable_dialog.h"
#include "ui/widgets/vex_button_style.h"
#include "ui/widgets/vex_combo_box.h"
#include "ui/widgets/vex_scrollers.h"

namespace {

class ScreenPictures : public UI_TESTING::SCREEN_FIXTURE {
protected:
    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        UsePictureGoldens(OXLIN_UI_GOLDENS, OXLIN_UI_GOLDEN_FAILURES, false);
    }
    static std::string Focused() {
        const UI::DIALOG* top = UI::TopDialog();
        return top != nullptr && top->focused != nullptr ? top->focused->name.c_str() : "";
    }
};

// A skinned game button with its second picture; a click is counted.
class FLY_BUTTON : public UI::BUTTON_SPEC_200x31 {
public:
    FLY_BUTTON() : BUTTON_SPEC_200x31("FLY_BUTTON") {
        left = 200, top = 300, right = 399, bottom = 330;
        alignment = UI::kAlignCenter;
        SetText("Fly");
        advanced = UI::TEXTURE_DESC("GUI_\\ButtonUp0.jpg", "", 0.0f, 0.0f, 1.0f, 1.0f, 255);
        advancedWidth = advancedHeight = 16;
    }
    int OnClick() override {
        ++clicks;
        return 1;
    }
    int clicks = 0;
};

// A frame screen in the middle of the screen: its background picture,
// border, the help, minimise and close buttons at its top right and a game
// button.
class PICTURED_FRAME : public UI::ART_BTN_DIALOG {
public:
    PICTURED_FRAME() : ART_BTN_DIALOG("TEST_FRAME") {
        left = 100, top = 100, right = 699, bottom = 499;
        background = UI::TEXTURE_DESC("GUI_\\Dp1_podl.jpg", "", 0.0f, 0.0f, 1.0f, 1.0f, 255);
        borderColour = 0xFFC8C8D2u;
        thickness = thicknessInPixels = 2;
        Place(helpButton, 520, "?");
        Place(minimizeButton, 545, "_");
        Place(closeButton, 570, "X");
    }
    FLY_BUTTON flyButton;

private:
    static void Place(UI::BUTTON_TEXTURED_UP_REACTION& button, int x, const char* text) {
        button.left = x, button.top = 8, button.right = x + 20, button.bottom = 28;
        button.colour = 0xFF606878u;
        button.SetText(text);
    }
};

TEST_F(ScreenPictures, TheTestFrameAndItsQuitConfirmation) {
    auto* frame = new PICTURED_FRAME();
    EXPECT_TRUE(FrameMatchesGolden("test-frame"));
    // The frame's own buttons are no tab stops: Tab stays on the game button
    // and answers nothing; a click on it acts; the close button asks.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Walk("0 key 43\n1 keyup 43\n"));
        EXPECT_EQ(Focused(), "FLY_BUTTON") << i;
    }
    EXPECT_EQ(frame->flyButton.clicks, 0);
    ClickAt(frame->left + 300, frame->top + 315);
    EXPECT_EQ(frame->flyButton.clicks, 1);
    EXPECT_EQ(UI::DialogStack().Count(), 1);
    ClickAt(frame->left + 580, frame->top + 18);
    ASSERT_EQ(UI::DialogStack().Count(), 2);
    EXPECT_NE(dynamic_cast<UI::EXIT_GAME_DIALOG*>(UI::TopDialog()), nullptr);
    EXPECT_TRUE(FrameMatchesGolden("quit-confirmation"));
    // Over the quit box: Tab moves the focus without answering, a typed "y"
    // answers nothing, the Y key answers yes and the frame closes with it.
    const std::string before = Focused();
    ASSERT_TRUE(Walk("0 key 43\n1 keyup 43\n2 char 121\n"));
    EXPECT_EQ(Focused(), "NO_BUTTON");
    EXPECT_NE(Focused(), before);
    EXPECT_EQ(UI::DialogStack().Count(), 2);
    ASSERT_TRUE(Walk("0 key 28\n1 keyup 28\n"));
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 1);
    EXPECT_FALSE(UI::IsDialogOpen());
}

// A screen of the game's lists: a list of twelve rows with the game's
// scroller beside its four, and a combo box with the game's drop button.
class PICTURED_LISTS_SCREEN : public UI::BORDERED_DIALOG {
public:
    PICTURED_LISTS_SCREEN() : BORDERED_DIALOG("LISTS") {
        left = 200, top = 150, right = 599, bottom = 449;
        colour = 0xFF303848u;
        borderColour = 0xFFC8C8D2u;
        thickness = 2;
        list.SetPositionParameters(20, 20, 219, 4, 20);
        list.fontNumber = 7;
        for (int i = 1; i <= 12; ++i) list.AddString(("Arena " + std::to_string(i)).c_str());
        combo.SetRect(UI::RECT{20, 150, 219, 170});
        for (const char* t : {"Day", "Dusk", "Night", "Dawn"})
            combo.AddElem(combo.list->Count(), t, 0, 0, 0, 15, 0);
        combo.Select(0, 0);
    }
    UI::VEX_LIST_BOX list{"ARENAS_LIST"};
    UI::VEX_COMBO_BOX combo{"TIME_COMBO"};
};

TEST_F(ScreenPictures, TheGameListsShowTheirArrowsAndScroll) {
    auto* screen = new PICTURED_LISTS_SCREEN();
    EXPECT_TRUE(FrameMatchesGolden("game-lists"));
    // Tab walks the list, its scroller and the combo box; the down arrow
    // steps the list;
    // the drop button opens the combo box's list and a row chooses.
    const UI::CONTROL* walked[3] = {&screen->list, screen->list.scroller, &screen->combo};
    for (const UI::CONTROL* expected : walked) {
        ASSERT_TRUE(Walk("0 key 43\n1 keyup 43\n"));
        EXPECT_EQ(UI::TopDialog()->focused, expected);
    }
    const UI::RECT down = screen->list.scroller->downButton->ScreenRect();
    ClickAt((down.left + down.right) / 2, (down.top + down.bottom) / 2);
    EXPECT_EQ(screen->list.topIndex, 1);
    const UI::RECT drop = screen->combo.button->ScreenRect();
    ClickAt((drop.left + drop.right) / 2, (drop.top + drop.bottom) / 2);
    ASSERT_TRUE(screen->combo.IsOpen());
    EXPECT_TRUE(FrameMatchesGolden("game-lists-open"));
    const UI::RECT row = screen->combo.list->ClientToScreen(screen->combo.list->GetRowRect(2));
    ClickAt(row.left + 10, (row.top + row.bottom) / 2);
    EXPECT_STREQ(screen->combo.GetText().c_str(), "Night");
}

TEST_F(ScreenPictures, TheConnectingBoxCountsAndItsCancelButtonEndsTheWait) {
    host->gameTime = 1000;
    auto* box = new UI::CONNECT_SERVER_DIALOG("", 30000);
    EXPECT_TRUE(FrameMatchesGolden("connecting-box"));
    const int x = box->left + (box->cancelButton.left + box->cancelButton.right) / 2;
    const int y = box->top + (box->cancelButton.top + box->cancelButton.bottom) / 2;
    ASSERT_TRUE(Walk("0 move " + std::to_string(x) + " " + std::to_string(y) + "\n1 press 0\n2 release 0\n"));
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().waitCancelRequested, 1);
}

TEST_F(ScreenPictures, TheLobbyMessageBoxAnswersWithTheButtonPressed) {
    new UI::LOBBY_VARIABLE_DIALOG("Leave the arena?\nYour plane stays.", "Leave", "Stay");
    EXPECT_EQ(UI::MessageDialogAnswer(), 0);
    EXPECT_TRUE(FrameMatchesGolden("lobby-message-box"));
    auto* box = dynamic_cast<UI::LOBBY_VARIABLE_DIALOG*>(UI::TopDialog());
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->secondButton, nullptr);
    // Tab walks the two buttons; a click on the second answers 2 and closes.
    ASSERT_TRUE(Walk("0 key 43\n1 keyup 43\n"));
    EXPECT_TRUE(UI::IsDialogOpen());
    const UI::STATIC_TEXT& second = *box->secondButton;
    ClickAt(box->left + (second.left + second.right) / 2, box->top + (second.top + second.bottom) / 2);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::MessageDialogAnswer(), 2);
}

// Two films just recorded, the second marked to go, Tab walking the
// dialog's controls. An empty film folder: nothing is ever deleted here.
TEST_F(ScreenPictures, TheSaveFilmsDialogShowsEachFilmWithItsStartAndMark) {
    auto* dialog = new UI::SAVE_FILMS_DIALOG(
        {{"Red Ace (Spit,Dogfight,261231 1402)", "", 12}, {"Red Ace (Spit,Dogfight,261231 1431)", "", 41}},
        "");
    dialog->Mark(1, true);
    dialog->list.Select(1, 0);
    EXPECT_TRUE(FrameMatchesGolden("save-films-dialog"));
    EXPECT_EQ(Focused(), "SAVE_FILMS_OK_BUTTON");
    ASSERT_TRUE(Walk("0 key 43\n1 keyup 43\n"));
    EXPECT_NE(Focused(), "SAVE_FILMS_OK_BUTTON");
    EXPECT_TRUE(UI::IsDialogOpen());
}

// A dialog that keeps the key codes pressed over it.
class KEY_LOG_DIALOG : public UI::DIALOG {
public:
    KEY_LOG_DIALOG() : DIALOG("KEY_LOG") { left = 100, top = 100, right = 300, bottom = 200; }
    int OnKeyDownPre(int code, int isKey) override {
        if (isKey)
            pressed.push_back(code);
        return DIALOG::OnKeyDownPre(code, isKey);
    }
    std::vector<int> pressed;
};

TEST_F(ScreenPictures, WalkedKeysReachTheDialogsWithTheGamesKeyCodes) {
    auto* dialog = new KEY_LOG_DIALOG();
    std::string walk;
    int frame = 0;
    for (int scancode :
         {platform::SCANCODE_UP, platform::SCANCODE_LEFT, platform::SCANCODE_RIGHT, platform::SCANCODE_DOWN,
          platform::SCANCODE_END, platform::SCANCODE_KP_8, platform::SCANCODE_TAB}) {
        walk += std::to_string(frame++) + " key " + std::to_string(scancode) + "\n";
        walk += std::to_string(frame++) + " keyup " + std::to_string(scancode) + "\n";
    }
    ASSERT_TRUE(Walk(walk));
    // The extended keys take the game's codes; the keypad and Tab keep their scan codes.
    EXPECT_EQ(dialog->pressed, (std::vector<int>{192, 194, 195, 197, 196, 72, 15}));
    UI::CloseAllDialogs();
}

TEST_F(ScreenPictures, NumberedTextsNameTheTextWithItsPlaceholders) {
    UI_TESTING::UseNumberedTexts();
    EXPECT_STREQ(GAME::GameText(128), "T128");
    EXPECT_EQ(std::string(GAME::FillGameText(1575, {2, 4}).c_str()), "T1575 2 4");
    auto* box = new UI::CONNECT_SERVER_DIALOG("", 30000);
    DrawFrame();
    EXPECT_STREQ(box->line1.text.c_str(), "T128... 30");
}

}  // namespace
