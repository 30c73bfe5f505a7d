// Force feedback on a virtual joystick, with a recording device in place of
// the real force-feedback service and the clock moved by hand.

#include "input/device.h"
#include "input_test_support.h"
#include "platform/devices/virtual_joysticks.h"

namespace {

using input_test::g_now;
using platform::HAPTIC_KIND;

class ForceFeedback : public input_test::PERIPHERALS_TEST {
protected:
    // A force-feedback stick as the joystick; the name picks the device traits.
    input_test::RECORDING_HAPTIC_DEVICE& StartWith(const char* name) {
        haptics.forceFeedback = true;
        stick_ = std::make_unique<platform::VIRTUAL_JOYSTICK>(name, 2, 2, 0);
        EXPECT_EQ(Start(), 1);
        EXPECT_EQ(PERIPHERALS::JoystickHasForceFeedback(), 1);
        return *haptics.last;
    }

private:
    // Held by the fixture so that the virtual stick outlives StartWith and stays connected for the
    // whole test.
    std::unique_ptr<platform::VIRTUAL_JOYSTICK> stick_;
};

int Count(const std::vector<HAPTIC_KIND>& kinds, HAPTIC_KIND kind) {
    return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
}

TEST_F(ForceFeedback, SetUpMakesSpringAxesAndVibrationSlots) {
    input_test::RECORDING_HAPTIC_DEVICE& device = StartWith("Force Stick");
    // These are all the effects made at set-up: one spring, a constant force for each of the two
    // axes, and six vibration slots. Vibrations started later have to share those slots.
    EXPECT_EQ(Count(device.created, HAPTIC_KIND::SPRING), 1);
    EXPECT_EQ(Count(device.created, HAPTIC_KIND::CONSTANT), 2);
    EXPECT_EQ(Count(device.created, HAPTIC_KIND::SINE), 1);
    EXPECT_EQ(Count(device.created, HAPTIC_KIND::SQUARE), 4);
    EXPECT_EQ(Count(device.created, HAPTIC_KIND::SAWTOOTH_UP), 1);
    // The spring's first update turns the device's own centring off.
    EXPECT_EQ(device.autoCenter, 0);

    const auto springs = device.SentTo(HAPTIC_KIND::SPRING);
    ASSERT_FALSE(springs.empty());
    const platform::HAPTIC_CONDITION& x = springs.back().parameters.conditions[0];
    EXPECT_EQ(x.positiveCoefficient, 10000);
    EXPECT_EQ(x.negativeSaturation, 10000u);
    EXPECT_EQ(x.offset, 0);

    // Stiffness -0.5 loses its sign and gives 5000, and 2.0 is cut to 1 and gives 10000. Offset
    // 0.25 gives 2500, and -3.0 is cut to -1 and gives -10000.
    EXPECT_EQ(PERIPHERALS::SetCenteringSpring(-0.5, 2.0, 0.25, -3.0), 1);
    const platform::HAPTIC_EFFECT spring = device.SentTo(HAPTIC_KIND::SPRING).back().parameters;
    EXPECT_EQ(spring.conditions[0].positiveCoefficient, 5000);
    EXPECT_EQ(spring.conditions[0].offset, 2500);
    EXPECT_EQ(spring.conditions[1].positiveCoefficient, 10000);
    EXPECT_EQ(spring.conditions[1].offset, -10000);

    // Removing the joystick role releases every effect.
    EXPECT_EQ(PERIPHERALS::SelectJoystickByIndex(-1, -1, -1), 1);
    EXPECT_TRUE(device.live.empty());
    // With no joystick left the start is refused with 0 instead of reaching a released effect.
    EXPECT_EQ(PERIPHERALS::StartVibration(0, 1, 1, 0, 10, 0, 0, 0, 0, 0), 0);
}

TEST_F(ForceFeedback, RampCrossingZeroIsSentAsTwoRampsMeetingAtZero) {
    // The WingMan 3D plays ramp effects.
    input_test::RECORDING_HAPTIC_DEVICE& device = StartWith("Logitech WingMan Force 3D");
    PERIPHERALS::ResetForces(0.5, 0, 0);
    PERIPHERALS::Poll();
    // Drops the calls of set-up and of the resting force, so that the count of three below covers
    // the impulse alone.
    device.sent.clear();

    // The impulse moves X by -1 over one second, from 0.5 to -0.5, and so crosses zero halfway.
    // The temporary vector lives until the end of this statement, so its pointer is valid only
    // during the call.
    PERIPHERALS::AddForceImpulse(std::vector<PERIPHERALS::FORCE_POINT>{{-1.0, 0, 1.0}}.data(), 1, 7);
    PERIPHERALS::Poll();
    // The polls fall at the start, at the crossing and at the end of the ramp, one for each effect
    // expected below.
    g_now += 0.5;
    PERIPHERALS::Poll();
    g_now += 0.5;
    PERIPHERALS::Poll();

    // The X axis effect is the one sent with polar directions 9000 / 27000.
    std::vector<input_test::SENT_EFFECT> x;
    for (const auto& call : device.SentTo(HAPTIC_KIND::RAMP)) {
        // Both directions of the X axis leave 9000 here, since 27000 - 18000 = 9000. A force that
        // changes sign turns its direction round and keeps its levels positive.
        if (call.parameters.direction[0] % 18000 == 9000)
            x.push_back(call);
    }
    ASSERT_EQ(x.size(), 3u);
    EXPECT_EQ(x[0].parameters.direction[0], 27000);  // pushing from 0.5 ...
    EXPECT_EQ(x[0].parameters.rampStart, 5000);
    EXPECT_EQ(x[0].parameters.rampEnd, 0);  // ... to 0
    // Durations are in microseconds: 500000 to the crossing and 20000 more.
    EXPECT_EQ(x[0].parameters.duration, 520000u);
    EXPECT_EQ(x[1].parameters.direction[0], 9000);  // from 0 ...
    EXPECT_EQ(x[1].parameters.rampStart, 0);
    EXPECT_EQ(x[1].parameters.rampEnd, 5000);  // ... to -0.5
    EXPECT_TRUE(x[1].changes & platform::HAPTIC_CHANGE_START);
    // Then the force holds at -0.5.
    EXPECT_EQ(x[2].parameters.rampStart, 5000);
    EXPECT_EQ(x[2].parameters.rampEnd, 5000);
    // With no end to the last effect, the force does not drop out when no further change is sent.
    EXPECT_EQ(x[2].parameters.duration, platform::kHapticInfinite);
}

TEST_F(ForceFeedback, ConstantFormFollowsAStepWithAnEnvelope) {
    input_test::RECORDING_HAPTIC_DEVICE& device = StartWith("Force Stick");
    PERIPHERALS::AddForceStep(0.4, 0, 0.2);
    PERIPHERALS::Poll();
    const auto sent = device.SentTo(HAPTIC_KIND::CONSTANT);
    ASSERT_FALSE(sent.empty());
    const platform::HAPTIC_EFFECT& x = sent.front().parameters;
    EXPECT_EQ(x.axes[0], 0);
    // The step to 0.4 is played as an attack from level 0 that lasts the 0.2 s of the step, 200000
    // microseconds, and then holds. The magnitude has the opposite sign of the force, hence about
    // -4000.
    EXPECT_EQ(x.envelope.attackLevel, 0u);
    // Forces are truncated to device units: allow for the last one.
    EXPECT_NEAR(x.envelope.fadeLevel, 4000, 1);
    EXPECT_EQ(x.envelope.attackTime, 200000u);
    EXPECT_NEAR(x.constantMagnitude, -4000, 1);
}

// The parameter is the strength of the fifth vibration; the base fixture provides StartWith.
class ForceFeedbackVibrations : public ForceFeedback, public ::testing::WithParamInterface<double> {};

// Four square vibrations fill the four square slots; a fifth takes the
// weakest slot only when it is at least as strong.
TEST_P(ForceFeedbackVibrations, FifthSquareTakesTheWeakestSlotOnlyWhenAsStrong) {
    input_test::RECORDING_HAPTIC_DEVICE& device = StartWith("Force Stick");
    const double magnitudes[] = {0.5, 0.3, 0.6, 0.7};
    for (int id = 0; id < 4; ++id) {
        g_now += 0.2;
        PERIPHERALS::StartVibration(PERIPHERALS::VIBRATION_SQUARE, id + 1, magnitudes[id], 0, 20, 0, 90, 0, 0,
                                    0);
    }
    const auto before = device.SentTo(HAPTIC_KIND::SQUARE);
    ASSERT_EQ(before.size(), 4u);
    // The second vibration, at 0.3, is the weakest of the four, and the calls are in the order of
    // the starts.
    const int weakestEffect = before[1].effect;

    const double fifth = GetParam();
    g_now += 0.2;
    PERIPHERALS::StartVibration(PERIPHERALS::VIBRATION_SQUARE, 5, fifth, 0, 20, 0, 90, 0, 0, 0);
    const auto after = device.SentTo(HAPTIC_KIND::SQUARE);
    // 0.2 is weaker than every slot, so nothing is sent for it and the four running vibrations
    // stay as they are.
    if (fifth < 0.3) {
        EXPECT_EQ(after.size(), 4u);
        return;
    }
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after.back().effect, weakestEffect);
    EXPECT_EQ(after.back().parameters.periodicMagnitude, static_cast<std::uint32_t>(fifth * 10000));
    // Frequency 20 gives a period of 1 / 20 s, 50000 microseconds, and 90 degrees becomes 9000
    // hundredths of a degree.
    EXPECT_EQ(after.back().parameters.period, 50000u);
    EXPECT_EQ(after.back().parameters.direction[0], 9000);
}

// One value below the weakest slot's 0.3, one equal to it and one above; the equal one must win
// the slot.
INSTANTIATE_TEST_SUITE_P(Strengths, ForceFeedbackVibrations, ::testing::Values(0.2, 0.3, 0.45));

TEST_F(ForceFeedback, VibrationChangesAreThrottled) {
    input_test::RECORDING_HAPTIC_DEVICE& device = StartWith("Force Stick");
    PERIPHERALS::StartVibration(PERIPHERALS::VIBRATION_SINE, 9, 0.5, 0, 10, 0, 0, 0, 0, 0);
    ASSERT_EQ(device.SentTo(HAPTIC_KIND::SINE).size(), 1u);

    // Both changes come within 0.04 s of the first send, so they are held back, and a poll at that
    // moment does not send them either.
    g_now += 0.02;
    PERIPHERALS::StartVibration(PERIPHERALS::VIBRATION_SINE, 9, 0.8, 0, 10, 0, 0, 0, 0, 0);
    g_now += 0.02;
    PERIPHERALS::StartVibration(PERIPHERALS::VIBRATION_SINE, 9, 0.9, 0, 10, 0, 0, 0, 0, 0);
    PERIPHERALS::Poll();
    EXPECT_EQ(device.SentTo(HAPTIC_KIND::SINE).size(), 1u);

    g_now += 0.1;
    PERIPHERALS::Poll();
    const auto sent = device.SentTo(HAPTIC_KIND::SINE);
    // At 0.14 s the poll sends one update with the latest strength, 0.9; the 0.8 in between never
    // reaches the device.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].parameters.periodicMagnitude, 9000u);

    // Stopping fades out; types without effects take nothing.
    g_now += 0.2;
    PERIPHERALS::StopVibration(PERIPHERALS::VIBRATION_SINE, 9, 0.05);
    // Stopping sends the effect once more with magnitude 0.
    EXPECT_EQ(device.SentTo(HAPTIC_KIND::SINE).back().parameters.periodicMagnitude, 0u);
    const std::size_t calls = device.sent.size();
    g_now += 0.2;
    // A triangle has no slot on this device. The call still returns 1, so the result does not tell
    // whether anything is played.
    EXPECT_EQ(PERIPHERALS::StartVibration(PERIPHERALS::VIBRATION_TRIANGLE, 1, 1, 0, 10, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(device.sent.size(), calls);

    PERIPHERALS::g_ForceFeedbackEnabled = 0;
    EXPECT_EQ(PERIPHERALS::StartVibration(PERIPHERALS::VIBRATION_SINE, 9, 0.5, 0, 10, 0, 0, 0, 0, 0), 0);
    // The switch is global and would silence the tests that run after this one if it stayed off.
    PERIPHERALS::g_ForceFeedbackEnabled = 1;
}

TEST_F(ForceFeedback, ActivationTakesTheDeviceAgainAndRestartsVibrations) {
    input_test::RECORDING_HAPTIC_DEVICE& device = StartWith("Force Stick");
    g_now += 0.2;
    PERIPHERALS::StartVibration(PERIPHERALS::VIBRATION_SAWTOOTH_UP, 3, 0.4, 0, 5, 0, 0, 0.5, 0, 0);
    const std::size_t springs = device.SentTo(HAPTIC_KIND::SPRING).size();

    int passOn = 1;
    // A wParam of 0 in WM_ACTIVATE means the window is being deactivated. The handler leaves
    // passOn at 1, so others still get the message.
    WINDOW_MESSAGE message{APPLICATION::GetMainWindow(), WINDOW_MESSAGES::WM_ACTIVATE, 0, 0};
    APPLICATION::DispatchWindowMessage(passOn, message);
    EXPECT_EQ(passOn, 1);
    EXPECT_EQ(device.unacquired, 2);  // once at set-up (auto-centre off), once now

    // While the application is inactive nothing is polled.
    APPLICATION::SetActive(0);
    PERIPHERALS::AddForceStep(0.5, 0.5, 0.1);
    PERIPHERALS::Poll();
    // The step was added, but the poll returned without sending it, so the device has had no
    // constant force at all.
    EXPECT_TRUE(device.SentTo(HAPTIC_KIND::CONSTANT).empty());
    APPLICATION::SetActive(1);

    g_now += 0.2;
    message.wParam = 1;
    APPLICATION::DispatchWindowMessage(passOn, message);
    // Activation sends the spring once more and the running sawtooth a second time at its 0.4,
    // without a new StartVibration.
    EXPECT_EQ(device.SentTo(HAPTIC_KIND::SPRING).size(), springs + 1);
    const auto saws = device.SentTo(HAPTIC_KIND::SAWTOOTH_UP);
    ASSERT_EQ(saws.size(), 2u);
    EXPECT_EQ(saws[1].parameters.periodicMagnitude, 4000u);
    EXPECT_EQ(saws[1].parameters.envelope.attackTime, 0u);  // restarted at full strength
}

TEST_F(ForceFeedback, FireEventPlaysASquareVibration) {
    input_test::RECORDING_HAPTIC_DEVICE& device = StartWith("Force Stick");
    g_now += 0.2;
    FF_FIRE fire{1};
    // The event alone starts the vibration, through a subscriber; no StartVibration is called
    // here.
    subscriber2<FF_FIRE>::Send(fire);
    const auto sent = device.SentTo(HAPTIC_KIND::SQUARE);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameters.periodicMagnitude, 5000u);
    // A period of 100000 microseconds is ten pulses a second; the direction below is 15 degrees
    // and the attack 5 ms.
    EXPECT_EQ(sent[0].parameters.period, 100000u);
    EXPECT_EQ(sent[0].parameters.direction[0], 1500);
    EXPECT_EQ(sent[0].parameters.envelope.attackTime, 5000u);
    EXPECT_EQ(sent[0].parameters.duration, platform::kHapticInfinite);
}

}  // namespace
