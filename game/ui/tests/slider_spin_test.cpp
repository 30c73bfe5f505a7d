/*
 * Checks the option sliders and the spin without a real screen: a test builds a control, sets its
 * size or value, calls its event methods directly and compares its fields or what it drew. One
 * slider subclass counts change notifications and chooses their answer, the other keeps where its
 * marks fall. Tests that draw create a RECORDING_HOST first and then read its text log, the sprite
 * batch or the control's own frames. A slider's position is a fraction from 0 to 1, so the pointer
 * tests convert screen units through the two ends of the track.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/drawing.h"
#include "dialogs/testing/recording_toolkit_host.h"
#include "dialogs/units.h"
#include "ui/options/option_controls.h"
#include "ui/options/simple_spin.h"
#include "ui/options/slider_templates.h"
#include "ui/testing/numbered_texts.h"
#include "ui/tests/built_texts_fixture.h"

namespace {

using UI::PREF_OPTION_CONTROLS;
using UI_TESTING::RECORDING_HOST;

using PLAIN_SLIDER = UI::HORIZONTAL_SLIDER_TEMPLATE<UI::HORIZONTAL_SLIDER_PANEL, UI::SLIDER_CRAWLER>;

// Counts the notifications and may refuse them.
class NOTED_SLIDER : public PLAIN_SLIDER {
public:
    NOTED_SLIDER() : PLAIN_SLIDER(0) {}
    int OnChanged() override {
        ++changes;
        return answer;
    }
    int changes = 0;
    // What OnChanged returns and OnKeyDown passes on: with 1 a handled key returns 1, with 0 the
    // same key returns 0.
    int answer = 1;
};

// Records the steps whose marks it draws.
class MARKED_SLIDER : public UI::HORIZONTAL_DISCRETE_SLIDER_TEMPLATE<UI::HORIZONTAL_SLIDER_PANEL,
                                                                     UI::SLIDER_MARK, UI::SLIDER_CRAWLER> {
public:
    MARKED_SLIDER() : HORIZONTAL_DISCRETE_SLIDER_TEMPLATE(0) {}
    void DrawMark(int i) override {
        // The base call comes first because it places the one shared mark; its left edge is read
        // only afterwards.
        HORIZONTAL_DISCRETE_SLIDER_TEMPLATE::DrawMark(i);
        marks.push_back(mark.left);
    }
    std::vector<int> marks;
};

TEST(SliderGeometry, TheTrackAndThumbFollowTheSize) {
    // The track is inset by 6 at both ends, so a width of 200 ends at 200 - 6 = 194. The thumb's
    // top is half the height left over 16, rounded down: 27 gives 11 / 2 = 5 and 40 gives 24 / 2 =
    // 12.
    const struct {
        int w, h;
        int start, end, thumbTop;
    } cases[] = {{100, 16, 6, 94, 0}, {200, 27, 6, 194, 5}, {100, 40, 6, 94, 12}};
    for (const auto& c : cases) {
        NOTED_SLIDER s;
        s.SetSize(c.w, c.h);
        EXPECT_EQ(s.trackStart, c.start) << c.w;
        EXPECT_EQ(s.trackEnd, c.end) << c.w;
        s.SetNormalizedPosition(0.5);
        s.PlaceCrawler();
        EXPECT_EQ(s.thumbFrame.top, c.thumbTop) << c.h;
        // The thumb is 7 units wide and centred on the position: at 0.5 on a track of 6 to 94 the
        // centre is 50 and the left edge 47.
        EXPECT_EQ(s.thumbFrame.left, (c.start + c.end) / 2 - 3) << c.w;
        EXPECT_EQ(s.thumbFrame.right - s.thumbFrame.left + 1, 7);
    }
}

TEST(SliderGeometry, PositionsAreClampedAndAnEmptyTrackGivesZero) {
    NOTED_SLIDER s;
    const double cases[][2] = {{-0.5, 0.0}, {1.7, 1.0}, {0.37, 0.37}};
    for (const auto& c : cases) {
        s.SetNormalizedPosition(c[0]);
        EXPECT_DOUBLE_EQ(s.position, c[1]) << c[0];
        s.SetValue(c[0]);
        EXPECT_DOUBLE_EQ(s.position, c[1]) << c[0];
    }
    // With both ends at 50 the track has no length to divide by, so after setting 0.5 and dragging
    // to 80 the position must still be exactly 0.
    s.trackStart = s.trackEnd = 50;
    s.SetNormalizedPosition(0.5);
    s.DragTo(80, 0, 0);
    EXPECT_EQ(s.position, 0.0);
    EXPECT_EQ(s.changes, 0) << "positions set in code notify nobody";
}

TEST(SliderGeometry, TheGroovesBandsAreScreenPixelsAtEveryHeight) {
    for (int height : {600, 1200, 333}) {
        RECORDING_HOST host(800, height);
        // The batch outlives a single panel, so it is emptied before each drawing; leftovers would
        // break the count of 12 and shift the vertex indices below.
        UI::ClearSpriteBatch();
        UI::SUB_CONTROL<UI::HORIZONTAL_SLIDER_PANEL> panel(nullptr);
        panel.MoveTo(100, 40);
        panel.SetSize(100, 16);
        panel.Draw();
        const auto& batch = UI::SpriteBatch();
        ASSERT_EQ(batch.Count(), 12);
        // Each band's height in pixels and its colour; the light band under the black one.
        const struct {
            // Index of the band's first vertex. A band takes six vertices, so the light one holds
            // 0 to 5 and the black one 6 to 11.
            int first;
            std::uint32_t colour;
            float pixels;
        } bands[] = {{0, 0xFFD0D0D0u, 2.0f}, {6, 0xFF000000u, 1.0f}};
        for (const auto& b : bands) {
            // These start values lie outside the normalised range of -1 to 1, so the first vertex
            // replaces all four.
            float top = -2.0f, low = 2.0f, leftX = 2.0f, rightX = -2.0f;
            for (int i = b.first; i < b.first + 6; ++i) {
                top = std::max(top, batch[i].y);
                low = std::min(low, batch[i].y);
                leftX = std::min(leftX, batch[i].x);
                rightX = std::max(rightX, batch[i].x);
                EXPECT_EQ(batch[i].color, b.colour);
            }
            // A normalised span of 2 covers height - 1 pixel steps, so at height 600 a difference
            // of 2 / 599 is one pixel.
            EXPECT_NEAR((top - low) * (height - 1) / 2.0f, b.pixels, 1e-3f) << height;
            EXPECT_NEAR(top, UI::UnitsToNdcY(48.0f), 1e-5f) << "at half height";
            EXPECT_NEAR(leftX, UI::UnitsToNdcX(105.0f), 1e-5f);
            EXPECT_NEAR(rightX, UI::UnitsToNdcX(196.0f), 1e-5f);
        }
        UI::ClearSpriteBatch();
    }
}

TEST(DiscreteSliders, MarksOneForEveryStepAndSnapsFromSixTenths) {
    RECORDING_HOST host;
    // Both ends carry a mark, so a step of 1/n needs n + 1 of them: 1/7 gives 8 and 0.1 gives 11.
    const struct {
        double step;
        int marks;
    } counts[] = {{1.0 / 7, 8}, {1.0 / 3, 4}, {0.1, 11}};
    for (const auto& c : counts) {
        MARKED_SLIDER s;
        s.step = c.step;
        s.Draw();
        EXPECT_EQ(static_cast<int>(s.marks.size()), c.marks) << c.step;
        EXPECT_EQ(s.marks.front(), 6 - 1);
        EXPECT_NEAR(s.marks.back(), 94 - 1, 1);
        EXPECT_EQ(s.mark.top, 16 / 2 + 10 + 1);
    }
    // The fraction of a step must reach 0.6 to move up, not 0.5: 0.53 * 7 = 3.71 goes to step 4,
    // while 0.51 * 7 = 3.57 falls back to 3.
    const struct {
        double at;
        int step;
    } snaps[] = {{0.53, 4}, {0.51, 3}, {0.0, 0}, {1.0, 7}};
    for (const auto& c : snaps) {
        MARKED_SLIDER s;
        s.step = 1.0 / 7;
        s.SetNormalizedPosition(c.at);
        EXPECT_EQ(s.OnMouseLeave(0, 0), 1);
        EXPECT_NEAR(s.position, c.step / 7.0, 1e-12) << c.at;
        // The position is set again before each event because the one before has already snapped
        // it; leaving, releasing and losing focus must each snap on their own.
        s.SetNormalizedPosition(c.at);
        s.OnLeftButtonUp(0, 0);
        EXPECT_EQ(s.StepIndex(), c.step) << c.at;
        s.SetNormalizedPosition(c.at);
        s.OnKillFocus();
        EXPECT_EQ(s.StepIndex(), c.step) << c.at;
    }
}

class SliderLooks : public UI_TESTS::BUILT_TEXTS {};

TEST_F(SliderLooks, TheContinuousLookPrintsItsValueAndTheDiscreteOneItsStep) {
    RECORDING_HOST host;
    UI_TESTING::UseNumberedTexts();
    PREF_OPTION_CONTROLS::HORIZONTAL_SLIDER_ slider;
    slider.MoveTo(100, 50);
    slider.SetNormalizedPosition(0.37);
    slider.Draw();
    slider.Enable(0);
    slider.Draw();
    // Without a format the slider prints no value, so three drawings leave only two text lines.
    // The second of them differs in one number, 16 instead of 0, because the slider was disabled.
    slider.format = nullptr;
    slider.Draw();
    EXPECT_EQ(host.Lines("text"),
              (std::vector<std::string>{"text 1 0 209 60 0.37", "text 1 16 209 60 0.37"}));

    host.log.clear();
    PREF_OPTION_CONTROLS::HORIZONTAL_DISCRETE_SLIDER_ level;
    level.MoveTo(100, 50);
    level.SetStep(1.0 / 3);
    // The end levels print game texts and the levels between print their number counted from one:
    // level 1 shows 2 and level 2 shows 3.
    for (int k = 0; k <= 3; ++k) {
        level.SetLevel(k);
        level.Draw();
    }
    EXPECT_EQ(host.Lines("text"), (std::vector<std::string>{"text 1 0 209 60 T2193", "text 1 0 209 60 2",
                                                            "text 1 0 209 60 3", "text 1 0 209 60 T2194"}));
}

TEST(SliderKeysAndPointer, KeysJumpOrStepClampedAndNotify) {
    // Steps are 0.1 and clamped: 0.95 goes to 1.0 rather than 1.05, and 0.05 down to 0.0. The
    // codes come in two sets, since an arrow key and its keypad twin arrive differently; up is
    // 0xC0 from the arrows and 0x48 from the keypad.
    const struct {
        double from;
        int code;
        double to;
    } cases[] = {
        {0.5, 0x47, 0.0},  {0.5, 0xBF, 0.0}, {0.5, 0x49, 1.0}, {0.5, 0xC1, 1.0},  {0.5, 0x4F, 1.0},
        {0.5, 0xC4, 1.0},  {0.5, 0x51, 0.0}, {0.5, 0xC6, 0.0}, {0.95, 0x48, 1.0}, {0.95, 0xC3, 1.0},
        {0.05, 0x50, 0.0}, {0.5, 0xC2, 0.4}, {0.5, 0x4D, 0.6}, {0.5, 0xC0, 0.6},  {0.5, 0xC5, 0.4},
    };
    for (const auto& c : cases) {
        NOTED_SLIDER s;
        s.SetNormalizedPosition(c.from);
        EXPECT_EQ(s.OnKeyDown(c.code, 1), 1);
        EXPECT_NEAR(s.position, c.to, 1e-12) << c.code;
        EXPECT_EQ(s.changes, 1) << c.code;
    }
    NOTED_SLIDER s;
    s.SetNormalizedPosition(0.5);
    s.OnKeyDown(0x47, 0);  // a typed character
    s.OnKeyUp(0x47, 1);    // a release
    s.OnKeyDown(0x1E, 1);  // another key
    EXPECT_EQ(s.position, 0.5);
    EXPECT_EQ(s.changes, 0);
    s.answer = 0;
    EXPECT_EQ(s.OnKeyDown(0x47, 1), 0) << "a refusal closes the dialog";
    EXPECT_EQ(s.IsRepeatKey(0x48), 0);
    EXPECT_EQ(s.WantsKeyboard(), 1);
    // The slider asks for the keyboard only while it does not have the focus yet.
    s.hasFocus = 1;
    EXPECT_EQ(s.WantsKeyboard(), 0);
}

TEST(SliderKeysAndPointer, APressOnTheThumbDragsSilentlyAndOneOnTheTrackJumpsAndNotifies) {
    NOTED_SLIDER s;
    s.MoveTo(100, 100);  // track 106 .. 194 on the screen
    s.SetNormalizedPosition(0.5);
    s.PlaceCrawler();
    // The grab offset, 152 - 150 = 2, is kept for the whole drag so that the thumb does not jump
    // under the pointer. Moving to 174 therefore gives (174 - 2 - 106) / 88 = 0.75.
    EXPECT_EQ(s.OnPressChange(1, 152, 108), 1);  // two right of the thumb's centre (150)
    EXPECT_EQ(s.changes, 0);
    EXPECT_EQ(s.dragging, 1);
    EXPECT_EQ(s.grabOffset, 2);
    s.OnMouseMove(174, 108);
    EXPECT_NEAR(s.position, 0.75, 1e-12);
    EXPECT_EQ(s.changes, 1);
    s.OnPressChange(0, 174, 108);
    EXPECT_EQ(s.dragging, 0);
    EXPECT_EQ(s.OnMouseMove(120, 108), 1);
    EXPECT_NEAR(s.position, 0.75, 1e-12) << "no drag, no move";

    // Nothing is drawn here, so the thumb's frame is brought to the new position by hand before
    // the next press. That press at 128 lands on the track and gives (128 - 106) / 88 = 0.25, with
    // no offset for the drag it starts.
    s.PlaceCrawler();
    EXPECT_EQ(s.OnPressChange(1, 128, 108), 1);  // left of the thumb
    EXPECT_NEAR(s.position, 0.25, 1e-12);
    EXPECT_EQ(s.changes, 2);
    EXPECT_EQ(s.dragging, 1);
    EXPECT_EQ(s.grabOffset, 0);
}

TEST(Spins, StepWithinTheRangeAndShowTheStepsDecimals) {
    UI::SIMPLE_SPIN spin(0);
    spin.maximum = 5.0;
    spin.step = 0.1;
    spin.value = 4.95;
    spin.Increment();
    spin.UpdateText();
    EXPECT_STREQ(spin.GetText().c_str(), "5.0");
    spin.value = 0.05;
    spin.Decrement();
    spin.UpdateText();
    EXPECT_STREQ(spin.GetText().c_str(), "0.0");
    // A whole step shows no decimals. UpdateText only formats: 15 is shown although the maximum is
    // still 5.
    spin.step = 5.0;
    spin.value = 15.0;
    spin.UpdateText();
    EXPECT_STREQ(spin.GetText().c_str(), "15");

    // Each key starts from 2 with a step of 1 in the range 0 to 5. Codes 0x49, 0x51, 0xC1 and 0xC6
    // leave the value alone but still return 1, unlike in the slider, where they jump to an end.
    const struct {
        int code;
        double to;
    } keys[] = {{0x47, 0.0}, {0xBF, 0.0}, {0x4F, 5.0}, {0xC4, 5.0}, {0x48, 3.0}, {0xC3, 3.0},
                {0x4B, 1.0}, {0xC5, 1.0}, {0x49, 2.0}, {0x51, 2.0}, {0xC1, 2.0}, {0xC6, 2.0}};
    spin.step = 1.0;
    for (const auto& k : keys) {
        spin.value = 2.0;
        EXPECT_EQ(spin.OnKeyDown(k.code, 1), 1);
        EXPECT_DOUBLE_EQ(spin.value, k.to) << k.code;
    }
    spin.value = 2.0;
    spin.OnKeyDown(0x48, 0);
    EXPECT_DOUBLE_EQ(spin.value, 2.0);
    spin.minimum = 9.0;  // crossed: the maximum wins
    spin.SetToMinimum();
    EXPECT_DOUBLE_EQ(spin.value, 5.0);
}

TEST(Spins, TheButtonsHalveTheHeightAndActOnThePress) {
    RECORDING_HOST host;
    UI::SIMPLE_SPIN spin(0);
    spin.MoveTo(100, 200);
    spin.SetSize(80, 27);
    spin.maximum = 10.0;
    spin.Draw();
    // The right edge is 100 + 80 - 1 = 179. Half of the odd height 27 rounds down to 13, so the
    // upper button covers 200 to 212 and the lower starts at 213.
    EXPECT_EQ(spin.up.left, 179 - 20);
    EXPECT_EQ(spin.up.top, 200);
    EXPECT_EQ(spin.up.bottom - spin.up.top + 1, 13);
    EXPECT_EQ(spin.down.top, 213);
    EXPECT_EQ(spin.down.right - spin.down.left + 1, 20);

    EXPECT_EQ(spin.OnLeftButtonDown(170, 205), 1);
    EXPECT_DOUBLE_EQ(spin.value, 1.0);
    EXPECT_EQ(spin.up.pressed, 1);
    spin.OnLeftButtonUp(170, 205);
    EXPECT_EQ(spin.up.pressed, 0);
    spin.OnLeftButtonDown(170, 220);
    EXPECT_DOUBLE_EQ(spin.value, 0.0);
    EXPECT_EQ(spin.down.pressed, 1);
    // Losing the focus must let go of a button still held down, as no release follows here.
    spin.OnKillFocus();
    EXPECT_EQ(spin.down.pressed, 0);
    spin.OnLeftButtonDown(120, 205);
    EXPECT_DOUBLE_EQ(spin.value, 0.0) << "the text itself does not step";

    // Clearing the log drops the text of the first drawing, so the single line left is the
    // disabled one, marked by the same 16 as a disabled slider's.
    host.log.clear();
    spin.Enable(0);
    spin.Draw();
    const std::vector<std::string> texts = host.Lines("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("text 1 16 ", 0), 0u) << texts[0];
}

// Pins what the constructor alone sets: the button is neither drawn, sized nor pressed before the
// checks.
TEST(Spins, TheUpReactionButtonIsBuiltAsTheSpinsNeedIt) {
    UI::SPIN_UP_BUTTON b(0);
    EXPECT_EQ(b.borderColour, 0xFF000000u);
    EXPECT_EQ(b.thickness, 1);
    EXPECT_EQ(b.thicknessInPixels, 0) << "one unit";
    EXPECT_EQ(b.alignment, UI::kAlignCenter);
    EXPECT_EQ(b.textColour, 0);
    EXPECT_EQ(b.darkColour, 0xFF000000u);
    EXPECT_EQ(b.middleColour, 0xFF808080u);
    EXPECT_EQ(b.lightColour, 0xFFFFFFFFu);
    EXPECT_EQ(b.colour, 0xFFC8C8C8u);
    EXPECT_EQ(b.pressed, 0);
    EXPECT_EQ(b.direction, 1);
}

}  // namespace
