// Sliders and scrollers with their linked windows, scroll and drop-down
// buttons, the progress bar and the frame.

#include "gui/widgets/sliders.h"

#include <gtest/gtest.h>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "controls_test.h"
#include "gui/widgets/editable_text.h"
#include "gui/widgets/list_boxes.h"
#include "gui/widgets/passive_bitmaps.h"
#include "input/console_input_handlers.h"
#include "input/peripherals.h"

namespace {

using GUI::UISlider;
using GUI_TESTING::TEST_WINDOW;

// Both live outside the fixture because the console variable keeps a pointer to the first and a
// lambda without captures changes the second.
float g_level = 0;
int g_commandRuns = 0;

// Keeps a root window in place for each test, since "linkwindow" names are looked up among the
// windows under it. The mouse state it uses is global and has to be put back by hand.
class SlidersTest : public GUI_TEST::CONTROLS_TEST {
protected:
    void SetUp() override {
        CONTROLS_TEST::SetUp();
        root = GCPTR<GUI::UIWND>(new TEST_WINDOW(""));
        GUI::SetRoot(root);
    }
    void TearDown() override {
        // A button left down or a moved pointer would carry over into the next test and could
        // start a drag there.
        PERIPHERALS::g_MouseButtons = 0;
        if (CONSOLE::MOUSE_HANDLER* mouse = CONSOLE::GetMouseHandler())
            mouse->clampedPosition = VECTOR3{0, 0, 0};
        CONTROLS_TEST::TearDown();
    }
    // A window under the root holding scroll parameters.
    GCPTR<GUI::UIWND> Linked(const GUI_TEST::PAIRS& pairs) {
        GCPTR<GUI::UIWND> target(new TEST_WINDOW(MATRIX4::Identity, "target", GUI_TEST::Params(pairs)));
        root->AddChild(target);
        return target;
    }
    // The x and y extent of a recorded quad.
    std::vector<float> Extent(size_t draw) {
        // Vertices 0 and 2 are opposite corners of the quad, so the answer is left, right, top,
        // bottom.
        const auto& v = Renderer().draws[draw].vertices;
        return {v[0].x, v[2].x, v[0].y, v[2].y};
    }
    GCPTR<GUI::UIWND> root;
};

// A step is turned into 1 over a whole number, so that steps fill the range exactly: 0.3 becomes
// 1/3, and 0.5 is then 1.5 steps, rounded up to 2/3. A step of 7 becomes 1, which leaves only the
// positions 0 and 1, and 0.4 goes to 0. Zero or no step gives 0.01. Positions outside the range
// end at 0 or 1 after rounding.
TEST_F(SlidersTest, PositionsRoundToTheStepAndStayInsideZeroToOne) {
    struct CASE {
        const char* step;
        const char* position;
        float expectedStep;
        float expected;
    } cases[] = {
        {"0.3", "0.5", 1 / 3.0f, 2 / 3.0f}, {"0.25", "0.6", 0.25f, 0.5f},     {"0.25", "0.63", 0.25f, 0.75f},
        {"0.25", "1.2", 0.25f, 1.0f},       {"0.25", "-3", 0.25f, 0.0f},      {"0", "0.123", 0.01f, 0.12f},
        {"7", "0.4", 1.0f, 0.0f},           {nullptr, "0.456", 0.01f, 0.46f},  // a position given before any
                                                                               // step
    };
    for (const CASE& c : cases) {
        GUI_TEST::PAIRS pairs;
        if (c.step)
            pairs.push_back({"Step", c.step});
        pairs.push_back({"SliderPosition", c.position});
        auto slider = Make<UISlider>(pairs);
        EXPECT_FLOAT_EQ(slider->step, c.expectedStep) << c.step;
        EXPECT_NEAR(slider->position, c.expected, 1e-5f) << c.position;
    }
}

// A slider takes only the two arrows along its own direction and answers 0 to the others. Without
// a "SliderType" it acts as a vertical one.
TEST_F(SlidersTest, ArrowKeysStepByTheSliderType) {
    auto slider = Make<UISlider>({{"Step", "0.1"}, {"SliderType", "horizontal"}});
    Set(*slider, "SliderPosition", "1");
    EXPECT_EQ(slider->OnChar(GUI::kCodeRight), 1);
    EXPECT_FLOAT_EQ(slider->position, 1.0f);
    // The parameter keeps the plain sum 1 + 0.1, while the position itself is clamped to 1.
    EXPECT_EQ(GUI_TEST::Stored(*slider, "SliderPosition"), "1.1000");
    EXPECT_EQ(slider->OnChar(GUI::kCodeUp), 0);
    EXPECT_EQ(slider->OnChar(GUI::kCodeLeft), 1);
    // The next step starts from the clamped position, not from the stored 1.1, so one press gives
    // 0.9.
    EXPECT_NEAR(slider->position, 0.9f, 1e-5f);

    auto vertical = Make<UISlider>({{"Step", "0.1"}, {"SliderPosition", "0.5"}, {"SliderThickness", "0.2"}});
    EXPECT_EQ(vertical->OnChar(GUI::kCodeUp), 1);  // up raises the position...
    EXPECT_NEAR(vertical->position, 0.6f, 1e-5f);
    EXPECT_EQ(vertical->OnChar(GUI::kCodeLeft), 0);
    vertical->Draw(MATRIX4::Identity, 1);
    ASSERT_EQ(Renderer().draws.size(), 2u);     // frame and knob
    const std::vector<float> knob = Extent(1);  // ...and moves the knob toward the bottom edge
    // The knob takes 0.2 of the height of 2, which leaves 0.8 x 2 for its travel. At 0.6 its top
    // edge is at 1 - 0.96 = 0.04 and its bottom edge 0.4 lower, at -0.36.
    EXPECT_NEAR(knob[2], 1 - 2 * 0.8f * 0.6f, 1e-5f);
    EXPECT_NEAR(knob[3], 1 - 2 * 0.8f * 0.6f - 0.4f, 1e-5f);
}

// The wildcard binding matches a variable and a command. The position is written to the first and
// read back from it, while the counter shows that the second is not run.
TEST_F(SlidersTest, APositionBindingWritesVariablesAndNeverRunsCommands) {
    CONSOLE::RegisterVariable("slidertest_level", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&g_level));
    CONSOLE::RegisterVariable("slidertest_run", "",
                              CONSOLE::CALL_WRAPPER1([](const CORE::STRING&) { ++g_commandRuns; }));
    g_commandRuns = 0;
    auto slider = Make<UISlider>({{"Step", "0.1"}, {"onSliderPositionChanged", "slidertest_*"}});
    Set(*slider, "SliderPosition", "0.3");
    EXPECT_NEAR(g_level, 0.3f, 1e-5f);
    g_level = 0.7f;  // changed elsewhere: read back at the next draw
    slider->Draw(MATRIX4::Identity, 1);
    EXPECT_NEAR(slider->position, 0.7f, 1e-5f);
    EXPECT_EQ(g_commandRuns, 0);
    // Unregistered before the test ends, as the names would otherwise stay in the console for
    // later tests.
    CONSOLE::UnregisterVariables("slidertest_*");
}

TEST_F(SlidersTest, AScrollerFollowsItsLinkedWindowAndWritesTheDraggedPosition) {
    GCPTR<GUI::UIWND> target =
        Linked({{"scroll_range", "20"}, {"scroll_step", "2"}, {"scroll_position", "10"}});
    auto scroller = Make<GUI::UIScroller>({{"linkwindow", "target"}});
    // The scroller sets this parameter itself, with an empty value; "absent" would come back if
    // the key were missing.
    EXPECT_EQ(GUI::GetParamDefault(scroller->params, "NoTabStop", "absent"), "");
    scroller->Draw(MATRIX4::Identity, 1);
    // One scroll step as a part of the range: 2 / 20.
    EXPECT_FLOAT_EQ(scroller->step, 0.1f);
    EXPECT_FLOAT_EQ(scroller->position, 1.0f);

    ASSERT_NE(CONSOLE::GetMouseHandler(), nullptr);
    PERIPHERALS::g_MouseButtons = 1;
    // Vertical: position = 0.5 - y x 0.5 / (1 - thickness), about 0.31 here.
    CONSOLE::GetMouseHandler()->clampedPosition = VECTOR3{0, (0.5f - 0.31f) * 2 * 0.9f, 0};
    // A drag begins at a draw that finds the control pressed and highlighted with the mouse button
    // down, so all three are set here.
    scroller->pressed = scroller->highlighted = 1;
    scroller->Draw(MATRIX4::Identity, 1);
    EXPECT_EQ(scroller->dragging, 1);
    // The pointer's 0.31 is rounded to the step of 0.1 before it is written to the target: 0.3 x
    // 20 = 6.
    EXPECT_NEAR(scroller->position, 0.3f, 1e-5f);
    EXPECT_EQ(GUI_TEST::Stored(*target, "scroll_position"), "6.0000");

    // The draw after the release ends the drag; the flag is not cleared by the button itself.
    PERIPHERALS::g_MouseButtons = 0;
    scroller->pressed = 0;
    scroller->Draw(MATRIX4::Identity, 1);
    EXPECT_EQ(scroller->dragging, 0);

    // With no window of that name there is nothing to follow, and the position reached before is
    // kept.
    Set(*scroller, "linkwindow", "nowhere");  // acts as a plain slider
    scroller->Draw(MATRIX4::Identity, 1);
    EXPECT_NEAR(scroller->position, 0.3f, 1e-5f);
}

// The list publishes its own scroll range and step, so the scroller needs no settings beyond the
// link: 30 items less 10 rows leave 20, and one row is 1 / 20 = 0.05.
TEST_F(SlidersTest, AScrollerDrivesALinkedListBox) {
    auto list = Make<GUI::UIListBox>({{"MaxElements", "10"}}, "list");
    for (int i = 0; i < 30; ++i) list->AddItem("row");
    root->AddChild(GCPTR<GUI::UIWND>(list.Get()));
    auto scroller = Make<GUI::UIScroller>({{"linkwindow", "/list"}});
    scroller->Draw(MATRIX4::Identity, 1);
    EXPECT_FLOAT_EQ(scroller->step, 0.05f);  // one row of 20 that do not fit
    // Set directly, which skips the press that would normally start the drag.
    scroller->dragging = 1;
    PERIPHERALS::g_MouseButtons = 1;
    CONSOLE::GetMouseHandler()->clampedPosition = VECTOR3{0, 0.45f, 0};  // position 0.25
    scroller->Draw(MATRIX4::Identity, 1);
    // Position 0.25 of 20 is row 5. The list rewrites the parameter as its own whole row number,
    // where a plain window keeps the "6.0000" form.
    EXPECT_EQ(GUI_TEST::Stored(*list, "scroll_position"), "5");
    EXPECT_EQ(list->firstVisible, 5);

    // Clicking the scroller hands keyboard focus and highlight to the list, so the arrow keys work
    // on the list afterwards.
    scroller->OnClick();
    EXPECT_EQ(GUI::GetKeyboardFocus().Get(), list.Get());
    EXPECT_EQ(list->highlighted, 1);
}

// The button adds its Step times the target's scroll step: 3 + (-1 x 1) = 2. A target without a
// scroll position gets none written, and the parameter stays empty.
TEST_F(SlidersTest, AScrollButtonAddsItsStepsToTheLinkedPosition) {
    struct CASE {
        GUI_TEST::PAIRS target;
        const char* expected;
    } cases[] = {
        {{{"scroll_step", "1"}, {"scroll_position", "3"}}, "2.0000"},
        {{{"scroll_position", "3"}}, "4.0000"},  // without a scroll step the button's step is not used
        {{{"scroll_step", "1"}}, ""},
    };
    for (const CASE& c : cases) {
        GCPTR<GUI::UIWND> target = Linked(c.target);
        auto button = Make<GUI::UIScrollBitmapButton>({{"Step", "-1"}, {"linkwindow", "target"}});
        button->OnClick();
        EXPECT_EQ(GUI_TEST::Stored(*target, "scroll_position"), c.expected);
        // The targets share one name, so the old one must go before the next is added, or the link
        // could find the wrong window.
        root->RemoveChild(0);
    }
}

TEST_F(SlidersTest, ADropDownButtonClicksItsLinkedList) {
    auto list = Make<GUI::UIDownListBox>({}, "choice");
    list->AddItem("a");
    root->AddChild(GCPTR<GUI::UIWND>(list.Get()));
    auto button = Make<GUI::UIDropDownBitmapButton>({{"linkwindow", "choice"}});
    // The click is passed on as a whole: the list gets focus and highlight, is not left pressed,
    // and opens at its next draw.
    button->OnClick();
    EXPECT_EQ(GUI::GetKeyboardFocus().Get(), list.Get());
    EXPECT_EQ(list->pressed, 0);
    EXPECT_EQ(list->highlighted, 1);
    list->Draw(MATRIX4::Identity, 1);
    EXPECT_TRUE(list->open);
    // An open list holds the mouse capture; Escape closes it and gives the capture back, so the
    // test leaves none behind.
    list->OnChar(27);
}

TEST_F(SlidersTest, AProgressBarCoversItsFractionInTheBlendedColour) {
    auto bar = Make<GUI::UIProgressBar>({{"Progress0Color", "(255,0,0)"}, {"Progress100Color", "(0,255,0)"}});
    bar->Draw(MATRIX4::Identity, 1);
    // Draw 1 is the bar itself. The window spans -1 to 1.
    EXPECT_EQ(Extent(1), (std::vector<float>{-1, 1, 1, -1}));  // no progress given: the whole window

    // At 50 the right edge is -1 + 2 x 0.5 = 0 and the texture is cut at u 0.5 to match, not
    // squeezed. Each colour part is halfway between the ends, 127.5, cut to 127.
    struct CASE {
        const char* progress;
        float right, u;
        float r, g;
    } cases[] = {
        {"50", 0, 0.5f, 127, 127},
        {"0", -1, 0, 255, 0},
        {"100", 1, 1, 0, 255},
    };
    for (const CASE& c : cases) {
        Set(*bar, "Progress", c.progress);
        // Draws pile up in the recorder, so index 1 means this bar only after a clear.
        Renderer().draws.clear();
        bar->Draw(MATRIX4::Identity, 1);
        ASSERT_EQ(Renderer().draws.size(), 2u);
        EXPECT_EQ(Extent(1), (std::vector<float>{-1, c.right, 1, -1})) << c.progress;
        EXPECT_EQ(Renderer().draws[1].vertices[2].u, c.u);
        EXPECT_EQ((std::vector<float>{bar->barLook.color[0] * 255, bar->barLook.color[1] * 255}),
                  (std::vector<float>{c.r, c.g}))
            << c.progress;
    }
}

TEST_F(SlidersTest, FrameStripsHaveTheThicknessInTheDrawSpace) {
    auto frame = Make<GUI::UIFrame>({});
    MATRIX4 m = MATRIX4::Identity;
    m.m[0][0] = 100;  // the square spans 200 x 100 screen units
    m.m[1][1] = 50;
    frame->Draw(m, 1);
    ASSERT_EQ(Renderer().draws.size(), 4u);
    // The strips come as left, right, top, bottom, each given as left, right, top, bottom edges.
    // The thickness of 0.03 is not scaled by the matrix: the left strip runs from -100 to -99.97,
    // not to -97.
    const float expected[4][4] = {
        {-100, -99.97f, 50, -50}, {99.97f, 100, 50, -50}, {-100, 100, 50, 49.97f}, {-100, 100, -49.97f, -50}};
    for (size_t i = 0; i < 4; ++i) {
        const std::vector<float> extent = Extent(i);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(extent[k], expected[i][k], 1e-3f) << i << " " << k;
    }
    Set(*frame, "FrameThickness", "(0.1,0.2)");  // not three numbers: kept
    EXPECT_EQ(frame->thickness.x, 0.03f);
    Set(*frame, "FrameThickness", "(0.1,0.2,0)");
    EXPECT_EQ(frame->thickness.y, 0.2f);
}

}  // namespace
