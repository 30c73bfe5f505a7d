/*
 * Tests the video page of the preferences dialog, its advanced popup and its confirmation, from
 * the stored game record through a working copy and back. Opening the page loads the record into
 * context.pending, sliders and lists change that copy, and Apply writes it to the record and the
 * render variables. Changes that need a new renderer are committed when the dialogs close, and
 * they leave screen exit code 4 and a restart type kept per placement. The fixture supplies a fake
 * renderer and a fake mission, since several results depend on whether these exist.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "console/language/console_registry.h"
#include "mission/testing/fake_mission_runtime.h"
#include "preferences/tests/pref_fixture.h"
#include "prefs/render_choices.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "render/testing/fake_renderer.h"

namespace PREFS_TESTS {
namespace {

using MODES = std::vector<RENDER_CHOICE_MODE>;

// Starts with a known driver and mode in the record, and with neither a mission nor a renderer.
// Tests add those through WithMission and OpenRenderer, and TearDown removes whatever is still
// there.
class VIDEO_PREFS : public PREFS {
protected:
    void SetUp() override {
        PREFS::SetUp();
        std::strcpy(GameConfig().renderDevice, "OpenGL 3.3");
        std::strcpy(GameConfig().screenMode, "800x600x32 (60 Hz)");
        // Registers the render variables only if they are not there yet, and remembers it, so that
        // TearDown does not remove variables that something else registered.
        registered = CONSOLE::FindVariable("r_maxvertexlights") == nullptr;
        if (registered)
            ::RegisterRenderVariables();
        // Apply does not produce a negative distance in these tests, so -1 still standing at the
        // end means that the distance was not written.
        RENDER::GetRenderVariables().novopsAutoDistance = -1.0f;  // untouched
    }
    void TearDown() override {
        if (registered)
            ::UnregisterRenderVariables();
        // The runtime is a member of this fixture and must be removed before the fixture is
        // destroyed. The check is needed because a test may have installed none, or may have
        // removed it already.
        if (GAME::IsInstalled<MISSION_RUNTIME>())
            GAME::Remove<MISSION_RUNTIME>();
        if (rendererOpen)
            RENDER::Shutdown();
        PREFS::TearDown();
    }
    // Replaces the whole driver list, so a test can call it repeatedly. It has to run before
    // OpenVideo, whose page fills its lists from these choices.
    static void Drivers(std::initializer_list<std::pair<const char*, MODES>> drivers) {
        ClearRenderChoiceList();
        for (const auto& [name, modes] : drivers) {
            RENDER_CHOICE& choice = RenderChoiceList().Add(RENDER_CHOICE());
            choice.name = name;
            for (const RENDER_CHOICE_MODE& m : modes) choice.modes.Add(m);
        }
    }
    void WithMission() {
        mission.missionExists = [] { return true; };
        GAME::Install<MISSION_RUNTIME>(mission);
    }
    // The current renderer a fake one, with shaders or without.
    void OpenRenderer(bool shaders) {
        RENDER_TESTING::FAKE_RENDERER_CONFIG config;
        config.supportsShaders = shaders;
        config.caps.maxAnisotropy = 8.0f;
        // The factory has to exist before the interfaces are enumerated, and Setup then picks the
        // fake renderer by its name.
        factory = std::make_unique<RENDER_TESTING::FAKE_RENDERER_FACTORY>(
            std::vector<RENDER_TESTING::FAKE_RENDERER_CONFIG>{config});
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
        rendererOpen = true;
    }
    PREFS_DIALOG& OpenVideo() {
        PREFS_DIALOG& d = Open();
        Press(d.tabs.VideoTabTYPE);
        return d;
    }

    static float Distance() { return RENDER::GetRenderVariables().novopsAutoDistance; }

    bool registered = false;
    GAME_TESTING::FAKE_MISSION_RUNTIME mission;
    std::unique_ptr<RENDER_TESTING::FAKE_RENDERER_FACTORY> factory;
    bool rendererOpen = false;
};

TEST_F(VIDEO_PREFS, TheDriverListTakesTheLongestSharedPrefixWithTiesToTheLaterDriver) {
    Drivers({{"GL one", {{800, 600, 32, 0}}}, {"GL two", {{800, 600, 32, 0}}}});
    // An empty stored name shares a prefix of length 0 with both drivers. That is a tie, so the
    // later one at index 1 is taken.
    GameConfig().renderDevice[0] = '\0';
    PREFS_DIALOG& d = OpenVideo();
    EXPECT_EQ(Items(d.video.videoDriver), (std::vector<std::string>{"GL one", "GL two"}));
    EXPECT_EQ(UI::SelectedItem(d.video.videoDriver), 1);
    EXPECT_STREQ(d.context.pending.driverName.c_str(), "GL two") << "stored in the working copy";
    EXPECT_EQ(d.context.pending.driverIndex, 1);
    EXPECT_FALSE(d.context.pending.IsChanged()) << "a substituted driver is no change by itself";
    // Two different questions: IsChanged looks for edits by the user, while NeedsRestart also
    // notices that the chosen driver is not the stored one.
    EXPECT_TRUE(d.context.pending.NeedsRestart()) << "committing it opens the renderer again";
}

TEST_F(VIDEO_PREFS, TheModeListPrefersAnExactTextThenTheLastLongestPrefix) {
    struct CASE {
        const char* stored;
        MODES modes;
        const char* selected;
    };
    // In the first case the stored text is a full prefix of both modes, and the tie goes to the
    // later 75 Hz. In the second the 60 Hz text matches exactly and wins over two later modes that
    // agree only up to the bracket. In the third the 16-bit mode is exact, while its neighbours
    // share just "1024x768x". A rate of 0 adds no Hz part to the text.
    const CASE cases[] = {
        {"800x600x32", {{800, 600, 32, 60}, {800, 600, 32, 75}}, "800x600x32 (75 Hz)"},
        {"800x600x32 (60 Hz)",
         {{800, 600, 32, 60}, {800, 600, 32, 75}, {800, 600, 32, 70}},
         "800x600x32 (60 Hz)"},
        {"1024x768x16", {{1024, 768, 32, 0}, {1024, 768, 16, 0}, {1024, 768, 24, 0}}, "1024x768x16"},
    };
    for (const CASE& c : cases) {
        Drivers({{"OpenGL 3.3", c.modes}});
        std::strcpy(GameConfig().screenMode, c.stored);
        PREFS_DIALOG& d = OpenVideo();
        EXPECT_STREQ(d.video.screenSize.GetText().c_str(), c.selected) << c.stored;
        EXPECT_STREQ(d.context.pending.listedScreenMode.c_str(), c.selected) << c.stored;
        EXPECT_FALSE(d.context.pending.IsChanged())
            << "a substituted mode is no change by itself: " << c.stored;
        // Without this the next round would open its dialog on top of the old one.
        UI::CloseAllDialogs();
    }
}

TEST_F(VIDEO_PREFS, ModesOutsideTheFilterAreNeverListed) {
    // The first eight rows break one limit each: width below 640 or above 1600, height below 480
    // or above 1200, depth 8 or 15, rate 59 or 100. The last two lie exactly on the limits and
    // must be listed.
    Drivers({{"OpenGL 3.3",
              {{639, 480, 32, 0},
               {640, 479, 32, 0},
               {1601, 1200, 32, 0},
               {1600, 1201, 32, 0},
               {800, 600, 8, 0},
               {800, 600, 15, 0},
               {800, 600, 32, 59},
               {800, 600, 32, 100},
               {640, 480, 16, 60},
               {1600, 1200, 24, 99}}}});
    PREFS_DIALOG& d = OpenVideo();
    // The 24-bit mode is listed as 32-bit.
    EXPECT_EQ(Items(d.video.screenSize),
              (std::vector<std::string>{"640x480x16 (60 Hz)", "1600x1200x32 (99 Hz)"}));
}

// With nothing to list (no driver, a headless run) the stored texts stay and
// nothing counts as changed.
TEST_F(VIDEO_PREFS, WithoutDriversTheStoredTextsStayAndNothingIsChanged) {
    Drivers({});
    std::strcpy(GameConfig().screenMode, "1280x1024x32");
    PREFS_DIALOG& d = OpenVideo();
    EXPECT_EQ(d.video.videoDriver.list->Count(), 0);
    EXPECT_EQ(d.video.screenSize.list->Count(), 0);
    EXPECT_STREQ(d.context.pending.driverName.c_str(), "OpenGL 3.3");
    EXPECT_STREQ(d.context.pending.screenMode.c_str(), "1280x1024x32");
    EXPECT_FALSE(d.context.pending.IsChanged());
    // Leaving the page with a pending change would put a confirmation on top, so finding the same
    // dialog there shows that nothing was pending.
    Press(d.tabs.AudioTabTYPE);
    EXPECT_EQ(UI::TopDialog(), &d) << "no question";
}

TEST_F(VIDEO_PREFS, SlidersShowEndWordsExceptTheLightSources) {
    GameConfig().worldDetail = 10, GameConfig().worldDetailSteps = 10;
    GameConfig().textureLevel = 8, GameConfig().textureLevelMax = 8;
    PREFS_DIALOG& d = OpenVideo();
    struct CASE {
        double position;
        const char* shown;
    };
    // Position 0.4 of 10 steps is level 4 but is shown as "5", since terrain counts from 1 for
    // display. The two ends show words instead of numbers.
    for (const CASE& c : {CASE{1.0, "T2194"}, CASE{0.0, "T2193"}, CASE{0.4, "5"}}) {
        Drag(d.video.terrainDetails, c.position);
        EXPECT_STREQ(d.video.terrainDetails.ValueText().c_str(), c.shown) << c.position;
    }
    EXPECT_EQ(d.context.pending.terrainDetails.level, 4);
    // The light sources show the level itself, 8 for level 8, so their lowest value reads "0".
    // Their slider is backed by the record's textureLevel fields.
    EXPECT_STREQ(d.video.sources.ValueText().c_str(), "8");
    Drag(d.video.sources, 0.0);
    EXPECT_STREQ(d.video.sources.ValueText().c_str(), "0") << "a plain number, no end word";
}

// A maximum below 1 (no vertex lights, a damaged record) would give a step
// of 1 / 0: one fixed level 0, the slider disabled.
TEST_F(VIDEO_PREFS, AMaximumBelowOneShowsADisabledSliderAtLevelZero) {
    // Covers both ways to be below 1, a maximum of zero and a negative one, each with a stored
    // level above the maximum that must not survive.
    GameConfig().textureLevel = 3, GameConfig().textureLevelMax = 0;
    GameConfig().smokeLength = 2, GameConfig().smokeLengthSteps = -4;
    PREFS_DIALOG& d = OpenVideo();
    for (UI::PREF_VIDEO::LEVEL_SLIDER* s : {&d.video.sources, &d.video.smokeLength}) {
        EXPECT_EQ(s->enabled, 0);
        EXPECT_EQ(s->Level(), 0);
        EXPECT_DOUBLE_EQ(s->GetPosition(), 0.0);
        // Dragging the disabled slider to its end must leave the working copy at level 0, which
        // the checks after the loop confirm.
        Drag(*s, 1.0);
    }
    EXPECT_EQ(d.context.pending.sources.level, 0);
    EXPECT_EQ(d.context.pending.smokeLength.level, 0);
}

TEST_F(VIDEO_PREFS, LightSourcesApplyAtOnceAndTheDialogStays) {
    GameConfig().textureLevel = 8, GameConfig().textureLevelMax = 8;
    PREFS_DIALOG& d = OpenVideo();
    Drag(d.video.sources, 0.5);
    // Half of 8 gives level 4. No restart is needed, so the click itself commits the value and
    // returns 1 to keep the dialog open.
    EXPECT_EQ(d.video.apply.OnClick(), 1);
    EXPECT_EQ(GameConfig().textureLevel, 4);
    EXPECT_EQ(RENDER::GetRenderVariables().maxVertexLights, 4);
    EXPECT_EQ(UI::TopDialog(), &d);
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
    EXPECT_EQ(Distance(), -1.0f) << "no mission";
}

TEST_F(VIDEO_PREFS, TextureQualityClosesEveryDialogAndAsksTheRestart) {
    GameConfig().textureQuality = 4, GameConfig().textureQualitySteps = 4;
    // A second dialog below the preferences shows that the restart closes the whole stack and not
    // just the page.
    new UI::DIALOG("UNDER");
    PREFS_DIALOG& d = OpenVideo();
    Drag(d.video.textureQuality, 0.25);
    // The click returns 0 and writes nothing yet. The commit belongs to the closing that follows,
    // where 0.25 of 4 steps becomes level 1.
    ASSERT_EQ(d.video.apply.OnClick(), 0);
    EXPECT_EQ(GameConfig().textureQuality, 4) << "committed by the close";
    UI::CloseDialogsDownTo(0, &d);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(GameConfig().textureQuality, 1);
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 4);
    const UI::VIDEO_RESTART_STATE& state = UI::VideoRestartState(UI::PREF_PLACEMENT::LOBBY);
    EXPECT_EQ(state.restartType, 0) << "the preferences dialog comes back";
    EXPECT_EQ(state.deferredApply, 0);
}

TEST_F(VIDEO_PREFS, TerrainAtItsMaximumRestartsOnlyWithShadersAndAMission) {
    struct CASE {
        bool shaders;
        bool mission;
        int from, to;
        bool restarts;
    };
    // A restart needs shaders and a mission, and a terrain level that leaves or reaches the
    // maximum of 10. Going from 10 to 9 and from 8 to 10 qualifies. Going from 8 to 9 does not,
    // because neither end is the maximum.
    const CASE cases[] = {
        {true, true, 10, 9, true}, {false, true, 10, 9, false}, {true, false, 10, 9, false},
        {true, true, 8, 10, true}, {true, true, 8, 9, false},
    };
    for (const CASE& c : cases) {
        OpenRenderer(c.shaders);
        if (c.mission)
            WithMission();
        GameConfig().worldDetail = c.from, GameConfig().worldDetailSteps = 10;
        UI::VIDEO_SETTINGS s;
        s.LoadFromConfig();
        // Makes the listed mode agree with the stored one, so the terrain level is the one
        // difference that NeedsRestart can see.
        s.listedScreenMode = s.screenMode;
        s.terrainDetails.level = c.to;
        EXPECT_EQ(s.NeedsRestart(), c.restarts) << c.shaders << c.mission << c.from << c.to;
        RENDER::Shutdown();
        // Each case shuts down its own renderer, and clearing the flag keeps TearDown from
        // shutting it down a second time.
        rendererOpen = false;
        if (c.mission)
            GAME::Remove<MISSION_RUNTIME>();
    }
}

TEST_F(VIDEO_PREFS, ApplyWritesTheRecordTheDistanceAndTheRenderSwitches) {
    WithMission();
    struct CASE {
        int level, highest;
        float distance;
    };
    // The first two distances lie on 5000 + 25000 * level / highest: 4 of 10 gives 15000, and 1 of
    // 3 gives 13333 with the fraction dropped. The highest level leaves that line, which would
    // give 30000, and uses 100000.
    for (const CASE& c : {CASE{4, 10, 15000.0f}, CASE{1, 3, 13333.0f}, CASE{10, 10, 100000.0f}}) {
        GameConfig().worldDetail = 0, GameConfig().worldDetailSteps = c.highest;
        UI::VIDEO_SETTINGS s;
        s.LoadFromConfig();
        s.terrainDetails.level = c.level;
        s.Apply();
        EXPECT_EQ(Distance(), c.distance) << c.level << " of " << c.highest;
        EXPECT_EQ(GameConfig().worldDetailSteps, c.highest) << "maxima never written";
    }

    // Marks the byte just behind the 256 that Apply may fill in each field, so that a write one
    // too far would show.
    GameConfig().renderDevice[256] = 'x';
    GameConfig().screenMode[256] = 'y';
    UI::VIDEO_SETTINGS s;
    s.LoadFromConfig();
    s.driverName = std::string(300, 'd').c_str();
    s.screenMode = "640x480x16";
    // The render variables are switches that turn effects off, so their sense is reversed:
    // glossiness 0 must set noGloss, and phong 1 must clear noRefl.
    s.glossiness = 0, s.phong = 1;
    UI::ScreenSession().screenExitCode = 0;
    s.Apply();
    // Exactly 256 bytes are read because a name that fills the field leaves no terminator inside
    // it.
    EXPECT_EQ(std::string(GameConfig().renderDevice, 256), std::string(256, 'd')) << "cut at 256";
    EXPECT_EQ(GameConfig().renderDevice[256], 'x') << "byte 257 never written";
    EXPECT_EQ(std::string(GameConfig().screenMode), "640x480x16");
    // The text set in SetUp was longer and had a letter at index 15. A copy that stopped at the
    // new terminator would leave that letter behind.
    EXPECT_EQ(GameConfig().screenMode[15], '\0') << "zero-padded";
    EXPECT_EQ(GameConfig().screenMode[256], 'y');
    EXPECT_NE(RENDER::GetRenderVariables().noGloss, 0);
    EXPECT_EQ(RENDER::GetRenderVariables().noRefl, 0);
    // Apply also takes the written mode as the listed one, so the same mode does not count as a
    // difference afterwards.
    EXPECT_STREQ(s.listedScreenMode.c_str(), "640x480x16");
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 4) << "a new driver restarts";
    s.phong = 0;
    s.Apply();
    EXPECT_NE(RENDER::GetRenderVariables().noRefl, 0);
}

TEST_F(VIDEO_PREFS, TheAdvancedPopupRangesStoresAndLocksByTheDriver) {
    OpenRenderer(true);
    const CORE::STRING renderer = RENDER::GetInterface()->name;
    UI::VIDEO_SETTINGS s;
    s.LoadFromConfig();
    // The limit of 8 comes from the renderer whose name matches the chosen driver, so the working
    // copy must carry the fake renderer's name.
    s.driverName = renderer;
    s.anisotropy = 1.0f;
    {
        auto* popup = new UI::VIDEO_ADVANCED_DIALOG(s, UI::PREF_PLACEMENT::LOBBY);
        EXPECT_DOUBLE_EQ(popup->Anisotropy.GetMinimum(), 1.0);
        EXPECT_DOUBLE_EQ(popup->Anisotropy.GetMaximum(), 8.0);
        // Ok is enabled or disabled in its idle handler, by comparing the controls with the stored
        // values. The test has to call it before reading the state.
        popup->Ok.OnIdle(0, 0);
        EXPECT_EQ(popup->Ok.enabled, 0);
        // The middle of the range from 1 to 8 is 1 + 0.5 * 7 = 4.5.
        popup->Anisotropy.SetPosition(0.5);
        popup->Ok.OnIdle(0, 0);
        EXPECT_EQ(popup->Ok.enabled, 1);
        EXPECT_EQ(popup->Ok.OnClick(), 0);
        EXPECT_FLOAT_EQ(s.anisotropy, 4.5f);
        UI::CloseAllDialogs();
    }
    {
        // A stored value above the driver's maximum is shown as the maximum, and this alone counts
        // as a change that Ok can store.
        s.anisotropy = 16.0f;
        auto* popup = new UI::VIDEO_ADVANCED_DIALOG(s, UI::PREF_PLACEMENT::LOBBY);
        EXPECT_STREQ(popup->Anisotropy.ValueText().c_str(), "8.00");
        popup->Ok.OnIdle(0, 0);
        EXPECT_EQ(popup->Ok.enabled, 1) << "the shown 8 differs from the stored 16";
        popup->Ok.OnClick();
        EXPECT_FLOAT_EQ(s.anisotropy, 8.0f);
        UI::CloseAllDialogs();
    }
    {
        s.driverName = "Some OpenGL driver";  // no renderer of that name: maximum 1
        s.anisotropy = 1.0f, s.disableLock = 0, s.disable32Bit = 0;
        auto* popup = new UI::VIDEO_ADVANCED_DIALOG(s, UI::PREF_PLACEMENT::ARENA);
        EXPECT_EQ(UI::VIDEO_ADVANCED_DIALOG::OpenGlFlag(), 1);
        // An OpenGL driver forces the lock box on and greys it, although the stored value is 0.
        EXPECT_EQ(popup->DisableLockTYPE.checked, 1);
        EXPECT_EQ(popup->DisableLockTYPE.enabled, 0);
        EXPECT_EQ(popup->Anisotropy.enabled, 0);
        EXPECT_EQ(popup->AnisotropyPromptTYPE.enabled, 0);
        // With a true maximum of 1 the slider would have an empty range from 1 to 1. It gets 2 as
        // its upper end and stays disabled.
        EXPECT_DOUBLE_EQ(popup->Anisotropy.GetMaximum(), 2.0);
        EXPECT_FLOAT_EQ(UI::VIDEO_ADVANCED_DIALOG::MaxAnisotropy(), 1.0f);
        popup->Ok.OnIdle(0, 0);
        // The forced tick differs from the stored 0 but does not count as a change, so Ok waits
        // for the 32-bit box.
        EXPECT_EQ(popup->Ok.enabled, 0);
        popup->Disable32bitTYPE.SetChecked(1, 0);
        popup->Ok.OnIdle(0, 0);
        EXPECT_EQ(popup->Ok.enabled, 1);
        popup->Ok.OnClick();
        EXPECT_EQ(s.disable32Bit, 1);
        EXPECT_EQ(s.disableLock, 0) << "only disable-32-bit is stored";
        UI::CloseAllDialogs();
    }
    {
        s.disable32Bit = 0;
        auto* popup = new UI::VIDEO_ADVANCED_DIALOG(s, UI::PREF_PLACEMENT::LOBBY);
        popup->Disable32bitTYPE.SetChecked(1, 0);
        EXPECT_EQ(popup->Cancel.OnClick(), 0);
        UI::CloseAllDialogs();
        EXPECT_EQ(s.disable32Bit, 0) << "Cancel writes nothing";
    }
}

// The confirmation over a screen change (request 2): Do with a restart
// closes the preferences dialog below, commits and remembers the request.
TEST_F(VIDEO_PREFS, TheConfirmationOverAScreenChangeRemembersTheRequest) {
    GameConfig().textureQuality = 4, GameConfig().textureQualitySteps = 4;
    PREFS_DIALOG& d = OpenVideo();
    Drag(d.video.textureQuality, 0.0);
    // The request must be in place before the dialog closes, because the closing is what finds the
    // pending change and brings up the confirmation.
    UI::ScreenSession().screenExitCode = 2;
    UI::CloseDialogsDownTo(0, &d);
    ASSERT_STREQ(UI::TopDialog()->name.c_str(), "APPLY_VIDEO_SETTINGS_DIALOG_");
    EXPECT_EQ(UI::DialogStack().Count(), 2) << "the preferences stay below";
    auto* popup = static_cast<UI::APPLY_VIDEO_SETTINGS_DIALOG*>(UI::TopDialog());
    popup->DoTYPE.OnClick();
    // The exit code moves from the requested 2 to the restart's 4. The original request survives
    // in the restart type, where 7 stands for request 2 made over a preferences dialog in the
    // lobby.
    UI::CloseDialogsDownTo(0, popup);
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(GameConfig().textureQuality, 0);
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 4);
    EXPECT_EQ(UI::VideoRestartState(UI::PREF_PLACEMENT::LOBBY).restartType, 7);
}

// Esc drops the changes; a preferences dialog left on top reloads.
TEST_F(VIDEO_PREFS, EscOnThePageSwitchConfirmationDropsTheChanges) {
    GameConfig().textureQuality = 4, GameConfig().textureQualitySteps = 4;
    PREFS_DIALOG& d = OpenVideo();
    Drag(d.video.textureQuality, 0.0);
    Press(d.tabs.AudioTabTYPE);
    // Switching the tab with a change pending leaves three dialogs: the first preferences dialog,
    // a re-created one and the confirmation.
    ASSERT_EQ(UI::DialogStack().Count(), 3);
    auto* popup = static_cast<UI::APPLY_VIDEO_SETTINGS_DIALOG*>(UI::TopDialog());
    popup->EscTYPE.OnClick();
    // Closing the popup also removes the re-created dialog and leaves the first one, which must
    // then show the record's level 4 again and not the dragged 0.
    UI::CloseDialogsDownTo(0, popup);
    ASSERT_EQ(UI::TopDialog(), &d) << "the re-created dialog went with the popup";
    EXPECT_EQ(d.context.pending.textureQuality.level, 4) << "reloaded from the record";
    EXPECT_EQ(GameConfig().textureQuality, 4);
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
}

// One row of the restart table: the inputs are placement, saved request and top dialog, and type
// is the expected result.
struct RESTART_TYPE_CASE {
    UI::PREF_PLACEMENT placement;
    int savedRequest;
    const char* top;  // null: none; "prefs": a preferences dialog; else a plain dialog's name
    int type;
};

TEST_F(VIDEO_PREFS, TheRestartTypeFollowsTheSavedRequestThenTheDialogOnTop) {
    using P = UI::PREF_PLACEMENT;
    // A saved request of 1 or 2 decides first, and the same request gives different types by
    // placement: request 1 is 8 in the lobby and 7 in the arena. Without a request the lobby looks
    // at the top dialog, where an unknown one gives 6 and none or the preferences give 0. The
    // arena gives 0 in both of its rows without a request.
    const RESTART_TYPE_CASE cases[] = {
        {P::LOBBY, 2, "prefs", 7}, {P::LOBBY, 1, nullptr, 8}, {P::LOBBY, 0, nullptr, 0},
        {P::LOBBY, 0, "prefs", 0}, {P::LOBBY, 0, "ODD", 6},   {P::ARENA, 2, "ODD", 6},
        {P::ARENA, 1, nullptr, 7}, {P::ARENA, 0, "ODD", 0},   {P::ARENA, 0, "prefs", 0},
    };
    for (const RESTART_TYPE_CASE& c : cases) {
        UI::DIALOG* top = nullptr;
        if (c.top != nullptr)
            top = std::strcmp(c.top, "prefs") == 0 ? static_cast<UI::DIALOG*>(new PREFS_DIALOG(c.placement))
                                                   : new UI::DIALOG(c.top);
        UI::VIDEO_RESTART_STATE& state = UI::VideoRestartState(c.placement);
        state = UI::VIDEO_RESTART_STATE();
        // No row expects 99, so a call that leaves the type alone fails the check instead of
        // passing on an old value.
        state.restartType = 99;
        state.savedRequest = c.savedRequest;
        UI::RememberDialogForVideoRestart(c.placement, top);
        EXPECT_EQ(state.restartType, c.type) << c.savedRequest << " " << (c.top ? c.top : "none");
        UI::CloseAllDialogs();
    }
    UI::VIDEO_SETTINGS copy;
    copy.LoadFromConfig();
    auto* confirmation = new UI::APPLY_VIDEO_SETTINGS_DIALOG(UI::PREF_PLACEMENT::LOBBY, copy);
    // Sets restartType to 5 with no saved request. With the confirmation on top this earlier value
    // must stay, where another unknown dialog in the lobby would have replaced it by 6.
    UI::VideoRestartState(UI::PREF_PLACEMENT::LOBBY) = UI::VIDEO_RESTART_STATE{0, 0, 0, 5};
    UI::RememberDialogForVideoRestart(UI::PREF_PLACEMENT::LOBBY, confirmation);
    EXPECT_EQ(UI::VideoRestartState(UI::PREF_PLACEMENT::LOBBY).restartType, 5) << "the popup keeps it";
}

}  // namespace
}  // namespace PREFS_TESTS
