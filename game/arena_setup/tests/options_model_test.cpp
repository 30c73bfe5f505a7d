/*
 * Checks how UI::OPTIONS_MODEL carries options between the current game definition and the pages.
 * The model reads the definition when it is constructed and writes its changes back when it is
 * destroyed, so the tests keep it in an inner block and look at the definition after that block
 * ends. A model constructed as read-only writes nothing back. The last test covers the static
 * lookups of names and counts, which need no model.
 */
#include "arena_setup/options/options_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arena_setup/tests/arena_setup_fixture.h"
#include "defs/camp_alliances.h"

namespace {

using ARENA_SETUP_TESTS::ARENA_SETUP_FIXTURE;

class OptionsModel : public ARENA_SETUP_FIXTURE {};

// A definition loaded into a model, the model changed, then stored back.
TEST_F(OptionsModel, LoadsAndStoresEachFieldAsTheDefinitionKeepsIt) {
    // One round trip: the definition's lines, a check of the freshly built model, an edit to it,
    // and a check of the definition once the model is gone. An empty change shows that loading and
    // storing alone alter nothing that the case looks at.
    struct CASE {
        const char* name;
        std::vector<std::string> lines;
        std::function<void(const UI::OPTIONS_MODEL&)> loaded;
        std::function<void(UI::OPTIONS_MODEL&)> change;
        std::function<void(const GAME_DEF&)> stored;
    };
    const CASE cases[] = {
        {"empty password",
         {"Password = "},
         [](const UI::OPTIONS_MODEL& m) { EXPECT_EQ(m.HasPassword, 0); },
         [](UI::OPTIONS_MODEL&) {},
         [](const GAME_DEF& d) { EXPECT_TRUE(d.password.IsEmpty()); }},
        {"password kept",
         {"Password = secret"},
         [](const UI::OPTIONS_MODEL& m) { EXPECT_EQ(m.HasPassword, 1); },
         [](UI::OPTIONS_MODEL&) {},
         [](const GAME_DEF& d) { EXPECT_EQ(d.password, "secret"); }},
        {"password cleared",
         {"Password = secret"},
         [](const UI::OPTIONS_MODEL&) {},
         [](UI::OPTIONS_MODEL& m) { m.HasPassword = 0; },
         [](const GAME_DEF& d) { EXPECT_TRUE(d.password.IsEmpty()); }},
        {"fuel unlimited keeps its percent",
         {"[PlaneSettings]", "LimitedFuel = n", "FuelDurationPercent = 50"},
         [](const UI::OPTIONS_MODEL& m) { EXPECT_EQ(m.FuelPercent, 0); },
         [](UI::OPTIONS_MODEL&) {},
         [](const GAME_DEF& d) {
             // A model percent of 0 means unlimited. Storing it turns the limit off but leaves the
             // definition's 50 alone, so the percent is not lost by a visit to the page.
             EXPECT_EQ(d.limitedFuel, 0);
             EXPECT_EQ(d.fuelDurationPercent, 50);
         }},
        {"fuel limited",
         {"[PlaneSettings]", "LimitedFuel = n", "FuelDurationPercent = 50"},
         [](const UI::OPTIONS_MODEL&) {},
         [](UI::OPTIONS_MODEL& m) { m.FuelPercent = 200; },
         [](const GAME_DEF& d) {
             // A percent other than 0 does both: 200 turns the limit on and replaces the 50.
             EXPECT_EQ(d.limitedFuel, 1);
             EXPECT_EQ(d.fuelDurationPercent, 200);
         }},
        {"ground start",
         {"Start = g"},
         [](const UI::OPTIONS_MODEL& m) { EXPECT_EQ(m.GroundStart, 1); },
         [](UI::OPTIONS_MODEL&) {},
         [](const GAME_DEF& d) { EXPECT_EQ(d.start, 1); }},
        {"air start",
         {"Start = g"},
         [](const UI::OPTIONS_MODEL&) {},
         [](UI::OPTIONS_MODEL& m) { m.GroundStart = 0; },
         [](const GAME_DEF& d) { EXPECT_EQ(d.start, 0); }},
        {"rank tag off, aces on",
         {"[PlaneTag]", "Aces = y", "Rank1 = y"},
         [](const UI::OPTIONS_MODEL& m) { EXPECT_EQ(m.TagRank, 1); },
         [](UI::OPTIONS_MODEL& m) { m.TagRank = 0; },
         [](const GAME_DEF& d) {
             // The rank and ace tags are stored apart, so clearing one leaves the other set.
             EXPECT_EQ(d.tagAces, 1);
             EXPECT_EQ(d.tagRank1, 0);
         }},
        {"shown only",
         {"Camps = 0-3", "Terrain = 2", "AllowTerrainChange = n"},
         [](const UI::OPTIONS_MODEL& m) {
             EXPECT_EQ(m.Camps, "0-3");
             EXPECT_EQ(m.Terrain, 2);
             EXPECT_EQ(m.AllowTerrainChange, 0);
         },
         [](UI::OPTIONS_MODEL& m) {
             // These three are loaded for display only. The edits here must be gone after the
             // store, with the definition still at "0-3", 2 and 0.
             m.Camps = "0-1";
             m.Terrain = 5;
             m.AllowTerrainChange = 1;
         },
         [](const GAME_DEF& d) {
             EXPECT_EQ(d.camps->Text(), "0-3");
             EXPECT_EQ(d.terrain, 2);
             EXPECT_EQ(d.allowTerrainChange, 0);
         }},
        {"range",
         {"[Range]", "Chat = 4000"},
         [](const UI::OPTIONS_MODEL& m) { EXPECT_FLOAT_EQ(m.RangeChat, 4000.0f); },
         [](UI::OPTIONS_MODEL& m) { m.RangeChat = 2500.0f; },
         [](const GAME_DEF& d) { EXPECT_FLOAT_EQ(d.rangeChat, 2500.0f); }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The definition has to be current before the model is built, as the constructor takes its
        // values from it.
        UseDefinition(c.lines);
        {
            // The closing brace of this block destroys the model and so does the store; c.stored
            // would see the old values if the model were still alive.
            UI::OPTIONS_MODEL model;
            c.loaded(model);
            c.change(model);
        }
        c.stored(*CurrentGameDef());
    }
}

TEST_F(OptionsModel, AChangeReachesTheDefinitionOnlyWhenTheModelGoesAndNeverWhenReadOnly) {
    UseDefinition({"[Range]", "Tank = 1000"});
    {
        UI::OPTIONS_MODEL model;
        model.RangeTank = 1500.0f;
        // While the model lives, its edit stays its own: the definition still has 1000, and 1500
        // arrives only after the block.
        EXPECT_FLOAT_EQ(CurrentGameDef()->rangeTank, 1000.0f);
    }
    EXPECT_FLOAT_EQ(CurrentGameDef()->rangeTank, 1500.0f);
    {
        // With true the model is read-only, so 700 is dropped at the end of the block and the 1500
        // stored by the model before it remains.
        UI::OPTIONS_MODEL model(true);
        model.RangeTank = 700.0f;
        model.HasPassword = 0;
    }
    EXPECT_FLOAT_EQ(CurrentGameDef()->rangeTank, 1500.0f);
}

TEST_F(OptionsModel, GameTypeTextsAndTerrainNames) {
    EXPECT_EQ(UI::OPTIONS_MODEL::GetGameTypeText(4), "");
    EXPECT_EQ(UI::OPTIONS_MODEL::GetGameTypeText(-1), "");
    EXPECT_EQ(UI::OPTIONS_MODEL::GetTerrainName(0), "");
    // With a count of 40, terrain 41 is past the end; like 0, it yields an empty text.
    EXPECT_EQ(UI::OPTIONS_MODEL::GetTerrainName(41), "");
    EXPECT_EQ(UI::OPTIONS_MODEL::GetTerrainCount(), 40);
}

}  // namespace
