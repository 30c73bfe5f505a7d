/*
 * Checks the controls that map a range of values onto a track: scrollers, sliders and the progress
 * bar. Each test sets a control's rectangle, and mostly its range, then sends key, mouse or idle
 * calls straight to it and compares the position with the crawler or fill. A press starts a drag,
 * OnMouseMove carries it and the release ends it, so those calls must keep that order. The
 * fixture's dialog must exist before the controls are made, since they join it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/controls/scrollers.h"
#include "dialogs/controls/sliders.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "dialogs/units.h"

namespace {

using UI_TESTING::RECORDING_HOST;

class RangeControls : public ::testing::Test {
protected:
    RangeControls() { dialog = new UI::DIALOG(UI::RECT{0, 0, 799, 599}); }
    RECORDING_HOST host;
    UI::DIALOG* dialog = nullptr;
};

TEST_F(RangeControls, AVerticalScrollerLaysOutItsTrackButtonsAndCrawler) {
    auto* scroller = new UI::VERTICAL_SCROLLER(1);
    scroller->owned = 1;
    scroller->SetRect(UI::RECT{0, 0, 15, 199});
    const int t = scroller->GetThicknessUnitsX();
    const UI::RECT track = scroller->GetRect();
    // The track overlaps each 16-unit button by one row: 0 to 15 and 184 to 199 are buttons, 15 to
    // 184 is track.
    EXPECT_EQ(track.top, 15);
    EXPECT_EQ(track.bottom, 184);
    EXPECT_EQ(track.bottom - track.top + 1, 170);
    EXPECT_EQ(scroller->GetCrawlerWidth(), 16 - 2 * t);
    // The crawler takes a fifth of the 170-unit track.
    EXPECT_EQ(scroller->GetCrawlerHeight(), 34);
    ASSERT_NE(scroller->upButton, nullptr);
    ASSERT_NE(scroller->downButton, nullptr);
    EXPECT_EQ(scroller->upButton->bottom - scroller->upButton->top + 1, 16);
    EXPECT_EQ(scroller->downButton->top, 184);
    EXPECT_EQ(scroller->downButton->bottom, 199);
    // The buttons are the dialog's members, drawn only in the scroller's pass.
    EXPECT_EQ(dialog->controls.Count(), 3);
}

TEST_F(RangeControls, AScrollerDragHoldsPointsNearTheCrawlerAndStopsAtTheTrackEnd) {
    auto* scroller = new UI::VERTICAL_SCROLLER(1);
    scroller->owned = 1;
    scroller->SetRect(UI::RECT{0, 0, 15, 199});
    scroller->SetRange(0, 10, 0);
    dialog->SetFocus(scroller);
    const UI::RECT crawler = scroller->GetCrawlerRect();
    EXPECT_EQ(crawler.top, 15);
    EXPECT_EQ(crawler.bottom, 48);
    // y = 30 lies on the crawler, 15 to 48, so the press grabs it instead of paging.
    scroller->SetPressed(1, 8, 30);
    ASSERT_EQ(scroller->dragging, 1);
    // While dragging, the hit area reaches 30 units past the crawler, so a slightly strayed mouse
    // keeps its hold; the 31st unit is outside.
    EXPECT_EQ(scroller->ContainsPoint(crawler.right + 30, 30), 1);
    EXPECT_EQ(scroller->ContainsPoint(crawler.right + 31, 30), 0);
    EXPECT_EQ(scroller->ContainsPoint(8, crawler.bottom + 30), 1);
    // The buttons let the drag go on over them.
    EXPECT_EQ(scroller->downButton->ContainsPoint(8, 190), 0);
    // Far below the track the position stops at the maximum and the crawler's bottom at the
    // track's end, 184.
    scroller->OnMouseMove(8, 500);
    EXPECT_EQ(scroller->position, 10);
    EXPECT_EQ(scroller->GetCrawlerRect().bottom, 184);
    scroller->SetPressed(0, 8, 500);
    EXPECT_EQ(scroller->dragging, 0);
    // The wider hit area ends with the drag.
    EXPECT_EQ(scroller->ContainsPoint(crawler.right + 30, 30), 0);
    // A click on the track above the crawler goes back one page.
    scroller->SetPressed(1, 8, 20);
    EXPECT_EQ(scroller->position, 9);
    scroller->SetPressed(0, 8, 20);
    // The down button steps at once and again each reaction time while held.
    scroller->downButton->SetPressed(1, 8, 190);
    EXPECT_EQ(scroller->position, 10);
    scroller->SetPosition(5, 0);
    // 199 is one short of the reaction time; the next unit makes 200 and brings the repeat.
    host.now += 199;
    scroller->downButton->OnIdle(8, 190);
    EXPECT_EQ(scroller->position, 5);
    host.now += 1;
    scroller->downButton->OnIdle(8, 190);
    EXPECT_EQ(scroller->position, 6);
}

class COUNTING_SLIDER : public UI::SLIDER_VERTICAL {
public:
    // Counts two notifications apart: OnChanged, which may come more than once for a step, and
    // OnPositionSettled, which waits for the end of a drag.
    COUNTING_SLIDER() : SLIDER_VERTICAL(1) { owned = 1; }
    int OnChanged() override {
        ++changes;
        return 1;
    }
    int OnPositionSettled() override {
        ++settled;
        return 1;
    }
    int changes = 0;
    int settled = 0;
};

TEST_F(RangeControls, AVerticalSliderHasItsMinimumAtTheBottom) {
    auto* slider = new COUNTING_SLIDER;
    slider->SetRect(UI::RECT{100, 100, 120, 300});
    slider->SetRange(0, 10, 0);
    dialog->SetFocus(slider);
    EXPECT_EQ(slider->GetCrawlerRect().bottom, 300);
    slider->OnKeyDown(72, 1);  // Up
    EXPECT_EQ(slider->position, 1);
    slider->OnKeyDown(71, 1);  // Home
    EXPECT_EQ(slider->position, 10);
    EXPECT_EQ(slider->GetCrawlerRect().top, 100);
    slider->OnKeyDown(79, 1);  // End
    EXPECT_EQ(slider->position, 0);
    // A step raises OnChanged twice when it moves, once when at the end.
    slider->changes = 0;
    // End left the slider at 0, so this step down has nowhere to go; the opposite step below moves
    // it to 1.
    slider->OnKeyDown(196, 1);
    EXPECT_EQ(slider->changes, 1);
    slider->changes = 0;
    slider->OnKeyDown(192, 1);
    EXPECT_EQ(slider->changes, 2);
    // One for each of the five keys pressed so far, including the one that could not move the
    // slider. Setting the range did not count.
    EXPECT_EQ(slider->settled, 5);
    // A drag moves the position without settling it until the release.
    slider->settled = 0;
    const UI::RECT crawler = slider->GetCrawlerRect();
    // The crawler's own bottom edge is pressed, so the drag starts without a jump and the position
    // stays 1.
    slider->SetPressed(1, 110, crawler.bottom);
    ASSERT_EQ(slider->dragging, 1);
    // Smaller y means a larger value: three steps up from 1 give 4.
    slider->OnMouseMove(110, crawler.bottom - static_cast<int>(slider->GetStep() * 3));
    EXPECT_EQ(slider->position, 4);
    EXPECT_EQ(slider->settled, 0);
    slider->SetPressed(0, 110, 0);
    EXPECT_EQ(slider->settled, 1);
}

TEST_F(RangeControls, AnEmptySliderRangeNeitherMovesNorDivides) {
    auto* slider = new UI::SLIDER_HORIZONTAL(1);
    slider->owned = 1;
    slider->SetRect(UI::RECT{100, 100, 300, 120});
    // No range was set, and the fresh one is empty. The step is 0 rather than a division by zero,
    // and dragging leaves the crawler at the left edge.
    EXPECT_EQ(slider->GetStep(), 0.0);
    slider->SetPressed(1, 250, 110);
    slider->OnMouseMove(290, 110);
    EXPECT_EQ(slider->position, 0);
    EXPECT_EQ(slider->GetCrawlerRect().left, 100);
}

TEST_F(RangeControls, AProgressBarFillsToItsRightEdgeAtTheMaximumAndNotAtTheMinimum) {
    auto* bar = new UI::PROGRESS_BAR(1);
    bar->owned = 1;
    bar->SetRect(UI::RECT{100, 100, 299, 120});
    bar->fillColour = 0xFF00FF00u;
    // Finds the right edge of the fill from the vertices in its colour. Visible coordinates run
    // from -1 to 1, so -3 can only mean that no fill was drawn.
    auto fillRight = [&]() {
        UI::ClearSpriteBatch();
        bar->Draw();
        float right = -2.0f;
        bool any = false;
        for (const RENDER::VERTEX2D& v : UI::SpriteBatch())
            if (v.color == 0xFF00FF00u) {
                right = std::max(right, v.x);
                any = true;
            }
        return any ? right : -3.0f;
    };
    // A fresh bar has its maximum at 1, so this fills it up to its right edge.
    bar->SetPosition(1);
    EXPECT_FLOAT_EQ(fillRight(), UI::UnitsToNdcX(299.0f));
    bar->SetPosition(0);
    // At the minimum the fill is left out altogether, not drawn with no width.
    EXPECT_EQ(fillRight(), -3.0f);
    bar->SetRange(0, 4);
    bar->SetPosition(2);
    const UI::RECT c = bar->GetRect();
    EXPECT_FLOAT_EQ(fillRight(), UI::UnitsToNdcX(static_cast<float>(c.left + (c.right - c.left) / 2)));
    // 9 lies beyond the range set above and is cut to its maximum, 4.
    bar->SetPosition(9);
    EXPECT_EQ(bar->position, 4);
}

}  // namespace
