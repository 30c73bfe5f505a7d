// The option pages as the player sees them, drawn headless on OpenGL and
// compared with their goldens: the game settings in metres with the
// terrain popup over them, the visual aids in feet, the weather in metric
// units with a rotating wind and a layered deck (also read-only), the
// difficulty page under the flight-model page at the realistic level, the
// limits page at the intermediate level and read-only; the settings page,
// the visual aids and the physics pages walked with the mouse and the keys.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "arena_setup/options/arena_options.h"
#include "arena_setup/tests/options_picture_fixture.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "testing/fresh_process.h"
#include "world/terrain_world/world_files.h"

namespace {

OXLIN_FRESH_PROCESS("OptionPagesPicture.*");

class PAGES_HOST : public UI::DIALOG, public UI::ARENA_OPTIONS {
public:
    PAGES_HOST() : DIALOG("ARENA_OPTION_PAGES") {
        right = 799, bottom = 599;
        colour = 0xFF506070u;
    }
    BODY body;
};

class OptionPagesPicture : public ARENA_SETUP_TESTS::OPTIONS_PICTURE_FIXTURE {
protected:
    // The dialog on a definition at this realism level ("air"), on the page of this tab.
    // Further lines go below "[PlaneSettings]".
    static PAGES_HOST& OpenAt(char level, int tab, std::vector<std::string> lines = {}) {
        lines.insert(lines.begin(), {"[Main]", "[PlaneSettings]", std::string("Physics = ") + level});
        SetCurrentGameDef(GAME_DEF_TESTING::ReadLines(lines));
        PAGES_HOST& d = *new PAGES_HOST();
        for (int i = 0; i < 3; ++i) UI::ArenaOptionsState().editedPhysOptions[i].SetDefaults(i);
        d.body.flightModel.ReloadPhysicsPages();
        UI::TAB_::TAB_BUTTON& button = *d.body.tabs.buttons[static_cast<std::size_t>(tab)];
        button.SetPressed(1, 0, 0);
        button.SetPressed(0, 0, 0);
        return d;
    }
};

// The tabs in their order.
constexpr int kSettingsTab = 0, kVisibleTab = 1, kWeatherTab = 2, kDifficultyTab = 3, kLimitsTab = 4;

TEST_F(OptionPagesPicture, TheVisualAidsInFeet) {
    GameConfig().metric = 0;
    OpenAt('a', kVisibleTab);
    EXPECT_TRUE(FrameMatchesGolden("option-pages-visible-feet"));
}

TEST_F(OptionPagesPicture, TheWeatherWithARotatingWindUnderALayeredDeckThenReadOnly) {
    const std::vector<std::string> weather{
        "[Weather]",      "WindName = Rotate",      "WindParam = Speed(Min=2,Max=8,Time=22),Rotate(Time=25)",
        "CloudsType = l", "CloudsMinHeight = 1500", "CloudsMaxHeight = 2500",
        "Rain = y"};
    OpenAt('a', kWeatherTab, weather);
    EXPECT_TRUE(FrameMatchesGolden("option-pages-weather"));
    UI::CloseAllDialogs();
    network.gameClientExists = [] { return true; };
    OpenAt('a', kWeatherTab, weather);
    EXPECT_TRUE(FrameMatchesGolden("option-pages-weather-read-only"));
}

TEST_F(OptionPagesPicture, TheDifficultyAtTheRealisticLevel) {
    OpenAt('r', kDifficultyTab);
    EXPECT_TRUE(FrameMatchesGolden("option-pages-difficulty-realistic"));
}

TEST_F(OptionPagesPicture, TheLimitsAtTheIntermediateLevelThenReadOnly) {
    OpenAt('i', kLimitsTab);
    EXPECT_TRUE(FrameMatchesGolden("option-pages-limits-intermediate"));
    UI::CloseAllDialogs();
    network.gameClientExists = [] { return true; };
    OpenAt('i', kLimitsTab);
    EXPECT_TRUE(FrameMatchesGolden("option-pages-limits-read-only"));
}

// Each change of the walk shows in the options model or the edited sets.
TEST_F(OptionPagesPicture, TheVisualAidsAndPhysicsPagesAnswerTheMouseAndTheKeys) {
    PAGES_HOST& d = OpenAt('i', kVisibleTab, {"[UI]", "Radar = n"});
    UI::ARENA_OPTIONS::VISIBLE& v = d.body.visible;
    // The radar choice opened by the mouse, its next item picked by the keys.
    Click(*v.OnRadar.button);
    ASSERT_TRUE(v.OnRadar.IsOpen());
    ASSERT_TRUE(Walk(KeyPress(kKeypadDown) + KeyPress(kEnter)));
    EXPECT_EQ(d.body.model.Radar, 1);
    // A range typed (the caret after the text) and ended by Tab.
    const UI::RECT r = v.FighterPlane.ScreenRect();
    ClickAt(r.right - 3, (r.top + r.bottom) / 2);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Walk(KeyPress(kBackspace)));
    ASSERT_TRUE(Walk("0 char 50\n0 char 53\n0 char 48\n0 char 48\n" + KeyPress(kTab)));
    EXPECT_FLOAT_EQ(d.body.model.RangeFighterPlane, 2500.0f);
    // A box toggled by Space.
    Click(v.Aces);
    const int aces = d.body.model.TagAces;
    ASSERT_TRUE(Walk("0 char 32\n"));
    EXPECT_EQ(d.body.model.TagAces, 1 - aces);

    // The flight-model choice above the limits page opened by the mouse,
    // the realistic level picked by the keys.
    UI::TAB_::TAB_BUTTON& limitsTab = *d.body.tabs.buttons[kLimitsTab];
    Click(limitsTab);
    Click(*d.body.flightModel.Model.button);
    ASSERT_TRUE(d.body.flightModel.Model.IsOpen());
    ASSERT_TRUE(Walk(KeyPress(kKeypadDown) + KeyPress(kEnter)));
    EXPECT_EQ(UI::ArenaOptionsState().editedRealism, 2);
    PLN_PHYS_OPTIONS& realistic = UI::ArenaOptionsState().editedPhysOptions[2];
    // The moderate g-force damage, then its slider dragged to the left end
    // by the mouse and stepped back by the arrow key.
    realistic.gForceHullDamage = 1;
    d.body.flightModel.ReloadPhysicsPages();
    UI::ARENA_OPTIONS::LIMITS::SLIDER& medium = d.body.limits.GForceLimitMedium;
    ASSERT_EQ(medium.enabled, 1);
    const UI::RECT s = medium.ScreenRect();
    const int y = (s.top + s.bottom) / 2;
    ASSERT_TRUE(Walk("0 move " + std::to_string(s.right - 4) + " " + std::to_string(y) +
                     "\n1 press 0\n2 move " + std::to_string(s.left - 40) + " " + std::to_string(y) +
                     "\n3 release 0\n"));
    EXPECT_DOUBLE_EQ(medium.GetPosition(), 0.0);
    const float leftEnd = realistic.gForce;
    ASSERT_TRUE(Walk(KeyPress(kKeypadRight)));
    EXPECT_GT(realistic.gForce, leftEnd) << "one step toward the other end";
    // Set-defaults clicked: the realistic set back at its defaults.
    Click(d.body.flightModel.SetDefaults);
    PLN_PHYS_OPTIONS defaults;
    defaults.SetRealisticDefaults();
    EXPECT_EQ(realistic.gForceHullDamage, defaults.gForceHullDamage);
    EXPECT_FLOAT_EQ(realistic.gForce, defaults.gForce);
}

// Two described terrains for the map choice, cleared again at the end.
class SettingsPagePicture : public OptionPagesPicture {
protected:
    void SetUp() override {
        OptionPagesPicture::SetUp();
        std::strncpy(TERRAIN_WORLD::TerrainDescriptions()[0].name, "Islands", 31);
        std::strncpy(TERRAIN_WORLD::TerrainDescriptions()[1].name, "Coast", 31);
    }
    void TearDown() override {
        for (int i = 0; i < 2; ++i)
            TERRAIN_WORLD::TerrainDescriptions()[i] = TERRAIN_WORLD::TERRAIN_DESCRIPTION();
        OptionPagesPicture::TearDown();
    }
    static UI::ARENA_OPTIONS::SETTINGS& OpenSettings() {
        return OpenAt('a', kSettingsTab,
                      {"FuelDurationPercent = 80", "LimitedAmmo = 3", "[Main]", "Name = Harbour raid",
                       "Password = x", "Terrain = 1", "[AI]", "FlakQuality = 4"})
            .body.settings;
    }
};

TEST_F(SettingsPagePicture, TheSettingsInMetresThenTheTerrainPopupOverThem) {
    UI::ARENA_OPTIONS::SETTINGS& s = OpenSettings();
    EXPECT_TRUE(FrameMatchesGolden("option-pages-settings"));
    s.Map.Select(1, 1);
    EXPECT_TRUE(FrameMatchesGolden("option-pages-terrain-popup")) << "its first frame: the message only";
}

TEST_F(SettingsPagePicture, TheSettingsAnswerTheMouseAndTheKeys) {
    UI::ARENA_OPTIONS::SETTINGS& s = OpenSettings();
    // A check box clicked, then toggled back by Space.
    Click(s.StartOnRunway);
    EXPECT_EQ(s.model.GroundStart, 1);
    ASSERT_TRUE(Walk("0 char 32\n"));
    EXPECT_EQ(s.model.GroundStart, 0);
    // A choice opened by the mouse, its next item picked by the keys.
    Click(*s.RocketsType.button);
    ASSERT_TRUE(s.RocketsType.IsOpen());
    ASSERT_TRUE(Walk(KeyPress(kKeypadDown) + KeyPress(kEnter)));
    EXPECT_EQ(s.model.RocketFuseType, 2);
    // A lower height typed and ended by Enter, an upper one ended by a
    // click elsewhere.
    const struct {
        UI::ARENA_OPTIONS::SETTINGS::HEIGHT* box;
        const char* typed;
        bool byEnter;
    } heights[] = {{&s.MaxHeight_, "12000", true}, {&s.MaxHeight, "14000", false}};
    for (const auto& h : heights) {
        // A click at the box's right end puts the caret after the text.
        const UI::RECT r = h.box->ScreenRect();
        ClickAt(r.right - 3, (r.top + r.bottom) / 2);
        ASSERT_EQ(h.box->caret, static_cast<int>(std::strlen(h.box->GetText().c_str())));
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(Walk(KeyPress(kBackspace)));
        std::string chars;
        for (const char* c = h.typed; *c != '\0'; ++c) chars += "0 char " + std::to_string(*c) + "\n";
        ASSERT_TRUE(Walk(chars));
        if (h.byEnter)
            ASSERT_TRUE(Walk(KeyPress(kEnter)));
        else
            Click(s.GameName);
    }
    EXPECT_FLOAT_EQ(s.model.OxygenLevel1, 12000.0f);
    EXPECT_FLOAT_EQ(s.model.OxygenLevel2, 14000.0f);
    // The flak slider, reached by Tab from the anti-aircraft one, a step up by the keys.
    Click(s.AA);
    const int aa = CurrentGameDef()->aaQuality;
    ASSERT_TRUE(Walk(KeyPress(kTab)));
    ASSERT_EQ(s.Flak.dialog->focused, &s.Flak);
    ASSERT_TRUE(Walk(KeyPress(kKeypadRight)));
    EXPECT_EQ(CurrentGameDef()->flakQuality, 5);
    EXPECT_EQ(CurrentGameDef()->aaQuality, aa);
}

}  // namespace
