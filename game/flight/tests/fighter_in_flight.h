#pragma once

// FIGHTER1 from the built archive, set up on a chosen level and placed at
// cruise in level flight, for the tests of the trims, the controllers and
// the stall.

#include <gtest/gtest.h>

#include "files/read_file_system.h"
#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"

namespace FLIGHT_TESTING {

class FIGHTER_IN_FLIGHT : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        file_.Load("FIGHTER1");
        ASSERT_NE(file_.Data(), nullptr);
    }
    void TearDown() override {
        file_.Release();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    // Set up on the level (simulated here) and placed at 2,000 m at cruise;
    // another type's data (a patched FIGHTER1) in place of FIGHTER1's.
    void Fly(TEST_PLANE& plane, int level, double altitude = 2000.0, const PLN_PHYS_DATA* data = nullptr) {
        PLN_PHYS_OPTIONS options;
        options.SetDefaults(level);
        plane.ConfigureOptions(level == 2 ? 3 : 2, &options, 1, 1);
        ASSERT_TRUE(plane.Setup(data != nullptr ? data : file_.Data())) << plane.GetErrorText();
        const double position[3] = {0.0, altitude, 0.0};
        ASSERT_EQ(plane.PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false), 1);
    }

    PLN_PHYS_DATA_FILE file_;
};

}  // namespace FLIGHT_TESTING
