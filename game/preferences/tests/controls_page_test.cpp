/*
 * Works the controls page through a whole preferences dialog. A test fills GameConfig() and the
 * scripted inputs, opens the dialog, operates a control and then compares the stored settings with
 * what the page shows. Data flows both ways: the lists are built from inputs.devices and the
 * stored names, and a choice writes a device name and axis number back. Stored values that fit no
 * entry are replaced when the page loads, so settings have to be in place before Open(). Timed
 * behaviour runs on a clock the test moves itself.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "preferences/tests/pref_fixture.h"

namespace PREFS_TESTS {
namespace {

// The settings ask for everything, but the device has no force feedback, so idling unchecks and
// disables the boxes and disables the tests.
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

    // The box comes back checked on the next idle, so being switched off had not overwritten the
    // stored setting.
    inputs.forceFeedback = true;
    c.forces.OnIdle(0, 0);
    EXPECT_EQ(c.forces.checked, 1);
    EXPECT_EQ(c.forces.enabled, 1);
    EXPECT_STREQ(c.testHand.Shown().c_str(), "T2070 T2072");
    // The shown text is the label T2065 with the value 0.000000 directly behind it.
    EXPECT_STREQ(c.testX.Shown().c_str(), "T20650.000000") << "centred at sensitivity 1";
}

TEST_F(PREFS, CheckingEffectsAlsoSetsForcesButNotTheOtherWay) {
    inputs.forceFeedback = true;
    GameConfig().forceFeedbackEffects = 0, GameConfig().forceFeedbackForces = 0;
    PREFS_DIALOG& d = Open();
    d.controls.ffEffects.checked = 1;
    // Setting checked directly does not notify the box, so the change is reported by hand.
    d.controls.ffEffects.OnChanged();
    EXPECT_EQ(GameConfig().forceFeedbackEffects, 1);
    EXPECT_EQ(GameConfig().forceFeedbackForces, 1);
    // Forces can be cleared while effects stay on; the coupling works from effects to forces
    // alone.
    d.controls.forces.checked = 0;
    d.controls.forces.OnChanged();
    EXPECT_EQ(GameConfig().forceFeedbackForces, 0);
    EXPECT_EQ(GameConfig().forceFeedbackEffects, 1);
}

TEST_F(PREFS, TheAxisListsNameEachDeviceWithMoreThanOneAxisAndSkipTheSticksOwnAxes) {
    // Pedals has several axes and gets an entry of its own before its axes. The quadrant has one
    // and is listed by that axis alone. With "No rudder" last this makes six entries, so the
    // fallback is index 5.
    inputs.devices = {{"Pedals", {0, 1, 3}}, {"Throttle quadrant", {2}}};
    std::strcpy(GameConfig().stickName, "No joystick");
    PREFS_DIALOG& d = Open();
    EXPECT_EQ(Items(d.controls.rudder),
              (std::vector<std::string>{"Pedals", "'x' on Pedals", "'y' on Pedals", "'z' on Pedals",
                                        "'r' on Throttle quadrant", "No rudder"}));
    EXPECT_EQ(UI::SelectedItem(d.controls.rudder), 5) << "nothing stored: the last item";

    // As the stick, Pedals uses x and y itself. Its own entry and those two axes leave the rudder
    // list, and z moves up to index 0.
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
    // The stick name was changed behind the page's back, so the list has to be rebuilt before an
    // index means anything. Index 3 is then "'z' on Pedals", whose axis number happens to be 3 as
    // well.
    d.controls.throttle.LoadValue();
    d.controls.throttle.Select(3, 1);
    EXPECT_STREQ(GameConfig().throttleName, "Pedals");
    EXPECT_EQ(GameConfig().throttleAxis, 3);
    d.controls.throttle.LoadValue();
    EXPECT_EQ(UI::SelectedItem(d.controls.throttle), 3) << "the stored device and axis";
}

TEST_F(PREFS, TheRudderListOffersTheSticksOtherAxesAndEachDevicesAxes) {
    // A is the stick in use with x, y, z; B has x and r.
    inputs.devices = {{"A", {0, 1, 3}}, {"B", {0, 2}}};
    // The stored rudder "C" is not among the devices, so opening the page falls back to the last
    // entry and overwrites both the name and the axis.
    std::strcpy(GameConfig().stickName, "A");
    std::strcpy(GameConfig().rudderName, "C");
    GameConfig().rudderAxis = 2;
    PREFS_DIALOG& d = Open();
    UI::PREF_CONTROLS::AXIS_LIST& rudder = d.controls.rudder;
    EXPECT_EQ(Items(rudder),
              (std::vector<std::string>{"'z' on A", "B", "'x' on B", "'r' on B", "No rudder"}));
    EXPECT_EQ(UI::SelectedItem(rudder), 4) << "a stored rudder not in the list";
    EXPECT_STREQ(GameConfig().rudderName, "No rudder") << "applied by the list";
    EXPECT_EQ(GameConfig().rudderAxis, -1);

    // The device entry: the devices choose its default axis, the list shows it.
    inputs.onApply = [] {
        // The axis is filled in only while it is negative, as the plain entry "B" leaves it. An
        // entry that names its axis, such as "'x' on B" with 0, passes unchanged.
        if (std::strcmp(GameConfig().rudderName, "B") == 0 && GameConfig().rudderAxis < 0)
            GameConfig().rudderAxis = 2;
    };
    rudder.Select(1, 1);
    EXPECT_STREQ(GameConfig().rudderName, "B");
    EXPECT_EQ(GameConfig().rudderAxis, 2);
    // Index 1 was picked, but the list now stands on 3, "'r' on B", because the axis became 2
    // while the choice was applied.
    EXPECT_EQ(UI::SelectedItem(rudder), 3);

    inputs.refused = "B";
    rudder.list->Select(2, 1);  // as the player picks it
    // The pick is stored although the device was refused; the refusal shows in the list's text
    // instead.
    EXPECT_EQ(GameConfig().rudderAxis, 0);
    EXPECT_EQ(rudder.GetText(), "T2060 B") << "a refused rudder";
    rudder.Select(4, 1);
    EXPECT_STREQ(GameConfig().rudderName, "No rudder");

    // Losing the focus applies the shown entry once more.
    GameConfig().rudderAxis = 5;
    // With 0 as second argument the entry is shown without being applied. Index 0 is "'z' on A",
    // so losing the focus replaces the stale axis 5 with 3.
    rudder.Select(0, 0);
    rudder.AfterKillFocus();
    EXPECT_STREQ(GameConfig().rudderName, "A");
    EXPECT_EQ(GameConfig().rudderAxis, 3);
}

TEST_F(PREFS, AxisEntriesParseIntoDeviceAndAxis) {
    // An axis entry is a quoted letter, " on " and the device name; x is 0, r is 2 and v is 5. The
    // split is at the first " on ", so a name may contain the same pattern again. Text without the
    // exact form, the empty one included, is a device name with axis -1.
    const struct {
        const char* entry;
        bool device;
        const char* name;
        int axis;
    } cases[] = {{"'r' on B", false, "B", 2},
                 {"'v' on Stick 'x' on me", false, "Stick 'x' on me", 5},
                 {"B", true, "B", -1},
                 {"'x'on B", true, "'x'on B", -1},
                 {"", true, "", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(UI::IsDeviceEntry(c.entry), c.device) << c.entry;
        const UI::AXIS_ENTRY parsed = UI::ParseAxisEntry(c.entry);
        EXPECT_EQ(parsed.device, c.name) << c.entry;
        EXPECT_EQ(parsed.axis, c.axis) << c.entry;
    }
}

TEST_F(PREFS, TheStickListShowsTheLastMatchAndAChoiceClearsTheSensor) {
    // Two devices share one name and the settings store the name alone, so the second one, index
    // 1, is shown. "No joystick" follows at index 2.
    inputs.devices = {{"Twin", {0, 1}}, {"Twin", {0, 1, 2}}};
    std::strcpy(GameConfig().stickName, "Twin");
    GameConfig().stickSensor = 1;
    PREFS_DIALOG& d = Open();
    EXPECT_EQ(UI::SelectedItem(d.controls.stick), 1);
    d.controls.stick.Select(2, 1);
    EXPECT_STREQ(GameConfig().stickName, "No joystick");
    EXPECT_EQ(GameConfig().stickSensor, 0);
    inputs.refused = "Twin";
    d.controls.stick.list->Select(0, 1);
    EXPECT_EQ(d.controls.stick.GetText(), "T2060 Twin");
}

TEST_F(PREFS, AKeyboardModeOutsideTheListIsClampedAndWrittenBack) {
    GameConfig().keyboardControl = 5;
    PREFS_DIALOG& d = Open();
    // The list ends at index 2, so 5 becomes 2, and a negative mode becomes 0. The corrected value
    // is stored on opening, without any choice by the player.
    EXPECT_EQ(UI::SelectedItem(d.controls.keyboard), 2);
    EXPECT_EQ(GameConfig().keyboardControl, 2);
    EXPECT_EQ(UI::ShownKeyboardMode(-3), 0);
}

TEST_F(PREFS, TheSlidersStoreWithinTheirRanges) {
    PREFS_DIALOG& d = Open();
    // Drag takes a position from 0 to 1. The keyboard range runs from 2/11 to 4/11, so its low end
    // is not zero. The joystick value is twice the position: 0.5 gives 1 and 0.75 gives 1.5,
    // stored for both axes.
    Drag(d.controls.keyboardSens, 0.0);
    EXPECT_FLOAT_EQ(GameConfig().keyboardSensitivity, 2.0f / 11.0f);
    Drag(d.controls.keyboardSens, 1.0);
    EXPECT_EQ(GameConfig().keyboardSensitivity, static_cast<float>(4.0 / 11.0));
    Drag(d.controls.joystickSens, 0.5);
    EXPECT_EQ(GameConfig().stickSensitivity, 1.0f);
    EXPECT_EQ(GameConfig().stickSensitivity2, 1.0f);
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
    // The click only arms the refresh. The first Draw puts up the notice and the second
    // enumerates, so the player sees the notice before the devices are searched. A third Draw does
    // nothing more.
    refresh.OnClick();
    refresh.Draw();
    EXPECT_STREQ(refresh.GetText().c_str(), "T2064");
    EXPECT_EQ(inputs.enumerations, 0);
    // Plugged in after the click and still found, since the devices are read in the second Draw.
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
    // The effects played once the clock moved on by ms and the button idled.
    const auto idleAfter = [&](std::uint32_t ms) {
        // The clock is static and shared by all placements, so it is moved forward and never set
        // back here.
        PREFS_TESTING::FIXED_PREF_DEVICES::now += ms;
        springs.OnIdle(0, 0);
        return inputs.springs.size();
    };
    springs.OnClick();
    ASSERT_EQ(inputs.springs.size(), 1u);
    EXPECT_EQ(inputs.springs[0], (std::vector<double>{1.0, 1.0, 0.5, 0.5}));
    // The first effect plays on the click itself. At 299 ms the second is still due, and one more
    // millisecond reaches the deadline.
    EXPECT_EQ(idleAfter(299), 1u);
    ASSERT_EQ(idleAfter(1), 2u);
    EXPECT_EQ(inputs.springs[1], (std::vector<double>{0.5, 0.5, 0.0, 0.0}));

    // A second click restarts the 300 ms.
    springs.OnClick();
    PREFS_TESTING::FIXED_PREF_DEVICES::now += 200;
    // Clicks at 0 and 200 ms play effects three and four. At 400 ms the first click's deadline has
    // passed without effect; the fifth plays at 500, 300 ms after the second click.
    springs.OnClick();
    EXPECT_EQ(idleAfter(200), 4u);
    EXPECT_EQ(idleAfter(100), 5u);

    // Each placement keeps its own deadline.
    PREFS_DIALOG& arena = *new PREFS_DIALOG(UI::PREF_PLACEMENT::ARENA);
    arena.controls.testSprings.OnClick();
    // Idling the lobby's button finishes the lobby's test and leaves the arena's running.
    springs.OnIdle(0, 0);
    EXPECT_TRUE(UI::PREF_CONTROLS::TestState(UI::PREF_PLACEMENT::ARENA).springsRunning);
    EXPECT_FALSE(UI::PREF_CONTROLS::TestState(UI::PREF_PLACEMENT::LOBBY).springsRunning);

    GameConfig().forceFeedbackForces = 0;
    const std::size_t played = inputs.springs.size();
    springs.OnClick();
    EXPECT_EQ(inputs.springs.size(), played) << "forces off";
    // The vibration test follows the effects setting, so it plays while forces are off.
    GameConfig().forceFeedbackEffects = 1;
    d.controls.testVibrations.OnClick();
    EXPECT_EQ(inputs.vibrations, 1);
}

TEST_F(PREFS, TheThrottleReadOutFollowsOnlyClearMoves) {
    // The move needed to change the read-out grows with the resolution: 0.03 passes at 1 and is
    // held back at 2. The ends 0 and 1 pass even for a move of 0.01, or the read-out could rest at
    // 0.01 or 0.99 with the throttle fully closed or open.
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
