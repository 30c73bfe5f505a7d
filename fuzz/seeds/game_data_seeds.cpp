// Seeds of the game's archives, container and prepared texts, written by the
// data tool's library and the write file system.

#include <fstream>
#include <iterator>
#include <string>

#include "files/write_file_system.h"
#include "fuzz_engine.h"
#include "gamedata/archive_writer.h"
#include "gamedata/prepared_data.h"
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

}  // namespace

void WriteGameDataSeeds() {
    WriteArchiveSeeds();
    WriteContainerSeeds();
    WriteTextSeeds();
}

}  // namespace SEEDS
