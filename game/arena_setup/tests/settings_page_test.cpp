// The page is declared inside the dialog: its header comes through the dialog's.
#include "arena_setup/options/arena_options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "arena_setup/options/terrain_popup.h"
#include "arena_setup/tests/arena_setup_fixture.h"
#include "arena_setup/tests/options_window.h"
#include "world/terrain_world/world_files.h"

namespace {

using ARENA_SETUP_TESTS::ARENA_SETUP_FIXTURE;
using ARENA_SETUP_TESTS::OpenOptions;
using ARENA_SETUP_TESTS::OPTIONS_WINDOW;
using SETTINGS = UI::ARENA_OPTIONS::SETTINGS;

// Tests the settings page against the window's model and the current definition. Some controls
// write only the model, others the definition at once, so each check looks at the place that the
// control feeds. The terrain descriptions are shared by the whole program and are put back after
// every test.
class SettingsPage : public ARENA_SETUP_FIXTURE {
protected:
    void TearDown() override {
        for (int i = 0; i < 40; ++i)
            TERRAIN_WORLD::TerrainDescriptions()[i] = TERRAIN_WORLD::TERRAIN_DESCRIPTION();
        ARENA_SETUP_FIXTURE::TearDown();
    }
    static void Describe(int terrain, const char* name) {
        // Terrain numbers start at 1 and the table at 0, so terrain 3 goes into slot 2.
        std::strncpy(TERRAIN_WORLD::TerrainDescriptions()[terrain - 1].name, name, 31);
    }
    // The game data's own texts in place of "T<n>": the count and fuel
    // rules read the numbers their items begin with.
    static void UseGameTexts() {
        GAME::FreeGameTexts();
        GAME::LoadGameTexts();
    }
};

TEST_F(SettingsPage, ADefinitionWithoutItsKeysShowsTheDefaults) {
    // The reference points into the open window, so it is good only until the dialogs are closed.
    SETTINGS& s = OpenOptions().body.settings;
    EXPECT_EQ(s.GameName.GetText(), "The game");
    EXPECT_EQ(s.GameType.GetText(), "T1836");
    EXPECT_EQ(s.GameType.list->Count(), 0) << "offline the type list stays empty";
    EXPECT_EQ(s.Password.checked, 0);
    EXPECT_EQ(s.Password.enabled, 0);
    EXPECT_EQ(s.Alliances.GetText(), "");
    EXPECT_EQ(s.Alliances.enabled, 0);
    EXPECT_EQ(s.AlliancesPrompt.enabled, 0);
    for (SETTINGS::FLAG* on : {&s.Score, &s.Redout, &s.Blackout, &s.Oxygen, &s.GroundCollisions,
                               &s.CountExitCrash, &s.FighterRockets, &s.BomberRockets, &s.FighterBombs,
                               &s.BomberBombs, &s.Bombs, &s.Torpedoes, &s.TorpedoesLimit})
        EXPECT_EQ(on->checked, 1);
    EXPECT_EQ(s.StartOnRunway.checked, 0);
    for (SETTINGS::COUNT* count : {&s.Para, &s.Ammunition, &s.Rockets}) EXPECT_EQ(count->GetText(), "T1845");
    EXPECT_EQ(s.Fuel.GetText(), "T1845");
    EXPECT_EQ(s.RocketsType.GetText(), "T1854");
    EXPECT_EQ(s.BomberGunnersManuallyAv.GetText(), "T2253");
    EXPECT_EQ(s.BomberGunnersManually.visible, 0);
    EXPECT_EQ(s.MaxHeight_.GetText(), "5000");
    EXPECT_EQ(s.MaxHeight.GetText(), "10000");
    EXPECT_EQ(s.ChangeTeam.GetText(), "5");
    for (SETTINGS::GUNNER_SLIDER* gunners : {&s.AA, &s.Flak, &s.BomberGunners})
        EXPECT_EQ(gunners->Level(), 1);
    // The prompts are put together from a text, the current value with its sign, and a unit text.
    EXPECT_EQ(s.RedoutPrompt.GetText(), "T1825 -3T1856");
    EXPECT_EQ(s.BlackoutPrompt.GetText(), "T1826 +5T1856");
    EXPECT_EQ(s.AAPrompt.GetText(), "- T2205  ");
}

TEST_F(SettingsPage, ConnectedTheTypeAndAlliancesShowTheirValuesAndStayReadOnly) {
    UseDefinition({"Type = m", "Camps = 01-2"});
    Connect();
    SETTINGS& s = OpenOptions().body.settings;
    // The type list has items only while connected; offline the same box shows its text with an
    // empty list.
    EXPECT_EQ(s.GameType.list->Count(), 4);
    EXPECT_EQ(s.GameType.GetText(), "T1834");
    // The digits 0, 1 and 2 become T1837, T1838 and T1839. T1844 joins camps on one side, and
    // T1843 stands for the dash between sides.
    EXPECT_EQ(s.Alliances.GetText(), "T1837T1844T1838T1843T1839");
    for (UI::BASE_CNTR* control : s.controls) EXPECT_EQ(control->enabled, 0);
    // Enabling the box by hand does not last: its idle step disables it again while connected.
    s.GameType.Enable(1);
    s.GameType.OnIdle(0, 0);
    EXPECT_EQ(s.GameType.enabled, 0) << "the type box disables itself";
}

// The game data's camp names and separator read back as the alliances they show.
TEST_F(SettingsPage, TheShownAlliancesReadBackThroughTheGameTexts) {
    UseGameTexts();
    // The strings cover two sides, five sides of one camp each, a side of two camps before a lower
    // number, and a single camp without a dash.
    for (const char* camps : {"01-234", "0-1-2-3-4", "24-1", "3"}) {
        UseDefinition({std::string("Camps = ") + camps});
        Connect();
        OPTIONS_WINDOW& d = OpenOptions();
        // Nothing was edited, so reading the shown text back has to give exactly the string that
        // the definition held.
        d.body.settings.Alliances.OnChanged();
        EXPECT_EQ(d.body.model.Camps, camps) << d.body.settings.Alliances.GetText().c_str();
        UI::CloseAllDialogs();
    }
}

TEST_F(SettingsPage, TheLimitsFollowTheirOrdnanceAndThePasswordCanOnlyBeRemoved) {
    UseDefinition({"Password = secret"});
    OPTIONS_WINDOW& d = OpenOptions();
    SETTINGS& s = d.body.settings;
    // The rocket limit stays enabled as long as fighters or bombers may carry rockets, and is
    // disabled only when both are off. The bomb limit goes by its own two boxes in the same way.
    s.FighterRockets.SetChecked(0, 1);
    EXPECT_EQ(s.Rockets.enabled, 1);
    s.BomberRockets.SetChecked(0, 1);
    EXPECT_EQ(s.Rockets.enabled, 0);
    s.BomberRockets.SetChecked(1, 1);
    EXPECT_EQ(s.Rockets.enabled, 1);
    s.FighterBombs.SetChecked(0, 1);
    s.BomberBombs.SetChecked(0, 1);
    EXPECT_EQ(s.Bombs.enabled, 0);
    s.Torpedoes.SetChecked(0, 1);
    EXPECT_EQ(s.TorpedoesLimit.enabled, 0);
    EXPECT_EQ(CurrentGameDef()->torpedoes, 0) << "torpedoes are written at once";
    ASSERT_EQ(s.Password.checked, 1);
    EXPECT_EQ(s.Password.enabled, 1);
    // Unchecking clears the password flag and disables the box, so it cannot be checked again from
    // the page.
    s.Password.SetChecked(0, 1);
    EXPECT_EQ(d.body.model.HasPassword, 0);
    EXPECT_EQ(s.Password.enabled, 0);
}

TEST_F(SettingsPage, TypedHeightsAndDelaysAreKeptInRange) {
    // A null entry leaves that box at its default, 5000 for the lower and 10000 for the upper.
    // 20000 is cut to 16000 and pulls the upper height up with it. An upper height of 3000 is
    // raised to the lower one, 5000, so the pair never crosses.
    const struct {
        const char* lowerTyped;
        const char* upperTyped;
        float lower, upper;
    } heights[] = {
        {"20000", nullptr, 16000.0f, 16000.0f},
        {nullptr, "3000", 5000.0f, 5000.0f},
        {"12000", nullptr, 12000.0f, 12000.0f},
        {"6000", "8000", 6000.0f, 8000.0f},
    };
    for (const auto& c : heights) {
        UseDefinition({});
        OPTIONS_WINDOW& d = OpenOptions();
        SETTINGS& s = d.body.settings;
        for (auto [typed, box] :
             {std::pair{c.lowerTyped, &s.MaxHeight_}, std::pair{c.upperTyped, &s.MaxHeight}})
            if (typed != nullptr) {
                box->SetText(typed);
                // OnChanged takes the typed text into the model and writes the corrected number
                // back into the box, which is why the text is checked as well.
                box->OnChanged();
            }
        EXPECT_FLOAT_EQ(d.body.model.OxygenLevel1, c.lower);
        EXPECT_FLOAT_EQ(d.body.model.OxygenLevel2, c.upper);
        EXPECT_EQ(s.MaxHeight_.GetText(), std::to_string(static_cast<int>(c.lower)).c_str());
        EXPECT_EQ(s.MaxHeight.GetText(), std::to_string(static_cast<int>(c.upper)).c_str());
        UI::CloseAllDialogs();
    }
    // Delays are kept within 0 to 255, and text that is no number gives the default of 5.
    const struct {
        const char* typed;
        int stored;
    } delays[] = {{"300", 255}, {"-5", 0}, {"soon", 5}, {"12", 12}};
    for (const auto& c : delays) {
        UseDefinition({});  // closing stored the last delay
        OPTIONS_WINDOW& d = OpenOptions();
        d.body.settings.ChangeTeam.SetText(c.typed);
        d.body.settings.ChangeTeam.OnChanged();
        EXPECT_EQ(d.body.model.ChangeCampDelay, c.stored) << c.typed;
        EXPECT_EQ(d.body.settings.ChangeTeam.GetText(), std::to_string(c.stored).c_str());
        UI::CloseAllDialogs();
    }
}

TEST_F(SettingsPage, FuelAndCountItemsGiveBackWhatTheyShow) {
    UseGameTexts();
    // The text is 100 divided by the percentage: 100 / 80 = 1.25 and 100 / 66 = 1.515152. 200
    // matches the ready item "0.5 x", so the list stays at four; the other values add a fifth.
    const struct {
        const char* percent;
        int items;
        const char* shown;
    } fuels[] = {
        {"80", 5, "1.250000 x"}, {"66", 5, "1.515152 x"}, {"300", 5, "0.333333 x"}, {"200", 4, "0.5 x"}};
    for (const auto& c : fuels) {
        SCOPED_TRACE(c.percent);
        UseDefinition({"[PlaneSettings]", std::string("FuelDurationPercent = ") + c.percent});
        OPTIONS_WINDOW& d = OpenOptions();
        SETTINGS::FUEL& fuel = d.body.settings.Fuel;
        EXPECT_EQ(fuel.list->Count(), c.items);
        EXPECT_EQ(fuel.GetText(), c.shown);
        fuel.Select(fuel.list->Count() - 1, 1);
        EXPECT_EQ(d.body.model.FuelPercent, 0) << "unlimited";
        fuel.Select(0, 1);
        // The first item stands for the definition's own percentage, and the model holds at most
        // 255. A file with 300 thus shows 0.333333 but gives back 255.
        EXPECT_EQ(d.body.model.FuelPercent, std::min(std::stoi(c.percent), 255));
        UI::CloseAllDialogs();
    }
    UseDefinition({"[PlaneSettings]", "LimitedAmmo = 0", "LimitedRockets = -1"});
    // Set directly on the definition, since a value read from a file would not get this far out of
    // range.
    CurrentGameDef()->limitedParatroopers = 6;  // the reader keeps files within 0-5
    OPTIONS_WINDOW& d = OpenOptions();
    SETTINGS& s = d.body.settings;
    EXPECT_EQ(s.Para.GetText(), "5 x");
    EXPECT_EQ(CurrentGameDef()->limitedParatroopers, 6) << "kept until chosen";
    EXPECT_EQ(s.Ammunition.GetText(), GAME::GameText(1846));
    EXPECT_EQ(s.Rockets.GetText(), GAME::GameText(1845));
    // Items count from 0 and their values from 1, so item 2 means 3 and item 0 means 1. Item 5,
    // after the five counts, stores 0.
    s.Para.Select(2, 1);
    EXPECT_EQ(CurrentGameDef()->limitedParatroopers, 3);
    s.Ammunition.Select(0, 1);
    EXPECT_EQ(d.body.model.LimitedAmmo, 1);
    s.Rockets.Select(5, 1);
    EXPECT_EQ(d.body.model.LimitedRockets, 0);
}

TEST_F(SettingsPage, LiveOptionsWriteTheDefinitionAtOnce) {
    UseDefinition({"[PlaneSettings]", "BomberGunnerClutch = x", "RocketFuseType = i"});
    SETTINGS& s = OpenOptions().body.settings;
    EXPECT_EQ(s.RocketsType.GetText(), "T1855");
    // Written straight into the model, so LoadValue is needed to make the box look at it.
    s.model.RocketFuseType = 3;
    s.RocketsType.LoadValue();
    EXPECT_EQ(s.RocketsType.GetText(), "") << "a fuse type without an item shows none";
    EXPECT_EQ(s.model.RocketFuseType, 3) << "and is kept";
    for (int level = 0; level <= 6; ++level) {
        s.Flak.SetLevel(level);
        s.Flak.OnChanged();
        EXPECT_EQ(CurrentGameDef()->flakQuality, level);
    }
    s.BomberGunnersManuallyAv.Select(2, 1);
    EXPECT_EQ(CurrentGameDef()->bomberGunnerClutch, 2);
    EXPECT_EQ(s.BomberGunnersManually.visible, 0);
    // 9 lies past the last item, 2. Unlike the unknown fuse type above, which is kept, this value
    // is corrected in the definition as soon as it is loaded.
    CurrentGameDef()->bomberGunnerClutch = 9;
    s.BomberGunnersManuallyAv.LoadValue();
    EXPECT_EQ(CurrentGameDef()->bomberGunnerClutch, 2) << "clamped and written back";
}

TEST_F(SettingsPage, AnotherMapOpensTheTerrainPopupBelowTheBox) {
    Describe(1, "Islands");
    Describe(3, "Coast");
    Describe(7, "Desert");
    UseDefinition({"Terrain = 1"});
    OPTIONS_WINDOW& d = OpenOptions();
    SETTINGS::MAP& map = d.body.settings.Map;
    // Only described terrains get an item, so items 0, 1 and 2 stand for terrains 1, 3 and 7.
    ASSERT_EQ(map.list->Count(), 3);
    EXPECT_EQ(map.GetText(), "Islands");
    map.Select(0, 1);
    EXPECT_EQ(UI::TopDialog(), &d) << "the loaded terrain opens nothing";
    map.Select(1, 1);
    EXPECT_EQ(d.body.model.Terrain, 3);
    // The cast gives null if some other dialog is on top, so it is asserted before the popup's
    // members are read.
    auto* popup = dynamic_cast<UI::OPT_MN_NEW_TERRAIN*>(UI::TopDialog());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->terrain, 3);
    EXPECT_EQ(popup->left, 201);
    EXPECT_EQ(popup->top, 272);
    // The choice is so far only in the model, which already says 3.
    EXPECT_EQ(CurrentGameDef()->terrain, 1) << "the popup sets it when it reloads";
}

TEST_F(SettingsPage, AMapTheDefinitionForbidsIsShownDisabled) {
    Describe(3, "Coast");
    // Only terrain 3 is described, so terrain 5 has no item to show.
    UseDefinition({"Terrain = 5", "AllowTerrainChange = n"});
    SETTINGS::MAP& map = OpenOptions().body.settings.Map;
    EXPECT_EQ(map.GetText(), "Coast") << "a terrain without an item shows the first";
    EXPECT_EQ(map.enabled, 0);
}

}  // namespace
