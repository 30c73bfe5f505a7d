/*
 * Checks static runways and floating decks: how parking spots are allotted and placed, how ids are
 * given out, and who is told of changes. Airfields live in shared state outside the tests, so the
 * fixture resets the numbering before each test and clears the airfields afterwards. Static
 * airfields take ids from 0 in order of creation, and floating ones use a requested id or the
 * lowest free one. Spots alternate between the two sides of a runway, so a row holds an even spot
 * and the odd one after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "base/small_utilities.h"
#include "base/testing/scoped_interface.h"
#include "terrain_world_test_support.h"
#include "world/airfield/airfield_events.h"
#include "world/airfield/airfield_film.h"
#include "world/terrain_world/trn_scene.h"

namespace {

using namespace TERRAIN_WORLD_TEST;

class Airfields : public ::testing::Test {
protected:
    // After ClearAirfields no floating airfield can be made, so the reset has to come before each
    // test and not only before the first.
    void SetUp() override { ResetAirfieldNumbering(); }
    void TearDown() override { ClearAirfields(); }

    // A static airfield along y at (x, 0) with the given spots.
    STATIC_AF* Runway(TRN_SCENE* scene, float x, int spotCount) {
        // The runway is 40 wide and 600 long, centred on (x, 0), so it spans x - 20 to x + 20 and
        // -300 to 300 along y.
        AIRFIELD_TYPE type;
        type.spotCount = spotCount;
        type.spotSpacing = 20;
        type.rowDepth = 10;
        MATRIX4 placement = MATRIX4::Identity;
        placement.m[3][0] = x;
        return CreateStaticAirfield(scene, &type, placement, 40, 600);
    }

    FILES files;
};

TEST_F(Airfields, ARunOfThreeOnEightSpotsSkipsTakenSpots) {
    STATIC_AF* airfield = Runway(nullptr, 0, 8);
    for (std::uint32_t seed : {1u, 2u, 3u, 77u}) {
        GAME::TABLE_RANDOM::Seed(seed);
        // A run stays on one side, in steps of two spots. The even side has only 4 and 6 free, so
        // three rows fit on the odd side alone: 1, 3 and 5. Spots 3, 5 and 7 are free too, yet the
        // answer must be 1 for each seed.
        airfield->spots = {1, 0, 1, 0, 0, 0, 0, 0};
        EXPECT_EQ(airfield->AllocateSpots(3), 1) << seed;
        EXPECT_EQ(airfield->spots, (std::vector<int>{1, 1, 1, 1, 0, 1, 0, 0}));
        // Takes the first spot and the number of rows, and frees 1, 3 and 5. Spot 2, which lies
        // between them, stays taken.
        airfield->FreeSpots(1, 3);
        EXPECT_EQ(airfield->spots, (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0}));
    }
}

TEST_F(Airfields, SpotRequestsThatCannotFitGiveMinusOne) {
    STATIC_AF* airfield = Runway(nullptr, 0, 8);
    struct CASE {
        int n;
        std::vector<int> spots;
    } cases[] = {
        {1, {1, 1, 1, 1, 1, 1, 1, 1}},  // every spot taken
        {3, {1, 1, 0, 1, 1, 1, 0, 1}},  // no free side of three rows
        {4, {0, 0, 0, 0, 0, 0, 0, 0}},  // four rows of eight spots leave no room to choose
        {9, {0, 0, 0, 0, 0, 0, 0, 0}},  // more rows than the runway has
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const CASE& c : cases) {
        airfield->spots = c.spots;
        EXPECT_EQ(airfield->AllocateSpots(c.n), -1) << c.n;
        // A refused request must leave the spots as they were, with no part of a run marked.
        EXPECT_EQ(airfield->spots, c.spots);
    }
}

TEST_F(Airfields, ASingleSpotIsFoundWhereverItIs) {
    STATIC_AF* airfield = Runway(nullptr, 0, 8);
    for (int free = 0; free < 8; ++free) {
        for (std::uint32_t seed = 1; seed < 20; ++seed) {
            // The search depends on the random table, so each free place is tried with 19 seeds: a
            // random choice must not miss the one spot left.
            GAME::TABLE_RANDOM::Seed(seed);
            airfield->spots.assign(8, 1);
            airfield->spots[static_cast<std::size_t>(free)] = 0;
            ASSERT_EQ(airfield->AllocateSpots(1), free) << seed;
        }
    }
}

TEST_F(Airfields, FloatingAirfieldsTakeTheLowestFreeIdAfterTheStaticOnes) {
    // These use up ids 0 to 39, so 40 is the first id open to a deck. With 40 and 42 held, the
    // next free ones are 41 and then 43.
    for (int i = 0; i < 40; ++i) Runway(nullptr, static_cast<float>(i) * 1000, 2);
    DECK_DESCRIPTION deck;
    deck.length = 200;
    ASSERT_NE(CreateFloatAirfieldAt(40, 0, 0, 0, 0, deck, 1), nullptr);
    ASSERT_NE(CreateFloatAirfieldAt(42, 0, 0, 0, 0, deck, 2), nullptr);
    EXPECT_EQ(CreateFloatAirfieldAt(42, 0, 0, 0, 0, deck, 3), nullptr);  // held
    FLOAT_AF* next = CreateFloatAirfield(1, 0, 0, 0, deck, 4);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->id, 41);
    EXPECT_EQ(CreateFloatAirfield(1, 0, 0, 0, deck, 5)->id, 43);
    // The screens hear of the deck going, by its id.
    struct DELETED : GAME::RECEIVER<EVENT_DELETE_AIRFIELD> {
        void Receive(EVENT_DELETE_AIRFIELD& event) override { ids.push_back(event.airfield); }
        std::vector<int> ids;
    } deleted;
    DeleteFloatAirfield(next);
    EXPECT_EQ(deleted.ids, std::vector<int>{41});
    // The deleted deck's id is open again at once, although 43 is still held.
    EXPECT_EQ(FreeFloatAirfieldId(), 41);
    ClearAirfields();
    EXPECT_EQ(CreateFloatAirfield(1, 0, 0, 0, deck, 6), nullptr);  // not allowed until the next load
}

// What the film is told: a deck with the server's or a copy's id made
// (an offline carrier's, by the lowest free id, is its ship's to film),
// every deck going, and every airfield's state change, once per change.
TEST_F(Airfields, TheFilmHearsOfDecksMadeWithAnIdAndOfStateChanges) {
    struct FILM : AIRFIELD_FILM {
        void FloatAirfieldMade(const FLOAT_AF& airfield) override {
            told.push_back("made " + std::to_string(airfield.id) + " ship " +
                           std::to_string(airfield.shipId));
        }
        void FloatAirfieldGone(const FLOAT_AF& airfield) override {
            told.push_back("gone " + std::to_string(airfield.id));
        }
        void StateChanged(int airfield, int state, int previous) override {
            told.push_back(std::to_string(airfield) + ": " + std::to_string(previous) + " to " +
                           std::to_string(state));
        }
        std::vector<std::string> told;
    } film;
    // The film is declared before this guard, so it outlives its own installation.
    GAME_TESTING::SCOPED_INTERFACE<AIRFIELD_FILM> installed{film};
    STATIC_AF* runway = Runway(nullptr, 0, 2);
    DECK_DESCRIPTION deck;
    deck.length = 200;
    FLOAT_AF* server = CreateFloatAirfieldAt(7, 1, 0, 0, 0, deck, 42);
    FLOAT_AF* own = CreateFloatAirfield(1, 0, 0, 0, deck, 43);
    ASSERT_NE(server, nullptr);
    ASSERT_NE(own, nullptr);
    own->SetState(0);
    // The state is already 0, so this call must add no line to the list.
    own->SetState(0);
    own->SetState(1);
    runway->SetState(0);
    // The runway has id 0, which leaves 1 as the lowest free id for the offline deck. Its making
    // is not told, but its state changes and its end are.
    DeleteFloatAirfield(server);
    DeleteFloatAirfield(own);
    EXPECT_EQ(film.told, (std::vector<std::string>{"made 7 ship 42", "1: 1 to 0", "1: 0 to 1", "0: 1 to 0",
                                                   "gone 7", "gone 1"}));
    EXPECT_EQ(runway->state, 0);
}

TEST_F(Airfields, DeckSpotsStepTenUnitsFromFortyAndStayOnTheDeck) {
    DECK_DESCRIPTION deck;
    deck.length = 200;
    deck.spotCount = 4;
    FLOAT_AF* carrier = CreateFloatAirfield(0, 0, 0, 0, deck, 1);
    ASSERT_NE(carrier, nullptr);
    for (int spot = 0; spot < 4; ++spot) {
        VECTOR3 facing, position;
        carrier->GetSpotPosition(spot, facing, position);
        // Distances are measured back from the end of the deck: spot 0 at 40, spot 3 at 70. With
        // heading 0 the deck points along positive y.
        EXPECT_NEAR(carrier->end.y - position.y, 40.0f + 10.0f * static_cast<float>(spot), 1e-3f);
        EXPECT_NEAR(facing.y, 1.0f, 1e-6f);
    }
    // On a deck of 55, spots 2 and 3 would lie at 60 and 70. Both are held at 50 instead, so they
    // share one place.
    deck.length = 55;
    FLOAT_AF* small = CreateFloatAirfield(0, 0, 0, 0, deck, 2);
    VECTOR3 facing, second, third;
    small->GetSpotPosition(2, facing, second);
    small->GetSpotPosition(3, facing, third);
    EXPECT_NEAR(small->end.y - second.y, 50.0f, 1e-3f);
    EXPECT_NEAR(small->end.y - third.y, 50.0f, 1e-3f);
}

TEST_F(Airfields, AHeadingTurnsTheDeckByItsShareOf32760) {
    DECK_DESCRIPTION deck;
    deck.length = 100;
    FLOAT_AF* carrier = CreateFloatAirfield(0, 0, 0, 64, deck, 1);
    // The heading is scaled by 256, giving 16384 of 32760, about 90.02 degrees. A divisor of 32768
    // would give an exact quarter turn, and the sign check below would fail.
    const double angle = 64.0 * 256.0 * 3.14159265358979323846 / 32760.0;
    EXPECT_NEAR(carrier->axis.x, std::sin(angle), 1e-6);
    EXPECT_NEAR(carrier->axis.y, std::cos(angle), 1e-6);
    EXPECT_LT(carrier->axis.y, 0.0f);  // a little past a quarter turn
}

TEST_F(Airfields, APointOnOneRunwayOfASceneIsInsideEveryAirfieldOfIt) {
    SCENE_INSTANCE record = Scene(0, 0, {0, 0, 0});
    SCENE_TYPE type = SceneType(5000, 0, 0);
    TRN_SCENE scene(0, record, &type);
    STATIC_AF* first = Runway(&scene, 0, 4);
    STATIC_AF* second = Runway(&scene, 2000, 4);
    STATIC_AF* alone = Runway(nullptr, 4000, 4);
    // 10 units off the centre line of the second runway and 2000 away from the first, which
    // answers 1 only because both belong to one scene.
    const VECTOR3 onSecond{2010, 250, 0};
    EXPECT_EQ(second->Contains(onSecond), 1);
    EXPECT_EQ(first->Contains(onSecond), 1);
    EXPECT_EQ(alone->Contains(onSecond), 0);
    EXPECT_EQ(first->Contains({1000, 0, 0}), 0);
    EXPECT_EQ(alone->Contains({4020, 300, 0}), 1);  // the edges belong to the runway
    // An airfield in state 0 contains nothing and is passed over by the search, so the nearest to
    // its own centre becomes the one at 2000.
    alone->SetState(0);
    EXPECT_EQ(alone->Contains({4000, 0, 0}), 0);
    EXPECT_EQ(FindNearestAirfield({4000, 0, 0}, 7, -1), second);
    EXPECT_EQ(FindAirfieldById(1), second);
    EXPECT_EQ(scene.GetAirfield(2), nullptr);
    // A camp change of one airfield takes its scene and the scene's other airfield along.
    first->ChangeCamp(3);
    EXPECT_EQ(scene.camp, 3);
    EXPECT_EQ(second->camp, 3);
    // The scene is a local object and is gone by the time TearDown runs, so the airfields are
    // cleared while it still exists, and its list must be emptied with them.
    ClearAirfields();
    EXPECT_TRUE(scene.airfields.empty());
}

TEST_F(Airfields, StaticSpotsFaceTheRunwayFromBothSides) {
    STATIC_AF* airfield = Runway(nullptr, 0, 4);
    VECTOR3 facing, position;
    airfield->GetSpotPosition(0, facing, position);
    // Half the width of 40 plus half the row depth of 10 gives 25 to the side. Along y the first
    // row is half a spacing, 10, from the runway's start.
    EXPECT_NEAR(position.x, -(20.0f + 5.0f), 1e-4f);
    EXPECT_NEAR(position.y, -300.0f + 10.0f, 1e-4f);
    EXPECT_NEAR(facing.x, 1.0f, 1e-6f);
    airfield->GetSpotPosition(3, facing, position);
    EXPECT_NEAR(position.x, 25.0f, 1e-4f);
    // Spot 3 is the odd spot of row 1: 10 plus one spacing of 20 is 30.
    EXPECT_NEAR(position.y, -300.0f + 30.0f, 1e-4f);
    EXPECT_NEAR(facing.x, -1.0f, 1e-6f);
}

}  // namespace
