// New units in the running program stand clear of those already there:
// a second tank ordered onto the first's spot and a second ship ordered
// onto the first ship's are put where their footprints overlap nothing,
// while the first of each keeps its place (the ground registries' free
// place, searched as the tank and ship types make them).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/tests/built_run_folder.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

struct PLACE {
    float x = NAN, y = NAN;
};

// The places of the mission-end lines starting with the head, in order.
std::vector<PLACE> Places(const std::string& output, const std::string& head) {
    std::vector<PLACE> places;
    for (std::size_t at = output.find(head); at != std::string::npos; at = output.find(head, at + 1)) {
        PLACE p;
        if (std::sscanf(output.c_str() + at + head.size(), "%f, %f", &p.x, &p.y) == 2)
            places.push_back(p);
    }
    return places;
}

TEST(ProgramFreePlaceTest, ASecondTankAndShipOrderedOntoTheFirstsSpotStandClear) {
    const TESTING::SCRATCH_FOLDER folder("vexgame-free-place");
    setenv("ALSOFT_DRIVERS", "null", 0);
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    folder.Put("units.cfg",
               "mission_unit \"AntiAircraftTank 50 0\"\r\n"
               "mission_unit \"AntiAircraftTank 50 0\"\r\n"
               "mission_unit \"cargo1 -3600 -2000\"\r\n"
               "mission_unit \"cargo1 -3600 -2000\"\r\n");
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    const APP_TEST::RUN run =
        APP_TEST::RunProgram(VEXGAME_FAKE_PATH, folder.Path(),
                             {"-fixedframe=40", "-framelimit=10", "-exec=units.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_DEBUG_LOG");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Tanks as wide and long as their model's box, ships as their hull: the
    // second is out of the first's box grown by its own half diagonal and
    // 2 m, so on one axis they lie farther apart than both half extents and
    // 2 m.
    float width = 0, length = 0;
    const std::size_t box = run.output.find("Tank footprint: AntiAircraftTank ");
    ASSERT_NE(box, std::string::npos) << "the type's model gives its box";
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + box, "Tank footprint: AntiAircraftTank %f x %f", &width, &length),
        2);
    EXPECT_GT(length, width);
    const std::vector<PLACE> tanks = Places(run.output, "Unit: AntiAircraftTank at (");
    ASSERT_EQ(tanks.size(), 2u) << run.output;
    EXPECT_EQ(tanks[0].x, 50.0f);
    EXPECT_EQ(tanks[0].y, 0.0f);
    EXPECT_TRUE(std::fabs(tanks[1].x - 50.0f) >= width + 2.0f || std::fabs(tanks[1].y) >= length + 2.0f)
        << tanks[1].x << ", " << tanks[1].y;
    const std::vector<PLACE> ships = Places(run.output, "Ship: cargo1 at (");
    ASSERT_EQ(ships.size(), 2u) << run.output;
    EXPECT_EQ(ships[0].x, -3600.0f);
    EXPECT_EQ(ships[0].y, -2000.0f);
    EXPECT_GT(std::hypot(ships[1].x - ships[0].x, ships[1].y - ships[0].y), 2.0f) << "pushed clear";
}

}  // namespace
