#include <gtest/gtest.h>

#include <cstring>

#include "preferences/tests/pref_fixture.h"

namespace PREFS_TESTS {
namespace {

TEST_F(PREFS, WithoutForceFeedbackTheBoxesAndTestsAreOffWhateverTheSettings) {
    GameConfig().forceFeedbackEffects = 1, GameConfig().forceFeedbackForces = 1, GameConfig().stickSensor = 1;
    PREFS_DIALOG& d = Open();
    Press(d.tabs.ControlsTabTYPE);
    UI::PREF_CONTROLS& c = d.controls;
    for (UI::PREF_CONTROLS::FF_CHECK* box : {&c.ffEffects, &c.forces, &c.sensor}) {
        box->OnIdle(0, 0);
        EXPECT_EQ(box->checked, 0);
        EXPECT_EQ(box->enabled, 0);
    }
    for (UI::PREF_CONTROLS::FF_TEST* test : {&c.testSprings, &c.testSlowForces, &c.testVibrations}) {
        test->OnIdle(0, 0);
        EXPECT_EQ(test->enabled, 0);
    }
    EXPECT_STREQ(c.testHand.Shown().c_str(), "T2074");

    inputs.forceFeedback = true;
    c.forces.OnIdle(0, 0);
    EXPECT_EQ(c.forces.checked, 1);
    EXPECT_EQ(c.forces.enabled, 1);
    EXPECT_STREQ(c.testHand.Shown().c_str(), "T2070 T2072");
}

TEST_F(PREFS, TheAxisListsNameEachDeviceWithMoreThanOneAxisAndSkipTheSticksOwnAxes) {
    inputs.devices = {{"Pedals", {0, 1, 3}}, {"Throttle quadrant", {2}}};
    std::strcpy(GameConfig().stickName, "No joystick");
    PREFS_DIALOG& d = Open();
    EXPECT_EQ(Items(d.controls.rudder),
              (std::vector<std::string>{"Pedals", "'x' on Pedals", "'y' on Pedals", "'z' on Pedals",
                                        "'r' on Throttle quadrant", "No rudder"}));
    EXPECT_EQ(UI::SelectedItem(d.controls.rudder), 5) << "nothing stored: the last item";

    d.controls.stick.Select(0, 1);
    EXPECT_STREQ(GameConfig().stickName, "Pedals");
    EXPECT_EQ(Items(d.controls.rudder),
              (std::vector<std::string>{"'z' on Pedals", "'r' on Throttle quadrant", "No rudder"}));

    d.controls.rudder.Select(1, 1);
    EXPECT_STREQ(GameConfig().rudderName, "Throttle quadrant");
    EXPECT_EQ(GameConfig().rudderAxis, 2);
    d.controls.rudder.Select(2, 1);
    EXPECT_STREQ(GameConfig().rudderName, "No rudder");
    EXPECT_EQ(GameConfig().rudderAxis, -1);

    std::strcpy(GameConfig().stickName, "No joystick");
    d.controls.throttle.LoadValue();
    d.controls.throttle.Select(0, 1);  // a name alone: its first axis
    EXPECT_STREQ(GameConfig().throttleName, "Pedals");
    EXPECT_EQ(GameConfig().throttleAxis, 0);
    EXPECT_EQ(UI::SelectedItem(d.controls.throttle), 1);
    d.controls.throttle.LoadValue();
    EXPECT_EQ(UI::SelectedItem(d.controls.throttle), 1) << "the stored device and axis";
}

TEST_F(PREFS, TheSlidersStoreWithinTheirRanges) {
    PREFS_DIALOG& d = Open();
    Drag(d.controls.keyboardSens, 0.0);
    EXPECT_FLOAT_EQ(GameConfig().keyboardSensitivity, 2.0f / 11.0f);
    Drag(d.controls.joystickSens, 0.75);
    EXPECT_FLOAT_EQ(GameConfig().stickSensitivity, 1.5f);
    EXPECT_FLOAT_EQ(GameConfig().stickSensitivity2, 1.5f) << "both axes";
    Drag(d.controls.rudderDeadzone, 1.0);
    EXPECT_FLOAT_EQ(GameConfig().rudderDeadZone, 0.1f);
    EXPECT_STREQ(d.controls.rudderDeadzone.ValueText().c_str(), "0.100");
}

TEST_F(PREFS, RefreshShowsItsNoticeForOneFrameThenEnumeratesAgain) {
    PREFS_DIALOG& d = Open();
    Press(d.tabs.ControlsTabTYPE);
    UI::PREF_CONTROLS::RefreshTYPE& refresh = d.controls.refresh;
    refresh.OnClick();
    refresh.Draw();
    EXPECT_STREQ(refresh.GetText().c_str(), "T2064");
    EXPECT_EQ(inputs.enumerations, 0);
    inputs.devices = {{"New stick", {0, 1}}};
    refresh.Draw();
    EXPECT_EQ(inputs.enumerations, 1);
    EXPECT_STREQ(refresh.GetText().c_str(), "T2049");
    EXPECT_EQ(UI::ItemText(d.controls.stick, 0), "New stick");
    refresh.Draw();
    EXPECT_EQ(inputs.enumerations, 1);
}

TEST_F(PREFS, TheSpringsTestPlaysTwoEffects300MsApart) {
    inputs.forceFeedback = true;
    GameConfig().forceFeedbackForces = 1;
    PREFS_DIALOG& d = Open();
    UI::PREF_CONTROLS::FF_TEST& springs = d.controls.testSprings;
    springs.OnClick();
    ASSERT_EQ(inputs.springs.size(), 1u);
    EXPECT_EQ(inputs.springs[0], (std::vector<double>{1.0, 1.0, 0.5, 0.5}));
    PREFS_TESTING::FIXED_PREF_DEVICES::now += 299;
    springs.OnIdle(0, 0);
    EXPECT_EQ(inputs.springs.size(), 1u);
    PREFS_TESTING::FIXED_PREF_DEVICES::now += 1;
    springs.OnIdle(0, 0);
    ASSERT_EQ(inputs.springs.size(), 2u);
    EXPECT_EQ(inputs.springs[1], (std::vector<double>{0.5, 0.5, 0.0, 0.0}));

    GameConfig().forceFeedbackForces = 0;
    springs.OnClick();
    EXPECT_EQ(inputs.springs.size(), 2u) << "forces off";
    GameConfig().forceFeedbackEffects = 1;
    d.controls.testVibrations.OnClick();
    EXPECT_EQ(inputs.vibrations, 1);
}

TEST_F(PREFS, TheThrottleReadOutFollowsOnlyClearMoves) {
    const struct {
        float shown, raw, resolution, expected;
    } cases[] = {{0.5f, 0.51f, 1.0f, 0.5f},
                 {0.5f, 0.53f, 1.0f, 0.53f},
                 {0.5f, 0.53f, 2.0f, 0.5f},
                 {0.01f, 0.0f, 2.0f, 0.0f},
                 {0.99f, 1.0f, 2.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(UI::FilterThrottle(c.shown, c.raw, c.resolution), c.expected)
            << c.raw << " " << c.resolution;
}

}  // namespace
}  // namespace PREFS_TESTS
