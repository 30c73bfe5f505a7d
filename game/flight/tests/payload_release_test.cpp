/*
 * Exercises the carrying and dropping of rockets, bombs, torpedoes and drop tanks on a flight
 * model built in memory. The fixture fills four shared store tables and a type writer; a test then
 * sets further type fields, calls Stations to build the model, Load to choose the load words and
 * BuildRacks to hang the racks. Some tests release straight from a rack and check places, masses
 * and counts. Others arm the model and advance stepCount by hand to see when, and from which rack,
 * a store leaves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flight/bodies/cylindrical_body.h"
#include "flight/stores/bay_or_rack.h"
#include "flight/stores/store_tables.h"
#include "flight_test_support.h"
#include "gamedata/store_table_writer.h"
#include "store_table_support.h"

namespace {

using namespace FLIGHT_TESTING;
using GAMEDATA::STORE_RECORD_SOURCE;

// A type with both wings and a fuselage to hang racks on, flying level at
// the origin, and store tables: bombs of kind 1 (250 kg, 250 mm) and kind 2
// (50 kg), rockets of kind 1 (30 kg, 100 mm, 50 burn steps) and kind 2
// (150 burn steps), a 60 kg drop tank and an 800 kg torpedo.
class PayloadTest : public TYPE_TEST {
protected:
    void SetUp() override {
        // Bomb and rocket calibres are in millimetres: 250 becomes the 0.25 m behind the bay
        // spacing expected below, and 100 the 0.1 m behind the rocket rails.
        Fill(LoadedBombTable(), GAMEDATA::BombTableFormat(),
             {{{"kind", 1}, {"mass", 250}, {"calibre", 250}, {"length", 200}, {"charge", 100}},
              {{"kind", 2}, {"mass", 50}, {"calibre", 100}, {"length", 100}, {"charge", 20}}});
        Fill(LoadedRocketTable(), GAMEDATA::RocketTableFormat(),
             {{{"kind", 1}, {"mass", 30}, {"calibre", 100}, {"burnSteps", 50}},
              {{"kind", 2}, {"mass", 30}, {"calibre", 100}, {"burnSteps", 150}}});
        Fill(LoadedDropTankTable(), GAMEDATA::DropTankTableFormat(),
             {{{"kind", 1}, {"emptyMass", 60}, {"calibre", 40}, {"length", 300}}});
        Fill(LoadedTorpedoTable(), GAMEDATA::TorpedoTableFormat(),
             {{{"kind", 1}, {"mass", 800}, {"calibre", 450}, {"length", 500}, {"runSteps", 5000}}});
        // The throw kind is static and outlives a model, so it is reset on both sides of a test;
        // otherwise a kind left by one test could reach the next.
        PLN_PHYS::ResetBombThrowKind();
        writer_ = BasicType(2700);
        writer_.AddElement(Element(2, 1));
        writer_.AddElement(Element(2, 2));
        writer_.AddElement(Element(3, 0));
        writer_.Set("wingStationX", 2.5);
        writer_.Set("rocketRailX", 3.0);
    }
    void TearDown() override {
        // The racks come down while the tables are still filled, so no rack outlives the records
        // its stores are looked up in.
        model_.ClearRacks();
        PLN_PHYS::ResetBombThrowKind();
        LoadedBombTable().Free();
        LoadedRocketTable().Free();
        LoadedDropTankTable().Free();
        LoadedTorpedoTable().Free();
    }

    // The type with the station words (A, B) of the three stations, flying.
    void Stations(std::vector<double> words) {
        // Six words, two per station, in the order left wing, fuselage, right wing. The model is
        // set up from the writer here, so a type field such as bayLayout has to be set before this
        // call.
        writer_.Set("stationLoad", words);
        SetUpModel(writer_);
        // Plain level flight: state 0 or a load factor of 7 would bar a bomb release.
        model_.flightState = 1;
        model_.loadFactor = 1.0f;
        model_.stepCount = 100;
    }
    // Only records the choice: word a takes rockets or tank fuel, word b bombs or torpedoes.
    // Nothing hangs on the plane until BuildRacks turns the words into racks.
    void Load(int station, std::uint32_t a, std::uint32_t b) {
        model_.chosenLoad[station][0] = a;
        model_.chosenLoad[station][1] = b;
    }

    GAMEDATA::PHYS_DATA_WRITER writer_;
};

TEST_F(PayloadTest, RacksAreBuiltFromTheLoadWordsAndClearedBackToTheStationBits) {
    Stations({kExternal, 0, 0, 0, kExternal, 0});
    Load(0, Rockets(1, 4), 0);
    Load(1, 0, Bombs(1, 2));
    Load(2, 200, 0);
    ASSERT_TRUE(model_.BuildRacks());
    ASSERT_NE(model_.racks[0], nullptr);
    ASSERT_NE(model_.racks[1], nullptr);
    ASSERT_NE(model_.racks[2], nullptr);
    EXPECT_EQ(model_.racks[0]->parent, model_.FindDescendant(kElemWing, 1));
    EXPECT_EQ(model_.racks[1]->parent, model_.FindDescendant(kElemFuselage, 0));
    EXPECT_EQ(model_.chosenLoad[0][0], RACK_LOAD::kExternal | Rockets(1, 4)) << "the station's external bit";
    EXPECT_EQ(model_.rocketTotal, 4);
    EXPECT_EQ(model_.bombTotal, 2);
    // A plain number in word a is tank fuel, and it counts in the model's totals on top of the
    // internal fuel.
    EXPECT_FLOAT_EQ(model_.dropTankFuel[2], 200.0f);
    EXPECT_FLOAT_EQ(model_.totalFuel, model_.fuelInTanks + 200.0f);
    EXPECT_FLOAT_EQ(model_.fuelAndLoadB, model_.fuel + 200.0f);

    EXPECT_TRUE(model_.ClearRacks());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(model_.racks[i], nullptr);
    EXPECT_EQ(model_.carriedLoad[0][0], RACK_LOAD::kExternal);
    EXPECT_EQ(model_.carriedLoad[1][0], 0u);
    EXPECT_EQ(model_.bombTotal + model_.rocketTotal + model_.torpedoTotal, 0);
    // A second call finds nothing to take down and says so by returning false.
    EXPECT_FALSE(model_.ClearRacks());
    EXPECT_EQ(model_.FindDescendant(kElemBayOrRack, 1), nullptr);
}

// The two stations fail for different reasons: station 0 has a wing but its word holds just the
// external flag, and station 2 has two rockets but no element to hang on. With no rack made,
// BuildRacks returns false.
TEST_F(PayloadTest, AStationWithOnlyFlagsOrWithoutAParentGetsNoRack) {
    // Starts over from the basic type, because the fixture has already added both wings and the
    // fuselage.
    writer_ = BasicType(2700);
    writer_.AddElement(Element(2, 1));  // no right wing, no fuselage
    Stations({kExternal, 0, 0, 0, kExternal, 0});
    Load(0, RACK_LOAD::kExternal, 0);
    Load(2, Rockets(1, 2), 0);
    EXPECT_FALSE(model_.BuildRacks());
}

// Lateral offsets of the rockets along the plane's right axis, in order.
std::vector<float> RocketOffsets(PLN_PHYS& model, int rack, int count) {
    std::vector<float> offsets;
    for (int i = 0; i < count; ++i) {
        PHYS_ROUND_BODY body;
        // EXPECT and not ASSERT, because a fatal gtest assertion may stand only in a function
        // returning void. Each release uses up a rocket, so the offsets depend on what was fired
        // before.
        EXPECT_TRUE(model.racks[rack]->ReleaseRocket(&body));
        offsets.push_back(static_cast<float>(body.Position()[0]) - model.racks[rack]->releaseX);
    }
    return offsets;
}

TEST_F(PayloadTest, RocketsLeaveTheirRailsInOrderOfTheirSlots) {
    Stations({kExternal, 0, 0, 0, kExternal, 0});
    Load(0, Rockets(1, 8), 0);
    Load(2, Rockets(1, 8), 0);
    ASSERT_TRUE(model_.BuildRacks());
    // The rail spacing is 1.6 calibres, 1.6 x 0.1 m = 0.16 m. Rocket 0 leaves at -3 x 0.16 = -0.48
    // m, rocket 3 on the centre and rocket 7 at 0.64 m; the right rack has the signs reversed.
    const float s = 1.6f * 0.1f;
    const std::vector<float> left = RocketOffsets(model_, 0, 8), right = RocketOffsets(model_, 2, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(left[i], static_cast<float>(i - 3) * s, 1e-4f) << i;
        EXPECT_NEAR(right[i], -static_cast<float>(i - 3) * s, 1e-4f) << i;
    }
    EXPECT_EQ(model_.rocketTotal, 0);
    EXPECT_FLOAT_EQ(model_.rackLoadMass[0], 0.0f);
    PHYS_ROUND_BODY spare;
    EXPECT_FALSE(model_.racks[0]->ReleaseRocket(&spare));
}

TEST_F(PayloadTest, OnStackedRailsTheMiddleRocketOfAnOddSetLeavesOnTheCentreLine) {
    writer_.Set("stackedRocketRails", 1);
    Stations({kExternal, 0, 0, 0, kExternal, 0});
    Load(0, Rockets(1, 7), 0);
    ASSERT_TRUE(model_.BuildRacks());
    // Three of the seven rockets are enough: the third to leave is the one on the centre line.
    const std::vector<float> offsets = RocketOffsets(model_, 0, 3);
    EXPECT_FLOAT_EQ(offsets[2], 0.0f);
    EXPECT_NE(offsets[0], 0.0f);
}

TEST_F(PayloadTest, ARocketWithoutScatterLivesTwiceItsBurn) {
    struct CASE {
        int kind;
        int lifeSteps, burnSteps;
    };
    // Life is twice the table's burn: 50 gives 100 and 150 gives 300. The body's own burn count
    // does not keep to that factor, being 100 for the first kind but 225 for the second, so both
    // kinds are tried.
    for (const CASE c : {CASE{1, 100, 100}, CASE{2, 300, 225}}) {
        Stations({kExternal, 0, 0, 0, kExternal, 0});
        Load(0, Rockets(c.kind, 1), 0);
        ASSERT_TRUE(model_.BuildRacks());
        PHYS_ROUND_BODY body;
        ASSERT_TRUE(model_.racks[0]->ReleaseRocket(&body));
        EXPECT_EQ(body.LifeSteps(), c.lifeSteps) << c.kind;
        EXPECT_EQ(body.BurnSteps(), c.burnSteps) << c.kind;
        model_.ClearRacks();
    }
}

// (X, Z) of each bomb released, relative to the rack's release point.
std::vector<std::pair<float, float>> BombPlaces(PLN_PHYS& model, int rack, int count) {
    std::vector<std::pair<float, float>> places;
    for (int i = 0; i < count; ++i) {
        PHYS_CYLINDRICAL_BODY body;
        EXPECT_TRUE(model.racks[rack]->ReleaseBomb(&body)) << i;
        // X is taken from the rack's position but Z from releaseZ, so the two numbers of a pair
        // have different origins.
        places.emplace_back(static_cast<float>(body.Position()[0]) - model.racks[rack]->position.x,
                            static_cast<float>(body.Position()[2]) - model.racks[rack]->releaseZ);
    }
    return places;
}

TEST_F(PayloadTest, BombsLeaveABayFromItsSlotsLayerByLayer) {
    writer_.Set("bayLayout", 3 | (2 << 4));  // kind 1: 3 long, 2 across
    Stations({0, 0, 0, 0, 0, 0});
    Load(1, 0, Bombs(1, 7));
    ASSERT_TRUE(model_.BuildRacks());
    // 1.2 calibres of 0.25 m give 0.3 m, and the two columns lie 0.55 of that to either side, at
    // -0.165 and 0.165 m. A layer has 3 x 2 = 6 slots, so the seventh bomb, at index 6, starts the
    // next one.
    const float w = 1.2f * 0.25f;
    const auto places = BombPlaces(model_, 1, 7);
    EXPECT_NEAR(places[0].first, -0.55f * w, 1e-4f);
    EXPECT_NEAR(places[0].second, 1.7f, 1e-4f);
    EXPECT_NEAR(places[1].first, 0.55f * w, 1e-4f);
    EXPECT_NEAR(places[1].second, 1.7f, 1e-4f);
    EXPECT_NEAR(places[2].second, 0.0f, 1e-4f);
    EXPECT_NEAR(places[6].first, places[0].first, 1e-4f) << "the second layer reuses slot 0";
    EXPECT_NEAR(places[6].second, places[0].second, 1e-4f);
}

TEST_F(PayloadTest, AFourSlotBaySpacesItsBombsAlongTheBay) {
    // Each kind has its own part of the layout word: length from bit 0 and width from bit 4 for
    // kind 1, length from bit 7 and width from bit 11 for kind 2.
    writer_.Set("bayLayout", (4 << 7) | (1 << 11));  // kind 2: 4 long, 1 across
    Stations({0, 0, 0, 0, 0, 0});
    Load(1, 0, Bombs(2, 4));
    ASSERT_TRUE(model_.BuildRacks());
    const float l = 0.65f;
    const auto places = BombPlaces(model_, 1, 4);
    // Scaled by 0.65 these are 2.08, 0.78, -0.78 and -2.08 m, with a wider gap in the middle (1.56
    // m) than at the ends (1.3 m).
    const float expected[4] = {3.2f, 1.2f, -1.2f, -3.2f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(places[i].second, expected[i] * l, 1e-4f) << i;
}

TEST_F(PayloadTest, AnExternalFuselageRackOfThreeReleasesFromItsThreePlaces) {
    Stations({0, 0, kExternal, 0, 0, 0});
    Load(1, 0, Bombs(1, 3));
    ASSERT_TRUE(model_.BuildRacks());
    const auto places = BombPlaces(model_, 1, 3);
    const std::pair<float, float> expected[3] = {{-0.3f, -0.48f}, {0.22f, -1.5f}, {0.22f, 0.17f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(places[i].first, expected[i].first, 1e-4f) << i;
        EXPECT_NEAR(places[i].second, expected[i].second, 1e-4f) << i;
    }
}

TEST_F(PayloadTest, ABaySalvoIsOneLayerStackedBelowThePlane) {
    writer_.Set("bayLayout", 2 | (2 << 4));  // kind 1: 2 x 2
    Stations({0, 0, 0, 0, 0, 0});
    Load(1, 0, Bombs(1, 6));
    ASSERT_TRUE(model_.BuildRacks());
    PHYS_CYLINDRICAL_BODY bodies[5];
    PHYS_CYLINDRICAL_BODY* list[5] = {&bodies[0], &bodies[1], &bodies[2], &bodies[3], &bodies[4]};
    int released = 0;
    // Five are asked for and six hang in the bay, but a layer of 2 x 2 yields four. Two bombs stay
    // behind, 2 x 250 kg = 500 kg.
    ASSERT_TRUE(model_.racks[1]->ReleaseBombSalvo(5, 5, list, released));
    EXPECT_EQ(released, 4);
    // The first body starts 0.3 m below the fourth, so bombs let go in the same call begin at
    // different heights.
    EXPECT_NEAR(bodies[0].Position()[1] - bodies[3].Position()[1], -0.3, 1e-5);
    EXPECT_EQ(model_.bombTotal, 2);
    EXPECT_FLOAT_EQ(model_.rackLoadMass[1], 500.0f);
}

TEST_F(PayloadTest, InertBombsAndTorpedoesCarryNoCharge) {
    Stations({kExternal, 0, kExternal, 0, kExternal, 0});
    Load(0, 0, Bombs(1, 1));
    Load(2, 0, RACK_LOAD::kTorpedo1);
    ASSERT_TRUE(model_.BuildRacks());
    // Set after the racks are built: the flag takes effect when a store is released, not when it
    // is hung.
    model_.inertRelease = 1;
    PHYS_CYLINDRICAL_BODY bomb, torpedo;
    ASSERT_TRUE(model_.racks[0]->ReleaseBomb(&bomb));
    ASSERT_TRUE(model_.racks[2]->ReleaseTorpedo(&torpedo));
    EXPECT_EQ(bomb.Charge(), 0.0f);
    EXPECT_EQ(torpedo.Charge(), 0.0f);
    EXPECT_EQ(torpedo.KindFlags() & kBodyTorpedo, kBodyTorpedo);
    EXPECT_EQ(model_.torpedoTotal, 0);
    EXPECT_EQ(model_.carriedLoad[2][1] & RACK_LOAD::kTorpedo1, 0u);
}

TEST_F(PayloadTest, ADroppedTankTakesItsFuelAlongAndLeavesThePylonsDrag) {
    // The station word names 300 but the load 250, and the tank leaves with the loaded amount: 60
    // kg empty plus 250 of fuel makes 310.
    Stations({kExternal + 300, 0, 0, 0, kExternal, 0});
    Load(0, 250, 0);
    ASSERT_TRUE(model_.BuildRacks());
    PHYS_CYLINDRICAL_BODY tank;
    ASSERT_TRUE(model_.racks[0]->ReleaseDropTank(&tank));
    EXPECT_FLOAT_EQ(tank.Mass(), 310.0f);
    EXPECT_FLOAT_EQ(model_.racks[0]->dropTankDrag, 0.0002f);
    EXPECT_EQ(model_.racks[0]->GetDropTankMass(), 0.0f);
    EXPECT_EQ(model_.carriedLoad[0][0] & RACK_LOAD::kTankFuel, 0u);
    EXPECT_FALSE(model_.racks[0]->ReleaseDropTank(&tank));
}

TEST_F(PayloadTest, AKindWithoutATableRecordIsNotReleased) {
    Stations({kExternal, 0, 0, 0, kExternal, 0});
    Load(0, 0, Bombs(1, 2));
    ASSERT_TRUE(model_.BuildRacks());
    // Emptying the table after the build leaves a rack whose bombs have no record. The release has
    // to fail before it counts anything off, so rack and model still show two.
    LoadedBombTable().Free();
    PHYS_CYLINDRICAL_BODY body;
    EXPECT_FALSE(model_.racks[0]->ReleaseBomb(&body));
    EXPECT_EQ(model_.racks[0]->bombCount, 2);
    EXPECT_EQ(model_.bombTotal, 2);
}

// Release timing.

TEST_F(PayloadTest, WingRocketsAlternateAndTheFuselageFiresWhenBothAreEmpty) {
    Stations({kExternal, 0, kExternal, 0, kExternal, 0});
    Load(0, Rockets(1, 8), 0);
    Load(1, Rockets(1, 4), 0);
    Load(2, Rockets(1, 8), 0);
    ASSERT_TRUE(model_.BuildRacks());
    ASSERT_TRUE(model_.ArmRockets());
    const std::uint32_t start = model_.stepCount;
    std::vector<int> order;
    std::uint32_t fuselageStep = 0;
    // One release call per step, up to the first fuselage rocket; the 400 only bounds the loop in
    // case that rocket does not come.
    for (int step = 0; step < 400 && fuselageStep == 0; ++step) {
        PHYS_ROUND_BODY body;
        int count = 0, rack = -1;
        if (model_.StepRocketRelease(1, &body, &count, &rack)) {
            EXPECT_EQ(count, 1);
            order.push_back(rack);
            if (rack == 1)
                fuselageStep = model_.stepCount;
        }
        ++model_.stepCount;
    }
    // Sixteen wing rockets and one from the fuselage make 17. The 256 steps before the last one
    // come to 16 steps per wing rocket.
    ASSERT_EQ(order.size(), 17u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(order[i], i % 2 == 0 ? 0 : 2) << i;
    EXPECT_EQ(fuselageStep - start, 256u);
}

// Runs the bomb release for steps, recording (step after the start, rack) of every bomb.
std::vector<std::pair<std::uint32_t, int>> RunBombs(PLN_PHYS& model, int steps) {
    std::vector<std::pair<std::uint32_t, int>> released;
    const std::uint32_t start = model.stepCount;
    for (int step = 0; step < steps; ++step) {
        PHYS_CYLINDRICAL_BODY bodies[8];
        PHYS_CYLINDRICAL_BODY* list[8];
        for (int i = 0; i < 8; ++i) list[i] = &bodies[i];
        int count = 0, racks[8] = {};
        // The time is read before the step count advances, so a bomb let go by the first call is
        // recorded at step 0.
        if (model.StepBombRelease(8, list, &count, racks))
            for (int i = 0; i < count; ++i) released.emplace_back(model.stepCount - start, racks[i]);
        ++model.stepCount;
    }
    return released;
}

using RELEASES = std::vector<std::pair<std::uint32_t, int>>;

TEST_F(PayloadTest, BombSalvoesFollowTheirSizeAndInterval) {
    struct CASE {
        const char* name;
        int salvo, interval;
        bool wings;
        RELEASES expected;
    };
    // With interval 0 the wings drop all four bombs in the first step, two from each side. With
    // interval 10 the second bomb waits until step 10 and comes from the other wing. The bay gives
    // a layer of two at step 5 and the third bomb at step 10, although its interval is 0.
    const CASE cases[] = {
        {"salvo of four from both wings at once", 4, 0, true, {{0, 0}, {0, 0}, {0, 2}, {0, 2}}},
        {"salvo of two one by one", 2, 10, true, {{0, 0}, {10, 2}}},
        {"salvo of three from a bay of layers of two", 3, 0, false, {{5, 1}, {5, 1}, {10, 1}}},
    };
    for (const CASE& c : cases) {
        writer_.Set("bayLayout", 2 | (1 << 4));
        Stations({kExternal, 0, 0, 0, kExternal, 0});
        // Wipes the words of the case before, so that the wing loads do not carry over into the
        // bay case.
        for (int i = 0; i < 3; ++i) Load(i, 0, 0);
        if (c.wings) {
            Load(0, 0, Bombs(1, 4));
            Load(2, 0, Bombs(1, 4));
        } else {
            Load(1, 0, Bombs(1, 4));
        }
        ASSERT_TRUE(model_.BuildRacks()) << c.name;
        model_.bombSalvo = static_cast<std::uint8_t>(c.salvo);
        model_.bombInterval = static_cast<std::uint16_t>(c.interval);
        ASSERT_TRUE(model_.ArmBombs(false)) << c.name;
        // Forty steps run well past the last expected bomb, so a release that failed to stop at
        // the salvo size would show as extra entries.
        EXPECT_EQ(RunBombs(model_, 40), c.expected) << c.name;
        EXPECT_EQ(model_.bombsArmed, 0) << c.name;
        model_.ClearRacks();
    }
}

TEST_F(PayloadTest, ABombsSalvoThatFailsPartWayReportsTheBodiesItStarted) {
    Stations({kExternal, 0, 0, 0, kExternal, 0});
    Load(0, 0, Bombs(1, 2));
    ASSERT_TRUE(model_.BuildRacks());
    model_.carriedLoad[0][1] = Bombs(1, 1);  // the words know of one bomb only
    model_.bombSalvo = 2;
    model_.bombInterval = 0;
    ASSERT_TRUE(model_.ArmBombs(false));
    PHYS_CYLINDRICAL_BODY bodies[2];
    PHYS_CYLINDRICAL_BODY* list[2] = {&bodies[0], &bodies[1]};
    int count = 0, racks[2] = {-1, -1};
    const std::uint32_t due = model_.nextBombStep;
    // True with a count of 1 tells the caller that one body is in use although the salvo is
    // incomplete; a plain false would lose that bomb.
    EXPECT_TRUE(model_.StepBombRelease(2, list, &count, racks));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(racks[0], 0);
    EXPECT_EQ(model_.nextBombStep, due) << "the schedule stays";
    EXPECT_EQ(model_.racks[0]->bombCount, 0) << "the rack's count follows its words";
}

TEST_F(PayloadTest, DropTanksLeaveTogetherButNotFromABay) {
    Stations({kExternal, 0, 0, 0, kExternal, 0});
    // Station 1 has no external bit here, which makes it a bay.
    Load(1, 200, 0);
    ASSERT_TRUE(model_.BuildRacks());
    EXPECT_FALSE(model_.ArmDropTanks()) << "the only tank hangs in a bay";
    EXPECT_FALSE(model_.HasDroppableTank());
    model_.ClearRacks();

    Load(0, 200, 0);
    Load(2, 200, 0);
    ASSERT_TRUE(model_.BuildRacks());
    EXPECT_TRUE(model_.HasDroppableTank());
    ASSERT_TRUE(model_.ArmDropTanks());
    PHYS_CYLINDRICAL_BODY bodies[3];
    PHYS_CYLINDRICAL_BODY* list[3] = {&bodies[0], &bodies[1], &bodies[2]};
    int count = 0, racks[3] = {};
    // The tanks come due 12 steps after arming: 11 steps on nothing leaves, and one step later
    // both go in the same call.
    model_.stepCount += 11;
    EXPECT_FALSE(model_.StepDropTankRelease(3, list, &count, racks));
    ++model_.stepCount;
    ASSERT_TRUE(model_.StepDropTankRelease(3, list, &count, racks));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(racks[0], 0);
    EXPECT_EQ(racks[1], 2);
    EXPECT_FALSE(model_.HasDroppableTank());
}

TEST_F(PayloadTest, TorpedoesLeaveLeftFirstAndArmingWaitsForAFitPilot) {
    Stations({kExternal, 0, 0, 0, kExternal, 0});
    Load(0, 0, RACK_LOAD::kTorpedo1);
    Load(2, 0, RACK_LOAD::kTorpedo1);
    ASSERT_TRUE(model_.BuildRacks());
    model_.stateFlags = PLN_STATE::kPilotDead;
    EXPECT_FALSE(model_.ArmTorpedo());
    EXPECT_FALSE(model_.ArmRockets());
    model_.stateFlags = 0;
    ASSERT_TRUE(model_.ArmTorpedo());
    PHYS_CYLINDRICAL_BODY body;
    int count = 0, rack = -1;
    ASSERT_TRUE(model_.StepTorpedoRelease(1, &body, &count, &rack));
    EXPECT_EQ(rack, 0);
    // Torpedoes are 24 steps apart: 23 steps after the first the call still refuses, and one step
    // later the right one leaves.
    model_.stepCount += 23;
    EXPECT_FALSE(model_.StepTorpedoRelease(1, &body, &count, &rack));
    ++model_.stepCount;
    ASSERT_TRUE(model_.StepTorpedoRelease(1, &body, &count, &rack));
    EXPECT_EQ(rack, 2);
    EXPECT_FALSE(model_.StepTorpedoRelease(1, &body, &count, &rack));
    EXPECT_EQ(model_.torpedoArmed, 1) << "not yet due";
    // The armed flag stays up after the last torpedo until the next due step finds none and clears
    // it.
    model_.stepCount += 24;
    EXPECT_FALSE(model_.StepTorpedoRelease(1, &body, &count, &rack));
    EXPECT_EQ(model_.torpedoArmed, 0) << "none left";
}

TEST_F(PayloadTest, TheReleaseCheckFollowsAttitudeLoadAndState) {
    Stations({0, 0, 0, 0, 0, 0});
    struct CASE {
        int planeClass, flightState;
        float bank, load, strength;
        bool allowed;
    };
    // The first six cases form pairs that differ in one value: the same bank passes for class 3
    // but not 4, a load factor of 6.9 passes but 7.0 does not, and strength 0 bars a release in
    // state 1 but not in state 2. State 0 bars it with the other values in order.
    const CASE cases[] = {
        {3, 1, 0.7f, 1.0f, 100.0f, true},  {4, 1, 0.7f, 1.0f, 100.0f, false},
        {0, 1, 0.0f, 7.0f, 100.0f, false}, {0, 1, 0.0f, 6.9f, 100.0f, true},
        {0, 2, 0.0f, 1.0f, 0.0f, true},    {0, 1, 0.0f, 1.0f, 0.0f, false},
        {0, 0, 0.0f, 1.0f, 100.0f, false},
    };
    for (const CASE& c : cases) {
        model_.planeClass = c.planeClass;
        model_.flightState = c.flightState;
        model_.attitude.absBank = c.bank;
        model_.loadFactor = c.load;
        model_.strength = c.strength;
        EXPECT_EQ(PLN_PHYS::CanReleaseBombs(model_), c.allowed)
            << c.planeClass << " " << c.flightState << " " << c.bank << " " << c.load;
    }
}

TEST_F(PayloadTest, TheThrowDistanceOfALevelRunFollowsTheBombKind) {
    Stations({kExternal, 0, 0, 0, kExternal, 0});
    Load(0, 0, Bombs(1, 2));
    ASSERT_TRUE(model_.BuildRacks());
    // 111.12 m/s is about 400 km/h. A fall of 1000 m without drag takes some 14.3 s and would
    // carry a bomb about 1587 m, so the expected 1347 m is well short of that.
    model_.trueAirspeed = 111.12f;
    model_.heightAboveGround = 1000.0f;
    model_.groundVelocity = VECTOR3{0.0f, 0.0f, 111.12f};
    EXPECT_NEAR(model_.GetBombThrowDistance(), 1347.0f, 1.0f);
    // Under this load the result is -1, a marker that a caller must not take for a distance.
    model_.loadFactor = 8.0f;
    EXPECT_EQ(model_.GetBombThrowDistance(), -1.0f);
}

}  // namespace
