/*
 * Checks the tables of bombs, rockets, drop tanks and torpedoes by building their files in memory
 * and loading them back. The tests describe records by field name and value, Table turns these
 * into file bytes, and Load hands the bytes to a table. What Find answers is then compared with
 * the source values. The tables are local to a test except for the torpedo table of the last one,
 * which belongs to the program and is read through getters.
 */
#include "flight/stores/store_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/store_table_writer.h"

namespace {

using GAMEDATA::STORE_RECORD_SOURCE;

// Uses EXPECT, since gtest's ASSERT macros cannot leave a function that returns a value; a failed
// write is reported with the writer's error and the test goes on.
std::string Table(const GAMEDATA::STORE_TABLE_FORMAT& format,
                  const std::vector<STORE_RECORD_SOURCE>& records) {
    std::string bytes, error;
    EXPECT_TRUE(GAMEDATA::WriteStoreTable(format, records, &bytes, &error)) << error;
    return bytes;
}

// A record of the kind and key; its mass (or a tank's length) is 100 x key.
STORE_RECORD_SOURCE Keyed(int kind, int key) {
    // The first inner braces hold the numbers, the second the names, here none. Keyed(2, 3) is
    // kind 2, country 3, mass 300, so the mass tells which record a lookup found.
    return {{{"kind", {double(kind)}}, {"country", {double(key)}}, {"mass", {double(100 * key)}}}, {}};
}

// The tank table looks up by a field called key, not country, so it needs a builder of its own.
STORE_RECORD_SOURCE KeyedTank(int kind, int key) {
    return {{{"kind", {double(kind)}}, {"key", {double(key)}}, {"length", {double(100 * key)}}}, {}};
}

template <class TABLE>
bool Load(TABLE& table, const std::string& bytes) {
    return table.Load(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace

// A lookup answers the record of the kind and key, else the kind's first
// record, and refuses kinds and keys outside the table's limits at once.
TEST(StoreTables, LookupsTakeTheKeyedRecordElseTheKindsFirst) {
    BOMB_TABLE bombs;
    // The keys are unsorted with 5 in front, so the mass of 500 for the absent key 7 shows that
    // the fallback is the first record, not the lowest key.
    ASSERT_TRUE(Load(bombs, Table(GAMEDATA::BombTableFormat(), {Keyed(2, 5), Keyed(2, 3), Keyed(2, 9)})));
    EXPECT_EQ(bombs.Count(), 3);
    ASSERT_NE(bombs.Find(2, 3), nullptr);
    EXPECT_EQ(bombs.Find(2, 3)->mass, 300);
    EXPECT_EQ(bombs.Find(2, 7)->mass, 500);
    EXPECT_EQ(bombs.Find(4, 3), nullptr);
    EXPECT_EQ(bombs.Find(0, 5), nullptr);
    EXPECT_EQ(bombs.Find(7, 5), nullptr);
    // Key 16 is refused before the fallback, which would have answered with mass 500.
    EXPECT_EQ(bombs.Find(2, 16), nullptr);

    ROCKET_TABLE rockets;
    ASSERT_TRUE(Load(rockets, Table(GAMEDATA::RocketTableFormat(), {Keyed(4, 1), Keyed(5, 1)})));
    EXPECT_NE(rockets.Find(4, 1), nullptr);
    // A record of kind 5 is in the file, yet the lookup refuses the kind.
    EXPECT_EQ(rockets.Find(5, 1), nullptr);

    DROP_TANK_TABLE tanks;
    ASSERT_TRUE(Load(tanks, Table(GAMEDATA::DropTankTableFormat(), {KeyedTank(1, 63), KeyedTank(2, 0)})));
    ASSERT_NE(tanks.Find(1, 63), nullptr);
    EXPECT_EQ(tanks.Find(1, 63)->key, 63);
    EXPECT_EQ(tanks.Find(1, 64), nullptr);

    TORPEDO_TABLE torpedoes;
    ASSERT_TRUE(Load(torpedoes, Table(GAMEDATA::TorpedoTableFormat(), {Keyed(1, 15), Keyed(2, 0)})));
    EXPECT_EQ(torpedoes.Find(1, 15)->country, 15);
    EXPECT_EQ(torpedoes.Find(1, 16), nullptr);
    EXPECT_EQ(torpedoes.Find(3, 0), nullptr);
}

// Every field lands at its offset, and a name that fills its field is read
// within its width without a terminator.
TEST(StoreTables, RecordsReadTheirFieldsAndNamesWithinTheirWidths) {
    const std::string longName(241, 'R');
    // The numbers differ from one another, so a field read from another's offset shows up in the
    // checks.
    STORE_RECORD_SOURCE rocket{{{"kind", {3}},
                                {"country", {2}},
                                {"mass", {60}},
                                {"calibre", {127}},
                                {"charge", {900}},
                                {"burnSteps", {250}},
                                {"scatter", {1}}},
                               {{"carriedModelName", longName}, {"flightModelName", "FLY.O3D"}}};
    ROCKET_TABLE rockets;
    ASSERT_TRUE(Load(rockets, Table(GAMEDATA::RocketTableFormat(), {rocket})));
    const ROCKET_TABLE_RECORD* r = rockets.Find(3, 2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mass, 60);
    EXPECT_EQ(r->calibre, 127);
    EXPECT_EQ(r->charge, 900);
    EXPECT_EQ(r->burnSteps, 250);
    EXPECT_EQ(r->scatter, 1);
    EXPECT_EQ(std::string(r->carriedModelName), longName);
    EXPECT_EQ(std::string(r->flightModelName), "FLY.O3D");

    STORE_RECORD_SOURCE torpedo{
        {{"kind", {1}},
         {"country", {0}},
         {"mass", {900}},
         {"calibre", {450}},
         {"length", {550}},
         {"charge", {25000}},
         {"runSteps", {5000}},
         {"runSpeed", {1700}}},
        {{"modelName", "T.O3D"}, {"runModelName", std::string(241, 'W')}, {"displayName", "Mk 13"}}};
    TORPEDO_TABLE torpedoes;
    ASSERT_TRUE(Load(torpedoes, Table(GAMEDATA::TorpedoTableFormat(), {torpedo})));
    const TORPEDO_TABLE_RECORD* t = torpedoes.Find(1, 0);
    EXPECT_EQ(t->length, 550);
    EXPECT_EQ(t->runSteps, 5000);
    EXPECT_EQ(t->runSpeed, 1700);
    EXPECT_EQ(std::string(t->modelName), "T.O3D");
    EXPECT_EQ(std::string(t->runModelName).size(), 241u);
    EXPECT_STREQ(t->displayName, "Mk 13");

    STORE_RECORD_SOURCE bomb{{{"kind", {1}},
                              {"country", {0}},
                              {"mass", {250}},
                              {"calibre", {370}},
                              {"length", {170}},
                              {"charge", {-5}},
                              {"blastRadius", {20}}},
                             {{"modelName", "B.O3D"}}};
    BOMB_TABLE bombs;
    ASSERT_TRUE(Load(bombs, Table(GAMEDATA::BombTableFormat(), {bomb})));
    // The negative value shows that the charge is read back as a signed number.
    EXPECT_EQ(bombs.Find(1, 0)->charge, -5);
    EXPECT_EQ(bombs.Find(1, 0)->blastRadius, 20);
    EXPECT_EQ(std::string(bombs.Find(1, 0)->modelName), "B.O3D");

    STORE_RECORD_SOURCE tank{
        {{"kind", {2}}, {"key", {7}}, {"emptyMass", {45}}, {"calibre", {60}}, {"length", {320}}},
        {{"modelName", "TANK.O3D"}}};
    DROP_TANK_TABLE tanks;
    ASSERT_TRUE(Load(tanks, Table(GAMEDATA::DropTankTableFormat(), {tank})));
    EXPECT_EQ(tanks.Find(2, 7)->emptyMass, 45);
    EXPECT_EQ(tanks.Find(2, 7)->length, 320);
}

// Short, empty and overstated files: an empty table and false, or only the
// whole records present; a second load replaces the first.
TEST(StoreTables, BadFilesLeaveAnEmptyTableAndOverstatedCountsAreCut) {
    // One table takes the loads in turn, so a failed load must also drop the records of the load
    // before it.
    BOMB_TABLE bombs;
    const std::string three = Table(GAMEDATA::BombTableFormat(), {Keyed(1, 0), Keyed(1, 1), Keyed(2, 0)});
    ASSERT_TRUE(Load(bombs, three));
    EXPECT_FALSE(Load(bombs, three.substr(0, 2)));
    EXPECT_EQ(bombs.Count(), 0);
    EXPECT_EQ(bombs.Find(1, 0), nullptr);
    // The explicit length keeps the zero bytes, at which a plain C string would end: a count of 0
    // and one stray byte.
    EXPECT_FALSE(Load(bombs, std::string("\0\0\0", 3)));
    // A count of 0 fails even with three whole records behind it.
    EXPECT_FALSE(Load(bombs, std::string("\0\0", 2) + three.substr(2)));
    EXPECT_EQ(bombs.Count(), 0);
    // The file says 3 but holds two whole records and part of a third.
    EXPECT_TRUE(Load(bombs, three.substr(0, three.size() - 1)));
    EXPECT_EQ(bombs.Count(), 2);
    EXPECT_EQ(bombs.Find(2, 0), nullptr);
    // A count of one record less than the file holds reads only that many.
    std::string fewer = three;
    // The count's low byte comes first in the file: 3 becomes 1, and the last two records are
    // ignored.
    fewer[0] = 1;
    EXPECT_TRUE(Load(bombs, fewer));
    EXPECT_EQ(bombs.Count(), 1);
    // One byte short of the first whole record, so there is nothing to keep and the load fails.
    EXPECT_FALSE(Load(bombs, three.substr(0, 2 + BOMB_TABLE_RECORD::kBytes - 1)));
}

// The program's tables answer the getters by kind and key as bytes.
TEST(StoreTables, TheProgramsTablesAnswerTheModelNames) {
    STORE_RECORD_SOURCE torpedo = Keyed(1, 0);
    torpedo.names = {{"modelName", "TORP.O3D"}, {"runModelName", "RUN.O3D"}};
    ASSERT_TRUE(Load(LoadedTorpedoTable(), Table(GAMEDATA::TorpedoTableFormat(), {torpedo})));
    EXPECT_STREQ(GetTorpedoModelName(1, 3), "TORP.O3D");
    // Kind 257 is cut to its low byte, 257 - 256 = 1.
    EXPECT_STREQ(GetTorpedoRunModelName(1 + 256, 0), "RUN.O3D");
    EXPECT_EQ(GetTorpedoModelName(2, 0), nullptr);
    // The table outlives the test, so without this the record would remain for later tests in the
    // same process.
    LoadedTorpedoTable().Free();
    EXPECT_EQ(GetTorpedoModelName(1, 0), nullptr);
    EXPECT_EQ(GetBombModelName(1, 0), nullptr);
    EXPECT_EQ(GetRocketCarriedModelName(1, 0), nullptr);
    EXPECT_EQ(GetRocketFlightModelName(1, 0), nullptr);
    EXPECT_EQ(GetDropTankModelName(1, 0), nullptr);
}
