/*
 * Checks how plane type records are read from raw bytes and how the type table loads, sorts, looks
 * up, registers and releases them. MakeRecord() builds a record's bytes, FILES keeps such files in
 * memory under their paths, and its Source() hands them to a PLANE_TYPE_TABLE, so a test spoils or
 * adds bytes first and loads afterwards. The source refers back to its FILES object, which must
 * therefore outlive the table. The gun and store tables, the current type table and the unit
 * registry are shared by the whole program, so the tests that fill them also empty them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "ai/framework/unit_factory.h"
#include "base/testing/scoped_interface.h"
#include "files/data_names.h"
#include "files/tests/fatal_catcher.h"
#include "flight/stores/gun_table.h"
#include "flight/stores/store_tables.h"
#include "gamedata/gun_table_writer.h"
#include "gamedata/store_table_writer.h"
#include "planes/core/plane_type_list.h"
#include "world/testing/fake_world_queries.h"

namespace {

using PLANES::PLANE_TYPE_RECORD;
using PLANES::PLANE_TYPE_TABLE;

// Writes the low byte first and keeps 16 bits, so 300 becomes 2C 01 and -3 becomes FD FF. It
// overwrites in place and never grows the vector, so both bytes must already exist.
void Put16(std::vector<unsigned char>& b, int at, int v) {
    b[static_cast<std::size_t>(at)] = static_cast<unsigned char>(v & 0xFF);
    b[static_cast<std::size_t>(at) + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

// The low half goes first, so 300 is stored as 2C 01 00 00.
void Put32(std::vector<unsigned char>& b, int at, int v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, (v >> 16) & 0xFFFF);
}

// The defaults make a record the reader accepts, so a test sets just the fields it is about.
struct RECORD_SPEC {
    int typeId = 7;
    int country = 3;
    int code = 12;
    int orderKey = 0;
    std::vector<std::string> names = {"MODEL", "Display Name", "Short", "MODEL2"};
    std::string extra;   // string 4, absent when empty
    std::string shadow;  // string 5, absent when empty
};

// Builds the fixed fields and then the strings, packed one after another. There are no stored
// offsets: the lengths in the fixed part tell where the next string begins, so lengths and strings
// must agree in order and size.
std::vector<unsigned char> MakeRecord(const RECORD_SPEC& spec) {
    // Fields not set below stay 0, among them the counts that the tests of bad lists raise above
    // their limits.
    std::vector<unsigned char> b(PLANES::kRecordStrings, 0);
    Put32(b, 0, spec.typeId);
    Put32(b, 4, spec.country);
    Put16(b, 8, 99);  // the loader overwrites the list index
    Put16(b, 12, spec.code);
    Put16(b, 22, spec.orderKey);
    std::vector<std::string> strings = spec.names;
    if (!spec.extra.empty())
        strings.push_back(spec.extra);
    // The lengths include the terminator: "MODEL" is stored as 6 at 528 and "Display Name" as 13
    // at 530.
    for (int i = 0; i < 4; ++i)
        Put16(b, 528 + 2 * i, static_cast<int>(spec.names[static_cast<std::size_t>(i)].size()) + 1);
    Put16(b, 536, spec.extra.empty() ? 0 : static_cast<int>(spec.extra.size()) + 1);
    // Unlike the others, this is a flag and not a length, so the shadow name's end has to be found
    // from its terminator.
    Put16(b, 538, spec.shadow.empty() ? 0 : 1);
    if (!spec.shadow.empty())
        strings.push_back(spec.shadow);
    for (const std::string& s : strings) {
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
    }
    return b;
}

// The names in the record point into the given bytes, so the vector must outlive the use of them.
// Passing a temporary is fine where just the result and the error are looked at.
bool Read(const std::vector<unsigned char>& bytes, PLANE_TYPE_RECORD& record, std::string& error) {
    return PLANES::ReadPlaneTypeRecord(bytes.data(), static_cast<int>(bytes.size()), record, error);
}

TEST(PlaneTypeRecord, StringsFollowTheFixedFieldsInTurn) {
    RECORD_SPEC spec;
    spec.extra = "COCKPIT";
    spec.shadow = "SHADOW";
    const std::vector<unsigned char> bytes = MakeRecord(spec);
    PLANE_TYPE_RECORD r;
    std::string error;
    ASSERT_TRUE(Read(bytes, r, error)) << error;
    const char* base = reinterpret_cast<const char*>(bytes.data());
    // Compares addresses and not texts: the name must be the very bytes of the buffer, starting
    // where the fixed fields end.
    EXPECT_EQ(r.modelName, base + 1112);
    // Six bytes further on, past the five letters of "MODEL" and its terminator.
    EXPECT_EQ(r.displayName, base + 1112 + 6);
    EXPECT_STREQ(r.shortName, "Short");
    EXPECT_STREQ(r.secondModelName, "MODEL2");
    EXPECT_STREQ(r.extraName, "COCKPIT");
    EXPECT_STREQ(r.shadowName, "SHADOW");
    EXPECT_EQ(r.typeId, 7);
    EXPECT_EQ(r.country, 3);
    EXPECT_EQ(r.networkCode, 12);

    // Without string 4 the shadow name follows string 3; without the flag at
    // 538 there is no shadow even when bytes follow.
    spec.extra.clear();
    // The same record is filled again, so the null below also shows that the name from the earlier
    // read is not left behind.
    const std::vector<unsigned char> noExtra = MakeRecord(spec);
    ASSERT_TRUE(Read(noExtra, r, error)) << error;
    EXPECT_EQ(r.extraName, nullptr);
    EXPECT_STREQ(r.shadowName, "SHADOW");
    std::vector<unsigned char> noShadow = noExtra;
    Put16(noShadow, 538, 0);
    ASSERT_TRUE(Read(noShadow, r, error)) << error;
    EXPECT_EQ(r.shadowName, nullptr);
}

TEST(PlaneTypeRecord, RefusesRecordsCutShortOrNamesLeavingTheDataTree) {
    RECORD_SPEC spec;
    spec.shadow = "SHADOW";
    const std::vector<unsigned char> whole = MakeRecord(spec);
    PLANE_TYPE_RECORD r;
    std::string error;
    // Cut anywhere inside the fields or the strings.
    for (std::size_t size : {std::size_t{0}, std::size_t{1111}, std::size_t{1113}, whole.size() - 1}) {
        const std::vector<unsigned char> cut(whole.begin(),
                                             whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(Read(cut, r, error)) << size;
        EXPECT_FALSE(error.empty());
    }
    // A length pointing past the end, a negative one, one not ending on the terminator.
    for (int length : {4000, -3, 0, 3}) {
        std::vector<unsigned char> bad = whole;
        // This is the second length, so the error must name the display name. A length of 3 would
        // end the string at "Dis", where no terminator stands.
        Put16(bad, 530, length);
        EXPECT_FALSE(Read(bad, r, error)) << length;
        EXPECT_NE(error.find("display name"), std::string::npos) << error;
    }
    // Steps to a parent folder, absolute paths, a leading exclamation mark, a drive letter and an
    // empty name are refused alike.
    for (const char* name : {"..\\x", "A/../../etc", "/abs", "\\abs", "!UNC\\host\\x", "C:x", ""}) {
        RECORD_SPEC bad = spec;
        bad.names[0] = name;
        EXPECT_FALSE(Read(MakeRecord(bad), r, error)) << name;
        // An empty shadow name means no shadow in RECORD_SPEC, which is a good record, so the
        // empty case is tried on the model name alone.
        if (name[0] != 0) {
            bad = spec;
            bad.shadow = name;
            EXPECT_FALSE(Read(MakeRecord(bad), r, error)) << name;
        }
    }
    // Two dots inside a longer name are allowed; it is ".." as a whole path part that leads out of
    // the tree.
    EXPECT_TRUE(GAME::IsRelativeDataName("PLANES\\MODEL..X"));
}

// The type files; the flight-model data is stored plain, the rest scrambled,
// and a file asked for in the other form is not found.
bool StoredPlain(const std::string& name) {
    return name.rfind("PLANES\\PHYS\\", 0) == 0 || name.rfind("PLANES\\WPN\\", 0) == 0;
}

struct FILES {
    std::map<std::string, std::vector<unsigned char>> files;
    // The function looks into the map at each call, so files changed after the table was built are
    // seen by its next load. It holds a pointer to this object, which must stay where it is while
    // a table can still load.
    PLANE_TYPE_TABLE::FILE_SOURCE Source() {
        return [this](const std::string& name, bool scrambled, std::vector<unsigned char>& bytes) {
            auto it = files.find(name);
            // A match of the two flags means the wrong form was asked for: a file under
            // PLANES\PHYS requested as scrambled gives true on both sides and is not found.
            if (it == files.end() || scrambled == StoredPlain(name))
                return false;
            bytes = it->second;
            return true;
        };
    }
    // Replaces the list with the keys, each closed by a zero byte, so three keys of three letters
    // take 12 bytes. An empty key leaves a lone zero.
    void List(const std::vector<std::string>& keys) {
        std::vector<unsigned char>& list = files["PLANES\\Planes.txt"];
        list.clear();
        for (const std::string& k : keys) {
            list.insert(list.end(), k.begin(), k.end());
            list.push_back(0);
        }
    }
    // Stores a type's two files but does not list its key; List() has to name it before a load
    // will read it. Flight-model data of all zeros at the header's size is enough for the loader.
    void Type(const std::string& key, RECORD_SPEC spec) {
        files["PLANES\\LIST\\" + key + ".pli"] = MakeRecord(spec);
        files["PLANES\\PHYS\\" + key + "_P.TXP"].assign(PHYS_FIELD::kHeaderSize, 0);
    }
};

// The order keys 30, 10 and 20 run against the list order, so the display order is BBB, CCC, AAA
// and the two cannot be confused. BBB and CCC keep the same default display name, which matters
// when they register as units.
FILES ThreeTypes() {
    FILES f;
    f.List({"AAA", "BBB", "CCC"});
    RECORD_SPEC a, b, c;
    a.typeId = 100, a.orderKey = 30, a.code = 5, a.names[1] = "Alpha One";
    b.typeId = 200, b.orderKey = 10, b.code = 6, b.country = 0;
    c.typeId = 300, c.orderKey = 20, c.code = 7;
    f.Type("AAA", a);
    f.Type("BBB", b);
    f.Type("CCC", c);
    return f;
}

// Gives the keys with their indexes in list order and then the keys in display order. Both loops
// rely on a lookup past the end giving null.
std::vector<std::string> Snapshot(const PLANE_TYPE_TABLE& table) {
    std::vector<std::string> out;
    for (int i = 0; table.ByIndex(i) != nullptr; ++i)
        out.push_back(table.ByIndex(i)->key + ":" + std::to_string(table.ByIndex(i)->ListIndex()));
    for (int i = 0; table.BySortedPosition(i) != nullptr; ++i) out.push_back(table.BySortedPosition(i)->key);
    return out;
}

TEST(PlaneTypeList, IndexesInFileOrderAndSortsByDisplayKey) {
    FILES f = ThreeTypes();
    // Just one type gets a description, which shows that a missing one is left empty and does not
    // stop the load.
    f.files["PLANES\\DESCR\\BBB.doc"] = {'a', 0, 'b', 0};
    PLANE_TYPE_TABLE table(f.Source());
    table.LoadPlanesList();
    const std::vector<std::string> expected = {"AAA:0", "BBB:1", "CCC:2", "BBB", "CCC", "AAA"};
    EXPECT_EQ(Snapshot(table), expected);
    EXPECT_EQ(table.PlaneTypeCount(), 3);
    EXPECT_EQ(table.FindPlaneTypeIndex(300), 2);
    EXPECT_EQ(table.FindPlaneTypeIndex(301), -1);
    // The lookup by network code gives the type id, here 200, and not the index 1.
    EXPECT_EQ(table.GetPlaneTypeIdByCode(6), 200);
    EXPECT_EQ(table.GetPlaneTypeIdByCode(8), -1);
    // Country 0 is a real answer, which is why an unknown type gives -1.
    EXPECT_EQ(table.GetPlaneTypeCountry(200), 0);
    EXPECT_EQ(table.GetPlaneTypeCountry(999), -1);
    EXPECT_STREQ(table.GetPlaneTypeName(100), "MODEL");
    EXPECT_STREQ(table.GetPlaneTypeSecondModelName(100), "MODEL2");
    EXPECT_EQ(table.GetPlaneTypeInfo(999), nullptr);
    // The unit name is the display name with its space turned into an underscore.
    EXPECT_EQ(table.GetPlaneTypeInfo(100)->unitName, "Alpha_One");
    EXPECT_STREQ(table.PlaneTypeName(0), "Alpha One");
    EXPECT_EQ(table.PlaneTypeCountry(1), 0);
    EXPECT_EQ(table.PlaneTypeName(3), nullptr);
    EXPECT_EQ(table.GetPlaneTypeInfo(200)->description.size(), 4u);
    EXPECT_TRUE(table.GetPlaneTypeInfo(100)->description.empty());
    EXPECT_EQ(table.NameCounter(2), 0);
    const PLANES::PLN_INFO* c = table.GetPlaneTypeInfo(300);
    // The flight-model data is a view of the bytes kept in the same entry and not a second copy,
    // so those bytes must stay unchanged while it is in use.
    EXPECT_EQ(c->physData.bytes, c->physBytes.data());
    EXPECT_EQ(c->physData.size, static_cast<std::size_t>(PHYS_FIELD::kHeaderSize));

    // A second load changes nothing; unload and load rebuild the same tables.
    table.NameCounter(0) = 5;
    table.LoadPlanesList();
    EXPECT_EQ(Snapshot(table), expected);
    EXPECT_EQ(table.NameCounter(0), 5);
    table.UnloadPlanesList();
    EXPECT_EQ(table.PlaneTypeCount(), 0);
    EXPECT_EQ(table.FindPlaneTypeIndex(100), -1);
    table.LoadPlanesList();
    EXPECT_EQ(Snapshot(table), expected);
    EXPECT_EQ(table.NameCounter(0), 0);
}

TEST(PlaneTypeList, JapaneseTextsReadTheirOwnDescriptions) {
    FILES f = ThreeTypes();
    // The two texts differ in size, 2 bytes and 3, so the size alone tells which folder was read.
    f.files["PLANES\\DESCR\\AAA.doc"] = {'e', 0};
    f.files["PLANES\\DESCRJ\\AAA.doc"] = {'j', 'j', 0};
    PLANE_TYPE_TABLE table(f.Source(), true);
    table.LoadPlanesList();
    EXPECT_EQ(table.GetPlaneTypeInfo(100)->description.size(), 3u);
}

// The gun table loads into the flight model's shared table and goes with
// the game's tables.
TEST(PlaneTypeList, TheGunTableLoadsIntoTheFlightModelAndIsReleasedWithTheTables) {
    std::string bytes, error;
    ASSERT_TRUE(
        GAMEDATA::WriteGunTable({{{"gunId", {1}}}, {{"gunId", {2}}}, {{"gunId", {3}}}}, &bytes, &error))
        << error;
    FILES f = ThreeTypes();
    f.files[GUN_TABLE::kPath].assign(bytes.begin(), bytes.end());
    PLANE_TYPE_TABLE table(f.Source());
    // Asking for the bomb table must leave the gun table empty, and its missing file must not end
    // the program.
    table.LoadWeaponTable(BOMB_TABLE_RECORD::kPath);
    EXPECT_EQ(LoadedGunTable().Count(), 0);
    table.LoadWeaponTable(GUN_TABLE::kPath);
    EXPECT_EQ(LoadedGunTable().Count(), 3);
    // The types are loaded too, so that one release can be seen to clear both them and the guns.
    table.LoadPlanesList();
    table.ReleaseGameTables();
    EXPECT_EQ(LoadedGunTable().Count(), 0);
    EXPECT_EQ(table.PlaneTypeCount(), 0);
    // Cut short or missing: refused, no table.
    f.files[GUN_TABLE::kPath].pop_back();
    PLANE_TYPE_TABLE cut(f.Source());
    cut.LoadWeaponTable(GUN_TABLE::kPath);
    EXPECT_EQ(LoadedGunTable().Count(), 0);
    f.files.erase(GUN_TABLE::kPath);
    PLANE_TYPE_TABLE missing(f.Source());
    missing.LoadWeaponTable(GUN_TABLE::kPath);
    EXPECT_EQ(LoadedGunTable().Count(), 0);
}

// The four store tables load by their paths (the rocket table also by its
// loader's name in the start order) and go with the game's tables.
TEST(PlaneTypeList, TheStoreTablesLoadIntoTheFlightModelAndAreReleasedWithTheTables) {
    const GAMEDATA::STORE_RECORD_SOURCE one{{{"kind", {1}}}, {}};
    FILES f = ThreeTypes();
    // The formats and the paths below are matched by position, so both arrays must keep the same
    // order.
    const GAMEDATA::STORE_TABLE_FORMAT* formats[] = {
        &GAMEDATA::BombTableFormat(), &GAMEDATA::RocketTableFormat(), &GAMEDATA::DropTankTableFormat(),
        &GAMEDATA::TorpedoTableFormat()};
    const char* paths[] = {BOMB_TABLE_RECORD::kPath, ROCKET_TABLE_RECORD::kPath,
                           DROP_TANK_TABLE_RECORD::kPath, TORPEDO_TABLE_RECORD::kPath};
    for (int i = 0; i < 4; ++i) {
        std::string bytes, error;
        // Table i gets i + 1 records, so the counts come out as 1, 2, 3 and 4, and a file loaded
        // into the wrong table would show.
        ASSERT_TRUE(GAMEDATA::WriteStoreTable(*formats[i], std::vector(i + 1, one), &bytes, &error)) << error;
        f.files[paths[i]].assign(bytes.begin(), bytes.end());
    }
    PLANE_TYPE_TABLE table(f.Source());
    for (const char* path : {BOMB_TABLE_RECORD::kPath, "LoadRocketTable", DROP_TANK_TABLE_RECORD::kPath,
                             TORPEDO_TABLE_RECORD::kPath})
        table.LoadWeaponTable(path);
    EXPECT_EQ(LoadedBombTable().Count(), 1);
    EXPECT_EQ(LoadedRocketTable().Count(), 2);
    EXPECT_EQ(LoadedDropTankTable().Count(), 3);
    EXPECT_EQ(LoadedTorpedoTable().Count(), 4);
    table.ReleaseGameTables();
    // One sum covers the four tables, since it is 0 when none of them holds a record.
    EXPECT_EQ(LoadedBombTable().Count() + LoadedRocketTable().Count() + LoadedDropTankTable().Count() +
                  LoadedTorpedoTable().Count(),
              0);
    f.files.erase(BOMB_TABLE_RECORD::kPath);
    PLANE_TYPE_TABLE missing(f.Source());
    missing.LoadWeaponTable(BOMB_TABLE_RECORD::kPath);
    EXPECT_EQ(LoadedBombTable().Count(), 0);
}

TEST(PlaneTypeList, BadListsEndWithAFatalReportAndLeaveNothingLoaded) {
    // One way to spoil a good set of files, with a piece of the message that must come of it.
    struct CASE {
        const char* what;
        std::function<void(FILES&)> spoil;
        const char* text;
    };
    // The numbers sit just past a limit or clash with another type. Key 30 is already AAA's. A
    // record cut to 1130 bytes loses the display name's terminator, which is byte 1131 after 1112
    // + 6 + 13. The counts 4, 3, 11 and 129 are each one above the most allowed: 3, 2, 10 and 128.
    const CASE cases[] = {
        {"missing list", [](FILES& f) { f.files.erase("PLANES\\Planes.txt"); },
         "No planes' definitions found! (file PLANES\\Planes.txt)"},
        {"missing record", [](FILES& f) { f.files.erase("PLANES\\LIST\\BBB.pli"); }, "PLANES\\LIST\\BBB.pli"},
        {"short record", [](FILES& f) { f.files["PLANES\\LIST\\CCC.pli"].resize(1130); },
         "PLANES\\LIST\\CCC.pli"},
        {"equal display keys", [](FILES& f) { Put16(f.files["PLANES\\LIST\\CCC.pli"], 22, 30); },
         "display key 30"},
        {"wing break levels beyond their room", [](FILES& f) { f.files["PLANES\\LIST\\CCC.pli"][60] = 4; },
         "break level count 0 above 3"},
        {"cockpit fin break levels beyond their room",
         [](FILES& f) { f.files["PLANES\\LIST\\CCC.pli"][95] = 3; }, "cockpit break level count 3 above 2"},
        {"empty key",
         [](FILES& f) {
             f.List({"AAA", "", "CCC"});
         },
         "Empty plane type key 1"},
        {"missing flight-model data", [](FILES& f) { f.files.erase("PLANES\\PHYS\\BBB_P.TXP"); },
         "Invalid physics data:BBB (file PLANES\\PHYS\\BBB_P.TXP)"},
        {"short flight-model data",
         [](FILES& f) { f.files["PLANES\\PHYS\\CCC_P.TXP"].resize(PHYS_FIELD::kHeaderSize - 1); },
         "Invalid physics data:CCC"},
        {"a number no plane can have in the flight-model data",
         [](FILES& f) {
             // A NaN compares false with everything, so a plain test for too low or too high would
             // let it through.
             const float nan = std::numeric_limits<float>::quiet_NaN();
             std::memcpy(f.files["PLANES\\PHYS\\CCC_P.TXP"].data() + 40, &nan, sizeof nan);
         },
         "Invalid physics data:CCC: engineKillChance is nan (file PLANES\\PHYS\\CCC_P.TXP)"},
        {"key no flight-model file may have",
         [](FILES& f) {
             f.List({"AAA", "B.B"});
             // Both files of this key exist, so the refusal comes from the dot in the key and not
             // from a missing file.
             f.Type("B.B", RECORD_SPEC{});
         },
         "Invalid physics data:B.B"},
        {"too many keys", [](FILES& f) { f.List(std::vector<std::string>(129, "AAA")); }, "More than 128"},
        {"eleven gunner positions", [](FILES& f) { f.files["PLANES\\LIST\\BBB.pli"][1104] = 11; },
         "11 listed, at most 10"},
    };
    for (const CASE& c : cases) {
        // Each case starts from a fresh good set, so the faults do not add up.
        FILES f = ThreeTypes();
        c.spoil(f);
        PLANE_TYPE_TABLE table(f.Source());
        const SERVICES_TESTING::FATAL_REPORT report =
            SERVICES_TESTING::CatchFatal([&] { table.LoadPlanesList(); });
        EXPECT_NE(report.message.find(c.text), std::string::npos) << c.what << ": " << report.message;
        // Where BBB or CCC is the bad one, AAA comes before it in the list, so a failure halfway
        // must also leave out the types that were good.
        EXPECT_FALSE(table.Loaded()) << c.what;
        EXPECT_EQ(table.PlaneTypeCount(), 0) << c.what;
    }
}

TEST(PlaneTypeList, EachTypeWritesItsServerTableRows) {
    FILES f = ThreeTypes();
    // AAA: type class 1, cost 250, listed with flag 0 (flags bit 8).
    Put16(f.files["PLANES\\LIST\\AAA.pli"], 10, 0x101);
    Put16(f.files["PLANES\\LIST\\AAA.pli"], 14, 250);
    // The other two types' files stay but are no longer listed, so each output below is a single
    // row.
    f.List({"AAA"});
    GAME_TESTING::FAKE_WORLD_QUERIES queries;
    queries.objectTypeName = [](int index) { return "side" + std::to_string(index); };
    GAME_TESTING::SCOPED_INTERFACE<WORLD_QUERIES> installed(queries);
    ResetWorldQueries();
    PLANE_TYPE_TABLE table(f.Source());
    table.LoadPlanesList();

    std::string objects, planes, costs;
    SERVER_FILE_WRITER objectWriter(&objects, 8), planeWriter(&planes, 8), costWriter(&costs, 8);
    SERVER_OBJ_TABLE_CREATE objectEvent{&objectWriter};
    SERVER_PLN_TABLE_CREATE planeEvent{&planeWriter};
    SERVER_COST_TABLE_CREATE costEvent{&costWriter};
    // The event is sent without naming the table: the loaded types receive it themselves and write
    // their rows through the writer it carries.
    GAME::RECEIVER<SERVER_OBJ_TABLE_CREATE>::Send(objectEvent);
    GAME::RECEIVER<SERVER_PLN_TABLE_CREATE>::Send(planeEvent);
    GAME::RECEIVER<SERVER_COST_TABLE_CREATE>::Send(costEvent);
    // The network code 5 is set to the right in three places, before the display name.
    EXPECT_EQ(objects, "  5:Alpha One\n");
    // The cost is added up under 3, the type's country.
    EXPECT_EQ(objectWriter.Stats(3).groups[0].sum, 250);
    EXPECT_EQ(planes, "100  side3  AAA      0\n");
    EXPECT_EQ(costs, "   5    1    250   250     0  Short     side3\n");

    // Unloaded types write nothing.
    table.UnloadPlanesList();
    // The writer adds to this string, so the earlier row is cleared; anything found afterwards
    // would be new.
    objects.clear();
    GAME::RECEIVER<SERVER_OBJ_TABLE_CREATE>::Send(objectEvent);
    EXPECT_EQ(objects, "");
    ResetWorldQueries();
}

TEST(PlaneTypeList, TheCurrentTablesTypesRegisterAsUnitTypesByTheirUnitNames) {
    FILES f = ThreeTypes();
    PLANE_TYPE_TABLE table(f.Source());
    table.LoadPlanesList();
    // The registry takes its types from the current table, so this has to come before
    // LoadAllUnitTypes().
    PLANE_TYPE_TABLE::SetCurrent(&table);
    AI::LoadAllUnitTypes();
    // BBB and CCC share their unit name: the later replaces the earlier.
    EXPECT_EQ(AI::UnitTypeCount(), 2);
    // The ending "-us" is not part of the registered name and is left out of the search. The
    // factory found is the table's own entry, so the registry depends on the table staying loaded.
    EXPECT_EQ(AI::FindUnitFactory("Alpha_One-us"), table.GetPlaneTypeInfo(100));
    EXPECT_EQ(AI::FindUnitFactory("Display_Name"), table.ByIndex(2));
    // A negative count makes nothing (a positive one a group: plane_group_test).
    EXPECT_EQ(AI::CreateUnitByTypeName("Alpha_One_group-us", nullptr, -4), nullptr);
    // Unloading takes the types out of the registry.
    table.UnloadPlanesList();
    EXPECT_EQ(AI::UnitTypeCount(), 0);
    EXPECT_EQ(AI::FindUnitFactory("Alpha_One"), nullptr);
    // The table is local to this test, so it must not stay current after it.
    PLANE_TYPE_TABLE::SetCurrent(nullptr);
}

}  // namespace
