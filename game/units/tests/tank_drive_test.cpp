/*
 * Checks the tank's drive law without a world: the speed and heading formulas by their values,
 * then DriveTo on a plain view of a tank.
 */
#include "units/tanks/tank_drive.h"

#include <gtest/gtest.h>

namespace {

using namespace AI;

TEST(TankDriveTest, TheSpeedGoalFallsAsTheGoalNears) {
    EXPECT_FLOAT_EQ(DriveSpeedGoal(10), 1.0f);
    EXPECT_NEAR(DriveSpeedGoal(5), 0.238f, 0.0005f);
    EXPECT_FLOAT_EQ(DriveSpeedGoal(20), 1.5f);
    EXPECT_FLOAT_EQ(DriveSpeedGoal(15), 1.5f);
    EXPECT_FLOAT_EQ(DriveSpeedGoal(7), 0.7f);
}

TEST(TankDriveTest, AGoalStraightBehindTurnsTheTankWhileItBacks) {
    // 1.707 squared plus 2 is 4.914, the size of the error dead astern; the sign picks the side.
    const float behind = -(0.707f + 1) * (0.707f + 1) - 2;
    EXPECT_FLOAT_EQ(DriveHeadingError(-1, -0.0f), -behind) << "m 0 counts as the right";
    EXPECT_FLOAT_EQ(DriveHeadingError(-1, -0.001f), behind);

    TANK_DRIVE drive;
    TANK_DRIVE_VIEW tank;  // at the origin facing +y
    // The first call picks the mode; throttle and steering are checked after the second.
    EXPECT_FALSE(DriveTo(drive, tank, 0, -100, 5));
    EXPECT_EQ(drive.mode, 3);
    EXPECT_FALSE(DriveTo(drive, tank, 0, -100, 5));
    EXPECT_LT(drive.throttle, 0) << "backing off";
    EXPECT_NE(drive.steering, 0) << "turning";
}

TEST(TankDriveTest, AGoalAheadIsDrivenToAndArrivalStops) {
    TANK_DRIVE drive;
    TANK_DRIVE_VIEW tank;
    EXPECT_FALSE(DriveTo(drive, tank, 0, 300, 5));
    EXPECT_EQ(drive.mode, 1);
    EXPECT_GT(drive.throttle, 0);
    EXPECT_FLOAT_EQ(drive.steering, 0);
    EXPECT_FALSE(DriveTo(drive, tank, 30, 300, 5));
    EXPECT_GT(drive.steering, 0) << "a goal to the right turns clockwise";
    // 4 m is within the radius of 5.
    EXPECT_TRUE(DriveTo(drive, tank, 0, 4, 5));
    EXPECT_EQ(drive.throttle, 0);
    EXPECT_EQ(drive.steering, 0);
}

}  // namespace
