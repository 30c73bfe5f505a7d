// A mission set back to its start: the planes it made leave the world, each
// reported as removed; the player's plane stays for the next flight.

#include <gtest/gtest.h>

#include <vector>

#include "planes/core/player_plane.h"
#include "planes/tests/player_plane_fixture.h"
#include "sortie/flight/flight_planes.h"

namespace {

class FlightTicksReset : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {};

TEST_F(FlightTicksReset, OnlyThePlayersPlaneOutlivesTheMissionsReset) {
    PLANES::PLAYER_PLANE::SetCurrent(plane_.get());
    const VECTOR3 heading{0, 1, 0};
    const VECTOR3 at{0, 0, 1000};
    plane_->PlaceForStart(false, &at, &heading);
    const int type = types_.ByIndex(0)->record.typeId;
    for (int side = 0; side < 2; ++side) {
        auto* computer = new PLANES::PLANE(types_, type, false, false, side);
        const VECTOR3 place{500.0f * static_cast<float>(side + 1), 0, 1000};
        computer->PlaceForStart(false, &place, &heading);
    }
    ASSERT_EQ(PLANES::PLANE::InWorldPlanes().size(), 3u);

    SORTIE::FLIGHT_TICKS ticks;
    ticks.ResetMission();
    EXPECT_EQ(PLANES::PLANE::InWorldPlanes(), std::vector<PLANES::PLANE*>{plane_.get()});
    EXPECT_EQ(world_.destroyed, (std::vector<int>{16, 16})) << "each reported as removed";
}

}  // namespace
