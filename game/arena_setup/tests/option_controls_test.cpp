/*
 * Checks the number and unit helpers of the option pages, then the controls built on them. The
 * first two tests call the helpers directly with tables of values. The later ones push values into
 * controls with SetValue, or text with Type, and read back the text, value, position or picture.
 * Lengths and speeds are formatted by the metric preference in GameConfig, shared state that must
 * be set before a control is asked to write its text.
 */
#include "arena_setup/options/option_controls.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>

#include "arena_setup/options/option_units.h"
#include "arena_setup/tests/arena_setup_fixture.h"
#include "dialogs/controls/combo_box.h"
#include "dialogs/dialog.h"
#include "prefs/game_config.h"
#include "ui/options/subdialog.h"

namespace {

using ARENA_SETUP_TESTS::ARENA_SETUP_FIXTURE;
using UI::ARENA_OPTION_CONTROLS;

class OptionControls : public ARENA_SETUP_FIXTURE {};

// The cases fit adding 0.499 and dropping the fraction toward zero: 1.5 becomes 1.999 and shows 1,
// 1.501 reaches 2, and -0.6 becomes -0.101 and shows 0, not -1.
TEST(OptionUnits, WholeNumbersRoundAtAThousandthBelowAHalfAndStayInTheIntRange) {
    const struct {
        double value;
        int shown;
    } cases[] = {{1.5, 1},         {1.501, 2},          {-0.6, 0},
                 {1000.0, 1000},   {3280.84, 3281},     {1e20, INT_MAX},
                 {-1e20, INT_MIN}, {HUGE_VAL, INT_MAX}, {2147483647.0, INT_MAX}};
    // Converting a double outside the int range is undefined in C++, so 1e20 and infinity have to
    // be limited before the cast.
    for (const auto& c : cases) EXPECT_EQ(UI::ShownWhole(c.value), c.shown) << c.value;
}

TEST(OptionUnits, NumbersAreReadAsInTheCLocaleWhateverLocaleIsSet) {
    // Reading stops at the first character that does not fit, so "-12.5m" gives -12.5 and "2,5"
    // gives 2. Overflow still counts as a number and reads as infinity, underflow as 0, while
    // "nan" is refused.
    const struct {
        const char* text;
        bool number;
        double value;
    } cases[] = {{"3281", true, 3281.0}, {"  -12.5m", true, -12.5}, {"+7", true, 7.0},
                 {"1e20", true, 1e20},   {"1e999", true, HUGE_VAL}, {"1e-999", true, 0.0},
                 {"", false, 0.0},       {"abc", false, 0.0},       {"nan", false, 0.0},
                 {"-", false, 0.0},      {"2,5", true, 2.0}};
    // Copied into a string because a later setlocale call may overwrite the storage its result
    // points to.
    const std::string kept = std::setlocale(LC_NUMERIC, nullptr);
    // A locale with a decimal comma, where installed, changes nothing.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const auto& c : cases) {
        const std::optional<double> read = UI::ReadNumber(c.text);
        ASSERT_EQ(read.has_value(), c.number) << c.text;
        if (c.number) {
            EXPECT_DOUBLE_EQ(*read, c.value) << c.text;
        }
    }
    // Checked before the locale is put back: the digits must come out without grouping marks.
    EXPECT_EQ(UI::WholeText(-123455), "-123455");
    std::setlocale(LC_NUMERIC, kept.c_str());
}

// Controls built as a page's would be, inside a dialog.
class CONTROLS_DIALOG : public UI::DIALOG {
public:
    CONTROLS_DIALOG() : DIALOG("ARENA_OPTION_CONTROLS") { right = 799, bottom = 599; }
    ARENA_OPTION_CONTROLS::METERS_EDIT metres;
    ARENA_OPTION_CONTROLS::METERS_PER_SECOND climb;
    ARENA_OPTION_CONTROLS::KM_PER_HOUR travel;
    ARENA_OPTION_CONTROLS::CHECK_BOX_ check;
    ARENA_OPTION_CONTROLS::COMBO_BOX_ choice;
    ARENA_OPTION_CONTROLS::BUTTON_ button;
};

// Acts as the player's typing: the text goes in first, then OnChanged is called by hand so that
// the edit takes its value from it.
void Type(ARENA_OPTION_CONTROLS::METERS_EDIT& edit, const char* text) {
    edit.SetText(text);
    edit.OnChanged();
}

TEST_F(OptionControls, LengthsAndSpeedsShowInThePreferredUnits) {
    CONTROLS_DIALOG& d = *new CONTROLS_DIALOG();
    // In the second row 1000 m is 3280.84 ft, 1 m/s is 196.85 ft/min and 10 m/s is 22.37 mph, each
    // shown whole.
    const struct {
        int metric;
        double metres;
        const char* shown;
        double climb;
        const char* climbText;
        double travel;
        const char* travelText;
    } cases[] = {{1, 1000.0, "1000", 1.0, "1 T2143", 10.0, "36 T2145"},
                 {0, 1000.0, "3281", 1.0, "197 T2144", 10.0, "22 T2146"}};
    for (const auto& c : cases) {
        GameConfig().metric = c.metric;
        d.metres.SetValue(c.metres);
        EXPECT_EQ(d.metres.text, c.shown);
        d.climb.SetValue(c.climb);
        EXPECT_EQ(d.climb.text, c.climbText);
        d.travel.SetValue(c.travel);
        EXPECT_EQ(d.travel.text, c.travelText);
    }
    GameConfig().metric = 0;
    Type(d.metres, "3281");
    // The value follows the typed whole feet, so it is 1000.0488 m and no longer the 1000 set
    // before.
    EXPECT_DOUBLE_EQ(d.metres.GetValue(), 3281 * 0.3048);
    EXPECT_EQ(d.metres.text, "3281");
    EXPECT_EQ(d.metres.noNumber, 0);
    // A switch of the units shows the same speed anew.
    GameConfig().metric = 1;
    // The speed kept is still 10 m/s, hence 36. Reading the old text "22" back as mph would give
    // 35.4 km/h and show 35.
    d.travel.OnChanged();
    EXPECT_EQ(d.travel.text, "36 T2145");
}

TEST_F(OptionControls, AMetresEditWithoutANumberKeepsItsValueAndSaysSo) {
    CONTROLS_DIALOG& d = *new CONTROLS_DIALOG();
    d.metres.SetValue(500.0);
    Type(d.metres, "high");
    EXPECT_EQ(d.metres.noNumber, 1);
    EXPECT_DOUBLE_EQ(d.metres.GetValue(), 500.0);
    EXPECT_EQ(d.metres.text, "500");
    // A number too large is limited to INT_MAX instead of refused, and it clears the mark left by
    // "high".
    Type(d.metres, "1e20");
    EXPECT_EQ(d.metres.noNumber, 0);
    EXPECT_DOUBLE_EQ(d.metres.GetValue(), static_cast<double>(INT_MAX));
}

TEST_F(OptionControls, LayoutButtonPlatesAndChoiceLists) {
    CONTROLS_DIALOG& d = *new CONTROLS_DIALOG();
    d.check.MoveTo(300, 100);
    EXPECT_EQ(d.check.top, 102);

    ARENA_OPTION_CONTROLS::TEXT label;
    // The cursor is static and shared, so it is set first. The next row lies at 109 + 31 = 140,
    // and a control 250 to the right of the label at 40 + 250 = 290.
    UI::SUBDIALOG::s_cursor = {40, 109, 31};
    UI::MoveToNextRow(label, -1);
    EXPECT_EQ(label.top, 140);
    UI::MoveRightOfLabel(d.metres, 250);
    EXPECT_EQ(d.metres.left, 290);
    EXPECT_EQ(d.metres.top, 140);

    const struct {
        int w, h;
        const char* normal;
    } plates[] = {{200, 27, "GUI_/key2_1.jpg"},
                  {120, 27, "GUI_/key1_1.jpg"},
                  {300, 27, "GUI_/key3_1.jpg"},
                  {60, 48, "GUI_/key4_1.jpg"}};
    for (const auto& p : plates) {
        ARENA_OPTION_CONTROLS::BUTTON_ button;
        button.SetSize(p.w, p.h);
        button.ApplySkin();
        EXPECT_EQ(button.normalTexture.file, p.normal) << p.w << "x" << p.h;
    }

    // From 500 down only four of six rows of 20 are shown, so the scroller is forced on. The
    // values 7 and -1 match no entry and select the first.
    const struct {
        int top;
        int items;
        int value;
        int rows;
        int scroller;
        int selected;
    } lists[] = {{500, 6, 2, 4, 1, 2}, {100, 3, 7, 3, 0, 0}, {100, 3, -1, 3, 0, 0}};
    for (const auto& l : lists) {
        ARENA_OPTION_CONTROLS::COMBO_BOX_ box;
        box.MoveTo(100, 0);
        box.SetSize(200, 20);
        // The list's offset below its box is known only once the box has its size, so the box is
        // moved again to bring the list to the wanted top.
        box.MoveTo(100, l.top - (box.list->top - box.top));
        ASSERT_EQ(box.list->top, l.top);
        ASSERT_EQ(box.list->rowHeight, 20);
        box.Enable(0);
        // A braced list cannot be an operand of ?:, so both lists are named first.
        const std::initializer_list<int> six = {2141, 2142, 2143, 2144, 2145, 2146};
        const std::initializer_list<int> three = {2141, 2142, 2143};
        ARENA_OPTION_CONTROLS::FillChoice(box, l.items == 6 ? six : three, l.value);
        EXPECT_EQ(box.list->Count(), l.items);
        EXPECT_EQ(box.list->maximumRows, l.rows) << l.top;
        EXPECT_EQ(box.list->alwaysDrawScroller, l.scroller) << l.top;
        EXPECT_EQ(box.list->selected, l.selected) << l.value;
        EXPECT_EQ(box.enabled, 0) << "its own state comes back";
    }
}

}  // namespace
