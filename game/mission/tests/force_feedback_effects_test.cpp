/*
 * Checks which force feedback effects reach the stick, using a device that writes each call down
 * as a line of text. The effects object turns the state of a plane into device calls and remembers
 * what runs and what was last sent, so repeated input stays silent. The events object sits on top
 * of it, compares the plane with the frame before and starts or stops effects on the changes. Most
 * checks therefore set up a first frame, clear the record and then look only at the calls of the
 * next step. The order of the calls is part of what is expected.
 */
#include "mission/player/force_feedback_effects.h"

#include "mission/player/force_feedback_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace MISSION_LOOP;

// Records each call as a line: "start k id p1", "stop k id", "impulse group n",
// "spring a e ac ec", "silence", "reset".
class RECORDING_DEVICE : public FORCE_FEEDBACK_DEVICE {
public:
    void StartVibration(int kind, int id, const double (&p)[8]) override {
        calls.push_back("start " + std::to_string(kind) + " " + std::to_string(id) + " " + Text(p[0]) + " " +
                        Text(p[2]));
    }
    void StopVibration(int kind, int id, double) override {
        calls.push_back("stop " + std::to_string(kind) + " " + std::to_string(id));
    }
    void SilenceVibrations() override { calls.push_back("silence"); }
    void AddForceImpulse(const POINT* points, int count, int group) override {
        calls.push_back("impulse " + std::to_string(group) + " " + std::to_string(count));
        // Reads the first point without looking at the count, so an impulse must have at least one
        // point.
        impulseY.push_back(points[0].y);
    }
    void StopForceImpulse(int group) override { calls.push_back("stop impulse " + std::to_string(group)); }
    void SetCentringSpring(double a, double e, double ac, double ec) override {
        calls.push_back("spring " + Text(a) + " " + Text(e) + " " + Text(ac) + " " + Text(ec));
    }
    void ResetForces() override { calls.push_back("reset"); }
    bool Present() override { return present; }

    static std::string Text(double v) {
        char text[32];
        // The short format drops trailing zeros and keeps six digits, so a float such as 0.4f
        // reads 0.4 and can be compared as text.
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    std::vector<std::string> calls;
    std::vector<double> impulseY;  // each envelope's first stick force in pitch
    bool present = true;
};

// A plane in the air that starts no effect by itself, so that each test changes only what it is
// about. Twenty ticks is the lowest count at which the update runs.
FORCE_FEEDBACK_PLANE Flying() {
    FORCE_FEEDBACK_PLANE plane;
    plane.flightModelTicks = 20;
    plane.speedLimit = 200.0f;
    plane.flightState = 1;
    return plane;
}

TEST(ForceFeedbackEffectsTest, TheFramesUpdateStartsEffectsOnlyPastTheirThresholds) {
    struct CASE {
        const char* what;
        void (*set)(FORCE_FEEDBACK_PLANE&);
        std::vector<std::string> calls;
    } cases[] = {
        {"the second buffet flag at exactly 2 degrees",
         [](FORCE_FEEDBACK_PLANE& p) { p.buffetFlag2 = true, p.flowAngle1 = 0.034906585f; },
         {}},
        {"the second buffet flag past 2 degrees",
         [](FORCE_FEEDBACK_PLANE& p) { p.buffetFlag2 = true, p.flowAngle1 = 0.035f; },
         {"start 0 0 0.4 8"}},
        {"the first buffet flag", [](FORCE_FEEDBACK_PLANE& p) { p.buffetFlag1 = true; }, {"start 0 0 0.4 8"}},
        {"exactly 0.95 of the speed limit",
         [](FORCE_FEEDBACK_PLANE& p) { p.trueAirspeed = 0.95f * 200.0f; },
         {}},
        {"past 0.95 of the speed limit",
         [](FORCE_FEEDBACK_PLANE& p) { p.trueAirspeed = 191.0f; },
         {"start 0 0 0.5 15"}},
        {"a trim change of 0.004", [](FORCE_FEEDBACK_PLANE& p) { p.aileronTrim = 0.004f; }, {}},
        {"a trim change of 0.0041",
         [](FORCE_FEEDBACK_PLANE& p) { p.elevatorTrim = 0.0041f; },
         {"spring 0 0 0 0.0041"}},
        {"a return rate change past 0.01",
         [](FORCE_FEEDBACK_PLANE& p) { p.aileronReturnRate = 0.5f; },
         {"spring 0.5 0 0 0"}},
        {"a crash",
         [](FORCE_FEEDBACK_PLANE& p) { p.flightState = 4, p.aileronTrim = 0.3f; },
         {"start 1 3 0.95 15", "spring 0 0 0 0"}},
    };
    for (const CASE& c : cases) {
        RECORDING_DEVICE device;
        FORCE_FEEDBACK_EFFECTS effects(&device);
        FORCE_FEEDBACK_PLANE plane = Flying();
        c.set(plane);
        // The answer 1 means that the update ran, even in the rows where no effect started.
        EXPECT_EQ(effects.UpdateForceFeedback(&plane), 1) << c.what;
        EXPECT_EQ(device.calls, c.calls) << c.what;
    }
}

TEST(ForceFeedbackEffectsTest, NothingRunsWithoutAPlaneADeviceOrTwentyTicks) {
    RECORDING_DEVICE device;
    FORCE_FEEDBACK_EFFECTS effects(&device);
    FORCE_FEEDBACK_PLANE plane = Flying();
    plane.buffetFlag1 = true;
    // With the buffet flag set, a buffet would start at 20 ticks, so the empty record below is due
    // to the conditions and not to a quiet plane.
    plane.flightModelTicks = 19;
    EXPECT_EQ(effects.UpdateForceFeedback(&plane), 0);
    EXPECT_EQ(effects.UpdateForceFeedback(nullptr), 0);
    FORCE_FEEDBACK_EFFECTS without(nullptr);
    plane.flightModelTicks = 20;
    EXPECT_EQ(without.UpdateForceFeedback(&plane), 0);
    device.present = false;  // a joystick without force feedback
    EXPECT_EQ(effects.UpdateForceFeedback(&plane), 0);
    // A missing device differs from effects that are switched off: there the update runs and the
    // flag is kept. Here the flag stays down, so the buffet can still start once a device is
    // present.
    EXPECT_FALSE(effects.Buffet()) << "the buffet state waits for a device";
    EXPECT_TRUE(device.calls.empty());
}

TEST(ForceFeedbackEffectsTest, TheCrashJoltsOnceAndZeroesTheTrims) {
    RECORDING_DEVICE device;
    FORCE_FEEDBACK_EFFECTS effects(&device);
    FORCE_FEEDBACK_PLANE plane = Flying();
    plane.flightState = 5;
    plane.aileronTrim = 0.2f;
    plane.elevatorReturnRate = 0.7f;
    effects.UpdateForceFeedback(&plane);
    // The second update sees the same crashed plane and must add no call.
    effects.UpdateForceFeedback(&plane);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"start 1 3 0.95 15", "spring 0 0 0 0"}));
    // The update writes the zeros back into the caller's plane, not only into what it sends.
    EXPECT_EQ(plane.aileronTrim, 0.0f);
    EXPECT_EQ(plane.elevatorReturnRate, 0.0f);
}

TEST(ForceFeedbackEffectsTest, TheEngineVibrationRestartsOnAWholeUnitOfChange) {
    RECORDING_DEVICE device;
    FORCE_FEEDBACK_EFFECTS effects(&device);
    effects.SetEngineVibration(true, 100.0f, 0);
    // The change is measured from 100, the value last sent, so 100.9 starts nothing. At 101.0 the
    // difference is a whole unit, although it is only 0.1 from the call before.
    effects.SetEngineVibration(true, 100.9f, 0);
    effects.SetEngineVibration(true, 101.0f, 0);
    effects.SetEngineVibration(true, 101.0f, 1);
    // The third parameter is 2 plus 0.15 for each unit: 100 gives 17 and 101 gives 17.15. The last
    // call changes only the level, which raises the strength from 0.25 to 0.5 and is enough for a
    // restart.
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{"start 0 0 0.25 17", "start 0 0 0.25 17.15", "start 0 0 0.5 17.15"}));
}

// The buffet shares the engine's slot: starting it replaces the engine's
// parameters, stopping it stops the slot.
TEST(ForceFeedbackEffectsTest, SlotsAreSharedAndStopsNeedARunningEffect) {
    RECORDING_DEVICE device;
    FORCE_FEEDBACK_EFFECTS effects(&device);
    // Nothing runs yet, so this stop must not reach the device.
    effects.SetGunVibration1(false);
    effects.SetEngineVibration(true, 0.0f, 0);
    effects.SetBuffetVibration(true);
    effects.SetBuffetVibration(false);
    effects.SetBuffetVibration(false);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"start 0 0 0.25 2", "start 0 0 0.4 8", "stop 0 0"}));
    device.calls.clear();
    effects.SetGunVibration2(true);
    effects.StopAllForceEffects();
    // The engine's flag outlived the buffet's stop of their common slot, so the slot is stopped
    // once more here. The gun's slot is stopped too, before the general silence and reset.
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{"start 1 0 0.25 10", "stop 1 0", "stop 0 0", "silence", "reset"}));
    EXPECT_FALSE(effects.EngineVibration());
}

// Switched off the effects are not played, yet their flags follow the game.
TEST(ForceFeedbackEffectsTest, SwitchedOffTheFlagsAreKeptButNothingPlays) {
    RECORDING_DEVICE device;
    FORCE_FEEDBACK_EFFECTS effects(&device);
    effects.SetEnabled(false);
    FORCE_FEEDBACK_PLANE plane = Flying();
    plane.buffetFlag1 = true;
    EXPECT_EQ(effects.UpdateForceFeedback(&plane), 1);
    EXPECT_TRUE(effects.Buffet());
    effects.GearBumpDown();
    effects.HitImpulse(0.5f, 90.0f);
    EXPECT_TRUE(device.calls.empty());
    // Switching on again does not start the buffet whose flag was kept; the record holds only the
    // two bumps that follow.
    effects.SetEnabled(true);
    effects.GearBumpUp();
    effects.FlapBumpExtend();
    // The gear's jolt has five points in group 1, and that group is stopped before it. The flaps'
    // jolt has three points in group 0 and goes out without a stop.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"stop impulse 1", "impulse 1 5", "impulse 0 3"}));
}

// The events follow the player's plane frame by frame.
class ForceFeedbackEventsTest : public ::testing::Test {
protected:
    // Follows the plane one frame and answers the device's calls of it.
    std::vector<std::string> Frame() {
        device_.calls.clear();
        events_.Follow(&plane_);
        return device_.calls;
    }
    static std::vector<std::string> None() { return {}; }

    RECORDING_DEVICE device_;
    FORCE_FEEDBACK_EFFECTS effects_{&device_};
    FORCE_FEEDBACK_EVENTS events_{effects_};
    FORCE_FEEDBACK_EVENT_STATE plane_;
};

// The spring is set without strength round the trims when the plane starts,
// tightened by the frame's update, and let go when the plane leaves.
TEST_F(ForceFeedbackEventsTest, TheSpringIsSetAtTheStartAndLetGoAtTheRemoval) {
    plane_.flightState = 1;
    plane_.aileronTrim = 0.1f;
    plane_.elevatorTrim = -0.25f;
    // The aileron's trim of 0.1 goes out as 0.11, while the elevator's goes out as it is. Both
    // return rates are zero, so the spring has a centre but no pull.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"spring 0 0 0.11 -0.25"}));
    EXPECT_EQ(Frame(), None());
    FORCE_FEEDBACK_PLANE flying = Flying();
    flying.aileronTrim = 0.1f;
    flying.elevatorTrim = -0.25f;
    device_.calls.clear();
    // The events and this update share one effects object, and with it the values last sent.
    // Without that the spring would go out a second time here.
    effects_.UpdateForceFeedback(&flying);
    EXPECT_TRUE(device_.calls.empty()) << "the trims are those already sent";
    flying.elevatorReturnRate = 0.5f;
    effects_.UpdateForceFeedback(&flying);
    EXPECT_EQ(device_.calls, (std::vector<std::string>{"spring 0 0.5 0.11 -0.25"}));

    // Starts a gun vibration so that the removal has a running effect to stop.
    plane_.gunBits = plane_.firedGunMask = 2u;
    plane_.gunsActive = true;
    Frame();
    device_.calls.clear();
    events_.Follow(nullptr);
    EXPECT_EQ(device_.calls, (std::vector<std::string>{"stop 1 0", "silence", "reset", "spring 0 0 0 0"}));
    device_.calls.clear();
    events_.Follow(nullptr);
    EXPECT_TRUE(device_.calls.empty()) << "only a plane that was there is let go";
}

// Sound bit 1 drives gun vibration 3, bit 2 vibration 2, bits 4 and 8
// vibration 1 and bit 16 (the cannon's burst) the recoil; releasing the
// trigger (no bits, no fired guns, nothing active) stops the vibration.
TEST_F(ForceFeedbackEventsTest, TheGunsSoundBitsStartAndStopTheirVibrations) {
    struct CASE {
        std::uint32_t bits;
        std::vector<std::string> start, stop;
    };
    const CASE cases[] = {
        {1u, {"start 1 1 0.15 14"}, {"stop 1 1"}},
        {2u, {"start 1 0 0.25 10"}, {"stop 1 0"}},
        {4u, {"start 2 0 0.5 7"}, {"stop 2 0"}},
        {8u, {"start 2 0 0.5 7"}, {"stop 2 0"}},
        {16u, {"impulse 0 2"}, {}},
        {2u | 16u, {"start 1 0 0.25 10", "impulse 0 2"}, {"stop 1 0"}},
    };
    for (const CASE& c : cases) {
        RECORDING_DEVICE device;
        FORCE_FEEDBACK_EFFECTS effects(&device);
        FORCE_FEEDBACK_EVENTS events(effects);
        FORCE_FEEDBACK_EVENT_STATE plane;
        plane.flightState = 1;
        // The first frame makes the plane known and sets its spring; clearing the record
        // afterwards leaves only the guns' calls.
        events.Follow(&plane);
        device.calls.clear();
        plane.gunBits = plane.firedGunMask = c.bits;
        plane.gunsActive = true;
        events.Follow(&plane);
        EXPECT_EQ(device.calls, c.start) << c.bits;
        device.calls.clear();
        // The bits are unchanged, so neither a vibration nor the recoil is sent again. The recoil
        // comes when its bit appears, not in every frame that it stays set.
        events.Follow(&plane);
        EXPECT_TRUE(device.calls.empty()) << "firing on: " << c.bits;
        plane.gunBits = plane.firedGunMask = 0;
        plane.gunsActive = false;
        events.Follow(&plane);
        EXPECT_EQ(device.calls, c.stop) << c.bits;
    }
}

// Bits 4 and 8 share one vibration: it runs while either is set.
TEST_F(ForceFeedbackEventsTest, TheSharedVibrationRunsWhileEitherOfItsBitsIsSet) {
    plane_.flightState = 1;
    Frame();
    plane_.gunsActive = true;
    plane_.gunBits = plane_.firedGunMask = 4u;
    EXPECT_EQ(Frame(), (std::vector<std::string>{"start 2 0 0.5 7"}));
    plane_.gunBits = 4u | 8u;
    EXPECT_EQ(Frame(), None());
    plane_.gunBits = 8u;
    EXPECT_EQ(Frame(), None());
    // The mask of fired guns still holds 4, so it is the sound bits that decide here. The new
    // vibration starts before the shared one stops.
    plane_.gunBits = 1u;
    EXPECT_EQ(Frame(), (std::vector<std::string>{"start 1 1 0.15 14", "stop 2 0"}));
}

// Touchdown kicks the stick, take-off stops the ground rumble and moves the
// stick in pitch (back for a nose leg, forward for a tail wheel), a crash or
// a stop ends everything and shakes.
TEST_F(ForceFeedbackEventsTest, FlightStateChangesKickRumbleAndShake) {
    struct CASE {
        int from, to;
        bool noseLeg;
        std::vector<std::string> calls;
        double impulseY;  // the envelope's first pitch force, 0 without one
    };
    const CASE cases[] = {
        {1, 0, false, {"impulse 0 2"}, 1.98},
        {2, 0, false, {}, 0.0},
        {0, 1, true, {"stop 0 0", "impulse 0 3"}, -0.7},
        {0, 2, false, {"stop 0 0", "impulse 0 3"}, 0.7},
        {1, 4, false, {"silence", "reset", "start 1 3 0.95 15"}, 0.0},
        {0, 3, false, {"stop 0 0", "silence", "reset", "start 1 3 0.95 15"}, 0.0},
    };
    for (const CASE& c : cases) {
        RECORDING_DEVICE device;
        FORCE_FEEDBACK_EFFECTS effects(&device);
        FORCE_FEEDBACK_EVENTS events(effects);
        FORCE_FEEDBACK_EVENT_STATE plane;
        plane.flightState = c.from;
        plane.noseLeg = c.noseLeg;
        // A plane that starts on the ground rolls, so that leaving it has a rumble to stop. One
        // that starts in the air has no wheel speed, so no rumble mixes with the touchdown's kick.
        plane.wheelSpeed = c.from == 0 ? 10.0f : 0.0f;  // rolling: the rumble runs
        events.Follow(&plane);
        device.calls.clear();
        device.impulseY.clear();
        plane.flightState = c.to;
        events.Follow(&plane);
        const std::string what = std::to_string(c.from) + " -> " + std::to_string(c.to);
        EXPECT_EQ(device.calls, c.calls) << what;
        // An expected force of 0 stands for no impulse; the list of calls has already shown that
        // none came.
        if (c.impulseY != 0.0) {
            ASSERT_EQ(device.impulseY.size(), 1u) << what;
            EXPECT_NEAR(device.impulseY[0], c.impulseY, 1e-6) << what;
        }
    }
}

// Rolling on the ground the stick rumbles past 2 m/s, with its speed and
// harder off the runway; standing still or in the water it stops.
TEST_F(ForceFeedbackEventsTest, TheGroundRumbleFollowsTheWheelsAndTheGround) {
    plane_.flightState = 0;
    // Exactly 2 m/s is still too slow to rumble.
    plane_.wheelSpeed = 2.0f;
    Frame();
    EXPECT_FALSE(effects_.EngineVibration());
    plane_.wheelSpeed = 10.0f;
    plane_.roughGround = true;
    // The rumble uses the engine's vibration: 10 m/s gives 2 + 10 * 0.15 = 3.5. The rough ground
    // doubles the strength, and leaving it restarts the effect at the same speed.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"start 0 0 0.5 3.5"}));
    plane_.roughGround = false;
    EXPECT_EQ(Frame(), (std::vector<std::string>{"start 0 0 0.25 3.5"}));
    plane_.wheelSpeed = 1.0f;
    EXPECT_EQ(Frame(), (std::vector<std::string>{"stop 0 0"}));
    plane_.wheelSpeed = 10.0f;
    // Starts the rumble again, as the slow roll has just stopped it and the last check needs one
    // that runs.
    Frame();
    plane_.flightState = 3;
    plane_.inWater = true;
    Frame();
    EXPECT_FALSE(effects_.EngineVibration());
}

}  // namespace
