#include "hud/hosts/program_map_centre.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "hud/map_view.h"
#include "hud/tests/map_test_support.h"

namespace {

using ProgramMapCentreTest = MAP_TEST::MAP_FIXTURE;

// The view report reads the in-flight map's view: the centre of its view
// rectangle, rounded, with the map scale; a dialog's or a film's map is
// not the flight's.
TEST_F(ProgramMapCentreTest, TheViewReportReadsTheInFlightMapsCentreAndScale) {
    std::int32_t x = 0, y = 0;
    float scale = 0.0f;
    MAPI::MAP dialog(0, 0);
    MAPI::MAP film(1, 1);
    EXPECT_FALSE(HUD::InFlightMapCentre(x, y, scale));
    MAPI::MAP flight(1, 0);
    flight.x0 = 1000.4f;
    flight.x1 = 3000.0f;
    flight.y0 = -500.0f;
    flight.y1 = 1500.0f;
    const int kept = MAPI::MapState().scale;
    MAPI::MapState().scale = 30000;
    const bool found = HUD::InFlightMapCentre(x, y, scale);
    MAPI::MapState().scale = kept;
    ASSERT_TRUE(found);
    EXPECT_EQ(x, 2000);
    EXPECT_EQ(y, 500);
    EXPECT_EQ(scale, 30000.0f);
}

}  // namespace
