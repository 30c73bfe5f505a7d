/*
 * Drives a tank through the task that takes the player's keys. The fixture pushes that task onto a
 * fresh tank, RaiseDriveKey stores a key's input in it, and RunTankTask then spends the input for
 * one frame on throttle, steering or traverse. The last test pushes a goto task on top, which
 * detaches the player's task from the tank and from the keys.
 */
#include "units/tanks/tank_uzer.h"

#include <gtest/gtest.h>

#include <string>

#include "ai/ground/marker_units.h"
#include "units/tanks/tank_tasks.h"
#include "units/tests/tank_fixture.h"

namespace {

using namespace AI;

class TankUzer : public AI_TANK_TESTING::TANK_FIXTURE {
protected:
    void SetUp() override {
        TANK_FIXTURE::SetUp();
        tank = Tank(0, 0);
        ASSERT_EQ(TANKTASKUZERFACTORY::Instance().PushTask(tank.get(), nullptr), 0);
        uzer = TANKTASKUZERFACTORY::Instance().Task();
    }
    void TearDown() override {
        // The tank must go while the fixture it was made from is still set up.
        tank.reset();
        TANK_FIXTURE::TearDown();
    }
    std::unique_ptr<TANK> tank;
    TANKTASKUZER* uzer = nullptr;
};

TEST_F(TankUzer, ForwardRaisesTheThrottleByItsStepUpToOneAndReleaseKeepsIt) {
    ASSERT_EQ(tank->TopTask(), uzer);
    // Steps of 0.3 give 0.3, 0.6 and 0.9; the fourth would give 1.2 and is held at 1.0, where the
    // fifth leaves it.
    const float expected[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f};
    for (float e : expected) {
        RaiseDriveKey(0, 0.3f);
        RunTankTask(*tank);
        EXPECT_NEAR(tank->throttle, e, 0.0001f);
    }
    RunTankTask(*tank);  // no key: the throttle stays
    EXPECT_NEAR(tank->throttle, 1.0f, 0.0001f);
    RaiseDriveKey(2, 0.0f);
    RunTankTask(*tank);
    EXPECT_EQ(tank->throttle, 0.0f);

    // A turn key adds its step each frame; without one the steering returns to 0.
    RaiseDriveKey(3, 0.25f);
    RunTankTask(*tank);
    EXPECT_NEAR(tank->steering, 0.25f, 0.0001f);
    RunTankTask(*tank);
    EXPECT_NEAR(tank->steering, 0.0f, 0.0001f);
}

TEST_F(TankUzer, FireTogglesContinuousFireAndAimKeysTurnOnlyInTheirFrames) {
    RaiseDriveKey(9, 0.0f);
    // The fire flag flips as the key arrives, without a task run between, so two presses cancel
    // out.
    EXPECT_TRUE(uzer->fire);
    RaiseDriveKey(9, 0.0f);
    EXPECT_FALSE(uzer->fire);
    RaiseDriveKey(7, 0.02f);
    EXPECT_EQ(uzer->traverseCommand, 1.0f);
    RunTankTask(*tank);
    EXPECT_EQ(uzer->traverseCommand, 0.0f);
}

TEST_F(TankUzer, ATaskPushedOverThePlayersEndsIt) {
    DUMMYUNIT goal;
    goal.position = VECTOR3{0, 300, 0};
    ASSERT_EQ(TANKTASKGOTOFACTORY::Instance().PushTask(tank.get(), &goal), 0);
    EXPECT_EQ(uzer->Tank(), nullptr);
    EXPECT_EQ(tank->TopTask()->Kind(), kTaskKindGoto);
    EXPECT_EQ(tank->TopTask()->Next(), &IdleTask());  // no player task below
    RaiseDriveKey(0, 0.5f);
    EXPECT_EQ(uzer->throttleInput, 0.0f);  // the keys reach it no more
}

}  // namespace
