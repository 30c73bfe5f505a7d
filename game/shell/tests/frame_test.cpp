/*
 * Runs the application's frame and its change of display mode against fake renderers, judging both
 * by logged calls, counters and recorded message boxes. The frame tests put a counting step into
 * the application state, so that one frame shows its step and its scene calls side by side. The
 * video tests start a whole application on a renderer that can be told to refuse a mode, change
 * the mode and look at what is left: renderer, screen size, console items and main window. Two
 * file-wide variables steer the refusals and are reset before the start, which itself opens a
 * mode.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app_test_support.h"
#include "console/language/command_language.h"
#include "console/language/console_registry.h"
#include "console/output/performance_counters.h"
#include "core/runtime/exception.h"
#include "render/frontend/render_frontend.h"
#include "scene/controllers/info_panel.h"
#include "shell/application/render_choice.h"
#include "shell/application/window_messages.h"
#include "shell/frame/frame_object.h"
#include "shell/frame/game_console_items.h"
#include "shell/start_services.h"

namespace {

using namespace WINDOW_MESSAGES;
using RENDER_TESTING::CallLog;

// Counts into an int of the fixture, so the total outlives the step object when a test puts
// another in its place.
class COUNTING_STEP : public TIPA_SCRIPT {
public:
    explicit COUNTING_STEP(int* steps, bool raises = false) : steps_(steps), raises_(raises) {}
    void ParseCommandLine() override {}
    void Step() override {
        // The count goes up before the throw, so a step that raises is counted too.
        ++*steps_;
        if (raises_)
            throw std::runtime_error("step failed");
    }

private:
    int* steps_;
    bool raises_;
};

class FrameTest : public APP_TEST::STARTED_APPLICATION {
protected:
    void SetUp() override {
        STARTED_APPLICATION::SetUp();
        // A case whose step raised mid-frame leaves its scene open.
        SCENE_FRAME::End(nullptr);
        AppState().frameObject = std::make_unique<COUNTING_STEP>(&steps);
    }

    // The scene calls of one frame.
    std::vector<std::string> FrameSceneCalls() {
        // Emptying the log first leaves the calls of this one frame. The three scene calls are
        // then cut at their opening bracket, so arguments play no part in the comparison.
        CallLog().Clear();
        application.Frame();
        std::vector<std::string> calls;
        for (const std::string& line : CallLog().Lines())
            if (line.rfind("BeginScene", 0) == 0 || line.rfind("EndScene", 0) == 0 ||
                line.rfind("Present", 0) == 0)
                calls.push_back(line.substr(0, line.find('(')));
        return calls;
    }

    int steps = 0;
};

TEST_F(FrameTest, AnActiveFrameOpensEndsAndPresentsTheScene) {
    EXPECT_EQ(FrameSceneCalls(), (std::vector<std::string>{"BeginScene", "EndScene", "Present"}));
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(SCENE_FRAME::IsOpen(), 0);
}

TEST_F(FrameTest, InactiveOrMinimisedFramesStepButDrawNothing) {
    // Each row breaks one condition alone: the first is inactive but restored, the second active
    // but minimised. Either must be enough to stop the drawing.
    const WINDOW_MESSAGE states[][2] = {
        {{HeadlessWindowHandle(), WM_ACTIVATEAPP, 0, 0}, {HeadlessWindowHandle(), WM_SIZE, SIZE_RESTORED, 0}},
        {{HeadlessWindowHandle(), WM_ACTIVATEAPP, 1, 0},
         {HeadlessWindowHandle(), WM_SIZE, SIZE_MINIMIZED, 0}},
    };
    for (const auto& state : states) {
        MainWindowProc(state[0]);
        MainWindowProc(state[1]);
        // With the panel switched on and a line waiting, the undrawn frame must still empty the
        // lines, or they would pile up while the window is hidden. The switch itself stays as it
        // was.
        InfoPanelSettings().info = 1;
        AddInfoLine("line");
        // The count runs on through both rows, so each is measured from its own start.
        const int before = steps;
        EXPECT_TRUE(FrameSceneCalls().empty());
        EXPECT_EQ(steps, before + 1);
        EXPECT_EQ(InfoPanelSettings().info, 1);
        EXPECT_EQ(GetInfoLines().Count(), 0);
    }
}

TEST_F(FrameTest, ThePanelColourIsRoundedAndClamped) {
    GAME_CONSOLE_VALUES& values = GameConsoleValues();
    const GAME_CONSOLE_VALUES saved = values;
    // 1.2 is clamped to FF, -0.1 to 00, and 0.5 * 255 = 127.5 rounds up to 128, which is 80. With
    // full alpha in front this gives FFFF0080.
    values.panelColor[0] = 1.2f;
    values.panelColor[1] = -0.1f;
    values.panelColor[2] = 0.5f;
    EXPECT_EQ(PanelColorArgb(), 0xFFFF0080u);
    // The console values are shared by the whole process. Once they are back, the colour is the
    // yellow they held before.
    values = saved;
    EXPECT_EQ(PanelColorArgb(), 0xFFFFFF00u);
}

TEST_F(FrameTest, TheStepsCounterClosesWhenTheStepRaises) {
    AppState().frameObject = std::make_unique<COUNTING_STEP>(&steps, true);
    EXPECT_THROW(application.Frame(), std::runtime_error);
    // A depth of 0 shows that the counter was closed while the exception passed through the frame.
    // Left open, it would stay nested for later frames.
    EXPECT_EQ(CONSOLE::GetPerfCounter(CONSOLE::PERF_TIPA_SCRIPT_OGC).depth, 0);
    SCENE_FRAME::End(nullptr);
}

// A recording renderer that refuses the modes it is told to.
int g_refusedMode = -2;
bool g_refuseAll = false;

class REFUSING_RENDERER : public RENDER_TESTING::FAKE_RENDERER {
public:
    using FAKE_RENDERER::FAKE_RENDERER;
    // The refusal is thrown before the base class opens anything. A mode that is not refused goes
    // on to the ordinary fake.
    int Open(int modeIndex, void* window, RENDER::SETTINGS* settings) override {
        if (g_refuseAll || modeIndex == g_refusedMode)
            OXLIN_THROW(CORE::Exception("mode refused"));
        return FAKE_RENDERER::Open(modeIndex, window, settings);
    }
};

struct REFUSING_FACTORY : subscriber2<RENDER::ENUMERATE_INTERFACES> {
    void OnEvent(RENDER::ENUMERATE_INTERFACES*) override {
        RENDER_TESTING::FAKE_RENDERER_CONFIG config;
        config.name = "Picky renderer (DirectX 8)";
        // Modes 0 to 2 have the same size and depth and differ just in their last field, so a text
        // such as 800x600x32 fits three of them. Mode 3 is the one with another size.
        for (int i = 0; i < 3; ++i) config.modes.Add(RENDER::DISPLAY_MODE{800, 600, 32, 0, i});
        config.modes.Add(RENDER::DISPLAY_MODE{1024, 768, 32, 0, 3});
        new REFUSING_RENDERER(config);
    }
};

class VideoModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        CORE::SetSetting("xd8render", "1");
        APP_TEST::ResetAppState();
        // -2 matches none of the modes 0 to 3, so nothing is refused until a test asks for it.
        g_refusedMode = -2;
        g_refuseAll = false;
        APPLICATION::SetCurrent(&application);
        ASSERT_EQ(application.Init(""), 1);
    }
    void TearDown() override {
        g_refuseAll = false;
        application.Shutdown();
        APPLICATION::ClearCurrent();
        APP_TEST::ResetAppState();
        RENDER_TESTING::CallLog().Clear();
    }

    APP_TEST::GAME_FOLDER game;
    // Declared before the application, so it is there to answer when Init looks for renderers and
    // is destroyed after the application.
    REFUSING_FACTORY renderers;
    APP_TEST::RECORDED_BOXES boxes;
    CHOPPER_APPLICATION application;
};

int ScreenWidth() {
    const RENDER::SCREEN_RECT& screen = RENDER::GetScreenRect();
    return screen.right - screen.left;
}

float PixelScaleX() {
    VECTOR3 scale;
    RENDER::GetPixelScale(scale);
    return scale.x;
}

// The video restart reaches the running application through the start
// services; the new mode's size becomes the screen and the 2D pixel scale.
TEST_F(VideoModeTest, AnAcceptedModeIsOpenedAtItsSize) {
    ASSERT_EQ(ScreenWidth(), 800);
    EXPECT_TRUE(GameStartServices().ChangeVideoMode("Picky renderer (DirectX 8)", 3));
    EXPECT_EQ(RENDER::GetModeIndex(), 3);
    EXPECT_EQ(RENDER::GetScreenRect().bottom - RENDER::GetScreenRect().top, 768);
    EXPECT_EQ(ScreenWidth(), 1024);
    EXPECT_FLOAT_EQ(PixelScaleX(), 2.0f / 1024.0f);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(SCENE_FRAME::IsOpen(), 1);
    EXPECT_NE(CONSOLE::FindVariable("panel_color"), nullptr);
    EXPECT_NE(CONSOLE::FindVariable("con_version"), nullptr) << "the console's own items again";
    EXPECT_EQ(AppState().mainWindow, HeadlessWindowHandle()) << "the re-created main window";
    EXPECT_EQ(AppState().active, 1);
    EXPECT_EQ(CONSOLE::IsQuitRequested(), 0) << "the old window's end asks no quit";
}

// A line the testbed scheduled before the change still runs after it.
TEST_F(VideoModeTest, TheConsoleItemsComeBackWithTheRunsSchedule) {
    const float saved = GameConsoleValues().fpsMultiplier;
    // Scheduled for frame 2 while one frame runs before the change, so the line is still waiting
    // when the console items are made anew.
    CONSOLE::Execute("testbed_at \"2 fpsmult 3.5\"", 1);
    application.Frame();
    ASSERT_EQ(application.ChangeVideoMode("Picky renderer (DirectX 8)", 3), 1);
    // Stops as soon as the value arrives. The limit of three frames turns a lost schedule into a
    // failed check instead of an endless loop.
    for (int i = 0; i < 3 && GameConsoleValues().fpsMultiplier != 3.5f; ++i) application.Frame();
    EXPECT_EQ(GameConsoleValues().fpsMultiplier, 3.5f);
    GameConsoleValues().fpsMultiplier = saved;
}

// The start opened the record's "800x600x32", the last of the three modes
// of that text: the saved choice is mode 2. Through the start services the
// refused 1024 x 768 answers false and the screen is the working mode's again.
TEST_F(VideoModeTest, ARefusedModeFallsBackToTheSavedChoice) {
    ASSERT_EQ(SavedRenderChoice().modeIndex, 2);
    // Set after the start, so mode 2 opened normally and can be opened again as the fallback.
    g_refusedMode = 3;
    EXPECT_FALSE(GameStartServices().ChangeVideoMode("Picky renderer (DirectX 8)", 3));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].substr(0, boxes.shown[0].find('|')), "Can't initialize render");
    EXPECT_EQ(RENDER::GetModeIndex(), 2);
    EXPECT_NE(RENDER::GetInterface(), nullptr);
    EXPECT_EQ(ScreenWidth(), 800);
    EXPECT_FLOAT_EQ(PixelScaleX(), 2.0f / 800.0f);
    EXPECT_NE(CONSOLE::FindVariable("panel_color"), nullptr);
}

TEST_F(VideoModeTest, ASecondRefusalIsFatal) {
    // Now the fallback fails as well as the wanted mode, and no mode is left to run in.
    g_refuseAll = true;
    try {
        application.ChangeVideoMode("Picky renderer (DirectX 8)", 2);
        FAIL() << "no fatal error";
    } catch (const APP_TEST::FATAL_RAISED& fatal) {
        // Searching backwards from position 0 can match at the start alone, so this compares the
        // beginning of the message and leaves the text after the blank line free.
        EXPECT_EQ(
            std::string(fatal.what())
                .rfind("Picky renderer (DirectX 8):\nRender initialization failed.\nDisplayModeNumber=2\n\n",
                       0),
            0u)
            << fatal.what();
    }
    // The first refusal shows a box; the second ends in the fatal error without another one.
    EXPECT_EQ(boxes.shown.size(), 1u);
}

}  // namespace
