/*
 * Checks the normalised slider base class through a small fake with a simple track, and the tab
 * control through a subclass that notes its callbacks. The fake supplies the geometry, while the
 * key handling, hit testing and clamping under test come from BASE_SLIDER. The tab tests follow
 * two separate indexes: selected changes by click or Enter, focusIndex by arrow keys and focus.
 * Both parts call the input methods directly, with a dialog already open on the recording host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/controls/base_slider.h"
#include "dialogs/controls/tab_control.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"

namespace {

using UI_TESTING::RECORDING_HOST;

// A horizontal slider over a track from 0 to 100 units of its own, the
// crawler 10 units wide centred on the value's point.
class FAKE_SLIDER : public UI::BASE_SLIDER {
public:
    FAKE_SLIDER() : BASE_SLIDER(1) {
        owned = 1;
        SetRect(UI::RECT{100, 100, 299, 120});
        trackEnd = 100;
        // Comes last because the crawler is placed from the rectangle and the track end set above.
        PlaceCrawler();
    }
    void BeginDrag(int dx, int) override {
        dragging = 1;
        grabOffset = dx;
    }
    void DragTo(int x, int, int grab) override {
        // x is in the slider's own units, so screen x 170 arrives here as 70. The crawler must
        // follow at once, or the next press would be tested against its old place.
        DragToPoint(x, grab);
        PlaceCrawler();
    }
    void PlaceCrawler() override {
        // A position of 0.7 on the track from 0 to 100 gives the centre 70 and a crawler from 65
        // to 75.
        const int c = trackStart + static_cast<int>((trackEnd - trackStart) * position);
        thumbFrame.SetRect(UI::RECT{c - 5, 0, c + 5, 20});
    }
    // Left empty so that the track ends set by a test stay as they are.
    void LayoutTrack() override {}
    void DrawPanel() override {}
    void DrawCrawler() override {}
    int OnChanged() override {
        ++changes;
        return 1;
    }
    int changes = 0;
};

TEST(BaseSlider, KeysStepPageAndJumpWithinZeroToOne) {
    RECORDING_HOST host;
    new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    auto* slider = new FAKE_SLIDER;
    struct CASE {
        double from;
        int code;
        double to;
    };
    // A step is 0.1, as 0.5 to 0.4 shows, and 0.95 and 0.05 stop at the ends instead of passing
    // them. The page and jump keys all reach an end from 0.5.
    const CASE cases[] = {
        {0.95, 72, 1.0}, {0.95, 195, 1.0}, {0.05, 80, 0.0}, {0.5, 194, 0.4}, {0.5, 81, 0.0},
        {0.5, 198, 0.0}, {0.5, 73, 1.0},   {0.5, 196, 1.0}, {0.5, 191, 0.0},
    };
    for (const CASE& c : cases) {
        slider->SetNormalizedPosition(c.from);
        const int before = slider->changes;
        slider->OnKeyDown(c.code, 1);
        EXPECT_NEAR(slider->position, c.to, 1e-9) << c.code;
        // Exactly one notification a key, even where the move was cut short at an end.
        EXPECT_EQ(slider->changes, before + 1) << c.code;
    }
    // Typed characters and other keys change nothing.
    slider->SetNormalizedPosition(0.5);
    // The code is the same as in the first case, but 0 marks it as a typed character.
    slider->OnKeyDown(72, 0);
    slider->OnKeyDown(30, 1);
    EXPECT_EQ(slider->position, 0.5);
    EXPECT_EQ(slider->IsRepeatKey(72), 0);
}

TEST(BaseSlider, APressBesideTheCrawlerJumpsAndDragsAndAnEmptyTrackGivesZero) {
    RECORDING_HOST host;
    new UI::DIALOG(UI::RECT{0, 0, 799, 599});
    auto* slider = new FAKE_SLIDER;
    EXPECT_EQ(slider->thumbFrame.ClientToScreenX(0), 100);  // relative to the slider
    // Screen x 150 is 50 in the slider, well away from the crawler around 0. The crawler jumps to
    // centre on the mouse, hence the grab offset of 0.
    slider->SetPressed(1, 150, 110);
    EXPECT_NEAR(slider->position, 0.5, 1e-9);
    EXPECT_EQ(slider->dragging, 1);
    EXPECT_EQ(slider->grabOffset, 0);
    slider->OnMouseMove(170, 110);
    EXPECT_NEAR(slider->position, 0.7, 1e-9);
    slider->SetPressed(0, 170, 110);
    EXPECT_EQ(slider->dragging, 0);
    // A press on the crawler keeps its offset while dragging.
    slider->SetPressed(1, 172, 110);
    // The crawler's centre is at 70 and the press at 72. Moving to 82 therefore gives 82 - 2 = 80,
    // or 0.8, without a jump by the offset.
    EXPECT_EQ(slider->grabOffset, 2);
    slider->OnMouseMove(182, 110);
    EXPECT_NEAR(slider->position, 0.8, 1e-9);
    slider->SetPressed(0, 0, 0);

    // With both ends at 40 the track has no length to divide by. Each round starts from 0.5, so
    // the 0 must come from the drag itself.
    slider->trackEnd = slider->trackStart = 40;
    for (int p : {-100, 0, 40, 1000}) {
        slider->SetNormalizedPosition(0.5);
        slider->DragToPoint(p, 0);
        EXPECT_EQ(slider->position, 0.0) << p;
    }
}

// Keeps both callbacks in one list so that their order can be checked, not just their number.
class NOTIFYING_TABS : public UI::TAB_CONTROL {
public:
    NOTIFYING_TABS() : TAB_CONTROL(1) { owned = 1; }
    int OnSelectTab(int index) override {
        notes.push_back("select " + std::to_string(index));
        return 1;
    }
    int OnChanged() override {
        notes.push_back("changed");
        return 1;
    }
    std::vector<std::string> notes;
};

class TabControl : public ::testing::Test {
protected:
    TabControl() {
        dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599});
        tabs = new NOTIFYING_TABS;
        tabs->SetRect(UI::RECT{0, 0, 299, 20});
        for (const char* caption : {"a", "b", "c"}) tabs->AddItem(caption);
    }
    RECORDING_HOST host;
    UI::DIALOG* dialog = nullptr;
    NOTIFYING_TABS* tabs = nullptr;
};

TEST_F(TabControl, ThreeTabsShareTheirEdgesAndTheLastColumnHitsTheLastTab) {
    // Neighbours share a column, 99 and 199, so that one separator serves both tabs.
    const int expected[3][2] = {{0, 99}, {99, 199}, {199, 299}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs->GetTabRect(i).left, expected[i][0]) << i;
        EXPECT_EQ(tabs->GetTabRect(i).right, expected[i][1]) << i;
    }
    EXPECT_EQ(tabs->HitTestTab(299, 10), 2);
    EXPECT_EQ(tabs->HitTestTab(0, 10), 0);
    EXPECT_EQ(tabs->HitTestTab(300, 10), -1);
    // The inner area loses two units at an outer edge (0 to 2, 299 to 297) but one at a shared
    // edge (99 to 98).
    EXPECT_EQ(tabs->GetTabInnerRect(0).left, 2);
    EXPECT_EQ(tabs->GetTabInnerRect(0).right, 98);
    EXPECT_EQ(tabs->GetTabInnerRect(2).right, 297);
}

TEST_F(TabControl, ClicksOnTheSelectedOrADisabledTabNotifyNothing) {
    tabs->items[1].enabled = 0;
    // The first click lands on tab 0, selected from the start, and the second on the disabled tab
    // 1.
    tabs->OnLeftButtonDown(50, 10);
    tabs->OnLeftButtonDown(150, 10);
    EXPECT_TRUE(tabs->notes.empty());
    tabs->OnLeftButtonDown(250, 10);
    EXPECT_EQ(tabs->selected, 2);
    // OnSelectTab comes before OnChanged, and selected already holds the new index afterwards.
    EXPECT_EQ(tabs->notes, (std::vector<std::string>{"select 2", "changed"}));
}

TEST_F(TabControl, ArrowKeysSkipDisabledTabsAndWrapAndEnterSelects) {
    tabs->items[1].enabled = 0;
    dialog->SetFocus(tabs);
    // Taking the focus puts focusIndex on the selected tab.
    EXPECT_EQ(tabs->focusIndex, 0);
    tabs->OnKeyDown(77, 1);
    EXPECT_EQ(tabs->focusIndex, 2);
    tabs->OnKeyDown(195, 1);
    EXPECT_EQ(tabs->focusIndex, 0);
    // Going back from the first tab wraps round to the last.
    tabs->OnKeyDown(75, 1);
    EXPECT_EQ(tabs->focusIndex, 2);
    // Moving the focus selects nothing until Enter confirms it.
    EXPECT_TRUE(tabs->notes.empty());
    tabs->OnKeyDown(13, 0);
    EXPECT_EQ(tabs->selected, 2);
    EXPECT_EQ(tabs->notes, (std::vector<std::string>{"select 2", "changed"}));
    // With every other tab disabled the focus stays.
    tabs->items[0].enabled = 0;
    // The search comes back round to tab 2 itself and ends there rather than looping on.
    tabs->OnKeyDown(77, 1);
    EXPECT_EQ(tabs->focusIndex, 2);
    dialog->KillFocus(tabs);
    EXPECT_EQ(tabs->focusIndex, -1);
}

TEST_F(TabControl, NoBorderWithoutThicknessAndNoBarUnderTheSelectedTab) {
    tabs->borderColourArgb = 0xFF123456u;
    auto borderVertices = [&] {
        // The batch keeps what earlier draws added, so it is emptied before each count. Each bar
        // is a rectangle of six vertices.
        UI::ClearSpriteBatch();
        tabs->Draw();
        int n = 0;
        for (const RENDER::VERTEX2D& v : UI::SpriteBatch()) n += v.color == 0xFF123456u ? 1 : 0;
        return n;
    };
    // Top, left, right, the bar right of the first tab, two separators.
    EXPECT_EQ(borderVertices(), 6 * 6);
    tabs->selected = 1;
    EXPECT_EQ(borderVertices(), 7 * 6);  // bars on both sides of the middle tab
    tabs->thickness = 0;
    EXPECT_EQ(borderVertices(), 0);
}

}  // namespace
