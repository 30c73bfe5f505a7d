// The "PWF" container of the write file system: opened, its entries read to
// their end, one written, and everything read back after reopening.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "files/write_file_system.h"
#include "fuzz_engine.h"

namespace {

const char* const kNames[] = {"vexgame.cnf", "pilots.cnf", "tip.txt", "a", ""};

std::string ReadAll(const char* name) {
    GAME::WFILE file;
    file.Open(name);
    std::string bytes;
    char block[1024];
    for (int got; (got = file.Read(block, sizeof block)) > 0;)
        bytes.append(block, static_cast<std::size_t>(got));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = FUZZ::RunFolder() + "/Configs.cnf";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (GAME::WFILE_SYSTEM::Open(path.c_str()) == 0)
        return 0;
    // An unreadable input was kept aside byte for byte: not needed here.
    if (GAME::WFILE_SYSTEM::LastOpen() == GAME::WFILE_SYSTEM::OPENED::KeptAside)
        std::remove(GAME::WFILE_SYSTEM::KeptAsidePath().c_str());
    for (const char* name : kNames) ReadAll(name);
    const std::string written(5000, 'w');
    {
        GAME::WFILE file;
        file.Create("pilots.cnf");
        file.Seek(100);
        file.SetSize(-1);
        file.Write(written.data(), static_cast<int>(written.size()));
    }
    const std::string kept = ReadAll("vexgame.cnf");
    GAME::WFILE_SYSTEM::Close();
    GAME::WFILE_SYSTEM::Open(path.c_str());
    const std::string back = ReadAll("pilots.cnf");
    if (back.size() != 5100 || back.compare(100, 5000, written) != 0 || ReadAll("vexgame.cnf") != kept)
        std::abort();  // what was written must read back, and the other entries stay
    GAME::WFILE_SYSTEM::Close();
    return 0;
}
