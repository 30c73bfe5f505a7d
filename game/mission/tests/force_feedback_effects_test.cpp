#include "mission/player/force_feedback_effects.h"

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
    void AddForceImpulse(const POINT*, int count, int group) override {
        calls.push_back("impulse " + std::to_string(group) + " " + std::to_string(count));
    }
    void StopForceImpulse(int group) override { calls.push_back("stop impulse " + std::to_string(group)); }
    void SetCentringSpring(double a, double e, double ac, double ec) override {
        calls.push_back("spring " + Text(a) + " " + Text(e) + " " + Text(ac) + " " + Text(ec));
    }
    void ResetForces() override { calls.push_back("reset"); }
    bool Present() override { return present; }

    static std::string Text(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    std::vector<std::string> calls;
    bool present = true;
};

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
        EXPECT_EQ(effects.UpdateForceFeedback(&plane), 1) << c.what;
        EXPECT_EQ(device.calls, c.calls) << c.what;
    }
}

TEST(ForceFeedbackEffectsTest, NothingRunsWithoutAPlaneADeviceOrTwentyTicks) {
    RECORDING_DEVICE device;
    FORCE_FEEDBACK_EFFECTS effects(&device);
    FORCE_FEEDBACK_PLANE plane = Flying();
    plane.buffetFlag1 = true;
    plane.flightModelTicks = 19;
    EXPECT_EQ(effects.UpdateForceFeedback(&plane), 0);
    EXPECT_EQ(effects.UpdateForceFeedback(nullptr), 0);
    FORCE_FEEDBACK_EFFECTS without(nullptr);
    plane.flightModelTicks = 20;
    EXPECT_EQ(without.UpdateForceFeedback(&plane), 0);
    device.present = false;  // a joystick without force feedback
    EXPECT_EQ(effects.UpdateForceFeedback(&plane), 0);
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
    effects.UpdateForceFeedback(&plane);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"start 1 3 0.95 15", "spring 0 0 0 0"}));
    EXPECT_EQ(plane.aileronTrim, 0.0f);
    EXPECT_EQ(plane.elevatorReturnRate, 0.0f);
}

TEST(ForceFeedbackEffectsTest, TheEngineVibrationRestartsOnAWholeUnitOfChange) {
    RECORDING_DEVICE device;
    FORCE_FEEDBACK_EFFECTS effects(&device);
    effects.SetEngineVibration(true, 100.0f, 0);
    effects.SetEngineVibration(true, 100.9f, 0);
    effects.SetEngineVibration(true, 101.0f, 0);
    effects.SetEngineVibration(true, 101.0f, 1);
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{"start 0 0 0.25 17", "start 0 0 0.25 17.15", "start 0 0 0.5 17.15"}));
}

// The buffet shares the engine's slot: starting it replaces the engine's
// parameters, stopping it stops the slot.
TEST(ForceFeedbackEffectsTest, SlotsAreSharedAndStopsNeedARunningEffect) {
    RECORDING_DEVICE device;
    FORCE_FEEDBACK_EFFECTS effects(&device);
    effects.SetGunVibration1(false);
    effects.SetEngineVibration(true, 0.0f, 0);
    effects.SetBuffetVibration(true);
    effects.SetBuffetVibration(false);
    effects.SetBuffetVibration(false);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"start 0 0 0.25 2", "start 0 0 0.4 8", "stop 0 0"}));
    device.calls.clear();
    effects.SetGunVibration2(true);
    effects.StopAllForceEffects();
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
    effects.SetEnabled(true);
    effects.GearBumpUp();
    effects.FlapBumpExtend();
    EXPECT_EQ(device.calls, (std::vector<std::string>{"stop impulse 1", "impulse 1 5", "impulse 0 3"}));
}

}  // namespace
