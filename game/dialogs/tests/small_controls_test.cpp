/*
 * Drives check boxes, radio buttons, a group box and a spinner without a real screen: a recording
 * host logs the drawing calls and supplies mouse, keys and clock. Each test builds its host first,
 * then a dialog, then the control, and reads the host's log, the control's state or the notes kept
 * by small subclasses that override the notification hooks. Input goes straight into a control's
 * handlers or, for the spinner, through the host and ProcessDialogs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/controls/button_spinner.h"
#include "dialogs/controls/check_boxes.h"
#include "dialogs/controls/group_box.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"

namespace {

using UI_TESTING::RECORDING_HOST;

// Both hooks write to one list, so a test sees their order as well as their number.
class NOTIFIED_RADIO : public UI::RADIO_BUTTONS {
public:
    NOTIFIED_RADIO() : RADIO_BUTTONS(1) { owned = 1; }
    int OnSelectionChanged(int index) override {
        notes.push_back("selection " + std::to_string(index));
        return 1;
    }
    int OnChanged() override {
        notes.push_back("changed");
        return 1;
    }
    std::vector<std::string> notes;
};

class COUNTING_SPINNER : public UI::BUTTON_SPINNER {
public:
    COUNTING_SPINNER() : BUTTON_SPINNER(UI::RECT{100, 100, 130, 130}, 1) { owned = 1; }
    int OnClick() override {
        ++clicks;
        return 1;
    }
    int clicks = 0;
};

// Six lines make the cross: for each diagonal the exact one and a neighbour on either side that is
// one pixel shorter. The last number of each line is checkColour.
TEST(CheckBox, ACheckedBoxWithoutAPictureDrawsAThickCrossFourPixelsInside) {
    RECORDING_HOST host;
    new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    auto* box = new UI::CHECK_BOX(1);
    box->owned = 1;
    // 1-pixel border; inside it, after the one pixel at the left and top, 20 x 20 pixels.
    box->SetRect(UI::RECT{100, 100, 122, 122});
    box->checkColour = 9;
    box->Draw();
    EXPECT_EQ(host.Count("line"), 0);
    box->SetChecked(1, 0);
    box->Draw();
    // Inner 102..121: from 4 pixels inside, 106 .. 117.
    EXPECT_EQ(host.Lines("line"),
              (std::vector<std::string>{"line 106 106 117 117 9", "line 106 107 116 117 9",
                                        "line 107 106 117 116 9", "line 116 106 106 116 9",
                                        "line 117 106 106 117 9", "line 117 107 107 117 9"}));
}

// The box starts unchecked, so the press gives 1, the space 0 and key 13 gives 1 again; 57 sent as
// a key code is answered with 1 but toggles nothing. What OnCheckChanged returns becomes the
// handler's result, and an answer of 0 does not undo the toggle: checked ends as 1.
TEST(CheckBox, PressAndKeysToggleAndNotify) {
    RECORDING_HOST host;
    auto* dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    struct BOX : UI::CHECK_BOX {
        BOX() : CHECK_BOX(1) { owned = 1; }
        int OnCheckChanged(int state) override {
            seen.push_back(state);
            return answer;
        }
        std::vector<int> seen;
        int answer = 1;
    };
    auto* box = new BOX;
    box->SetRect(UI::RECT{10, 10, 30, 30});
    dialog->SetFocus(box);
    EXPECT_EQ(box->OnLeftButtonDown(20, 20), 1);
    EXPECT_EQ(box->OnKeyDown(32, 0), 1);
    EXPECT_EQ(box->OnKeyDown(57, 1), 1);  // a key code is not a typed space
    box->answer = 0;
    EXPECT_EQ(box->OnKeyDown(13, 0), 0);  // refused: the dialog closes
    EXPECT_EQ(box->seen, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(box->checked, 1);
}

TEST(RadioButtons, ArrowsSkipDisabledButtonsAndWrapAndTheSelectedOneRaisesNothing) {
    RECORDING_HOST host;
    auto* dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    auto* radio = new NOTIFIED_RADIO;
    // The buttons span 10..30, 40..60 and 70..90, so the presses at x 15, 45 and 75 below hit
    // buttons 0, 1 and 2.
    for (int i = 0; i < 3; ++i) {
        UI::RADIO_BUTTONS::ONE_BUTTON b;
        b.left = 10 + 30 * i;
        b.top = 10;
        b.right = b.left + 20;
        b.bottom = 30;
        radio->buttons.Add(b);
    }
    // With button 1 disabled only 0 and 2 can be reached, so each key press moves from one to the
    // other and adds one pair of notes.
    radio->buttons[1].enabled = 0;
    // Raises no note: the list checked below begins with the first key press.
    radio->Select(0, 0);
    dialog->SetFocus(radio);
    radio->OnKeyDown(80, 1);  // Down
    EXPECT_EQ(radio->selected, 2);
    radio->OnKeyDown(197, 1);
    EXPECT_EQ(radio->selected, 0);
    radio->OnKeyDown(72, 1);  // Up
    EXPECT_EQ(radio->selected, 2);
    EXPECT_EQ(radio->notes, (std::vector<std::string>{"selection 2", "changed", "selection 0", "changed",
                                                      "selection 2", "changed"}));
    radio->notes.clear();
    radio->OnLeftButtonDown(75, 20);  // the selected one
    radio->OnLeftButtonDown(45, 20);  // the disabled one
    EXPECT_TRUE(radio->notes.empty());
    EXPECT_EQ(radio->ContainsPoint(45, 20), 0);
    EXPECT_EQ(radio->ContainsPoint(15, 20), 1);
    radio->OnLeftButtonDown(15, 20);
    EXPECT_EQ(radio->selected, 0);
    EXPECT_EQ(radio->GetFocusRect().left, 10);
    // Each shown button draws as a check box; the control keeps no rectangle.
    host.log.clear();
    radio->Draw();
    // Six lines are one cross, so only the selected button is drawn as checked.
    EXPECT_EQ(host.Count("line"), 6);
    EXPECT_EQ(radio->left, -1);
}

TEST(GroupBox, TheCaptionSitsInTheTopEdgeCutInsideTheBoxAndOnTheScreen) {
    RECORDING_HOST host;
    new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    auto* group = new UI::GROUP_BOX(1);
    group->owned = 1;
    group->SetRect(UI::RECT{100, 100, 159, 200});
    group->caption.SetText("a caption far too long");
    const UI::RECT c = group->CaptionRect();
    EXPECT_EQ(c.left, 106);  // the client rectangle (less the border) + 5
    EXPECT_EQ(c.right, 158 - 5);
    EXPECT_LT(c.top, 101);
    group->caption.SetText("ab");
    // A caption that fits ends at the client edge 101 plus 8 plus its own width, instead of at the
    // limit 153.
    EXPECT_EQ(group->CaptionRect().right, 101 + 8 + group->caption.GetTextWidth("ab"));
    // Touching the top of the screen, the caption stays on it.
    group->SetRect(UI::RECT{100, 0, 159, 50});
    EXPECT_EQ(group->CaptionRect().top, 0);
    // The point is inside the rectangle, yet the group box does not claim it.
    EXPECT_EQ(group->ContainsPoint(120, 20), 0);
    host.log.clear();
    group->Process(1);
    ASSERT_EQ(host.Count("text"), 1);
    EXPECT_EQ(host.Lines("text")[0].substr(host.Lines("text")[0].size() - 2), "ab");
}

TEST(ButtonSpinner, ClicksAtOnceThenAfterTheDelayThenEachIntervalUntilCovered) {
    RECORDING_HOST host;
    new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    auto* spinner = new COUNTING_SPINNER;
    host.MoveMouse(115, 115);
    UI::ProcessDialogs();
    host.Key(250, 1);
    UI::ProcessDialogs();
    EXPECT_EQ(spinner->clicks, 1);
    const std::uint32_t start = host.now;
    // Both limits must be exceeded, not just reached: the first repeat comes at 501 after a delay
    // of 500, then 601 is too early and 602, 101 after that click, is enough; 703 follows in the
    // same way.
    auto at = [&](std::uint32_t ms) {
        host.now = start + ms;
        UI::ProcessDialogs();
        return spinner->clicks;
    };
    EXPECT_EQ(at(500), 1);
    EXPECT_EQ(at(501), 2);
    EXPECT_EQ(at(601), 2);
    EXPECT_EQ(at(602), 3);
    EXPECT_EQ(at(703), 4);
    // The new dialog covers the spinner, so no click comes at 2000 although the interval has long
    // passed.
    new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    EXPECT_EQ(at(2000), 4);
    UI::CloseDialogsDownTo(1, nullptr);
    // Uncovered, the spinner is no longer held.
    EXPECT_EQ(at(2200), 4);
}

}  // namespace
