// The player's plane's parking spot after a flight: held or awaited, given
// back offline at its airfield and online through the session's releases,
// and a home airfield taken by another side given up.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "planes/core/player_plane.h"
#include "planes/tests/player_plane_fixture.h"
#include "sortie/flight/player_parking_spot.h"
#include "world/terrain_world/airfields.h"

namespace {

using MESSAGE = GAME_TESTING::FAKE_PLANE_WORLD::MESSAGE;

class PlayerParkingSpotTest : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLAYER_PLANE_FIXTURE::SetUp();
        deck_ = Deck(1, 9000, 0);
        plane_->SelectAirfield(deck_->id, -1, 0);
    }
    int Taken() const { return static_cast<int>(std::count(deck_->spots.begin(), deck_->spots.end(), 1)); }

    TERRAIN_WORLD::FLOAT_AF* deck_ = nullptr;
};

TEST_F(PlayerParkingSpotTest, TheSpotIsHeldAwaitedAndGivenBack) {
    EXPECT_FALSE(SORTIE::HoldsParkingSpot(nullptr));
    EXPECT_FALSE(SORTIE::WaitingForServer(nullptr));
    ASSERT_TRUE(SORTIE::HoldsParkingSpot(plane_.get()));
    EXPECT_FALSE(SORTIE::WaitingForServer(plane_.get()));
    const int spot = plane_->Spot();
    ASSERT_GT(Taken(), 0);

    // Offline the spot is free again at once; the airfield stays.
    SORTIE::ReleaseParkingSpot(plane_.get(), nullptr);
    EXPECT_EQ(Taken(), 0);
    EXPECT_FALSE(SORTIE::HoldsParkingSpot(plane_.get()));
    EXPECT_EQ(plane_->Airfield(), deck_);
    EXPECT_TRUE(world_.messages.empty());

    // Online the release is queued for the server; a spot asked for is awaited.
    plane_->SelectAirfield(deck_->id, spot, 0);
    world_.online = true;
    SORTIE::ReleaseParkingSpot(plane_.get(), nullptr);
    EXPECT_EQ(world_.messages, (std::vector<MESSAGE>{{24, deck_->id, spot, plane_->SizeClass()}}));
    SORTIE::ReleaseParkingSpot(plane_.get(), nullptr);
    EXPECT_EQ(world_.messages.size(), 1U) << "no spot, nothing given back";
    plane_->SelectAirfield(deck_->id, -1, 0);
    EXPECT_TRUE(SORTIE::WaitingForServer(plane_.get()));
    EXPECT_FALSE(SORTIE::HoldsParkingSpot(plane_.get()));
}

TEST_F(PlayerParkingSpotTest, AHomeAirfieldTakenByAnotherSideIsGivenUp) {
    const int spot = plane_->Spot();
    world_.online = true;
    const SORTIE::HOME_AIRFIELD_RULES relation{true, true, false};
    // Still the plane's side: kept.
    EXPECT_FALSE(SORTIE::HomeAirfieldLost(plane_.get(), relation, nullptr));
    EXPECT_TRUE(world_.messages.empty());

    deck_->camp = 2;
    // Without the side relation, or offline, the airfield is kept.
    EXPECT_FALSE(SORTIE::HomeAirfieldLost(plane_.get(), {true, false, false}, nullptr));
    EXPECT_FALSE(SORTIE::HomeAirfieldLost(plane_.get(), {false, true, false}, nullptr));
    EXPECT_EQ(plane_->Airfield(), deck_);

    // Taken: the spot goes back and no airfield of the plane's side is left.
    EXPECT_TRUE(SORTIE::HomeAirfieldLost(plane_.get(), relation, nullptr));
    ASSERT_FALSE(world_.messages.empty());
    EXPECT_EQ(world_.messages.front(), (MESSAGE{24, deck_->id, spot, plane_->SizeClass()}));
    EXPECT_EQ(plane_->Airfield(), nullptr);

    // Without an airfield it stays lost once an earlier flight found none.
    EXPECT_FALSE(SORTIE::HomeAirfieldLost(plane_.get(), {true, false, false}, nullptr));
    EXPECT_TRUE(SORTIE::HomeAirfieldLost(plane_.get(), {true, false, true}, nullptr));
    EXPECT_FALSE(SORTIE::HomeAirfieldLost(nullptr, {true, true, true}, nullptr));
}

}  // namespace
