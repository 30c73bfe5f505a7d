// A carrier's deck: the floating airfield its hull's block describes rides
// on the ship, along its heading at the deck's height, is closed while the
// ship heels or burns, and goes with the ship.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/events/time_events.h"
#include "base/small_utilities.h"
#include "units/ships/ship_deck.h"
#include "units/ships/ship_unit.h"
#include "units/tests/ship_fixture.h"

namespace {

using SHIP_TEST::FIXTURE;

// Packs the floats as their raw bytes in memory order, four per value, so a test can write a
// hull's block as plain numbers: four values give 16 bytes. The copy goes through memcpy because
// the result is a byte vector, not an array of floats.
std::vector<std::uint8_t> Block(std::vector<float> values) {
    std::vector<std::uint8_t> bytes(values.size() * 4);
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// Takes its own copy of the bytes, so the caller's block stays whole. A size beyond the present
// one would pad with zeros rather than cut.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(ShipDeckTest, TheHullsBlockDescribesTheDeckOrNone) {
    struct CASE {
        const char* what;
        std::vector<std::uint8_t> block;
        bool deck;
    };
    // Each refused row spoils one thing in the block of the first row, so a failure points at one
    // check. The cut one keeps 15 of the 16 bytes, one short of the fourth float.
    const CASE cases[] = {
        {"the carrier's", Block({150, 24, 16, 0}), true},
        {"cut short", Cut(Block({150, 24, 16, 0}), 15), false},
        {"no length", Block({0, 24, 16, 0}), false},
        {"no width", Block({150, -1, 16, 0}), false},
        {"longer than any deck", Block({3e38f, 24, 16, 0}), false},
        {"a height not finite", Block({150, 24, 1.0f / 0.0f, 0}), false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        TERRAIN_WORLD::DECK_DESCRIPTION deck;
        // Starts at -1 so that the 0 expected below must have been written by Describe and is not
        // just left over.
        float offset = -1.0f;
        EXPECT_EQ(AI::SHIP_DECK::Describe(c.block.data(), c.block.size(), deck, offset), c.deck);
        // The outputs are read only after a success; what a refused block leaves in them is not
        // part of the test. For the 11 spots, 40, 50 and so on up to 140 are eleven places, and
        // 150, the full length, would be a twelfth.
        if (c.deck) {
            EXPECT_FLOAT_EQ(deck.length, 150.0f);
            EXPECT_FLOAT_EQ(deck.offset.z, 16.0f);
            EXPECT_EQ(deck.spotCount, 11) << "every 10 m from 40 m";
            EXPECT_FLOAT_EQ(offset, 0.0f);
        }
    }
    TERRAIN_WORLD::DECK_DESCRIPTION deck;
    float offset = 0.0f;
    EXPECT_FALSE(AI::SHIP_DECK::Describe(nullptr, 0, deck, offset));
}

class ShipDeckShipTest : public ::testing::Test {
protected:
    // Events, random table and airfield numbering are global, so they are set back before the ship
    // type is added and each test starts from the same state. The checks here are EXPECT, since
    // gtest's ASSERT returns from the function and cannot be used in a constructor.
    ShipDeckShipTest() {
        GAME::TIME_EVENTS::Reset();
        GAME::TABLE_RANDOM::Seed(5);
        TERRAIN_WORLD::ResetAirfieldNumbering();
        SHIP_TEST::SHIP_SET set = FIXTURE::Plain();
        set.hull.airfield = Block({150, 24, 16, 0});
        // The block's offset 0 means none: it follows a (mountless) gun group.
        set.hull.groups.emplace_back();
        // A value other than the default, so the test can see it arrive as the deck's camp.
        set.type.country = 2;
        EXPECT_TRUE(fixture.Add("Carrier", set, 100));
    }
    // The airfield list is global too: a deck left in it would be counted by Decks() in the next
    // test.
    ~ShipDeckShipTest() override {
        TERRAIN_WORLD::ClearAirfields();
        GAME::TIME_EVENTS::Reset();
    }
    // Counts over the global list by kind 4, the kind the ship's own deck reports, so it sees a
    // deck without going through the ship and still works after the ship is destroyed.
    int Decks() {
        int n = 0;
        for (const auto& airfield : TERRAIN_WORLD::Airfields()) n += airfield->kind == 4;
        return n;
    }
    FIXTURE fixture;
};

TEST_F(ShipDeckShipTest, TheDeckRidesOnTheShipAndGoesWithIt) {
    // Held by pointer so the test can destroy the ship midway while the fixture and its type live
    // on.
    auto ship = std::make_unique<AI::SHIP>(*fixture.types.FindRequested("Carrier"), VECTOR3{500, 600, 0},
                                           VECTOR3{1, 0, 0});
    ASSERT_TRUE(ship->Type().HasDeck());
    ASSERT_NE(ship->Deck(), nullptr);
    const TERRAIN_WORLD::FLOAT_AF* deck = ship->Deck()->Airfield();
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(Decks(), 1);
    EXPECT_EQ(deck->camp, 2) << "the ship's side";
    EXPECT_EQ(deck->kind, 4);
    EXPECT_EQ(deck->spotCount, 11);
    EXPECT_NEAR(deck->origin.x, 500.0f, 1e-3f);
    EXPECT_NEAR(deck->origin.z, 16.0f, 1e-3f) << "at the deck's height";
    EXPECT_NEAR(deck->axis.x, 1.0f, 1e-5f) << "along the ship";
    EXPECT_EQ(deck->state, 1);
    // The ship is at (500, 600) heading along x, so this point is 60 ahead and 5 to the side,
    // within half the length (75) and half the width (12). The next one is 15 to the side, past
    // the 12.
    EXPECT_EQ(deck->Contains(VECTOR3{560, 605, 17}), 1) << "on the deck ahead of the middle";
    EXPECT_EQ(deck->Contains(VECTOR3{500, 615, 17}), 0) << "beside it";
    // Under way for 10 s it follows the ship.
    ship->SetEngine(1.0f);
    // The deck pointer taken before the sailing is used again after it: the same airfield is moved
    // along, not replaced by a new one.
    for (int i = 0; i < 500; ++i) ship->Update(0.02f);
    EXPECT_GT(ship->Motion().position.x, 510.0f);
    EXPECT_NEAR(deck->origin.x, ship->Motion().position.x, 1e-2f);
    EXPECT_NEAR(deck->origin.y, ship->Motion().position.y, 1e-2f);
    EXPECT_NEAR(deck->start.x + deck->length, deck->end.x, 1.0f) << "the runway along its heading";
    EXPECT_GT(deck->GetVelocity().x, 0.1f) << "the planes on it move with the ship";
    EXPECT_NEAR(deck->GetVelocity().x, ship->GetVelocity().x, 1e-5f);
    EXPECT_EQ(deck->state, 1);
    // Heeled past the level limit it is closed; upright again, open.
    ship->RotateBy(0.0f, 0.0f, 0.1f);
    // A step of no time makes the deck take up the new heel without the ship sailing on, so the
    // heel is what changes its state.
    ship->Step(0.0f);
    EXPECT_EQ(deck->state, 0);
    ship->RotateBy(0.0f, 0.0f, -0.1f);
    ship->Step(0.0f);
    EXPECT_EQ(deck->state, 1);
    // From here the deck pointer must not be followed; the check goes through the list instead.
    ship.reset();
    EXPECT_EQ(Decks(), 0) << "gone with the ship";
}

TEST_F(ShipDeckShipTest, ANetworkCopyMakesNoDeck) {
    // The last argument makes the ship a copy. Its type is the one that gave the deck in the test
    // above, so the missing deck comes from being a copy and not from the hull.
    AI::SHIP copy(*fixture.types.FindRequested("Carrier"), VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, true);
    EXPECT_EQ(copy.Deck(), nullptr);
    EXPECT_EQ(Decks(), 0);
}

}  // namespace
