/*
 * Lists of ship places go through PlaceServerShips, and the tests check which decks and radars
 * come out of it. Each record's object number is first looked up in a ship world: a ship found
 * there brings its own radar and deck, while for an absent one they are kept in the global
 * airfield list and radar grid. The fixture renews both globals around each test, and a fake world
 * supplies ships, type data and the clock. The last test uses the program's own ship world
 * instead, to see when it calls a ship copy stale.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/session/session_times.h"
#include "sortie/world/program_server_ships.h"
#include "sortie/world/server_ship_places.h"
#include "units/net/surface_unit_makers.h"
#include "units/net/unit_net_object.h"
#include "units/ships/ship_group.h"
#include "units/ships/ship_net.h"
#include "units/tests/ship_fixture.h"
#include "world/grids/radar_grid.h"
#include "world/terrain_world/airfields.h"

namespace {

using SHIP_PLACE = WORLD_MESSAGES::SHIP_PLACE;

constexpr int kCarrierType = 9;  // a deck and a radar
constexpr int kPicketType = 4;   // a radar only
constexpr int kBargeType = 2;    // neither

struct FAKE_SHIP_WORLD final : SORTIE::SERVER_SHIP_WORLD {
    // Only what a test puts into `ships` counts as being in the world; with the list empty, each
    // record is treated as an absent ship's.
    bool FindShip(int object, SHIP& out) override {
        for (const auto& [number, ship] : ships)
            if (number == object) {
                out = ship;
                return true;
            }
        return false;
    }
    bool TypeDeck(int shipType, TERRAIN_WORLD::DECK_DESCRIPTION& deck) override {
        if (shipType != kCarrierType)
            return false;
        deck.length = 200;
        deck.width = 30;
        deck.spotCount = 4;
        return true;
    }
    float TypeRadarRange(int shipType) override {
        // A range of 0 means the type has no radar, so none is made for it.
        return shipType == kCarrierType ? 6000.0f : shipType == kPicketType ? 3000.0f : 0.0f;
    }
    // Logs each call as one string, so a test can compare place and heading at once and also see
    // that nothing was filmed. The coordinates arrive divided by 16.
    void FilmAirfieldPlace(int airfield, int x16, int y16, int heading) override {
        films.push_back(std::to_string(airfield) + " " + std::to_string(x16) + " " + std::to_string(y16) +
                        " " + std::to_string(heading));
    }
    // Set by hand, so a radar's lastSeen tells exactly which message touched it last.
    std::uint32_t Now() override { return now; }

    std::vector<std::pair<int, SHIP>> ships;
    std::vector<std::string> films;
    std::uint32_t now = 1000;
};

SHIP_PLACE Place(int type, int airfield, int object, float x, float y, int state = 1, int heading = 0) {
    SHIP_PLACE place;
    place.shipType = type;
    place.airfield = airfield;
    place.camp = 2;
    place.state = state;
    place.heading = heading;
    place.object = object;
    place.x = x;
    place.y = y;
    return place;
}

class ServerShipPlaces : public ::testing::Test {
protected:
    void SetUp() override {
        // Numbering and grid are global; a fresh start keeps ids and radars of earlier tests out
        // of the counts.
        TERRAIN_WORLD::ResetAirfieldNumbering();
        // The grid's ownership passes to the global slot, so the fixture keeps only a plain
        // pointer, valid until TearDown empties the slot.
        SetCurrentRadarGrid(std::make_unique<VEX_RADAR_GRID>());
        grid = CurrentRadarGrid();
    }
    void TearDown() override {
        TERRAIN_WORLD::ClearAirfields();
        SetCurrentRadarGrid(nullptr);
    }
    void Send(const std::vector<SHIP_PLACE>& places) {
        SORTIE::PlaceServerShips(places.data(), static_cast<int>(places.size()), world);
    }
    // Null both for an unknown id and for an airfield that is not a floating one.
    TERRAIN_WORLD::FLOAT_AF* Deck(int id) {
        return dynamic_cast<TERRAIN_WORLD::FLOAT_AF*>(TERRAIN_WORLD::FindAirfieldById(id));
    }

    FAKE_SHIP_WORLD world;
    VEX_RADAR_GRID* grid = nullptr;
};

// A carrier out of the world: its place makes its deck and radar, the next
// moves both (and films the deck), and a message without it drops the
// radar while the deck stays.
TEST_F(ServerShipPlaces, AnAbsentCarriersDeckAndRadarAreMadeMovedAndItsRadarDroppedWhenUnseen) {
    Send({Place(kCarrierType, 5, 300, 16000, 32000, 1, 64)});
    TERRAIN_WORLD::FLOAT_AF* deck = Deck(5);
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->camp, 2);
    EXPECT_EQ(deck->state, 1);
    EXPECT_EQ(deck->spotCount, 4);
    EXPECT_TRUE(deck->serverPlaced) << "for the ship's deck to take over";
    EXPECT_FLOAT_EQ(deck->origin.x, 16000.0f);
    EXPECT_TRUE(world.films.empty()) << "a made deck is no move";
    VEX_RADAR* radar = grid->Registered(300, VEX_RADAR::kShip);
    ASSERT_NE(radar, nullptr);
    EXPECT_FLOAT_EQ(radar->range, 6000.0f);
    EXPECT_EQ(radar->camp, 2);
    EXPECT_EQ(radar->lastSeen, 1000u);

    world.now = 2000;
    Send({Place(kCarrierType, 5, 300, 16160, 32000, 0, 70)});
    // The same pointer as before: the deck was moved, not made anew, so others holding it stay
    // valid.
    EXPECT_EQ(Deck(5), deck);
    EXPECT_EQ(deck->state, 0);
    EXPECT_FLOAT_EQ(deck->origin.x, 16160.0f);
    // 16160 / 16 = 1010 and 32000 / 16 = 2000, then the new heading 70.
    EXPECT_EQ(world.films, (std::vector<std::string>{"5 1010 2000 70"}));
    EXPECT_EQ(grid->Registered(300, VEX_RADAR::kShip), radar);
    EXPECT_FLOAT_EQ(radar->x, 16160.0f);
    EXPECT_EQ(radar->lastSeen, 2000u);
    EXPECT_EQ(grid->RadarCount(), 1);

    world.now = 3000;
    // The barge places nothing itself, but its record makes the message non-empty, so the sweep
    // runs: radar 300, last seen at 2000, is missing from the message of 3000 and goes.
    Send({Place(kBargeType, 255, 301, 0, 0)});
    EXPECT_EQ(grid->RadarCount(), 0);
    EXPECT_EQ(Deck(5), deck);
}

// Records that place nothing: the no-airfield id, ids of static airfields,
// a type without deck or radar; a message without records drops nothing.
TEST_F(ServerShipPlaces, RecordsWithoutDeckOrRadarMakeNothingAndNoRecordsDropNothing) {
    Send({Place(kCarrierType, 300, 40, 100, 100)});  // an absent picket's radar
    ASSERT_EQ(grid->RadarCount(), 1);
    world.now = 5000;
    SORTIE::PlaceServerShips(nullptr, 0, world);
    EXPECT_EQ(grid->RadarCount(), 1) << "no record, nothing dropped";

    // Emptied so that the check for no airfields below speaks only of the next message.
    TERRAIN_WORLD::ClearAirfields();
    TERRAIN_WORLD::ResetAirfieldNumbering();
    // Three ways to get no deck: the carrier has the no-airfield id 255, the barge and the picket
    // have types without one. The carrier and the picket still get radars, which makes the two
    // counted at the end.
    Send({Place(kCarrierType, 255, 41, 100, 100), Place(kBargeType, 7, 42, 100, 100),
          Place(kPicketType, 8, 43, 100, 100)});
    EXPECT_TRUE(TERRAIN_WORLD::Airfields().empty());
    EXPECT_EQ(grid->Registered(40, VEX_RADAR::kShip), nullptr) << "unseen now";
    EXPECT_NE(grid->Registered(41, VEX_RADAR::kShip), nullptr);
    EXPECT_EQ(grid->Registered(42, VEX_RADAR::kShip), nullptr);
    EXPECT_FLOAT_EQ(grid->Registered(43, VEX_RADAR::kShip)->range, 3000.0f);
    EXPECT_EQ(grid->RadarCount(), 2);
}

// A ship in the world keeps its own radar and deck: only seen, unless its
// states are old, when the place moves the radar and sets the deck's state;
// the unseen sweep never takes the radar it holds.
TEST_F(ServerShipPlaces, AShipInTheWorldIsOnlySeenUnlessItsStatesAreOld) {
    TERRAIN_WORLD::DECK_DESCRIPTION description;
    description.length = 200;
    description.width = 30;
    TERRAIN_WORLD::FLOAT_AF* deck = TERRAIN_WORLD::CreateFloatAirfieldAt(6, 1, 500, 500, 0, description, 1);
    deck->SetState(1);
    VEX_RADAR* radar = grid->GetRadar(500, 500, 1, 4000, -1, VEX_RADAR::kShip);
    // The world hands out the ship's own radar and deck, with its states not stale. This radar is
    // not registered under 77, so finding one by that number would mean a second had been made.
    world.ships.push_back({77, {radar, deck, false}});

    // Position and state both differ from what the ship has, so anything wrongly copied from the
    // record would show. Only lastSeen may change.
    Send({Place(kCarrierType, 6, 77, 40000, 40000, 0)});
    EXPECT_EQ(radar->lastSeen, 1000u);
    EXPECT_FLOAT_EQ(radar->x, 500.0f);
    EXPECT_EQ(deck->state, 1);
    EXPECT_FLOAT_EQ(deck->origin.x, 500.0f) << "the ship moves its own deck";
    EXPECT_EQ(grid->Registered(77, VEX_RADAR::kShip), nullptr) << "no second radar";
    EXPECT_EQ(grid->RadarCount(), 1);

    world.ships[0].second.stale = true;
    world.now = 2000;
    Send({Place(kCarrierType, 6, 77, 40000, 40000, 0)});
    EXPECT_FLOAT_EQ(radar->x, 40000.0f);
    EXPECT_EQ(radar->lastSeen, 2000u);
    EXPECT_EQ(deck->state, 0);
    // Unlike an absent carrier's moved deck, this one is not filmed.
    EXPECT_TRUE(world.films.empty());

    world.now = 3000;
    // Ship 77 is not in this message, and its radar was last seen at 2000; it survives the sweep
    // only because the ship holds it.
    Send({Place(kBargeType, 255, 78, 0, 0)});
    EXPECT_EQ(grid->RadarCount(), 1) << "the ship's own radar stays";
}

// A ship copy counts as stale for the server's places once it has not been
// heard from for more than 24999 ms; a frame time before its last state
// (the clock re-based) is no age at all.
TEST(ProgramServerShips, AShipCopyIsStaleAfterTwentyFiveSilentSecondsOnly) {
    // One settable number serves as both session clock and frame time, so each case picks the
    // silence exactly.
    struct CLOCKS : NET::SESSION_TIMES {
        std::uint32_t now = 0;
        std::uint32_t Now() override { return now; }
        std::uint32_t FrameTime() override { return now; }
        bool FrameClockRuns() override { return true; }
        std::uint16_t CurrentTick() override { return 0; }
    } clocks;
    NET::SESSION_TIMES::Install(&clocks);
    SHIP_TEST::FIXTURE fixture;
    ASSERT_TRUE(fixture.Add("cargo1", SHIP_TEST::FIXTURE::Plain(), 100));
    // This ship only supplies the creation and state bytes; the copy under test is built from
    // them, as if they had come over the network.
    AI::SHIP_MEMBER local(std::make_unique<AI::SHIP>(*fixture.types.FindRequested("cargo1"), VECTOR3{0, 0, 0},
                                                     VECTOR3{0, 1, 0}));
    std::uint8_t record[AI::SHIP_CREATION::kBytes];
    AI::WriteShipCreation(AI::CreationOf(local), record);
    AI::SURFACE_UNIT_MAKERS makers(nullptr, &fixture.types);
    auto* object =
        dynamic_cast<AI::UNIT_NET_OBJECT*>(makers.MakeObject(6, 0, 2, 77, record, sizeof record).object);
    ASSERT_NE(object, nullptr);
    std::uint8_t state[AI::SHIP_STATE::kBytes];
    AI::WriteShipState(AI::StateOf(local.Ship()), state);
    // The clock still reads 0 here, which becomes the time the copy was last heard from.
    object->ApplyCoordinates(state, sizeof state);  // in the world: found by its number
    SORTIE::PROGRAM_SERVER_SHIPS ships(&fixture.types);
    struct CASE {
        std::uint32_t now;
        bool stale;
    };
    // Heard from last at time 0.
    for (const CASE c : {CASE{24999, false}, CASE{25000, true}, CASE{0xFFFFF000u, false}}) {
        clocks.now = c.now;
        SORTIE::SERVER_SHIP_WORLD::SHIP found;
        ASSERT_TRUE(ships.FindShip(77, found));
        // 24999 is not yet more than the limit, 25000 is. 0xFFFFF000 lies 4096 before 0 when the
        // difference is read as signed; taken as unsigned it would be a huge age and make the copy
        // stale.
        EXPECT_EQ(found.stale, c.stale) << c.now;
    }
    SORTIE::SERVER_SHIP_WORLD::SHIP none;
    EXPECT_FALSE(ships.FindShip(78, none));
    makers.RemoveObject(object);
    // The installed clock is a local of this test, so the global pointer must be cleared before it
    // goes out of scope.
    NET::SESSION_TIMES::Install(nullptr);
}

}  // namespace
