// Device lists, role assignment and selection, the per-frame poll with its
// events, against SDL's virtual controllers.

#include <cmath>

#include "input/device.h"
#include "input/device_names.h"
#include "input/device_table.h"
#include "input_test_support.h"
#include "platform/devices/virtual_joysticks.h"

namespace {

using input_test::EVENT_LOG;
using input_test::Names;
using platform::VIRTUAL_JOYSTICK;
using Strings = std::vector<std::string>;

// The derived fixture adds nothing; it gives the suite its name, while the clock, haptic service,
// window and calibration folder are set and restored by the base class.
class Peripherals : public input_test::PERIPHERALS_TEST {};

TEST_F(Peripherals, WithoutControllersListsHoldOnlyTheNoneEntries) {
    // Without a window Initialize returns 0, yet the name text already holds its default.
    EXPECT_EQ(PERIPHERALS::Initialize(nullptr, 1, 0, 0, 0), 0);
    EXPECT_EQ(std::string(PERIPHERALS::GetLastJoystickName().c_str()), "No joystick");

    // Start passes a window, so the same call now succeeds even with no controller attached, and
    // each role list still has its one "none" entry.
    ASSERT_EQ(Start(), 1);
    EXPECT_EQ(Names(PERIPHERALS::GetJoystickNames()), Strings{"No joystick"});
    EXPECT_EQ(Names(PERIPHERALS::GetRudderNames()), Strings{"No rudder"});
    EXPECT_EQ(Names(PERIPHERALS::GetThrottleNames()), Strings{"No throttle"});
    EXPECT_EQ(Names(PERIPHERALS::GetMouseNames()), Strings{"No mouse"});
    EXPECT_EQ(PERIPHERALS::GetJoystickDevice(), nullptr);
    EXPECT_EQ(PERIPHERALS::GetRudderId(), -1);
    EXPECT_EQ(PERIPHERALS::IsThrottleConnected(), 0);
    EXPECT_EQ(PERIPHERALS::IsJoystickActive(), 0);
    EXPECT_EQ(PERIPHERALS::GetMouseIndex(), -1);

    // A localised "none" text survives a shut-down; Finalize forgets it.
    PERIPHERALS::GetLastJoystickName() = "Kein Joystick";
    PERIPHERALS::Shutdown();
    ASSERT_EQ(Start(), 1);
    EXPECT_EQ(Names(PERIPHERALS::GetJoystickNames()), Strings{"Kein Joystick"});
    // The "none" entry is matched by its current text, so the localised name selects no device and
    // still counts as a success.
    EXPECT_EQ(PERIPHERALS::SelectJoystick("Kein Joystick", -1, -1), 1);
    PERIPHERALS::Finalize();
    ASSERT_EQ(Start(), 1);
    EXPECT_EQ(Names(PERIPHERALS::GetJoystickNames()), Strings{"No joystick"});
}

// The stick comes first and has enough axes to be a rudder itself, so the rudder role landing on
// the second device shows that the name outweighs the order.
TEST_F(Peripherals, AssignsRolesAutomaticallyRudderPedalsFirst) {
    VIRTUAL_JOYSTICK stick("Test Flight Stick", 4, 2, 1);
    VIRTUAL_JOYSTICK pedals("Pro Rudder Pedals", 3, 0, 0, platform::JOYSTICK_KIND::UNKNOWN);
    VIRTUAL_JOYSTICK pad("Small Pad", 2, 4, 0, platform::JOYSTICK_KIND::GAMEPAD);
    ASSERT_EQ(Start(), 1);

    // With no filter set, both lists hold all three controllers in the order they were attached,
    // and the "none" entry comes last.
    EXPECT_EQ(Names(PERIPHERALS::GetJoystickNames()),
              (Strings{"Test Flight Stick", "Pro Rudder Pedals", "Small Pad", "No joystick"}));
    EXPECT_EQ(Names(PERIPHERALS::GetRudderNames()),
              (Strings{"Test Flight Stick", "Pro Rudder Pedals", "Small Pad", "No rudder"}));
    // The force flags run parallel to the joystick names: three controllers plus the "none" entry
    // make 4.
    EXPECT_EQ(PERIPHERALS::GetJoystickForceFlags().Count(), 4);

    ASSERT_NE(PERIPHERALS::GetJoystickDevice(), nullptr);
    EXPECT_STREQ(PERIPHERALS::GetJoystickDevice()->name.c_str(), "Test Flight Stick");
    ASSERT_NE(PERIPHERALS::GetRudderDevice(), nullptr);
    EXPECT_STREQ(PERIPHERALS::GetRudderDevice()->name.c_str(), "Pro Rudder Pedals");
    EXPECT_EQ(PERIPHERALS::GetRudderAxis(), PERIPHERALS::AXIS_R);
    // Z is raw axis 3, as the throttle test below shows, so of these three controllers only the
    // four-axis stick can supply a throttle.
    EXPECT_EQ(PERIPHERALS::GetThrottleDevice(), PERIPHERALS::GetJoystickDevice());
    EXPECT_EQ(PERIPHERALS::GetThrottleAxis(), PERIPHERALS::AXIS_Z);
    EXPECT_EQ(PERIPHERALS::IsJoystickConnected(), 1);

    // The filters leave out controllers without the role's axes (pedals are
    // rudders by name whatever their axes).
    int window = 0;
    // Initialize is called again without a Shutdown and rebuilds the lists with two filters on.
    // The pad has two axes and drops out of both lists; the pedals have three, so they lack Z and
    // leave the throttle list.
    ASSERT_EQ(PERIPHERALS::Initialize(&window, 1, 1, 1, 0), 1);
    EXPECT_EQ(Names(PERIPHERALS::GetRudderNames()),
              (Strings{"Test Flight Stick", "Pro Rudder Pedals", "No rudder"}));
    EXPECT_EQ(Names(PERIPHERALS::GetThrottleNames()), (Strings{"Test Flight Stick", "No throttle"}));
}

TEST_F(Peripherals, SelectionFollowsTheAxisRules) {
    VIRTUAL_JOYSTICK twoAxes("Two Axis Pad", 2, 1, 0);
    VIRTUAL_JOYSTICK sixAxes("Six Axis Stick", 6, 1, 0);
    ASSERT_EQ(Start(), 1);
    // This reference points into the live device table, and the edits below rely on that. Nothing
    // that rebuilds the table may come between here and the last use of it.
    PERIPHERALS::DEVICE& six = *PERIPHERALS::GetDeviceTable().At(1);

    EXPECT_EQ(PERIPHERALS::SelectRudder("Two Axis Pad", -1), 0);  // no R axis
    EXPECT_EQ(PERIPHERALS::SelectThrottle("Two Axis Pad", -1), 0);
    // An explicit joystick axis of 6 makes the selection fail, whereas the rudder call further
    // down accepts 7 and falls back to R.
    EXPECT_EQ(PERIPHERALS::SelectJoystick("Two Axis Pad", 0, 6), 0);
    EXPECT_EQ(PERIPHERALS::SelectJoystick("Nobody", -1, -1), 0);
    EXPECT_EQ(PERIPHERALS::GetJoystickId(), 0);  // unchanged by the failures

    // Without Z the throttle takes the next usable axis, U.
    six.axes[PERIPHERALS::AXIS_Z].usable = 0;
    six.axes[PERIPHERALS::AXIS_Z].maximum = 0;
    EXPECT_EQ(PERIPHERALS::SelectThrottle("Six Axis Stick", -1), 1);
    EXPECT_EQ(PERIPHERALS::GetThrottleAxis(), PERIPHERALS::AXIS_U);
    EXPECT_EQ(PERIPHERALS::SelectRudder("Six Axis Stick", 7), 1);  // out of range means R
    EXPECT_EQ(PERIPHERALS::GetRudderAxis(), PERIPHERALS::AXIS_R);
    // Selection by index takes the X axis first and the Y axis second, so 5 is the value read back
    // as AXIS_V.
    EXPECT_EQ(PERIPHERALS::SelectJoystickByIndex(1, 4, 5), 1);
    EXPECT_EQ(PERIPHERALS::GetJoystickYAxis(), PERIPHERALS::AXIS_V);

    EXPECT_EQ(PERIPHERALS::SelectRudder("No rudder", -1), 1);
    EXPECT_EQ(PERIPHERALS::GetRudderDevice(), nullptr);
    // Index -1 does for the joystick what the "No rudder" text did for the rudder: it clears the
    // role and returns 1.
    EXPECT_EQ(PERIPHERALS::SelectJoystickByIndex(-1, -1, -1), 1);
    EXPECT_EQ(PERIPHERALS::GetJoystickId(), -1);
}

// The axis is read in reverse: the calibrated minimum is full throttle and the maximum is zero.
TEST_F(Peripherals, ThrottleReadsFullAtItsCalibratedMinimum) {
    VIRTUAL_JOYSTICK stick("Throttle Stick", 4, 0, 0);
    ASSERT_EQ(Start(), 1);
    EVENT_LOG<THROTTLE_POSITION_EVENT> log;

    // SetThrottleMin and SetThrottleMax take the position the controller has at that moment, with
    // no Poll in between, so the axis has to be moved before each call.
    stick.SetAxis(3, 1000);
    PERIPHERALS::SetThrottleMin();
    stick.SetAxis(3, 61000);
    PERIPHERALS::SetThrottleMax();
    const PERIPHERALS::AXIS& z = PERIPHERALS::GetThrottleDevice()->axes[PERIPHERALS::AXIS_Z];
    EXPECT_EQ(z.minimum, 1000);
    EXPECT_EQ(z.maximum, 61000);
    // The values last sent are program-wide: start from a known one, so that
    // the first case is sent whatever an earlier test left.
    stick.SetAxis(3, 31000);
    PERIPHERALS::Poll();
    // Dropping the event of the warm-up poll makes the front of the log belong to the first case.
    log.events.clear();

    // Raw 31000 is halfway between 1000 and 61000, so it gives 0.5, and taking off the 0.03 dead
    // zone and rescaling leaves about 0.485. Raw 60000 gives 1/60, about 0.017, which lies inside
    // the dead zone and reads 0. Raw 100 is below the calibrated minimum and is held at 1.
    const struct {
        int raw;
        float throttle;
    } cases[] = {{1000, 1.0f}, {61000, 0.0f}, {31000, (0.5f - 0.03f) / 0.97f}, {60000, 0.0f}, {100, 1.0f}};
    for (const auto& c : cases) {
        stick.SetAxis(3, c.raw);
        PERIPHERALS::Poll();
        EXPECT_NEAR(PERIPHERALS::g_Throttle, c.throttle, 1e-5) << c.raw;
    }
    ASSERT_FALSE(log.events.empty());
    EXPECT_FLOAT_EQ(log.events.front().value, 1.0f);
}

TEST_F(Peripherals, DeadZoneDependsOnThePreciseFlag) {
    // Stick X at 5% of the half range right of centre: outside the plain dead
    // zone (0.03) but inside the widened one of imprecise sticks (0.066).
    const struct {
        // The limits repeat what the device has after Start, because the raw value is computed
        // from them. The WingMan pair comes from the name table, not from the virtual stick.
        const char* name;
        int minimum;
        int maximum;
        float expected;
    } cases[] = {
        {"Generic Stick", 0, 65535, 0.0f},
        {"Logitech WingMan Force 3D", 22848, 52096, (0.05f - 0.03f) / 0.97f},
    };
    for (const auto& c : cases) {
        VIRTUAL_JOYSTICK stick(c.name, 2, 0, 0);
        ASSERT_EQ(Start(), 1);
        // A deflection of 5% to the right is 1.05 / 2 = 0.525 of the whole range. The generic
        // stick gets 34406 and the WingMan 22848 + 15355 = 38203; the tolerance below absorbs this
        // rounding.
        const int raw = c.minimum + static_cast<int>(std::lround(1.05 / 2 * (c.maximum - c.minimum)));
        stick.SetAxis(0, raw);
        PERIPHERALS::Poll();
        EXPECT_NEAR(PERIPHERALS::g_JoystickX, c.expected, 2e-4) << c.name;
        // The module lets go of the device before the virtual stick is destroyed at the end of the
        // pass, so the next Start finds just the next stick.
        PERIPHERALS::Shutdown();
    }
}

// Buttons are numbered across devices: the stick's three take 0 to 2, so the first pedal button is
// 3.
TEST_F(Peripherals, ButtonWaitsAFrameAfterAHatChangeAndKeepsItsNumber) {
    VIRTUAL_JOYSTICK stick("Hat Stick", 4, 3, 1);
    VIRTUAL_JOYSTICK pedals("Hat Rudder Pedals", 3, 2, 0);
    ASSERT_EQ(Start(), 1);
    ASSERT_EQ(PERIPHERALS::GetRudderId(), 1);
    EVENT_LOG<JOY_BUTTON_EVENT> buttons;
    EVENT_LOG<POV_POSITION_EVENT> hats;
    // Nothing is pressed or turned yet, so this poll adds no event to either log, and the exact
    // counts below depend on that.
    PERIPHERALS::Poll();

    stick.SetHat(0, 9000);
    stick.SetButton(1, true);
    pedals.SetButton(0, true);
    PERIPHERALS::Poll();
    ASSERT_EQ(hats.events.size(), 1u);
    // The hat is set in hundredths of a degree and g_Hat keeps that unit, while the event carries
    // whole degrees: 9000 becomes 90.
    EXPECT_EQ(hats.events[0].degrees, 90);
    EXPECT_EQ(PERIPHERALS::g_Hat, 9000);
    // The rudder's button keeps its global number 3 while the stick's wait.
    ASSERT_EQ(buttons.events.size(), 1u);
    EXPECT_EQ(buttons.events[0].pressed, 1);
    EXPECT_EQ(buttons.events[0].button, 3);

    // The hat has not moved since the last poll, so the stick button, still held, is now reported.
    PERIPHERALS::Poll();
    ASSERT_EQ(buttons.events.size(), 2u);
    EXPECT_EQ(buttons.events[1].pressed, 1);
    EXPECT_EQ(buttons.events[1].button, 1);
    // One bit per global button number: bit 1 is the stick's button and bit 3 the pedals' button.
    EXPECT_EQ(PERIPHERALS::g_ButtonWord, 0b1010);

    stick.SetButton(1, false);
    stick.SetHat(0, -1);
    // Centring the hat is a hat change too, so the release of the button is held back one poll and
    // needs the second call.
    PERIPHERALS::Poll();
    PERIPHERALS::Poll();
    EXPECT_EQ(hats.events.back().degrees, -1);
    EXPECT_EQ(buttons.events.back().pressed, 0);
    // The pedals' button was never released, so bit 3 stays set.
    EXPECT_EQ(PERIPHERALS::g_ButtonWord, 0b1000);
}

TEST_F(Peripherals, StickPositionFallsBackToZeroOnce) {
    VIRTUAL_JOYSTICK stick("Plain Stick", 2, 0, 0);
    ASSERT_EQ(Start(), 1);
    EVENT_LOG<JOYSTICK_POSITION_EVENT> log;

    stick.SetAxis(0, 65535);
    stick.SetAxis(1, 0);
    PERIPHERALS::Poll();
    // The second poll sees the same position and must send nothing; the single event in the log
    // proves it.
    PERIPHERALS::Poll();
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_FLOAT_EQ(log.events[0].x, 1.0f);
    EXPECT_FLOAT_EQ(log.events[0].y, -1.0f);
    EXPECT_EQ(PERIPHERALS::IsJoystickActive(), 1);

    // The exact centre of 0 to 65535 is 32767.5, so 32768 is very slightly off. The dead zone
    // turns that into an exact 0, which is why the checks below can use plain equality.
    stick.SetAxis(0, 32768);
    stick.SetAxis(1, 32768);
    PERIPHERALS::Poll();
    PERIPHERALS::Poll();
    // The return to centre is sent once, so listeners learn that the stick is at rest, and the
    // second poll at zero stays silent.
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[1].x, 0.0f);
    EXPECT_EQ(log.events[1].y, 0.0f);
    EXPECT_EQ(PERIPHERALS::IsJoystickActive(), 0);

    // Unplugged: marked not connected, nothing more is sent.
    stick.Detach();
    PERIPHERALS::Poll();
    EXPECT_EQ(PERIPHERALS::IsJoystickConnected(), 0);
    EXPECT_EQ(log.events.size(), 2u);
}

TEST_F(Peripherals, RefreshAndReinitializeFollowTheAttachedControllers) {
    VIRTUAL_JOYSTICK first("First Stick", 3, 0, 0);
    ASSERT_EQ(Start(), 1);
    // The return value tells whether anything changed; right after Start nothing has.
    EXPECT_EQ(PERIPHERALS::RefreshDevices(0, 0, 0, 0), 0);

    {
        // The inner block sets the lifetime of the second controller: it is unplugged at the
        // closing brace, and the checks after the block rely on that.
        VIRTUAL_JOYSTICK second("Second Stick", 4, 0, 0);
        EXPECT_EQ(PERIPHERALS::RefreshDevices(0, 0, 0, 0), 1);
        EXPECT_EQ(Names(PERIPHERALS::GetJoystickNames()),
                  (Strings{"First Stick", "Second Stick", "No joystick"}));
        EXPECT_EQ(PERIPHERALS::SelectJoystick("Second Stick", -1, -1), 1);
        // Reinitialize keeps the roles chosen so far instead of assigning them afresh: the
        // joystick stays on the second stick and the rudder on the first.
        EXPECT_EQ(PERIPHERALS::Reinitialize(0, 0, 0), 1);
        EXPECT_STREQ(PERIPHERALS::GetJoystickDevice()->name.c_str(), "Second Stick");
        EXPECT_STREQ(PERIPHERALS::GetRudderDevice()->name.c_str(), "First Stick");
    }
    // Fewer devices with the same identities count as unchanged.
    EXPECT_EQ(PERIPHERALS::RefreshDevices(0, 0, 0, 0), 0);
    // A chosen device that left cannot be selected again.
    EXPECT_EQ(PERIPHERALS::Reinitialize(0, 0, 0), 0);
    // The attached controllers are the same as in the previous refresh, so the arguments alone
    // make this call return 1.
    EXPECT_EQ(PERIPHERALS::RefreshDevices(1, 0, 1, 0), 1);  // a filter changed
}

TEST_F(Peripherals, ProbeFillsTheListsWithoutKeepingDevices) {
    VIRTUAL_JOYSTICK stick("Probe Stick", 2, 0, 0);
    // No Start comes before this call: probing works without Initialize, and it leaves the names
    // behind but no device in the table.
    PERIPHERALS::ProbeDevices();
    EXPECT_EQ(Names(PERIPHERALS::GetJoystickNames()), (Strings{"Probe Stick", "No joystick"}));
    EXPECT_EQ(PERIPHERALS::GetJoystickDevice(), nullptr);
    EXPECT_EQ(PERIPHERALS::GetDeviceTable().Count(), 0);
}

TEST_F(Peripherals, InitializeLoadsAndSaveWritesTheCalibrationFile) {
    // The file has to exist before Start, because Initialize is what reads it.
    scratch.Put("JoyCalib.txt",
                "Saved joystick calibration data\r\nver.1\r\nCalibrated Stick\r\n"
                "x:1000,3000; y:0,65535; r:0,0; z:0,0; u:0,0; v:0,0\r\n");
    VIRTUAL_JOYSTICK stick("Calibrated Stick", 2, 0, 0);
    ASSERT_EQ(Start(), 1);
    stick.SetAxis(0, 3000);
    PERIPHERALS::Poll();
    // Raw 3000 is the stored X maximum, so it reads 1. Over the default range of 0 to 65535 it
    // would read about -0.9, so the check fails if the file is not applied.
    EXPECT_FLOAT_EQ(PERIPHERALS::g_JoystickX, 1.0f);

    int window = 0;
    ASSERT_EQ(PERIPHERALS::Initialize(&window, 1, 0, 0, 1), 1);  // calibration skipped
    // Skipping calibration brings back the full range, so the stored maximum of 3000 is gone.
    EXPECT_EQ(PERIPHERALS::GetJoystickDevice()->axes[PERIPHERALS::AXIS_X].maximum, 65535);
    stick.SetAxis(0, 5000);
    // The current position, 5000, becomes the maximum. The minimum is the default 0 and not the
    // 1000 from the file, hence "x:0,5000" in the saved text.
    PERIPHERALS::SetJoystickXMax();
    EXPECT_EQ(PERIPHERALS::SaveCalibration(), 1);
    EXPECT_NE(scratch.Get("JoyCalib.txt").find("Calibrated Stick\r\nx:0,5000; y:0,65535"), std::string::npos);
}

// This needs neither the fixture nor a controller: the table function works on a plain DEVICE
// whose name and axes the test fills in.
TEST(DeviceNames, TableSetsRangesAndTraits) {
    struct EXPECTED {
        const char* name;
        int precise, ramp, twin, rotated, wheel;
        double gain, yFactor;
        int xMin, xMax, rMin, rMax, zMax;
    };
    // "WingMan Force" is also the beginning of "WingMan Force 3D", and the two rows expect
    // different gains and ranges, so the longer name must not be taken for the shorter one.
    const EXPECTED cases[] = {
        {"Generic", 0, 0, 0, 0, 0, 1.0, 1.0, 0, 65535, 0, 65535, 65535},
        {"SideWinder Force Feedback 2", 1, 1, 1, 1, 0, 1.0, 1.0, 0, 65408, 1024, 64512, 65024},
        {"SideWinder Precision", 1, 1, 1, 0, 0, 1.0, 1.0, 0, 65408, 1024, 64512, 65024},
        {"WingMan Force 3D", 1, 1, 0, 0, 0, 1.0, -1.0, 22848, 52096, 17640, 46848, 45312},
        {"WingMan Force", 0, 0, 0, 0, 0, 0.3, -1.0, 0, 65436, 0, 65535, 65436},
        {"Wheel ForceFX", 0, 0, 0, 0, 1, 1.0, 1.0, 0, 65280, 0, 65535, 65535},
        {"Thrustmaster Flight Control System", 0, 0, 0, 0, 0, 1.0, 1.0, 0, 58982, 0, 65535, 65535},
    };
    for (const EXPECTED& c : cases) {
        PERIPHERALS::DEVICE device;
        device.name = c.name;
        // All axes start at the full range, so an expected maximum of 65535 means that the table
        // leaves this limit alone.
        for (PERIPHERALS::AXIS& axis : device.axes) {
            axis.maximum = 65535;
            axis.usable = 1;
        }
        device.rotated = device.precise = 1;  // cleared before the table
        PERIPHERALS::ApplyDeviceNameTable(device);
        EXPECT_EQ(device.precise, c.precise) << c.name;
        EXPECT_EQ(device.rampEffect, c.ramp) << c.name;
        EXPECT_EQ(device.twinAxis, c.twin) << c.name;
        EXPECT_EQ(device.rotated, c.rotated) << c.name;
        EXPECT_EQ(device.forceWheel, c.wheel) << c.name;
        EXPECT_DOUBLE_EQ(device.forceGain, c.gain) << c.name;
        EXPECT_DOUBLE_EQ(device.yForceFactor, c.yFactor) << c.name;
        EXPECT_EQ(device.axes[PERIPHERALS::AXIS_X].minimum, c.xMin) << c.name;
        EXPECT_EQ(device.axes[PERIPHERALS::AXIS_X].maximum, c.xMax) << c.name;
        EXPECT_EQ(device.axes[PERIPHERALS::AXIS_R].minimum, c.rMin) << c.name;
        EXPECT_EQ(device.axes[PERIPHERALS::AXIS_R].maximum, c.rMax) << c.name;
        EXPECT_EQ(device.axes[PERIPHERALS::AXIS_Z].maximum, c.zMax) << c.name;
    }

    // The name wins over the reported kind, and capitals do not matter: a flight stick called
    // "PEDALS" gets the rudder pedal subtype, while a plain "Stick" of the same kind does not.
    const unsigned pedals =
        PERIPHERALS::DeviceTypeFor(platform::JOYSTICK_KIND::FLIGHT_STICK, "CH Pro PEDALS");
    EXPECT_EQ(PERIPHERALS::DeviceSubtype(pedals), PERIPHERALS::kSubtypeRudderPedals);
    EXPECT_NE(PERIPHERALS::DeviceSubtype(
                  PERIPHERALS::DeviceTypeFor(platform::JOYSTICK_KIND::FLIGHT_STICK, "Stick")),
              PERIPHERALS::kSubtypeRudderPedals);
}

}  // namespace
