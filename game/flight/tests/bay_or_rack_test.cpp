#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/read_file_system.h"
#include "files/text_buffer.h"
#include "flight/elements/effect_sources.h"
#include "flight/stores/bay_or_rack.h"
#include "flight/stores/store_tables.h"
#include "flight_test_support.h"
#include "gamedata/store_table_writer.h"
#include "store_table_support.h"

namespace {

using namespace FLIGHT_TESTING;
using GAMEDATA::STORE_RECORD_SOURCE;

STORE_RECORD_SOURCE Record(const char* keyName, int kind, int key, const char* massName, int mass) {
    return {{{"kind", {double(kind)}}, {keyName, {double(key)}}, {massName, {double(mass)}}}, {}};
}

// Bomb masses by kind (1 to 6) for nation 0.
void FillBombs(const std::vector<std::pair<int, int>>& kindMasses) {
    std::vector<STORE_RECORD_SOURCE> records;
    for (const auto& [kind, mass] : kindMasses) records.push_back(Record("country", kind, 0, "mass", mass));
    Fill(LoadedBombTable(), GAMEDATA::BombTableFormat(), records);
}

// A fighter type whose stations the tests describe, with store tables of
// bombs (kind 1 250 kg, 2 251 kg, 3 100 kg), rockets of 30 kg, a small
// tank of 18 kg and a large one of 40 kg, torpedoes of 900 and 800 kg.
class RackTest : public TYPE_TEST {
protected:
    void SetUp() override {
        FillBombs({{1, 250}, {2, 251}, {3, 100}});
        Fill(LoadedRocketTable(), GAMEDATA::RocketTableFormat(), {Record("country", 1, 0, "mass", 30)});
        Fill(LoadedDropTankTable(), GAMEDATA::DropTankTableFormat(),
             {Record("key", 1, 0, "emptyMass", 18), Record("key", 2, 0, "emptyMass", 40)});
        Fill(LoadedTorpedoTable(), GAMEDATA::TorpedoTableFormat(),
             {Record("country", 1, 0, "mass", 900), Record("country", 2, 0, "mass", 800)});
        writer_ = BasicType(2700);
        writer_.Set("wingStationX", 2.5);
        writer_.Set("rocketRailX", 3.2);
        writer_.Set("centreStationY", -0.8);
        writer_.Set("restHeight", 1.2);
    }
    void TearDown() override {
        racks_.clear();
        LoadedBombTable().Free();
        LoadedRocketTable().Free();
        LoadedDropTankTable().Free();
        LoadedTorpedoTable().Free();
    }

    // The type with the station words (A, B) of the three stations.
    void Stations(std::vector<double> words) {
        writer_.Set("stationLoad", words);
        SetUpModel(writer_);
    }

    PLN_BAY_OR_RACK& Build(int index, std::uint32_t chosenA, std::uint32_t chosenB) {
        model_.chosenLoad[index][0] = chosenA;
        model_.chosenLoad[index][1] = chosenB;
        auto* rack = new PLN_BAY_OR_RACK(&model_, &model_, index);
        model_.AddChild(rack);
        racks_.push_back(rack);
        return *rack;
    }

    GAMEDATA::PHYS_DATA_WRITER writer_;
    std::vector<PLN_BAY_OR_RACK*> racks_;  // owned by the model's tree
};

TEST_F(RackTest, RocketsClearBombsAndTankFromTheChosenLoadButNotATorpedo) {
    writer_.Set("rocketsExcludeStores", 1);
    Stations({kExternal, 0, kExternal, 0, kExternal, 0});
    PLN_BAY_OR_RACK& rack = Build(0, Rockets(1, 4) | 200u, Bombs(1, 2) | RACK_LOAD::kTorpedo1);
    EXPECT_EQ(model_.chosenLoad[0][0], Rockets(1, 4));
    EXPECT_EQ(model_.chosenLoad[0][1], RACK_LOAD::kTorpedo1);
    EXPECT_EQ(rack.rocketCount, 4);
    EXPECT_EQ(rack.rocketMass, 120);
    EXPECT_FLOAT_EQ(rack.rocketDrag, 0.00008f);
    EXPECT_EQ(rack.bombCount, 0);
    EXPECT_EQ(rack.torpedoCount, 1) << "no bombs and no tank: the torpedo loads";
    EXPECT_EQ(model_.carriedLoad[0][0], RACK_LOAD::kExternal | Rockets(1, 4));
    EXPECT_EQ(model_.carriedLoad[0][1], RACK_LOAD::kTorpedo1);
    EXPECT_EQ(model_.rocketTotal, 4);
    EXPECT_EQ(model_.torpedoTotal, 1);
    EXPECT_FLOAT_EQ(model_.rackLoadMass[0], 1020.0f);
    EXPECT_FLOAT_EQ(rack.position.x, -2.5f);
    EXPECT_FLOAT_EQ(rack.releaseX, -3.2f);
    EXPECT_EQ(rack.id, 1);
    EXPECT_EQ(rack.hitPoints, 50);
}

// The paths the loader was asked for; it fills the rockets' table only.
std::vector<std::string>& AskedTables() {
    static std::vector<std::string> asked;
    return asked;
}

void RocketsOnlyLoader(const char* path) {
    AskedTables().push_back(path);
    if (std::string(path) == ROCKET_TABLE_RECORD::kPath)
        Fill(LoadedRocketTable(), GAMEDATA::RocketTableFormat(), {Record("country", 1, 0, "mass", 30)});
}

// A rack loads the store tables still empty when it is built, in their
// order; one that stays empty leaves the rack empty.
TEST_F(RackTest, ARackLoadsTheEmptyStoreTablesAndStaysEmptyWhenOneCannotLoad) {
    Stations({kExternal, 0, kExternal, 0, kExternal, 0});
    LoadedRocketTable().Free();
    LoadedTorpedoTable().Free();
    AskedTables().clear();
    SetStoreTableLoader(&RocketsOnlyLoader);
    PLN_BAY_OR_RACK& rack = Build(0, Rockets(1, 4), 0);
    SetStoreTableLoader(nullptr);
    EXPECT_EQ(AskedTables(),
              (std::vector<std::string>{ROCKET_TABLE_RECORD::kPath, TORPEDO_TABLE_RECORD::kPath}));
    EXPECT_EQ(LoadedRocketTable().Count(), 1);
    EXPECT_EQ(rack.rocketCount, 0) << "the torpedoes' table could not be loaded";
    EXPECT_EQ(model_.rocketTotal, 0);

    // Every table present: nothing is asked for and the rack is loaded.
    Fill(LoadedTorpedoTable(), GAMEDATA::TorpedoTableFormat(), {Record("country", 1, 0, "mass", 900)});
    AskedTables().clear();
    SetStoreTableLoader(&RocketsOnlyLoader);
    PLN_BAY_OR_RACK& loaded = Build(2, Rockets(1, 4), 0);
    SetStoreTableLoader(nullptr);
    EXPECT_TRUE(AskedTables().empty());
    EXPECT_EQ(loaded.rocketCount, 4);
}

TEST_F(RackTest, BombKindsInOneBaySumAndTakeTheLowestKindsLayout) {
    // Kind 1: 3 long, 2 across; kind 3: 5 long, 4 across.
    writer_.Set("bayLayout", 3 | (2 << 4) | (5 << 14) | (4 << 17));
    Stations({0, 0, 0, 0, 0, 0});
    PLN_BAY_OR_RACK& bay = Build(1, 0, Bombs(1, 2) | Bombs(3, 3));
    EXPECT_EQ(bay.external, 0);
    EXPECT_EQ(bay.bombCount, 5);
    EXPECT_EQ(bay.bombMass, 800u);
    EXPECT_EQ(bay.bayLengthSlots, 3);
    EXPECT_EQ(bay.bayWidthSlots, 2);
    EXPECT_EQ(bay.bayLayerSize, 6);
    EXPECT_EQ(bay.bombDrag, 0.0f);
    EXPECT_EQ(model_.carriedLoad[1][1], Bombs(1, 2) | Bombs(3, 3));
    EXPECT_EQ(bay.strength, 100.0f);
    EXPECT_FLOAT_EQ(bay.position.y, -2.0f);
}

TEST_F(RackTest, DropTanksByTheirFuelAndTheStationsSize) {
    Stations({kExternal + 400, 0, kExternal + 401, 0, kExternal, 0});
    struct CASE {
        int index;
        unsigned fuel;
        int emptyMass;
    };
    const CASE cases[] = {{0, 25, 0}, {0, 26, 18}, {1, 300, 40}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.fuel);
        PLN_BAY_OR_RACK& rack = Build(c.index, c.fuel, 0);
        EXPECT_EQ(rack.dropTankMass, c.emptyMass);
        EXPECT_EQ(model_.dropTankFuel[c.index], c.emptyMass == 0 ? 0.0f : float(c.fuel));
        EXPECT_EQ(rack.GetDropTankMass(), c.emptyMass == 0 ? 0.0f : float(c.emptyMass + c.fuel));
        EXPECT_FLOAT_EQ(rack.dropTankDrag, c.emptyMass == 0 ? 0.0f : 0.0035f);
        delete &rack;
        racks_.pop_back();
    }
}

TEST_F(RackTest, ExternalBombDragByTheMeanMass) {
    Stations({kExternal, 0, kExternal, 0, kExternal, 0});
    EXPECT_FLOAT_EQ(Build(0, 0, Bombs(1, 4)).bombDrag, 0.0012f);
    EXPECT_FLOAT_EQ(Build(2, 0, Bombs(2, 4)).bombDrag, 0.0024f);
}

TEST_F(RackTest, TorpedoesOnlyAloneAndOutsideABayThatSaysSo) {
    Stations({kExternal, 0, 0, kExternal, kExternal, 0});
    PLN_BAY_OR_RACK& withBombs = Build(0, 0, Bombs(1, 1) | RACK_LOAD::kTorpedo2);
    EXPECT_EQ(withBombs.torpedoCount, 0);
    EXPECT_EQ(withBombs.strength, 50.0f) << "one of two kinds not loaded";
    PLN_BAY_OR_RACK& withTank = Build(2, 100, RACK_LOAD::kTorpedo1);
    EXPECT_EQ(withTank.torpedoCount, 0);
    PLN_BAY_OR_RACK& bay = Build(1, 0, RACK_LOAD::kTorpedo2);
    EXPECT_EQ(bay.torpedoCount, 1);
    EXPECT_EQ(bay.torpedoMass, 800);
    EXPECT_EQ(bay.external, 1);
    EXPECT_EQ(bay.hitPoints, 25);
    EXPECT_FLOAT_EQ(bay.torpedoDrag, 0.004f);
    EXPECT_NE(model_.chosenLoad[1][0] & RACK_LOAD::kExternal, 0u);
    EXPECT_NE(model_.carriedLoad[1][0] & RACK_LOAD::kExternal, 0u);
}

TEST_F(RackTest, AHeavyLoadKeepsItsTrueMassAndAMissingKindIsNotLoaded) {
    FillBombs({{1, 1000}});
    Stations({0, 0, 0, 0, 0, 0});
    PLN_BAY_OR_RACK& bay = Build(1, 0, Bombs(1, 100) | Bombs(2, 3));
    EXPECT_EQ(bay.bombMass, 100000u);
    EXPECT_EQ(bay.bombCount, 100) << "kind 2 has no record";
    EXPECT_FLOAT_EQ(model_.rackLoadMass[1], 100000.0f);
    EXPECT_EQ(model_.carriedLoad[1][1], Bombs(1, 100));
}

TEST_F(RackTest, LossesWithTheWingEndOrNothingRequested) {
    writer_.Set("rocketRailX", 0);
    Stations({kExternal, 0, kExternal, 0, kExternal, 0});
    model_.brokenSectionMask = 0x1;
    model_.sectionValues[0] = -3.0f;
    PLN_BAY_OR_RACK& rack = Build(0, Rockets(1, 2), Bombs(3, 3));
    EXPECT_EQ(rack.bombCount, 0) << "2.5 + 0.9 reaches 3.0";
    EXPECT_EQ(rack.rocketCount, 2) << "no rails given: the rockets stay";
    EXPECT_EQ(model_.carriedLoad[0][1], 0u);
    EXPECT_FLOAT_EQ(rack.strength, 50.0f);
    EXPECT_EQ(rack.damaged, 1);
    EXPECT_EQ(Build(2, RACK_LOAD::kExternal, RACK_LOAD::kDelayFuse).strength, 0.0f);
}

TEST_F(RackTest, DestroyingARackReturnsTheOwnersBookkeeping) {
    Stations({kExternal, 0, kExternal, 0, kExternal, 0});
    Build(0, Rockets(1, 3), 0);
    PLN_BAY_OR_RACK& rack = Build(1, 300, 0);
    PLN_BAY_OR_RACK& spare = Build(1, 0, Bombs(1, 2));  // the slot is taken
    EXPECT_EQ(model_.racks[1], &rack);
    EXPECT_EQ(model_.bombTotal, 2);
    delete &spare;
    EXPECT_EQ(model_.bombTotal, 0);
    EXPECT_EQ(model_.racks[1], &rack) << "a rack outside the slots leaves them";
    delete &rack;
    EXPECT_EQ(model_.racks[1], nullptr);
    EXPECT_EQ(model_.dropTankFuel[1], 0.0f);
    EXPECT_EQ(model_.initialDropTankFuel[1], 0.0f);
    EXPECT_EQ(model_.carriedLoad[1][0], 0u);
    EXPECT_EQ(model_.rocketTotal, 3);
    EXPECT_EQ(model_.GetChildCount(), 1);
    racks_.clear();
    model_.DeleteChildren();  // the tree takes the last rack with it
    EXPECT_EQ(model_.racks[0], nullptr);
    EXPECT_EQ(model_.rocketTotal, 0);
    EXPECT_EQ(model_.rackLoadMass[0], 0.0f);
}

TEST_F(RackTest, ACopiedModelHasNoRacks) {
    Stations({kExternal, 0, kExternal, 0, kExternal, 0});
    Build(0, Rockets(1, 3), 0);
    Build(1, 300, 0);
    std::unique_ptr<PLN_ELEM> copy(model_.Clone(nullptr, nullptr));
    auto& copied = static_cast<PLN_PHYS&>(*copy);
    for (PLN_BAY_OR_RACK* rack : copied.racks) EXPECT_EQ(rack, nullptr);
    EXPECT_EQ(copied.FindDescendant(kElemBayOrRack, 1), nullptr);
    copy.reset();
    EXPECT_EQ(model_.racks[0], racks_[0]) << "the source keeps its racks";
    EXPECT_EQ(model_.rocketTotal, 3);
}

TEST_F(RackTest, HitTestsByPlaceAndDraw) {
    Stations({kExternal, 0, 0, 0, kExternal, 0});
    PLN_BAY_OR_RACK& wing = Build(0, 0, Bombs(1, 1));
    PLN_BAY_OR_RACK& bay = Build(1, 0, Bombs(1, 1));
    const VECTOR3 inside{0.2f, 0.0f, 0.5f}, above{0.0f, 0.4f, 0.0f};
    struct CASE {
        const char* what;
        const PLN_BAY_OR_RACK* rack;
        const VECTOR3* point;
        std::vector<std::uint32_t> draws;
        bool hit;
    };
    const CASE cases[] = {
        {"a bay without a point, first draw even", &bay, nullptr, {2}, true},
        {"a bay without a point, then a draw clear in 7", &bay, nullptr, {1, 8}, true},
        {"a bay without a point, both draws miss", &bay, nullptr, {1, 9}, false},
        {"a wing rack without a point", &wing, nullptr, {4}, false},
        {"a wing rack with a point: low two bits", &wing, &above, {4}, true},
        {"the bay's box holds the point", &bay, &inside, {}, true},
        {"above the bay's box", &bay, &above, {}, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const SCRIPTED_DRAWS draws(c.draws);
        EXPECT_EQ(c.rack->IsHitAt(c.point), c.hit);
        EXPECT_EQ(SCRIPTED_DRAWS::Taken(), c.draws.size());
    }
}

TEST_F(RackTest, JettisonsSetTheLostBitsAndKeepTheLoadWords) {
    Stations({kExternal, 0, kExternal, 0, kExternal, 0});
    PLN_BAY_OR_RACK& wing = Build(2, Rockets(1, 2), Bombs(1, 1));
    PLN_BAY_OR_RACK& centre = Build(1, 300, 0);
    const std::uint32_t carriedA = model_.carriedLoad[2][0], carriedB = model_.carriedLoad[2][1];
    EXPECT_TRUE(wing.JettisonRockets());
    EXPECT_FALSE(wing.JettisonRockets());
    EXPECT_TRUE(wing.JettisonBombs());
    EXPECT_FALSE(wing.JettisonTorpedo());
    EXPECT_EQ(model_.lostPartsMask, (1u << 2) | (1u << 5));
    EXPECT_EQ(model_.carriedLoad[2][0], carriedA);
    EXPECT_EQ(model_.carriedLoad[2][1], carriedB);
    EXPECT_EQ(model_.rackLoadMass[2], 0.0f);
    EXPECT_EQ(model_.bombTotal + model_.rocketTotal, 0);
    EXPECT_TRUE(centre.JettisonDropTank());
    EXPECT_FLOAT_EQ(centre.dropTankDrag, 0.0035f);
    EXPECT_NE(model_.lostPartsMask & (1u << 7), 0u);
    EXPECT_EQ(model_.carriedLoad[1][0], RACK_LOAD::kExternal);
    EXPECT_EQ(model_.dropTankFuel[1], 0.0f);
    // A rebuild from the same choice leaves out what was lost.
    delete &wing;
    racks_.erase(racks_.begin());
    EXPECT_EQ(Build(2, Rockets(1, 2), Bombs(1, 1)).rocketCount + model_.bombTotal, 0);
}

TEST_F(RackTest, HitSharesOnARackAndInABay) {
    Stations({kExternal, 0, 0, 0, kExternal, 0});
    PLN_BAY_OR_RACK& rack = Build(0, 300, Bombs(1, 2));
    EXPECT_EQ(rack.bombHitShare, 46);
    EXPECT_EQ(rack.dropTankHitShare, 28);
    PLN_BAY_OR_RACK& bay = Build(1, 300, Bombs(1, 2));
    EXPECT_EQ(bay.bombHitShare, 15);
    EXPECT_EQ(bay.dropTankHitShare, 9);
}

TEST_F(RackTest, ALeakingTankDrainsByItsStrength) {
    Stations({kExternal, 0, kExternal, 0, kExternal, 0});
    struct CASE {
        float fuel, strength, lost;
    };
    const CASE cases[] = {{40.0f, 100.0f, 0.04f}, {40.0f, 0.0f, 0.08f}, {0.0005f, 100.0f, 0.0005f}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.strength);
        PLN_BAY_OR_RACK& rack = Build(1, 300, 0);
        rack.tankFuel = c.fuel;
        model_.dropTankFuel[1] = c.fuel;
        rack.SetLeaking(true);
        EXPECT_NE(model_.stateFlags & FLIGHT::kFuselageLeak, 0u);
        rack.strength = c.strength;
        rack.Update();
        EXPECT_NEAR(c.fuel - model_.dropTankFuel[1], c.lost, 1e-5f);
        delete &rack;
        racks_.pop_back();
        model_.stateFlags = 0;
    }
}

TEST_F(RackTest, FireNeedsAFreeSourceOfItsSide) {
    Stations({kExternal, 0, kExternal, 0, kExternal, 0});
    PLN_BAY_OR_RACK& rack = Build(0, 300, 0);
    model_.stateFlags = FLIGHT::kLeftFire1 | FLIGHT::kLeftFire2;
    rack.SetBurning(true);
    EXPECT_FALSE(rack.IsBurning());
    model_.stateFlags = FLIGHT::kLeftFire1;
    rack.SetLeaking(true);
    rack.SetBurning(true);
    EXPECT_TRUE(rack.IsBurning());
    EXPECT_FALSE(rack.IsLeaking()) << "the fire stops the leak";
    EXPECT_EQ(model_.stateFlags & (FLIGHT::kLeftFire2 | FLIGHT::kLeftLeak), FLIGHT::kLeftFire2);
    model_.fireSteps = 40;
    model_.stateFlags &= ~FLIGHT::kLeftFire1;
    rack.SetBurning(false);
    EXPECT_EQ(model_.stateFlags & PLN_STATE::kFires, 0u);
    EXPECT_EQ(model_.fireSteps, 0u);
}

TEST_F(RackTest, HitsThatSetOffTheOrdnance) {
    Stations({kExternal, 0, 0, 0, kExternal, 0});
    PLN_BAY_OR_RACK& rack = Build(0, 0, Bombs(1, 2));
    const VECTOR3 far{-2.5f, 2.0f, 0.0f};
    EXPECT_FALSE(rack.ApplyHit(1.0f, 1, &far));
    const VECTOR3 near{rack.position.x + 0.1f, rack.position.y, 0.0f};
    {
        const SCRIPTED_DRAWS draws({1});
        EXPECT_TRUE(rack.ApplyHit(1.0f, 1, &near));
        EXPECT_EQ(model_.stateFlags & PLN_STATE::kFlightOver, 0u);
    }
    {
        const SCRIPTED_DRAWS draws({16});
        EXPECT_TRUE(rack.ApplyHit(1.0f, 1, &near));
        EXPECT_NE(model_.stateFlags & PLN_STATE::kFlightOver, 0u);
        EXPECT_NE(model_.stateFlags & PLN_STATE::kPilotDead, 0u);
    }
    // In a bay the bucket of F decides: F = 0 reaches none.
    model_.stateFlags = 0;
    PLN_BAY_OR_RACK& bay = Build(1, 0, Bombs(1, 2));
    ASSERT_EQ(bay.bombHitShare, 25);
    {
        const SCRIPTED_DRAWS draws({100, 0});
        EXPECT_TRUE(bay.ApplyHit(1.0f, 1, nullptr));
        EXPECT_EQ(SCRIPTED_DRAWS::Taken(), 1u);
    }
    {
        const SCRIPTED_DRAWS draws({25, 4});
        EXPECT_TRUE(bay.ApplyHit(1.0f, 1, nullptr));
        EXPECT_EQ(model_.stateFlags & PLN_STATE::kFlightOver, PLN_STATE::kFlightOver);
    }
}

TEST_F(RackTest, ACrashLandedPlaneScrapesTheRackOnItsLowSide) {
    Stations({kExternal, 0, kExternal, 0, kExternal, 0});
    PLN_BAY_OR_RACK& rack = Build(0, Rockets(1, 2), Bombs(1, 2));
    model_.flightState = 3;
    model_.simulatedLocally = 1;
    model_.attitude.bank = 0.3f;
    rack.Update();
    EXPECT_EQ(rack.bombCount, 2) << "banked right: rack 0 stays clear";
    model_.attitude.bank = -0.3f;
    {
        const SCRIPTED_DRAWS draws({1});
        rack.Update();
    }
    EXPECT_EQ(rack.bombCount + rack.rocketCount, 0);
    EXPECT_EQ(model_.stateFlags & PLN_STATE::kFlightOver, 0u);
    PLN_BAY_OR_RACK& other = Build(2, 0, Bombs(1, 1));
    model_.attitude.bank = 0.3f;
    {
        const SCRIPTED_DRAWS draws({64});
        other.Update();
    }
    EXPECT_NE(model_.stateFlags & PLN_STATE::kFlightOver, 0u);
    EXPECT_EQ(model_.crewAlive, 0);
    EXPECT_EQ(model_.stateFlags & PLN_STATE::kPilotDead, 0u);
}

// The fighter of the built data: rockets or light bombs on its wing
// stations, a drop tank at the centre, all within its payload budget.
TEST(FighterStations, TheBuiltFighterCarriesItsStationsLoads) {
    const FLIGHT_TESTING::BUILT_DATA built;
    ASSERT_EQ(built.Mounted(), 1);
    PLN_PHYS_DATA_FILE file;
    file.Load("FIGHTER1");
    const PLN_PHYS_DATA* data = file.Data();
    ASSERT_NE(data, nullptr);
    auto load = [](const char* path, auto& table) {
        GAME::TEXT_BUFFER buffer;
        ASSERT_NE(buffer.LoadFile(path, 0), 0) << path;
        ASSERT_TRUE(table.Load(buffer.Data(), static_cast<std::size_t>(buffer.Size())));
    };
    load(BOMB_TABLE_RECORD::kPath, LoadedBombTable());
    load(ROCKET_TABLE_RECORD::kPath, LoadedRocketTable());
    load(DROP_TANK_TABLE_RECORD::kPath, LoadedDropTankTable());
    load(TORPEDO_TABLE_RECORD::kPath, LoadedTorpedoTable());
    auto model = std::make_unique<PLN_PHYS>();
    ASSERT_TRUE(model->Setup(data));
    float payload = 0.0f;
    for (int station = 0; station < 3; ++station) {
        for (int word = 0; word < 2; ++word)
            model->chosenLoad[station][word] = data->Uint32(600 + 8 * station + 4 * word);
        // The rockets are the wing stations' other choice: arm the bombs.
        if (station != 1)
            model->chosenLoad[station][0] &= ~RACK_LOAD::kRockets;
        auto* rack = new PLN_BAY_OR_RACK(model.get(), model.get(), station);
        model->AddChild(rack);
        EXPECT_EQ(rack->external, 1);
        EXPECT_EQ(rack->strength, 100.0f) << station;
        payload += model->rackLoadMass[station] + rack->GetDropTankMass();
    }
    EXPECT_EQ(model->bombTotal, 4);
    EXPECT_EQ(model->racks[1]->dropTankMass > 0, true);
    EXPECT_LE(payload, data->Float(528));
    for (int station : {0, 2}) {
        EXPECT_EQ(RACK_LOAD::RocketCount(data->Uint32(600 + 8 * station), 1), 4u);
    }
    model.reset();
    LoadedBombTable().Free();
    LoadedRocketTable().Free();
    LoadedDropTankTable().Free();
    LoadedTorpedoTable().Free();
}

}  // namespace
