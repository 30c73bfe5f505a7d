// The joystick service driven through SDL's virtual controllers (no hardware
// is looked at: only virtual devices are listed).

#include <gtest/gtest.h>

#include "platform/devices/haptics.h"
#include "platform/devices/input_devices.h"
#include "platform/devices/virtual_joysticks.h"

namespace {

// Checks the joystick, haptic and pointer calls against controllers made by the tests themselves.
// The fixture limits the service to virtual devices before opening it, so a controller plugged
// into the machine cannot change the counts, and closes it after each test. A VIRTUAL_JOYSTICK is
// attached for as long as its object lives. Each test enumerates to learn the port of its stick,
// and readings then go through that port, so state set on the stick shows up in the next
// ReadJoystick call.
class InputDevices : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UseOnlyVirtualJoysticks(true);
        ASSERT_TRUE(platform::OpenJoystickService());
    }
    void TearDown() override { platform::CloseJoystickService(); }

    // The result points into the caller's list, so it goes stale once that list is reassigned or
    // destroyed; copy out what must last longer. If two devices share a name, the first one is
    // returned.
    static const platform::JOYSTICK_DESCRIPTION* Find(const std::vector<platform::JOYSTICK_DESCRIPTION>& list,
                                                      const std::string& name) {
        for (const auto& device : list) {
            if (device.name == name)
                return &device;
        }
        return nullptr;
    }
};

TEST_F(InputDevices, ListsVirtualControllerWithItsCapabilities) {
    EXPECT_TRUE(platform::EnumerateJoysticks().empty());
    // Asks for 40 buttons to go past the limit: the description must report kJoystickMaxButtons
    // instead.
    platform::VIRTUAL_JOYSTICK stick("Bench Stick", 3, 40, 1, platform::JOYSTICK_KIND::WHEEL);
    ASSERT_TRUE(stick.IsAttached());

    const auto devices = platform::EnumerateJoysticks();
    ASSERT_EQ(devices.size(), 1u);
    const auto& device = devices[0];
    EXPECT_EQ(device.name, "Bench Stick");
    EXPECT_EQ(device.kind, platform::JOYSTICK_KIND::WHEEL);
    EXPECT_EQ(device.buttonCount, platform::kJoystickMaxButtons);
    EXPECT_EQ(device.hatCount, 1);
    ASSERT_LT(device.port, platform::kJoystickPortCount);

    platform::JOYSTICK_RANGES ranges;
    ASSERT_TRUE(platform::GetJoystickRanges(device.port, ranges));
    for (int axis = 0; axis < platform::kJoystickAxisCount; ++axis) {
        EXPECT_EQ(ranges.minimum[axis], 0);
        // The stick has three axes, so slots 0 to 2 span 0 to 65535 and the remaining slots report
        // 0 for both ends.
        EXPECT_EQ(ranges.maximum[axis], axis < 3 ? 65535 : 0) << axis;
    }
    // A second enumeration keeps the port and the identity.
    const auto again = platform::EnumerateJoysticks();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].port, device.port);
    EXPECT_EQ(again[0].instance, device.instance);
}

TEST_F(InputDevices, ReadsAxesOffsetButtonsAndHat) {
    platform::VIRTUAL_JOYSTICK stick("Reader", 6, 3, 1);
    const auto devices = platform::EnumerateJoysticks();
    ASSERT_EQ(devices.size(), 1u);
    const int port = devices[0].port;

    platform::JOYSTICK_READING reading;
    ASSERT_EQ(platform::ReadJoystick(port, reading), platform::kJoystickOk);
    // Axes are read on a scale of 0 to 65535, so an untouched axis gives the middle, 32768, and
    // not 0.
    EXPECT_EQ(reading.axes[0], 32768);  // centred
    EXPECT_EQ(reading.pov, -1);
    EXPECT_EQ(reading.buttons, 0u);

    stick.SetAxis(0, 0);
    stick.SetAxis(3, 65535);
    stick.SetAxis(5, 1234);
    stick.SetButton(0, true);
    stick.SetButton(2, true);
    ASSERT_EQ(platform::ReadJoystick(port, reading), platform::kJoystickOk);
    EXPECT_EQ(reading.axes[0], 0);
    EXPECT_EQ(reading.axes[3], 65535);
    EXPECT_EQ(reading.axes[5], 1234);
    // Button n is bit n: buttons 0 and 2 give 1 + 4 = 5.
    EXPECT_EQ(reading.buttons, 0b101u);

    // Hat directions in hundredths of a degree; between directions the
    // nearest one is taken.
    const struct {
        int set;
        int read;
    } hats[] = {{0, 0},         {4500, 4500},   {9000, 9000},   {13500, 13500}, {18000, 18000},
                {22500, 22500}, {27000, 27000}, {31500, 31500}, {35000, 0},     {-1, -1}};
    // 35000 is 1000 short of the full turn at 36000 but 3500 past 31500, so it wraps round to 0.
    // The value -1 is a released hat and comes back unchanged.
    for (const auto& hat : hats) {
        stick.SetHat(0, hat.set);
        ASSERT_EQ(platform::ReadJoystick(port, reading), platform::kJoystickOk);
        EXPECT_EQ(reading.pov, hat.read) << hat.set;
    }
}

TEST_F(InputDevices, UnpluggedControllerReportsAndFreesItsPort) {
    platform::JOYSTICK_READING reading;
    EXPECT_EQ(platform::ReadJoystick(3, reading), platform::kJoystickBadPort);
    EXPECT_EQ(platform::ReadJoystick(-1, reading), platform::kJoystickBadPort);

    // Held by pointer so the test can unplug this one midway while the second stays attached.
    auto first = std::make_unique<platform::VIRTUAL_JOYSTICK>("First", 2, 1, 0);
    platform::VIRTUAL_JOYSTICK second("Second", 2, 1, 0);
    auto devices = platform::EnumerateJoysticks();
    ASSERT_EQ(devices.size(), 2u);
    const int firstPort = Find(devices, "First")->port;
    const int secondPort = Find(devices, "Second")->port;
    EXPECT_NE(firstPort, secondPort);

    first.reset();
    // A port whose device has gone answers kJoystickUnplugged, while port 3, which held no device,
    // gave kJoystickBadPort above.
    EXPECT_EQ(platform::ReadJoystick(firstPort, reading), platform::kJoystickUnplugged);
    platform::JOYSTICK_RANGES ranges;
    EXPECT_FALSE(platform::GetJoystickRanges(firstPort, ranges));
    EXPECT_EQ(platform::ReadJoystick(secondPort, reading), platform::kJoystickOk);

    // A newcomer may take the freed port; the remaining device keeps its own.
    platform::VIRTUAL_JOYSTICK third("Third", 2, 1, 0);
    devices = platform::EnumerateJoysticks();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(Find(devices, "Second")->port, secondPort);
    EXPECT_EQ(Find(devices, "Third")->port, firstPort);
}

TEST_F(InputDevices, AxisOrderAndHapticFallbacks) {
    // The first six slots map to the axis of the same number; -1 marks a slot beyond them.
    for (int axis = 0; axis < 6; ++axis) EXPECT_EQ(platform::AxisForSlot(axis), axis);
    EXPECT_EQ(platform::AxisForSlot(6), -1);

    // A square wave falls back to a sine, while a triangle is kept as it is.
    EXPECT_EQ(platform::PlayedKind(platform::HAPTIC_KIND::SQUARE), platform::HAPTIC_KIND::SINE);
    EXPECT_EQ(platform::PlayedKind(platform::HAPTIC_KIND::TRIANGLE), platform::HAPTIC_KIND::TRIANGLE);

    // Virtual controllers have no force feedback; without a window system
    // there is no pointing device.
    platform::VIRTUAL_JOYSTICK stick("Plain", 2, 1, 0);
    const auto devices = platform::EnumerateJoysticks();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_FALSE(platform::SdlHapticService().HasForceFeedback(devices[0].port));
    EXPECT_EQ(platform::SdlHapticService().Open(devices[0].port), nullptr);
    EXPECT_TRUE(platform::EnumeratePointers().empty());
    platform::POINTER_CAPS caps;
    EXPECT_FALSE(platform::OpenPointer(0, false, caps));
}

}  // namespace
