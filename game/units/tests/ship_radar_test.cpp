// A ship's radar in the world's radar grid: made with a local ship whose
// type has one, moved with it, switched off when it is doomed and removed
// with it; a network copy and a world without a grid have none.

#include <gtest/gtest.h>

#include <memory>

#include "base/events/time_events.h"
#include "base/small_utilities.h"
#include "units/ships/ship_radar.h"
#include "units/ships/ship_unit.h"
#include "units/tests/ship_fixture.h"
#include "world/grids/radar_grid.h"

namespace {

using SHIP_TEST::FIXTURE;

class ShipRadarTest : public ::testing::Test {
protected:
    ShipRadarTest() {
        GAME::TIME_EVENTS::Reset();
        GAME::TABLE_RANDOM::Seed(5);
        SHIP_TEST::SHIP_SET set = FIXTURE::Plain();
        set.type.radarFactor = 5000;
        set.type.country = 1;
        EXPECT_TRUE(fixture.Add("picket", set, 100));
        // The grid must be current before a ship is made, because the ship files its radar in it
        // on construction.
        SetCurrentRadarGrid(std::make_unique<VEX_RADAR_GRID>());
    }
    ~ShipRadarTest() override {
        // Ships made in a test body are already destroyed here, so their radars have left the grid
        // before it goes.
        SetCurrentRadarGrid(nullptr);
        GAME::TIME_EVENTS::Reset();
    }
    AI::SHIPINFO& Type() { return *fixture.types.FindRequested("picket"); }
    FIXTURE fixture;
};

TEST_F(ShipRadarTest, TheRadarSailsWithItsShipGoesOffWhenItIsDoomedAndGoesWithIt) {
    auto ship = std::make_unique<AI::SHIP>(Type(), VECTOR3{1000, 2000, 0}, VECTOR3{0, 1, 0});
    ASSERT_NE(ship->Radar(), nullptr);
    const VEX_RADAR_GRID& grid = *CurrentRadarGrid();
    EXPECT_EQ(grid.RadarCount(), 1);
    // The radar lives no longer than its ship, so this reference may be read only until the ship
    // is reset below.
    const VEX_RADAR& radar = *ship->Radar()->Radar();
    EXPECT_EQ(radar.kind, VEX_RADAR::kShip);
    EXPECT_EQ(radar.camp, 1);
    EXPECT_FLOAT_EQ(radar.range, 5000.0f) << "the type's range times the definition's multiplier of 1";
    // The radar at x = 1000 reaches 5000 m: 5500 is 4500 m away and covered, 6500 is 5500 m away
    // and not. The mask has one bit for each camp, here camp 1.
    EXPECT_TRUE(grid.Covered(5500, 2000, 1u << 1));
    EXPECT_FALSE(grid.Covered(6500, 2000, 1u << 1));
    ship->PlaceAt(VECTOR3{3000, 2000, 0}, VECTOR3{0, 1, 0});
    // Placing the ship is followed by a step of no time, which brings the radar along without
    // sailing the ship any further.
    ship->Step(0.0f);
    EXPECT_FLOAT_EQ(radar.x, 3000.0f);
    // This point is 4500 m from the new place but 6500 m from the old one, so it is covered only
    // if the radar really moved.
    EXPECT_TRUE(grid.Covered(7500, 2000, 1u << 1));
    for (int i = 0; i < 5; ++i) ship->Hit(VECTOR3{2.0f, 30.0f, -1.0f}, 400.0f, 1, true);
    ASSERT_TRUE(ship->dead);
    EXPECT_FALSE(radar.active) << "a doomed ship's radar is off";
    // The point is only 500 m from the radar, so being out of range cannot explain the missing
    // cover.
    EXPECT_FALSE(grid.Covered(3500, 2000, 1u << 1));
    ship.reset();
    EXPECT_EQ(grid.RadarCount(), 0);
}

TEST_F(ShipRadarTest, ACopyOrAWorldWithoutAGridHasNone) {
    // The last argument makes the ship a network copy, which gets no radar on construction even
    // though a grid is current.
    AI::SHIP copy(Type(), VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, true);
    EXPECT_EQ(copy.Radar(), nullptr);
    EXPECT_EQ(CurrentRadarGrid()->RadarCount(), 0);
    SetCurrentRadarGrid(nullptr);
    AI::SHIP ship(Type(), VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
    ASSERT_NE(ship.Radar(), nullptr);
    // Without a grid a local ship still has its radar holder, but there is no radar in it. Code
    // that reads a ship's radar has to check both pointers.
    EXPECT_EQ(ship.Radar()->Radar(), nullptr);
}

}  // namespace
