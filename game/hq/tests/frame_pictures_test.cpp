// The two frames as the player sees them, drawn headless on OpenGL and
// compared with their goldens, each walked through by the input script: the
// HQ frame on its bare arming page (every tab, BACK, FLY) and the arena
// frame on its bare strategic map (every tab, BACK, FLY into the HQ); the
// preferences dialog on each of its five pages over fixed devices (every
// tab, box, slider, check box and button of each page).

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include <cstring>
#include "controls/layouts/layout_store.h"
#include "defs/mission_extra_params.h"
#include "dialogs/dialog_stack.h"
#include "hq/arming/plane_hq_dialog.h"
#include "hq/frames/art_hq_dialog.h"
#include "hq/frames/art_mn_dialog.h"
#include "hq/frames/hq_globals.h"
#include "hq/maps/map_mn_dialog.h"
#include "hq/pages/options_mn_dialog.h"
#include "hq/pages/pref_mn_dialog.h"
#include "hq/tests/frame_pictures_fixture.h"
#include "hq/tests/hq_fixture.h"
#include "mission/testing/fake_pilot_records.h"
#include "preferences/calibration_popups.h"
#include "preferences/test_sound.h"
#include "preferences/testing/fixed_pref_devices.h"
#include "preferences/video_popups.h"
#include "prefs/game_config.h"
#include "testing/fresh_process.h"
#include "testing/scratch_folder.h"
#include "ui/screen_session.h"
#include "world/testing/fake_terrain_worlds.h"

namespace {

// The renderer's frames stop reaching the read-back once a screen test of the
// same process has ended: each runs alone.
OXLIN_FRESH_PROCESS("FramePictures.*");
OXLIN_FRESH_PROCESS("MissionsScreenPicture.*");

class FramePictures : public HQ_TESTING::FRAME_PICTURES_FIXTURE {
protected:
    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        if (!IsSkipped())
            SetUpFrames({"[ExtraParams]", "NeedDialog = 1"});
    }
};

TEST_F(FramePictures, TheHqFrameOnItsArmingPage) {
    new UI::PLANE_HQ_DIALOG(1);
    EXPECT_TRUE(FrameMatchesGolden("hq-frame"));
    EXPECT_EQ(Top<UI::ART_HQ_DIALOG>().flyButton.text, "T1569 P-51D");
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().mapButton));
    EXPECT_EQ(TopName(), "MAP_HQ_DIALOG");
    // Offline the chat and scores tabs cannot be chosen.
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().chatButton));
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().scoresButton));
    EXPECT_EQ(TopName(), "MAP_HQ_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().changePlanesButton));
    EXPECT_EQ(TopName(), "PLANE_HQ_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().backButton));
    EXPECT_EQ(TopName(), "MAP_MN_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().flyButton));
    ASSERT_EQ(TopName(), "PLANE_HQ_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_HQ_DIALOG>().flyButton));
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 0);
}

TEST_F(FramePictures, TheArenaFrameOnItsStrategicMap) {
    new UI::MAP_MN_DIALOG(1, 1);
    EXPECT_TRUE(FrameMatchesGolden("arena-frame"));
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().optionsButton));
    ASSERT_EQ(TopName(), "OPTIONS_MN_DIALOG");
    // The options screen on its first page, its own button pressed and shut.
    auto& options = Top<UI::OPTIONS_MN_DIALOG>();
    EXPECT_EQ(options.body.settings.hidden, 0);
    EXPECT_EQ(options.optionsButton.pressed, 1);
    EXPECT_EQ(options.optionsButton.enabled, 0);
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().preferencesButton));
    EXPECT_EQ(TopName(), "PREF_MN_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().missionsButton));
    EXPECT_EQ(TopName(), "MN_MISS_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().chatButton));
    EXPECT_EQ(TopName(), "MN_MISS_DIALOG") << "offline no chat";
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().strategicButton));
    EXPECT_EQ(TopName(), "MAP_MN_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().backButton));
    EXPECT_FALSE(UI::IsDialogOpen());
    EXPECT_EQ(UI::ScreenSession().screenExitCode, 2);
}

// The missions screen over the arena frame on the extra parameters of the
// data's Prokhorovka: the camp, both object groups with their rows and
// counts, and the difficulty.
class MissionsScreenPicture : public HQ_TESTING::FRAME_PICTURES_FIXTURE {
protected:
    void SetUp() override {
        SCREEN_FIXTURE::SetUp();
        if (IsSkipped())
            return;
        SetUpFrames({"[ExtraParams]", "NeedDialog = 1", "Camp = GE,SU", "ObjectType1 = Tanks:T,Trucks:C",
                     "ObjectType1Default = Tanks", "Objects1 = 2-5", "ObjectType2 = Ships:S,Trains:R",
                     "Objects2 = 1-3", "Difficulty = 1"});
        UI::MissionExtraParams().Fill(CurrentGameDef());
    }
    void TearDown() override {
        UI::MissionExtraParams().Reset();
        FRAME_PICTURES_FIXTURE::TearDown();
    }
    // The camp makes the map's first entry load the world again.
    GAME_TESTING::FAKE_TERRAIN_WORLDS worlds;
    GAME_TESTING::SCOPED_INTERFACE<TERRAIN_WORLDS> worldsScope{worlds};
};

TEST_F(MissionsScreenPicture, TheMissionsScreenOnAnArenasExtraParameters) {
    new UI::MAP_MN_DIALOG(1, 1);
    ASSERT_TRUE(ClickOn(Top<UI::ART_MN_DIALOG>().missionsButton));
    ASSERT_EQ(TopName(), "MN_MISS_DIALOG");
    EXPECT_TRUE(FrameMatchesGolden("missions-screen"));
}

TEST_F(FramePictures, ThePreferencesDialogOnEachPage) {
    PREFS_TESTING::FIXED_PREF_DEVICES devices;
    devices.inputs.devices = {{"Test stick", {0, 1, 3}}, {"Pedals", {0, 2}}};
    devices.inputs.forceFeedback = true;
    const GAME_CONFIG kept = GameConfig();
    TESTING::SCRATCH_FOLDER schemes{"pref-schemes"};
    GAME::KEYBOARD_LAYOUT::ResetStore();
    GAME::KEYBOARD_LAYOUT::Init(schemes.Path() + "/");
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::ARENA).reset();
    new UI::PREF_MN_DIALOG();
    auto& d = Top<UI::PREF_MN_DIALOG>();
    EXPECT_EQ(d.audio.hidden, 0);
    EXPECT_TRUE(FrameMatchesGolden("pref-audio"));
    // The walks: every control of the page answers the mouse.
    const UI::RECT effects = d.audio.soundEffects.ScreenRect();
    ASSERT_TRUE(Walk("0 move " + std::to_string(effects.right - 3) + " " +
                     std::to_string((effects.top + effects.bottom) / 2) + "\n1 press 0\n2 release 0\n"));
    EXPECT_EQ(GameConfig().effectsVolume, 100);
    for (UI::CONTROL* c :
         std::initializer_list<UI::CONTROL*>{&d.audio.stallBuzzer, &d.audio.test, &d.audio.engineVolume})
        ASSERT_TRUE(ClickOn(*c));
    EXPECT_EQ(GameConfig().stallBuzzer, kept.stallBuzzer != 0 ? 0 : 1);
    ASSERT_NE(UI::TEST_SOUND::Current(UI::PREF_PLACEMENT::ARENA), nullptr);
    EXPECT_NE(UI::TEST_SOUND::Current(UI::PREF_PLACEMENT::ARENA)->EngineSource(), nullptr);
    ASSERT_TRUE(ClickOn(*d.audio.audioDriver.button));
    ASSERT_TRUE(ClickOn(*d.audio.audioDriver.button));

    // The listed driver and mode, so the page opens unchanged.
    std::strcpy(GameConfig().renderDevice, "OpenGL 3.3");
    std::strcpy(GameConfig().screenMode, "800x600x32 (60 Hz)");
    ASSERT_TRUE(ClickOn(d.tabs.VideoTabTYPE));
    EXPECT_EQ(d.video.hidden, 0);
    EXPECT_TRUE(FrameMatchesGolden("pref-video"));
    for (UI::CONTROL* c : std::initializer_list<UI::CONTROL*>{
             &d.video.textureQuality, &d.video.sources, &d.video.objectDetails, &d.video.planeDetails,
             &d.video.terrainDetails, &d.video.smokeLength, &d.video.propeller})
        ASSERT_TRUE(ClickOn(*c));
    EXPECT_EQ(d.video.apply.enabled, 1) << "changes pending";
    ASSERT_TRUE(ClickOn(d.video.advanced));
    ASSERT_EQ(UI::TopDialog()->name, "VIDEO_ADVANCED_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::VIDEO_ADVANCED_DIALOG>().Cancel));
    ASSERT_EQ(UI::TopDialog(), &d);
    ASSERT_TRUE(ClickOn(d.video.discard));
    EXPECT_EQ(d.video.apply.enabled, 0);

    ASSERT_TRUE(ClickOn(d.tabs.ControlsTabTYPE));
    EXPECT_EQ(d.controls.hidden, 0);
    EXPECT_TRUE(FrameMatchesGolden("pref-controls"));
    for (UI::CONTROL* c : std::initializer_list<UI::CONTROL*>{
             &d.controls.joystickSens, &d.controls.rudderDeadzone, &d.controls.throttleRes,
             &d.controls.keyboardSens, &d.controls.calibrate})
        ASSERT_TRUE(ClickOn(*c));
    // Refresh lies under the frame's BACK: pressed in code, drawn two frames.
    d.controls.refresh.OnClick();
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(devices.inputs.enumerations, 1);
    EXPECT_EQ(devices.popups.calls.back(), "calibration");

    // The calibration popups over the page, each step by click and by a
    // joystick button.
    devices.inputs.responding[2] = false;
    new UI::CALIBRATE_JOYSTICK_DIALOG();
    EXPECT_TRUE(FrameMatchesGolden("pref-calibrate-choice"));
    EXPECT_EQ(Top<UI::CALIBRATE_JOYSTICK_DIALOG>().ThrottleTYPE.enabled, 0);
    ASSERT_TRUE(ClickOn(Top<UI::CALIBRATE_JOYSTICK_DIALOG>().RudderTYPE));
    EXPECT_TRUE(FrameMatchesGolden("pref-calibrate-step"));
    EXPECT_EQ(Top<UI::CALIBRATE_RUDDER_DIALOG>().MesTYPE.text, "T2077");
    devices.inputs.reading = 10;
    ASSERT_TRUE(ClickOn(Top<UI::CALIBRATE_RUDDER_DIALOG>().Calibrate));
    EXPECT_EQ(Top<UI::CALIBRATE_RUDDER_DIALOG>().step, 2);
    devices.inputs.reading = 900;
    devices.inputs.buttons = 1;
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(TopName(), "CALIBRATE_JOYSTICK_DIALOG");
    EXPECT_EQ(devices.inputs.calibration, (std::vector<std::string>{"low 1", "high 1", "save"}));
    devices.inputs.buttons = 0;
    ASSERT_TRUE(ClickOn(Top<UI::CALIBRATE_JOYSTICK_DIALOG>().StickTYPE));
    DrawFrame();
    devices.inputs.buttons = 1;
    DrawFrame();
    EXPECT_EQ(Top<UI::CALIBRATE_JOYSTICK_XY_DIALOG>().step, 2) << "a new button confirms";
    devices.inputs.reading = 20;
    ASSERT_TRUE(ClickOn(Top<UI::CALIBRATE_JOYSTICK_XY_DIALOG>().Calibrate));
    EXPECT_EQ(TopName(), "CALIBRATE_JOYSTICK_DIALOG");
    ASSERT_TRUE(ClickOn(Top<UI::CALIBRATE_JOYSTICK_DIALOG>().Cancel));
    EXPECT_EQ(TopName(), "PREF_MN_DIALOG");

    ASSERT_TRUE(ClickOn(d.tabs.KeysTabTYPE));
    EXPECT_EQ(d.keys.hidden, 0);
    EXPECT_TRUE(FrameMatchesGolden("pref-keys"));
    for (UI::CONTROL* c :
         std::initializer_list<UI::CONTROL*>{&d.keys.check, &d.keys.newScheme, &d.keys.saveAs})
        ASSERT_TRUE(ClickOn(*c));

    ASSERT_TRUE(ClickOn(d.tabs.MiscellaneousTabTYPE));
    EXPECT_EQ(d.miscellaneous.hidden, 0);
    EXPECT_TRUE(FrameMatchesGolden("pref-miscellaneous"));
    ASSERT_TRUE(ClickOn(d.miscellaneous.metricSystem));
    EXPECT_EQ(GameConfig().metric, kept.metric != 0 ? 0 : 1);

    UI::CloseAllDialogs();
    new UI::PREF_MN_DIALOG();
    EXPECT_EQ(Top<UI::PREF_MN_DIALOG>().miscellaneous.hidden, 0) << "reopens on the page shown last";
    UI::CloseAllDialogs();
    UI::PrefRememberedPage(UI::PREF_PLACEMENT::ARENA).reset();
    GAME::KEYBOARD_LAYOUT::ResetStore();
    GameConfig() = kept;
}

}  // namespace
