// Seeds of the game's archives, container and prepared texts, written by the
// data tool's library and the write file system.

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "files/write_file_system.h"
#include "fuzz_engine.h"
#include "gamedata/archive_writer.h"
#include "gamedata/cockpit_descr_writer.h"
#include "gamedata/gun_table_writer.h"
#include "gamedata/phys_data_writer.h"
#include "gamedata/plane_type_writer.h"
#include "gamedata/prepared_data.h"
#include "gamedata/store_table_writer.h"
#include "seeds.h"

namespace SEEDS {

namespace {

void WriteArchiveSeeds() {
    GAMEDATA::ARCHIVE_WRITER archive;
    archive.AddFile("SYS\\bug.str",
                    GAMEDATA::Scrambled(GAMEDATA::PlainStringTable({{0, "unknown"}, {20, "%s"}})));
    archive.AddFile("TXT\\deep\\a.cfg", GAMEDATA::Scrambled(GAMEDATA::PlainConfig({{"Main", {{"k", "v"}}}})));
    archive.AddFile("root.bin", std::string("\0\1\2\3", 4));
    archive.DeletePath("TXT\\gone.str");
    Save("game_archive", "archive.all", archive.Write(1262304000));
    Save("game_archive", "empty.all", GAMEDATA::ARCHIVE_WRITER().Write(0));
}

void WriteContainerSeeds() {
    const std::string path = FUZZ::RunFolder() + "/seed.cnf";
    GAME::WFILE_SYSTEM::Open(path.c_str());
    {
        GAME::WFILE a, b;
        a.Create("vexgame.cnf");
        const std::string big(9000, 'v');
        a.Write(big.data(), static_cast<int>(big.size()));
        b.Create("pilots.cnf");
        b.Write("pilots", 6);
        a.SetSize(10);
    }
    GAME::WFILE_SYSTEM::Close();
    std::ifstream in(path, std::ios::binary);
    Save("game_container", "configs.cnf", std::string(std::istreambuf_iterator<char>(in), {}));
}

void WriteTextSeeds() {
    Save("game_texts", "table.str",
         GAMEDATA::PlainStringTable({{3, "three %s"}, {4, "four %i"}, {300, "far"}}));
    Save("game_texts", "config.cfg",
         GAMEDATA::PlainConfig(
             {{"main", {{"date", "22-jun-1941"}, {"d", "3km"}, {"t", "12:30"}, {"c", "High"}}},
              {"other", {{"w", "Rotate(MaxSpeed=10,Speed=5)"}}}}));
    Save("game_texts", "params.txt", "Wind(Speed=5,Time=20)");
    Save("game_texts", "lines.txt", GAMEDATA::PlainLines({"one", "", "three"}));
}

// The fighter's physics data as the data tool writes it from its source,
// and variants that set up other ways: a nose wheel, a jet, a heavy
// four-engined bomber on its wings; then the later types' own. The fuzzer starts from data that
// passes set-up, so that placement and a few hundred steps are reached.
void WriteFighterSeeds() {
    std::ifstream in(std::string(OXLIN_DATA_SOURCE) + "/PLANES/PHYS/FIGHTER1.phys.txt", std::ios::binary);
    const std::string source((std::istreambuf_iterator<char>(in)), {});
    struct VARIANT {
        const char* name;
        void (*change)(GAMEDATA::PHYS_DATA_WRITER& writer);
    };
    const VARIANT variants[] = {
        {"fighter.txp", [](GAMEDATA::PHYS_DATA_WRITER&) {}},
        {"fighter_nose_wheel.txp",
         [](GAMEDATA::PHYS_DATA_WRITER& w) {
             w.Set("dataFlags", 1);
             w.Set("restPitch", 0.0);
         }},
        {"fighter_jet.txp",
         [](GAMEDATA::PHYS_DATA_WRITER& w) {
             w.Set("engineKind", 2);
             w.Set("staticThrust", 16000);
             w.Set("exhaustSpeedFactor", 60);
             w.Set("economyRpm", 0.85);
             w.Set("idleRpm", 0.3);
         }},
        {"bomber_four_engines.txp",
         [](GAMEDATA::PHYS_DATA_WRITER& w) {
             w.Set("planeClass", 4);
             w.Set("engineCount", 4);
             w.Set("enginesOnWings", 1);
             w.Set("engineSpan", 4.5);
             w.Set("emptyMass", 16000);
             w.Set("crewCount", 7);
         }},
        {"fighter_fixed_gear.txp", [](GAMEDATA::PHYS_DATA_WRITER& w) { w.Set("dataFlags", 2); }},
    };
    // The nose-wheel variant stands on a three-point mounting.
    std::string threePoint = source;
    const std::string twoPoint = "[mounting]\ntype = 11\n";
    if (const std::size_t at = threePoint.find(twoPoint); at != std::string::npos)
        threePoint.replace(at, twoPoint.size(),
                           "[mounting]\ntype = 12\ntailStrikePitch = 0.2\nnoseWheelZ = 2.5\n");
    for (const VARIANT& variant : variants) {
        GAMEDATA::PHYS_DATA_WRITER writer;
        std::string image, error;
        const bool nose = std::string(variant.name) == "fighter_nose_wheel.txp";
        if (!GAMEDATA::ParsePhysSource(nose ? threePoint : source, &writer, &error))
            return;
        variant.change(writer);
        if (writer.Write(&image, &error))
            Save("physics_tree", variant.name, image);
    }
    // The later types as the data tool writes them: twin engines on the
    // wings with gunner guns, a torpedo on the centre rack, a transport.
    for (const char* type : {"BOMBER1", "TORPEDO1", "TRANSPORT1"}) {
        std::ifstream typeIn(std::string(OXLIN_DATA_SOURCE) + "/PLANES/PHYS/" + type + ".phys.txt",
                             std::ios::binary);
        const std::string typeSource((std::istreambuf_iterator<char>(typeIn)), {});
        GAMEDATA::PHYS_DATA_WRITER writer;
        std::string image, error;
        if (GAMEDATA::ParsePhysSource(typeSource, &writer, &error) && writer.Write(&image, &error))
            Save("physics_tree", std::string(type) + ".txp", image);
    }
}

// A plane type's physics data: a wing with a gun, the fuselage with a tank,
// and a type with a record under every top-level slot.
void WritePhysicsSeeds() {
    GAMEDATA::PHYS_DATA_WRITER writer;
    writer.Set("planeClass", 1);
    GAMEDATA::PHYS_ELEMENT wing, gun, fuselage, tank;
    wing.type = 2, wing.id = 1;
    gun.type = 5, gun.id = 1;
    gun.tail["gunClass"] = {1};
    wing.children = {gun};
    fuselage.type = 3;
    tank.type = 4, tank.id = 0x800;
    tank.SetParamFloat(100.0f);
    fuselage.children = {tank};
    writer.AddElement(wing);
    writer.AddElement(fuselage);
    writer.SetMounting(GAMEDATA::PHYS_MOUNTING{});
    std::string image, error;
    if (writer.Write(&image, &error))
        Save("physics_tree", "small.txp", image);
    GAMEDATA::PHYS_DATA_WRITER full;
    for (int i = 0; i < 16; ++i) full.AddElement(i % 2 == 0 ? wing : fuselage);
    if (full.Write(&image, &error))
        Save("physics_tree", "full.txp", image);
    WriteFighterSeeds();
}

// Gun tables as the data tool writes them: two guns, and the most records.
void WriteGunTableSeeds() {
    const std::string source =
        "[gun]\ngunId = 1\ngunKind = 1\nroundMass = 0.012\nroundEnergy = 3.8\nspecialCharge = 4.5\n"
        "projectileScale = 0.5\nminBeltLength = 4\n"
        "[gun]\ngunId = 2\ngunKind = 3\nroundMass = 0.12\nroundEnergy = 29\nspecialCharge = 40\n"
        "projectileScale = 1\nminBeltLength = 5\n";
    std::string table, error;
    if (GAMEDATA::WriteGunTableSource(source, &table, &error)) {
        Save("gun_table", "two_guns.tbg", table);
        Save("physics_tree", "gun_table.tbg", table);
    }
    std::vector<std::map<std::string, std::vector<double>>> most(GAMEDATA::kGunTableMaxRecords);
    for (std::size_t i = 0; i < most.size(); ++i) most[i]["gunId"] = {static_cast<double>(i + 1)};
    if (GAMEDATA::WriteGunTable(most, &table, &error))
        Save("gun_table", "most.tbg", table);
}

// Store tables as the data tool writes them: two records of each format
// with their names, the same bytes seeding the one target of the four.
void WriteStoreTableSeeds() {
    const GAMEDATA::STORE_TABLE_FORMAT* formats[] = {
        &GAMEDATA::BombTableFormat(), &GAMEDATA::RocketTableFormat(), &GAMEDATA::DropTankTableFormat(),
        &GAMEDATA::TorpedoTableFormat()};
    for (const GAMEDATA::STORE_TABLE_FORMAT* format : formats) {
        const std::string name = format->names.front().name;
        const std::vector<GAMEDATA::STORE_RECORD_SOURCE> records = {
            {{{"kind", {1}}}, {{name, "A.O3D"}}}, {{{"kind", {2}}}, {{name, std::string(20, 'N')}}}};
        std::string table, error;
        if (GAMEDATA::WriteStoreTable(*format, records, &table, &error))
            Save("store_tables", std::string(format->section) + ".tb", table);
    }
}

// Plane type records as the data tool writes them: one with every name and
// break level, one with the required names only.
void WritePlaneTypeSeeds() {
    const std::string names = "model = M\ndisplay = A Plane\nshort = S\nsecondModel = M2\n";
    const std::string full = names +
                             "typeId = 3\ncountry = 2\nnetworkCode = 5\ndisplayOrder = 7\n"
                             "breakLimits = 5 2 2 -1 -4 2 1\nbreakLevelCounts = 3 2 2 2\n"
                             "wingBreakLevels = 5 4 0 0 1 -1 4 3 0 0 1 -1 3 2 0 0 1 -1\n"
                             "cockpit = CP\nshadow = SH\n";
    std::string record, error;
    if (GAMEDATA::WritePlaneTypeRecord(full, &record, &error))
        Save("plane_type_record", "full.pli", record);
    if (GAMEDATA::WritePlaneTypeRecord(names, &record, &error))
        Save("plane_type_record", "names.pli", record);
}

// Cockpit descriptions as the data tool writes them: with both model names
// and with the detailed one only.
void WriteCockpitSeeds() {
    const std::string one =
        "eye = 0 0.3 0.9\nlookBackAllowed = 1\ngauge0 = 0 200 0 0 5.5 1 1 1 1\n"
        "detailedModel = PLANES\\CBN\\A\n";
    std::string plain, error;
    if (GAMEDATA::WriteCockpitDescrSource(one, &plain, &error))
        Save("cockpit_descr", "one_model.cbn", plain);
    if (GAMEDATA::WriteCockpitDescrSource(one + "simpleModel = PLANES\\CBN\\B\n", &plain, &error))
        Save("cockpit_descr", "two_models.cbn", plain);
}

}  // namespace

void WriteGameDataSeeds() {
    WriteCockpitSeeds();
    WritePhysicsSeeds();
    WriteGunTableSeeds();
    WriteStoreTableSeeds();
    WritePlaneTypeSeeds();
    WriteArchiveSeeds();
    WriteContainerSeeds();
    WriteTextSeeds();
}

}  // namespace SEEDS
