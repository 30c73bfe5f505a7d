/*
 * Tests the option pages' rules directly on the objects, mostly by calling their handlers without
 * drawing. A small dialog with two pages and two tabs serves most tests: a tab press hides one
 * page, shows the other and stores the shown page's type in a memory that outlives the dialog. The
 * page classes count their OnShow and OnHide calls, so a needless switch can be noticed. Pages
 * also share a static layout cursor, which carries over from one page to the next. The remaining
 * tests cover button plates, sliders, the check box and the list on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>

#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "files/game_texts.h"
#include "testing/fatal_throws.h"
#include "ui/options/option_controls.h"
#include "ui/options/subdialog.h"
#include "ui/options/tab_strip.h"
#include "ui/testing/numbered_texts.h"
#include "ui/tests/built_texts_fixture.h"

namespace {

using UI::PREF_OPTION_CONTROLS;
using UI::SUBDIALOGS;

// Records how often the page is shown and hidden, and what neverHidden was at the first hiding.
class COUNTED_PAGE : public UI::SUBDIALOG {
public:
    void OnShow() override { ++shows; }
    void OnHide() override {
        ++hides;
        // -1 stands for "not recorded yet". The first call stores the flag and later calls keep
        // that value, even though neverHidden has changed to 0 by then.
        firstHideSawNeverHidden = firstHideSawNeverHidden < 0 ? neverHidden : firstHideSawNeverHidden;
    }
    int shows = 0;
    int hides = 0;
    int firstHideSawNeverHidden = -1;
};

class PAGE_A : public COUNTED_PAGE {
public:
    // Sets all three cursor values, step included; PAGE_B leaves the cursor alone, and the layout
    // test depends on that difference.
    PAGE_A() { UI::SUBDIALOG::s_cursor = {10, 40, 30}; }
    SUBDIALOGS<PREF_OPTION_CONTROLS::TEXT> label;
    SUBDIALOGS<PREF_OPTION_CONTROLS::CHECK_BOX_> check;
    SUBDIALOGS<PREF_OPTION_CONTROLS::BUTTON_> button;
    UI::SUBDIALOG_END End;
};

class PAGE_B : public COUNTED_PAGE {
public:
    SUBDIALOGS<PREF_OPTION_CONTROLS::TEXT> label;
    SUBDIALOGS<PREF_OPTION_CONTROLS::HORIZONTAL_SLIDER_> slider;
    UI::SUBDIALOG_END End;
};

// Belongs to no tab; its type serves as a remembered page that the strip can't find.
class OTHER_PAGE : public UI::SUBDIALOG {};

class COUNTING_TAB : public UI::TAB_::TAB_BUTTON {
public:
    void HidePage() override {
        ++hidePages;
        // The base call does the actual hiding; without it the old page would stay on screen.
        TAB_BUTTON::HidePage();
    }
    int hidePages = 0;
};

class STRIP : public UI::TAB_ {
public:
    COUNTING_TAB tabA;
    COUNTING_TAB tabB;
};

UI::REMEMBERED_PAGE gRemembered;

// Opens both pages under one strip. Passing null for the memory gives a strip that remembers
// nothing.
class PAGES_DIALOG : public UI::DIALOG {
public:
    explicit PAGES_DIALOG(UI::REMEMBERED_PAGE* memory = &gRemembered) : DIALOG("OPTION_PAGES") {
        right = 799, bottom = 599;
        strip.tabA.page = &a;
        strip.tabB.page = &b;
        strip.tabA.MoveTo(10, 5), strip.tabA.SetSize(100, 25);
        strip.tabB.MoveTo(120, 5), strip.tabB.SetSize(100, 25);
        strip.rememberedPage = memory;
        // Comes last, because it needs the tabs' pages and the memory already set.
        strip.SelectInitialPage();
    }
    PAGE_A a;
    PAGE_B b;
    STRIP strip;
};

class OptionPages : public ::testing::Test {
protected:
    void SetUp() override { gRemembered.reset(); }
    void TearDown() override {
        // The tests create their dialogs with new and leave them open, so they are closed here,
        // before the memory is emptied.
        UI::CloseAllDialogs();
        gRemembered.reset();
    }
    // Sends the tab its pressed state going to 1 and back to 0, so no mouse or host is needed.
    static void Press(UI::TAB_::TAB_BUTTON& tab) {
        tab.SetPressed(1, 0, 0);
        tab.SetPressed(0, 0, 0);
    }
};

TEST_F(OptionPages, AHiddenPageKeepsWhatItsHandlersAskForUntilItIsShown) {
    PAGES_DIALOG& d = *new PAGES_DIALOG();
    EXPECT_EQ(d.a.hidden, 0);
    EXPECT_EQ(d.b.hidden, 1);
    EXPECT_EQ(d.a.firstHideSawNeverHidden, 1) << "the first hiding comes while the dialog opens";
    EXPECT_EQ(d.a.owner, &d);
    Press(d.strip.tabB);
    ASSERT_EQ(d.a.hidden, 1);
    EXPECT_EQ(d.a.neverHidden, 0);

    // These requests reach a hidden page, whose controls read as invisible and disabled. They are
    // kept for the next showing, so the label still reads disabled right after Enable(1).
    d.a.check.SetVisible(0);
    d.a.button.Enable(0);
    d.a.label.Enable(1);
    EXPECT_EQ(d.a.check.visible, 0);
    EXPECT_EQ(d.a.label.enabled, 0) << "nothing changes on screen";
    EXPECT_EQ(d.a.label.visible, 0);

    const int hides = d.a.hides;
    d.a.Hide();  // already hidden: no OnHide, the records stay
    EXPECT_EQ(d.a.hides, hides);

    // On showing, the kept requests are applied: the check box stays invisible, the button appears
    // disabled and the label enabled.
    Press(d.strip.tabA);
    EXPECT_EQ(d.a.check.visible, 0) << "stays hidden";
    EXPECT_EQ(d.a.label.visible, 1);
    EXPECT_EQ(d.a.button.visible, 1);
    EXPECT_EQ(d.a.button.enabled, 0);
    EXPECT_EQ(d.a.label.enabled, 1);
    EXPECT_EQ(d.b.slider.visible, 0);

    // Disabling a hidden page as a whole takes effect when it is shown.
    d.b.EnableAll(0);
    // The page's own flag changes at once; the slider is checked after the page is shown.
    EXPECT_EQ(d.b.enabledFlag, 0);
    Press(d.strip.tabB);
    EXPECT_EQ(d.b.slider.visible, 1);
    EXPECT_EQ(d.b.slider.enabled, 0);
    d.b.EnableAll(1);
    EXPECT_EQ(d.b.label.enabled, 1);
}

TEST_F(OptionPages, PressingTheShownTabDoesNothing) {
    PAGES_DIALOG& d = *new PAGES_DIALOG();
    // Opening the dialog already shows and hides pages, so the counts are taken now and compared,
    // not expected to be 0.
    const int shows = d.a.shows, hidesA = d.strip.tabA.hidePages, hidesB = d.strip.tabB.hidePages;
    Press(d.strip.tabA);
    EXPECT_EQ(d.a.shows, shows);
    EXPECT_EQ(d.strip.tabA.hidePages, hidesA);
    EXPECT_EQ(d.strip.tabB.hidePages, hidesB);
    Press(d.strip.tabB);
    EXPECT_EQ(d.b.shows, 1);
    // One hiding while the dialog opened and one for this switch.
    EXPECT_EQ(d.a.hides, 2);
}

TEST_F(OptionPages, TheStripRemembersThePageAcrossDialogsAndAStrangeTypeShowsNone) {
    PAGES_DIALOG& first = *new PAGES_DIALOG();
    Press(first.strip.tabB);
    // The type is remembered, not the page object, so a new dialog can find its own PAGE_B after
    // this one has closed.
    EXPECT_EQ(*gRemembered, std::type_index(typeid(PAGE_B)));
    UI::CloseAllDialogs();
    PAGES_DIALOG& again = *new PAGES_DIALOG();
    EXPECT_EQ(again.a.hidden, 1);
    EXPECT_EQ(again.b.hidden, 0);
    EXPECT_EQ(again.strip.tabB.Selected(), true);
    UI::CloseAllDialogs();

    gRemembered = std::type_index(typeid(OTHER_PAGE));
    PAGES_DIALOG& strange = *new PAGES_DIALOG();
    // A remembered type that no tab has leaves both pages hidden; the strip does not fall back to
    // the first tab.
    EXPECT_EQ(strange.a.hidden, 1);
    EXPECT_EQ(strange.b.hidden, 1);
    UI::CloseAllDialogs();

    PAGES_DIALOG& forgetful = *new PAGES_DIALOG(nullptr);
    EXPECT_EQ(forgetful.a.hidden, 0) << "no memory: the first tab";
}

TEST_F(OptionPages, HidingTheStripHidesEveryPageAndShowingItBringsBackTheRemembered) {
    PAGES_DIALOG& d = *new PAGES_DIALOG();
    Press(d.strip.tabB);
    d.strip.SetVisible(0);
    EXPECT_EQ(d.a.hidden, 1);
    EXPECT_EQ(d.b.hidden, 1);
    EXPECT_EQ(d.strip.tabA.visible, 0);
    d.strip.SetVisible(1);
    // The strip brings back page B, which was showing before, and not the first tab's page.
    EXPECT_EQ(d.b.hidden, 0);
    EXPECT_EQ(d.b.slider.visible, 1);
    EXPECT_EQ(d.a.hidden, 1);
    EXPECT_EQ(d.strip.tabA.visible, 1);

    d.strip.Enable(0);
    EXPECT_EQ(d.strip.tabB.enabled, 0);
    const UI::RECT r = d.strip.tabB.ScreenRect();
    // Right and bottom are inclusive, so this corner still belongs to the tab. Hovering is noted
    // even though the strip is disabled.
    d.strip.OnMouseMove(r.right, r.bottom);
    EXPECT_EQ(d.strip.tabB.hover, 1);
    EXPECT_EQ(d.strip.tabA.hover, 0);
}

// Has a control but no SUBDIALOG_END, so its construction never counts as completed.
class UNFINISHED_PAGE : public UI::SUBDIALOG {
public:
    SUBDIALOGS<PREF_OPTION_CONTROLS::TEXT> label;
};

TEST_F(OptionPages, APageWithoutEndIsAFatalErrorWhenShown) {
    // Turns a fatal error into an exception that the test can catch.
    TESTING::FATAL_THROWS fatal;
    UNFINISHED_PAGE page;
    // With no end marker, the page is still the one under construction after its constructor has
    // returned.
    EXPECT_EQ(UI::SUBDIALOG::s_building, &page);
    page.hidden = 1;
    try {
        page.Show();
        ADD_FAILURE() << "no fatal error";
    } catch (const TESTING::FATAL_RAISED& raised) {
        EXPECT_NE(std::string(raised.what()).find("SUBDIALOG : construction not completed"),
                  std::string::npos)
            << raised.what();
    }
    EXPECT_THROW(page.Hide(), TESTING::FATAL_RAISED);
}

TEST_F(OptionPages, TheCursorStepsRowsAndAPageWithoutAStepInheritsTheLastOne) {
    PAGES_DIALOG& d = *new PAGES_DIALOG();
    UI::SUBDIALOG::s_cursor = {10, 40, 30};
    UI::MoveToNextRow(d.a.label, -1);
    EXPECT_EQ(d.a.label.left, 10);
    // The cursor moves before the control is placed: 40 plus the step of 30.
    EXPECT_EQ(d.a.label.top, 70);
    UI::MoveToNextRow(d.a.check, -1);
    EXPECT_EQ(d.a.check.top, 102) << "a check box 2 lower";
    UI::MoveRightOfLabel(d.a.check, 120);
    EXPECT_EQ(d.a.check.left, 130);
    // The check box's extra 2 went to the control alone; the cursor stays at 100, so later rows
    // don't drift.
    EXPECT_EQ(UI::SUBDIALOG::s_cursor.y, 100);
    UI::MoveToNextRow(d.a.button, 300);
    EXPECT_EQ(d.a.button.top, 300);
    UI::MoveToCell(d.a.button, 50, -1);
    EXPECT_EQ(d.a.button.left, 50);
    EXPECT_EQ(d.a.button.top, 300);
    // A step of -1 from row 0 would lead to row -1, the value that means "no row given".
    UI::SUBDIALOG::s_cursor = {0, 0, -1};
    UI::MoveToNextRow(d.a.label, -1);
    EXPECT_EQ(UI::SUBDIALOG::s_cursor.y, 0) << "a row of -1 is not taken";

    // PAGE_B sets no step: it keeps the one left by the page before.
    UI::SUBDIALOG::s_cursor.step = 34;
    PAGES_DIALOG& next = *new PAGES_DIALOG();
    (void)next;
    // The 34 set above was overwritten while PAGE_A was being built.
    EXPECT_EQ(UI::SUBDIALOG::s_cursor.step, 30) << "PAGE_A set its own";
    UI::SUBDIALOG::s_cursor.step = 34;
    PAGE_B alone;
    EXPECT_EQ(UI::SUBDIALOG::s_cursor.step, 34);
}

TEST_F(OptionPages, ButtonsTakeTheirKeyPlatesBySize) {
    struct CASE {
        int width, height;
        UI::KEY_SKIN skin;
        const char* normal;
    };
    // The pairs sit on either side of each limit. A height of 48 or more gives the tall plate at
    // any width; below that, the width decides, with the medium plate from 140 and the wide one
    // from 270.
    const CASE cases[] = {
        {139, 47, UI::KEY_SKIN::SMALL, "GUI_/key1_1.jpg"},
        {140, 47, UI::KEY_SKIN::MEDIUM, "GUI_/key2_1.jpg"},
        {269, 30, UI::KEY_SKIN::MEDIUM, "GUI_/key2_1.jpg"},
        {270, 30, UI::KEY_SKIN::WIDE, "GUI_/key3_1.jpg"},
        {139, 48, UI::KEY_SKIN::TALL, "GUI_/key4_1.jpg"},
        {400, 60, UI::KEY_SKIN::TALL, "GUI_/key4_1.jpg"},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(UI::KeySkinForSize(c.width, c.height), c.skin) << c.width << " x " << c.height;
        PREF_OPTION_CONTROLS::BUTTON_ button;
        button.MoveTo(0, 0);
        button.SetSize(c.width, c.height);
        button.ApplySkin();
        EXPECT_STREQ(button.normalTexture.file.c_str(), c.normal);
        // This size would call for the small plate, but the first ApplySkin has settled the
        // choice.
        button.SetSize(100, 20);
        button.ApplySkin();
        EXPECT_STREQ(button.normalTexture.file.c_str(), c.normal) << "chosen once";
    }
    PREF_OPTION_CONTROLS::BUTTON_ button;
    button.SetSize(139, 47);
    button.ApplySkin();
    EXPECT_STREQ(button.disabledTexture.file.c_str(), "GUI_/key1_3.jpg");
    EXPECT_EQ(&button.StateTexture(), &button.normalTexture);
    EXPECT_EQ(button.StateTextColour(), 15);
    button.OnMouseEnter(0, 0);
    EXPECT_EQ(&button.StateTexture(), &button.highlightTexture);
    // The mouse is still over the button, so being disabled wins over the highlight.
    button.Enable(0);
    EXPECT_EQ(button.StateTextColour(), 16);
    EXPECT_EQ(&button.StateTexture(), &button.disabledTexture);
    // Pressed wins over disabled in turn, and shares its texture with the hover state.
    button.pressed = 1;
    EXPECT_EQ(button.StateTextColour(), 14);
    EXPECT_EQ(&button.StateTexture(), &button.highlightTexture);
}

class RANGED_SLIDER : public PREF_OPTION_CONTROLS::HORIZONTAL_SLIDER_ {
public:
    double GetMinimum() const override { return 0.5; }
    double GetMaximum() const override { return 2.0; }
};

TEST_F(OptionPages, SlidersMapTheirPositionOntoTheirRange) {
    RANGED_SLIDER slider;
    // The range is 1.5 wide, so 1.25 lies (1.25 - 0.5) / 1.5 = 0.5 along it.
    slider.SetValue(1.25);
    EXPECT_DOUBLE_EQ(slider.GetPosition(), 0.5);
    EXPECT_STREQ(slider.ValueText().c_str(), "1.25");
    EXPECT_DOUBLE_EQ(slider.valueHolder.value, 0.0) << "the owner's slot, untouched by the slider";
    // Positions end at 1, which is the maximum of 2.0.
    slider.SetPosition(3.0);
    EXPECT_DOUBLE_EQ(slider.GetValue(), 2.0) << "clamped";
    slider.DragToPoint(slider.trackStart + (slider.trackEnd - slider.trackStart) / 4, 0);  // a quarter along
    EXPECT_DOUBLE_EQ(slider.GetPosition(), 0.25);
    // 0.5 + 0.25 * 1.5 = 0.875.
    EXPECT_DOUBLE_EQ(slider.GetValue(), 0.875);

    PREF_OPTION_CONTROLS::CHECK_BOX_ check;
    std::int32_t setting = 0;
    // The check box writes its state through this pointer when clicked.
    check.bound = &setting;
    check.OnLeftButtonDown(0, 0);
    EXPECT_EQ(setting, 1);
    // The edges are inclusive, so the width is their difference plus 1.
    EXPECT_EQ(check.right - check.left + 1, 20);
}

TEST_F(OptionPages, TheKeysListTakesItsRowsAndTheArenasTransparentScroller) {
    PAGES_DIALOG& d = *new PAGES_DIALOG();
    (void)d;
    PREF_OPTION_CONTROLS::LIST_BOX_ list(5, 27, 1);
    EXPECT_EQ(list.visibleRows, 5);
    EXPECT_EQ(list.rowHeight, 27);
    EXPECT_EQ(list.paragraphIndent, 3);
    ASSERT_NE(list.scroller, nullptr);
    EXPECT_EQ(list.scroller->colour, 0u);
    EXPECT_EQ(list.scrollerWidth, 20);
}

// The slider's end labels are game texts, so these tests need the built game data mounted.
class OptionTexts : public UI_TESTS::BUILT_TEXTS {};

TEST_F(OptionTexts, ADiscreteSliderNamesItsEndsAndNumbersTheLevelsBetween) {
    UI_TESTING::UseNumberedTexts();
    PREF_OPTION_CONTROLS::HORIZONTAL_DISCRETE_SLIDER_ slider;
    slider.SetStep(0.25);
    // Levels between the ends show their number plus 1. 0.7 / 0.25 is 2.8, which rounds to level 3
    // and reads "4", while levels 0 and 4 show a text instead.
    const struct {
        double position;
        const char* label;
        int level;
    } cases[] = {{0.0, "T2193", 0}, {0.25, "2", 1}, {0.5, "3", 2}, {0.7, "4", 3}, {1.0, "T2194", 4}};
    for (const auto& c : cases) {
        slider.SetPosition(c.position);
        EXPECT_STREQ(slider.ValueText().c_str(), c.label) << c.position;
        EXPECT_EQ(slider.Level(), c.level) << c.position;
    }
    slider.SetLevel(2);
    EXPECT_DOUBLE_EQ(slider.GetPosition(), 0.5);
    EXPECT_NE(std::string(GAME::GameText(2196)), "");
}

}  // namespace
