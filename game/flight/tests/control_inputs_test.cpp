#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

using namespace FLIGHT_TESTING;

// A model that records the levelling calls of the attitude controllers.
class LEVELLING_MODEL : public PLN_PHYS {
public:
    void AutoRoll(float bank) override {
        ++rolls;
        lastBank = bank;
    }
    void AutoPitch() override { ++pitches; }
    void AutoRudder() override { ++rudders; }
    int rolls = 0, pitches = 0, rudders = 0;
    float lastBank = 1.0f;
};

// Each axis's force gradient 0.01 and force limit 5: at a dynamic pressure
// of 1000 the pilot's band reaches L / G = 0.5 either side of neutral.
class ControlInputs : public ::testing::Test {
protected:
    void SetUp() override {
        GAMEDATA::PHYS_DATA_WRITER w = BasicType(1000);
        for (const char* g : {"rollForceGradient", "pitchForceGradient", "yawForceGradient"}) w.Set(g, 0.01);
        for (const char* l : {"rollForceLimit", "pitchForceLimit", "yawForceLimit"}) w.Set(l, 5);
        w.Set("torqueDirection", 1);
        w.Set("tailKind", tailKind_);
        image_ = Image(w);
        data_ = View(image_);
        ASSERT_TRUE(model_.Setup(&data_));
    }

    float Filter(int axis, float command, int commanded = 1) {
        if (axis == 0)
            return model_.FilterRollInput(command, commanded);
        if (axis == 1)
            return model_.FilterPitchInput(command, commanded);
        return model_.FilterYawInput(command, commanded);
    }
    float& Input(int axis) {
        return axis == 0 ? model_.rollInput : (axis == 1 ? model_.pitchInput : model_.yawInput);
    }

    int tailKind_ = 1;
    std::string image_;
    PLN_PHYS_DATA data_;
    LEVELLING_MODEL model_;
};

TEST_F(ControlInputs, CommandsAreSanitisedAndTheFirstMoveHasNoLag) {
    // At rest (no dynamic pressure) the band is the full travel; from a
    // centred stick the move away from neutral takes the axis's blend only.
    struct CASE {
        float command;
        float expected[3];  // roll, pitch (level 2 without the realistic model), yaw (level 2)
    };
    const float inf = std::numeric_limits<float>::infinity();
    const CASE cases[] = {
        {5.0f, {0.4f, 0.5f, 0.6f}},       {1.0f, {0.4f, 0.5f, 0.6f}}, {-5.0f, {-0.4f, -0.5f, -0.6f}},
        {std::nanf(""), {0.f, 0.f, 0.f}}, {-inf, {0.f, 0.f, 0.f}},    {0.04f, {0.04f, 0.04f, 0.04f}},
    };
    for (const CASE& c : cases) {
        for (int axis = 0; axis < 3; ++axis) {
            Input(axis) = 0.0f;
            EXPECT_FLOAT_EQ(Filter(axis, c.command), c.expected[axis]) << c.command << " axis " << axis;
            EXPECT_FLOAT_EQ(Input(axis), c.expected[axis]);
        }
    }
    // The pitch blend follows the model and the level.
    model_.realisticModel = 1;
    model_.pitchInput = 0.0f;
    EXPECT_FLOAT_EQ(model_.FilterPitchInput(1.0f, 1), 0.6f);
    model_.realisticModel = 0;
    model_.level = 0;
    model_.pitchInput = model_.yawInput = 0.0f;
    EXPECT_FLOAT_EQ(model_.FilterPitchInput(1.0f, 1), 0.4f);
    EXPECT_FLOAT_EQ(model_.FilterYawInput(1.0f, 1), 0.5f);
}

TEST_F(ControlInputs, PilotStrengthSetsTheBand) {
    struct CASE {
        int axis;
        float health;
        float halfWidth;
    };
    const CASE cases[] = {
        {0, 100.0f, 0.5f}, {1, 100.0f, 0.5f}, {2, 100.0f, 0.5f}, {0, 50.0f, 0.25f}, {1, 50.0f, 0.25f},
        {2, 50.0f, 0.25f}, {0, 0.0f, 0.005f}, {1, 0.0f, 0.005f}, {2, 0.0f, 0.025f},
    };
    model_.dynamicPressure = 1000.0f;
    for (const CASE& c : cases) {
        for (const float sign : {1.0f, -1.0f}) {
            model_.pilotHealth = c.health;
            Input(c.axis) = 0.0f;
            // Held full over, the stick settles on the band's edge.
            for (int i = 0; i < 300; ++i) Filter(c.axis, sign);
            EXPECT_NEAR(Input(c.axis), sign * c.halfWidth, 1e-6f) << c.axis << " at " << c.health;
        }
    }
    // The band is centred on the neutral position, and the stick force is
    // the gradient times the distance from it.
    model_.pilotHealth = 100.0f;
    model_.rollNeutral = 0.3f;
    for (int i = 0; i < 300; ++i) model_.FilterRollInput(1.0f, 1);
    EXPECT_NEAR(model_.rollInput, 0.8f, 1e-6f);
    EXPECT_NEAR(model_.rollStickForce, 10.0f * 0.5f, 1e-4f);
}

TEST_F(ControlInputs, JammedAxesHoldAndLostSurfacesGiveNothing) {
    const std::uint32_t held[3] = {PLN_STATE::kAileronsJammed, PLN_STATE::kElevatorJammed,
                                   PLN_STATE::kRudderJammed};
    float* const forces[3] = {&model_.rollStickForce, &model_.pitchStickForce, &model_.yawStickForce};
    model_.simulatedLocally = 1;
    model_.stepCount = 100;
    for (int axis = 0; axis < 3; ++axis) {
        model_.stateFlags = held[axis];
        model_.lastCommandStep = 5;
        Input(axis) = 0.3f;
        *forces[axis] = 7.0f;
        EXPECT_FLOAT_EQ(Filter(axis, -1.0f), 0.3f) << axis;
        EXPECT_FLOAT_EQ(Input(axis), 0.3f);
        EXPECT_FLOAT_EQ(*forces[axis], 7.0f);
        EXPECT_EQ(model_.lastCommandStep, 5u);
    }
    // A free axis commanded by the pilot marks the step; an uncommanded call does not.
    model_.stateFlags = 0;
    model_.lastCommandStep = 5;
    model_.FilterPitchInput(0.5f, 0);
    EXPECT_EQ(model_.lastCommandStep, 5u);
    model_.FilterPitchInput(0.5f, 1);
    EXPECT_EQ(model_.lastCommandStep, 100u);

    struct LOST {
        int axis;
        std::uint32_t flags;
        float expected;  // 0 lost, else the undamaged answer
    };
    const LOST cases[] = {
        {0, PLN_STATE::kAileron1Lost | PLN_STATE::kAileron2Lost, 0.0f},
        {0, PLN_STATE::kAileron1Lost, 0.4f},
        {0, PLN_STATE::kAileron2Lost, 0.4f},
        {1, PLN_STATE::kElevatorLost, 0.0f},
        {2, PLN_STATE::kRudderLost, 0.0f},
    };
    for (const LOST& c : cases) {
        model_.stateFlags = c.flags;
        Input(c.axis) = 0.0f;
        EXPECT_FLOAT_EQ(Filter(c.axis, 1.0f), c.expected) << c.flags;
    }
    // A single fin lost takes the rudder with it; the racks' bit 0x1 does not.
    model_.stateFlags = 0;
    model_.lostPartsMask = 0x1;
    model_.yawInput = 0.0f;
    EXPECT_FLOAT_EQ(model_.FilterYawInput(1.0f, 1), 0.6f);
    model_.lostPartsMask = PLN_LOST::kFinCentre;
    EXPECT_FLOAT_EQ(model_.FilterYawInput(1.0f, 1), 0.0f);
}

class TwinFinControls : public ControlInputs {
protected:
    TwinFinControls() { tailKind_ = 2; }
};

TEST_F(TwinFinControls, BothFinsMustGoForTheRudderToGo) {
    struct CASE {
        std::uint32_t lost;
        float expected;
    };
    for (const CASE& c : {CASE{0x1000, 0.6f}, CASE{0x4000, 0.6f}, CASE{0x2000, 0.6f}, CASE{0x5000, 0.0f}}) {
        model_.lostPartsMask = c.lost;
        model_.yawInput = 0.0f;
        EXPECT_FLOAT_EQ(model_.FilterYawInput(1.0f, 1), c.expected) << std::hex << c.lost;
    }
}

TEST_F(ControlInputs, OutOfControlDeflections) {
    struct CASE {
        float leftEnd, rightEnd;
        std::uint8_t realistic;
        float roll, pitch, yaw;
    };
    const CASE cases[] = {
        {-5.1f, 5.1f, 0, -1.0f, 1.0f, 1.0f},  // symmetric: against the propeller's torque
        {-5.1f, 5.1f, 1, 0.5f, 1.0f, 1.0f},   // realistic with stall
        {-5.1f, 2.0f, 0, 1.0f, 1.0f, -1.0f},  // the right wing shortened: towards it
        {-2.0f, 5.1f, 0, -1.0f, 1.0f, 1.0f},  // the left wing shortened
    };
    model_.stateFlags = PLN_STATE::kOutOfControl;
    for (const CASE& c : cases) {
        model_.pendingSectionValues[0] = c.leftEnd;
        model_.pendingSectionValues[1] = c.rightEnd;
        model_.realisticModel = c.realistic;
        EXPECT_FLOAT_EQ(model_.FilterRollInput(0.0f, 1), c.roll) << c.leftEnd << " " << c.rightEnd;
        EXPECT_FLOAT_EQ(model_.FilterPitchInput(-1.0f, 1), c.pitch);
        EXPECT_FLOAT_EQ(model_.FilterYawInput(0.0f, 1), c.yaw);
        EXPECT_FLOAT_EQ(model_.rollNeutral, c.roll);
        EXPECT_FLOAT_EQ(model_.yawNeutral, c.yaw);
        // Received samples give the same deflections and leave the rings alone.
        model_.PushRollSample(0.2f);
        EXPECT_FLOAT_EQ(model_.rollInput, c.roll);
        EXPECT_FLOAT_EQ(model_.rollSamples[31], 0.0f);
    }
    // The reset leaves an out-of-control plane as it is.
    model_.ResetUnheldInputs();
    EXPECT_FLOAT_EQ(model_.pitchInput, 1.0f);
}

TEST_F(ControlInputs, ResetClearsOnlyTheFreeAxes) {
    model_.rollInput = model_.pitchInput = model_.yawInput = 0.5f;
    model_.aileronTrim = model_.elevatorTrim = model_.rudderTrim = 0.2f;
    model_.stateFlags = PLN_STATE::kElevatorJammed;
    model_.simulatedLocally = 1;
    model_.stepCount = 77;
    model_.ResetUnheldInputs();
    EXPECT_EQ(model_.rollInput, 0.0f);
    EXPECT_EQ(model_.aileronTrim, 0.0f);
    EXPECT_EQ(model_.yawInput, 0.0f);
    EXPECT_EQ(model_.rudderTrim, 0.0f);
    EXPECT_EQ(model_.pitchInput, 0.5f);
    EXPECT_EQ(model_.elevatorTrim, 0.2f);
    EXPECT_EQ(model_.lastCommandStep, 77u);
}

TEST_F(ControlInputs, SamplesFillTheRingsInStep) {
    model_.stepCount = 10;
    const float sent[][3] = {{0.1f, 0.2f, 0.3f}, {1.7f, -4.0f, std::nanf("")}};
    for (const auto& s : sent) {
        model_.PushRollSample(s[0]);
        model_.PushPitchSample(s[1]);
        model_.PushYawSample(s[2]);
        model_.PushSampleTime();
        ++model_.stepCount;
    }
    // Out-of-range values are clamped to full travel, no number to 0.
    EXPECT_FLOAT_EQ(model_.rollSamples[30], 0.1f);
    EXPECT_FLOAT_EQ(model_.rollSamples[31], 1.0f);
    EXPECT_FLOAT_EQ(model_.pitchSamples[31], -1.0f);
    EXPECT_FLOAT_EQ(model_.yawSamples[31], 0.0f);
    EXPECT_EQ(model_.sampleSteps[30], 10u);
    EXPECT_EQ(model_.sampleSteps[31], 11u);
    EXPECT_FLOAT_EQ(model_.rollInput, 1.0f);
    // A held axis takes no samples.
    model_.stateFlags = PLN_STATE::kRudderJammed;
    model_.PushYawSample(0.9f);
    EXPECT_FLOAT_EQ(model_.yawSamples[31], 0.0f);
    EXPECT_FLOAT_EQ(model_.yawSamples[30], 0.3f);
}

TEST_F(ControlInputs, SmoothingOfAReplicatedPlane) {
    model_.simulatedLocally = 0;
    // Three stamps: only the interval changes.
    model_.stepCount = 1000;
    model_.sampleSteps[29] = 700;
    model_.sampleSteps[30] = 800;
    model_.sampleSteps[31] = 900;
    model_.flightState = 1;
    model_.rollInput = 0.3f;
    model_.rollSamples[31] = -0.9f;
    model_.SmoothReplicatedInputs();
    EXPECT_EQ(model_.sampleInterval, 100);  // 300 steps over three stamps
    EXPECT_FLOAT_EQ(model_.rollInput, 0.3f);
    EXPECT_EQ(model_.rolls + model_.pitches + model_.rudders, 0);

    // Four stamps, only one of them at most 150 steps old: levelled in
    // flight, left alone in every other state.
    model_.sampleSteps[28] = 600;
    for (const std::int32_t state : {0, 1, 2, 3}) {
        model_.rolls = model_.pitches = model_.rudders = 0;
        model_.flightState = state;
        model_.SmoothReplicatedInputs();
        const int expected = state == 1 ? 1 : 0;
        EXPECT_EQ(model_.rolls, expected) << state;
        EXPECT_EQ(model_.pitches, expected) << state;
        EXPECT_EQ(model_.rudders, expected) << state;
        EXPECT_FLOAT_EQ(model_.rollInput, 0.3f) << state;
    }
    EXPECT_EQ(model_.lastBank, 0.0f);
    // A held axis is not levelled.
    model_.flightState = 1;
    model_.rolls = model_.pitches = model_.rudders = 0;
    model_.stateFlags = PLN_STATE::kElevatorJammed;
    model_.SmoothReplicatedInputs();
    EXPECT_EQ(model_.pitches, 0);
    EXPECT_EQ(model_.rolls, 1);
    // A plane simulated here is never smoothed.
    model_.simulatedLocally = 1;
    model_.sampleInterval = 0;
    model_.SmoothReplicatedInputs();
    EXPECT_EQ(model_.sampleInterval, 0);
}

TEST_F(ControlInputs, SmoothingFollowsFreshSamplesAndDecaysOnTheGround) {
    model_.simulatedLocally = 0;
    model_.stepCount = 1000;
    // Eight fresh stamps five steps apart, each sample 0.5 in roll.
    for (int i = 24; i < 32; ++i) {
        model_.sampleSteps[i] = static_cast<std::uint32_t>(1000 - 5 * (31 - i));
        model_.rollSamples[i] = 0.5f;
    }
    model_.flightState = 1;
    model_.rollInput = 0.0f;
    model_.SmoothReplicatedInputs();
    EXPECT_EQ(model_.sampleInterval, 4);  // 35 / 8
    // Newest sample of age 0 below the interval: the estimate is 0.5, more
    // than 0.32 away, and the input moves 0.3 x 0.02 toward it.
    EXPECT_FLOAT_EQ(model_.rollInput, 0.006f);
    // On the ground the inputs drift to neutral and the brake bleeds off.
    model_.flightState = 0;
    model_.rollInput = 1.0f;
    model_.wheelBrake = 0.5f;
    model_.groundSpeed = 3.0f;
    model_.SmoothReplicatedInputs();
    EXPECT_FLOAT_EQ(model_.rollInput, 0.98f);
    EXPECT_FLOAT_EQ(model_.wheelBrake, 0.4999f);
    model_.stateFlags = PLN_STATE::kGearLeg1Lost;
    model_.SmoothReplicatedInputs();
    EXPECT_FLOAT_EQ(model_.wheelBrake, 0.4999f);
}

TEST_F(ControlInputs, StickStiffness) {
    // Gradient 0.01 and limit 5 on every axis.
    struct CASE {
        float q, aoa, stallTime, tas;
        std::int32_t state;
        float expected;
    };
    const CASE cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, 1, 0.25f},       // at rest: the floor
        {1000.0f, 0.0f, 0.0f, 0.0f, 1, 1.8f},     // (0.2 x 5 + 0.8 x 10) / 5
        {5000.0f, 0.0f, 0.0f, 0.0f, 1, 4.0f},     // held at four times the limit
        {0.0f, 0.0f, 2.0f, 0.0f, 1, 2.25f},       // long in a stall: 4 - 3.5 / 2
        {0.0f, 2.0f, 2.0f, 0.0f, 0, 0.125f},      // reversed flow on the ground: the lower floor
        {10000.0f, 2.0f, 0.0f, 0.0f, 1, 0.525f},  // reversed flow in the air: 0.01 x 105 / 2 x 5, over 5
        {1000.0f, 0.0f, 0.0f, 320.0f, 1, 9.0f / 8.75f},  // Mach 1: the reference is 1.75 x the limit
    };
    for (const CASE& c : cases) {
        model_.dynamicPressure = c.q;
        model_.angleOfAttack = c.aoa;
        model_.stallTime = c.stallTime;
        model_.trueAirspeed = c.tas;
        model_.flightState = c.state;
        model_.rollInput = model_.pitchInput = model_.yawInput = 0.0f;
        EXPECT_NEAR(model_.GetRollStickStiffness(), c.expected, 1e-5f) << c.q << " " << c.aoa;
        EXPECT_NEAR(model_.GetPitchStickStiffness(), c.expected, 1e-5f);
        EXPECT_NEAR(model_.GetYawStickStiffness(), c.expected, 1e-5f);
    }
}

}  // namespace
