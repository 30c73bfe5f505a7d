// The visibility, weather, difficulty and limits pages as the player sees
// them, drawn headless on OpenGL and compared with their goldens: the visual
// aids in feet, the weather in metric units with a rotating wind and a
// layered deck (also read-only), the difficulty page under the flight-model
// page at the realistic level, the limits page at the intermediate level and
// read-only.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "arena_setup/options/arena_options.h"
#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "defs/tests/game_def_test_support.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_stack.h"
#include "net/testing/fake_network_client.h"
#include "prefs/game_config.h"
#include "testing/fresh_process.h"
#include "ui/testing/numbered_texts.h"
#include "ui/testing/screen_fixture.h"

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

class OptionPagesPicture : public UI_TESTING::SCREEN_FIXTURE {
protected:
    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        if (IsSkipped())
            return;
        UI_TESTING::UseNumberedTexts();
        goldens.goldenFolder = OXLIN_ARENA_SETUP_GOLDENS;
        goldens.failureFolder = OXLIN_ARENA_SETUP_GOLDEN_FAILURES;
        goldens.width = 400;
        goldens.height = 300;
        keptMetric_ = GameConfig().metric;
        GameConfig().metric = 1;
        UI::InitEditedPhysOptions();
    }
    void TearDown() override {
        SCREEN_FIXTURE::TearDown();
        SetCurrentGameDef(nullptr);
        UI::InitEditedPhysOptions();
        GameConfig().metric = keptMetric_;
    }
    // The dialog on a definition at this realism level ("air"), on the page of this tab.
    static PAGES_HOST& OpenAt(char level, int tab, std::vector<std::string> more = {}) {
        std::vector<std::string> lines{"[Main]", "[PlaneSettings]", std::string("Physics = ") + level};
        lines.insert(lines.end(), more.begin(), more.end());
        SetCurrentGameDef(GAME_DEF_TESTING::ReadLines(lines));
        PAGES_HOST& d = *new PAGES_HOST();
        for (int i = 0; i < 3; ++i) UI::ArenaOptionsState().editedPhysOptions[i].SetDefaults(i);
        d.body.flightModel.ReloadPhysicsPages();
        UI::TAB_::TAB_BUTTON& button = *d.body.tabs.buttons[static_cast<std::size_t>(tab)];
        button.SetPressed(1, 0, 0);
        button.SetPressed(0, 0, 0);
        return d;
    }

    GAME_DEF_TESTING::DEFINITION_WORLD definitions;
    GAME_TESTING::FAKE_NETWORK_CLIENT network;
    GAME_TESTING::SCOPED_INTERFACE<NETWORK_CLIENT> networkScope{network};

private:
    int keptMetric_ = 0;
};

// The tabs in their order.
constexpr int kVisibleTab = 1, kWeatherTab = 2, kDifficultyTab = 3, kLimitsTab = 4;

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

}  // namespace
