/*
 * Drives the calibration popups by hand, one OnIdle or OnClick per frame, and then the program's
 * control devices over a virtual joystick. A step popup goes from its first instruction to the low
 * end and on to the high end, and the calls recorded in inputs.calibration show which readings it
 * took and whether it saved. An answer of 1 keeps a popup open and 0 closes it, so the tests check
 * the answer as well as the step. The devices test works on a real calibration file, in a scratch
 * folder made current for it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "input/device.h"
#include "input/peripherals.h"
#include "platform/devices/virtual_joysticks.h"
#include "preferences/tests/pref_fixture.h"
#include "testing/scratch_folder.h"

namespace PREFS_TESTS {
namespace {

using CALLS = std::vector<std::string>;

TEST_F(PREFS, TheStepPopupShowsItsFirstInstructionAndAdvancesOnANewButtonOnly) {
    // The last seen button mask lives outside the popup, so it is cleared here for the press below
    // to count as new.
    UI::RememberedButtonMask() = 0;
    auto& popup = *new UI::CALIBRATE_RUDDER_DIALOG();
    EXPECT_STREQ(popup.Mes_TYPE.text.c_str(), "T2191");
    EXPECT_EQ(popup.OnIdle(0, 0), 1);
    EXPECT_STREQ(popup.MesTYPE.text.c_str(), "T2077");
    EXPECT_EQ(popup.step, 1);

    inputs.reading = 100;
    inputs.buttons = 1;
    EXPECT_EQ(popup.OnIdle(0, 0), 1);
    EXPECT_EQ(popup.step, 2);
    EXPECT_STREQ(popup.MesTYPE.text.c_str(), "T2078");
    // Mask 1 to 3 adds a button while the first is still held, and no high end is taken at 900.
    // The popup needs the drop to 0 below and a fresh press.
    inputs.buttons = 3;  // held, and a second one pressed
    inputs.reading = 900;
    EXPECT_EQ(popup.OnIdle(0, 0), 1);
    EXPECT_EQ(inputs.calibration, (CALLS{"low 1"}));

    inputs.buttons = 0;
    popup.OnIdle(0, 0);
    inputs.buttons = 1;
    EXPECT_EQ(popup.OnIdle(0, 0), 0) << "saved: the popup closes";
    EXPECT_EQ(inputs.calibration, (CALLS{"low 1", "high 1", "save"}));
}

TEST_F(PREFS, AButtonHeldSinceTheProgramStartedDoesNotAdvance) {
    // The button is already down at the first idle, so the popup sees no change from up to down.
    inputs.buttons = 1;
    auto& popup = *new UI::CALIBRATE_JOYSTICK_XY_DIALOG();
    popup.OnIdle(0, 0);
    popup.OnIdle(0, 0);
    EXPECT_EQ(popup.step, 1);
    EXPECT_STREQ(popup.MesTYPE.text.c_str(), "T2075");
    EXPECT_TRUE(inputs.calibration.empty());
}

TEST_F(PREFS, EqualEndsKeepTheSecondStepAndSaveNothing) {
    auto& popup = *new UI::CALIBRATE_THROTTLE_DIALOG();
    popup.OnIdle(0, 0);
    inputs.reading = 500;
    EXPECT_EQ(popup.Calibrate.OnClick(), 1);
    EXPECT_STREQ(popup.MesTYPE.text.c_str(), "T2080");
    EXPECT_EQ(popup.Calibrate.OnClick(), 1) << "the control was not moved";
    EXPECT_EQ(popup.step, 2);
    EXPECT_EQ(inputs.calibration, (CALLS{"low 2"}));
    // 0 lies below the low end of 500 and is still accepted: the ends have to differ, not to
    // ascend.
    inputs.reading = 0;
    EXPECT_EQ(popup.Calibrate.OnClick(), 0);
    EXPECT_EQ(inputs.calibration, (CALLS{"low 2", "high 2", "save"}));
}

TEST_F(PREFS, TheChoicePopupOpensAStepPopupPerRoleOverItself) {
    UI::SetPrefPopups(nullptr);  // the program's popups
    PREFS_DIALOG& d = Open();
    Press(d.tabs.ControlsTabTYPE);
    d.controls.calibrate.OnClick();
    auto* choice = dynamic_cast<UI::CALIBRATE_JOYSTICK_DIALOG*>(UI::TopDialog());
    ASSERT_NE(choice, nullptr);
    UI::SetPrefPopups(&popups);

    // Role 1 is the rudder: its button goes dead on the next idle while the stick's stays enabled.
    inputs.responding[1] = false;
    choice->OnIdle(0, 0);
    EXPECT_EQ(choice->RudderTYPE.enabled, 0);
    EXPECT_EQ(choice->StickTYPE.enabled, 1);
    EXPECT_EQ(choice->StickTYPE.OnClick(), 1);
    auto* step = dynamic_cast<UI::CALIBRATE_JOYSTICK_XY_DIALOG*>(UI::TopDialog());
    ASSERT_NE(step, nullptr);
    // Escape closes it (the toolkit closes on the 0) without saving; the
    // choice is on top again.
    step->OnIdle(0, 0);
    EXPECT_EQ(step->OnKeyDown(27, 0), 0);
    UI::CloseDialogsDownTo(0, step);
    EXPECT_EQ(UI::TopDialog(), choice);
    EXPECT_TRUE(inputs.calibration.empty());
    EXPECT_EQ(choice->Cancel.OnClick(), 0);
}

// The program's devices over a virtual controller: a high end at the low
// end's reading is refused, the range saved to "JoyCalib.txt".
TEST(CalibrationDevices, EqualEndsAreRefusedAndTheRangeIsSaved) {
    TESTING::SCRATCH_FOLDER scratch{"pref-calibration"};
    int window = 0;
    // The calibration file lives in the current folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch.Path());
    platform::VIRTUAL_JOYSTICK stick("Calibration Stick", 4, 1, 0);
    ASSERT_EQ(PERIPHERALS::Initialize(&window, 1, 0, 0, 0), 1);
    UI::CONTROL_DEVICES& devices = UI::ControlDevices();
    ASSERT_TRUE(devices.Responds(UI::CONTROL_ROLE::THROTTLE));
    const PERIPHERALS::AXIS& z = PERIPHERALS::GetThrottleDevice()->axes[PERIPHERALS::AXIS_Z];
    const int keptMaximum = z.maximum;

    // Both ends would read 1000. The refusal leaves the old maximum in place, which keeps the axis
    // scale from becoming zero.
    stick.SetAxis(3, 1000);
    devices.TakeLowEnd(UI::CONTROL_ROLE::THROTTLE);
    EXPECT_FALSE(devices.TakeHighEnd(UI::CONTROL_ROLE::THROTTLE));
    EXPECT_EQ(z.maximum, keptMaximum) << "no dead axis";
    EXPECT_NE(z.scale, 0.0f);
    stick.SetAxis(3, 61000);
    EXPECT_TRUE(devices.TakeHighEnd(UI::CONTROL_ROLE::THROTTLE));
    devices.SaveCalibration();
    EXPECT_NE(scratch.Get("JoyCalib.txt").find("z:1000,61000"), std::string::npos)
        << scratch.Get("JoyCalib.txt");

    PERIPHERALS::Finalize();
    // Later tests in this process would otherwise start in the scratch folder.
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace PREFS_TESTS
