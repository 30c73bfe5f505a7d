// "mission_unit" ordering a group of two cargo ships with a go-to of two
// points in the running program: the group sails in column on terrain 1's
// west-coast sea, the leader past its first point toward the second and
// its follower behind it on the leader's track, both afloat on the water.
// In the same run a group of three medium tanks marches 800 m north over
// the program's router: at the end its leader stands at the goal and the
// others closed up behind it in column.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "shell/tests/built_run_folder.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace PROGRAM_SHIP_GROUPS_TEST {

constexpr int kGroupFrameMs = 40;
constexpr int kGroupFrames = 2500;  // 100 s of the fixed clock: a cargo ship gathers way slowly

struct LINE {
    double x = std::nan(""), y = std::nan(""), z = std::nan("");
};

// The numbers of the n-th line beginning with head ("... at (x, y, z)").
LINE PlaceLine(const std::string& output, const std::string& head, int n) {
    std::size_t at = output.find(head);
    for (int i = 0; i < n && at != std::string::npos; ++i) at = output.find(head, at + 1);
    LINE line;
    if (at == std::string::npos)
        return line;
    char* end = nullptr;
    const char* p = output.c_str() + at + head.size();
    line.x = std::strtod(p, &end);
    line.y = std::strtod(end + 1, &end);
    line.z = std::strtod(end + 1, &end);
    return line;
}

LINE ShipLine(const std::string& output, int n) {
    return PlaceLine(output, "Ship: cargo1 at (", n);
}

TEST(ProgramShipGroupsTest, TwoCargoShipsSailTheirPointsInColumnAndThreeTanksMarchToTheirGoal) {
    const TESTING::SCRATCH_FOLDER folder("vexgame-ship-groups");
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    folder.Put("march.cfg",
               "mission_unit \"cargo1-us -3600 -2400 2 goto -3600 -2300 -3300 -1600\"\r\n"
               "mission_unit \"MediumTank 0 0 3 goto 0 800\"\r\n");
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run = APP_TEST::RunProgram(
        VEXGAME_FAKE_PATH, folder.Path(),
        {"-fixedframe=" + std::to_string(kGroupFrameMs), "-framelimit=" + std::to_string(kGroupFrames),
         "-exec=march.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const LINE leader = ShipLine(run.output, 0), follower = ShipLine(run.output, 1);
    ASSERT_FALSE(std::isnan(leader.y) || std::isnan(follower.y)) << run.output;
    EXPECT_GT(leader.y, -2300.0) << "past its first point";
    EXPECT_GT(leader.x, -3600.0) << "turned toward the second";
    EXPECT_LT(follower.y, leader.y - 100.0) << "behind its leader";
    const double dx = leader.x - follower.x, dy = leader.y - follower.y;
    EXPECT_LT(std::sqrt(dx * dx + dy * dy), 600.0) << "closed up in column";
    EXPECT_NEAR(leader.z, 0.0, 0.5) << "on the water";
    EXPECT_NEAR(follower.z, 0.0, 0.5) << "on the water";

    EXPECT_NE(run.output.find("mission_unit: a group of MediumTank marches to (0.0, 800.0): 0"),
              std::string::npos)
        << run.output;
    LINE tanks[3];
    for (int i = 0; i < 3; ++i) {
        tanks[i] = PlaceLine(run.output, "Unit: MediumTank at (", i);
        ASSERT_FALSE(std::isnan(tanks[i].y)) << run.output;
    }
    EXPECT_NE(run.output.find(") arrived hit points 300"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(") driving hit points"), std::string::npos) << "every tank at its place";
    EXPECT_NEAR(tanks[0].x, 0.0, 10.0) << "the leader at the goal";
    EXPECT_NEAR(tanks[0].y, 800.0, 10.0) << "the leader at the goal";
    for (int i = 1; i < 3; ++i) {
        const double gx = tanks[i - 1].x - tanks[i].x, gy = tanks[i - 1].y - tanks[i].y;
        EXPECT_GT(tanks[i - 1].y, tanks[i].y) << "behind the one ahead";
        EXPECT_GT(std::sqrt(gx * gx + gy * gy), 20.0) << i;
        EXPECT_LT(std::sqrt(gx * gx + gy * gy), 45.0) << "closed up at the column's spacing " << i;
    }
}

}  // namespace PROGRAM_SHIP_GROUPS_TEST
