/*
 * Checks which stores and cargo a plane type may carry, and how cargo is loaded, scaled and
 * dropped. Each fixture writes a type with the capacities under test and sets the model up from
 * it; the tests then call the model and read the outcome from its chosenLoad and cargo fields. The
 * loadout tests also need the store tables, filled before each test, because the masses there
 * decide what fits. The last test works on CARGO_CONTENTS alone, without a model.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight/stores/bay_or_rack.h"
#include "flight/stores/cargo_drop.h"
#include "flight/stores/store_tables.h"
#include "flight_test_support.h"
#include "gamedata/store_table_writer.h"
#include "store_table_support.h"

namespace {

using namespace FLIGHT_TESTING;

// Types of a given class, payload and stations, with rockets of kind 1
// (10 kg), bombs of kinds 3 (50 kg), 4 and 5 (100 kg) and a torpedo of
// kind 2 (800 kg).
class LoadoutTest : public TYPE_TEST {
protected:
    void SetUp() override {
        Fill(LoadedBombTable(), GAMEDATA::BombTableFormat(),
             {{{"kind", 3}, {"mass", 50}}, {{"kind", 4}, {"mass", 100}}, {{"kind", 5}, {"mass", 100}}});
        Fill(LoadedRocketTable(), GAMEDATA::RocketTableFormat(), {{{"kind", 1}, {"mass", 10}}});
        Fill(LoadedTorpedoTable(), GAMEDATA::TorpedoTableFormat(), {{{"kind", 2}, {"mass", 800}}});
    }
    // The tables live outside the fixture and would otherwise stay filled for later tests.
    void TearDown() override {
        LoadedBombTable().Free();
        LoadedRocketTable().Free();
        LoadedTorpedoTable().Free();
    }
    // There is one capacity for each of the three stations but two load words, so word w of
    // station s is stations[2 * s + w]. A 32-bit load word passes through a double without loss.
    void Type(int planeClass, double payload, std::vector<double> capacities, std::vector<double> stations) {
        GAMEDATA::PHYS_DATA_WRITER w = BasicType(2700);
        w.Set("planeClass", planeClass);
        w.Set("payloadCapacity", payload);
        w.Set("stationCapacity", capacities);
        w.Set("stationLoad", stations);
        w.Set("fuelCapacity", 300);
        SetUpModel(w);
    }
    // In these tests word 0 holds rockets and drop tanks, word 1 bombs and torpedoes.
    std::uint32_t Chosen(int station, int word) const { return model_.chosenLoad[station][word]; }
};

TEST_F(LoadoutTest, AFighterTakesTheRocketsItsWingsCanCarry) {
    // Three rockets of 10 kg are 30 kg a wing, well within the 500 kg station and the 1000 kg
    // payload.
    Type(0, 1000, {500, 0, 500}, {double(Rockets(1, 3)), 0, 0, 0, double(Rockets(1, 3)), 0});
    EXPECT_TRUE(model_.ChooseLoadout(0, false, false, false));
    EXPECT_EQ(Chosen(0, 0), Rockets(1, 3));
    EXPECT_EQ(Chosen(2, 0), Rockets(1, 3));
    EXPECT_EQ(Chosen(1, 0) | Chosen(1, 1), 0u);
}

TEST_F(LoadoutTest, AWingPairThatCannotTakeTheWholeLoadTakesHalf) {
    // Fourteen 50 kg bombs weigh 700 kg, which one wing could hold, but the pair comes to 1400 kg
    // against a payload of 1000. Seven a side make 700 kg together. Fifteen shows that the half is
    // rounded down.
    for (unsigned n : {14u, 15u}) {
        Type(1, 1000, {1000, 0, 1000}, {0, double(Bombs(3, n)), 0, 0, 0, double(Bombs(3, n))});
        EXPECT_TRUE(model_.ChooseLoadout(3, false, false, false)) << n;
        EXPECT_EQ(Chosen(0, 1), Bombs(3, 7)) << n;
        EXPECT_EQ(Chosen(2, 1), Bombs(3, 7)) << n;
    }
}

TEST_F(LoadoutTest, BombsOfOtherKindsThanAskedPlaceNothingAfterOneRetry) {
    const std::uint32_t heavy = Bombs(4, 2) | Bombs(5, 2);
    // Four bombs of 100 kg a wing make 800 kg in all, within the payload, so it is the kind and
    // not the weight that refuses loadout 2.
    Type(1, 1000, {1000, 0, 1000}, {0, double(heavy), 0, 0, 0, double(heavy)});
    EXPECT_FALSE(model_.ChooseLoadout(2, false, false, false));
    EXPECT_FALSE(model_.ChooseLoadout(2, false, true, true));
    EXPECT_EQ(Chosen(0, 1), 0u);
    // Asked for kind 4 with the delay fuse, kind 5 comes first and gets none.
    EXPECT_TRUE(model_.ChooseLoadout(4, false, false, true));
    EXPECT_EQ(Chosen(0, 1), Bombs(5, 2));
    EXPECT_EQ(model_.bombFuseDelay, 0.0f);
}

TEST_F(LoadoutTest, AHeavyTorpedoHangsUnderOneWingOfABayOnly) {
    const double torpedo = double(RACK_LOAD::kTorpedo2);
    // Two torpedoes would weigh 1600 kg against a payload of 1000, one weighs 800, so the second
    // wing stays empty.
    Type(3, 1000, {1000, 0, 1000}, {0, torpedo, 0, 0, 0, torpedo});
    EXPECT_TRUE(model_.ChooseLoadout(5, false, false, false));
    EXPECT_EQ(Chosen(0, 1), RACK_LOAD::kTorpedo2);
    EXPECT_EQ(Chosen(2, 1), 0u);
    // Same weights, but marked external: now not even one torpedo is accepted.
    Type(3, 1000, {1000, 0, 1000}, {kExternal, torpedo, 0, 0, kExternal, torpedo});
    EXPECT_FALSE(model_.ChooseLoadout(5, false, false, false));
}

TEST_F(LoadoutTest, DropTanksComeWithFullFuelUnlessTheyLeaveNoRoom) {
    const double rockets = double(Rockets(1, 3));
    // The tank figure is added into the same word as the rockets, so the choice has to drop the
    // 600 and keep the rockets.
    Type(0, 1000, {1000, 0, 1000}, {rockets + 600, 0, 0, 0, rockets + 600, 0});
    EXPECT_TRUE(model_.ChooseLoadout(1, true, false, false));
    EXPECT_EQ(Chosen(0, 0), Rockets(1, 3)) << "the tanks weigh more than the budget: none";
    Type(0, 1000, {1000, 0, 1000}, {150, 0, 0, 0, 150, 0});
    // Loadout -1 places no weapons, which leaves the tanks alone in the word.
    EXPECT_TRUE(model_.ChooseLoadout(-1, true, false, false));
    EXPECT_EQ(Chosen(0, 0), 150u);
    EXPECT_EQ(Chosen(2, 0), 150u);
    // With a 5 on the middle station as the only entry, nothing is chosen and the call returns
    // false.
    Type(0, 1000, {0, 100, 0}, {0, 0, 5, 0, 0, 0});
    EXPECT_FALSE(model_.ChooseLoadout(-1, true, false, false));
}

TEST_F(LoadoutTest, TransportsAndCargoKindsChooseTheirCargoForm) {
    GAMEDATA::PHYS_DATA_WRITER w = BasicType(2700);
    w.Set("planeClass", 5);
    w.Set("paratroopers", 20);
    w.Set("stationCapacity", std::vector<double>{0, 1000, 0});
    SetUpModel(w);
    // Class 5 gets its cargo form even from loadout 0, whereas the class 0 type below asks for
    // loadout 8.
    EXPECT_TRUE(model_.ChooseLoadout(0, false, false, false));
    EXPECT_EQ(model_.cargoKind, 1);
    Type(0, 1000, {0, 300, 0}, {0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(model_.ChooseLoadout(8, false, false, false));
    EXPECT_EQ(model_.cargoKind, 5);
    EXPECT_FALSE(model_.LoadCargo()) << "a fighter loads no cargo";
}

// A transport of 1000 kg cargo capacity with ten paratroopers' seats (21 halves).
class CargoTest : public TYPE_TEST {
protected:
    void Transport(double capacity, int planeClass = 5) {
        GAMEDATA::PHYS_DATA_WRITER w = BasicType(2700);
        w.Set("planeClass", planeClass);
        // The field counts halves, so 21 gives ten seats, rounded down.
        w.Set("paratroopers", 21);
        w.Set("stationCapacity", std::vector<double>{0, capacity, 0});
        SetUpModel(w);
    }
};

TEST_F(CargoTest, ATransportLoadsToItsCapacity) {
    Transport(1000);
    model_.cargoKind = 2;
    EXPECT_FALSE(model_.UnloadCargo()) << "nothing aboard";
    model_.cargoKind = 6;
    EXPECT_TRUE(model_.LoadCargo());
    EXPECT_EQ(model_.paratrooperCount, 6);
    EXPECT_FLOAT_EQ(model_.cargoMass[2], 600.0f);
    model_.cargoKind = 1;
    EXPECT_TRUE(model_.LoadCargo());
    EXPECT_EQ(model_.paratrooperCount, 10);
    // Ten men at 20 kg each.
    EXPECT_FLOAT_EQ(model_.cargoMass[1], 200.0f);
    // A new load replaces the one before: the 600 kg of kind 6 are gone.
    EXPECT_EQ(model_.cargoMass[0] + model_.cargoMass[2], 0.0f);
    EXPECT_TRUE(model_.UnloadCargo());
    EXPECT_EQ(model_.paratrooperCount, 0);
    EXPECT_EQ(model_.cargoKind, 1) << "the form stays for the next load";
}

TEST_F(CargoTest, OffersLoadWhatTheyGiveWithinTheCapacity) {
    Transport(900);
    model_.cargoKind = 1;
    // Each offer starts afresh, so the count can fall from 4 to 1. A small offer of 9 still fills
    // one seat, and 400 stops at the ten seats.
    for (const auto& [offer, seats] : {std::pair{40.0f, 2}, {60.0f, 4}, {9.0f, 1}, {400.0f, 10}}) {
        EXPECT_TRUE(model_.LoadCargoAmounts(0, offer, 0)) << offer;
        EXPECT_EQ(model_.paratrooperCount, seats) << offer;
    }
    model_.cargoKind = 5;
    // The offer totals 1200 kg for a capacity of 900, so each part is scaled by 0.75 and their
    // proportions stay.
    EXPECT_TRUE(model_.LoadCargoAmounts(300, 300, 600));
    EXPECT_FLOAT_EQ(model_.cargoMass[0], 225.0f);
    EXPECT_FLOAT_EQ(model_.cargoMass[1], 225.0f);
    EXPECT_FLOAT_EQ(model_.cargoMass[2], 450.0f);
    model_.cargoKind = 3;
    // A refused offer also clears the mass left by the load before; a too large one is cut to the
    // capacity.
    EXPECT_FALSE(model_.LoadCargoAmounts(4, 0, 0));
    EXPECT_EQ(model_.cargoMass[0], 0.0f);
    EXPECT_TRUE(model_.LoadCargoAmounts(2000, 0, 0));
    EXPECT_FLOAT_EQ(model_.cargoMass[0], 900.0f);
}

TEST_F(CargoTest, ARunDropsItsUnitsAtTheDropInterval) {
    Transport(1000);
    model_.cargoKind = 1;
    ASSERT_TRUE(model_.LoadCargo());
    model_.flightState = 1;
    model_.loadFactor = 1.0f;
    model_.stepCount = 1000;
    model_.bombSalvo = 3;
    ASSERT_TRUE(model_.StartCargoDrop());
    std::vector<std::uint32_t> drops;
    // A hundred steps would leave time for a fourth drop at step 81, so the list also proves that
    // the run ends after the salvo of three.
    for (int step = 1; step <= 100; ++step) {
        ++model_.stepCount;
        // A fresh unit of kind 0 each step, so the kind 1 found afterwards was written by the
        // drop.
        CARGO_CONTENTS unit{0, 90.0f, 0.0f, 0.0f};
        if (model_.DropNextCargoUnit(&unit)) {
            drops.push_back(model_.stepCount - 1000);
            EXPECT_EQ(unit.kind, 1);
            EXPECT_EQ(unit.mass, 90.0f);
            EXPECT_EQ(unit.part0 + unit.part1, 0.0f);
        }
    }
    EXPECT_EQ(drops, (std::vector<std::uint32_t>{21, 41, 61}));
    EXPECT_EQ(model_.paratrooperCount, 7);
    // Three men of 20 kg have left the 200 kg.
    EXPECT_FLOAT_EQ(model_.cargoMass[1], 140.0f);
    EXPECT_EQ(model_.cargoDropping, 0) << "the run is used up";
    model_.cargoKind = 3;
    CARGO_CONTENTS bulk;
    EXPECT_FALSE(model_.DropCargoUnit(&bulk)) << "bulk cargo cannot be dropped";
}

TEST(CargoContents, TheMassStaysWithinItsRangeAndThePartsWithinTheMass) {
    CARGO_CONTENTS c{0, 90.0f, 0.0f, 0.0f};
    // A mass out of range is ignored, not clamped: the old 90 stays, though 100 is accepted next.
    c.Set(2, 600.0f, 0.0f, 0.0f);
    EXPECT_EQ(c.mass, 90.0f);
    // The parts add up to 140 and are scaled to the mass of 100, about 57.1 and 42.9. The third
    // argument goes to part1, the fourth to part0.
    c.Set(2, 100.0f, 80.0f, 60.0f);
    EXPECT_FLOAT_EQ(c.part1, 80.0f * 100.0f / 140.0f);
    EXPECT_FLOAT_EQ(c.part0, 60.0f * 100.0f / 140.0f);
    // Kind 1 keeps no parts, even though 30 + 30 would fit into 90.
    c.Set(1, 90.0f, 30.0f, 30.0f);
    EXPECT_EQ(c.part0 + c.part1, 0.0f);
}

}  // namespace
