// The page is declared inside the dialog: its header comes through the dialog's.
#include "arena_setup/options/arena_options.h"

#include <gtest/gtest.h>

#include "arena_setup/tests/arena_setup_fixture.h"
#include "arena_setup/tests/options_window.h"

namespace {

using ARENA_SETUP_TESTS::ARENA_SETUP_FIXTURE;
using ARENA_SETUP_TESTS::OpenOptions;
using VISIBLE = UI::ARENA_OPTIONS::VISIBLE;

class VisiblePage : public ARENA_SETUP_FIXTURE {};

TEST_F(VisiblePage, ADefinitionWithoutItsKeysShowsTheDefaultsInMetresOrFeet) {
    // The unit is set before the dialog opens and the dialog is closed after each pass, so the
    // second pass builds its texts afresh in feet.
    for (int metric : {1, 0}) {
        SCOPED_TRACE(metric);
        GameConfig().metric = metric;
        VISIBLE& v = OpenOptions().body.visible;
        for (VISIBLE::MAP_CHOICE* choice : {&v.OnMap, &v.TagsOnMap, &v.OnRadar})
            EXPECT_EQ(choice->GetText(), "T1883");
        // The defaults are held in metres and shown in feet as metres / 0.3048, rounded to a whole
        // number: 3000 gives 9842.5 and so 9843.
        const struct {
            VISIBLE::RANGE* range;
            const char* metres;
            const char* feet;
        } ranges[] = {{&v.FighterPlane, "3000", "9843"}, {&v.BomberPlane, "5000", "16404"},
                      {&v.Tank, "1000", "3281"},         {&v.PlaneTag, "1000", "3281"},
                      {&v.OtherTag, "1000", "3281"},     {&v.Padlock, "3000", "9843"},
                      {&v.Chat, "50000", "164042"}};
        for (const auto& r : ranges) EXPECT_EQ(r.range->GetText(), metric != 0 ? r.metres : r.feet);
        for (VISIBLE::FLAG* on : {&v.NearestOnMap, &v.HighlightAirfields, &v.TargetBrackets, &v.Team,
                                  &v.PlaneType, &v.Rank, &v.Squadron, &v.Player, &v.Aces, &v.Distance})
            EXPECT_EQ(on->checked, 1);
        EXPECT_EQ(v.CockpitOnly.checked, 0);
        UI::CloseAllDialogs();
    }
}

// Controls write to the dialog's model at once, while the game definition is written when the
// dialog closes. Reading the definition before and after the close tells the two steps apart.
TEST_F(VisiblePage, ChangesGoToTheModelAndReachTheDefinitionAtClose) {
    ARENA_SETUP_TESTS::OPTIONS_WINDOW& d = OpenOptions();
    VISIBLE& v = d.body.visible;
    v.OnRadar.Select(1, 1);
    EXPECT_EQ(d.body.model.Radar, 1) << "item 1881 is the letter f";
    v.Aces.SetChecked(0, 1);
    EXPECT_EQ(d.body.model.TagAces, 0);
    EXPECT_EQ(CurrentGameDef()->tagAces, 1) << "not while open";
    UI::CloseAllDialogs();
    EXPECT_EQ(CurrentGameDef()->tagAces, 0);
    // An untouched control must carry its default through the close unchanged.
    EXPECT_EQ(CurrentGameDef()->tagRank1, 1);
    EXPECT_EQ(CurrentGameDef()->radar, 1);
}

TEST_F(VisiblePage, AMapValueOutsideTheChoicesShowsTheFirstAndIsKept) {
    ARENA_SETUP_TESTS::OPTIONS_WINDOW& d = OpenOptions();
    // Text 1880 differs from the default 1883, so seeing it proves that LoadValue ran. Loading
    // must not write the shown choice back over the 7.
    d.body.model.Map = 7;
    d.body.visible.OnMap.LoadValue();
    EXPECT_EQ(d.body.visible.OnMap.GetText(), "T1880");
    EXPECT_EQ(d.body.model.Map, 7);
}

TEST_F(VisiblePage, TypedRangesInTheShownUnit) {
    // Typed feet are stored as metres, so 10000 becomes 3048, and the text is then rewritten from
    // the stored range.
    const struct {
        int metric;
        const char* typed;
        float stored;
        const char* shown;
    } cases[] = {
        {0, "10000", 3048.0f, "10000"}, {1, "2500", 2500.0f, "2500"},
        {1, "far", 1000.0f, "1000"},                            // no number: the range stays
        {1, "", 1000.0f, "1000"},       {1, "-50", 0.0f, "0"},  // ranges stay at 0 or more
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        GameConfig().metric = c.metric;
        // Closing the dialog writes the typed range to the definition, so each case needs a fresh
        // one to start from 1000 m.
        UseDefinition({});  // the tank range at 1000 m
        ARENA_SETUP_TESTS::OPTIONS_WINDOW& d = OpenOptions();
        VISIBLE::RANGE& tank = d.body.visible.Tank;
        tank.SetText(c.typed);
        // SetText just fills the box; OnChanged is the step that reads the text, as after typing.
        tank.OnChanged();
        EXPECT_NEAR(d.body.model.RangeTank, c.stored, 0.5f);
        EXPECT_EQ(tank.GetText(), c.shown);
        UI::CloseAllDialogs();
    }
}

}  // namespace
