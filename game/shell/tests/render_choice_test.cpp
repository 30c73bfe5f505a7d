/*
 * Runs the choice of renderer against fake cards and checks which interface and mode are opened,
 * in what order they are tried and what is written back to the preferences. A test binds its saved
 * name and mode first, lists any refusals, then calls Choose, which sets up the cards and runs the
 * choice. The opener, the preferences and the adapter flags are global, so the fixture puts them
 * back after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "core/runtime/exception.h"
#include "core/runtime/settings.h"
#include "prefs/game_config.h"
#include "prefs/screen_preferences.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "screen2d/managers/stored_screen_preferences.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "shell/application/render_choice.h"

namespace {

RENDER_TESTING::FAKE_RENDERER_CONFIG Card(const char* name, std::vector<RENDER::DISPLAY_MODE> modes = {}) {
    RENDER_TESTING::FAKE_RENDERER_CONFIG config;
    config.name = name;
    for (const auto& m : modes) config.modes.Add(m);
    return config;
}

// The global opener and preferences point into this object while a test runs: the opener captures
// it and the preferences hold the addresses of its buffers. TearDown has to replace both before
// the object goes away, or they would be left dangling.
class RenderChoice : public ::testing::Test {
protected:
    void SetUp() override {
        CORE::SetSetting("xd8render", "1");
        std::strcpy(savedName, "");
        std::strcpy(savedMode, "");
    }
    void TearDown() override {
        RENDER::Shutdown();
        RenderOpener() = SetupRender;
        ScreenPreferences() = SCREEN_PREFERENCES();
        AdapterIsRadeon = AdapterIsKyro = 0;
        SetRenderNameFlags("");
        ClearRenderChoiceList();
    }
    // Binds the buffers by address, so the choice can write the opened name and mode back into
    // them, and tests read the result from savedName and savedMode. Each text must fit its buffer
    // of 257 bytes with the closing zero.
    void BindPreferences(const char* name, const char* mode) {
        std::strcpy(savedName, name);
        std::strcpy(savedMode, mode);
        ScreenPreferences().preferredRenderName = savedName;
        ScreenPreferences().preferredRenderNameSize = sizeof savedName;
        ScreenPreferences().preferredDisplayMode = savedMode;
        ScreenPreferences().preferredDisplayModeSize = sizeof savedMode;
    }
    // Opens through the front-end, refusing what `refuse` names.
    void Refuse(std::vector<std::pair<std::string, int>> refused, bool all = false) {
        // Keeps Choose from replacing this opener with one that refuses nothing.
        customOpener = true;
        // The list is captured by copy because the opener runs after Refuse has returned. Each
        // attempt is recorded before it can be refused, so failed ones show up too, as in "DirectX
        // 8 card@0" for mode 0.
        RenderOpener() = [this, refused, all](const CORE::STRING& name, int mode) {
            tried.push_back(std::string(name.c_str()) + "@" + std::to_string(mode));
            // The `all` flag is only looked at inside the loop, so refusing everything still needs
            // one entry in the list, whatever it holds.
            for (const auto& r : refused)
                if (all || (r.first == name.c_str() && r.second == mode))
                    OXLIN_THROW(CORE::Exception("refused"));
            RENDER::Setup(name, mode, nullptr, RENDER::GetSettings());
        };
    }
    // The factory is made before the choice runs, and an empty card list stands for a machine with
    // no renderer. Without an earlier Refuse, an opener that only records attempts is installed.
    int Choose(std::vector<RENDER_TESTING::FAKE_RENDERER_CONFIG> cards) {
        RENDER_TESTING::FAKE_RENDERER_FACTORY factory(std::move(cards));
        if (!customOpener)
            Refuse({});
        return ChooseRender();
    }

    char savedName[257];
    char savedMode[257];
    std::vector<std::string> tried;
    bool customOpener = false;
    APP_TEST::RECORDED_BOXES boxes;
};

// The last value equals the mode's place in the card lists below, the number that follows the @ in
// `tried`; the one before it is the refresh rate, with 0 leaving the rate out of the mode's text.
const RENDER::DISPLAY_MODE k32At0{800, 600, 32, 0, 0};
const RENDER::DISPLAY_MODE k16At0{800, 600, 16, 0, 1};
const RENDER::DISPLAY_MODE k32At60{800, 600, 32, 60, 0};

TEST_F(RenderChoice, NoRendererAtAll) {
    EXPECT_EQ(Choose({}), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].substr(0, boxes.shown[0].find('|')), "Can't find render");
}

// A card is present here but of no usable kind, which gives a different message from the empty
// list.
TEST_F(RenderChoice, NoDirectXInterface) {
    EXPECT_EQ(Choose({Card("Software")}), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].substr(0, boxes.shown[0].find('|')), "Can't find proper render");
}

TEST_F(RenderChoice, RadeonIgnoresASavedDirect3D7Choice) {
    BindPreferences("DirectX 7 Radeon 7500", "");
    ASSERT_EQ(Choose({Card("DirectX 7 Radeon 7500", {k32At0}), Card("DirectX 8 Radeon 7500", {k32At0})}), 1);
    EXPECT_STREQ(RENDER::GetInterface()->name.c_str(), "DirectX 8 Radeon 7500");
    EXPECT_EQ(AdapterIsRadeon, 1);
    ASSERT_EQ(RenderChoiceList().Count(), 1);
    EXPECT_STREQ(RenderChoiceList()[0].name.c_str(), "DirectX 8 Radeon 7500");
    EXPECT_STREQ(savedName, "DirectX 8 Radeon 7500");
    EXPECT_STREQ(savedMode, "800x600x32");
}

TEST_F(RenderChoice, SixtyHertzOnlyEndsInAWindow) {
    // The saved text does not match the card's only mode, whose text carries "(60 Hz)". The first
    // card is therefore opened in a window, mode -1, and the second is never tried.
    BindPreferences("", "800x600x32");
    ASSERT_EQ(Choose({Card("DirectX 8 card", {k32At60}), Card("DirectX 7 card", {k32At60})}), 1);
    EXPECT_EQ(tried, std::vector<std::string>{"DirectX 8 card@-1"});
    EXPECT_EQ(RENDER::IsWindowMode(), 1);
    EXPECT_EQ(SavedRenderChoice().modeIndex, -1);
    EXPECT_STREQ(savedMode, "800x600x32");  // a window changes no mode text
    EXPECT_EQ(DisplayModeText(800, 600, 32, 60), "800x600x32 (60 Hz)");
}

TEST_F(RenderChoice, APreferredInterfaceOfAnotherKindEndsInItsWindow) {
    BindPreferences("OpenGL card", "");
    ASSERT_EQ(Choose({Card("OpenGL card", {k32At60})}), 1);
    EXPECT_EQ(tried, std::vector<std::string>{"OpenGL card@-1"});
    EXPECT_EQ(RenderIsOpenGL, 1);
}

TEST_F(RenderChoice, AFailing32BitModeFallsBackTo16Bit) {
    Refuse({{"DirectX 8 card", 0}});
    BindPreferences("", "");
    ASSERT_EQ(Choose({Card("DirectX 8 card", {k32At0, k16At0})}), 1);
    EXPECT_EQ(tried, (std::vector<std::string>{"DirectX 8 card@0", "DirectX 8 card@1"}));
    EXPECT_STREQ(savedMode, "800x600x16");
    // Still -1 although mode 1 was opened, as the saved mode text was empty and named no mode.
    EXPECT_EQ(SavedRenderChoice().modeIndex, -1);
}

TEST_F(RenderChoice, ASavedModeIsTriedFirstAndKept) {
    const RENDER::DISPLAY_MODE big{1024, 768, 32, 75, 2};
    // The saved name matches in spite of its lower case and is written back in the card's
    // spelling. The saved mode is the third in the list, so 2 is tried without going through 0 and
    // 1.
    BindPreferences("directx 8 card", "1024x768x32 (75 Hz)");
    ASSERT_EQ(Choose({Card("DirectX 8 card", {k32At0, k16At0, big})}), 1);
    EXPECT_EQ(tried, std::vector<std::string>{"DirectX 8 card@2"});
    EXPECT_EQ(SavedRenderChoice().modeIndex, 2);
    EXPECT_STREQ(savedName, "DirectX 8 card");
}

// The preferences record bound as at start: its driver and mode open the
// renderer and take the opened names back; its gloss switch and light sources
// (the maximum raised to 8 on OpenGL, the choice held to it) go into the
// settings the renderer opens with.
TEST_F(RenderChoice, TheRecordsDriverModeAndDetailsOpenTheRenderer) {
    GAME_CONFIG& record = GameConfig();
    std::strcpy(record.renderDevice, "OpenGL card");
    std::strcpy(record.screenMode, "1024x768x32 (75 Hz)");
    record.textureLevel = 12;
    record.textureLevelMax = 4;
    record.gloss = 0;
    BindStoredScreenPreferences();
    const RENDER::DISPLAY_MODE big{1024, 768, 32, 75, 2};
    ASSERT_EQ(Choose({Card("DirectX 8 card", {k32At0}), Card("OpenGL card", {k32At0, k16At0, big})}), 1);
    EXPECT_EQ(tried, std::vector<std::string>{"OpenGL card@2"});
    EXPECT_STREQ(record.renderDevice, "OpenGL card");
    EXPECT_STREQ(record.screenMode, "1024x768x32 (75 Hz)");
    // The maximum goes from 4 to 8, and the choice of 12 is then held to 8, not to the old 4.
    EXPECT_EQ(record.textureLevelMax, 8);
    EXPECT_EQ(record.textureLevel, 8);
    EXPECT_EQ(RENDER::GetSettings().glossiness, 0);
    EXPECT_EQ(RENDER::GetSettings().maxVertexLights, 8);
    // TearDown resets neither the record nor the renderer settings, so the test does it here to
    // keep its values out of later tests.
    record = GAME_CONFIG();
    RENDER::GetSettings() = RENDER::SETTINGS();
}

TEST_F(RenderChoice, EveryInterfaceFailing) {
    Refuse({{"", 0}}, true);
    EXPECT_EQ(Choose({Card("DirectX 8 card", {k32At0, k16At0}), Card("DirectX 7 card", {k32At0})}), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves any text after it free.
    EXPECT_EQ(boxes.shown[0].rfind("Can't initialize render|No one render can work on your system.", 0), 0u);
    for (const std::string& t : tried) EXPECT_NE(t.substr(t.find('@')), "@-1") << "no window attempt";
}

TEST_F(RenderChoice, RenderNameFlagsAndQuirks) {
    SetRenderNameFlags("DirectX 8 OpenGL PURE");
    EXPECT_EQ(RenderIsOpenGL, 1);
    EXPECT_EQ(RenderIsPure, 1);
    EXPECT_EQ(RenderIsGpu, 0);
    // The flags match by case: the same word in small letters clears the OpenGL flag set above.
    SetRenderNameFlags("directx 8 opengl");
    EXPECT_EQ(RenderIsOpenGL, 0);
    ASSERT_EQ(Choose({Card("DirectX 8 3D Prophet 4500"), Card("DirectX 7 3D Prophet 4500")}), 1);
    EXPECT_EQ(AdapterIsKyro, 1);
    EXPECT_EQ(RenderChoiceList().Count(), 1);
}

}  // namespace
